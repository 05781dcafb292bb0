/*
 * Fills the design tools of CNavrhPodlahovky with the settings dialog, the circuit panel and the
 * manifold dialog, once, when this unit is initialised.
 */
#include "floorwall/dialogs/FloorDesignTools.h"

#include "floorwall/dialogs/CIndexyRozdelovace.h"
#include "floorwall/dialogs/CKalkulackaPodlah.h"
#include "floorwall/dialogs/CNavrhPodlahovky.h"
#include "floorwall/dialogs/FloorSettingsRun.h"

void RegisterFloorDesignTools()
{
    CNavrhPodlahovky::Tools& tools = CNavrhPodlahovky::DesignTools();
    tools.editSettings = [](int lock) { return RunFloorCalculationSettings(lock); };
    // The third argument is ignored. The panel keeps pointers to the caller's room and
    // calculation, which are used only during DoModal.
    tools.editCircuit = [](CMistPodlahVytap& room, CCSN_EN_1264& calculation, int) {
        CKalkulackaPodlah panel;
        panel.m_pRoom = &room;
        panel.m_pCalculation = &calculation;
        return int(panel.DoModal());
    };
    tools.editManifolds = [](std::vector<CMistPodlahVytap*>& rooms, int kind) {
        CIndexyRozdelovace manifolds;
        manifolds.m_nMode = kind;
        manifolds.m_pRooms = &rooms;
        return int(manifolds.DoModal());
    };
}

namespace
{
// The comma operator runs the registration during static initialisation and leaves true to
// initialise the flag.
const bool registered = (RegisterFloorDesignTools(), true);
} // namespace
