/*
 * Tests the editor's start against a private program folder: which language pack is chosen, how a
 * missing pack or format workbook ends the start, how arguments open a table, the number helpers,
 * and writing back the named formats. Each test links or copies built files into the folder with
 * the fixture's helpers, calls Start and reads the application's fields. It either leaves Stop to
 * the fixture's TearDown or calls Stop itself before a second Start over the same folder.
 */
#include "SobrelFixture.h"

#include "dataeditor/app/CMainFrame.h"
#include "dataeditor/app/SobrelIds.h"
#include "dataeditor/controls/CPercentProgressCtrl.h"
#include "dataeditor/document/CSobrelDoc.h"
#include "platform/core/UserLocale.h"
#include "platform/frame/CMDIChildWnd.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace
{
// One parameter row: the language written to the profile before the start, and the language the
// start must settle on.
struct LanguageCase
{
    const char* saved;
    const char* expected;
};

class LanguageChoice : public SobrelFixture, public ::testing::WithParamInterface<LanguageCase>
{
};
} // namespace

TEST_P(LanguageChoice, SavedLanguageWinsWhenItsPackLoadedElseTheFirstPack)
{
    ProvideBoth();
    // A file that matches the pattern but is no library is passed over.
    QFile broken(ProgramFile("Sobrel-AA.so"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();
    // Key and profile name are set first so the saved language goes where the starting editor
    // reads its options.
    Profile::SetRegistryKey("Orbel");
    Profile::SetProfileName("Sobrel");
    Profile::WriteString("Options", "lang", GetParam().saved);
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_app->language, GetParam().expected);
    // Two packs although three files match the pattern: the broken one is not counted.
    EXPECT_EQ(m_app->languages.size(), 2u);
    // The chosen language is written back, so a saved unknown value such as XX is replaced by CZ.
    EXPECT_EQ(Profile::GetString("Options", "lang", ""), GetParam().expected);
    CString table;
    table.LoadString(IDS_FORMAT_TABLE);
    // The table name comes from the loaded pack's strings, so it shows which library was really
    // loaded, not only which name was stored.
    EXPECT_EQ(table, CString(GetParam().expected) == "EN" ? "Formats$" : "Formaty$");
    // Eight named formats are read from the workbook during the start.
    EXPECT_EQ(m_app->namedFormats.size(), 8u);
}

// Only EN keeps itself; an empty or unknown saved value ends on CZ, as CZ does.
INSTANTIATE_TEST_SUITE_P(Saved, LanguageChoice,
                         ::testing::Values(LanguageCase{"EN", "EN"}, LanguageCase{"", "CZ"},
                                           LanguageCase{"XX", "CZ"}, LanguageCase{"CZ", "CZ"}));

TEST_F(SobrelFixture, WithoutALanguagePackTheStartFailsWithTheFixedMessage)
{
    Provide({"Sobrel-CZ.xls"});
    EXPECT_FALSE(Start());
    EXPECT_EQ(LastMessage(), "Nemohl jsem otevřít jazykovou knihovnu\npotřebnou pro běh programu.");
    EXPECT_TRUE(m_app->startFailed);
    // The exit is run by hand before the profile is read, so anything the exit would write is
    // already there when the backup option is checked.
    m_app->ExitInstance();
    Profile::SetRegistryKey("Orbel");
    Profile::SetProfileName("Sobrel");
    // A failed start writes no options.
    EXPECT_EQ(Profile::GetString("Options", "backup", "none"), "none");
}

TEST_F(SobrelFixture, NamedFormatWorkbookMissingOrUnreadableEndsTheStart)
{
    Provide({"Sobrel-CZ.so"});
    EXPECT_FALSE(Start());
    // With only the pack linked, the workbook is missing; the message must begin with the fixed
    // text and name the file that was looked for.
    EXPECT_TRUE(LastMessage().Find("Nenašel jsem sešit pojmenovaných formátů") == 0) << LastMessage();
    EXPECT_TRUE(LastMessage().Find("Sobrel-CZ.xls") > 0);
    // Stop drops the first application, so the second Start builds a fresh one over the same
    // folder.
    Stop();

    // The workbook file now exists but holds no workbook, which must also end the start, with
    // another message.
    QFile garbage(ProgramFile("Sobrel-CZ.xls"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("no workbook");
    garbage.close();
    EXPECT_FALSE(Start());
    EXPECT_TRUE(LastMessage().Find("nelze přečíst") > 0) << LastMessage();
}

TEST_F(SobrelFixture, TableParameterIsTakenOnlyInItsExactCase)
{
    ProvideBoth();
    ASSERT_TRUE(Start({"-tabulka:Data$"}));
    EXPECT_EQ(m_app->requestedTable, "Data$");
    Stop();
    // The prefix is compared with its case: -Tabulka: leaves requestedTable empty.
    ASSERT_TRUE(Start({"-Tabulka:Data$"}));
    EXPECT_EQ(m_app->requestedTable, "");
}

TEST_F(SobrelFixture, StartedAsTheMainProgramStartsItOpensTheNamedSheet)
{
    ProvideBoth();
    // The data workbook is copied into the temporary folder so the editor works on a copy rather
    // than on the built file.
    const QString copy = Folder("MekrData.xls");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KALVENROD_BIN_DIR "/MekrData.xls"), copy));
    ASSERT_TRUE(Start({copy.toUtf8().constData(), "-tabulka:Mekr_Ot$"}));
    auto* frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    auto* document = dynamic_cast<CSobrelDoc*>(frame->MDIGetActive()->GetActiveDocument());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->tableName, "Mekr_Ot$");
    // The request is cleared once the table is open.
    EXPECT_TRUE(m_app->requestedTable.IsEmpty());
}

namespace
{
// Notes the widgets painted while it lives.
class PaintRecorder : public QObject
{
public:
    // Installed on the application, the filter sees the events of every object, so paints during
    // Start are caught.
    PaintRecorder() { qApp->installEventFilter(this); }
    ~PaintRecorder() override { qApp->removeEventFilter(this); }
    // Compares pointers only and never dereferences them, so objects destroyed since their paint
    // do no harm.
    bool Painted(const QWidget* widget) const { return std::count(m_painted.begin(), m_painted.end(), widget) > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted.push_back(watched);
        // Returning false lets the paint go on to the widget.
        return false;
    }

private:
    std::vector<const QObject*> m_painted;
};
} // namespace

// Started on a table, the editor shows its window first and then loads the table: the status
// bar's progress is painted while the rows are read (it is hidden again when they are).
TEST_F(SobrelFixture, StartedOnATableItsWindowShowsTheProgressOfTheLoad)
{
    ProvideBoth();
    const QString copy = Folder("MekrData.xls");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KALVENROD_BIN_DIR "/MekrData.xls"), copy));
    // Created before Start, because the progress is painted and hidden again within Start.
    PaintRecorder recorder;
    ASSERT_TRUE(Start({copy.toUtf8().constData(), "-tabulka:Mekr_Ot$"}));
    auto* frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsWindowVisible());
    CPercentProgressCtrl* progress = frame->m_wndStatusBar.Progress();
    ASSERT_NE(progress, nullptr);
    // Either widget of the control counts, since the paint may reach the inner client widget or
    // the outer one.
    EXPECT_TRUE(recorder.Painted(progress->GetClientWidget()) || recorder.Painted(progress->GetWidget()));
    EXPECT_FALSE(progress->IsWindowVisible());
    auto* document = dynamic_cast<CSobrelDoc*>(frame->MDIGetActive()->GetActiveDocument());
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->tableName, "Mekr_Ot$");
}

TEST_F(SobrelFixture, NumberTextsFollowTheLocaleSeparators)
{
    ProvideBoth();
    ASSERT_TRUE(Start());
    // Separators are set by hand so the results do not depend on the machine's locale.
    m_app->decimalPoint = ',';
    m_app->thousandSeparator = " ";
    CString text = "  1 234.5 ";
    // Outer spaces and the thousand separator are dropped and the point becomes the comma: "  1
    // 234.5 " gives "1234,5"; the call returns 0 here.
    EXPECT_EQ(m_app->NormalizeNumberText(text), 0);
    EXPECT_EQ(text, "1234,5");
    struct Case
    {
        const char* text;
        bool number;
    };
    // A number has a digit before its exponent and one in it.
    for (const Case& c : {Case{"1,5e-3", true}, Case{"1-5", false}, Case{"", false}, Case{"-2,5", true},
                          Case{"1,2,3", false}, Case{"1e", false}, Case{"12a", false}, Case{"1.5", true},
                          Case{"-", false}, Case{"e", false}, Case{",", false}, Case{"e5", false},
                          Case{"--5", false}, Case{",5", true}, Case{"5,", true}, Case{"1e999", false}})
        EXPECT_EQ(m_app->IsNumberText(c.text), c.number) << c.text;
    // Grouping and rounding: 999.999 with no decimals rounds to 1000 and so gains a separator,
    // 0.125 with two rounds up to 0.13, and -1234.5 is padded to 1.234,50.
    EXPECT_EQ(CSobrelApp::FormatNumber(1234567.891, 12, ',', " "), "1 234 567,891000000");
    EXPECT_EQ(CSobrelApp::FormatNumber(-1234.5, 2, ',', "."), "-1.234,50");
    EXPECT_EQ(CSobrelApp::FormatNumber(0.125, 2, '.', ""), "0.13");
    EXPECT_EQ(CSobrelApp::FormatNumber(999.999, 0, ',', " "), "1 000");
}

TEST_F(SobrelFixture, AChangedNamedFormatListIsWrittenBackInItsOrderAtExit)
{
    Provide({"Sobrel-CZ.so"});
    // The workbook is copied, not linked, because the exit writes to it; through a link the write
    // would reach the built file.
    ASSERT_TRUE(QFile::copy(QStringLiteral(KALVENROD_BIN_DIR "/Sobrel-CZ.xls"), ProgramFile("Sobrel-CZ.xls")));
    ASSERT_TRUE(Start());
    ASSERT_EQ(m_app->namedFormats.size(), 8u);
    // Stěna is already among the eight, since 8 entries minus the erased one give the 7 seen after
    // the restart, so this changes an entry rather than adding one.
    m_app->namedFormats["Stěna"] = "ff0000|ffffff|T|2";
    m_app->namedFormats.erase("Součet");
    // The change flag is set by hand; Stop then runs ExitInstance, where the list is written back.
    m_app->namedFormatsChanged = true;
    Stop();
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_app->namedFormats.size(), 7u);
    EXPECT_EQ(m_app->namedFormats["Stěna"], "ff0000|ffffff|T|2");
    // The changed entry keeps its third place in the written order.
    EXPECT_EQ(m_app->namedFormatOrder["Stěna"], 3);
    EXPECT_EQ(m_app->namedFormats.count("Součet"), 0u);
}
