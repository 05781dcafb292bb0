// Number cells of the input sheet as a spreadsheet writes them read back with every digit: the
// text the sheet gives for a cell is one that reads as the very double the cell holds.
#include "datalib/CData.h"
#include "datalib/DataRules.h"
#include "heatloss/InputSheet.h"
#include "heatloss/TypedNumber.h"
#include "platform/core/NumberText.h"
#include "platform/dao/tests/DebianPython.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace
{

// One Python with python3-xlwt for all the workbooks of the test.
class SheetWriter
{
public:
    SheetWriter()
    {
        m_python.start(DebianPython(), {QString(KALVENROD_SOURCE_DIR) + "/heatloss/tests/write_number_cells.py"});
        m_python.waitForStarted(60000);
    }

    ~SheetWriter()
    {
        m_python.closeWriteChannel();
        m_python.waitForFinished(60000);
    }

    // The workbook of the values written; false when Python did not answer.
    bool Write(const std::string& path, const std::vector<double>& values)
    {
        std::string line = path;
        for (const double value : values)
        {
            char hex[64];
            std::snprintf(hex, sizeof hex, "\t%a", value);
            line += hex;
        }
        line += "\n";
        m_python.write(line.data(), qint64(line.size()));
        while (!m_python.canReadLine())
            if (!m_python.waitForReadyRead(60000))
                return false;
        return m_python.readLine().trimmed() == "ok";
    }

    static SheetWriter& Shared()
    {
        static SheetWriter writer;
        return writer;
    }

private:
    QProcess m_python;
};

// Whether the rows read whole, a column at a time, are the cells of the sheet at path read one
// by one as the input table reads them (texts, numbers with every digit, empty cells).
bool RowsAreTheCellsReadOneByOne(const std::string& path)
{
    CData data;
    data.m_bShowErrors = 0;
    if (!data.Open(CString(path), "Excel 8.0", 0, 0) || !data.OpenTable(InputSheet::TableName(), "", 0))
        return false;
    InputSheet sheet;
    sheet.Read(data);
    bool same = int(sheet.rows.size()) == data.m_nRecordCount;
    for (int column = 0; same && column < InputSheet::Format; ++column)
    {
        const int index = data.GetColIndex(InputSheet::ColumnName(InputSheet::Column(column)), 0);
        const bool textColumn = InputSheet::IsTextColumnIndex(data, index);
        for (int row = 0; row < data.m_nRecordCount; ++row)
        {
            CString text;
            InputSheet::ReadCell(data, index, textColumn, text, row);
            if (sheet.rows[size_t(row)][column] != text)
            {
                ADD_FAILURE() << "column " << column << " row " << row << ": read whole "
                              << sheet.rows[size_t(row)][column].str() << ", one by one " << text.str();
                same = false;
            }
        }
    }
    data.CloseTable();
    data.Close();
    return same;
}

// The U texts of the wall rows of the sheet written with these values.
std::vector<CString> ReadBack(const std::vector<double>& values)
{
    static QTemporaryDir folder;
    const std::string path = folder.filePath("cisla.xls").toStdString();
    if (!SheetWriter::Shared().Write(path, values))
        return {};
    if (!RowsAreTheCellsReadOneByOne(path))
        return {};
    InputSheet sheet;
    if (!sheet.ReadWorkbook(CString(path)).IsEmpty())
        return {};
    std::vector<CString> texts;
    for (size_t row = 1; row < sheet.rows.size(); ++row)
        texts.push_back(sheet.rows[row][InputSheet::U]);
    return texts;
}

void ExpectReadBackExactly(const std::vector<double>& values)
{
    const std::vector<CString> texts = ReadBack(values);
    ASSERT_EQ(texts.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i)
    {
        char written[64];
        std::snprintf(written, sizeof written, "%.17g", values[i]);
        const std::optional<double> read = StoredValue(InputField::WallU, texts[i]);
        ASSERT_TRUE(read.has_value()) << written << " reads back as " << texts[i].str();
        EXPECT_TRUE(*read == values[i]) << written << " reads back as " << texts[i].str();
    }
}

// Doubles as designers write them (a few decimals) and as any arithmetic leaves them.
rc::Gen<double> Values()
{
    return rc::gen::oneOf(
        rc::gen::map(rc::gen::pair(rc::gen::inRange(-2000000, 2000000), rc::gen::inRange(0, 7)),
                     [](const std::pair<int, int>& p) { return double(p.first) / std::pow(10.0, p.second); }),
        rc::gen::suchThat(rc::gen::arbitrary<double>(), [](double x) { return std::isfinite(x); }));
}

TEST(InputSheetNumberCellsTest, NamedValuesReadBackExactly)
{
    ExpectReadBackExactly({0.125, 0.3333, 0.0125, 0.00001, 0.35, 2.0, 4500.0, -15.0, 1.0 / 3.0, 0.1 + 0.2, 1e-12,
                           123456789.123, 5e-324, 1.7976931348623157e308, -0.0, 0.0});
}

RC_GTEST_PROP(InputSheetNumberCellsTest, AnyDoubleWrittenAsANumberCellReadsBackExactly, ())
{
    const std::vector<double> values = *rc::gen::container<std::vector<double>>(Values());
    const std::vector<CString> texts = ReadBack(values);
    RC_ASSERT(texts.size() == values.size());
    for (size_t i = 0; i < values.size(); ++i)
    {
        RC_LOG() << values[i] << " reads as " << texts[i].str() << "\n";
        const std::optional<double> read = StoredValue(InputField::WallU, texts[i]);
        RC_ASSERT(read.has_value());
        RC_ASSERT(*read == values[i]);
    }
}

RC_GTEST_PROP(InputSheetNumberCellsTest, TheShortestTextOfADoubleReadsAsIt, ())
{
    const double value = *Values();
    const CString text = DataRules::ShortestNumberText(value);
    double read = std::nan("");
    RC_ASSERT(NumberText::Parse(text.str(), read));
    RC_ASSERT(read == value);
}

} // namespace
