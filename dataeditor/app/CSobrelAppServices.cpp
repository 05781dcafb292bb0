// The number-text and help services of the application object.
#include "dataeditor/app/CSobrelApp.h"

#include "dataeditor/app/CVersionCheck.h"
#include "platform/core/NumberText.h"

#include <QUrl>

#include <algorithm>
#include <string>

int CSobrelApp::NormalizeNumberText(CString& text) const
{
    text.Trim();
    if (!thousandSeparator.IsEmpty())
        text.Replace(thousandSeparator, "");
    if (text.Find(decimalPoint) >= 0)
        return 1;
    std::string value = text.str();
    const std::size_t exponent = value.find_first_of("eE");
    const std::size_t mantissaEnd = exponent == std::string::npos ? value.size() : exponent;
    if (mantissaEnd == 0)
        return 1;
    const std::size_t start = (value[0] == '+' || value[0] == '-') ? 1 : 0;
    const std::size_t separator = value.find_first_of(".,", start);
    if (separator == std::string::npos || separator >= mantissaEnd)
        return 1;
    value[separator] = decimalPoint;
    text = CString(value);
    return 0;
}

bool CSobrelApp::IsNumberText(CString text) const
{
    NormalizeNumberText(text);
    // A sign, digits with one decimal separator, an exponent with its digits; within a double.
    double value = 0;
    return NumberText::Parse(text.str(), value);
}

CString CSobrelApp::FormatNumber(double value, int digits, char decimalChar, const CString& thousandSeparator)
{
    digits = std::clamp(digits, 0, 9);
    NumberText::Conversion conversion;
    conversion.precision = digits;
    // A negative zero ("-0") is zero.
    std::string text = NumberText::FormatReal(value == 0 ? 0.0 : value, conversion, '.');
    if (text.find_first_not_of("-0123456789.") != std::string::npos)
        return CString();
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        text.erase(0, 1);
    const std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    std::string grouped;
    const std::string separator(thousandSeparator);
    for (std::size_t i = 0; i < whole.size(); ++i)
    {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += separator;
        grouped += whole[i];
    }
    std::string result = (negative ? "-" : "") + grouped;
    if (digits > 0)
        result += decimalChar + fraction;
    return CString(result.c_str());
}

CString CSobrelApp::GetHelpFolder() const { return programFolder + "help"; }

void CSobrelApp::OpenHelpPage(const CString& path)
{
    CVersionCheck::OpenUrl(QUrl::fromLocalFile(QString::fromUtf8(LPCTSTR(path))).toString().toUtf8().constData());
}
