// A workbook's formulas survive a read and a write: each cell that holds one is written with the
// same formula and its result, a cell of a shared formula (a column filled down) as that formula
// of its own, a reference to another sheet to that sheet whatever the order of the sheets. The
// expectation is LibreOffice's reading of the workbook before and after.
#include "platform/dao/WorkbookFile.h"
#include "DebianPython.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <string>

using namespace workbook;

namespace
{

// Formulas of every kind of result and of the tokens a designer's sheet holds: arithmetic, a
// column filled down, a text, a Boolean, an error, references to another sheet (a cell, an area
// in a function of several arguments), a condition.
const char* const kFormulasByXlwt = R"py(
import sys, xlwt
book = xlwt.Workbook(encoding="utf-8")
data = book.add_sheet("Data")
sums = book.add_sheet("Součty")
data.write(0, 0, "Délka")
data.write(0, 1, "Dvakrát")
for r in range(1, 6):
    data.write(r, 0, r * 1.5)
    data.write(r, 1, xlwt.Formula("A%d*2" % (r + 1)))
data.write(7, 1, xlwt.Formula("1/(0.13+0.2+0.04)"))
data.write(8, 1, xlwt.Formula("4.03*1000"))
data.write(9, 1, xlwt.Formula('"Po"&"koj"'))
data.write(10, 1, xlwt.Formula("1>0"))
data.write(11, 1, xlwt.Formula("1/0"))
sums.write(0, 0, xlwt.Formula("Data!A2+1"))
sums.write(1, 0, xlwt.Formula("SUM(Data!A2:A6)"))
sums.write(2, 0, xlwt.Formula('IF(Data!A3>2,"velká","malá")'))
sums.write(3, 0, xlwt.Formula("ROUND(Data!B9/3,2)"))
book.save(sys.argv[1])
)py";

QJsonObject Formulas(const QString& path, const QString& folder)
{
    QProcess python;
    python.start(DebianPython(), {KALVENROD_SOURCE_DIR "/testing/formulas_by_libreoffice.py", path, folder});
    EXPECT_TRUE(python.waitForFinished(300000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

std::string Text(const QJsonValue& value)
{
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact).toStdString();
}

// The workbook written by xlwt, then recalculated and saved by LibreOffice, as a designer's
// spreadsheet leaves it (LibreOffice stores a column filled down as a shared formula).
QString ByLibreOffice(QTemporaryDir& dir)
{
    const QString byXlwt = dir.filePath("vzorce.xls");
    RunPython(kFormulasByXlwt, {byXlwt});
    QProcess soffice;
    soffice.start("soffice", {"--headless", "--norestore", "-env:UserInstallation=file://" + dir.filePath("profile"),
                              "--convert-to", "xls:MS Excel 97", "--outdir", dir.filePath("lo"), byXlwt});
    EXPECT_TRUE(soffice.waitForFinished(300000));
    return dir.filePath("lo/vzorce.xls");
}

} // namespace

TEST(KeptFormulas, EveryFormulaIsWrittenAsLibreOfficeReadIt)
{
    if (QStandardPaths::findExecutable("soffice").isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir dir;
    const QString source = ByLibreOffice(dir);
    const QJsonObject before = Formulas(source, dir.filePath("read"));
    ASSERT_GT(before["shared formulas"].toInt(), 0) << "the column filled down is a shared formula";
    const QJsonObject sheets = before["sheets"].toObject();
    ASSERT_EQ(sheets["Data"].toObject().size(), 10) << Text(sheets);
    ASSERT_EQ(sheets["Součty"].toObject().size(), 4) << Text(sheets);

    const struct
    {
        const char* what;
        std::function<void(Workbook&)> change;
        std::function<void(QJsonObject&)> expected; // of the formulas before
    } cases[] = {
        {"as read", [](Workbook&) {}, [](QJsonObject&) {}},
        {"the sheets reordered", [](Workbook& book) { book.ReorderSheets({1, 0}); }, [](QJsonObject&) {}},
        {"a cell of the column filled down given a number",
         [](Workbook& book) { book.Sheet(0).SetNumber(2, 1, 7.5); },
         [](QJsonObject& sheets) {
             QJsonObject data = sheets["Data"].toObject();
             data.remove("2,1");
             sheets["Data"] = data;
         }},
        // The references to a sheet that is gone cannot stay valid: those cells keep their results.
        {"the referred sheet removed", [](Workbook& book) { book.RemoveSheet(0); },
         [](QJsonObject& sheets) {
             sheets.remove("Data");
             sheets["Součty"] = QJsonObject();
         }},
    };
    for (const auto& c : cases)
    {
        Workbook book = ReadWorkbook(source.toStdString());
        c.change(book);
        const QString written = dir.filePath(QString("zapsany-%1.xls").arg(&c - cases));
        WriteWorkbook(book, written.toStdString());
        QJsonObject expected = sheets;
        c.expected(expected);
        const QJsonObject after = Formulas(written, dir.filePath("written"));
        EXPECT_EQ(Text(after["sheets"]), Text(expected)) << c.what;
        // Written as the cells' own formulas.
        EXPECT_EQ(after["shared formulas"].toInt(), 0) << c.what;
        // Every cell holds the result it held, a formula or not.
        const Workbook back = ReadWorkbook(written.toStdString());
        for (int s = 0; s < book.SheetCount(); ++s)
            for (int r = 0; r < 12; ++r)
                for (int col = 0; col < 2; ++col)
                {
                    const workbook::Cell& was = book.Sheet(s).At(r, col);
                    const workbook::Cell& is = back.Sheet(s).At(r, col);
                    EXPECT_EQ(is.kind, was.kind) << c.what << ": " << s << "," << r << "," << col;
                    EXPECT_EQ(back.Sheet(s).TextOf(is), book.Sheet(s).TextOf(was)) << c.what << ": " << s << "," << r << "," << col;
                    if (was.kind == CellKind::Number)
                        EXPECT_EQ(is.number, was.number) << c.what << ": " << s << "," << r << "," << col;
                }
    }
}

// A workbook that python3-xlwt and gnumeric's ssconvert wrote keeps its formulas too.
TEST(KeptFormulas, FormulasOfOtherWritersAreKept)
{
    if (QStandardPaths::findExecutable("soffice").isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir dir;
    const QString byXlwt = dir.filePath("xlwt.xls");
    RunPython(kFormulasByXlwt, {byXlwt});
    QStringList sources = {byXlwt};
    if (!QStandardPaths::findExecutable("ssconvert").isEmpty())
    {
        const QString byGnumeric = dir.filePath("gnumeric.xls");
        QProcess ssconvert;
        ssconvert.start("ssconvert", {"--recalc", "--export-type=Gnumeric_Excel:excel_biff8", byXlwt, byGnumeric});
        ASSERT_TRUE(ssconvert.waitForFinished(300000));
        ASSERT_EQ(ssconvert.exitCode(), 0) << ssconvert.readAllStandardError().toStdString();
        sources << byGnumeric;
    }
    for (const QString& source : sources)
    {
        const QJsonObject before = Formulas(source, dir.filePath("read"));
        ASSERT_EQ(before["sheets"]["Data"].toObject().size(), 10) << source.toStdString();
        const QString written = dir.filePath("zapsany.xls");
        WriteWorkbook(ReadWorkbook(source.toStdString()), written.toStdString());
        EXPECT_EQ(Text(Formulas(written, dir.filePath("written"))["sheets"]), Text(before["sheets"]))
            << source.toStdString();
    }
}
