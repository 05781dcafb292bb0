// Generated tables (numbers, date-times, amounts of money and texts of any characters) in a
// workbook or a database: the editor opens one, one cell is changed through the Fill command,
// the table is saved as a workbook, and python3-xlrd reads every other cell back as it was.
#include "DocumentFixture.h"

#include "dataeditor/view/ViewIds.h"
#include "platform/frame/FrameIds.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <rapidcheck/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>

namespace
{
enum class Kind
{
    Number,
    Date,
    Money,
    Text
};

struct Value
{
    bool empty = true;
    double number = 0;      // a number, a date as OLE days, an amount of money
    long long units = 0;    // money in ten-thousandths
    std::u32string text;
};

struct GeneratedTable
{
    bool database = false;
    std::vector<Kind> kinds;
    std::vector<std::vector<Value>> rows;
    int editedRow = 0;
    int editedColumn = 0;
};

const char* KindName(Kind kind)
{
    switch (kind)
    {
    case Kind::Number: return "number";
    case Kind::Date: return "date";
    case Kind::Money: return "money";
    default: return "text";
    }
}

std::string Utf8Of(const std::u32string& text)
{
    return QString::fromUcs4(text.data(), qsizetype(text.size())).toStdString();
}

std::ostream& operator<<(std::ostream& out, const GeneratedTable& table)
{
    out << (table.database ? "database" : "workbook") << ", edited row " << table.editedRow << " column "
        << table.editedColumn << "\n";
    for (const std::vector<Value>& row : table.rows)
    {
        for (std::size_t c = 0; c < row.size(); ++c)
        {
            const Value& v = row[c];
            out << KindName(table.kinds[c]) << ":";
            if (v.empty)
                out << "(empty)";
            else if (table.kinds[c] == Kind::Text)
            {
                out << '"';
                for (char32_t ch : v.text)
                    out << (ch >= 0x20 && ch < 0x7f ? std::string(1, char(ch)) : "\\u{" + std::to_string(ch) + "}");
                out << '"';
            }
            else
                out << std::setprecision(17) << v.number;
            out << "  ";
        }
        out << "\n";
    }
    return out;
}

// Any character; the NUL and the symbol for null (U+2400), which a cell shows alike, often.
rc::Gen<char32_t> AnyCharacter()
{
    return rc::gen::oneOf(
        rc::gen::inRange<char32_t>(0x20, 0x7f), rc::gen::element<char32_t>(0, 9, 10, 13, 0xA0, 0x161, 0x2400),
        rc::gen::element<char32_t>(U'č', U'ř', U'Ž', U'€', U'„', U'“', 0xFFFD, 0x1F600),
        rc::gen::inRange<char32_t>(1, 0xD800), rc::gen::inRange<char32_t>(0xE000, 0x110000));
}

rc::Gen<Value> ValueOf(Kind kind)
{
    rc::Gen<Value> filled = [kind]() -> rc::Gen<Value> {
        switch (kind)
        {
        case Kind::Number:
            return rc::gen::map(rc::gen::oneOf(rc::gen::suchThat(rc::gen::arbitrary<double>(),
                                                                 [](double d) { return std::isfinite(d); }),
                                               rc::gen::element(0.1, 0.125, 1e-300, -2.5e15, 12345.678901234567)),
                                [](double d) {
                                    Value v;
                                    v.empty = false;
                                    v.number = d;
                                    return v;
                                });
        case Kind::Date:
            // From 1 March 1900, where a workbook's serials and dates agree, to 2173.
            return rc::gen::apply(
                [](int day, int second) {
                    Value v;
                    v.empty = false;
                    v.number = double(day) + second / 86400.0;
                    return v;
                },
                rc::gen::inRange(61, 100000), rc::gen::oneOf(rc::gen::just(0), rc::gen::inRange(0, 86400)));
        case Kind::Money:
            return rc::gen::map(rc::gen::inRange<long long>(-100000000000000LL, 100000000000000LL), [](long long units) {
                Value v;
                v.empty = false;
                v.units = units;
                v.number = double(units) / 10000.0;
                return v;
            });
        default:
            return rc::gen::map(rc::gen::container<std::vector<char32_t>>(AnyCharacter()), [](std::vector<char32_t> characters) {
                std::u32string text(characters.begin(), characters.end());
                if (text.size() > 12)
                    text.resize(12);
                Value v;
                v.empty = text.empty();
                v.text = text;
                return v;
            });
        }
    }();
    return rc::gen::weightedOneOf<Value>({{1, rc::gen::just(Value())}, {5, filled}});
}

rc::Gen<GeneratedTable> Tables()
{
    using Shape = std::tuple<bool, std::size_t, std::size_t>;
    return rc::gen::mapcat(
        rc::gen::tuple(rc::gen::arbitrary<bool>(), rc::gen::inRange<std::size_t>(1, 5), rc::gen::inRange<std::size_t>(1, 6)),
        [](const Shape& shape) {
            const auto [database, columns, rowCount] = shape;
            return rc::gen::mapcat(
                rc::gen::container<std::vector<Kind>>(columns, rc::gen::element(Kind::Number, Kind::Date, Kind::Money,
                                                                                Kind::Text)),
                [database = database, rowCount = rowCount](const std::vector<Kind>& kinds) {
                    const rc::Gen<std::vector<Value>> row = rc::gen::exec([kinds] {
                        std::vector<Value> values;
                        for (Kind kind : kinds)
                            values.push_back(*ValueOf(kind));
                        return values;
                    });
                    return rc::gen::apply(
                        [database, kinds](std::vector<std::vector<Value>> rows, int editedRow, int editedColumn) {
                            GeneratedTable table;
                            table.database = database;
                            table.kinds = kinds;
                            table.rows = std::move(rows);
                            table.editedRow = editedRow % int(table.rows.size());
                            table.editedColumn = editedColumn % int(kinds.size());
                            return table;
                        },
                        rc::gen::container<std::vector<std::vector<Value>>>(rowCount, row), rc::gen::inRange(0, 6),
                        rc::gen::inRange(0, 5));
                });
        });
}

int TypeOf(Kind kind)
{
    switch (kind)
    {
    case Kind::Number: return 7;
    case Kind::Date: return 8;
    case Kind::Money: return 5;
    default: return 10;
    }
}

COleVariant VariantOf(Kind kind, const Value& value)
{
    switch (kind)
    {
    case Kind::Number: return COleVariant(value.number);
    case Kind::Date: return COleVariant(value.number, VT_DATE);
    case Kind::Money:
    {
        CY cy;
        cy.int64 = value.units;
        return COleVariant(COleCurrency(cy));
    }
    default: return COleVariant(CString(Utf8Of(value.text)));
    }
}

// The text the Fill command puts into a cell of the kind.
const char* EditFor(Kind kind)
{
    switch (kind)
    {
    case Kind::Number: return "7";
    case Kind::Date: return "1.2.2020 6:00";
    case Kind::Money: return "5";
    default: return "upraveno";
    }
}

class SavedTable : public DocumentFixture
{
public:
    // The table written through the data layer into a workbook or a database; false when the
    // layer refused it.
    bool Write(const GeneratedTable& table, const QString& path)
    {
        CData data;
        data.m_bShowErrors = FALSE;
        if (!data.Create(path.toUtf8().constData(), table.database ? "Access" : "Excel 8.0"))
            return false;
        for (std::size_t c = 0; c < table.kinds.size(); ++c)
            data.AddColBeforeCreateTable(("S" + std::to_string(c)).c_str(), TypeOf(table.kinds[c]),
                                         table.kinds[c] == Kind::Text ? 255 : 8, -2);
        if (!data.CreateTable("Data") || (data.CloseTable(), !data.OpenTable("Data", "", 0)))
            return false;
        for (const std::vector<Value>& row : table.rows)
        {
            if (!data.AddRow())
                return false;
            for (std::size_t c = 0; c < row.size(); ++c)
                if (!row[c].empty && !data.SetValue(int(c), VariantOf(table.kinds[c], row[c]), -1))
                    return false;
        }
        data.Close();
        return true;
    }
    // The sheet's cells as xlrd reads them: rows of [kind, value], the heading row first.
    static QJsonArray ReadBack(const QString& path)
    {
        const std::string json = RunPython(R"(
import sys, json, xlrd
book = xlrd.open_workbook(sys.argv[1])
s = book.sheet_by_name('Data')
print(json.dumps([[[c.ctype, c.value] for c in s.row(r)] for r in range(s.nrows)]))
)",
                                           {path});
        return QJsonDocument::fromJson(QByteArray::fromStdString(json)).array();
    }
};

// Whether xlrd's cell [kind, value] holds the generated value.
bool Holds(const QJsonArray& cell, Kind kind, const Value& value, std::string& seen)
{
    const int ctype = cell.isEmpty() ? 0 : cell.at(0).toInt();
    const QJsonValue stored = cell.size() > 1 ? cell.at(1) : QJsonValue();
    seen = QJsonDocument(cell).toJson(QJsonDocument::Compact).toStdString();
    if (value.empty)
        return ctype == 0 || ctype == 6 || (ctype == 1 && stored.toString().isEmpty());
    switch (kind)
    {
    case Kind::Text: return ctype == 1 && stored.toString().toStdString() == Utf8Of(value.text);
    case Kind::Date: return ctype == 3 && stored.toDouble() == value.number;
    default: return ctype == 2 && stored.toDouble() == value.number;
    }
}
} // namespace

TEST_F(SavedTable, EveryCellButTheEditedOneReadsBackUnchanged)
{
    ASSERT_TRUE(Start());
    int cases = 0;
    const bool held = rc::check("every cell but the edited one reads back unchanged", [this, &cases] {
        const GeneratedTable table = *Tables();
        RC_LOG() << table;
        const QString source = Folder(table.database ? "zdroj.mdb" : "zdroj.xls");
        const QString saved = Folder("ulozeno.xls");
        QFile::remove(source);
        QFile::remove(saved);
        RC_ASSERT(Write(table, source));
        ScriptedAnswers::Reset();
        CSobrelDoc* document = table.database
                                   ? ImportFile(source)
                                   : dynamic_cast<CSobrelDoc*>(Template()->OpenDocumentFile(source.toUtf8().constData(), TRUE));
        RC_ASSERT(document != nullptr);
        CSobrelView* view = document->View();
        FillCell(view, table.editedRow + 1, table.editedColumn + 1, EditFor(table.kinds[std::size_t(table.editedColumn)]));
        CommonDialogScript::AnswerNext(IDOK, saved.toUtf8().constData());
        view->SendMessage(WM_COMMAND, ID_FILE_SAVE);
        const bool modified = document->IsModified();
        std::string boxes;
        for (const MessageBoxRequest& box : ScriptedAnswers::ShownBoxes())
            boxes += std::string(box.text) + "\n";
        document->SetModifiedFlag(FALSE);
        document->OnCloseDocument();
        RC_LOG() << "boxes: " << boxes << std::endl;
        RC_ASSERT(!modified);
        const QJsonArray sheet = ReadBack(table.database ? saved : source);
        // Rows left empty at the end are no rows of a sheet: their cells read as empty.
        RC_ASSERT(sheet.size() <= qsizetype(table.rows.size() + 1));
        for (std::size_t r = 0; r < table.rows.size(); ++r)
            for (std::size_t c = 0; c < table.kinds.size(); ++c)
            {
                if (int(r) == table.editedRow && int(c) == table.editedColumn)
                    continue;
                std::string seen;
                const QJsonArray cells =
                    qsizetype(r + 1) < sheet.size() ? sheet.at(qsizetype(r + 1)).toArray() : QJsonArray();
                const bool same = Holds(c < std::size_t(cells.size()) ? cells.at(qsizetype(c)).toArray() : QJsonArray(),
                                        table.kinds[c], table.rows[r][c], seen);
                RC_LOG() << "row " << r << " column " << c << " read " << seen << std::endl;
                RC_ASSERT(same);
            }
        ++cases;
    });
    EXPECT_TRUE(held);
    EXPECT_GT(cases, 0);
}
