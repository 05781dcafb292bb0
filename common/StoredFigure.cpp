/*
 * Turns computed doubles into what a spreadsheet cell holds and shows. FigureText and StoreFigure
 * both start from the printf-formatted text, read it back, and keep it only when the number read
 * back matches the figure. Otherwise FigureText falls back to the 15-digit shown figure, and
 * StoreFigure stores the number itself.
 */
#include "common/StoredFigure.h"

#include "common/CommonRoutines.h"
#include "datalib/CData.h"
#include "datalib/DataRules.h"
#include "platform/core/NumberText.h"

#include <cmath>

namespace
{
CString Formatted(const char* format, double value)
{
    CString text;
    // A non-finite value is formatted as 0, so the text never holds an infinity or NaN spelling.
    text.Format(format, std::isfinite(value) ? value : 0.0);
    return text;
}

double TextValue(const CString& text)
{
    return NumberText::ToDouble(LocalizeDecimalSeparator(text).str());
}
} // namespace

double ShownFigure(double value)
{
    if (!std::isfinite(value))
        return value;
    return NumberText::ToDoubleC(DataRules::ShownNumberText(value).str());
}

CString FigureText(const char* format, double value)
{
    const CString text = Formatted(format, value);
    if (!std::isfinite(value))
        return text;
    const double shown = ShownFigure(value);
    // 50 under "%.1f" gives "50.0", which reads back as 50, the shown figure, so the formatted
    // text is kept.
    if (TextValue(text) == shown)
        return text;
    CString digits = DataRules::ShownNumberText(value);
    // The shown digits come with '.', so '.' is swapped for the separator the format writes.
    if (const char separator = NumberText::FormatSeparator(); separator != '.')
        digits.Replace(char32_t('.'), char32_t(static_cast<unsigned char>(separator)));
    return digits;
}

int StoreFigure(CData& data, int col, const char* format, double value, int row)
{
    const CString text = Formatted(format, value);
    // 163.45600000000002 under "%.3f" gives "163.456", which reads back as a different double, so
    // the number is stored instead of the text.
    if (!std::isfinite(value) || TextValue(text) == value)
        return data.SetStringValue(col, text, row);
    return data.SetStoredValue(col, COleVariant(value), row);
}
