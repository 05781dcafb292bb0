#include "common/AppSettings.h"
#include "common/StoredNumbers.h"

#include "platform/core/NumberText.h"
#include "platform/core/Profile.h"
#include "platform/core/UserLocale.h"
#include "testing/KilledSave.h"
#include "testing/TemporaryProfile.h"

#include <gtest/gtest.h>

#include <QDir>

#include <fstream>
#include <string>

namespace
{
class AppSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Profile::SetRegistryKey("Kolp");
        Profile::SetProfileName("kalvenrod");
        m_settings.SetStartValues(0xC0C0C0);
    }
    void TearDown() override
    {
        UserLocale::ResetToSystem();
        NumberText::SetFormatSeparator('.');
    }
    static void Store(const char* name, const char* value) { Profile::WriteString("Settings", name, value); }
    static CString Stored(const char* name) { return Profile::GetString("Settings", name, "<none>"); }
    void ReadBack()
    {
        m_settings.SetStartValues(0xC0C0C0);
        m_settings.ReadInstallDir();
        m_settings.ReadSettings();
        m_settings.ReadPaths();
    }

    TemporaryProfile m_profile;
    AppSettings m_settings;
};

TEST_F(AppSettingsTest, StartValuesBeforeAnyRead)
{
    EXPECT_EQ(m_settings.KodTopTrub, "9001-0004");
    EXPECT_EQ(m_settings.KodSysPodl, "9001-0014");
    EXPECT_EQ(m_settings.ThirdCode, "9001-9999");
    EXPECT_EQ(m_settings.MakerNumber, 9001);
    EXPECT_EQ(m_settings.MinimRoztec, "0.075");
    EXPECT_EQ(m_settings.TemperaturePair, "45#40");
    EXPECT_EQ(m_settings.ErrorCaption(), "kalvenrod - chyba");
    EXPECT_EQ(m_settings.WarningCaption(), "kalvenrod - upozornění");
    EXPECT_EQ(m_settings.QuestionCaption(), "kalvenrod - dotaz");
    EXPECT_EQ(m_settings.RowFormats[0], "000000|d2b48c|T|1");
    EXPECT_EQ(m_settings.RowFormats[7], "000000|f0ff20||1");
    EXPECT_EQ(m_settings.Colours[0], 0x4000FFu);
    EXPECT_EQ(m_settings.Colours[3], 0xC0C0C0u);
    EXPECT_EQ(m_settings.CadLineColour, 0x1EE696u);
    EXPECT_EQ(m_settings.ProCAD, 120);
}

TEST_F(AppSettingsTest, MissingProfileGivesTheDefaults)
{
    ReadBack();
    EXPECT_EQ(m_settings.KontrolaPloch, 1);
    EXPECT_DOUBLE_EQ(m_settings.StenovDoVysky, 2200);
    EXPECT_DOUBLE_EQ(m_settings.KritPomerCizi, 0.95);
    EXPECT_DOUBLE_EQ(m_settings.MaxDelkaOkruhu, 160.0);
    EXPECT_DOUBLE_EQ(m_settings.MinDifChybi, 10.0);
    // The installation folder defaults to the program's folder.
    EXPECT_FALSE(m_settings.InstallDir.IsEmpty());
    EXPECT_EQ(m_settings.PathData, m_settings.InstallDir);
    EXPECT_EQ(m_settings.PathList, m_settings.InstallDir);
    EXPECT_EQ(m_settings.PathEdit, m_settings.InstallDir);
    EXPECT_EQ(m_settings.PathDump, QDir::tempPath().toStdString());
    EXPECT_TRUE(m_settings.UserFirm.IsEmpty());
}

TEST_F(AppSettingsTest, NumberTextsReadWithEitherSeparator)
{
    for (const UserLocale& locale : {UserLocale::English(), UserLocale::Czech()})
        for (const char* stored : {"2,5", "2.5"})
        {
            UserLocale::SetCurrent(locale);
            Store("MinimSigmaPodl", stored);
            ReadBack();
            EXPECT_DOUBLE_EQ(m_settings.MinimSigmaPodl, 2.5) << stored << " " << locale.decimalSeparator;
        }
    Store("MinimSigmaPodl", "");
    Store("KritPomerCizi", "nic");
    TakeStoredNumberFaults();
    ReadBack();
    EXPECT_DOUBLE_EQ(m_settings.MinimSigmaPodl, 3.0);
    // A text that is no number keeps the default, and the setting is named.
    EXPECT_DOUBLE_EQ(m_settings.KritPomerCizi, 0.95);
    const std::vector<StoredNumberFault> faults = TakeStoredNumberFaults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].place.column, "KritPomerCizi");
    EXPECT_EQ(faults[0].text, "nic");
}

TEST_F(AppSettingsTest, FloorSystemCodeTakenOnlyWithTheMakerNumber)
{
    const struct
    {
        const char* stored;
        const char* expected;
    } cases[] = {
        {"9005-0014", "9001-0014"}, {"9001-0099", "9001-0099"}, {"129001-7", "129001-7"}, {"", "9001-0014"}};
    for (const auto& c : cases)
    {
        Store("KodSysPodl", c.stored);
        ReadBack();
        EXPECT_EQ(m_settings.KodSysPodl, c.expected) << c.stored;
    }
}

// A missing working copy lies in the user's data folder, never beside the program or its
// catalogues; a stored one stays.
TEST_F(AppSettingsTest, MissingWorkingCopyLiesInTheUsersDataFolder)
{
    Store("PathData", "/srv/data");
    ReadBack();
    EXPECT_EQ(m_settings.PathBase, m_profile.DataFolder().toStdString() + "/Nový.kzn");
    Store("PathBase", "/home/projekt/Dům.XLS");
    ReadBack();
    EXPECT_EQ(m_settings.PathBase, "/home/projekt/Dům.XLS");
}

TEST_F(AppSettingsTest, LongInstallFolderReadWhole)
{
    const std::string folder = "/opt/" + std::string(300, 'k');
    QDir(m_profile.MachineFolder()).mkpath("Kolp");
    std::ofstream(m_profile.MachineFolder().toStdString() + "/Kolp/kalvenrod.ini")
        << "[General]\nInstallDir=" << folder << "\n";
    ReadBack();
    EXPECT_EQ(m_settings.InstallDir, folder);
    EXPECT_EQ(m_settings.PathData, folder);
    EXPECT_EQ(m_settings.PathBase, m_profile.DataFolder().toStdString() + "/Nový.kzn");
}

TEST_F(AppSettingsTest, WrittenValuesReadBack)
{
    NumberText::SetFormatSeparator(',');
    UserLocale::SetCurrent(UserLocale::Czech());
    m_settings.StenovParapet = 899.9;
    m_settings.MaxDelkaOkruhu = 160.0;
    m_settings.KritPomerCizi = 0.95;
    m_settings.ProCAD = 123;
    m_settings.UserFirm = "Topení Novák";
    m_settings.Language = "En";
    m_settings.WriteSettings();
    EXPECT_EQ(Stored("StenovParapet"), "899");
    EXPECT_EQ(Stored("MaxDelkaOkruhu"), "160,");
    EXPECT_EQ(Stored("KritPomerCizi"), "0,95");
    EXPECT_EQ(Stored("MaxTlakZtrata"), "0,");
    EXPECT_EQ(Stored("Language"), "En");
    ReadBack();
    EXPECT_DOUBLE_EQ(m_settings.StenovParapet, 899);
    EXPECT_DOUBLE_EQ(m_settings.MaxDelkaOkruhu, 160.0);
    EXPECT_DOUBLE_EQ(m_settings.KritPomerCizi, 0.95);
    EXPECT_EQ(m_settings.ProCAD, 123);
    EXPECT_EQ(m_settings.UserFirm, "Topení Novák");
}

// A settings file as a user's may look before the program ends: another program's section, some
// settings of an earlier run in an order of their own, one the program does not know.
const char* const kEarlierSettings = "[Recent File List]\n"
                                     "File1=/home/novak/Dům.kzn\n"
                                     "\n"
                                     "[Settings]\n"
                                     "UserName=Jan\n"
                                     "ProCAD=121\n"
                                     "Stará=ano\n"
                                     "MinimRoztec=0.1\n"
                                     "StenovParapet=800\n";

// The same file after the settings below were written at the program's end: the entries it
// held changed in place, the others after them in the order the program writes them.
const char* const kWrittenSettings = "[Recent File List]\n"
                                     "File1=/home/novak/Dům.kzn\n"
                                     "\n"
                                     "[Settings]\n"
                                     "UserName=Jan Novák\n"
                                     "ProCAD=123\n"
                                     "Stará=ano\n"
                                     "MinimRoztec=0.08\n"
                                     "StenovParapet=899\n"
                                     "ProKonstrukci=1\n"
                                     "KontrolaPloch=0\n"
                                     "PrivodVTezeMi=1\n"
                                     "StenovDoVysky=2200\n"
                                     "StenovOdPodlah=100\n"
                                     "StenovVnitRoh=200\n"
                                     "StenovVnejRoh=150\n"
                                     "KodTopTrub=9001-0004\n"
                                     "KodSysPodl=9001-0015\n"
                                     "KritPomerCizi=0,95\n"
                                     "MaxTokOkruhem=240,\n"
                                     "MaxTlakZtrata=0,\n"
                                     "MaxDelkaOkruhu=152,5\n"
                                     "ZakladSigma=5,\n"
                                     "MinDifSigma=3,\n"
                                     "MinDifChybi=10,\n"
                                     "MinDifVratOdTi=0,1\n"
                                     "Language=En\n"
                                     "PathList=/opt/kalvenrod/katalogy\n"
                                     "PathEdit=/opt/kalvenrod\n"
                                     "PathData=/srv/data\n"
                                     "PathBase=/home/novak/projekty/Dům Nový.kzn\n"
                                     "PathDump=/tmp\n"
                                     "UserFirm=Topení Novák s.r.o.\n"
                                     "UserBase=\n"
                                     "MinimSigmaSten=2,5\n"
                                     "MinimSigmaPodl=3,\n";

class WrittenSettingsTest : public AppSettingsTest
{
protected:
    void SetUp() override
    {
        AppSettingsTest::SetUp();
        QDir().mkpath(m_profile.ConfigFolder() + "/Kolp");
        NumberText::SetFormatSeparator(',');
        UserLocale::SetCurrent(UserLocale::Czech());
        m_settings.ProCAD = 123;
        m_settings.ProKonstrukci = 1;
        m_settings.KontrolaPloch = 0;
        m_settings.PrivodVTezeMi = 1;
        m_settings.StenovParapet = 899.9;
        m_settings.StenovVnejRoh = 150;
        m_settings.MinimRoztec = "0.08";
        m_settings.KodSysPodl = "9001-0015";
        m_settings.MaxDelkaOkruhu = 152.5;
        m_settings.MinimSigmaSten = 2.5;
        m_settings.Language = "En";
        m_settings.PathList = "/opt/kalvenrod/katalogy";
        m_settings.PathEdit = "/opt/kalvenrod";
        m_settings.PathData = "/srv/data";
        m_settings.PathBase = "/home/novak/projekty/Dům Nový.kzn";
        m_settings.PathDump = "/tmp";
        m_settings.UserFirm = "Topení Novák s.r.o.";
        m_settings.UserName = "Jan Novák";
        // The limits and the spacing as the user set them, for the projects without their own.
        m_settings.KeepAsSettingsFileValues();
    }
    void WriteEarlierSettings() const
    {
        std::ofstream(Profile::FilePath(), std::ios::binary | std::ios::trunc) << kEarlierSettings;
    }
};

// Every setting goes into the settings file as the program has always written it: a setting
// already there changed in its place, a new one after the others, each in its own form.
TEST_F(WrittenSettingsTest, TheFileHoldsEverySettingInItsFormAndPlace)
{
    WriteEarlierSettings();
    m_settings.WriteSettings();
    EXPECT_EQ(KilledSave::Bytes(Profile::FilePath()), kWrittenSettings);
    // Written again unchanged, the file stays as it is.
    m_settings.WriteSettings();
    EXPECT_EQ(KilledSave::Bytes(Profile::FilePath()), kWrittenSettings);
}

// The settings go into the file in one write: a program killed at any step of it leaves the
// settings of the earlier run whole or the new ones, never part of each.
TEST_F(WrittenSettingsTest, AKilledWriteLeavesTheOldSettingsOrTheNewOnesWhole)
{
    bool killed = true;
    for (int n = 1; killed && n < 1000; ++n)
    {
        SCOPED_TRACE("killed after step " + std::to_string(n));
        WriteEarlierSettings();
        killed = KilledSave::AtStep(n, [this] { m_settings.WriteSettings(); });
        const std::string after = KilledSave::Bytes(Profile::FilePath());
        ASSERT_TRUE(after == kEarlierSettings || after == kWrittenSettings) << after;
        if (!killed)
        {
            EXPECT_EQ(after, kWrittenSettings);
        }
    }
    EXPECT_FALSE(killed);
}

// The limits and the spacing a project's header carries are written as the settings file held
// them, or as the user changed them for every project: never as the last project had them.
TEST_F(AppSettingsTest, AProjectsOwnLimitsStayOutOfTheSettingsFile)
{
    NumberText::SetFormatSeparator('.');
    m_settings.MaxDelkaOkruhu = 120.0;
    m_settings.KeepAsSettingsFileValues(); // as read from the settings file
    m_settings.MaxDelkaOkruhu = 50.0;     // a project's own
    m_settings.MaxTlakZtrata = 5000.0;
    m_settings.ZakladSigma = 7.0;
    m_settings.MinDifSigma = 4.0;
    m_settings.MinimRoztec = "0.1";
    m_settings.TemperaturePair = "55#45";
    m_settings.DesignFlowTemperature = 55.0;
    m_settings.WriteSettings();
    const struct
    {
        const char* name;
        const char* stored;
    } cases[] = {{"MaxDelkaOkruhu", "120."}, {"MaxTlakZtrata", "0."}, {"ZakladSigma", "5."},
                 {"MinDifSigma", "3."},     {"MinimRoztec", "0.075"}};
    for (const auto& c : cases)
        EXPECT_EQ(Stored(c.name), c.stored) << c.name;

    // The next project starts from them, and from the start temperatures.
    m_settings.TakeSettingsFileValues();
    EXPECT_EQ(m_settings.MaxDelkaOkruhu, 120.0);
    EXPECT_EQ(m_settings.MaxTlakZtrata, 0.0);
    EXPECT_EQ(m_settings.ZakladSigma, 5.0);
    EXPECT_EQ(m_settings.MinDifSigma, 3.0);
    EXPECT_EQ(m_settings.MinimRoztec, "0.075");
    EXPECT_EQ(m_settings.TemperaturePair, "45#40");
    EXPECT_EQ(m_settings.DesignFlowTemperature, 50.0);
    EXPECT_EQ(m_settings.DesignReturnTemperature, 45.0);
}

TEST_F(AppSettingsTest, AreaFlagsApartFromTheGeneralOne)
{
    m_settings.Modified[AppSettings::General] = 1;
    EXPECT_FALSE(m_settings.AnyAreaModified());
    m_settings.Modified[AppSettings::WallArea] = 1;
    EXPECT_TRUE(m_settings.AnyAreaModified());
    m_settings.ClearAreaFlags();
    EXPECT_FALSE(m_settings.AnyAreaModified());
    EXPECT_EQ(m_settings.Modified[AppSettings::General], 1);
}
} // namespace
