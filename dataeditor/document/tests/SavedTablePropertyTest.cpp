// Generated tables (numbers, date serials of any kind, amounts of money and texts of any
// characters, NULs and the symbol for null among them; columns whose first rows are empty) in a
// workbook that python3-xlwt writes (in the 1900 or the 1904 date system), in one that the data
// layer writes, or in a database: the editor opens one, one to three cells are changed by the Fill
// command, by a paste (of a text, or of another row's cell copied), or by a replace through the
// search command, the table is saved as a workbook, and python3-xlrd reads every other cell back
// with the type and the value it read before the edit (a pasted copy as its source); a table from
// a database reads back with the values it was given.
#include "DocumentFixture.h"

#include "dataeditor/view/ViewIds.h"
#include "platform/frame/FrameIds.h"

#include <QClipboard>
#include <QGuiApplication>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <rapidcheck/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <set>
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

// Who wrote the table the editor opens.
enum class Source
{
    Xlwt,     // python3-xlwt, a workbook of the 1900 date system
    Xlwt1904, // python3-xlwt, a workbook of the 1904 date system
    Layer,    // the data layer, a workbook
    Database  // the data layer, a database
};

// How an edited cell is changed.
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

struct Step
{
    int row = 0;
    int column = 0;
    Edit edit = Edit::Fill;
    int copiedRow = 0;
};

struct GeneratedTable
{
    Source source = Source::Xlwt;
    std::vector<Kind> kinds;
    std::vector<std::vector<Value>> rows;
    std::vector<Step> steps;

    bool FromDatabase() const { return source == Source::Database; }
    const Step* EditOf(std::size_t row, std::size_t column) const
    {
        for (const Step& step : steps)
            if (step.row == int(row) && step.column == int(column))
                return &step;
        return nullptr;
    }
};

const char* SourceName(Source source)
{
    switch (source)
    {
    case Source::Xlwt: return "workbook by xlwt";
    case Source::Xlwt1904: return "workbook of the 1904 system by xlwt";
    case Source::Layer: return "workbook by the data layer";
    default: return "database";
    }
}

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
    out << SourceName(table.source) << "\n";
    for (const Step& step : table.steps)
        out << "edited row " << step.row << " column " << step.column << " by " << EditName(step.edit)
            << " (copied row " << step.copiedRow << ")\n";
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

// Any double from lowest to highest (highest itself left out), each bit pattern between them
// alike: tiny fractions as often as whole days.
rc::Gen<double> AnyDoubleBetween(double lowest, double highest)
{
    return rc::gen::map(rc::gen::inRange<std::uint64_t>(std::bit_cast<std::uint64_t>(lowest),
                                                        std::bit_cast<std::uint64_t>(highest)),
                        [](std::uint64_t bits) { return std::bit_cast<double>(bits); });
}

// A day of the calendar: any, or one of the first days of the 1900 system, those about its
// 29.2.1900 (the serial 60, which no date has) among them.
rc::Gen<int> Days()
{
    return rc::gen::weightedOneOf<int>({{3, rc::gen::inRange(0, kLastDay + 1)}, {1, rc::gen::just(0)},
                                        {1, rc::gen::inRange(1, 63)}});
}

// Any date serial a spreadsheet stores: a whole day or a time of day in whole seconds, a time
// computed as day + h/24 + m/1440, a time with a fraction of a second, a day with any fraction, any
// double of the calendar's range, and the serials about 60, the 1900 system's 29.2.1900. Beyond
// the calendar (withoutDate) a date cell may hold a negative number or one past its last day.
rc::Gen<double> DateSerials(bool withoutDate)
{
    const rc::Gen<double> inCalendar = rc::gen::weightedOneOf<double>({
        {2, rc::gen::apply([](int day, int second) { return double(day) + second / 86400.0; }, Days(),
                           rc::gen::oneOf(rc::gen::just(0), rc::gen::inRange(0, 86400)))},
        {2, rc::gen::apply([](int day, int hour, int minute) { return day + hour / 24.0 + minute / 1440.0; }, Days(),
                           rc::gen::inRange(0, 24), rc::gen::inRange(0, 60))},
        {2, rc::gen::apply([](int day, int second, int milli) { return day + (second + milli / 1000.0) / 86400.0; },
                           Days(), rc::gen::inRange(0, 86400), rc::gen::inRange(1, 1000))},
        {1, rc::gen::apply([](int day, double fraction) { return day + fraction; }, Days(), AnyDoubleBetween(0.0, 1.0))},
        {1, AnyDoubleBetween(0.0, kLastDay + 1.0)},
        {1, rc::gen::element(0.0, 0.5, 59.0, 59.9999, 59.999988425925924, 59.99999999999999, 60.0, 60.0000001, 60.75,
                             61.0, 61.0000001, 45366.0000054, 45368 + 86399.999 / 86400, 1.0 / 24 + 28.0 / 1440)}});
    if (!withoutDate)
        return inCalendar;
    return rc::gen::weightedOneOf<double>(
        {{9, inCalendar}, {1, rc::gen::element(-1.5, -0.25, double(kLastDay) + 1, 1e7, 1e300)}});
}

// The date of a serial as a database holds it (an OLE date: the serial 0 is 31.12.1899); no date
// has the 1900 system's 29.2.1900: it is given there as the day after.
double DatabaseDate(double serial)
{
    return serial < 61 ? serial + 1 : serial;
}

// The workbook serial of a database's date.
double SerialOfDatabaseDate(double date)
{
    return date < 61 ? date - 1 : date;
}

rc::Gen<Value> ValueOf(Kind kind, Source source)
{
    rc::Gen<Value> filled = [kind, source]() -> rc::Gen<Value> {
        switch (kind)
        {
        case Kind::Number:
            return rc::gen::map(rc::gen::oneOf(rc::gen::suchThat(rc::gen::arbitrary<double>(),
                                                                 [](double d) { return std::isfinite(d); }),
                                               AnyDoubleBetween(-1e300, 1e300),
                                               rc::gen::element(0.1, 0.125, 1e-300, -2.5e15, 12345.678901234567)),
                                [](double d) {
                                    Value v;
                                    v.empty = false;
                                    v.number = d;
                                    return v;
                                });
        case Kind::Date:
            return rc::gen::map(DateSerials(source != Source::Database), [](double serial) {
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

// An edit as drawn: the place, the way, the row copied from and the text it holds.
using DrawnStep = std::tuple<int, int, Edit, int, std::u32string>;

// The drawn edits made to fit the table: each on a cell of its own, a copy from a row that no
// edit touches into another row of a text column of a table of more columns than one (a cell of
// a one-column table is a whole row, pasted as a new row), a replace in a text column.
void PlaceSteps(GeneratedTable& table, const std::vector<DrawnStep>& drawn)
{
    const int rows = int(table.rows.size()), columns = int(table.kinds.size());
    std::set<std::pair<int, int>> edited;
    for (const auto& [row, column, edit, copiedRow, copied] : drawn)
        if (edited.insert({row % rows, column % columns}).second)
            table.steps.push_back({row % rows, column % columns, edit, copiedRow % rows});
    for (std::size_t i = 0; i < table.steps.size(); ++i)
    {
        Step& step = table.steps[i];
        const bool textColumn = table.kinds[std::size_t(step.column)] == Kind::Text;
        if (step.edit == Edit::PasteCopy &&
            (!textColumn || columns < 2 || edited.count({step.copiedRow, step.column}) != 0))
            step.edit = Edit::PasteText;
        if (step.edit == Edit::Replace && !textColumn)
            step.edit = Edit::Fill;
        if (step.edit == Edit::PasteCopy)
        {
            Value& source = table.rows[std::size_t(step.copiedRow)][std::size_t(step.column)];
            source.empty = false;
            source.text = std::get<4>(drawn[i]);
        }
    }
}

// The first eight cells of a date column that hold a value hold dates: a column whose first
// values are negative numbers shown as dates is a column of numbers, as such a number is read
// where no date has it. Further down a date cell may hold any number.
void DatesFirst(GeneratedTable& table)
{
    for (std::size_t c = 0; c < table.kinds.size(); ++c)
    {
        if (table.kinds[c] != Kind::Date)
            continue;
        int valued = 0;
        for (std::vector<Value>& row : table.rows)
            if (!row[c].empty && valued++ < 8)
                row[c].number = std::fabs(row[c].number);
    }
}

rc::Gen<GeneratedTable> Tables()
{
    using Shape = std::tuple<Source, std::size_t, std::size_t>;
    return rc::gen::mapcat(
        rc::gen::tuple(rc::gen::element(Source::Xlwt, Source::Xlwt, Source::Xlwt1904, Source::Layer, Source::Database),
                       rc::gen::inRange<std::size_t>(1, 5),
                       rc::gen::oneOf(rc::gen::inRange<std::size_t>(1, 6), rc::gen::inRange<std::size_t>(9, 14))),
        [](const Shape& shape) {
            const auto [source, columns, rowCount] = shape;
            return rc::gen::mapcat(
                rc::gen::container<std::vector<Kind>>(columns, rc::gen::element(Kind::Number, Kind::Date, Kind::Money,
                                                                                Kind::Text)),
                [source = source, rowCount = rowCount](const std::vector<Kind>& kinds) {
                    const rc::Gen<std::vector<Value>> row = rc::gen::exec([kinds, source] {
                        std::vector<Value> values;
                        for (Kind kind : kinds)
                            values.push_back(*ValueOf(kind, source));
                        return values;
                    });
                    // Some columns begin with empty rows, often as many as a type guess of the
                    // first rows would see, or more.
                    const rc::Gen<std::vector<int>> leadingEmpty = rc::gen::container<std::vector<int>>(
                        kinds.size(), rc::gen::weightedOneOf<int>({{2, rc::gen::just(0)},
                                                                   {1, rc::gen::inRange(1, 8)},
                                                                   {2, rc::gen::inRange(8, 13)}}));
                    const rc::Gen<DrawnStep> step =
                        rc::gen::tuple(rc::gen::inRange(0, 14), rc::gen::inRange(0, 5),
                                       rc::gen::element(Edit::Fill, Edit::PasteText, Edit::PasteCopy, Edit::Replace),
                                       rc::gen::inRange(0, 14), PastedText());
                    return rc::gen::apply(
                        [source, kinds](std::vector<std::vector<Value>> rows, std::vector<int> empty,
                                        std::vector<DrawnStep> drawn) {
                            GeneratedTable table;
                            table.source = source;
                            table.kinds = kinds;
                            table.rows = std::move(rows);
                            for (std::size_t c = 0; c < kinds.size(); ++c)
                                for (int r = 0; r < empty[c] && r < int(table.rows.size()); ++r)
                                    table.rows[std::size_t(r)][c] = Value();
                            PlaceSteps(table, drawn);
                            DatesFirst(table);
                            return table;
                        },
                        rc::gen::container<std::vector<std::vector<Value>>>(rowCount, row), leadingEmpty,
                        rc::gen::resize(3, rc::gen::nonEmpty(rc::gen::container<std::vector<DrawnStep>>(step))));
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
    case Kind::Date: return database ? COleVariant(DatabaseDate(value.number), VT_DATE) : COleVariant(value.number);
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

// Writes the table of the JSON file argv[1] into the workbook argv[2] (argv[3] "1904": in the
// 1904 date system; a number column of an odd place shown with three decimals, "S1;3") and
// prints its cells as xlrd reads them back: rows of [cell type, value], the heading row first.
const char* const xlwtWriter = R"(
import sys, json, xlwt, xlrd
table = json.load(open(sys.argv[1], encoding='utf-8'))
book = xlwt.Workbook(encoding='utf-8')
book.dates_1904 = sys.argv[3] == '1904'
s = book.add_sheet('Data')
styles = {'number': xlwt.easyxf(''), 'date': xlwt.easyxf(num_format_str='D.M.YYYY H:MM:SS'),
          'money': xlwt.easyxf(num_format_str='#,##0.00 "Kč"'), 'text': xlwt.easyxf('')}
for c, kind in enumerate(table['kinds']):
    s.write(0, c, 'S%d;3' % c if kind == 'number' and c % 2 else 'S%d' % c)
for r, row in enumerate(table['rows']):
    for c, value in enumerate(row):
        if value is not None:
            s.write(r + 1, c, value, styles[table['kinds'][c]])
book.save(sys.argv[2])
s = xlrd.open_workbook(sys.argv[2]).sheet_by_name('Data')
print(json.dumps([[[c.ctype, c.value] for c in s.row(r)] for r in range(s.nrows)]))
)";

class SavedTable : public DocumentFixture
{
public:
    // An edited cell changed as its step says.
    static void EditCell(CSobrelView* view, const GeneratedTable& table, const Step& step)
    {
        const int row = step.row + 1, col = step.column + 1;
        const char* text = EditFor(table.kinds[std::size_t(step.column)]);
        switch (step.edit)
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
            FocusCell(view, step.copiedRow + 1, col);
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
        if (!data.Create(path.toUtf8().constData(), table.FromDatabase() ? "Access" : "Excel 8.0"))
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
                if (!row[c].empty && !data.SetValue(int(c), VariantOf(table.kinds[c], row[c], table.FromDatabase()), -1))
                    return false;
        }
        data.Close();
        return true;
    }

    // The table written by python3-xlwt; its cells as xlrd reads them back.
    QJsonArray WriteByXlwt(const GeneratedTable& table, const QString& path)
    {
        QJsonArray kinds;
        for (Kind kind : table.kinds)
            kinds.append(QString::fromLatin1(KindName(kind)));
        QJsonArray rows;
        for (const std::vector<Value>& values : table.rows)
        {
            QJsonArray row;
            for (std::size_t c = 0; c < values.size(); ++c)
                if (values[c].empty)
                    row.append(QJsonValue());
                else if (table.kinds[c] == Kind::Text)
                    row.append(QString::fromStdString(Utf8Of(values[c].text)));
                else
                    row.append(values[c].number);
            rows.append(row);
        }
        const QString json = Folder("tabulka.json");
        QFile file(json);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(QJsonDocument(QJsonObject{{"kinds", kinds}, {"rows", rows}}).toJson(QJsonDocument::Compact));
        file.close();
        const std::string read =
            RunPython(xlwtWriter, {json, path, table.source == Source::Xlwt1904 ? "1904" : "1900"});
        return QJsonDocument::fromJson(QByteArray::fromStdString(read)).array();
    }
};

// The cell of an xlrd sheet read as rows of [cell type, value]; an empty array beyond the sheet.
QJsonArray CellAt(const QJsonArray& sheet, std::size_t row, std::size_t column)
{
    const QJsonArray cells = qsizetype(row + 1) < sheet.size() ? sheet.at(qsizetype(row + 1)).toArray() : QJsonArray();
    return qsizetype(column) < cells.size() ? cells.at(qsizetype(column)).toArray() : QJsonArray();
}

std::string Shown(const QJsonArray& cell)
{
    return QJsonDocument(cell).toJson(QJsonDocument::Compact).toStdString();
}

// An empty cell, a blank one and one of an empty text are alike empty.
bool IsEmptyCell(const QJsonArray& cell)
{
    const int ctype = cell.isEmpty() ? 0 : cell.at(0).toInt();
    return ctype == 0 || ctype == 6 || (ctype == 1 && cell.at(1).toString().isEmpty());
}

// Whether xlrd reads the cell after the save as it read it before: the same type and the same
// value (numbers and serials to the last bit).
bool SameCell(const QJsonArray& before, const QJsonArray& after)
{
    if (IsEmptyCell(before) || IsEmptyCell(after))
        return IsEmptyCell(before) && IsEmptyCell(after);
    if (before.at(0).toInt() != after.at(0).toInt())
        return false;
    if (before.at(1).isString())
        return after.at(1).isString() && before.at(1).toString() == after.at(1).toString();
    return after.at(1).isDouble() && before.at(1).toDouble() == after.at(1).toDouble();
}

// Whether xlrd's cell after the save of a database's table holds the value the database was given.
bool Holds(const QJsonArray& cell, Kind kind, const Value& value)
{
    const int ctype = cell.isEmpty() ? 0 : cell.at(0).toInt();
    const QJsonValue stored = cell.size() > 1 ? cell.at(1) : QJsonValue();
    if (value.empty)
        return IsEmptyCell(cell);
    switch (kind)
    {
    case Kind::Text: return ctype == 1 && stored.toString().toStdString() == Utf8Of(value.text);
    case Kind::Date: return ctype == 3 && stored.toDouble() == SerialOfDatabaseDate(DatabaseDate(value.number));
    default: return ctype == 2 && stored.toDouble() == value.number;
    }
}
} // namespace

TEST_F(SavedTable, EveryCellButTheEditedOnesReadsBackUnchanged)
{
    ASSERT_TRUE(Start());
    int cases = 0;
    const bool held = rc::check("every cell but the edited ones reads back unchanged", [this, &cases] {
        const GeneratedTable table = *Tables();
        RC_LOG() << table;
        const bool database = table.FromDatabase();
        const QString source = Folder(database ? "zdroj.mdb" : "zdroj.xls");
        const QString saved = Folder("ulozeno.xls");
        QFile::remove(source);
        QFile::remove(saved);
        QJsonArray before;
        if (table.source == Source::Xlwt || table.source == Source::Xlwt1904)
            before = WriteByXlwt(table, source);
        else
        {
            RC_ASSERT(Write(table, source));
            if (!database)
                before = XlrdCells(source, "Data");
        }
        RC_ASSERT(database || !before.isEmpty());
        ScriptedAnswers::Reset();
        CSobrelDoc* document = database ? ImportFile(source)
                                        : dynamic_cast<CSobrelDoc*>(
                                              Template()->OpenDocumentFile(source.toUtf8().constData(), TRUE));
        RC_ASSERT(document != nullptr);
        CSobrelView* view = document->View();
        for (const Step& step : table.steps)
            EditCell(view, table, step);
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
        const QJsonArray after = XlrdCells(database ? saved : source, "Data");
        // Rows left empty at the end are no rows of a sheet: their cells read as empty.
        RC_ASSERT(after.size() <= qsizetype(table.rows.size() + 1));
        // The headings stay as they were.
        if (!database)
        {
            RC_LOG() << "headings " << Shown(before.at(0).toArray()) << " before, " << Shown(after.at(0).toArray())
                     << " after" << std::endl;
            RC_ASSERT(after.at(0) == before.at(0));
        }
        for (std::size_t r = 0; r < table.rows.size(); ++r)
            for (std::size_t c = 0; c < table.kinds.size(); ++c)
            {
                const Step* step = table.EditOf(r, c);
                if (step && step->edit != Edit::PasteCopy)
                    continue;
                // A pasted copy holds what its source held.
                const std::size_t from = step ? std::size_t(step->copiedRow) : r;
                const QJsonArray cell = CellAt(after, r, c);
                const bool same = database ? Holds(cell, table.kinds[c], table.rows[from][c])
                                           : SameCell(CellAt(before, from, c), cell);
                RC_LOG() << "row " << r << " column " << c << " read " << Shown(CellAt(before, from, c)) << " before, "
                         << Shown(cell) << " after" << std::endl;
                RC_ASSERT(same);
            }
        ++cases;
    });
    EXPECT_TRUE(held);
    EXPECT_GT(cases, 0);
}
