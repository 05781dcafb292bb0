#pragma once
// The display form of numbers in one column, its settings taken once: the digits after the
// decimal point, the decimal point and the thousands separator. A number shows its whole part
// grouped by three and rounded at its last digit; a whole number of up to fifteen digits is
// written straight from its digits.

#include "platform/core/CString.h"

class ColumnNumberFormat
{
public:
    // The form with the given digits (cut to 0..9) and marks.
    ColumnNumberFormat(int digits, char decimalPoint, const CString& thousandSeparator);
    // The form of a numeric column type (2 to 7) with its decimals (-2: the options' default)
    // under the application's options (without the application: 2 decimals, ',' and a blank).
    static ColumnNumberFormat OfColumn(int type, int decimals);

    CString Shown(double value) const;
    // The same; readsBack tells whether the text, without its thousands separators, reads as
    // exactly the value (a real shown rounded does not).
    CString Shown(double value, bool& readsBack) const;

private:
    int m_digits;
    char m_decimalPoint;
    CString m_separator;
    // The separator holds no character of a shown number (digits, sign, decimal point) and the
    // point is one a number text reads with: the text without separators is the plain number.
    bool m_separatorApart;
};
