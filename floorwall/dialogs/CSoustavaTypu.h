#pragma once
// The sheet of the floor system types inside the construction parameters dialog: the type-A
// page, with the room's chosen type and the owner that hears of room temperature changes. Its
// tabs carry a mark: a filled circle on the active one, an empty circle on the others.

#include "platform/gdi/CImageList.h"
#include "platform/ui/CPropertySheet.h"

class CDruhyKonstrukci;
class CMistPodlahVytap;

class CSoustavaTypu : public CPropertySheet
{
public:
    CSoustavaTypu();

    int m_nChosenType = 1;
    CMistPodlahVytap* m_pRoom = nullptr;
    CDruhyKonstrukci* m_pOwner = nullptr;
    CImageList m_marks; // the two marks of the tabs

    void OnRoomTemperatureChanged();

protected:
    BOOL OnInitDialog() override;

private:
    void ShowTypeMarks();
};
