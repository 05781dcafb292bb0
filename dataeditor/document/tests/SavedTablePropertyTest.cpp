// Generated tables (numbers, date serials of any kind, amounts of money and texts of any
// characters, NULs and the symbol for null among them; columns whose first rows are empty) in a
// workbook or a database: the editor opens one, one cell is changed by the Fill command, by a
// paste (of a text, or of another row's cell copied), or by a replace through the search command,
// the table is saved as a workbook, and python3-xlrd reads every other cell back as it was (and
// a pasted copy as its source).
#include "DocumentFixture.h"

#include "dataeditor/view/ViewIds.h"
#include "platform/frame/FrameIds.h"

#include <QClipboard>
#include <QGuiApplication>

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

// How the edited cell is changed.
enum class Edit
{
    Fill,
    PasteText,
    PasteCopy, // another row's cell of the column copied and pasted (a text column)
    Replace    // a text column's cell replaced through the search command
};

struct Value
{
    bool empty = true;
    double number = 0;      // a number, a date as its workbook serial, an amount of money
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
    Edit edit = Edit::Fill;
    int copiedRow = 0;
};

const char* EditName(Edit edit)
{
    switch (edit)
    {
    case Edit::Fill: return "fill";
    case Edit::PasteText: return "paste of a text";
    case Edit::PasteCopy: return "paste of a copied cell";
    default: return "replace";
    }
}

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
        << table.editedColumn << " by " << EditName(table.edit) << " (copied row " << table.copiedRow << ")\n";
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

// The text that the replace road fills into the edited cell and then replaces: no generated
// text holds its character.
const char* const kReplaceMarker = "\uE000";

// Any character but the replace marker; the NUL and the symbol for null (U+2400), which a cell
// shows alike, often.
rc::Gen<char32_t> AnyCharacter()
{
    return rc::gen::oneOf(
        rc::gen::inRange<char32_t>(0x20, 0x7f), rc::gen::element<char32_t>(0, 9, 10, 13, 0xA0, 0x161, 0x2400),
        rc::gen::element<char32_t>(U'č', U'ř', U'Ž', U'€', U'„', U'“', 0xFFFD, 0x1F600),
        rc::gen::inRange<char32_t>(1, 0xD800), rc::gen::inRange<char32_t>(0xE001, 0x110000));
}

// A text that a paste takes whole: NULs, symbols for null and a few letters, neither beginning
// nor ending in a blank.
rc::Gen<std::u32string> PastedText()
{
    return rc::gen::map(rc::gen::nonEmpty(rc::gen::container<std::vector<char32_t>>(
                            rc::gen::element<char32_t>(0, 0x2400, U'x', U'a', U'č', U' '))),
                        [](std::vector<char32_t> characters) {
                            if (characters.size() > 10)
                                characters.resize(10);
                            if (characters.front() == U' ')
                                characters.front() = U'x';
                            if (characters.back() == U' ')
                                characters.back() = 0x2400;
                            return std::u32string(characters.begin(), characters.end());
                        });
}

// The last workbook serial that has a date: 31.12.9999 23:59:59.
constexpr int kLastDay = 2958465;

// Any date serial a spreadsheet stores: a whole day or a time of day in whole seconds, a time
// computed as day + h/24 + m/1440, a time with a fraction of a second, and the serials about 60,
// the 1900 system's 29.2.1900, which no date has.
rc::Gen<double> DateSerials()
{
    return rc::gen::oneOf(
        rc::gen::apply([](int day, int second) { return double(day) + second / 86400.0; },
                       rc::gen::inRange(0, kLastDay + 1), rc::gen::oneOf(rc::gen::just(0), rc::gen::inRange(0, 86400))),
        rc::gen::apply([](int day, int hour, int minute) { return day + hour / 24.0 + minute / 1440.0; },
                       rc::gen::inRange(0, kLastDay + 1), rc::gen::inRange(0, 24), rc::gen::inRange(0, 60)),
        rc::gen::apply([](int day, int second, int milli) { return day + (second + milli / 1000.0) / 86400.0; },
                       rc::gen::inRange(0, kLastDay + 1), rc::gen::inRange(0, 86400), rc::gen::inRange(1, 1000)),
        rc::gen::apply([](int day, int second) { return double(day) + second / 86400.0; }, rc::gen::inRange(58, 63),
                       rc::gen::oneOf(rc::gen::just(0), rc::gen::inRange(0, 86400))),
        rc::gen::element(0.0, 0.5, 59.0, 59.999988425925924, 60.0, 60.75, 61.0, 45366.0000054,
                         45368 + 86399.999 / 86400));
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
            return rc::gen::map(DateSerials(), [](double serial) {
                Value v;
                v.empty = false;
                v.number = serial;
                return v;
            });
        case Kind::Money:
            return rc::gen::map(rc::gen::inRange<long long>(-100000000000000LL, 100000000000000LL), [](long long units) {
                Value v;
                v.empty = false;
                v.units = units;
                v.number = double(units) / 10000.0;
                return v;
            });
        default:
            return rc::gen::map(rc::gen::oneOf(rc::gen::map(rc::gen::container<std::vector<char32_t>>(AnyCharacter()),
                                                            [](std::vector<char32_t> characters) {
                                                                return std::u32string(characters.begin(), characters.end());
                                                            }),
                                               PastedText()),
                                [](std::u32string text) {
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

// A database has no date for a serial that no date has: its dates are given there as the day
// after (29.2.1900 as 1.3.1900).
double DatabaseSerial(double serial)
{
    return serial >= 60 && serial < 61 ? serial + 1 : serial;
}

rc::Gen<GeneratedTable> Tables()
{
    using Shape = std::tuple<bool, std::size_t, std::size_t>;
    return rc::gen::mapcat(
        rc::gen::tuple(rc::gen::arbitrary<bool>(), rc::gen::inRange<std::size_t>(1, 5),
                       rc::gen::oneOf(rc::gen::inRange<std::size_t>(1, 6), rc::gen::inRange<std::size_t>(9, 14))),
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
                    // Some columns begin with empty rows, often more than a type guess of the
                    // first rows would see past.
                    const rc::Gen<std::vector<int>> leadingEmpty = rc::gen::container<std::vector<int>>(
                        kinds.size(), rc::gen::weightedOneOf<int>({{2, rc::gen::just(0)}, {1, rc::gen::inRange(1, 12)}}));
                    return rc::gen::apply(
                        [database, kinds](std::vector<std::vector<Value>> rows, std::vector<int> empty, int editedRow,
                                          int editedColumn, Edit edit, int copiedRow, std::u32string copied) {
                            GeneratedTable table;
                            table.database = database;
                            table.kinds = kinds;
                            table.rows = std::move(rows);
                            for (std::size_t c = 0; c < kinds.size(); ++c)
                                for (int r = 0; r < empty[c] && r < int(table.rows.size()); ++r)
                                    table.rows[std::size_t(r)][c] = Value();
                            if (database)
                                for (std::vector<Value>& values : table.rows)
                                    for (std::size_t c = 0; c < kinds.size(); ++c)
                                        if (kinds[c] == Kind::Date)
                                            values[c].number = DatabaseSerial(values[c].number);
                            table.editedRow = editedRow % int(table.rows.size());
                            table.editedColumn = editedColumn % int(kinds.size());
                            const bool textColumn = kinds[std::size_t(table.editedColumn)] == Kind::Text;
                            table.copiedRow = copiedRow % int(table.rows.size());
                            // A copied cell pastes into another row of a table of more columns than
                            // one (a cell of a one-column table is a whole row, pasted as a new row).
                            if (edit == Edit::PasteCopy &&
                                (!textColumn || table.copiedRow == table.editedRow || kinds.size() < 2))
                                edit = Edit::PasteText;
                            if (edit == Edit::Replace && !textColumn)
                                edit = Edit::Fill;
                            table.edit = edit;
                            if (edit == Edit::PasteCopy)
                            {
                                Value& source = table.rows[std::size_t(table.copiedRow)][std::size_t(table.editedColumn)];
                                source.empty = false;
                                source.text = copied;
                            }
                            return table;
                        },
                        rc::gen::container<std::vector<std::vector<Value>>>(rowCount, row), leadingEmpty,
                        rc::gen::inRange(0, 14), rc::gen::inRange(0, 5),
                        rc::gen::element(Edit::Fill, Edit::PasteText, Edit::PasteCopy, Edit::Replace),
                        rc::gen::inRange(0, 14), PastedText());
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

// A date goes into a workbook as its serial (a number given to a column made a date column is a
// date's serial), into a database as its date.
COleVariant VariantOf(Kind kind, const Value& value, bool database)
{
    switch (kind)
    {
    case Kind::Number: return COleVariant(value.number);
    case Kind::Date:
        return database ? COleVariant(value.number < 61 ? value.number + 1 : value.number, VT_DATE)
                        : COleVariant(value.number);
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
    // The edited cell changed as the table says.
    static void EditCell(CSobrelView* view, const GeneratedTable& table)
    {
        const int row = table.editedRow + 1, col = table.editedColumn + 1;
        const char* text = EditFor(table.kinds[std::size_t(table.editedColumn)]);
        switch (table.edit)
        {
        case Edit::Fill:
            FillCell(view, row, col, text);
            break;
        case Edit::PasteText:
            QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
            FocusCell(view, row, col);
            view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
            break;
        case Edit::PasteCopy:
            FocusCell(view, table.copiedRow + 1, col);
            view->SendMessage(WM_COMMAND, ID_EDIT_COPY);
            FocusCell(view, row, col);
            view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
            break;
        case Edit::Replace:
            FillCell(view, row, col, kReplaceMarker);
            ReplaceThroughSearch(view, kReplaceMarker, text);
            break;
        }
    }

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
                if (!row[c].empty && !data.SetValue(int(c), VariantOf(table.kinds[c], row[c], table.database), -1))
                    return false;
        }
        data.Close();
        return true;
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
        EditCell(view, table);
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
        const QJsonArray sheet = XlrdCells(table.database ? saved : source, "Data");
        // Rows left empty at the end are no rows of a sheet: their cells read as empty.
        RC_ASSERT(sheet.size() <= qsizetype(table.rows.size() + 1));
        for (std::size_t r = 0; r < table.rows.size(); ++r)
            for (std::size_t c = 0; c < table.kinds.size(); ++c)
            {
                const bool edited = int(r) == table.editedRow && int(c) == table.editedColumn;
                if (edited && table.edit != Edit::PasteCopy)
                    continue;
                std::string seen;
                const QJsonArray cells =
                    qsizetype(r + 1) < sheet.size() ? sheet.at(qsizetype(r + 1)).toArray() : QJsonArray();
                // A pasted copy holds what its source held.
                const Value& expected = edited ? table.rows[std::size_t(table.copiedRow)][c] : table.rows[r][c];
                const bool same = Holds(c < std::size_t(cells.size()) ? cells.at(qsizetype(c)).toArray() : QJsonArray(),
                                        table.kinds[c], expected, seen);
                RC_LOG() << "row " << r << " column " << c << " read " << seen << std::endl;
                RC_ASSERT(same);
            }
        ++cases;
    });
    EXPECT_TRUE(held);
    EXPECT_GT(cases, 0);
}
