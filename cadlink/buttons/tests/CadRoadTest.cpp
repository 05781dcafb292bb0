// The road of a CAD request: a CAD button of code 121, the bridge module and the stand-in CAD
// program that the test registry names.

#include "CadLinkFixture.h"

#include "platform/core/COleVariant.h"
#include "platform/core/MessageBox.h"
#include "platform/ole/ComRuntime.h"
#include "testing/ScopedEnvironment.h"
#include "testing/ScriptedAnswers.h"
#include "testing/StrangerListener.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QVariant>

#include <algorithm>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Adds nothing to the fixture; it only gives these tests their own suite name.
class CadRoadTest : public CadLinkFixture
{
};

const char* const NoDocument = "Není otevřen potřebný dokument,\notevřete si ho!";
const char* const NotRegistered = "?cad.Application není zaregistrováno!";
} // namespace

TEST_F(CadRoadTest, DistanceIsPickedWithoutABasePoint)
{
    // The two picked points are 3000 and 4000 apart on the axes, so the distance is sqrt(3000² +
    // 4000²) = 5000; a base of "missing" in the prompt event means the pick was given no base
    // point.
    Register(R"([{"distance": [[0, 0, 0], [3000, 4000, 0]]}])");
    EXPECT_DOUBLE_EQ(m_button.PoStiskuVzdal(), 5000.0);
    const QList<QJsonObject> prompts = EventsWith("prompt");
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_EQ(prompts[0].value("prompt").toString(), "Určete první bod!:");
    EXPECT_EQ(prompts[0].value("base").toString(), "missing");
    EXPECT_TRUE(MessageTexts().isEmpty());
}

TEST_F(CadRoadTest, AFailedDistancePickGivesItsFailureValue)
{
    struct Case
    {
        const char* name;
        const char* script;
        QStringList switches;
        double expected;
        QString message; // the one box shown, empty for none
        bool shortWaits = false; // the CAD program keeps silent: the waits are cut short
    };
    const QString noAnswer = "Automatizační server neodpověděl včas.";
    const Case cases[] = {
        {"Esc", R"([{"esc": true}])", {}, -3.0, ""},
        {"error code", R"([{"exception": {"wCode": 5, "scode": 0}}])", {}, -4.0, ""},
        {"status E_FAIL", R"([{"exception": {"wCode": 0, "scode": 2147500037}}])", {}, -2.0, ""},
        {"no document", "[]", {"--no-document"}, -1.0, NoDocument},
        {"killed during the pick", R"([{"die": true}])", {}, -1.0, "Spojení s automatizačním serverem se přerušilo."},
        {"no answer to the pick", R"([{"silent": true}])", {}, -1.0, noAnswer, true},
        {"hung", "[]", {"--hung"}, -1.0, noAnswer, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.shortWaits)
        {
            // Only for the silent cases: without this the reply wait would run its full 30
            // minutes.
            ComRuntime::SetReplyTimeout(300);
            ComRuntime::SetCallTimeout(300);
        }
        Register(c.script, c.switches);
        EXPECT_DOUBLE_EQ(m_button.PoStiskuVzdal(), c.expected);
        EXPECT_EQ(MessageTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

TEST_F(CadRoadTest, CountTakesTheObjectsOfASelectionWindowAndRemovesItsSet)
{
    // The window covers L1, B2 and B3 and leaves out L4 and C5, so the count is 3.
    Register(R"([{"window": [[0, 0, 0], [100, 100, 0]]}])");
    EXPECT_EQ(m_button.PoStiskuVyber(), 3);
    QStringList steps;
    for (const QJsonObject& e : EventsWith("set"))
        steps << e.value("event").toString() + (e.contains("on") ? (e.value("on").toBool() ? " on" : " off") : "");
    // The selection set is added, emptied, filled by the window, unhighlighted, emptied again and
    // deleted, so no set stays in the drawing.
    EXPECT_EQ(steps, (QStringList{"added", "emptied", "select", "selected", "highlight off", "emptied", "deleted"}));
    // A filter of "missing" means the selection was made with no filter passed.
    EXPECT_EQ(EventsWith("set", "select")[0].value("filter").toString(), "missing");
}

TEST_F(CadRoadTest, ALeftoverSetIsRemovedAndTheNextCountWorks)
{
    // --leftover puts a selection set into the drawing before the bridge connects.
    Register(R"([{"window": [[0, 0, 0], [100, 100, 0]]}])", {"--leftover"});
    // The first count returns -1 but deletes the leftover set once; the second count then works
    // and gives 3.
    EXPECT_EQ(m_button.PoStiskuVyber(), -1);
    EXPECT_EQ(EventsWith("set", "deleted").size(), 1);
    EXPECT_EQ(m_button.PoStiskuVyber(), 3);
}

TEST_F(CadRoadTest, ACancelledCountLeavesNoSetBehind)
{
    // The first count meets Esc; the second script step selects L1 and C5 for the next count.
    Register(R"([{"esc": true}, {"select": ["L1", "C5"]}])");
    EXPECT_EQ(m_button.PoStiskuVyber(), -1);
    EXPECT_EQ(MessageTexts(), QStringList{"Zadání přerušeno."});
    // The count of 2 shows the cancelled count left no set behind.
    EXPECT_EQ(m_button.PoStiskuVyber(), 2);
}

TEST_F(CadRoadTest, AttributesOfThePickedObject)
{
    struct Case
    {
        const char* select;
        VARTYPE type;
        QList<QVariant> table;
    };
    // A block with attributes gives a 3 by 2 BSTR table, one column per attribute; a line and an
    // empty pick give VT_EMPTY; a block without attributes gives VT_ERROR.
    const Case cases[] = {
        {R"(["B2"])", VT_ARRAY | VT_BSTR,
         {"AcDbAttribute", "CISLO", "1.01", "AcDbAttribute", "NAZEV", "Kuchyň"}},
        {R"(["L1"])", VT_EMPTY, {}},
        {"[]", VT_EMPTY, {}},
        {R"(["B3"])", VT_ERROR, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.select);
        TearDown();
        SetUp();
        Register(QString(R"([{"select": %1}])").arg(c.select));
        COleVariant result;
        VARIANT picked = m_button.PoStiskuAtrib();
        // Attach hands the returned VARIANT to the wrapper, which clears it when the case ends.
        result.Attach(picked);
        EXPECT_EQ(result.vt, c.type);
        int rows = 0, columns = 0;
        const QList<QVariant> items = ArrayItems(result, rows, columns);
        if (!c.table.isEmpty())
        {
            EXPECT_EQ(rows, 3);
            EXPECT_EQ(columns, 2);
        }
        EXPECT_EQ(items, c.table);
        // In every case, including the empty pick, the selection set is deleted exactly once.
        EXPECT_EQ(EventsWith("set", "deleted").size(), 1);
    }
}

TEST_F(CadRoadTest, OutlineDrawsItsLineWhileTheUserPicks)
{
    // Three points are picked, and Esc then ends the outline at the fourth prompt.
    Register(R"([{"point": [0, 0, 0]}, {"point": [4000, 0, 0]}, {"point": [4000, 3000, 0]}, {"esc": true}])");
    // Width and colour are set on the button before the press; the polyline events below check
    // that the drawn line got them.
    m_button.m_tloustka = 0.35;
    m_button.m_barva = 0x00FF00;
    COleVariant outline;
    VARIANT picked = m_button.PoStiskuObrys(1);
    outline.Attach(picked);
    int rows = 0, columns = 0;
    EXPECT_EQ(outline.vt, VT_ARRAY | VT_R8);
    EXPECT_EQ(ArrayItems(outline, rows, columns),
              (QList<QVariant>{0.0, 0.0, 0.0, 4000.0, 0.0, 0.0, 4000.0, 3000.0, 0.0}));
    EXPECT_EQ(columns, 3);

    QStringList prompts, bases;
    for (const QJsonObject& e : EventsWith("prompt"))
        prompts << e.value("prompt").toString(), bases << e.value("base").toString();
    EXPECT_EQ(prompts, (QStringList{"Určete 1. bod!:", "Určete 2. bod!:", "Určete 3. bod!:", "Určete 4. bod!:"}));
    EXPECT_EQ(bases[0], "missing");
    // From the second prompt on, the pick has a base point, the last point picked.
    EXPECT_NE(bases[1], "missing"); // a rubber band from the last point
    EXPECT_EQ(EventsWith("polyline", "colour")[0].value("value").toInteger(), 0x00FF00);
    EXPECT_DOUBLE_EQ(EventsWith("polyline", "width")[0].value("value").toDouble(), 0.35);
    // The last vertex event is checked for 4 vertices, although 3 points were picked.
    EXPECT_EQ(EventsWith("polyline", "vertex").last().value("vertices").toArray().size(), 4);
    EXPECT_EQ(EventsWith("polyline", "highlight").size(), 2);
    // The temporary polyline is highlighted twice and deleted once, so it does not stay in the
    // drawing.
    EXPECT_EQ(EventsWith("polyline", "deleted").size(), 1);
    EXPECT_TRUE(MessageTexts().isEmpty());
}

TEST_F(CadRoadTest, OutlineCancelledBeforeItsFirstPointHasNoPoints)
{
    Register(R"([{"esc": true}])");
    VARIANT picked = m_button.PoStiskuObrys(1);
    // Esc before any point gives VT_ERROR, and no polyline is ever made.
    EXPECT_EQ(picked.vt, VT_ERROR);
    EXPECT_TRUE(EventsWith("polyline").isEmpty());
}

TEST_F(CadRoadTest, TwoPointPickKeepsThePointPickedBeforeEsc)
{
    // Esc at the second prompt still returns the first point: one point of three rows.
    Register(R"([{"point": [1, 2, 3]}, {"esc": true}])");
    COleVariant points;
    VARIANT picked = m_button.PoStisku2Body();
    points.Attach(picked);
    int rows = 0, columns = 0;
    EXPECT_EQ(ArrayItems(points, rows, columns), (QList<QVariant>{1.0, 2.0, 3.0}));
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(EventsWith("prompt")[0].value("prompt").toString(), "Určete levý bod!:");
    EXPECT_EQ(EventsWith("prompt")[1].value("prompt").toString(), "Určete pravý bod!:");
}

TEST_F(CadRoadTest, ACommandIsTypedIntoTheCadWindowAndTheDrawingRefreshed)
{
    Register("[]", {"--copydata-reply", "7"});
    VARIANT command;
    VariantInit(&command);
    EXPECT_EQ(m_button.PoStiskuPosli("ABCD  ", command), 7);
    const QList<QJsonObject> typed = EventsWith("copydata");
    ASSERT_EQ(typed.size(), 1);
    EXPECT_EQ(typed[0].value("copydata").toObject().value("hex").toString(), "414243442000");
    // The typed text is compared byte by byte as hex, and the message's data field must be 1.
    EXPECT_EQ(typed[0].value("copydata").toObject().value("data").toInteger(), 1);
    const QList<QJsonObject> events = Events();
    const auto refresh = std::find_if(events.begin(), events.end(), [](const QJsonObject& e) { return e.contains("refresh"); });
    const auto copy = std::find_if(events.begin(), events.end(), [](const QJsonObject& e) { return e.contains("copydata"); });
    // The drawing must be refreshed, and only after the command was typed.
    EXPECT_TRUE(refresh != events.end() && refresh > copy);
}

TEST_F(CadRoadTest, ACommandWithoutACadWindowIsNotSent)
{
    // Without a window, PoStiskuPosli returns -1, types nothing and shows no box.
    Register("[]", {"--no-window"});
    VARIANT command;
    VariantInit(&command);
    EXPECT_EQ(m_button.PoStiskuPosli("ZOOM", command), -1);
    EXPECT_TRUE(EventsWith("copydata").isEmpty());
    EXPECT_TRUE(MessageTexts().isEmpty());
}

TEST_F(CadRoadTest, DrawingVariableIsSetReadAndFound)
{
    Register();
    COleVariant scale(2.5);
    // A non-empty VARIANT makes PoStiskuPosli set a drawing variable, which returns 0.
    EXPECT_EQ(m_button.PoStiskuPosli("MERITKO", scale), 0);
    COleVariant read;
    VARIANT value = m_button.PoStiskuNacti("MERITKO");
    read.Attach(value);
    EXPECT_EQ(read.vt, VT_R8);
    EXPECT_DOUBLE_EQ(read.dblVal, 2.5);
    COleVariant found;
    // The trailing spaces are dropped before the lookup, as the last getvar event shows the bare
    // name.
    value = m_button.PoStiskuNajdi("MERITKO  ", "nepoužito");
    found.Attach(value);
    EXPECT_EQ(found.vt, VT_R8);
    EXPECT_DOUBLE_EQ(found.dblVal, 2.5);
    EXPECT_EQ(EventsWith("getvar").last().value("getvar").toString(), "MERITKO");

    // An unknown variable gives VT_ERROR and one box naming it.
    value = m_button.PoStiskuNacti("NEZNAMA");
    EXPECT_EQ(value.vt, VT_ERROR);
    EXPECT_EQ(MessageTexts(), QStringList{"Příkaz\n'NEZNAMA'\nnebyl proveden!"});
}

TEST_F(CadRoadTest, WithoutARegisteredCadProgramEveryOperationFails)
{
    // No Register call here, so the registry names no CAD program for any press.
    VARIANT empty;
    VariantInit(&empty);
    COleVariant number(LONG(1));
    struct Case
    {
        const char* name;
        std::function<QVariant()> call;
        QVariant failure;
    };
    // Takes a copy, clears it so the returned VARIANT is freed, and keeps only its type.
    auto type = [](VARIANT v)
    {
        const VARTYPE vt = v.vt;
        VariantClear(&v);
        return QVariant(int(vt));
    };
    // Each press's failure value: 0 for Start, nothing for Konec, -1 for counts and lengths,
    // VT_ERROR for most VARIANTs, and VT_EMPTY for PoStisku2Body.
    const Case cases[] = {
        {"Start", [&] { return QVariant(qint64(m_button.PoStiskuStart("", 0))); }, qint64(0)},
        {"Konec", [&] { m_button.PoStiskuKonec(); return QVariant(); }, QVariant()},
        {"Povel", [&] { return QVariant(qint64(m_button.PoStiskuPosli("ZOOM", empty))); }, qint64(-1)},
        {"Dosad", [&] { return QVariant(qint64(m_button.PoStiskuPosli("MERITKO", number))); }, qint64(-1)},
        {"Nacti", [&] { return type(m_button.PoStiskuNacti("MERITKO")); }, int(VT_ERROR)},
        {"Najdi", [&] { return type(m_button.PoStiskuNajdi("MERITKO", "")); }, int(VT_ERROR)},
        {"Pocet", [&] { return QVariant(qint64(m_button.PoStiskuVyber())); }, qint64(-1)},
        {"Atrib", [&] { return type(m_button.PoStiskuAtrib()); }, int(VT_ERROR)},
        {"Vzdal", [&] { return QVariant(m_button.PoStiskuVzdal()); }, -1.0},
        {"2Body", [&] { return type(m_button.PoStisku2Body()); }, int(VT_EMPTY)},
        {"Obrys", [&] { return type(m_button.PoStiskuObrys(1)); }, int(VT_ERROR)},
        {"Point", [&] { return type(m_button.PoStiskuPoint()); }, int(VT_ERROR)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Forgetting the earlier boxes lets each case check that it showed exactly the one box.
        ScriptedAnswers::ForgetShown();
        EXPECT_EQ(c.call(), c.failure);
        EXPECT_EQ(MessageTexts(), QStringList{NotRegistered});
    }
    ScriptedAnswers::ForgetShown();
    // PoStiskuUtvor is expected to fail without any box.
    EXPECT_EQ(type(m_button.PoStiskuUtvor()), int(VT_EMPTY));
    EXPECT_TRUE(MessageTexts().isEmpty());
}

TEST_F(CadRoadTest, AStoppedCadProgramIsStartedButNotToQuit)
{
    Register();
    // Konec on a program that is not running neither starts it nor shows a box.
    m_button.PoStiskuKonec();
    EXPECT_FALSE(StandInStarted());
    EXPECT_TRUE(MessageTexts().isEmpty());

    EXPECT_EQ(m_button.PoStiskuStart("", 0), 0);
    EXPECT_TRUE(StandInStarted());
    m_button.PoStiskuKonec();
    EXPECT_EQ(EventsWith("quit").size(), 1);
}

TEST_F(CadRoadTest, OpeningADrawingWithoutADocumentShowsThePath)
{
    Register("[]", {"--no-document"});
    // Leading spaces are dropped from the path, and with no document open the box shows that path.
    EXPECT_EQ(m_button.PoStiskuStart("  /projekty/dum.dwg", 0), 0);
    EXPECT_EQ(MessageTexts(), QStringList{"/projekty/dum.dwg"});
}

// Another local user could listen where the CAD program should and feed the dialogs lengths and
// counts: the bridge talks only to a CAD program of the same user, and a bare socket name lies
// in a folder of the user's own.
TEST_F(CadRoadTest, ASocketOfAnotherUserIsRefusedAndNamed)
{
    const QString temp = m_root.path() + "/tmp";
    QDir().mkpath(temp);
    // With no runtime folder named, a bare socket name falls back to a kalvenrod-<euid> folder
    // under TMPDIR.
    const ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", "");
    const ScopedEnvironment tempFolder("TMPDIR", temp.toUtf8().constData());
    const QString squatted = temp + QStringLiteral("/kalvenrod-%1").arg(::geteuid());
    const QString refused =
        "Spojení s programem CAD přes soket %1 bylo odmítnuto: soket nepatří vašemu uživateli nebo leží ve složce, "
        "kterou může obsadit jiný uživatel.";
    struct Case
    {
        const char* name;
        QString registered; // the registry's socket
        QString stranger;   // where another user listens
        bool squat;         // another user made the runtime folder first
        QString named;      // what the message names
    };
    // In the first case, another user listens on the registered path itself. In the second, the
    // fallback folder was made first by another user, who listens on the bare name in the
    // temporary folder.
    const Case cases[] = {
        {"a path another user listens on", m_root.path() + "/cad.sock", m_root.path() + "/cad.sock", false,
         m_root.path() + "/cad.sock"},
        {"a bare name without a folder of the user's own", "kad14", temp + "/kad14", true, "kad14"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ComRuntime::SetReplyTimeout(300);
        ComRuntime::SetCallTimeout(300);
        // Removes the folder left by the previous case, so only a squat case has it.
        QDir(squatted).removeRecursively();
        if (c.squat)
        {
            // The squatted folder is made world-writable and owned by the stranger's user id.
            ASSERT_TRUE(QDir().mkpath(squatted));
            ::chmod(squatted.toUtf8().constData(), 0777);
            ASSERT_EQ(::chown(squatted.toUtf8().constData(), StrangerListener::kStranger, StrangerListener::kStranger), 0);
        }
        StrangerListener stranger(c.stranger.toStdString());
        ASSERT_TRUE(stranger.Listening());
        Register("[]", {}, c.registered);
        EXPECT_DOUBLE_EQ(m_button.PoStiskuVzdal(), -1.0);
        EXPECT_EQ(MessageTexts(), QStringList{refused.arg(c.named)});
        EXPECT_FALSE(stranger.Heard());
        EXPECT_FALSE(StandInStarted());
    }

    // With a folder of the user's own, the CAD program listening on its bare name there is used.
    TearDown();
    SetUp();
    // The folder now belongs to the user with mode 0700, so the bare name in it is accepted.
    QDir(squatted).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(squatted));
    ::chmod(squatted.toUtf8().constData(), 0700);
    Register(R"([{"distance": [[0, 0, 0], [3000, 4000, 0]]}])", {}, "kad14", squatted + "/kad14");
    EXPECT_DOUBLE_EQ(m_button.PoStiskuVzdal(), 5000.0);
    EXPECT_TRUE(MessageTexts().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(squatted + "/kad14"));
}

// A CAD program registered with a bare socket name listens where the bridge looks for it, in the
// user's runtime folder, and never at that name in the temporary folder, where another user may
// listen already.
TEST_F(CadRoadTest, ABareSocketNameMeansTheSameFolderAtBothEnds)
{
    const QString temp = m_root.path() + "/tmp";
    const QString runtime = m_root.path() + "/runtime";
    QDir().mkpath(temp);
    QDir().mkpath(runtime);
    ::chmod(runtime.toUtf8().constData(), 0700);
    const ScopedEnvironment tempFolder("TMPDIR", temp.toUtf8().constData());
    struct Case
    {
        const char* name;
        QByteArray runtimeFolder; // XDG_RUNTIME_DIR
        QString folder;            // where the bare name lies
    };
    // With a runtime folder named, the bare name lies there; without one, it lies in the
    // kalvenrod-<euid> folder under TMPDIR.
    const Case cases[] = {
        {"the runtime folder named", runtime.toUtf8(), runtime},
        {"without one named", "", temp + QStringLiteral("/kalvenrod-%1").arg(::geteuid())},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ComRuntime::SetStartTimeout(5000);
        const ScopedEnvironment runtimeFolder("XDG_RUNTIME_DIR", c.runtimeFolder.constData());
        // A stranger already listens on the bare name directly under TMPDIR, in both cases.
        StrangerListener stranger((temp + "/kad14").toStdString());
        ASSERT_TRUE(stranger.Listening());
        Register(R"([{"distance": [[0, 0, 0], [3000, 4000, 0]]}])", {}, "kad14", "kad14");
        EXPECT_DOUBLE_EQ(m_button.PoStiskuVzdal(), 5000.0);
        EXPECT_TRUE(MessageTexts().isEmpty());
        EXPECT_TRUE(QFileInfo::exists(c.folder + "/kad14"));
        EXPECT_TRUE(QFileInfo::exists(temp + "/kad14"));
        EXPECT_FALSE(stranger.Heard());
    }
    ComRuntime::SetStartTimeout(30000);
}
