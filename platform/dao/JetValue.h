#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace workbook
{
class CellFormula;
}

namespace jet
{

// A field value as the engine hands it over: NULL, text, number, Boolean, date
// (days since 1899-12-30, as OLE dates count) or currency (units of 1/10000).
struct Value
{
    enum class Kind
    {
        Null,
        Text,
        Number,
        Boolean,
        Date,
        Currency
    };
    Kind kind = Kind::Null;
    std::string text;
    double number = 0;        // Number and Date
    bool boolean = false;
    std::int64_t currency = 0; // Currency, in 1/10000

    static Value Null() { return {}; }
    static Value Text(std::string t)
    {
        Value v;
        v.kind = Kind::Text;
        v.text = std::move(t);
        return v;
    }
    static Value Number(double n)
    {
        Value v;
        v.kind = Kind::Number;
        v.number = n;
        return v;
    }
    static Value Boolean(bool b)
    {
        Value v;
        v.kind = Kind::Boolean;
        v.boolean = b;
        return v;
    }
    static Value Date(double oleDate)
    {
        Value v;
        v.kind = Kind::Date;
        v.number = oleDate;
        return v;
    }
    static Value Currency(std::int64_t units)
    {
        Value v;
        v.kind = Kind::Currency;
        v.currency = units;
        return v;
    }
    bool IsNull() const { return kind == Kind::Null; }
    friend bool operator==(const Value& a, const Value& b)
    {
        if (a.kind != b.kind)
            return false;
        switch (a.kind)
        {
        case Kind::Null:
            return true;
        case Kind::Text:
            return a.text == b.text;
        case Kind::Number:
        case Kind::Date:
            return a.number == b.number;
        case Kind::Boolean:
            return a.boolean == b.boolean;
        case Kind::Currency:
            return a.currency == b.currency;
        }
        return false;
    }
};

// A cell as a workbook holds it, whatever the type of its field: its kind and value as they lie
// there (a number shown as a date, or an amount, as the number it is) and the code of the number
// format it is shown in ("" for its kind's own). The texts are the workbook's, valid while the
// cell is handed over.
struct StoredCell
{
    enum class Kind
    {
        Empty,
        Text,
        Number,
        Boolean,
        Error
    };
    // How a number is shown, as the engine tells it from its format: plainly, as a date or as an
    // amount of money.
    enum class Shown
    {
        Plain,
        Date,
        Amount
    };
    Kind kind = Kind::Empty;
    double number = 0;
    Shown shown = Shown::Plain;
    bool boolean = false;
    // An error's code as the workbook stores it (#N/A 0x2A, #DIV/0! 0x07).
    std::uint8_t error = 0;
    std::string_view text;
    std::string_view format;
    // The formula whose result the cell holds (an empty cell: a formula of an empty text); null for
    // none.
    std::shared_ptr<const workbook::CellFormula> formula;
};

} // namespace jet
