/*
 * Lets the user pick an opening type from one sheet of the catalogue workbook and takes over that
 * row's numbers. The dialog opens the sheet named at construction and lists each record's "Druh
 * otvoru" in the type list. Each choice copies the row's number texts for the value fields into
 * their controls and into m_loaded. Each subclass's OK turns those loaded texts into numbers of
 * the shared OpeningEntry. The destructor closes the sheet and the workbook.
 */
#include "heatloss/dialogs/COpeningPicker.h"

#include "common/AppSettings.h"
#include "common/OpenWorkbookTable.h"
#include "heatloss/CatalogueRows.h"
#include "heatloss/OpeningEntry.h"
#include "controls/dialogs/DialogSupport.h"
#include "heatloss/dialogs/InputDialogIds.h"
#include "heatloss/dialogs/TypedField.h"
#include "heatloss/TypedNumber.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CommonControls.h"

#include <utility>

BEGIN_MESSAGE_MAP(COpeningPicker, CDialog)
ON_CBN_CLOSEUP(IDC_OPENING_TYPE, OnTypeChosen)
ON_CBN_SELCHANGE(IDC_OPENING_TYPE, OnTypeChosen)
END_MESSAGE_MAP()

COpeningPicker::COpeningPicker(UINT templateId, const char* sheet, std::vector<ValueField> fields, CWnd* parent)
    : CDialog(templateId, parent), m_strSheet(sheet), m_fields(std::move(fields))
{
}

COpeningPicker::~COpeningPicker()
{
    CloseSheet();
}

CString COpeningPicker::Loaded(const char* column) const
{
    const auto found = m_loaded.find(column);
    // A column for which no row was loaded, as when no type was chosen, gives an empty text.
    return found == m_loaded.end() ? CString() : found->second;
}

BOOL COpeningPicker::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetProgramIcon(*this);
    const CString path = CatalogueWorkbookPath(AppSettings::Get().PathData);
    // When opening fails, the dialog still shows, with an empty type list and OnListFilled not
    // called.
    if (OpenWorkbookTable(m_Data, path, m_strSheet, "") != 0)
        return TRUE;
    auto* types = static_cast<CComboBox*>(GetDlgItem(IDC_OPENING_TYPE));
    CString text;
    // One item is added per record in record order, since LoadRow reads the selected index as the
    // record row.
    for (int row = 0; row < m_Data.m_nRecordCount; ++row)
    {
        text.Empty();
        m_Data.GetStringValue("Druh otvoru", text, row, -1, 0);
        types->AddString(text);
    }
    for (const ValueField& field : m_fields)
        SetDlgItemText(field.control, field.column);
    OnListFilled(m_Data.m_nRecordCount);
    return TRUE;
}

void COpeningPicker::OnListFilled(int)
{
    // The base leaves no type chosen, so nothing is loaded until the user picks one.
    static_cast<CComboBox*>(GetDlgItem(IDC_OPENING_TYPE))->SetCurSel(-1);
}

void COpeningPicker::LoadRow(int row)
{
    // Ignores the -1 of an empty choice, rows past the records and a sheet no longer open.
    if (row < 0 || row >= m_Data.m_nRecordCount || !m_Data.IsOpenTable(m_strSheet))
        return;
    for (const ValueField& field : m_fields)
    {
        CString text;
        m_Data.GetNumberText(field.column, text, row, 0);
        m_loaded[field.column] = text;
        SetDlgItemText(field.control, text);
    }
}

void COpeningPicker::OnTypeChosen()
{
    LoadRow(static_cast<CComboBox*>(GetDlgItem(IDC_OPENING_TYPE))->GetCurSel());
}

void COpeningPicker::CloseSheet()
{
    if (m_Data.IsOpenTable(m_strSheet))
        m_Data.CloseTable();
    if (m_Data.IsOpen())
        m_Data.Close();
}

CWindow_K::CWindow_K(CWnd* parent) : COpeningPicker(IDD_WINDOW_K, "Mekr_OtK$", {{"U", IDC_OPENING_U}}, parent) {}

void CWindow_K::OnOK()
{
    // Only U is read here; the other OpeningEntry members keep their values.
    OpeningEntry::Instance().U = StoredValueOrZero(InputField::OpeningU, Loaded("U"));
    CDialog::OnOK();
}

CWindow_I::CWindow_I(CWnd* parent) : COpeningPicker(IDD_WINDOW_I, "Mekr_OtI$", {{"i", IDC_OPENING_I}}, parent) {}

void CWindow_I::OnOK()
{
    OpeningEntry::Instance().i = StoredValueOrZero(InputField::OpeningI, Loaded("i"));
    CDialog::OnOK();
}

BEGIN_MESSAGE_MAP(CWindow_OT, COpeningPicker)
ON_EN_KILLFOCUS(IDC_OPENING_COUNT, OnCountLeft)
END_MESSAGE_MAP()

CWindow_OT::CWindow_OT(CWnd* parent)
    : COpeningPicker(IDD_WINDOW_OT, "Mekr_Ot$",
                     {{"i", IDC_OPENING_I},
                      {"U", IDC_OPENING_U},
                      {"Šířka", IDC_OPENING_WIDTH},
                      {"Výška", IDC_OPENING_HEIGHT},
                      {"Spára", IDC_OPENING_JOINT}},
                     parent)
{
}

void CWindow_OT::OnListFilled(int rows)
{
    auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_OPENING_COUNT_SPIN));
    const InputRange counts = RangeOf(InputField::OpeningCount);
    // The spin takes the range of the count field and starts at one.
    spin->SetRange32(int(counts.low), int(counts.high));
    spin->SetPos(1);
    SetDlgItemText(IDC_OPENING_COUNT, "1");
    if (rows <= 0)
        return;
    // Setting the selection in code sends no selection notification, so the first row is loaded
    // here explicitly, and OK then has values without a choice.
    LoadRow(0);
    static_cast<CComboBox*>(GetDlgItem(IDC_OPENING_TYPE))->SetCurSel(0);
}

// A count that is wholly one whole number of its range moves the spin; any other text stays as
// typed, for "OK" to refuse.
void CWindow_OT::OnCountLeft()
{
    if (const std::optional<double> count =
            TypedFieldValue(InputField::OpeningCount, FieldText(*this, IDC_OPENING_COUNT).str()))
        static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_OPENING_COUNT_SPIN))->SetPos(int(*count));
}

void CWindow_OT::OnOK()
{
    const std::optional<double> count = AcceptedTypedField(*this, IDC_OPENING_COUNT, InputField::OpeningCount);
    // A refused count keeps the dialog open with the field focused.
    if (!count)
        return;
    OpeningEntry& entry = OpeningEntry::Instance();
    // The catalogue's numbers by the rule of the input sheet's cells: "1 200" is 1200, a whole
    // number with a spreadsheet's noise that number, a text that is no number 0 (not given).
    entry.jointLength = int(StoredValueOrZero(InputField::OpeningJointLength, Loaded("Spára")));
    entry.count = int(*count);
    // The int conversions drop any fraction of the catalogue's joint length, width and height.
    entry.width = int(StoredValueOrZero(InputField::OpeningLength, Loaded("Šířka")));
    entry.height = int(StoredValueOrZero(InputField::OpeningHeight, Loaded("Výška")));
    entry.i = StoredValueOrZero(InputField::OpeningI, Loaded("i"));
    entry.U = StoredValueOrZero(InputField::OpeningU, Loaded("U"));
    CDialog::OnOK();
}
