#include "floorwall/dialogs/FloorSettingsRun.h"

#include "common/AppSettings.h"
#include "floorwall/SpacingSeriesList.h"
#include "floorwall/dialogs/CNastavVypocetPodl.h"
#include "hydraulics/NumberReading.h"

namespace
{
// The project's limit takes the value the dialog gave back; a value other than the one it showed
// goes into the settings file's too.
void TakeLimit(double& project, double& inSettingsFile, double shown, double given)
{
    if (given != shown)
        inSettingsFile = given;
    project = given;
}
} // namespace

int RunFloorCalculationSettings(int temperatureLock)
{
    AppSettings& settings = AppSettings::Get();
    CNastavVypocetPodl dialog;
    FillDefaultSpacingSeries();
    if (settings.SkipFloorSettings)
        return IDOK;

    dialog.m_dFlowTemperature = settings.DesignFlowTemperature;
    dialog.m_dReturnTemperature = settings.DesignReturnTemperature;
    dialog.UseSeries(SpacingSeriesList());
    dialog.m_bAreaSumCheck = settings.KontrolaPloch;
    dialog.m_bSupplyInSameRoom = settings.PrivodVTezeMi;
    dialog.m_dTolerance = settings.FloorFactor;
    // A limit never set (0) shows, and is stored as, the 20000 Pa the design uses.
    dialog.m_dMaxPressureLoss = settings.EffectiveMaxTlakZtrata();
    dialog.m_dMaxCircuitLength = settings.MaxDelkaOkruhu;
    dialog.m_dMinAcceptableDifference = settings.MinDifSigma;
    dialog.m_nMakerIndex = settings.FloorOptionB;
    dialog.m_dReturnToRoomDifference = settings.ZakladSigma;
    dialog.m_nSystemType = settings.FloorOptionA;
    dialog.m_strPipeCode = settings.KodTopTrub;
    dialog.m_strSystemCode = settings.KodSysPodl;
    dialog.m_bTemperatureLock = temperatureLock;

    const int result = int(dialog.DoModal());
    if (result != IDOK)
        return result;
    settings.KontrolaPloch = dialog.m_bAreaSumCheck;
    settings.PrivodVTezeMi = dialog.m_bSupplyInSameRoom;
    settings.FloorFactor = dialog.m_dTolerance;
    // The dialog shows the temperatures to 0.1 K: what it gives back as it showed it is the
    // stored pair unchanged, kept with every digit.
    const auto shownAs = [](double a, double b) { return WriteNumber("%.1f", a) == WriteNumber("%.1f", b); };
    if (!temperatureLock
        && !(shownAs(dialog.m_dFlowTemperature, settings.DesignFlowTemperature)
             && shownAs(dialog.m_dReturnTemperature, settings.DesignReturnTemperature)))
    {
        settings.DesignFlowTemperature = dialog.m_dFlowTemperature;
        settings.DesignReturnTemperature = dialog.m_dReturnTemperature;
    }
    // A limit the designer changed is his setting from now on, for the projects that do not
    // carry their own; one he confirmed as shown stays the open project's alone.
    AppSettings::HeaderSettings& file = settings.InSettingsFile;
    TakeLimit(settings.MaxDelkaOkruhu, file.MaxDelkaOkruhu, settings.MaxDelkaOkruhu, dialog.m_dMaxCircuitLength);
    TakeLimit(settings.MaxTlakZtrata, file.MaxTlakZtrata, settings.EffectiveMaxTlakZtrata(),
              dialog.m_dMaxPressureLoss);
    TakeLimit(settings.ZakladSigma, file.ZakladSigma, settings.ZakladSigma, dialog.m_dReturnToRoomDifference);
    TakeLimit(settings.MinDifSigma, file.MinDifSigma, settings.MinDifSigma, dialog.m_dMinAcceptableDifference);
    settings.FloorOptionB = dialog.m_nMakerIndex;
    settings.FloorOptionA = dialog.m_nSystemType;
    settings.KodTopTrub = dialog.m_strPipeCode;
    settings.KodSysPodl = dialog.m_strSystemCode;
    SpacingSeriesList() = dialog.m_series;
    return result;
}
