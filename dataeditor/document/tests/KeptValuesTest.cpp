// Values as they were stored and meant, through the editor's commands: dates keep their time of
// day, formulas are applied only when read whole and a failing one is told once, a table opened
// from a database is saved where it can be, and a cell shows what it holds or says that it
// cannot.
#include "DocumentFixture.h"

#include "dataeditor/app/LanguageText.h"
#include "dataeditor/app/QuotedExcerpt.h"
#include "dataeditor/controls/ControlIds.h"
#include "dataeditor/view/ViewIds.h"
#include "platform/frame/FrameIds.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cstdio>
#include <functional>

namespace
{
class KeptValues : public DocumentFixture
{
public:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        UserLocale::SetCurrent(UserLocale::Czech());
    }
    void TearDown() override
    {
        DocumentFixture::TearDown();
        UserLocale::ResetToSystem();
    }
    // The editor started on a one-sheet workbook that the python3-xlwt script writes to argv[1].
    CSobrelView* OpenWorkbook(const char* script)
    {
        RunPython(script, {m_path});
        if (!Start())
            return nullptr;
        CSobrelDoc* document = Open();
        return m_view = document ? document->View() : nullptr;
    }
    // The editor started on a database table opened through File > Open; the SQL statements
    // run on the database file first (python3's sqlite3).
    CSobrelView* ImportDatabase(const QString& database, const std::string& sql = "")
    {
        if (!sql.empty())
            RunPython("import sys, sqlite3\nc = sqlite3.connect(sys.argv[1])\nc.executescript(sys.argv[2])\nc.commit()\n",
                      {database, QString::fromStdString(sql)});
        if (!Start())
            return nullptr;
        CSobrelDoc* document = ImportFile(database);
        return m_view = document ? document->View() : nullptr;
    }
    void Fill(int row, int col, const char* text) { FillCell(m_view, row, col, text); }
    // The text typed into the cell, the window on screen.
    void Type(int row, int col, const char* text)
    {
        m_view->GetParentFrame()->ShowWindow(SW_SHOW);
        m_app->m_pMainWnd->ShowWindow(SW_SHOW);
        TypeIntoCell(m_view, row, col, text);
    }
    void Command(UINT id) { m_view->SendMessage(WM_COMMAND, id); }
    // The calculator's formula over the selected cells; false when the calculator refused it
    // (it stayed open and was cancelled).
    bool ApplyFormula(const std::string& formula)
    {
        bool refused = false;
        DialogScript::OnNext(IDD_CALCULATOR, [&formula, &refused](CDialog& dialog) {
            dialog.SetDlgItemText(IDC_CALC_FORMULA, formula.c_str());
            dialog.SendMessage(WM_COMMAND, IDOK);
            refused = dialog.GetSafeHwnd() != nullptr;
            return refused ? IDCANCEL : IDOK;
        });
        Command(ID_CALCULATOR);
        return !refused;
    }
    CString Cell(int row, int col) const { return m_view->Grid()->GetItemText(row, col); }
    std::string Column(int col) const
    {
        std::string texts;
        for (int r = 1; r < m_view->Grid()->GetRowCount(); ++r)
            texts += std::string(Cell(r, col)) + "|";
        return texts;
    }
    CString LastBox() const
    {
        return ScriptedAnswers::ShownBoxes().empty() ? CString() : ScriptedAnswers::ShownBoxes().back().text;
    }

    CSobrelView* m_view = nullptr;

    void UntouchedDateKeepsItsTime();
    void TypedDateShowsAndSavesItsTime();
    void DatabaseDatesKeepTheirTimesInAWorkbook();
    void OperandMissingInsideAFormulaIsRefused();
    void FailingFormulaIsToldOnceAndChangesNothing();
    void SaveOfADatabaseTableSaysWhatItDoes();
    void MemoWithANulShowsWhole();
    void InfinityIsMarkedAndRefusedAtSave();
    void CurrencyBeyondItsRangeShowsItsNumber();
    void TooLongTextIsQuotedCut();
    void UntouchedTextsKeepTheSymbolForNullAndTheNul();
    void EditedTextsTakeTheSymbolForTheNul();
    // The workbook of the kept serials (dates1904: of the 1904 date system) opened, the name in
    // its first row edited, saved, and every serial read back as it was.
    // The kept serials written (then the serials after), a name edited and the document saved.
    void EditANameOfKeptSerialsAndSave(bool dates1904, const std::vector<double>& after = {});
    void EditNameOfKeptSerialsAndSave(bool dates1904);
    void KeptDatesAreSavedAsDateCells();
    void KeptDatesOfThe1904SystemKeepTheirSerials();
    void ASerialBeyondTheCalendarLeavesThe1904SerialsAsTheyWere();
    void PasteAndReplaceKeepTheCharactersTheyDidNotMatch();
    void NumberColumnsWithEmptyFirstRowsStayNumbers();
    void ColumnsOfEveryKindWithEmptyFirstRowsKeepTheirCells();
    void DateBeforeTheWorkbookCalendarIsRefusedWithItsReason();

    void Focus(int row, int col) { FocusCell(m_view, row, col); }
};

// The exact text of a double, for a script to read back.
QString Exact(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return QString::fromLatin1(text);
}

const char* const datedWorkbook = R"(
import sys, xlwt, datetime
book = xlwt.Workbook(encoding='utf-8')
s = book.add_sheet('T')
when = xlwt.easyxf(num_format_str='D.M.YYYY H:MM')
s.write(0, 0, 'Název'); s.write(0, 1, 'Kdy')
s.write(1, 0, 'a'); s.write(1, 1, datetime.datetime(2024, 3, 15, 10, 30), when)
s.write(2, 0, 'b'); s.write(2, 1, datetime.datetime(2024, 3, 16), when)
s.write(3, 0, 'c'); s.write(3, 1, datetime.datetime(2024, 3, 17, 23, 59, 59), when)
book.save(sys.argv[1])
)";

void KeptValues::UntouchedDateKeepsItsTime()
{
    ASSERT_NE(OpenWorkbook(datedWorkbook), nullptr);
    EXPECT_EQ(Column(2), "15.3.2024 10:30:00|16.3.2024|17.3.2024 23:59:59|");
    Fill(2, 1, "bb");
    Command(ID_FILE_SAVE);
    EXPECT_FALSE(m_view->Document()->IsModified());
    const std::string saved = Xlrd(m_path);
    EXPECT_NE(saved.find("T|'a'|45366.4375\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("T|'bb'|45367.0\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("T|'c'|45368.99998842"), std::string::npos) << saved;
}

void KeptValues::TypedDateShowsAndSavesItsTime()
{
    ASSERT_NE(OpenWorkbook(datedWorkbook), nullptr);
    Fill(2, 2, "16.3.2024 8:15");
    EXPECT_EQ(Cell(2, 2), "16.3.2024 8:15:00");
    Command(ID_FILE_SAVE);
    const std::string saved = Xlrd(m_path);
    EXPECT_NE(saved.find("T|'b'|45367.34375\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("T|'a'|45366.4375\n"), std::string::npos) << saved;
}

void KeptValues::DatabaseDatesKeepTheirTimesInAWorkbook()
{
    const QString database = Folder("data.mdb");
    ASSERT_TRUE(MakeDatabase(database, "Data", {{"Název", 10, 50, -2}, {"Kdy", 8, 8, -2}},
                             {{"a", "45366.5"}, {"b", "1.5"}, {"c", "45366"}}));
    ASSERT_NE(ImportDatabase(database), nullptr);
    EXPECT_EQ(Column(2), "15.3.2024 12:00:00|31.12.1899 12:00:00|15.3.2024|");
    Fill(3, 1, "cc");
    const QString workbook = Folder("data.xls");
    CommonDialogScript::AnswerNext(IDOK, workbook.toUtf8().constData());
    Command(ID_FILE_SAVE);
    EXPECT_FALSE(m_view->Document()->IsModified());
    // The workbook's serials: 31.12.1899 is the serial 0 of the 1900 date system.
    const std::string saved = Xlrd(workbook);
    EXPECT_NE(saved.find("|'a'|45366.5\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("|'b'|0.5\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("|'cc'|45366.0\n"), std::string::npos) << saved;
}

void KeptValues::OperandMissingInsideAFormulaIsRefused()
{
    ASSERT_TRUE(Start());
    m_view = Open("A$")->View();
    const std::string prices = Column(2);
    for (const char* formula : {"X**2", "()", "*5", "/5", "^2", "X*/2", "SIN()", "2*()", "1+*2", "X*+3"})
    {
        SCOPED_TRACE(formula);
        ScriptedAnswers::Reset();
        m_view->Grid()->SetSelectedRange(1, 2, 3, 2);
        EXPECT_FALSE(ApplyFormula(formula));
        CString invalid;
        invalid.LoadString(IDS_CALC_INVALID);
        EXPECT_EQ(LastBox(), invalid);
        EXPECT_EQ(Column(2), prices);
        EXPECT_TRUE(m_view->Journal().empty());
        EXPECT_FALSE(m_view->Document()->IsModified());
    }
}

void KeptValues::FailingFormulaIsToldOnceAndChangesNothing()
{
    ASSERT_NE(OpenWorkbook(R"(
import sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
s = book.add_sheet('N')
s.write(0, 0, 'Hodnota;2')
for r in range(500):
    s.write(r + 1, 0, r + 0.5)
book.save(sys.argv[1])
)"),
              nullptr);
    const std::string values = Column(1);
    for (int i = 0; i < 600; ++i)
        ScriptedAnswers::AnswerBox(IDOK);
    m_view->Grid()->SetSelectedRange(1, 1, 500, 1);
    ApplyFormula("1/0");
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    ASSERT_FALSE(LanguageText(IDS_FORMULA_FAILED_CELLS).IsEmpty());
    CString count;
    count.Format(LanguageText(IDS_FORMULA_FAILED_CELLS), 500);
    EXPECT_GE(LastBox().Find(count), 0) << LastBox();
    EXPECT_GE(LastBox().Find(" (Division durch Null)"), 0) << LastBox();
    EXPECT_EQ(Column(1), values);
    EXPECT_TRUE(m_view->Journal().empty());

    // One failing cell among good ones: still told once, and the good ones do not change.
    ScriptedAnswers::Reset();
    ScriptedAnswers::AnswerBox(IDOK);
    m_view->Grid()->SetSelectedRange(1, 1, 3, 1);
    ApplyFormula("LN(X-1)");
    EXPECT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    EXPECT_EQ(Column(1), values);
    EXPECT_TRUE(m_view->Journal().empty());
}

void KeptValues::SaveOfADatabaseTableSaysWhatItDoes()
{
    const QString database = Folder("ceník.mdb");
    ASSERT_TRUE(MakeDatabase(database, "Ceny", {{"Název", 10, 50, -2}, {"Cena", 7, 8, 2}}, {{"Radiátor", "99,5"}}));
    ASSERT_NE(ImportDatabase(database), nullptr);
    const QByteArray before = Bytes(database);
    Fill(1, 1, "Kotel");
    // Save asks where the workbook goes; the database's own path is refused with a message
    // that offers another name, and the next name takes the table.
    const QString workbook = Folder("ceník.xls");
    CommonDialogScript::AnswerNext(IDOK, database.toUtf8().constData());
    ScriptedAnswers::AnswerBox(IDOK);
    CommonDialogScript::AnswerNext(IDOK, workbook.toUtf8().constData());
    Command(ID_FILE_SAVE);
    ASSERT_FALSE(ScriptedAnswers::ShownBoxes().empty());
    ASSERT_FALSE(LanguageText(IDS_SAVE_NOT_A_WORKBOOK).IsEmpty());
    EXPECT_EQ(LastBox(), LanguageFormat(IDS_SAVE_NOT_A_WORKBOOK, database.toUtf8().constData()));
    EXPECT_EQ(Bytes(database), before);
    EXPECT_FALSE(m_view->Document()->IsModified());
    EXPECT_NE(Xlrd(workbook).find("Ceny|'Kotel'|99.5"), std::string::npos) << Xlrd(workbook);

    // Cancelled: nothing is written, and the table stays modified.
    Fill(1, 1, "Ventil");
    ScriptedAnswers::Reset();
    CommonDialogScript::AnswerNext(IDOK, database.toUtf8().constData());
    ScriptedAnswers::AnswerBox(IDCANCEL);
    Command(ID_FILE_SAVE_AS);
    EXPECT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    EXPECT_EQ(Bytes(database), before);
    EXPECT_TRUE(m_view->Document()->IsModified());
}

void KeptValues::MemoWithANulShowsWhole()
{
    const QString database = Folder("pozn.mdb");
    ASSERT_TRUE(MakeDatabase(database, "Pozn", {{"Text", 12, 0, -2}}, {{"x"}}));
    ASSERT_NE(ImportDatabase(database, "UPDATE Pozn SET Text = 'před' || char(0) || 'po';"), nullptr);
    EXPECT_EQ(Cell(1, 1), "před\u2400po");
    const QString workbook = Folder("pozn.xls");
    CommonDialogScript::AnswerNext(IDOK, workbook.toUtf8().constData());
    Command(ID_FILE_SAVE);
    EXPECT_NE(Xlrd(workbook).find("Pozn|'před\\x00po'"), std::string::npos) << Xlrd(workbook);
}

void KeptValues::InfinityIsMarkedAndRefusedAtSave()
{
    const QString database = Folder("nek.mdb");
    ASSERT_TRUE(MakeDatabase(database, "Nek", {{"Název", 10, 50, -2}, {"Hodnota", 7, 8, -2}},
                             {{"a", "1"}, {"b", "2"}, {"c", "3"}}));
    ASSERT_NE(ImportDatabase(database, "UPDATE Nek SET Hodnota = 9e999 WHERE rowid = 1;"
                                       "UPDATE Nek SET Hodnota = -9e999 WHERE rowid = 2;"),
              nullptr);
    EXPECT_EQ(Cell(1, 2), "\u221e");
    EXPECT_EQ(Cell(2, 2), "-\u221e");
    const QString workbook = Folder("nek.xls");
    CommonDialogScript::AnswerNext(IDOK, workbook.toUtf8().constData());
    Command(ID_FILE_SAVE);
    EXPECT_GE(LastBox().Find("\u221e"), 0) << LastBox();
    EXPECT_TRUE(m_view->Document()->IsModified());
    EXPECT_FALSE(QFile::exists(workbook));
}

void KeptValues::CurrencyBeyondItsRangeShowsItsNumber()
{
    const QString database = Folder("mena.mdb");
    ASSERT_TRUE(MakeDatabase(database, "Mena", {{"Název", 10, 50, -2}, {"Cena", 5, 8, -2}}, {{"a", "1"}, {"b", "2"}}));
    ASSERT_NE(ImportDatabase(database, "UPDATE Mena SET Cena = 1e20 WHERE rowid = 1;"), nullptr);
    EXPECT_FALSE(Cell(1, 2).IsEmpty());
    EXPECT_EQ(Cell(1, 2).Left(3), "100");
    const QString workbook = Folder("mena.xls");
    CommonDialogScript::AnswerNext(IDOK, workbook.toUtf8().constData());
    Command(ID_FILE_SAVE);
    // A workbook's currency column cannot hold it: the save says so, with the data layer's
    // reason, and writes nothing.
    EXPECT_FALSE(ScriptedAnswers::ShownBoxes().empty());
    EXPECT_GE(LastBox().Find("je mimo rozsah sloupce"), 0) << "the data layer's reason: " << LastBox();
    EXPECT_TRUE(m_view->Document()->IsModified());
}

void KeptValues::TooLongTextIsQuotedCut()
{
    const QString database = Folder("dlouhy.mdb");
    ASSERT_TRUE(MakeDatabase(database, "Dlouhy", {{"Text", 12, 0, -2}}, {{"x"}}));
    ASSERT_NE(ImportDatabase(database, "UPDATE Dlouhy SET Text = 'Dlouhý ' || replace(hex(zeroblob(35000)), '0', 'x');"),
              nullptr);
    const std::string longText = "Dlouhý " + std::string(70000, 'x');
    ASSERT_EQ(Cell(1, 1).str(), longText);
    CommonDialogScript::AnswerNext(IDOK, Folder("dlouhy.xls").toUtf8().constData());
    Command(ID_FILE_SAVE);
    ASSERT_FALSE(ScriptedAnswers::ShownBoxes().empty());
    EXPECT_LT(LastBox().GetLength(), 1000) << LastBox().GetLength();
    EXPECT_GE(LastBox().Find(QuotedExcerpt(longText.c_str())), 0) << LastBox();
    EXPECT_GE(LastBox().Find("se do buňky sešitu nevejde"), 0) << "the data layer's reason: " << LastBox();
    EXPECT_TRUE(m_view->Document()->IsModified());
}

// Texts read with the symbol for null (U+2400) itself, with a NUL, and with both: each shows
// the symbol.
const char* const nullSymbolWorkbook = R"(
import sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
s = book.add_sheet('T')
s.write(0, 0, 'Text'); s.write(0, 1, 'Jiný')
for r, text in enumerate(['a\u2400b', 'a\x00b', '\x00\u2400']):
    s.write(r + 1, 0, text); s.write(r + 1, 1, 'x')
book.save(sys.argv[1])
)";

void KeptValues::UntouchedTextsKeepTheSymbolForNullAndTheNul()
{
    ASSERT_NE(OpenWorkbook(nullSymbolWorkbook), nullptr);
    EXPECT_EQ(Column(1), "a\u2400b|a\u2400b|\u2400\u2400|");
    const QString copy = Folder("kopie.xls");
    CommonDialogScript::AnswerNext(IDOK, copy.toUtf8().constData());
    Command(ID_FILE_SAVE_AS);
    std::string saved = Xlrd(copy);
    EXPECT_NE(saved.find("T|'a\u2400b'|'x'\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("T|'a\\x00b'|'x'\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("T|'\\x00\u2400'|'x'\n"), std::string::npos) << saved;

    // The other cell of each row edited.
    for (int row = 1; row <= 3; ++row)
        Fill(row, 2, "y");
    Command(ID_FILE_SAVE);
    EXPECT_FALSE(m_view->Document()->IsModified());
    saved = Xlrd(copy);
    EXPECT_NE(saved.find("T|'a\u2400b'|'y'\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("T|'a\\x00b'|'y'\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("T|'\\x00\u2400'|'y'\n"), std::string::npos) << saved;
}

void KeptValues::EditedTextsTakeTheSymbolForTheNul()
{
    ASSERT_NE(OpenWorkbook(nullSymbolWorkbook), nullptr);
    Type(1, 1, "x\u2400y");
    EXPECT_EQ(Cell(1, 1), "x\u2400y");
    Fill(2, 1, "f\u2400g");
    // An edit undone gives the text back as it was read.
    Type(3, 1, "z");
    Command(ID_EDIT_UNDO);
    Fill(3, 1, "w");
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(Cell(3, 1), "\u2400\u2400");
    Command(ID_FILE_SAVE);
    EXPECT_FALSE(m_view->Document()->IsModified());
    const std::string saved = Xlrd(m_path);
    EXPECT_NE(saved.find("T|'x\\x00y'|'x'\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("T|'f\\x00g'|'x'\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("T|'\\x00\u2400'|'x'\n"), std::string::npos) << saved;
}

// Date serials that a spreadsheet stores in a date column: times with a fraction of a second,
// whole-minute times computed as day + h/24 + m/1440, times of day alone (the serials below 1),
// and the serials around 60, the 1900 system's 29.2.1900, which no date has.
const double keptSerials[] = {45366.0000054,
                              45368 + 86399.999 / 86400,
                              45366 + 1.0 / 24 + 28.0 / 1440,
                              45366 + 23.0 / 24 + 59.0 / 1440,
                              60,
                              60.75,
                              59.5,
                              61.25,
                              0.5,
                              45366.4375,
                              1.0 / 24 + 28.0 / 1440,
                              0.1,
                              1.0 / 86400000,
                              59.9999,
                              60.0000001,
                              31305.999999999996};

// The kept serials in a one-sheet workbook that python3-xlwt writes (dates1904: in the 1904 date
// system), each in its own row beside a name, then the serials after.
void WriteKeptSerials(const QString& path, bool dates1904, const std::vector<double>& after = {})
{
    QStringList arguments{path, dates1904 ? "1904" : "1900"};
    for (double serial : keptSerials)
        arguments << Exact(serial);
    for (double serial : after)
        arguments << Exact(serial);
    RunPython(R"(
import sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
book.dates_1904 = sys.argv[2] == '1904'
s = book.add_sheet('T')
when = xlwt.easyxf(num_format_str='D.M.YYYY H:MM:SS')
s.write(0, 0, 'Název'); s.write(0, 1, 'Kdy')
for r, serial in enumerate(sys.argv[3:]):
    s.write(r + 1, 0, 'r%d' % r); s.write(r + 1, 1, float(serial), when)
book.save(sys.argv[1])
)",
              arguments);
}

// The date cells of the sheet T as xlrd reads them: date cells holding the serials that serialOf
// gives for the kept ones.
template <class SerialOf> void ExpectKeptSerials(const QJsonArray& sheet, SerialOf serialOf)
{
    ASSERT_EQ(sheet.size(), qsizetype(std::size(keptSerials) + 1));
    for (std::size_t r = 0; r < std::size(keptSerials); ++r)
    {
        const QJsonArray cell = sheet.at(qsizetype(r + 1)).toArray().at(1).toArray();
        SCOPED_TRACE(Exact(keptSerials[r]).toStdString());
        EXPECT_EQ(cell.at(0).toInt(), 3) << "xlrd's cell type (3: a date)";
        EXPECT_EQ(cell.at(1).toDouble(), serialOf(keptSerials[r])) << Exact(cell.at(1).toDouble()).toStdString();
    }
}

void KeptValues::EditANameOfKeptSerialsAndSave(bool dates1904, const std::vector<double>& after)
{
    WriteKeptSerials(m_path, dates1904, after);
    ASSERT_TRUE(Start());
    CSobrelDoc* document = Open();
    ASSERT_NE(document, nullptr);
    m_view = document->View();
    Fill(1, 1, "upraveno");
    Command(ID_FILE_SAVE);
    ASSERT_FALSE(document->IsModified());
}

void KeptValues::EditNameOfKeptSerialsAndSave(bool dates1904)
{
    EditANameOfKeptSerialsAndSave(dates1904);
    if (HasFatalFailure())
        return;
    ExpectKeptSerials(XlrdCells(m_path, "T"), [](double serial) { return serial; });
}

void KeptValues::KeptDatesAreSavedAsDateCells()
{
    EditNameOfKeptSerialsAndSave(false);
    if (HasFatalFailure())
        return;
    // Saved once more after another edit: the workbook written by the editor keeps them too.
    Fill(2, 1, "znovu");
    Command(ID_FILE_SAVE);
    ASSERT_FALSE(m_view->Document()->IsModified());
    ExpectKeptSerials(XlrdCells(m_path, "T"), [](double serial) { return serial; });
}

// A workbook of the 1904 date system keeps its serials; saved as a new workbook (of the 1900
// system) its dates are the same days, 1462 serials later, and its times of day alone (serials
// below 1) the same times.
void KeptValues::KeptDatesOfThe1904SystemKeepTheirSerials()
{
    EditNameOfKeptSerialsAndSave(true);
    if (HasFatalFailure())
        return;
    const QString copy = Folder("kopie.xls");
    CommonDialogScript::AnswerNext(IDOK, copy.toUtf8().constData());
    Command(ID_FILE_SAVE_AS);
    ASSERT_FALSE(m_view->Document()->IsModified());
    ExpectKeptSerials(XlrdCells(copy, "T"), [](double serial) { return serial < 1 ? serial : serial + 1462; });
}

// A serial beyond the calendar (no date has it) at the end of a date column of a 1904 workbook
// leaves the serials above it counted in the workbook's system: saved untouched, each reads back
// as it was, and the document is saved.
void KeptValues::ASerialBeyondTheCalendarLeavesThe1904SerialsAsTheyWere()
{
    const double beyond = 1e300;
    EditANameOfKeptSerialsAndSave(true, {beyond});
    if (HasFatalFailure())
        return;
    const QJsonArray sheet = XlrdCells(m_path, "T");
    ASSERT_EQ(sheet.size(), qsizetype(std::size(keptSerials) + 2));
    for (std::size_t r = 0; r <= std::size(keptSerials); ++r)
    {
        const double serial = r < std::size(keptSerials) ? keptSerials[r] : beyond;
        const QJsonArray cell = sheet.at(qsizetype(r + 1)).toArray().at(1).toArray();
        SCOPED_TRACE(Exact(serial).toStdString());
        EXPECT_EQ(cell.at(1).toDouble(), serial) << Exact(cell.at(1).toDouble()).toStdString();
    }
}

// Texts with a literal symbol for null (U+2400), a NUL, and both.
const char* const symbolsWorkbook = R"(
import sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
s = book.add_sheet('T')
s.write(0, 0, 'Text'); s.write(0, 1, 'Jiný')
for r, text in enumerate(['z lit\u2400x', 'a', 'x both\x00\u2400', 'n\x00ul', 'b']):
    s.write(r + 1, 0, text); s.write(r + 1, 1, 'x')
book.save(sys.argv[1])
)";

void KeptValues::PasteAndReplaceKeepTheCharactersTheyDidNotMatch()
{
    ASSERT_NE(OpenWorkbook(symbolsWorkbook), nullptr);
    // Copied within the table: a literal symbol and a NUL each arrive as they were.
    Focus(1, 1);
    Command(ID_EDIT_COPY);
    Focus(2, 1);
    Command(ID_EDIT_PASTE);
    Focus(4, 1);
    Command(ID_EDIT_COPY);
    Focus(5, 1);
    Command(ID_EDIT_PASTE);
    // A text from another program: its symbol is the symbol.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("e\u2400f"));
    Focus(5, 2);
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(Column(1), "z lit\u2400x|z lit\u2400x|x both\u2400\u2400|n\u2400ul|n\u2400ul|");
    ReplaceThroughSearch(m_view, "x", "X");
    EXPECT_EQ(Column(1), "z lit\u2400X|z lit\u2400X|X both\u2400\u2400|n\u2400ul|n\u2400ul|");
    Command(ID_FILE_SAVE);
    EXPECT_FALSE(m_view->Document()->IsModified());
    const std::string saved = Xlrd(m_path);
    EXPECT_NE(saved.find("T|'z lit\u2400X'|'X'\nT|'z lit\u2400X'|'X'\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("T|'X both\\x00\u2400'|'X'\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("T|'n\\x00ul'|'X'\nT|'n\\x00ul'|'e\u2400f'\n"), std::string::npos) << saved;

    // Undone and done again, each text with what it held.
    Command(ID_EDIT_UNDO);
    Command(ID_EDIT_REDO);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(Xlrd(m_path), saved);
}

// Columns whose first rows are empty and whose cells below hold numbers.
void KeptValues::NumberColumnsWithEmptyFirstRowsStayNumbers()
{
    QFile::remove(m_path);
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(KALVENROD_BIN_DIR) + "/ZVK-9001.XLS", m_path));
    QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QJsonArray before = XlrdCells(m_path, "Data");
    ASSERT_TRUE(Start());
    CSobrelDoc* document = Open("Data");
    ASSERT_NE(document, nullptr);
    m_view = document->View();
    Fill(1, m_view->Grid()->FindColumnByName("Název"), "upraveno");
    Command(ID_FILE_SAVE);
    ASSERT_FALSE(document->IsModified());
    const QJsonArray after = XlrdCells(m_path, "Data");
    ASSERT_EQ(after.size(), before.size());
    const QJsonArray heads = after.at(0).toArray();
    int numbers = 0;
    for (const char* name : {"vrstva;1", "vodivost;3", "tepelOdpor;4"})
    {
        SCOPED_TRACE(name);
        qsizetype col = 0;
        while (col < heads.size() && heads.at(col).toArray().at(1).toString() != QString::fromUtf8(name))
            ++col;
        ASSERT_LT(col, heads.size()) << "the heading keeps its decimals";
        for (qsizetype r = 1; r < before.size(); ++r)
        {
            const QJsonArray was = before.at(r).toArray().at(col).toArray();
            const QJsonArray is = after.at(r).toArray().at(col).toArray();
            EXPECT_EQ(is, was) << "row " << r;
            numbers += was.at(0).toInt() == 2;
        }
    }
    EXPECT_EQ(numbers, 9) << "the shipped catalogue's numbers in these columns";
}

// Columns of every kind whose first nine rows are empty (and one with no value, and one of texts,
// whose headings end in decimals): after an edit of another column and a save, xlrd reads every
// cell and every heading as before.
void KeptValues::ColumnsOfEveryKindWithEmptyFirstRowsKeepTheirCells()
{
    ASSERT_NE(OpenWorkbook(R"(
import sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
s = book.add_sheet('T')
when = xlwt.easyxf(num_format_str='D.M.YYYY H:MM:SS')
money = xlwt.easyxf(num_format_str='#,##0.00 "Kč"')
for c, name in enumerate(['Název', 'Délka;1', 'Kdy', 'Cena', 'Pozn', 'Podíl', 'Prázdný;2', 'Kód;1']):
    s.write(0, c, name)
for r in range(1, 13):
    s.write(r, 0, 'r%d' % r)
for r, (length, when_, price, note, share) in enumerate([(4030.0000000000005, 45366.06111111111, 12.5, 'a\x00\u2400', 0.1),
                                                        (-2.5, 0.5, 1e9, '7', 1e-300),
                                                        (0.1 + 0.2, 60.75, -0.01, 'x', 5)], start=10):
    s.write(r, 1, length); s.write(r, 2, when_, when); s.write(r, 3, price, money)
    s.write(r, 4, note); s.write(r, 5, share); s.write(r, 7, 'K-%d' % r)
book.save(sys.argv[1])
)"),
              nullptr);
    const QJsonArray before = XlrdCells(m_path, "T");
    Fill(1, 1, "upraveno");
    Command(ID_FILE_SAVE);
    ASSERT_FALSE(m_view->Document()->IsModified());
    const QJsonArray after = XlrdCells(m_path, "T");
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype r = 0; r < before.size(); ++r)
        for (qsizetype c = r == 1 ? 1 : 0; c < before.at(r).toArray().size(); ++c)
            EXPECT_EQ(QJsonDocument(after.at(r).toArray().at(c).toArray()).toJson(QJsonDocument::Compact),
                      QJsonDocument(before.at(r).toArray().at(c).toArray()).toJson(QJsonDocument::Compact))
                << "row " << r << " column " << c;
}

void KeptValues::DateBeforeTheWorkbookCalendarIsRefusedWithItsReason()
{
    const QString database = Folder("stare.mdb");
    ASSERT_TRUE(MakeDatabase(database, "Stare", {{"Název", 10, 50, -2}, {"Kdy", 8, 8, -2}},
                             {{"a", "1.1.2000"}, {"b", "1.1.1800"}}));
    ASSERT_NE(ImportDatabase(database), nullptr);
    EXPECT_EQ(Cell(2, 2), "1.1.1800");
    Fill(1, 1, "aa");
    const QString workbook = Folder("stare.xls");
    CommonDialogScript::AnswerNext(IDOK, workbook.toUtf8().constData());
    Command(ID_FILE_SAVE);
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    EXPECT_GE(LastBox().Find("sešit zná jen data od 31.12.1899"), 0) << LastBox();
    EXPECT_GE(LastBox().Find("Hodnotu „1.1.1800“ v řádku 2, sloupci „Kdy“ se nepodařilo zapsat"), 0) << LastBox();
    EXPECT_TRUE(m_view->Document()->IsModified());
    EXPECT_FALSE(QFile::exists(workbook));
}

struct KeptCase
{
    const char* name;
    void (KeptValues::*run)();
};

void PrintTo(const KeptCase& c, std::ostream* out)
{
    *out << c.name;
}

const KeptCase keptCases[] = {
    {"UntouchedDateKeepsItsTime", &KeptValues::UntouchedDateKeepsItsTime},
    {"TypedDateShowsAndSavesItsTime", &KeptValues::TypedDateShowsAndSavesItsTime},
    {"DatabaseDatesKeepTheirTimesInAWorkbook", &KeptValues::DatabaseDatesKeepTheirTimesInAWorkbook},
    {"OperandMissingInsideAFormulaIsRefused", &KeptValues::OperandMissingInsideAFormulaIsRefused},
    {"FailingFormulaIsToldOnceAndChangesNothing", &KeptValues::FailingFormulaIsToldOnceAndChangesNothing},
    {"SaveOfADatabaseTableSaysWhatItDoes", &KeptValues::SaveOfADatabaseTableSaysWhatItDoes},
    {"MemoWithANulShowsWhole", &KeptValues::MemoWithANulShowsWhole},
    {"InfinityIsMarkedAndRefusedAtSave", &KeptValues::InfinityIsMarkedAndRefusedAtSave},
    {"CurrencyBeyondItsRangeShowsItsNumber", &KeptValues::CurrencyBeyondItsRangeShowsItsNumber},
    {"TooLongTextIsQuotedCut", &KeptValues::TooLongTextIsQuotedCut},
    {"UntouchedTextsKeepTheSymbolForNullAndTheNul", &KeptValues::UntouchedTextsKeepTheSymbolForNullAndTheNul},
    {"EditedTextsTakeTheSymbolForTheNul", &KeptValues::EditedTextsTakeTheSymbolForTheNul},
    {"KeptDatesAreSavedAsDateCells", &KeptValues::KeptDatesAreSavedAsDateCells},
    {"KeptDatesOfThe1904SystemKeepTheirSerials", &KeptValues::KeptDatesOfThe1904SystemKeepTheirSerials},
    {"ASerialBeyondTheCalendarLeavesThe1904SerialsAsTheyWere",
     &KeptValues::ASerialBeyondTheCalendarLeavesThe1904SerialsAsTheyWere},
    {"PasteAndReplaceKeepTheCharactersTheyDidNotMatch", &KeptValues::PasteAndReplaceKeepTheCharactersTheyDidNotMatch},
    {"NumberColumnsWithEmptyFirstRowsStayNumbers", &KeptValues::NumberColumnsWithEmptyFirstRowsStayNumbers},
    {"ColumnsOfEveryKindWithEmptyFirstRowsKeepTheirCells", &KeptValues::ColumnsOfEveryKindWithEmptyFirstRowsKeepTheirCells},
    {"DateBeforeTheWorkbookCalendarIsRefusedWithItsReason", &KeptValues::DateBeforeTheWorkbookCalendarIsRefusedWithItsReason},
};

class KeptValuesTable : public KeptValues, public testing::WithParamInterface<KeptCase>
{
};
} // namespace

TEST_P(KeptValuesTable, Item)
{
    (this->*GetParam().run)();
}

INSTANTIATE_TEST_SUITE_P(Editor, KeptValuesTable, testing::ValuesIn(keptCases),
                         [](const testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });
