#pragma once
// A number field that shows its value with fewer digits than the value has ("1.234" for 1.2345):
// the value behind the text is taken back with every digit as long as the field shows the text it
// was given; a text typed over it is the user's.

#include "platform/core/CString.h"

#include <optional>

class CWnd;

class KeptFieldValue
{
public:
    // Shows text in the field id of dialog and keeps value behind it.
    void Show(CWnd& dialog, int id, const CString& text, double value);
    // The value kept while the field still shows the text it was given; none once its text was
    // changed, or when nothing was shown.
    std::optional<double> WhileUnchanged(const CWnd& dialog) const;

private:
    int m_id = 0;
    CString m_shown;
    std::optional<double> m_value;
};
