/*
 * Finds ssconvert or soffice on the PATH and has it recalculate each given workbook and save it as
 * an Excel 97 file named "<base>-<program>.xls" beside the source, returning those paths in the
 * order given. Gnumeric is started once per workbook. LibreOffice is started once for all of them,
 * writes into a "libreoffice" folder, and each result is then renamed beside its source. A failed
 * run is reported as a test failure, but its path is still returned.
 */
#include "Recalculated.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace Recalculated
{
namespace
{
QString Executable(Program program)
{
    // Yields an empty string when the program is not on the PATH; Installed and By rely on that.
    return QStandardPaths::findExecutable(program == Program::Gnumeric ? "ssconvert" : "soffice");
}

QString Beside(const CString& path, Program program)
{
    const QFileInfo file(QString::fromStdString(path.str()));
    // completeBaseName drops only the last suffix, so "akce/Dum.kzn" with Gnumeric gives
    // "akce/Dum-gnumeric.xls".
    return file.dir().filePath(file.completeBaseName() + "-" + NameOf(program) + ".xls");
}

bool Ran(QProcess& process, const QString& executable, const QStringList& arguments)
{
    process.start(executable, arguments);
    // Waits up to 300000 ms, that is five minutes; a timeout counts as a failure, like a nonzero
    // exit code.
    const bool finished = process.waitForFinished(300000);
    EXPECT_TRUE(finished) << executable.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return finished && process.exitCode() == 0;
}

std::vector<CString> ByGnumeric(const QString& ssconvert, const std::vector<CString>& paths)
{
    std::vector<CString> recalculated;
    for (const CString& path : paths)
    {
        const QString to = Beside(path, Program::Gnumeric);
        // Removing the old result first keeps a failed conversion from leaving an earlier file
        // that would be read as new.
        QFile::remove(to);
        QProcess process;
        Ran(process, ssconvert,
            {"--recalc", "--export-type=Gnumeric_Excel:excel_biff8", QString::fromStdString(path.str()), to});
        recalculated.emplace_back(to.toStdString());
    }
    return recalculated;
}

// LibreOffice writes its copies under the same names into a folder of their own; its profile lies
// in the tests' folder, one for each test program, so that a run never meets another's lock.
std::vector<CString> ByLibreOffice(const QString& soffice, const std::vector<CString>& paths)
{
    if (paths.empty())
        return {};
    // The output folder sits beside the first workbook only.
    const QString folder = QFileInfo(QString::fromStdString(paths.front().str())).dir().filePath("libreoffice");
    // Emptied so that no earlier run's output is renamed as this run's.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString profile = QDir(QDir::currentPath()).filePath("libreoffice-profile-" + QString::number(QCoreApplication::applicationPid()));
    QStringList arguments = {"--headless", "--norestore", "-env:UserInstallation=file://" + profile,
                             "--convert-to", "xls:MS Excel 97", "--outdir", folder};
    for (const CString& path : paths)
        arguments << QString::fromStdString(path.str());
    QProcess process;
    Ran(process, soffice, arguments);
    QDir(profile).removeRecursively();
    std::vector<CString> recalculated;
    for (const CString& path : paths)
    {
        const QString to = Beside(path, Program::LibreOffice);
        QFile::remove(to);
        // If the conversion wrote nothing, the rename does nothing and the path is still returned.
        QFile::rename(QDir(folder).filePath(QFileInfo(QString::fromStdString(path.str())).fileName()), to);
        recalculated.emplace_back(to.toStdString());
    }
    return recalculated;
}
} // namespace

const char* NameOf(Program program)
{
    return program == Program::Gnumeric ? "gnumeric" : "libreoffice";
}

bool Installed(Program program)
{
    return !Executable(program).isEmpty();
}

std::vector<CString> By(Program program, const std::vector<CString>& paths)
{
    const QString executable = Executable(program);
    if (executable.isEmpty())
        return {};
    return program == Program::Gnumeric ? ByGnumeric(executable, paths) : ByLibreOffice(executable, paths);
}
} // namespace Recalculated
