// The number-text and help services of the application object.
#include "dataeditor/app/CSobrelApp.h"

#include "dataeditor/app/CVersionCheck.h"
#include "dataeditor/grid/ColumnNumberFormat.h"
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
    return ColumnNumberFormat(digits, decimalChar, thousandSeparator).Shown(value);
}

CString CSobrelApp::GetHelpFolder() const { return programFolder + "help"; }

void CSobrelApp::OpenHelpPage(const CString& path)
{
    CVersionCheck::OpenUrl(QUrl::fromLocalFile(QString::fromUtf8(LPCTSTR(path))).toString().toUtf8().constData());
}
