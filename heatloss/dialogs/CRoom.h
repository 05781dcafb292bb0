#pragma once
// One room of the heat-loss input: number, name, inner dimensions, Ti, doors, air exchange and
// orientation. Enter moves to the next field; only "&OK" checks the fields and closes, leaving
// the values in RoomEntry. EditRoom runs it on the model's current room.

#include "cadlink/buttons/CVorbica.h"
#include "heatloss/dialogs/CElementDialog.h"

#include <functional>

class ProjectModel;
struct RoomEntry;

class CRoom : public CElementDialog
{
public:
    explicit CRoom(ProjectModel& model, CWnd* parent = nullptr);

    // The room temperature picker; IDOK when it left a Ti in RoomEntry.
    std::function<int()> m_pickTemperature;

    // The five CAD buttons beside number, length, width, height and doors.
    CVorbica m_cadNumber, m_cadLength, m_cadWidth, m_cadHeight, m_cadDoors;

    static const char* const Orientations[8];
    // The height the last accepted room had (0 before the first), for a room without one.
    static int& DefaultHeight();

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnConfirm();
    afx_msg void OnDimensionChanged();
    afx_msg void OnMultipleTyped();
    afx_msg void OnMultipleLeft();
    afx_msg void OnAirExchangeLeft();
    afx_msg void OnPickTemperature();
    afx_msg void OnCadLength();
    afx_msg void OnCadWidth();
    afx_msg void OnCadDoors();
    DECLARE_MESSAGE_MAP()

private:
    void SetUpCadButtons();
    void FillFields();
    // The field's text as one number (TypedNumber.h); Decimal gives 0 for a text that is none.
    std::optional<double> Number(int id) const;
    double Decimal(int id) const;
    CString Text(int id) const;
    void SetText(int id, const char* format, double value);
    double Volume() const;
    void ShowAreaAndVolume();
    void ShowMultipleFromAirExchange();
    // Shows the air change rate to one decimal and keeps it with every digit.
    void ShowMultiple(double multiple);
    // The air change rate the air exchange follows: the kept one until the designer types into
    // its field, then the number he typed (none when the text is no number).
    std::optional<double> Multiple() const;
    // A field "&OK" refuses and why; id 0 when none.
    struct Refusal
    {
        int id = 0;
        CString why;
    };
    // The first text field that does not pass the checks of "&OK" (number and name given, the
    // number not another room's).
    Refusal FirstInvalidText() const;
    // The dimensions, doors, Ti, the air change rate and the air exchange, each typed wholly as a
    // number within its range, into entry; the first that is not is told and focused (false).
    bool ReadNumbers(RoomEntry& entry);
    void TakeCadDistance(CVorbica& button, int id);

    ProjectModel& m_model;
    bool m_bUpdating = false;
    double m_multiple = 0.0;
    bool m_multipleTyped = false; // the rate field holds what the designer typed
};

// Runs the room dialog on the model's current room; on 1 copies RoomEntry into it (a changed Ti
// shifts the differences of the room's walls by the same step). The dialog's result.
int EditRoom(ProjectModel& model);
