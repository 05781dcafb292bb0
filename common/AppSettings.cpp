/*
 * Holds the program's one settings object and moves it between the profile section "Settings", the
 * registry's install folder and fixed start values. SetStartValues resets every member, so it must
 * come before ReadInstallDir, ReadSettings and ReadPaths. ReadInstallDir must come before
 * ReadPaths, whose three folders fall back to InstallDir. The header settings live twice: in the
 * members a project changes, and in InSettingsFile, which KeepAsSettingsFileValues fills and
 * TakeSettingsFileValues copies back. WriteSettings takes the header settings from InSettingsFile,
 * not from the members.
 */
#include "common/AppSettings.h"

#include "common/CommonIds.h"
#include "common/CommonRoutines.h"
#include "common/SettingRanges.h"
#include "common/StoredNumbers.h"
#include "platform/core/NumberText.h"
#include "platform/core/Profile.h"
#include "platform/core/Registry.h"

#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

namespace
{
constexpr const char* kSection = "Settings";

// SetStartValues copies these into RowFormats index for index; both hold eight entries, so that
// loop never reads past this table.
const char* const kRowFormats[8] = {
    "000000|d2b48c|T|1", "000000|f0d800|T|1", "000000|ffffe0||1", "000000|dfffff||1",
    "000000|e6e6fa||1",  "000000|d6d6ea||1",  "000000|f9f0b0||1", "000000|f0ff20||1",
};

// A setting's place among the stored values: the setting's name, no sheet.
StoredPlace Setting(const char* name)
{
    return {CString(), 0, name};
}

// A whole number; empty or missing keeps the default, and so does a text that is no number.
int ReadInt(const char* name, int defaultValue)
{
    return StoredInteger(Profile::GetString(kSection, name, ""), defaultValue, Setting(name));
}

int ReadInt(const char* name, int defaultValue, const StoredRange& range)
{
    return StoredInteger(Profile::GetString(kSection, name, ""), defaultValue, Setting(name), range);
}

// A number written as the user writes one ("1 200", either separator) within its range; empty or
// missing keeps the current value, and so does a text that is no number.
void ReadNumber(const char* name, double& value, const StoredRange& range)
{
    // The member's current value goes in as the default, so a caller that wants a fixed default
    // sets the member first, as ReadSettings does for the two MinimSigma values.
    value = StoredNumber(Profile::GetString(kSection, name, ""), value, Setting(name), range);
}

CString ReadText(const char* name)
{
    // A missing value comes back empty, which ReadPaths and ReadSettings take as not set.
    return Profile::GetString(kSection, name, "");
}

// Each setting's entry as the settings file holds it.
Profile::Entry IntEntry(const char* name, int value)
{
    return {name, CString(std::to_string(value))};
}

Profile::Entry NumberEntry(const char* name, double value)
{
    return {name, SettingNumberText(value)};
}

Profile::Entry TextEntry(const char* name, const CString& value)
{
    return {name, value};
}

// The wall heating margins, in whole millimetres.
std::vector<Profile::Entry> WallMarginEntries(const AppSettings& settings)
{
    // Truncated toward zero, not rounded: 2200.9 is written as 2200 and 199.99 as 199.
    const auto entry = [](const char* name, double value) { return IntEntry(name, int(std::trunc(value))); };
    return {entry("StenovDoVysky", settings.StenovDoVysky), entry("StenovOdPodlah", settings.StenovOdPodlah),
            entry("StenovVnitRoh", settings.StenovVnitRoh), entry("StenovVnejRoh", settings.StenovVnejRoh),
            entry("StenovParapet", settings.StenovParapet)};
}

CString TemporaryFolder()
{
    std::error_code error;
    // The error_code form does not throw; when no temporary folder is found, the text "/tmp" is
    // used instead.
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return error ? CString("/tmp") : CString(folder.string());
}

CString LoadText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}
} // namespace

AppSettings& AppSettings::Get()
{
    // A function-local static: it is built with its in-class defaults on the first call, and every
    // later call returns the same object.
    static AppSettings settings;
    return settings;
}

// Every member goes back to its in-class default first, so calling this after the reads would
// discard what they read.
void AppSettings::SetStartValues(COLORREF inactiveBorder)
{
    *this = AppSettings();
    const CString maker = LoadText(IDS_MAKER_NUMBER);
    MakerNumber = NumberText::ToInt(maker.str());
    // Each code is the maker number's text with a suffix, so a maker text "9001" gives
    // "9001-0004", "9001-0014" and "9001-9999".
    KodTopTrub = maker + "-0004";
    KodSysPodl = maker + "-0014";
    ThirdCode = maker + "-9999";
    MinimRoztec = "0.075";
    // InSettingsFile now holds the start values, including the spacing "0.075", even if
    // ReadSettings never runs.
    KeepAsSettingsFileValues();
    LoadCaptions();
    for (std::size_t i = 0; i < RowFormats.size(); ++i)
        RowFormats[i] = kRowFormats[i];
    Colours = {0x4000FF, 0x40FFFF, 0xD2FFD2, inactiveBorder, 0x808080};
}

void AppSettings::LoadCaptions()
{
    // The order matters: ErrorCaption, WarningCaption and QuestionCaption read indexes 0, 1 and 2.
    Captions = {LoadText(IDS_CAPTION_ERROR), LoadText(IDS_CAPTION_WARNING), LoadText(IDS_CAPTION_QUESTION)};
}

void AppSettings::ReadInstallDir()
{
    CString key;
    key.Format("SOFTWARE\\%s\\%s", Profile::RegistryKey().GetString(), Profile::ProfileName().GetString());
    InstallDir = ReadRegistryString(HKEY_LOCAL_MACHINE, key, "InstallDir");
}

void AppSettings::ReadSettings()
{
    ProCAD = ReadInt("ProCAD", 120, SettingRanges::CadCodes);
    ProKonstrukci = ReadInt("ProKonstrukci", 0);
    KontrolaPloch = ReadInt("KontrolaPloch", 1);
    PrivodVTezeMi = ReadInt("PrivodVTezeMi", 0);
    StenovDoVysky = ReadInt("StenovDoVysky", 2200, SettingRanges::WallMargin);
    StenovOdPodlah = ReadInt("StenovOdPodlah", 100, SettingRanges::WallMargin);
    StenovVnitRoh = ReadInt("StenovVnitRoh", 200, SettingRanges::WallMargin);
    StenovVnejRoh = ReadInt("StenovVnejRoh", 100, SettingRanges::WallMargin);
    StenovParapet = ReadInt("StenovParapet", 900, SettingRanges::WallMargin);
    ReadNumber("KritPomerCizi", KritPomerCizi, SettingRanges::Ratio);
    ReadNumber("MaxTokOkruhem", MaxTokOkruhem, SettingRanges::CircuitFlow);
    // Set to 3.0 before reading, unlike the other numbers, so a missing or unreadable value gives
    // 3.0 whatever the member held before.
    MinimSigmaSten = 3.0;
    ReadNumber("MinimSigmaSten", MinimSigmaSten, SettingRanges::LeastSpread);
    MinimSigmaPodl = 3.0;
    ReadNumber("MinimSigmaPodl", MinimSigmaPodl, SettingRanges::LeastSpread);
    ReadNumber("MinDifVratOdTi", MinDifVratOdTi, SettingRanges::TemperatureMargin);
    ReadNumber("MaxTlakZtrata", MaxTlakZtrata, SettingRanges::PressureLoss);
    ReadNumber("MaxDelkaOkruhu", MaxDelkaOkruhu, SettingRanges::CircuitLength);
    ReadNumber("ZakladSigma", ZakladSigma, SettingRanges::LeastSpread);
    ReadNumber("MinDifSigma", MinDifSigma, SettingRanges::TemperatureMargin);
    ReadNumber("MinDifChybi", MinDifChybi, SettingRanges::OutputDifference);
    // The current code is the default for a missing value, and a stored empty text is refused as
    // well, so this read never empties a code that was set.
    const CString pipe = Profile::GetString(kSection, "KodTopTrub", KodTopTrub);
    if (!pipe.IsEmpty())
        KodTopTrub = pipe;
    const CString system = ReadText("KodSysPodl");
    // A stored system code is taken only when it contains "9001"; an empty code, or any other,
    // leaves the current code.
    if (!system.IsEmpty() && system.Find("9001") >= 0)
        KodSysPodl = system;
    // Kept as its text when it is one number within its range; else the default stays, named.
    const CString spacing = ReadText("MinimRoztec");
    StoredNumber(spacing, MinimumSpacing(), Setting("MinimRoztec"), SettingRanges::MinimRoztec);
    // The text is kept as written: a stored "0,1" stays "0,1" when 0.1 lies within the range, and
    // MinimumSpacing still reads it as 0.1.
    const StoredText read = ReadStoredText(spacing);
    if (read.kind == StoredText::Number && IsWithin(read.value, SettingRanges::MinimRoztec))
        MinimRoztec = spacing;
    // Taken last, so InSettingsFile holds what the settings file gave, or the defaults where it
    // gave nothing usable.
    KeepAsSettingsFileValues();
}

void AppSettings::KeepAsSettingsFileValues()
{
    // The values follow HeaderSettings' field order, so reordering that struct's fields would put
    // values into the wrong fields.
    InSettingsFile = {MaxTlakZtrata, MaxDelkaOkruhu, ZakladSigma, MinDifSigma, MinimRoztec};
}

void AppSettings::TakeSettingsFileValues()
{
    MaxTlakZtrata = InSettingsFile.MaxTlakZtrata;
    MaxDelkaOkruhu = InSettingsFile.MaxDelkaOkruhu;
    ZakladSigma = InSettingsFile.ZakladSigma;
    MinDifSigma = InSettingsFile.MinDifSigma;
    MinimRoztec = InSettingsFile.MinimRoztec;
    // A fresh default object supplies the start values "45#40", 50 and 45, whatever a project set
    // before.
    const AppSettings start;
    TemperaturePair = start.TemperaturePair;
    DesignFlowTemperature = start.DesignFlowTemperature;
    DesignReturnTemperature = start.DesignReturnTemperature;
}

double AppSettings::MinimumSpacing() const
{
    return ReadStoredText(MinimRoztec).value;
}

void AppSettings::ReadPaths()
{
    PathList = ReadText("PathList");
    PathEdit = ReadText("PathEdit");
    PathData = ReadText("PathData");
    PathDump = ReadText("PathDump");
    PathBase = ReadText("PathBase");
    UserFirm = ReadText("UserFirm");
    UserBase = ReadText("UserBase");
    UserName = ReadText("UserName");
    // Only these three fall back to InstallDir; if InstallDir is empty, they stay empty.
    for (CString* folder : {&PathList, &PathEdit, &PathData})
        if (folder->IsEmpty())
            *folder = InstallDir;
    if (PathDump.IsEmpty())
        PathDump = TemporaryFolder();
    // A new project's working copy lies in the user's data folder, never beside the program.
    if (PathBase.IsEmpty())
        PathBase = JoinPath(CString(Profile::DataFolder()), LoadText(IDS_NEW_PROJECT_NAME) + ".kzn");
}

// Every setting in one write of the settings file: a program ended half-way leaves the settings
// of the run before or these, never part of each.
void AppSettings::WriteSettings() const
{
    // The header settings come from InSettingsFile: a project that set MaxDelkaOkruhu to 120 while
    // the file held 160 still writes 160.
    std::vector<Profile::Entry> entries = {IntEntry("ProCAD", ProCAD), IntEntry("ProKonstrukci", ProKonstrukci),
                                           IntEntry("KontrolaPloch", KontrolaPloch),
                                           IntEntry("PrivodVTezeMi", PrivodVTezeMi)};
    const std::vector<Profile::Entry> margins = WallMarginEntries(*this);
    entries.insert(entries.end(), margins.begin(), margins.end());
    entries.insert(entries.end(),
                   {TextEntry("MinimRoztec", InSettingsFile.MinimRoztec), TextEntry("KodTopTrub", KodTopTrub),
                    TextEntry("KodSysPodl", KodSysPodl), NumberEntry("KritPomerCizi", KritPomerCizi),
                    NumberEntry("MaxTokOkruhem", MaxTokOkruhem),
                    NumberEntry("MaxTlakZtrata", InSettingsFile.MaxTlakZtrata),
                    NumberEntry("MaxDelkaOkruhu", InSettingsFile.MaxDelkaOkruhu),
                    NumberEntry("ZakladSigma", InSettingsFile.ZakladSigma),
                    NumberEntry("MinDifSigma", InSettingsFile.MinDifSigma), NumberEntry("MinDifChybi", MinDifChybi),
                    NumberEntry("MinDifVratOdTi", MinDifVratOdTi), TextEntry("Language", Language),
                    TextEntry("PathList", PathList), TextEntry("PathEdit", PathEdit), TextEntry("PathData", PathData),
                    TextEntry("PathBase", PathBase), TextEntry("PathDump", PathDump), TextEntry("UserFirm", UserFirm),
                    TextEntry("UserBase", UserBase), TextEntry("UserName", UserName),
                    NumberEntry("MinimSigmaSten", MinimSigmaSten), NumberEntry("MinimSigmaPodl", MinimSigmaPodl)});
    Profile::WriteStrings(kSection, entries);
}

void AppSettings::WriteCadChoice() const
{
    Profile::WriteStrings(kSection, {IntEntry("ProCAD", ProCAD)});
}

// The margins together, in one write of the settings file.
void AppSettings::WriteWallMargins() const
{
    Profile::WriteStrings(kSection, WallMarginEntries(*this));
}

bool AppSettings::AnyAreaModified() const
{
    // The loop starts at BasicData, so the General flag is neither checked here nor cleared in
    // ClearAreaFlags; only the five area flags count.
    for (int flag = BasicData; flag < FlagCount; ++flag)
        if (Modified[flag])
            return true;
    return false;
}

void AppSettings::ClearAreaFlags()
{
    for (int flag = BasicData; flag < FlagCount; ++flag)
        Modified[flag] = 0;
}
