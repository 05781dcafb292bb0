/*
 * Checks OLE-style variant conversion and the date, time and currency types against two user
 * locales. LocaleGuard makes Czech or English the current locale for a test's scope.
 * VariantChangeType and the Format and Parse methods read that current locale, while
 * VariantChangeTypeIn takes a locale for a single call. Rows of text, target type, result code and
 * number drive the text-to-value checks, and NumberOf reads whichever member the resulting type
 * selects. Dates are days since 30 December 1899 with the time of day as the fraction, and
 * currency is a count of ten-thousandths.
 */
#include "platform/core/COleCurrency.h"
#include "platform/core/COleDateTime.h"
#include "platform/core/COleVariant.h"
#include "platform/core/CTime.h"
#include "platform/core/UserLocale.h"

#include <gtest/gtest.h>

namespace
{
// The destructor resets to the system locale, not to the one in force before, so guards do not
// nest: when an inner guard ends, the locale is the system's again, not the outer guard's.
class LocaleGuard
{
public:
    explicit LocaleGuard(const UserLocale& l) { UserLocale::SetCurrent(l); }
    ~LocaleGuard() { UserLocale::ResetToSystem(); }
};

struct TextCase
{
    const char* text;
    VARTYPE vt;
    HRESULT hr;
    double value; // the converted value as a number (currency in units)
};

// Reads the member that vt selects. Currency is divided by 10000, so an int64 of 123456 reads
// 12.3456, and VARIANT_TRUE reads -1. Any other type gives -12345, but the vt check before each
// comparison catches a wrong type first.
double NumberOf(const VARIANT& v)
{
    switch (v.vt)
    {
    case VT_I2:
        return v.iVal;
    case VT_I4:
        return v.lVal;
    case VT_UI1:
        return v.bVal;
    case VT_R4:
        return v.fltVal;
    case VT_R8:
        return v.dblVal;
    case VT_CY:
        return double(v.cyVal.int64) / 10000.0;
    case VT_BOOL:
        return v.boolVal;
    case VT_DATE:
        return v.date;
    default:
        return -12345;
    }
}

// Rounding to an integer is half to even: 2,5 gives 2, 3,5 gives 4 and -2,5 gives -2. Currency
// rounds to four places the same way, so 0,00005 gives 0 and 0,00015 gives 0.0002. The limits are
// those of each type: 32768 overflows I2, 256 overflows UI1 and 2147483648 overflows I4. 1e16
// overflows currency because 1e16 times 10000 exceeds the int64 range. Dates are day.month.year:
// 1.2.2024 is day 45323, and noon on 30.12.1899 is 0.5.
const TextCase czechCases[] = {
    {"12,5", VT_R8, S_OK, 12.5},
    {"12.5", VT_R8, S_OK, 12.5}, // the other separator is free in Czech
    {"  -1 234,5e1 ", VT_R8, S_OK, -12345.0},
    {"1\u00A0234", VT_I4, S_OK, 1234},
    {"abc", VT_R8, DISP_E_TYPEMISMATCH, 0},
    {"", VT_R8, DISP_E_TYPEMISMATCH, 0},
    {"   ", VT_I4, DISP_E_TYPEMISMATCH, 0},
    {"12,5 m", VT_R8, DISP_E_TYPEMISMATCH, 0},
    {"1e999", VT_R8, DISP_E_OVERFLOW, 0},
    {"2,5", VT_I4, S_OK, 2},
    {"3,5", VT_I4, S_OK, 4},
    {"-2,5", VT_I2, S_OK, -2},
    {"32768", VT_I2, DISP_E_OVERFLOW, 0},
    {"256", VT_UI1, DISP_E_OVERFLOW, 0},
    {"255", VT_UI1, S_OK, 255},
    {"2147483648", VT_I4, DISP_E_OVERFLOW, 0},
    {"1e39", VT_R4, DISP_E_OVERFLOW, 0},
    {"12,34567", VT_CY, S_OK, 12.3457},
    {"0,00005", VT_CY, S_OK, 0.0}, // half to even
    {"0,00015", VT_CY, S_OK, 0.0002},
    {"1e16", VT_CY, DISP_E_OVERFLOW, 0},
    {"True", VT_BOOL, S_OK, -1},
    {"false", VT_BOOL, S_OK, 0},
    {"-1", VT_BOOL, S_OK, -1},
    {"0,0", VT_BOOL, S_OK, 0},
    {"ano", VT_BOOL, DISP_E_TYPEMISMATCH, 0},
    {"1.2.2024", VT_DATE, S_OK, 45323},
    {"31.2.2024", VT_DATE, DISP_E_TYPEMISMATCH, 0},
    {"30.12.1899 12:00", VT_DATE, S_OK, 0.5},
};

TEST(VariantChangeType, TextToValuesInTheCzechLocale)
{
    LocaleGuard czech(UserLocale::Czech());
    for (const TextCase& c : czechCases)
    {
        COleVariant text(c.text);
        // The destination starts as LONG 99, so a failed conversion can be seen to leave it
        // untouched.
        COleVariant out(LONG(99));
        EXPECT_EQ(VariantChangeType(&out, &text, 0, c.vt), c.hr) << c.text << " to " << c.vt;
        if (c.hr == S_OK)
        {
            EXPECT_EQ(out.vt, c.vt) << c.text;
            EXPECT_NEAR(NumberOf(out), c.value, 1e-9) << c.text;
        }
        else
            EXPECT_EQ(out.lVal, 99) << "unchanged on failure: " << c.text;
    }
}

TEST(VariantChangeType, SeparatorsFollowTheLocale)
{
    LocaleGuard english(UserLocale::English());
    COleVariant out;
    COleVariant grouped("1,234.5");
    // In English the comma groups thousands and the dot marks decimals.
    ASSERT_EQ(VariantChangeType(&out, &grouped, 0, VT_R8), S_OK);
    EXPECT_DOUBLE_EQ(out.dblVal, 1234.5);
    COleVariant comma("12,5"); // a thousands separator in English
    ASSERT_EQ(VariantChangeType(&out, &comma, 0, VT_R8), S_OK);
    EXPECT_DOUBLE_EQ(out.dblVal, 125.0);
    // Passing the Czech locale overrides the current English one for this call only, so the same
    // text reads 12.5.
    EXPECT_EQ(VariantChangeTypeIn(&out, &comma, UserLocale::Czech(), 0, VT_R8), S_OK);
    EXPECT_DOUBLE_EQ(out.dblVal, 12.5);
}

struct ToTextCase
{
    COleVariant value;
    const char* czech;
    const char* english;
};

// Doubles show at most 15 significant digits (a third gives 0.333333333333333) and switch to E
// notation for large values. Currency drops trailing zeros: COleCurrency(5, 1000) is 5.1000 and
// prints 5,1. Booleans print as -1 and 0 without VARIANT_ALPHABOOL. A date at midnight shows no
// time. An empty variant may yield a null text, hence the null checks.
TEST(VariantChangeType, ValuesToText)
{
    // 123456 ten-thousandths is 12.3456.
    CY cy;
    cy.int64 = 123456;
    const ToTextCase cases[] = {
        {COleVariant(12.5), "12,5", "12.5"},
        {COleVariant(1.0 / 3.0), "0,333333333333333", "0.333333333333333"},
        {COleVariant(1e20), "1E+20", "1E+20"},
        {COleVariant(2.5f), "2,5", "2.5"},
        {COleVariant(LONG(-42)), "-42", "-42"},
        {COleVariant(short(7)), "7", "7"},
        {COleVariant(BYTE(200)), "200", "200"},
        {COleVariant(COleCurrency(cy)), "12,3456", "12.3456"},
        {COleVariant(COleCurrency(5, 1000)), "5,1", "5.1"},
        {COleVariant(COleCurrency(-5, 0)), "-5", "-5"},
        {COleVariant(short(1), VT_BOOL), "-1", "-1"},
        {COleVariant(short(0), VT_BOOL), "0", "0"},
        {COleVariant(COleDateTime(2024, 2, 1, 0, 0, 0)), "1.2.2024", "2/1/2024"},
        {COleVariant(COleDateTime(2024, 2, 1, 13, 5, 9)), "1.2.2024 13:05:09", "2/1/2024 13:05:09"},
        {COleVariant(), "", ""},
    };
    for (const ToTextCase& c : cases)
    {
        COleVariant out;
        ASSERT_EQ(VariantChangeTypeIn(&out, &c.value, UserLocale::Czech(), 0, VT_BSTR), S_OK);
        EXPECT_STREQ(out.bstrVal ? out.bstrVal : "", c.czech);
        ASSERT_EQ(VariantChangeTypeIn(&out, &c.value, UserLocale::English(), 0, VT_BSTR), S_OK);
        EXPECT_STREQ(out.bstrVal ? out.bstrVal : "", c.english);
    }
}

// Text is read back with flags 0, so the reading must accept both the numeric form and the
// alphabetic form that VARIANT_ALPHABOOL writes.
TEST(VariantChangeType, BooleanToTextAndBack)
{
    for (VARIANT_BOOL b : {VARIANT_TRUE, VARIANT_FALSE})
        for (USHORT flags : {USHORT(0), VARIANT_ALPHABOOL})
        {
            COleVariant value(short(b), VT_BOOL), text, back;
            ASSERT_EQ(VariantChangeType(&text, &value, flags, VT_BSTR), S_OK);
            ASSERT_EQ(VariantChangeType(&back, &text, 0, VT_BOOL), S_OK);
            EXPECT_EQ(back.boolVal, b) << text.bstrVal;
        }
    COleVariant alpha(short(1), VT_BOOL), text;
    VariantChangeType(&text, &alpha, VARIANT_ALPHABOOL, VT_BSTR);
    EXPECT_STREQ(text.bstrVal, "True");
}

// "1234,5678" is stored as 12345678 ten-thousandths and prints back unchanged. "0,1" is 1000, and
// three times that is 3000, which prints "0,3". A failed parse marks the value invalid.
TEST(VariantChangeType, CurrencyKeepsFourDecimals)
{
    LocaleGuard czech(UserLocale::Czech());
    COleVariant text("1234,5678"), cy, back;
    ASSERT_EQ(VariantChangeType(&cy, &text, 0, VT_CY), S_OK);
    EXPECT_EQ(cy.cyVal.int64, 12345678);
    ASSERT_EQ(VariantChangeType(&back, &cy, 0, VT_BSTR), S_OK);
    EXPECT_STREQ(back.bstrVal, "1234,5678");
    COleCurrency parsed;
    EXPECT_TRUE(parsed.ParseCurrency("0,1"));
    EXPECT_EQ(parsed.m_cur.int64, 1000);
    EXPECT_EQ((parsed * 3).Format(), "0,3");
    EXPECT_FALSE(parsed.ParseCurrency("x"));
    EXPECT_EQ(parsed.GetStatus(), COleCurrency::invalid);
}

// 2.5 rounds half to even to 2, and 1e10 is past the I4 range. Error and null variants have no
// number, so they are type mismatches. Any nonzero number becomes VARIANT_TRUE. ChangeType
// converts the variant in place, from text to I2 here.
TEST(VariantChangeType, NumbersBetweenTypes)
{
    COleVariant out;
    COleVariant half(2.5), big(1e10), err(LONG(DISP_E_PARAMNOTFOUND), VT_ERROR), null;
    null.vt = VT_NULL;
    EXPECT_EQ(VariantChangeType(&out, &half, 0, VT_I4), S_OK);
    EXPECT_EQ(out.lVal, 2);
    EXPECT_EQ(VariantChangeType(&out, &big, 0, VT_I4), DISP_E_OVERFLOW);
    EXPECT_EQ(VariantChangeType(&out, &err, 0, VT_I4), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(VariantChangeType(&out, &null, 0, VT_R8), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(VariantChangeType(&out, &half, 0, VT_BOOL), S_OK);
    EXPECT_EQ(out.boolVal, VARIANT_TRUE);
    COleVariant inPlace("17");
    EXPECT_EQ(inPlace.ChangeType(VT_I2), S_OK);
    EXPECT_EQ(inPlace.vt, VT_I2);
    EXPECT_EQ(inPlace.iVal, 17);
}

TEST(COleVariant, OwnsItsText)
{
    COleVariant a("žluťoučký");
    COleVariant b = a;
    a = "jiný";
    EXPECT_STREQ(b.bstrVal, "žluťoučký");
    // The length counts UTF-8 bytes, not characters: the nine letters take 13 bytes, because ž, ť,
    // č and ý take two bytes each.
    EXPECT_EQ(SysStringByteLen(b.bstrVal), 13u);
    COleVariant c(std::move(b));
    EXPECT_EQ(b.vt, VT_EMPTY);
    EXPECT_TRUE(c == COleVariant("žluťoučký"));
    EXPECT_FALSE(c == a);
    // Detach passes ownership of the text to raw and empties c, so raw must be cleared here.
    VARIANT raw = c.Detach();
    EXPECT_EQ(c.vt, VT_EMPTY);
    VariantClear(&raw);
}

struct DateCase
{
    DATE dt;
    int year, month, day, hour, minute, second, dayOfWeek;
};

TEST(COleDateTime, DaysSince30December1899)
{
    // Day 0 is Saturday 30 December 1899, and day-of-week 1 is Sunday. In a negative date the
    // integer part picks the day and the fraction still counts forward from midnight, so -1.25 is
    // 06:00 on 29 December, not 18:00.
    const DateCase cases[] = {
        {0.0, 1899, 12, 30, 0, 0, 0, 7},   {1.0, 1899, 12, 31, 0, 0, 0, 1},
        {2.25, 1900, 1, 1, 6, 0, 0, 2},    {45323.5, 2024, 2, 1, 12, 0, 0, 5},
        {-1.25, 1899, 12, 29, 6, 0, 0, 6}, {36526.9999884, 2000, 1, 1, 23, 59, 59, 7},
    };
    for (const DateCase& c : cases)
    {
        const COleDateTime d(c.dt);
        EXPECT_EQ(d.GetStatus(), COleDateTime::valid);
        EXPECT_EQ(d.GetYear(), c.year) << c.dt;
        EXPECT_EQ(d.GetMonth(), c.month) << c.dt;
        EXPECT_EQ(d.GetDay(), c.day) << c.dt;
        EXPECT_EQ(d.GetHour(), c.hour) << c.dt;
        EXPECT_EQ(d.GetMinute(), c.minute) << c.dt;
        EXPECT_EQ(d.GetSecond(), c.second) << c.dt;
        EXPECT_EQ(d.GetDayOfWeek(), c.dayOfWeek) << c.dt;
        const COleDateTime back(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_NEAR(back.m_dt, c.dt, 1e-5) << c.dt;
    }
    EXPECT_LT(COleDateTime(-1.25), COleDateTime(-0.5));
    // Years past 9999 and 29 February of a non-leap year both give an invalid status.
    EXPECT_EQ(COleDateTime(10000, 1, 1, 0, 0, 0).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(2023, 2, 29, 0, 0, 0).GetStatus(), COleDateTime::invalid);
}

TEST(COleDateTime, TextsInTheUserLocale)
{
    LocaleGuard czech(UserLocale::Czech());
    COleDateTime d(2024, 3, 5, 7, 8, 9);
    // Czech dates are day.month.year without leading zeros, and times are h:mm:ss. The %-formats
    // follow strftime, with %# dropping a leading zero; %A and %c come out as the test expects
    // regardless of the current locale.
    EXPECT_EQ(d.Format(VAR_DATEVALUEONLY), "5.3.2024");
    EXPECT_EQ(d.Format(VAR_TIMEVALUEONLY), "7:08:09");
    EXPECT_EQ(d.Format(), "5.3.2024 7:08:09");
    EXPECT_EQ(d.Format("%d-%m-%Y"), "05-03-2024");
    EXPECT_EQ(d.Format("%#d.%#m.%Y %A"), "5.3.2024 Tuesday");
    EXPECT_EQ(d.Format("%c"), "03/05/24 07:08:09");
    COleDateTime parsed;
    EXPECT_TRUE(parsed.ParseDateTime("5. 3. 2024", VAR_DATEVALUEONLY));
    EXPECT_EQ(parsed.Format(VAR_DATEVALUEONLY), "5.3.2024");
    EXPECT_TRUE(parsed.ParseDateTime("2024-03-05 07:08"));
    EXPECT_EQ(parsed.GetMinute(), 8);
    // Two-digit years pivot between 29 and 30: 29 reads as 2029 and 30 as 1930.
    EXPECT_TRUE(parsed.ParseDateTime("1.1.29"));
    EXPECT_EQ(parsed.GetYear(), 2029);
    EXPECT_TRUE(parsed.ParseDateTime("1.1.30"));
    EXPECT_EQ(parsed.GetYear(), 1930);
    EXPECT_FALSE(parsed.ParseDateTime("zítra"));
    EXPECT_EQ(parsed.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(parsed.Format(), "");
    // A value with no day part formats as a time only, and a null or invalid value formats as
    // empty text.
    EXPECT_EQ(COleDateTime(0.75).Format(), "18:00:00");
    EXPECT_EQ(COleDateTime(0.0).Format(), "0:00:00");
    EXPECT_EQ(COleDateTime(0.0).Format(VAR_DATEVALUEONLY), "30.12.1899");
    COleDateTime nullDate;
    nullDate.SetStatus(COleDateTime::null);
    EXPECT_EQ(nullDate.Format(VAR_DATEVALUEONLY), "");
}

// A date or time shown to the fraction of a second reads back as the very value; the part of a
// second follows the seconds only, after either decimal separator.
TEST(COleDateTime, TextsToTheFractionReadBackAsTheValue)
{
    LocaleGuard czech(UserLocale::Czech());
    struct Case
    {
        DATE value;
        const char* text;
    };
    for (const Case& c : {Case{45366.0611, "15.3.2024 1:27:59,04"}, Case{0.0611, "1:27:59,04"},
                          Case{0.5, "12:00:00"}, Case{45366.0, "15.3.2024"},
                          Case{45368 + 86399.999 / 86400, "17.3.2024 23:59:59,999"}})
    {
        // The fraction follows the seconds after a comma only when the value needs one. Reading it
        // back must give exactly the same double, not just a close one.
        const CString text = COleDateTime(c.value).FormatToTheFraction();
        EXPECT_EQ(text, c.text) << c.value;
        COleDateTime back;
        EXPECT_TRUE(back.ParseDateTime(text));
        EXPECT_EQ(back.m_dt, c.value) << text;
    }
    for (const DATE value : {45366.00000001, 1.0 / 3, 2958465.99999, -1.25, 61.000001})
    {
        COleDateTime back;
        const CString text = COleDateTime(value).FormatToTheFraction();
        EXPECT_TRUE(back.ParseDateTime(text)) << text;
        EXPECT_EQ(back.m_dt, value) << text;
    }
    COleDateTime parsed;
    EXPECT_TRUE(parsed.ParseDateTime("1:27:59.04"));
    // 1 h 27 min 59 s is 5279 seconds, and a day has 86400 seconds.
    EXPECT_EQ(parsed.m_dt, (5279 + 0.04) / 86400);
    // A fraction is refused after minutes or after a date, when it has no digits, or when it
    // appears twice.
    for (const char* refused : {"1:27,5", "15.3.2024,5", "1:27:59,", "1:27:59,0,4"})
        EXPECT_FALSE(parsed.ParseDateTime(refused)) << refused;
}

TEST(CTime, LocalPartsAndFormat)
{
    const CTime t(2024, 3, 5, 7, 8, 9);
    EXPECT_EQ(t.GetYear(), 2024);
    EXPECT_EQ(t.GetDay(), 5);
    EXPECT_EQ(t.GetHour(), 7);
    // CTime also counts Sunday as day 1, so Tuesday is 3. The time is local.
    EXPECT_EQ(t.GetDayOfWeek(), 3); // Tuesday
    EXPECT_EQ(t.Format("%d-%m-%Y %H:%M:%S"), "05-03-2024 07:08:09");
    EXPECT_LE(t, CTime::GetCurrentTime());
    EXPECT_GE(COleDateTime::GetCurrentTime().GetYear(), 2024);
}
} // namespace
