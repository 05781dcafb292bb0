/*
 * Shows a value's text in a dialog field, then returns the full value only while the field still
 * holds the text that Show read back.
 */
#include "controls/dialogs/KeptFieldValue.h"

#include "controls/dialogs/DialogSupport.h"
#include "platform/ui/CWnd.h"

void KeptFieldValue::Show(CWnd& dialog, int id, const CString& text, double value)
{
    dialog.SetDlgItemText(id, text);
    m_id = id;
    m_shown = FieldText(dialog, id); // as the field holds it
    m_value = value;
}

std::optional<double> KeptFieldValue::WhileUnchanged(const CWnd& dialog) const
{
    // WhileUnchanged compares against the field's read-back text, so a change the control itself
    // makes on setting does not count as an edit.
    if (!m_value || FieldText(dialog, m_id) != m_shown)
        return std::nullopt;
    return m_value;
}
