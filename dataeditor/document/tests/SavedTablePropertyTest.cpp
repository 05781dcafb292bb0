// Generated tables (numbers, date serials of any kind, amounts of money, of more than four
// decimals and beyond the currency's range too, yes/no cells, some empty, and texts of any
// characters, NULs and the symbol for null among them; columns whose first rows are empty, and
// columns of one kind with cells of another at their top or in their middle: texts among numbers,
// numbers among texts) in a workbook that python3-xlwt writes (in the 1900 or the 1904 date system,
// each column's cells in a number format drawn for it, now and then a cell in another that shows
// it alike: dates, moments, times of day, durations, percentages, exponents, amounts in crowns),
// in one that the data layer writes, or in a database: the editor opens one, one to three cells
// are changed by the Fill command (a time of day typed alone among them), by a paste (of a text,
// or of another row's cell copied, now and then through the clipboard's plain text alone: every
// date and time so), or by a replace through the search command, the table is saved as a
// workbook, and python3-xlrd reads every other cell back with the type, the value and the format
// string it read before the edit (a pasted copy with its source's type and value), and gnumeric
// shows it in CSV as before; a table from a database reads back with the values it was given. An
// edited date that the workbook's calendar cannot hold is refused by name and nothing is written.
#include "DocumentFixture.h"
#include "SpreadsheetView.h"

#include "dataeditor/view/ViewIds.h"
#include "platform/frame/FrameIds.h"

#include <QClipboard>
#include <QGuiApplication>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <rapidcheck/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace
{
enum class Kind
{
    Number,
    Date,
    Money,
    Text,
    YesNo,
    Error // an error cell (#N/A, #DIV/0!), only ever among cells of another kind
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
    PasteCopy, // another row's cell of the column copied and pasted (a text column; an amount or a
               // number of more than four decimals in a workbook that python3-xlwt writes)
    Replace    // a text column's cell replaced through the search command
};

struct Value
{
    bool empty = true;
    // What the cell holds: its column's kind, or another among them (a text among numbers).
    Kind kind = Kind::Text;
    double number = 0;      // a number, a date as its workbook serial, an amount of money, an error's code
    long long units = 0;    // money in ten-thousandths
    bool yes = false;
    std::u32string text;
    // The number format python3-xlwt gives the cell: another of its kind's than its column's;
    // empty: its column's.
    std::string format;
};

// Where a column of workbook cells holds cells of another kind: none, at its top (its first
// valued rows), in its middle, or both.
enum class Mix
{
    None,
    Top,
    Middle,
    Both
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
    // The number format that python3-xlwt gives each column's cells (a cell of its own format
    // aside).
    std::vector<std::string> formats;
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
    case Kind::YesNo: return "yes/no";
    case Kind::Error: return "error";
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
    if (!table.FromDatabase() && table.source != Source::Layer)
    {
        out << "formats:";
        for (const std::string& format : table.formats)
            out << " [" << format << "]";
        out << "\n";
    }
    for (const Step& step : table.steps)
        out << "edited row " << step.row << " column " << step.column << " by " << EditName(step.edit)
            << " (copied row " << step.copiedRow << ")\n";
    for (const std::vector<Value>& row : table.rows)
    {
        for (std::size_t c = 0; c < row.size(); ++c)
        {
            const Value& v = row[c];
            out << KindName(v.empty ? table.kinds[c] : v.kind) << ":";
            if (v.empty)
                out << "(empty)";
            else if (v.kind == Kind::YesNo)
                out << (v.yes ? "yes" : "no");
            else if (v.kind == Kind::Text)
            {
                out << '"';
                for (char32_t ch : v.text)
                    out << (ch >= 0x20 && ch < 0x7f ? std::string(1, char(ch)) : "\\u{" + std::to_string(ch) + "}");
                out << '"';
            }
            else
                out << std::setprecision(17) << v.number;
            if (!v.format.empty())
                out << " [" << v.format << "]";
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

// A double's place among the doubles in their order, as an unsigned number: the negative ones
// below the positive ones.
std::uint64_t PlaceOf(double d)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
    return bits >> 63 ? ~bits : bits | (std::uint64_t(1) << 63);
}

double DoubleAt(std::uint64_t place)
{
    return std::bit_cast<double>(place >> 63 ? place & ~(std::uint64_t(1) << 63) : ~place);
}

// Any double from lowest to highest (highest itself left out), each bit pattern between them
// alike: tiny fractions as often as whole days, on either side of 0.
rc::Gen<double> AnyDoubleBetween(double lowest, double highest)
{
    return rc::gen::map(rc::gen::inRange<std::uint64_t>(PlaceOf(lowest), PlaceOf(highest)), DoubleAt);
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

Value Filled(Kind kind)
{
    Value v;
    v.empty = false;
    v.kind = kind;
    return v;
}

// Any text of up to 12 characters (empty: an empty cell).
rc::Gen<std::u32string> Texts()
{
    return rc::gen::map(rc::gen::oneOf(rc::gen::map(rc::gen::container<std::vector<char32_t>>(AnyCharacter()),
                                                    [](std::vector<char32_t> characters) {
                                                        return std::u32string(characters.begin(), characters.end());
                                                    }),
                                       PastedText()),
                        [](std::u32string text) {
                            if (text.size() > 12)
                                text.resize(12);
                            return text;
                        });
}

rc::Gen<Value> ValueOf(Kind kind, Source source)
{
    const bool workbook = source != Source::Database && source != Source::Layer;
    rc::Gen<Value> filled = [kind, source, workbook]() -> rc::Gen<Value> {
        switch (kind)
        {
        case Kind::Number:
            return rc::gen::map(rc::gen::oneOf(rc::gen::suchThat(rc::gen::arbitrary<double>(),
                                                                 [](double d) { return std::isfinite(d); }),
                                               AnyDoubleBetween(-1e300, 1e300),
                                               rc::gen::element(0.1, 0.125, 1e-300, -2.5e15, 12345.678901234567)),
                                [](double d) {
                                    Value v = Filled(Kind::Number);
                                    v.number = d;
                                    return v;
                                });
        case Kind::Date:
            return rc::gen::map(DateSerials(source != Source::Database), [](double serial) {
                Value v = Filled(Kind::Date);
                v.number = serial;
                return v;
            });
        case Kind::Money: {
            const rc::Gen<Value> units =
                rc::gen::map(rc::gen::inRange<long long>(-100000000000000LL, 100000000000000LL), [](long long units) {
                    Value v = Filled(Kind::Money);
                    v.units = units;
                    v.number = double(units) / 10000.0;
                    return v;
                });
            if (!workbook)
                return units;
            // A workbook's amount may have more decimals than four, or lie beyond the currency.
            return rc::gen::oneOf(units, rc::gen::map(rc::gen::element(12.34567, 0.00005, -0.00005, 0.123456789, 1e15,
                                                                       922337203685477.6, -922337203685477.6, -1e16,
                                                                       1e300),
                                                      [](double amount) {
                                                          Value v = Filled(Kind::Money);
                                                          v.number = amount;
                                                          return v;
                                                      }));
        }
        case Kind::YesNo:
            return rc::gen::map(rc::gen::element(true, false), [](bool yes) {
                Value v = Filled(Kind::YesNo);
                v.yes = yes;
                return v;
            });
        default:
            return rc::gen::map(Texts(), [](std::u32string text) {
                Value v = Filled(Kind::Text);
                v.empty = text.empty();
                v.text = text;
                return v;
            });
        }
    }();
    return rc::gen::weightedOneOf<Value>({{1, rc::gen::just(Value())}, {5, filled}});
}

// A cell of another kind than its column's: among texts a number, among others a text, often one
// that reads as a number or a date, or an error.
rc::Gen<Value> ForeignTo(Kind kind)
{
    if (kind == Kind::Text)
        return rc::gen::map(rc::gen::oneOf(rc::gen::element(7.0, 1.5, 0.125, -3.0, 45366.0, 1e15),
                                           AnyDoubleBetween(-1e300, 1e300)),
                            [](double number) {
                                Value v = Filled(Kind::Number);
                                v.number = number;
                                return v;
                            });
    const rc::Gen<Value> text =
        rc::gen::map(rc::gen::oneOf(rc::gen::element<std::u32string>(U"na dotaz", U"7", U"1,5", U"15.3.2024", U"n/a",
                                                                     U"pravda", U"12:00"),
                                    rc::gen::suchThat(Texts(), [](const std::u32string& text) { return !text.empty(); })),
                     [](std::u32string text) {
                         Value v = Filled(Kind::Text);
                         v.text = text;
                         return v;
                     });
    // #N/A and #DIV/0! by their codes.
    const rc::Gen<Value> error = rc::gen::map(rc::gen::element(0x2A, 0x07), [](int code) {
        Value v = Filled(Kind::Error);
        v.number = code;
        return v;
    });
    return rc::gen::weightedOneOf<Value>({{2, text}, {1, error}});
}

// The number formats python3-xlwt gives a column's cells, by the column's kind.
std::vector<std::string> FormatsOf(Kind kind)
{
    switch (kind)
    {
    case Kind::Number: return {"General", "0.0%", "0.00E+00", "#,##0.00", "0.000"};
    case Kind::Date: return {"D.M.YYYY H:MM:SS", "D.M.YYYY", "H:MM", "[H]:MM", "H:MM:SS", "M/D/YY"};
    case Kind::Money: return {"#,##0.00 \"Kč\"", "#,##0.00\\ \"Kč\"", "#,##0.00 [$€-1]"};
    case Kind::Text: return {"General", "@"};
    default: return {"General"};
    }
}

rc::Gen<std::string> FormatOf(Kind kind)
{
    // A duration has one format of its way of showing: its column draws it the more often.
    if (kind == Kind::Date)
        return rc::gen::weightedOneOf<std::string>(
            {{5, rc::gen::elementOf(FormatsOf(kind))}, {1, rc::gen::just<std::string>("[H]:MM")}});
    return rc::gen::elementOf(FormatsOf(kind));
}

// Whether two formats of a kind show its values alike: a date column's days, times of day and
// durations are three ways of showing, every other kind's formats one.
bool ShowAlike(Kind kind, const std::string& format, const std::string& other)
{
    const auto way = [](const std::string& code) {
        return code.find("[H]") != std::string::npos                                     ? 2
               : code.find('D') != std::string::npos || code.find('Y') != std::string::npos ? 1
                                                                                          : 0;
    };
    return kind != Kind::Date || way(format) == way(other);
}

// A cell's own format drawn among its kind's, made one that shows it as its column's format does:
// the drawn one's place taken among those (an empty one stays empty).
std::string ShownAlike(Kind kind, const std::string& drawn, const std::string& columnFormat)
{
    if (drawn.empty())
        return drawn;
    const std::vector<std::string> every = FormatsOf(kind);
    std::vector<std::string> alike;
    for (const std::string& code : every)
        if (ShowAlike(kind, code, columnFormat))
            alike.push_back(code);
    const std::size_t place = std::size_t(std::find(every.begin(), every.end(), drawn) - every.begin());
    return alike[place % alike.size()];
}

// A column's cells of another kind put in place: at its first valued row, in its middle.
void PlaceOtherKinds(GeneratedTable& table, std::size_t column, Mix mix, const Value& top, const Value& middle)
{
    if (mix == Mix::None || table.rows.empty())
        return;
    if (mix == Mix::Top || mix == Mix::Both)
        for (std::vector<Value>& row : table.rows)
            if (!row[column].empty)
            {
                row[column] = top;
                break;
            }
    if (mix == Mix::Middle || mix == Mix::Both)
        table.rows[table.rows.size() / 2][column] = middle;
}

// An edit as drawn: the place, the way, the row copied from, the text it holds in a text column,
// the number it holds in a column of numbers or amounts and the serial it holds in a date column.
using DrawnStep = std::tuple<int, int, Edit, int, std::u32string, double, double>;

// The drawn edits made to fit the table: each on a cell of its own, a copy from a row that no
// edit touches into another row of a text column (or, in a workbook that python3-xlwt writes, of
// a column of numbers, amounts or dates) of a table of more columns than one (a cell of a one-column
// table is a whole row, pasted as a new row), a replace in a text column. A copy is drawn among
// the columns it can be made in, from another row than the one it goes to.
void PlaceSteps(GeneratedTable& table, const std::vector<DrawnStep>& drawn)
{
    // Rows left empty at the end are no rows of a sheet: the edits go to the rows the table has.
    int rows = int(table.rows.size());
    while (rows > 1 && std::all_of(table.rows[std::size_t(rows - 1)].begin(), table.rows[std::size_t(rows - 1)].end(),
                                   [](const Value& value) { return value.empty; }))
        --rows;
    const int columns = int(table.kinds.size());
    const bool byXlwt = table.source == Source::Xlwt || table.source == Source::Xlwt1904;
    const auto copyable = [&](int column) {
        const Kind kind = table.kinds[std::size_t(column)];
        return kind == Kind::Text || (byXlwt && (kind == Kind::Number || kind == Kind::Money || kind == Kind::Date));
    };
    std::vector<int> copyColumns;
    for (int column = 0; column < columns; ++column)
        if (copyable(column))
            copyColumns.push_back(column);
    std::set<std::pair<int, int>> edited;
    std::vector<const DrawnStep*> drawnOf; // the drawn edit of each step
    for (const DrawnStep& each : drawn)
    {
        const auto& [row, column, edit, copiedRow, copied, number, serial] = each;
        Step step{row % rows, column % columns, edit, copiedRow % rows};
        if (edit == Edit::PasteCopy && rows > 1 && columns > 1 && !copyColumns.empty())
        {
            step.column = copyColumns[std::size_t(column) % copyColumns.size()];
            if (step.copiedRow == step.row)
                step.copiedRow = (step.row + 1) % rows;
        }
        if (edited.insert({step.row, step.column}).second)
        {
            table.steps.push_back(step);
            drawnOf.push_back(&each);
        }
    }
    for (std::size_t i = 0; i < table.steps.size(); ++i)
    {
        Step& step = table.steps[i];
        const Kind kind = table.kinds[std::size_t(step.column)];
        if (step.edit == Edit::PasteCopy &&
            (!copyable(step.column) || columns < 2 || edited.count({step.copiedRow, step.column}) != 0))
            step.edit = Edit::PasteText;
        if (step.edit == Edit::Replace && kind != Kind::Text)
            step.edit = Edit::Fill;
        if (step.edit == Edit::PasteCopy)
        {
            Value& source = table.rows[std::size_t(step.copiedRow)][std::size_t(step.column)];
            source = Filled(kind);
            source.text = std::get<4>(*drawnOf[i]);
            source.number = kind == Kind::Date ? std::get<6>(*drawnOf[i]) : std::get<5>(*drawnOf[i]);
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
            if (!row[c].empty && valued++ < 8 && row[c].kind == Kind::Date)
                row[c].number = std::fabs(row[c].number);
    }
}

// The kinds of a table's columns: mostly a column of every kind, in an order drawn, so that each
// kind with each of its formats comes up in a run; else one to four columns of kinds drawn one by
// one (a table of one column among them).
rc::Gen<std::vector<Kind>> ColumnKinds()
{
    const std::vector<Kind> every{Kind::Number, Kind::Date, Kind::Money, Kind::Text, Kind::YesNo};
    return rc::gen::weightedOneOf<std::vector<Kind>>(
        {{6, rc::gen::map(rc::gen::element<std::size_t>(0, 1, 2, 3, 4),
                          [every](std::size_t first) {
                              std::vector<Kind> kinds = every;
                              std::rotate(kinds.begin(), kinds.begin() + std::ptrdiff_t(first), kinds.end());
                              return kinds;
                          })},
         {1, rc::gen::mapcat(rc::gen::element<std::size_t>(1, 2, 3, 4), [every](std::size_t columns) {
              return rc::gen::container<std::vector<Kind>>(columns, rc::gen::elementOf(every));
          })}});
}

// The serial of a copied date cell: a time of day alone (0.0611 is 1:27:59.04), a date with a time
// to the second or to the millisecond, or any serial of the calendar.
rc::Gen<double> CopiedSerials()
{
    return rc::gen::weightedOneOf<double>(
        {{3, rc::gen::element(0.0611, 0.5, 1.0 / 24 + 28.0 / 1440, 45366.0611, 86399.0 / 86400)},
         {2, rc::gen::map(rc::gen::inRange(1, 86400), [](int second) { return second / 86400.0; })},
         {2, DateSerials(false)}});
}

rc::Gen<GeneratedTable> Tables()
{
    using Shape = std::tuple<Source, std::vector<Kind>, std::size_t>;
    return rc::gen::mapcat(
        rc::gen::tuple(rc::gen::element(Source::Xlwt, Source::Xlwt, Source::Xlwt1904, Source::Layer, Source::Database),
                       ColumnKinds(),
                       rc::gen::resize(100, rc::gen::oneOf(rc::gen::inRange<std::size_t>(1, 6),
                                                           rc::gen::inRange<std::size_t>(9, 14)))),
        [](const Shape& shape) {
            const Source source = std::get<0>(shape);
            const std::vector<Kind>& kinds = std::get<1>(shape);
            const std::size_t rowCount = std::get<2>(shape);
            const bool byXlwt = source == Source::Xlwt || source == Source::Xlwt1904;
            // Each column's format, and what it holds of another kind where and which.
            using OtherKinds = std::tuple<std::string, Mix, Value, Value>;
            const rc::Gen<std::vector<OtherKinds>> columnLooks = rc::gen::exec([kinds, byXlwt] {
                std::vector<OtherKinds> looks;
                for (Kind kind : kinds)
                    looks.emplace_back(*FormatOf(kind),
                                       byXlwt ? *rc::gen::element(Mix::None, Mix::Top, Mix::Middle, Mix::Both)
                                              : Mix::None,
                                       *ForeignTo(kind), *ForeignTo(kind));
                return looks;
            });
            // Now and then a cell of python3-xlwt's is in another of its kind's formats than its
            // column's, as a spreadsheet's user formats a cell (one that shows it alike).
            const rc::Gen<std::vector<Value>> row = rc::gen::exec([kinds, source, byXlwt] {
                std::vector<Value> values;
                for (Kind kind : kinds)
                {
                    Value value = *ValueOf(kind, source);
                    if (byXlwt && !value.empty && *rc::gen::element(false, true))
                        value.format = *FormatOf(kind);
                    values.push_back(value);
                }
                return values;
            });
            // Some columns begin with empty rows, often as many as a type guess of the
            // first rows would see, or more.
            const rc::Gen<std::vector<int>> leadingEmpty = rc::gen::container<std::vector<int>>(
                kinds.size(), rc::gen::weightedOneOf<int>({{2, rc::gen::just(0)},
                                                           {1, rc::gen::inRange(1, 8)},
                                                           {2, rc::gen::inRange(8, 13)}}));
            // The places are drawn at full size: the few steps are drawn at a small one, which
            // would put every edit and every copied row at the table's first rows.
            const rc::Gen<DrawnStep> step =
                rc::gen::tuple(rc::gen::resize(100, rc::gen::inRange(0, 14)), rc::gen::resize(100, rc::gen::inRange(0, 5)),
                               rc::gen::weightedElement<Edit>({{1, Edit::Fill}, {1, Edit::PasteText},
                                                               {3, Edit::PasteCopy}, {1, Edit::Replace}}),
                               rc::gen::resize(100, rc::gen::inRange(0, 14)), PastedText(),
                               rc::gen::element(12.34567, 0.00005, -0.123456789, 0.125, 1e-7, 1e15, 922337203685477.6),
                               CopiedSerials());
            return rc::gen::apply(
                [source, kinds](std::vector<std::vector<Value>> rows, std::vector<int> empty,
                                std::vector<OtherKinds> looks, std::vector<DrawnStep> drawn) {
                    GeneratedTable table;
                    table.source = source;
                    table.kinds = kinds;
                    table.rows = std::move(rows);
                    for (std::size_t c = 0; c < kinds.size(); ++c)
                    {
                        for (int r = 0; r < empty[c] && r < int(table.rows.size()); ++r)
                            table.rows[std::size_t(r)][c] = Value();
                        const auto& [format, mix, top, middle] = looks[c];
                        table.formats.push_back(format);
                        for (std::vector<Value>& row : table.rows)
                            row[c].format = ShownAlike(kinds[c], row[c].format, format);
                        PlaceOtherKinds(table, c, mix, top, middle);
                    }
                    PlaceSteps(table, drawn);
                    DatesFirst(table);
                    return table;
                },
                rc::gen::container<std::vector<std::vector<Value>>>(rowCount, row), leadingEmpty, columnLooks,
                rc::gen::resize(3, rc::gen::nonEmpty(rc::gen::container<std::vector<DrawnStep>>(step))));
        });
}

int TypeOf(Kind kind)
{
    switch (kind)
    {
    case Kind::Number: return 7;
    case Kind::Date: return 8;
    case Kind::Money: return 5;
    case Kind::YesNo: return 1;
    default: return 10;
    }
}

// A date goes into a workbook as its serial (a number given to a column made a date column is a
// date's serial), into a database as its date.
COleVariant VariantOf(const Value& value, bool database)
{
    switch (value.kind)
    {
    case Kind::Number: return COleVariant(value.number);
    case Kind::Date: return database ? COleVariant(DatabaseDate(value.number), VT_DATE) : COleVariant(value.number);
    case Kind::Money:
    {
        CY cy;
        cy.int64 = value.units;
        return COleVariant(COleCurrency(cy));
    }
    case Kind::YesNo: return COleVariant(short(value.yes ? VARIANT_TRUE : VARIANT_FALSE), VT_BOOL);
    default: return COleVariant(CString(Utf8Of(value.text)));
    }
}

// A time of day alone, typed into a date cell of a row not a multiple of three (of any row in a
// workbook of the 1904 system, whose serials a time alone counts from another day), and the
// fraction of a day it is.
const char* const kTimeAlone = "12:00";
constexpr double kTimeAloneFraction = 0.5;

bool TypesTimeAlone(int type, const Step& step, Source source)
{
    return type == 8 && (step.row % 3 != 0 || source == Source::Xlwt1904);
}

// A copied number or amount of an odd row, and every copied date, goes back through the
// clipboard's plain text alone, as another program leaves it: a date's text is the keeper's date
// and time as shown.
bool PastedAsPlainText(Kind kind, const Step& step)
{
    return step.edit == Edit::PasteCopy &&
           (kind == Kind::Date || ((kind == Kind::Number || kind == Kind::Money) && step.copiedRow % 2 == 1));
}

// The text the Fill command puts into a cell of a column of the type (as the editor took it).
const char* EditFor(int type)
{
    switch (type)
    {
    case 10:
    case 12: return "upraveno";
    case 8: return "1.2.2020 6:00";
    case 5: return "5";
    case 1: return "Ano";
    default: return "7";
    }
}

// Writes the table of the JSON file argv[1] into the workbook argv[2] (argv[3] "1904": in the
// 1904 date system; a number column of an odd place shown with three decimals, "S1;3"), each
// column's cells in its number format, a cell of a format of its own in that one (an error by its
// code); then prints the sheet's view (with sheet_view).
const char* const xlwtWriter = R"(
import sys, json, xlwt
table = json.load(open(sys.argv[1], encoding='utf-8'))
book = xlwt.Workbook(encoding='utf-8')
book.dates_1904 = sys.argv[3] == '1904'
s = book.add_sheet('Data')
styles = [xlwt.easyxf(num_format_str=format) for format in table['formats']]
own = {}
def style(r, c):
    format = table['cellFormats'][r][c]
    if not format:
        return styles[c]
    if format not in own:
        own[format] = xlwt.easyxf(num_format_str=format)
    return own[format]
for c, kind in enumerate(table['kinds']):
    s.write(0, c, 'S%d;3' % c if kind == 'number' and c % 2 else 'S%d' % c)
for r, row in enumerate(table['rows']):
    for c, value in enumerate(row):
        if isinstance(value, dict):
            s.row(r + 1).set_cell_error(c, value['error'], style(r, c))
        elif value is not None:
            s.write(r + 1, c, value, style(r, c))
book.save(sys.argv[2])
print(sheet_view(sys.argv[2], 'Data'))
)";

// The type, value and format string of an xlrd cell as SpreadsheetView gives it, without its format.
std::string TypeAndValue(const std::string& cell)
{
    return cell.substr(0, cell.rfind('|'));
}

class SavedTable : public DocumentFixture
{
public:
    // An edited cell changed as its step says, as far as the editor's column takes it: a copy
    // pasted and a replace in a text column only (else the Fill command). Returns the edit made.
    static Edit EditCell(CSobrelView* view, const Step& step, Kind kind, Source source)
    {
        const int row = step.row + 1, col = step.column + 1;
        const int type = view->ColumnInfo(col)->type;
        const char* text = TypesTimeAlone(type, step, source) ? kTimeAlone : EditFor(type);
        const bool textColumn = type == 10 || type == 12;
        const bool numbersOrDates = (type >= 2 && type <= 7) || type == 8;
        const Edit edit = (step.edit == Edit::PasteCopy && !textColumn && !numbersOrDates) ||
                                  (step.edit == Edit::Replace && !textColumn)
                              ? Edit::Fill
                              : step.edit;
        switch (edit)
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
            if (numbersOrDates && PastedAsPlainText(kind, step))
                QGuiApplication::clipboard()->setText(QGuiApplication::clipboard()->text());
            FocusCell(view, row, col);
            view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
            break;
        case Edit::Replace:
            FillCell(view, row, col, kReplaceMarker);
            ReplaceThroughSearch(view, kReplaceMarker, text);
            break;
        }
        return edit;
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
                if (!row[c].empty && !data.SetValue(int(c), VariantOf(row[c], table.FromDatabase()), -1))
                    return false;
        }
        data.Close();
        return true;
    }

    // The table written by python3-xlwt; the view of its sheet.
    SpreadsheetView WriteByXlwt(const GeneratedTable& table, const QString& path)
    {
        QJsonArray kinds, formats;
        for (std::size_t c = 0; c < table.kinds.size(); ++c)
        {
            kinds.append(QString::fromLatin1(KindName(table.kinds[c])));
            formats.append(QString::fromStdString(table.formats[c]));
        }
        QJsonArray rows, cellFormats;
        for (const std::vector<Value>& values : table.rows)
        {
            QJsonArray row, rowFormats;
            for (const Value& value : values)
                rowFormats.append(QString::fromStdString(value.format));
            cellFormats.append(rowFormats);
            for (const Value& value : values)
                if (value.empty)
                    row.append(QJsonValue());
                else if (value.kind == Kind::Text)
                    row.append(QString::fromStdString(Utf8Of(value.text)));
                else if (value.kind == Kind::YesNo)
                    row.append(value.yes);
                else if (value.kind == Kind::Error)
                    row.append(QJsonObject{{"error", int(value.number)}});
                else
                    row.append(value.number);
            rows.append(row);
        }
        const QString json = Folder("tabulka.json");
        QFile file(json);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(QJsonDocument(QJsonObject{{"kinds", kinds}, {"formats", formats}, {"rows", rows},
                                             {"cellFormats", cellFormats}})
                       .toJson(QJsonDocument::Compact));
        file.close();
        return SheetViewOf(RunPython(QString::fromUtf8(kSheetViewPython) + xlwtWriter,
                                     {json, path, table.source == Source::Xlwt1904 ? "1904" : "1900"}));
    }
};

// Whether xlrd's cell (row, col) after the save of a database's table holds the value the
// database was given.
bool Holds(const SpreadsheetView& view, int row, int col, const Value& value)
{
    const auto found = view.values.find({row, col});
    if (value.empty)
        return found == view.values.end();
    if (found == view.values.end())
        return false;
    const auto& [type, stored] = found->second;
    switch (value.kind)
    {
    case Kind::Text: return type == 1 && stored.toString().toStdString() == Utf8Of(value.text);
    case Kind::Date: return type == 3 && stored.toDouble() == SerialOfDatabaseDate(DatabaseDate(value.number));
    case Kind::YesNo: return type == 4 && stored.toInt() == (value.yes ? 1 : 0);
    default: return type == 2 && stored.toDouble() == value.number;
    }
}
// Whether xlrd reads a date cell as another: a date both, and the same serial, to the nanosecond
// that the clipboard's text of a date gives at the finest (a serial of a finer fraction of a second
// comes back as the nearest nanosecond's).
bool SameDate(const SpreadsheetView& view, std::pair<int, int> cell, const SpreadsheetView& other,
              std::pair<int, int> otherCell)
{
    const auto found = view.values.find(cell);
    const auto otherFound = other.values.find(otherCell);
    if (found == view.values.end() || otherFound == other.values.end())
        return found == view.values.end() && otherFound == other.values.end();
    if (found->second.first != otherFound->second.first)
        return false;
    if (found->second.first != 3)
        return found->second.second == otherFound->second.second;
    const double serial = found->second.second.toDouble(), otherSerial = otherFound->second.second.toDouble();
    const double nanosecond = 1e-9 / 86400;
    return serial == otherSerial ||
           std::fabs(serial - otherSerial) <= nanosecond / 2 + 2 * (std::nextafter(otherSerial, 1e308) - otherSerial);
}

// What a table holds of what the property is about: its source, its columns' kinds with their
// formats, cells of another kind than their column's, amounts the currency does not hold, empty
// yes/no cells.
std::set<std::string> FeaturesOf(const GeneratedTable& table)
{
    std::set<std::string> features{SourceName(table.source)};
    const bool byXlwt = table.source == Source::Xlwt || table.source == Source::Xlwt1904;
    for (std::size_t c = 0; c < table.kinds.size(); ++c)
    {
        const std::string kind = KindName(table.kinds[c]);
        features.insert(byXlwt ? kind + " [" + table.formats[c] + "]" : kind);
        for (const std::vector<Value>& row : table.rows)
        {
            const Value& value = row[c];
            if (!value.empty && !value.format.empty())
                features.insert(kind + " [" + value.format + "]");
            const std::string& format = value.format.empty() ? table.formats[c] : value.format;
            if (byXlwt && !value.empty && value.kind == Kind::Date && value.number >= 0 && value.number < 1 &&
                format.find('D') == std::string::npos && format.find('Y') == std::string::npos)
                features.insert(std::string("time alone kept in a ") + SourceName(table.source));
            if (value.empty && table.kinds[c] == Kind::YesNo)
                features.insert("empty yes/no");
            else if (!value.empty && value.kind != table.kinds[c])
                features.insert(std::string(KindName(value.kind)) + " among " + kind);
            else if (!value.empty && value.kind == Kind::Money && double(value.units) / 10000.0 != value.number)
                features.insert(std::fabs(value.number) >= 922337203685477.5 ? "money beyond the currency"
                                                                            : "money of more than four decimals");
        }
    }
    for (const Step& step : table.steps)
    {
        const Kind kind = table.kinds[std::size_t(step.column)];
        if (step.edit == Edit::PasteCopy)
            features.insert(std::string(KindName(kind)) + " copied and pasted" +
                            (PastedAsPlainText(kind, step) ? " as plain text" : ""));
        if (kind == Kind::Date && byXlwt && step.edit != Edit::PasteCopy && TypesTimeAlone(8, step, table.source))
            features.insert(std::string("time alone typed in a ") + SourceName(table.source));
        if (kind == Kind::Date && PastedAsPlainText(kind, step) &&
            table.rows[std::size_t(step.copiedRow)][std::size_t(step.column)].number < 1)
            features.insert("time alone copied and pasted as plain text");
    }
    return features;
}

// The year of the date a refused save names ("Datum 30.12.1899 6:00:00 nelze do sešitu uložit"),
// read from the boxes shown; none when no box names one.
std::optional<int> YearOfDateRefused(const std::string& boxes)
{
    static const std::regex refused(R"(Datum \d{1,2}\.\d{1,2}\.(-?\d+)(?: [0-9:]+)? nelze do sešitu uložit)");
    std::smatch found;
    if (!std::regex_search(boxes, found, refused))
        return std::nullopt;
    return std::stoi(found[1].str());
}

QByteArray ContentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::vector<std::string> EveryFeature()
{
    std::vector<std::string> features;
    for (const Source source : {Source::Xlwt, Source::Xlwt1904, Source::Layer, Source::Database})
        features.push_back(SourceName(source));
    for (const Kind kind : {Kind::Number, Kind::Date, Kind::Money, Kind::Text, Kind::YesNo})
    {
        features.push_back(KindName(kind));
        for (const std::string& code : FormatsOf(kind))
            features.push_back(std::string(KindName(kind)) + " [" + code + "]");
        features.push_back(kind == Kind::Text ? "number among text" : std::string("text among ") + KindName(kind));
    }
    for (const char* feature : {"empty yes/no", "money beyond the currency", "money of more than four decimals",
                                "error among number", "error among money", "text copied and pasted",
                                "number copied and pasted", "money copied and pasted",
                                "number copied and pasted as plain text", "money copied and pasted as plain text",
                                "date copied and pasted as plain text",
                                "time alone copied and pasted as plain text"})
        features.push_back(feature);
    for (const Source source : {Source::Xlwt, Source::Xlwt1904})
        for (const char* feature : {"time alone typed in a ", "time alone kept in a "})
            features.push_back(feature + std::string(SourceName(source)));
    return features;
}
} // namespace

TEST_F(SavedTable, EveryCellButTheEditedOnesReadsBackUnchanged)
{
    ASSERT_TRUE(Start());
    int cases = 0;
    std::map<std::string, int> drawn;
    const bool held = rc::check("every cell but the edited ones reads back unchanged", [this, &cases, &drawn] {
        const GeneratedTable table = *Tables();
        RC_LOG() << table;
        for (const std::string& feature : FeaturesOf(table))
            ++drawn[feature];
        const bool database = table.FromDatabase();
        const QString source = Folder(database ? "zdroj.mdb" : "zdroj.xls");
        const QString saved = Folder("ulozeno.xls");
        QFile::remove(source);
        QFile::remove(saved);
        SpreadsheetView before;
        if (table.source == Source::Xlwt || table.source == Source::Xlwt1904)
            before = WriteByXlwt(table, source);
        else
        {
            RC_ASSERT(Write(table, source));
            if (!database)
                before = ViewOfSheet(source, "Data");
        }
        RC_ASSERT(database || !before.cells.empty());
        ScriptedAnswers::Reset();
        CSobrelDoc* document = database ? ImportFile(source)
                                        : dynamic_cast<CSobrelDoc*>(
                                              Template()->OpenDocumentFile(source.toUtf8().constData(), TRUE));
        RC_ASSERT(document != nullptr);
        CSobrelView* view = document->View();
        std::map<std::pair<int, int>, Edit> edits;
        std::set<std::pair<int, int>> timesAlone;
        for (const Step& step : table.steps)
        {
            const Edit edit = EditCell(view, step, table.kinds[std::size_t(step.column)], table.source);
            edits[{step.row, step.column}] = edit;
            if (!database && edit != Edit::PasteCopy &&
                TypesTimeAlone(view->ColumnInfo(step.column + 1)->type, step, table.source))
                timesAlone.insert({step.row, step.column});
        }
        // The columns the editor takes as numbers, amounts or dates: a copy pasted there as plain text
        // is read by the column.
        std::set<int> numericColumns;
        for (std::size_t c = 0; c < table.kinds.size(); ++c)
            if (view->ColumnInfo(int(c) + 1)->IsNumeric() || view->ColumnInfo(int(c) + 1)->IsDate())
                numericColumns.insert(int(c));
        const QByteArray onDiskBefore = ContentsOf(database ? saved : source);
        CommonDialogScript::AnswerNext(IDOK, saved.toUtf8().constData());
        view->SendMessage(WM_COMMAND, ID_FILE_SAVE);
        const bool modified = document->IsModified();
        std::string boxes;
        for (const MessageBoxRequest& box : ScriptedAnswers::ShownBoxes())
            boxes += std::string(box.text) + "\n";
        document->SetModifiedFlag(FALSE);
        document->OnCloseDocument();
        RC_LOG() << "boxes: " << boxes << std::endl;
        // An edited date that the workbook's calendar cannot hold (one before 1.1.1904 in a
        // workbook of the 1904 system) is refused by name: the document stays modified and the
        // file as it was.
        if (const std::optional<int> year = YearOfDateRefused(boxes))
        {
            RC_ASSERT(table.source == Source::Xlwt1904);
            RC_ASSERT(*year < 1904);
            RC_ASSERT(std::any_of(table.steps.begin(), table.steps.end(), [&table](const Step& step) {
                return table.kinds[std::size_t(step.column)] == Kind::Date;
            }));
            RC_ASSERT(modified);
            RC_ASSERT(ContentsOf(database ? saved : source) == onDiskBefore);
            ++cases;
            return;
        }
        RC_ASSERT(!modified);
        // A database's table reads back with the values it was given; a workbook's is shown as before.
        const SpreadsheetView after = ViewOfSheet(database ? saved : source, "Data", !database);
        // Rows left empty at the end are no rows of a sheet: their cells read as empty.
        RC_ASSERT(after.cells.empty() || std::size_t(after.cells.rbegin()->first.first) <= table.rows.size());
        RC_ASSERT(after.datemode == before.datemode);
        for (std::size_t c = 0; c < table.kinds.size(); ++c)
        {
            // The headings stay as they were.
            if (!database)
            {
                RC_LOG() << "heading " << c << ": " << before.CellAt(0, int(c)) << " before, " << after.CellAt(0, int(c))
                         << " after" << std::endl;
                RC_ASSERT(after.CellAt(0, int(c)) == before.CellAt(0, int(c)));
            }
            for (std::size_t r = 0; r < table.rows.size(); ++r)
            {
                const auto edit = edits.find({int(r), int(c)});
                const int row = int(r) + 1, col = int(c);
                // A time of day typed alone is that fraction of a day, stored as a date, in either
                // date system.
                if (edit != edits.end() && timesAlone.count({int(r), int(c)}) != 0)
                {
                    RC_LOG() << "row " << r << " column " << c << " typed " << kTimeAlone << ": "
                             << after.CellAt(row, col) << std::endl;
                    const auto value = after.values.find({row, col});
                    RC_ASSERT(value != after.values.end());
                    RC_ASSERT(value->second.first == 3);
                    RC_ASSERT(value->second.second.toDouble() == kTimeAloneFraction);
                    continue;
                }
                if (edit != edits.end() && edit->second != Edit::PasteCopy)
                    continue;
                const std::string cell = after.CellAt(row, col);
                if (database)
                {
                    // A pasted copy holds the value of the row it was copied from.
                    const std::size_t from = edit != edits.end() ? std::size_t(table.EditOf(r, c)->copiedRow) : r;
                    RC_LOG() << "row " << r << " column " << c << " reads " << cell << std::endl;
                    RC_ASSERT(Holds(after, row, col, table.rows[from][c]));
                    continue;
                }
                // A pasted copy holds what its source held; a number or an amount with every digit and
                // the format it was copied with.
                if (edit != edits.end())
                {
                    const int from = table.EditOf(r, c)->copiedRow + 1;
                    RC_LOG() << "row " << r << " column " << c << " pasted from " << before.CellAt(from, col) << ": "
                             << cell << std::endl;
                    const bool plainText =
                        PastedAsPlainText(table.kinds[c], *table.EditOf(r, c)) && numericColumns.count(col) != 0;
                    if (plainText && table.kinds[c] == Kind::Date)
                        RC_ASSERT(SameDate(after, {row, col}, before, {from, col}));
                    else if (table.kinds[c] == Kind::Text || plainText)
                        RC_ASSERT(TypeAndValue(cell) == TypeAndValue(before.CellAt(from, col)));
                    else
                        RC_ASSERT(cell == before.CellAt(from, col));
                    continue;
                }
                RC_LOG() << "row " << r << " column " << c << " read " << before.CellAt(row, col) << " shown \""
                         << before.ShownAt(row, col) << "\" before, " << cell << " shown \"" << after.ShownAt(row, col)
                         << "\" after" << std::endl;
                RC_ASSERT(cell == before.CellAt(row, col));
                RC_ASSERT(after.ShownAt(row, col) == before.ShownAt(row, col));
            }
        }
        ++cases;
    });
    EXPECT_TRUE(held);
    EXPECT_GT(cases, 0);
    // Each source, kind, format and extreme came up in the run.
    for (const std::string& feature : EveryFeature())
        EXPECT_GT(drawn[feature], 0) << feature;
}

namespace
{
// A table for the editor's own text export and import: columns of numbers, amounts, texts and
// yes/no cells; a column of numbers or amounts holds a value in each row, and, from three rows on,
// may hold a text at its last; texts of letters, digits, blanks inside, the separators and quotes.
struct TextTable
{
    std::vector<Kind> kinds;
    std::vector<std::string> formats;
    std::vector<std::vector<Value>> rows;
    std::string separator;
};

std::ostream& operator<<(std::ostream& out, const TextTable& table)
{
    GeneratedTable shown;
    shown.kinds = table.kinds;
    shown.formats = table.formats;
    shown.rows = table.rows;
    return out << "separator \"" << table.separator << "\"\n" << shown;
}

rc::Gen<std::u32string> ExportedTexts()
{
    return rc::gen::map(rc::gen::nonEmpty(rc::gen::container<std::vector<char32_t>>(rc::gen::element<char32_t>(
                            U'a', U'Ž', U'č', U'x', U'1', U'€', U' ', U';', U',', U'"', 0x1F600))),
                        [](std::vector<char32_t> characters) {
                            if (characters.size() > 10)
                                characters.resize(10);
                            if (characters.front() == U' ')
                                characters.front() = U'a';
                            if (characters.back() == U' ')
                                characters.back() = U'x';
                            return std::u32string(characters.begin(), characters.end());
                        });
}

// The numbers drawn by explicit choice: any finite double, those of many digits and beyond the
// currency, and amounts of whole ten-thousandths, of more than four decimals and beyond the currency.
rc::Gen<Value> ExportedValue(Kind kind)
{
    switch (kind)
    {
    case Kind::Number:
        return rc::gen::map(rc::gen::oneOf(rc::gen::suchThat(rc::gen::arbitrary<double>(),
                                                             [](double d) { return std::isfinite(d) && d != 0; }),
                                           rc::gen::element(0.1, 0.125, 7.0, 1e-7, -2.5e15, 1e300, 12345.678901234567)),
                            [](double d) {
                                Value v = Filled(Kind::Number);
                                v.number = d;
                                return v;
                            });
    case Kind::Money:
        return rc::gen::oneOf(rc::gen::map(rc::gen::inRange<long long>(-100000000000000LL, 100000000000000LL),
                                           [](long long units) {
                                               Value v = Filled(Kind::Money);
                                               v.units = units;
                                               v.number = double(units) / 10000.0;
                                               return v;
                                           }),
                              rc::gen::map(rc::gen::element(12.34567, 0.00005, -0.00005, 0.123456789, 1e15,
                                                            922337203685477.6, -1e16),
                                           [](double amount) {
                                               Value v = Filled(Kind::Money);
                                               v.number = amount;
                                               return v;
                                           }));
    case Kind::YesNo:
        return rc::gen::weightedOneOf<Value>({{1, rc::gen::just(Value())},
                                              {4, rc::gen::map(rc::gen::element(true, false), [](bool yes) {
                                                   Value v = Filled(Kind::YesNo);
                                                   v.yes = yes;
                                                   return v;
                                               })}});
    default:
        return rc::gen::weightedOneOf<Value>({{1, rc::gen::just(Value())},
                                              {4, rc::gen::map(ExportedTexts(), [](std::u32string text) {
                                                   Value v = Filled(Kind::Text);
                                                   v.text = text;
                                                   return v;
                                               })}});
    }
}

// What a yes/no column holds beside yes and no: a text, a number, an error (#VALUE!).
rc::Gen<Value> OtherThanYesOrNo()
{
    return rc::gen::oneOf(rc::gen::map(rc::gen::element<std::u32string>(U"částečně", U"na dotaz", U"2 ks"),
                                       [](std::u32string text) {
                                           Value v = Filled(Kind::Text);
                                           v.text = text;
                                           return v;
                                       }),
                          rc::gen::map(rc::gen::element(2.0, 0.5, -1.0), [](double number) {
                              Value v = Filled(Kind::Number);
                              v.number = number;
                              return v;
                          }),
                          rc::gen::map(rc::gen::element(0x0F, 0x2A), [](int code) {
                              Value v = Filled(Kind::Error);
                              v.number = code;
                              return v;
                          }));
}

rc::Gen<TextTable> TextTables()
{
    using Shape = std::tuple<std::vector<Kind>, std::size_t, std::string>;
    return rc::gen::mapcat(
        rc::gen::tuple(rc::gen::container<std::vector<Kind>>(
                           rc::gen::element(Kind::Number, Kind::Money, Kind::Text, Kind::YesNo)),
                       rc::gen::inRange<std::size_t>(1, 10), rc::gen::element<std::string>(";", ",")),
        [](const Shape& shape) {
            std::vector<Kind> kinds = std::get<0>(shape);
            if (kinds.empty())
                kinds.push_back(Kind::Money);
            if (kinds.size() > 4)
                kinds.resize(4);
            const std::size_t rowCount = std::get<1>(shape);
            const std::string separator = std::get<2>(shape);
            return rc::gen::exec([kinds, rowCount, separator] {
                TextTable table;
                table.kinds = kinds;
                table.separator = separator;
                for (Kind kind : kinds)
                    table.formats.push_back(*FormatOf(kind));
                for (std::size_t r = 0; r < rowCount; ++r)
                {
                    std::vector<Value> row;
                    for (Kind kind : kinds)
                        row.push_back(*ExportedValue(kind));
                    table.rows.push_back(std::move(row));
                }
                for (std::size_t c = 0; c < kinds.size(); ++c)
                    if ((kinds[c] == Kind::Number || kinds[c] == Kind::Money) && rowCount >= 3 &&
                        *rc::gen::element(false, true))
                    {
                        Value text = Filled(Kind::Text);
                        text.text = *rc::gen::element<std::u32string>(U"na dotaz", U"neuvedeno", U"viz list", U"n/a");
                        table.rows.back()[c] = text;
                    }
                // A yes/no column of yes and no may hold a text, a number or an error at its last.
                for (std::size_t c = 0; c < kinds.size(); ++c)
                    if (kinds[c] == Kind::YesNo && rowCount >= 3 &&
                        std::count_if(table.rows.begin(), table.rows.end() - 1,
                                      [c](const std::vector<Value>& row) { return !row[c].empty; }) >= 2)
                        table.rows.back()[c] = *rc::gen::oneOf(rc::gen::just(table.rows.back()[c]), OtherThanYesOrNo());
                return table;
            });
        });
}
} // namespace

// The editor's own text export of a workbook's table, opened again and saved as a workbook, and the
// table's rows copied and pasted back over themselves as the clipboard's plain text, then saved:
// every cell reads back with the type and value python3-xlrd read from the workbook (each amount
// and number with every digit, a text among numbers as the text).
TEST_F(SavedTable, TheEditorsOwnTextExportReadsBackAsTheTableWas)
{
    struct CzechSettings
    {
        CzechSettings() { UserLocale::SetCurrent(UserLocale::Czech()); }
        ~CzechSettings() { UserLocale::ResetToSystem(); }
    } czech;
    ASSERT_TRUE(Start());
    std::map<std::string, int> drawn;
    int pastedBack = 0;
    const bool held = rc::check("the text export reads back as the table was", [this, &drawn, &pastedBack] {
        const TextTable table = *TextTables();
        RC_LOG() << table;
        GeneratedTable written;
        written.kinds = table.kinds;
        written.formats = table.formats;
        written.rows = table.rows;
        const QString source = Folder("zdroj.xls");
        const QString text = Folder("export.txt");
        const QString saved = Folder("znovu.xls");
        for (const QString& path : {source, text, saved})
            QFile::remove(path);
        const SpreadsheetView before = WriteByXlwt(written, source);
        for (const std::string& feature : FeaturesOf(written))
            ++drawn[feature];
        ScriptedAnswers::Reset();
        auto* document = dynamic_cast<CSobrelDoc*>(Template()->OpenDocumentFile(source.toUtf8().constData(), TRUE));
        RC_ASSERT(document != nullptr);
        CommonDialogScript::AnswerNext(IDOK, text.toUtf8().constData());
        const std::string separator = table.separator;
        DialogScript::OnNext(IDD_SEPARATOR, [separator](CDialog& dialog) {
            dialog.SetDlgItemText(IDC_SEPARATOR, separator.c_str());
            dialog.SendMessage(WM_COMMAND, IDOK);
            return IDOK;
        });
        document->View()->SendMessage(WM_COMMAND, ID_EXPORT);
        DialogScript::Clear();
        CSobrelDoc* imported = ImportFile(text, separator.c_str());
        RC_ASSERT(imported != nullptr);
        CommonDialogScript::AnswerNext(IDOK, saved.toUtf8().constData());
        imported->View()->SendMessage(WM_COMMAND, ID_FILE_SAVE);
        const bool modified = imported->IsModified();
        std::string boxes;
        for (const MessageBoxRequest& box : ScriptedAnswers::ShownBoxes())
            boxes += std::string(box.text) + "\n";
        RC_LOG() << "boxes: " << boxes << std::endl;
        // The workbook's rows copied and pasted back over themselves through the clipboard's plain
        // text alone, as another program leaves it, and saved where they were opened from.
        ScriptedAnswers::Reset();
        CSobrelView* view = document->View();
        view->Grid()->SetFocusCell(1, 1);
        view->Grid()->SetSelectedRange(1, 1, int(table.rows.size()), int(table.kinds.size()));
        view->SendMessage(WM_COMMAND, ID_EDIT_COPY);
        QGuiApplication::clipboard()->setText(QGuiApplication::clipboard()->text());
        FocusCell(view, 1, 1);
        view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
        const bool changedByPaste = document->IsModified();
        view->SendMessage(WM_COMMAND, ID_FILE_SAVE);
        const bool pastedModified = document->IsModified();
        // A text among numbers or amounts is one its column's cells keep: it is taken back as
        // that cell, and nothing is refused.
        bool refused = false;
        for (const MessageBoxRequest& box : ScriptedAnswers::ShownBoxes())
        {
            RC_LOG() << "pasted back: " << box.text << std::endl;
            refused = refused || std::string(box.text).find("Nic nebylo vloženo") != std::string::npos;
        }
        RC_ASSERT(!refused);
        if (changedByPaste)
            ++pastedBack;
        for (CSobrelDoc* open : {document, imported})
        {
            open->SetModifiedFlag(FALSE);
            open->OnCloseDocument();
        }
        RC_ASSERT(!modified);
        RC_ASSERT(!pastedModified);
        const SpreadsheetView after = ViewOfSheet(saved, "export", false);
        const SpreadsheetView pasted = ViewOfSheet(source, "Data", false);
        for (std::size_t r = 0; r < table.rows.size(); ++r)
            for (std::size_t c = 0; c < table.kinds.size(); ++c)
            {
                const int row = int(r) + 1, col = int(c);
                RC_LOG() << "row " << r << " column " << c << " read " << before.CellAt(row, col) << " before, "
                         << after.CellAt(row, col) << " after the text road, " << pasted.CellAt(row, col)
                         << " pasted back" << std::endl;
                RC_ASSERT(TypeAndValue(after.CellAt(row, col)) == TypeAndValue(before.CellAt(row, col)));
                RC_ASSERT(TypeAndValue(pasted.CellAt(row, col)) == TypeAndValue(before.CellAt(row, col)));
            }
    });
    EXPECT_TRUE(held);
    // Each kind and extreme came up in the run.
    for (const char* feature : {"text among number", "text among money", "money of more than four decimals",
                                "money beyond the currency", "text among yes/no", "number among yes/no",
                                "error among yes/no"})
        EXPECT_GT(drawn[feature], 0) << feature;
    EXPECT_GT(pastedBack, 0);
    for (const Kind kind : {Kind::Number, Kind::Money, Kind::Text, Kind::YesNo})
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [kind](const auto& feature) {
            return feature.first.rfind(std::string(KindName(kind)) + " [", 0) == 0;
        })) << KindName(kind);
}
