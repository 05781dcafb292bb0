#pragma once
// The outdoor design temperature from the places of the catalogue (dialog 136): the place is
// written into the project header when chosen, Te, altitude and windy landscape on OK.

#include "datalib/CData.h"
#include "platform/ui/CDialog.h"

#include <optional>

class CBase_Te : public CDialog
{
public:
    explicit CBase_Te(CWnd* pParent = nullptr);

    CData m_data;
    CString m_strTe;
    CString m_strAltitude;
    CString m_strWindy;
    // The chosen place's Te as its cell holds it: a whole number (0 for an empty cell); none
    // while no place is chosen or its cell holds no whole number.
    std::optional<int> m_te;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPlaceChosen();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void LoadRow(int row);
    void ShowValues();
};
