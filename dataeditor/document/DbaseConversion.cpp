/*
 * Brings a dBASE table into a fresh temporary work folder under numbered names, runs an external
 * converter on it when that program is executable, and opens the result through CData. The source
 * is copied as n.dbf and the converter writes m.dbf, m being the next free number; without a
 * converter the source is copied straight to m.dbf. A memo file of the same base name travels with
 * each copy. On success the folder is kept for the caller, who removes it with
 * RemoveConvertedFile.
 */
#include "dataeditor/document/DbaseConversion.h"

#include "dataeditor/app/LanguageText.h"
#include "dataeditor/app/SobrelIds.h"
#include "datalib/CData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace
{
// The memo path is the table's name up to its last dot plus .dbt, e.g. a/b.dbf gives a/b.dbt.
QString MemoOf(const QString& table) { return table.left(table.lastIndexOf(u'.')) + QStringLiteral(".dbt"); }

bool CopyTable(const QString& from, const QString& to)
{
    if (!QFile::copy(from, to))
        return false;
    const QString memo = MemoOf(from);
    if (QFile::exists(memo))
        return QFile::copy(memo, MemoOf(to));
    // When no lower-case memo exists, an upper-case .DBT is looked for and copied under the
    // lower-case name; having no memo at all is not a failure.
    QFileInfo upper(from.left(from.lastIndexOf(u'.')) + QStringLiteral(".DBT"));
    return !upper.exists() || QFile::copy(upper.filePath(), MemoOf(to));
}

void RemoveTable(const QString& table)
{
    QFile::remove(table);
    QFile::remove(MemoOf(table));
}
} // namespace

CString ConvertDbaseFile(CData& data, const CString& source, const CString& switches, const CString& converter,
                         int timeoutMs, CString* problem)
{
    const auto fail = [problem](const CString& why) {
        if (problem)
            *problem = why;
        return CString();
    };
    QTemporaryDir work(QDir::tempPath() + QStringLiteral("/sobrel-dbase-XXXXXX"));
    if (!work.isValid())
        return fail(CString(LanguageText(IDS_DBASE_NO_WORK_FOLDER)));
    const QDir folder(work.path());
    int n = 0;
    // The loops skip names already taken in the folder.
    while (QFile::exists(folder.filePath(QStringLiteral("%1.dbf").arg(n))))
        ++n;
    const QString inputName = QStringLiteral("%1.dbf").arg(n);
    int m = n + 1;
    while (QFile::exists(folder.filePath(QStringLiteral("%1.dbf").arg(m))))
        ++m;
    const QString number = QString::number(m);
    const QString outputName = number + QStringLiteral(".dbf");
    const QString sourcePath = QString::fromUtf8(LPCTSTR(source));
    const QString converterPath = QString::fromUtf8(LPCTSTR(converter));

    if (QFileInfo(converterPath).isExecutable())
    {
        if (!CopyTable(sourcePath, folder.filePath(inputName)))
            return fail(CString(LanguageText(IDS_DBASE_NO_WORK_FOLDER)));
        QProcess process;
        process.setWorkingDirectory(folder.path());
        process.start(converterPath, {QString::fromUtf8(LPCTSTR(switches)), inputName, outputName});
        // A converter that fails to start skips the timeout and falls through to the output check
        // below.
        if (process.waitForStarted() && !process.waitForFinished(timeoutMs))
        {
            process.kill();
            process.waitForFinished();
            CString hung;
            // The timeout is reported in whole seconds rounded up: 60000 ms gives 60, 1500 ms
            // gives 2.
            hung.Format(LanguageText(IDS_DBASE_CONVERTER_HUNG), LPCTSTR(converter), (timeoutMs + 999) / 1000);
            return fail(hung);
        }
        // A converter that wrote no output leaves the input copied as the output, unconverted.
        if (!QFile::exists(folder.filePath(outputName)) &&
            !CopyTable(folder.filePath(inputName), folder.filePath(outputName)))
            return fail(CString(LanguageText(IDS_DBASE_NO_WORK_FOLDER)));
        RemoveTable(folder.filePath(inputName));
    }
    else if (!CopyTable(sourcePath, folder.filePath(outputName)))
        return fail(CString(LanguageText(IDS_DBASE_NO_WORK_FOLDER)));

    data.Close();
    if (!data.Open(work.path().toUtf8().constData(), "dBASE III;Database=" + CString(number.toUtf8().constData()), 0,
                   0))
        return fail(data.GetErrorText());
    if (!data.OpenTable(number.toUtf8().constData(), "", 0))
    {
        const CString why = data.GetErrorText();
        data.Close();
        return fail(why);
    }
    // The folder is kept only after both opens succeed; every earlier return lets QTemporaryDir
    // delete it.
    work.setAutoRemove(false);
    return CString(folder.filePath(outputName).toUtf8().constData());
}

void RemoveConvertedFile(const CString& converted)
{
    const QString table = QString::fromUtf8(LPCTSTR(converted));
    RemoveTable(table);
    // QDir::rmdir removes the folder only once it is empty.
    QDir().rmdir(QFileInfo(table).absolutePath());
}
