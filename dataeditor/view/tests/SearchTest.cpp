/*
 * Drives the search dialog and the view's search and replace over a small catalogue, then checks
 * the grid, the undo journal, the message boxes and the saved file. The fixture opens the
 * catalogue and resets the search options. Run registers a script for the next search dialog and
 * then calls the view's Search, so each scripted choice reaches the view the way a user's clicks
 * would. Results are read back as cell background colours, row heights, the view's found flag and
 * bounds, journal steps, and the catalogue re-read after a save.
 */
#include "dataeditor/document/tests/DocumentFixture.h"

#include "dataeditor/app/CSobrelApp.h"
#include "dataeditor/app/LanguageText.h"
#include "dataeditor/document/CUndoStep.h"
#include "dataeditor/controls/CColourPicker.h"
#include "dataeditor/view/CSearchDlg.h"
#include "dataeditor/view/SearchIds.h"
#include "platform/frame/FrameIds.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CDateTimeCtrl.h"
#include "platform/ui/DialogShot.h"

#include <QDir>

#include <functional>

namespace
{
// OpenView sets this as the search colour, and Marked counts a cell as found only when its
// background equals it exactly.
constexpr COLORREF kMark = RGB(255, 200, 0);

// What the user sets in the search dialog before OK (or Cancel).
struct Request
{
    int mode = CSearchDlg::textMode;
    const char* text = "";
    bool wholeCell = false;
    bool caseSensitive = false;
    // The bounds are strings typed into the edit boxes, so they go through the dialog's own number
    // reading.
    const char* lower = "0";
    const char* upper = "0";
    int numberType = CSearchDlg::numberRange;
    // Default-constructed. Run puts them into the date controls only when the mode is date mode.
    COleDateTime from;
    COleDateTime to;
    int dateType = CSearchDlg::dateRange;
    bool hide = false;
    bool replace = false;
    const char* replacement = "";
    // Sent to the dialog as its closing command and also returned by the script. In these tests
    // IDCANCEL makes Search return -1.
    int result = IDOK;
};

// What the dialog showed when it opened.
struct Shown
{
    // Filled only when Run gets a non-null pointer. upperEnabled is read after the number type is
    // clicked, and toEnabled only in date mode.
    bool numberModeEnabled = false;
    bool dateModeEnabled = false;
    bool replaceEnabled = false;
    bool upperEnabled = false;
    bool toEnabled = false;
};

// The catalogue A: Název (text), Cena (real, 2 decimals), Poznámka (memo); rows Radiátor
// 1234.5 "krátká", Trubka 0.1234567891 "x", Ventil 99 "".
class Search : public DocumentFixture
{
protected:
    // Open may fail, in which case m_view stays null and the tests stop on their ASSERT. The
    // options are reset after the open so every test starts in text mode, without replacing, with
    // results coloured in kMark and no rows hidden.
    CSobrelView* OpenView()
    {
        CSobrelDoc* document = Open("A$");
        m_view = document ? document->View() : nullptr;
        if (CSobrelApp* app = SobrelApp())
        {
            app->options.searchMode = 0;
            app->options.searchReplace = 0;
            app->options.searchResultColor = 1;
            app->options.searchResultShow = 0;
            app->options.searchColor = kMark;
        }
        return m_view;
    }
    // Dereferences m_view unchecked, so callers first assert that OpenView returned a view.
    CSobrelGrid& Grid() const { return *m_view->Grid(); }

    // The script must be registered before Search opens the dialog, since OnNext applies to the
    // next IDD_SEARCH shown. The request is captured by value, and the Shown pointer must outlive
    // the call.
    int Run(const Request& request, Shown* shown = nullptr)
    {
        DialogScript::OnNext(IDD_SEARCH, [request, shown](CDialog& d) {
            if (shown)
            {
                shown->numberModeEnabled = d.GetDlgItem(IDC_SEARCH_MODE_NUMBER)->IsWindowEnabled();
                shown->dateModeEnabled = d.GetDlgItem(IDC_SEARCH_MODE_DATE)->IsWindowEnabled();
                shown->replaceEnabled = d.GetDlgItem(IDC_SEARCH_REPLACE)->IsWindowEnabled();
            }
            // request.mode indexes this array directly, so it must lie in 0..2. numberType must
            // lie in 0..3 and dateType in 0..1 for the arrays below.
            const UINT modes[] = {IDC_SEARCH_MODE_TEXT, IDC_SEARCH_MODE_NUMBER, IDC_SEARCH_MODE_DATE};
            d.CheckRadioButton(IDC_SEARCH_MODE_TEXT, IDC_SEARCH_MODE_DATE, int(modes[request.mode]));
            // CheckRadioButton sends no notification, so BN_CLICKED is sent by hand to let the
            // dialog enable the controls of that mode as a real click would.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(modes[request.mode], BN_CLICKED));
            const UINT types[] = {IDC_SEARCH_NUMBER_RANGE, IDC_SEARCH_NUMBER_EQUAL, IDC_SEARCH_NUMBER_MINIMUM,
                                  IDC_SEARCH_NUMBER_MAXIMUM};
            d.CheckRadioButton(IDC_SEARCH_NUMBER_RANGE, IDC_SEARCH_NUMBER_MAXIMUM, int(types[request.numberType]));
            d.SendMessage(WM_COMMAND, MAKEWPARAM(types[request.numberType], BN_CLICKED));
            // Read after the number type click, so it reflects that type. For example, numberEqual
            // leaves the upper bound disabled.
            if (shown)
                shown->upperEnabled = d.GetDlgItem(IDC_SEARCH_UPPER)->IsWindowEnabled();
            if (request.mode == CSearchDlg::dateMode)
            {
                const UINT dateTypes[] = {IDC_SEARCH_DATE_RANGE, IDC_SEARCH_DATE_ONE};
                d.CheckRadioButton(IDC_SEARCH_DATE_RANGE, IDC_SEARCH_DATE_ONE, int(dateTypes[request.dateType]));
                d.SendMessage(WM_COMMAND, MAKEWPARAM(dateTypes[request.dateType], BN_CLICKED));
                if (shown)
                    shown->toEnabled = d.GetDlgItem(IDC_SEARCH_TO)->IsWindowEnabled();
                // The date controls are set only in date mode. Other modes leave them as the
                // dialog opened them.
                static_cast<CDateTimeCtrl*>(d.GetDlgItem(IDC_SEARCH_FROM))->SetTime(request.from);
                static_cast<CDateTimeCtrl*>(d.GetDlgItem(IDC_SEARCH_TO))->SetTime(request.to);
            }
            d.SetDlgItemText(IDC_SEARCH_TEXT, request.text);
            d.CheckDlgButton(IDC_SEARCH_WHOLE_CELL, request.wholeCell);
            d.CheckDlgButton(IDC_SEARCH_CASE_SENSITIVE, request.caseSensitive);
            d.SetDlgItemText(IDC_SEARCH_LOWER, request.lower);
            d.SetDlgItemText(IDC_SEARCH_UPPER, request.upper);
            d.CheckDlgButton(IDC_SEARCH_HIDE, request.hide);
            d.CheckDlgButton(IDC_SEARCH_REPLACE, request.replace);
            d.SetDlgItemText(IDC_SEARCH_REPLACEMENT, request.replacement);
            // Closing through the dialog's own command handler is what makes OK read the controls
            // back into the view and the options. The returned value is what the script reports as
            // the dialog's result.
            d.SendMessage(WM_COMMAND, request.result);
            return request.result;
        });
        // In these tests Search returns 1 when something is found and 0 when nothing is. It
        // returns -1 on Cancel or when a replacement is refused.
        return m_view->Search(true);
    }
    bool Marked(int row, int col) const { return Grid().GetCell(row, col)->GetBackClr() == kMark; }
    // The marked cells as "row,col" in order.
    std::string Marks() const
    {
        std::string marks;
        for (int r = 1; r < Grid().GetRowCount(); ++r)
            for (int c = 1; c < Grid().GetColumnCount(); ++c)
                if (Marked(r, c))
                    marks += (marks.empty() ? "" : " ") + std::to_string(r) + "," + std::to_string(c);
        return marks;
    }
    bool Enabled(UINT id) const { return CommandEnabled(m_view, id); }
    // Saves the table and reads the catalogue back.
    std::string SavedCatalogue() const
    {
        m_view->SendMessage(WM_COMMAND, ID_FILE_SAVE);
        return Xlrd(m_path);
    }

    CSobrelView* m_view = nullptr;
};
} // namespace

// Case "t" matches Radiátor, krátká, Trubka and Ventil. Case sensitivity drops Trubka for its
// capital T. "X" as a whole cell matches the "x" note in any case. The range 90..1300 catches
// 1234.5 and 99. The minimum is row 2's 0.1234567891.
TEST_F(Search, OneSelectedCellSearchesTheWholeTableAndMarksWhatMatches)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenView(), nullptr);
    Grid().SetSelectedRange(3, 3, 3, 3);
    Grid().SetFocusCell(3, 3);

    struct Case
    {
        Request request;
        int result;
        std::string marks;
    } cases[] = {
        {{.text = "t"}, 1, "1,1 1,3 2,1 3,1"},
        {{.text = "t", .caseSensitive = true}, 1, "1,1 1,3 3,1"},
        {{.text = "X", .wholeCell = true}, 1, "2,3"},
        {{.text = "Trubk", .wholeCell = true}, 0, ""},
        {{.mode = CSearchDlg::numberMode, .lower = "90", .upper = "1300"}, 1, "1,2 3,2"},
        {{.mode = CSearchDlg::numberMode, .lower = "99", .numberType = CSearchDlg::numberEqual}, 1, "3,2"},
        {{.mode = CSearchDlg::numberMode, .numberType = CSearchDlg::numberMinimum}, 1, "2,2"},
        // Numbers are searched in their data as read, not in the two decimals shown.
        {{.mode = CSearchDlg::numberMode, .lower = "0.12", .numberType = CSearchDlg::numberEqual}, 0, ""},
    };
    // Clearing and forgetting the shown boxes first keeps one case's marks and "nothing found" box
    // from counting in the next.
    for (const Case& c : cases)
    {
        m_view->SendMessage(WM_COMMAND, ID_SEARCH_CLEAR);
        ScriptedAnswers::ForgetShown();
        EXPECT_EQ(Run(c.request), c.result) << c.request.text << " " << c.request.lower;
        EXPECT_EQ(Marks(), c.marks) << c.request.text << " " << c.request.lower;
        // The found flag and the Clear command's enabled state follow the result of the last
        // search.
        EXPECT_EQ(m_view->found, c.result == 1);
        EXPECT_EQ(Enabled(ID_SEARCH_CLEAR), c.result == 1);
        const auto& boxes = ScriptedAnswers::ShownBoxes();
        EXPECT_EQ(boxes.size(), c.result == 1 ? 0u : 1u);
        if (!boxes.empty())
            EXPECT_EQ(boxes.back().text, LanguageText(IDS_SEARCH_NOTHING));
    }
    EXPECT_TRUE(m_view->Journal().empty()) << "a search without replacing changes nothing";
}

// Setting row 3 to 1234.5 makes two prices tie for the maximum. The focus goes to the first tied
// cell, and hide drops row 2 to zero height.
TEST_F(Search, MaximumFindsEveryLargestValueAndTheFocusGoesToTheFirst)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenView(), nullptr);
    Grid().SetItemText(3, 2, "1234.5");
    Grid().SetFocusCell(2, 1);
    Grid().SetSelectedRange(2, 1, 2, 1);
    EXPECT_EQ(Run({.mode = CSearchDlg::numberMode, .numberType = CSearchDlg::numberMaximum, .hide = true}), 1);
    EXPECT_EQ(Marks(), "1,2 3,2");
    EXPECT_EQ(Grid().GetFocusCell().row, 1);
    EXPECT_EQ(Grid().GetFocusCell().col, 2);
    EXPECT_FALSE(Grid().IsCellSelected(2, 1)) << "the old focus cell is no longer selected";
    EXPECT_GT(Grid().GetRowHeight(1), 0);
    EXPECT_EQ(Grid().GetRowHeight(2), 0) << "the row without the maximum is hidden";
    EXPECT_GT(Grid().GetRowHeight(3), 0);

    // Clearing shows every row and takes the marks back.
    const int height = Grid().GetDefaultCell(FALSE, FALSE)->GetHeight();
    m_view->SendMessage(WM_COMMAND, ID_SEARCH_CLEAR);
    EXPECT_EQ(Marks(), "");
    EXPECT_EQ(Grid().GetRowHeight(2), height);
    EXPECT_FALSE(m_view->found);
    EXPECT_FALSE(Enabled(ID_SEARCH_CLEAR));
}

// Hiding only hides rows around a match, so a search that finds nothing keeps every row's height
// and shows the one message box.
TEST_F(Search, HidingWithNothingFoundLeavesEveryRowVisible)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenView(), nullptr);
    EXPECT_EQ(Run({.text = "nic takového", .hide = true}), 0);
    for (int r = 1; r <= 3; ++r)
        EXPECT_GT(Grid().GetRowHeight(r), 0) << r;
    EXPECT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
}

// The range 2000..0 is stored swapped as 0..2000. The selection of rows 2 and 3 keeps 1234.5 in
// row 1 unmarked although it lies in the range.
TEST_F(Search, AReversedRangeIsSwappedAndASelectionLimitsTheScope)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenView(), nullptr);
    // Rows 2 and 3 of the price column: 1234.5 in row 1 lies outside.
    Grid().SetSelectedRange(2, 2, 3, 2);
    EXPECT_EQ(Run({.mode = CSearchDlg::numberMode, .lower = "2000", .upper = "0"}), 1);
    EXPECT_EQ(m_view->lowerNumber, 0);
    EXPECT_EQ(m_view->upperNumber, 2000);
    EXPECT_EQ(Marks(), "2,2 3,2");

    // A scope of the text column alone offers no number mode; Cancel keeps the found flag.
    Grid().SetSelectedRange(1, 1, 3, 1);
    Shown shown;
    // The cancelled run leaves found true from the number search before it.
    EXPECT_EQ(Run({.text = "a", .result = IDCANCEL}, &shown), -1);
    EXPECT_FALSE(shown.numberModeEnabled);
    EXPECT_FALSE(shown.dateModeEnabled);
    EXPECT_TRUE(shown.replaceEnabled);
    EXPECT_TRUE(m_view->found);
}

TEST_F(Search, ReplacingEveryOccurrenceWhateverItsCaseIsOneUndoGroup)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenView(), nullptr);
    // Row 1's memo mixes cases, row 2's uses Czech letters in upper and lower case, and row 3's is
    // all capitals. Each replace case therefore shows which occurrences the case and whole-cell
    // options reach.
    Grid().SetItemText(1, 3, "Abc abc");
    Grid().SetItemText(2, 3, "ŽLUŤ a žluť");
    Grid().SetItemText(3, 3, "ABC");
    // Kept as a CString so that undo is checked against exactly the text set above.
    const CString before1 = Grid().GetItemText(1, 3);

    struct Case
    {
        Request request;
        const char* cell1;
        const char* cell2;
        const char* cell3;
    } cases[] = {
        {{.text = "abc", .replace = true, .replacement = "x"}, "x x", "ŽLUŤ a žluť", "x"},
        {{.text = "abc", .caseSensitive = true, .replace = true, .replacement = "x"}, "Abc x", "ŽLUŤ a žluť", "ABC"},
        {{.text = "žluť", .replace = true, .replacement = "modrá"}, "Abc abc", "modrá a modrá", "ABC"},
        {{.text = "abc", .wholeCell = true, .replace = true, .replacement = "y"}, "Abc abc", "ŽLUŤ a žluť", "y"},
    };
    for (const Case& c : cases)
    {
        // The position one past the current journal step is where the replace group's begin step
        // is expected to land.
        const std::size_t steps = std::size_t(m_view->JournalPosition() + 1);
        EXPECT_EQ(Run(c.request), 1) << c.request.text;
        EXPECT_STREQ(Grid().GetItemText(1, 3), c.cell1);
        EXPECT_STREQ(Grid().GetItemText(2, 3), c.cell2);
        EXPECT_STREQ(Grid().GetItemText(3, 3), c.cell3);
        // More than two new steps means at least one cell change sits between the group's begin
        // and end. The equality that follows checks that no step is left to redo.
        ASSERT_GT(m_view->Journal().size(), steps + 2);
        ASSERT_EQ(m_view->JournalPosition() + 1, int(m_view->Journal().size()));
        const CUndoStep& begin = *m_view->Journal()[steps];
        EXPECT_EQ(begin.kind, CUndoStep::GroupBegin);
        CString name;
        // The group's begin step carries the formatted name of the replacement in its oldText.
        name.Format(LanguageText(IDS_SEARCH_REPLACED).GetString(), c.request.replacement);
        EXPECT_EQ(begin.oldText, name);
        EXPECT_EQ(m_view->Journal().back()->kind, CUndoStep::GroupEnd);
        // One undo must give back all three cells, which shows the whole replace is a single
        // group.
        m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
        EXPECT_EQ(Grid().GetItemText(1, 3), before1);
        EXPECT_STREQ(Grid().GetItemText(2, 3), "ŽLUŤ a žluť");
        EXPECT_STREQ(Grid().GetItemText(3, 3), "ABC");
        m_view->SendMessage(WM_COMMAND, ID_SEARCH_CLEAR);
    }
}

TEST_F(Search, DatesAreFoundInDateColumnsByDayWithinARangeOrOnOneDay)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenView(), nullptr);
    m_view->ColumnInfo(3)->type = 8;
    Grid().SetItemText(1, 3, "2024-03-15");
    Grid().SetItemText(2, 3, "2024-03-16 10:30");
    Grid().SetItemText(3, 3, "není datum");
    // A date written in the text column is never marked, so dates are only looked for in the
    // retyped memo column.
    Grid().SetItemText(3, 1, "2024-03-15");
    // The dates of the dialog lose their time of day; a reversed range is swapped.
    const COleDateTime morning(2024, 3, 15, 9, 0, 0), evening(2024, 3, 16, 18, 0, 0);

    struct Case
    {
        Request request;
        std::string marks;
    } cases[] = {
        {{.mode = CSearchDlg::dateMode, .from = morning, .to = evening}, "1,3 2,3"},
        {{.mode = CSearchDlg::dateMode, .from = evening, .to = morning}, "1,3 2,3"},
        {{.mode = CSearchDlg::dateMode, .from = evening, .to = evening, .dateType = CSearchDlg::dateOne}, "2,3"},
        {{.mode = CSearchDlg::dateMode, .from = morning, .to = morning}, "1,3"},
    };
    for (const Case& c : cases)
    {
        m_view->SendMessage(WM_COMMAND, ID_SEARCH_CLEAR);
        Shown shown;
        EXPECT_EQ(Run(c.request, &shown), 1);
        EXPECT_EQ(Marks(), c.marks);
        EXPECT_EQ(shown.toEnabled, c.request.dateType == CSearchDlg::dateRange);
        // fromDate has hour 0 although the dialog was given 9:00, which shows the time of day is
        // dropped.
        EXPECT_EQ(m_view->fromDate.GetHour(), 0);
        EXPECT_LE(m_view->fromDate, m_view->toDate);
    }

    // A date found and replaced takes the replacement as a typed date: a text that is no date
    // and a bare number are refused naming the cell, and nothing is replaced.
    Grid().SetItemText(3, 3, "");
    const struct
    {
        const char* replacement;
        bool taken;
    } replacements[] = {{"abc", false}, {"12", false}, {"1e10", false}, {"-", false}, {"2024-04-01", true}};
    for (const auto& r : replacements)
    {
        SCOPED_TRACE(r.replacement);
        m_view->SendMessage(WM_COMMAND, ID_SEARCH_CLEAR);
        // Reset clears the boxes recorded earlier, so the counts below cover this replacement
        // alone.
        ScriptedAnswers::Reset();
        const CString before = Grid().GetItemText(1, 3);
        const int result = Run({.mode = CSearchDlg::dateMode,
                                .from = morning,
                                .to = morning,
                                .replace = true,
                                .replacement = r.replacement});
        if (!r.taken)
        {
            CString message;
            // The message names row 1 and the column "Poznámka" together with the rejected
            // replacement.
            message.Format(LanguageText(IDS_REPLACE_NOT_A_DATE), 1, "Poznámka", r.replacement);
            ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
            EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text, message);
            EXPECT_EQ(result, -1);
            EXPECT_EQ(Grid().GetItemText(1, 3), before);
            continue;
        }
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
        EXPECT_EQ(Grid().GetItemText(1, 3), COleDateTime(2024, 4, 1, 0, 0, 0).Format(VAR_DATEVALUEONLY));
        m_view->SendMessage(WM_COMMAND, ID_FILE_SAVE);
        const std::string saved = Xlrd(m_path);
        // After a save the replaced date sits in the file as a number in the memo position of row
        // 1.
        EXPECT_NE(saved.find("A|'Radiátor'|1234.5|45383.0"), std::string::npos) << saved;
    }
}

// With the grid not editable, the replace checkbox is disabled. The search still marks and hides
// rows, but the cell text and the journal are untouched.
TEST_F(Search, AReadOnlyTableIsMarkedButNotChanged)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenView(), nullptr);
    Grid().SetEditable(FALSE);
    Shown shown;
    EXPECT_EQ(Run({.text = "Ventil", .hide = true, .replace = true, .replacement = "nic"}, &shown), 1);
    EXPECT_FALSE(shown.replaceEnabled);
    EXPECT_STREQ(Grid().GetItemText(3, 1), "Ventil");
    EXPECT_EQ(Marks(), "3,1");
    EXPECT_EQ(Grid().GetRowHeight(1), 0);
    EXPECT_TRUE(m_view->Journal().empty());
}

TEST_F(Search, TheDialogEnablesTheControlsOfItsModeAndStartsFromTheOptions)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenView(), nullptr);
    Shown equal;
    // Equal needs one bound, so the upper box stays disabled. The default range type enables it.
    Run({.mode = CSearchDlg::numberMode, .numberType = CSearchDlg::numberEqual, .result = IDCANCEL}, &equal);
    EXPECT_FALSE(equal.upperEnabled);
    Shown range;
    Run({.mode = CSearchDlg::numberMode, .result = IDCANCEL}, &range);
    EXPECT_TRUE(range.upperEnabled);

    // OK writes the choices back into the options.
    Run({.text = "x", .wholeCell = true, .hide = true});
    const CSobrelOptions& options = SobrelApp()->options;
    EXPECT_EQ(options.searchAllWord, 1);
    EXPECT_EQ(options.searchResultShow, 1);
    EXPECT_EQ(options.searchMode, 0);
    EXPECT_EQ(m_view->searchText, "x");
}

// Renders a dialog built with no view to a picture, then checks the labels of its colour picker.
TEST_F(Search, Picture)
{
    ASSERT_TRUE(Start());
    QDir().mkpath("pictures");
    CSearchDlg dialog;
    dialog.text = "Radiátor";
    dialog.colour = kMark;
    EXPECT_TRUE(DialogShot::Render(dialog, "pictures/sobrel-1040.png"));
    auto* picker = dynamic_cast<CColourPicker*>(dialog.GetDlgItem(IDC_SEARCH_COLOUR));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->customText, "Další barvy...");
    EXPECT_EQ(picker->defaultText, "");
}

TEST_F(Search, LeavingANumberThatDoesNotReadTellsAtOnce)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenView(), nullptr);
    std::size_t boxesAtLeaving = 0;
    // A script of its own is used because the check needs EN_KILLFOCUS sent while the dialog is
    // still open. It counts the boxes at that moment, before any OK.
    DialogScript::OnNext(IDD_SEARCH, [&boxesAtLeaving](CDialog& d) {
        d.SetDlgItemText(IDC_SEARCH_LOWER, "dvanáct");
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEARCH_LOWER, EN_KILLFOCUS));
        boxesAtLeaving = ScriptedAnswers::ShownBoxes().size();
        d.SendMessage(WM_COMMAND, IDCANCEL);
        return IDCANCEL;
    });
    EXPECT_EQ(m_view->Search(true), -1);
    EXPECT_EQ(boxesAtLeaving, 1u);
    // After Cancel the unreadable bound never reached the view, which keeps 0.
    EXPECT_EQ(m_view->lowerNumber, 0);
}

// A replacement lands in a number column (Cena, two decimals) as a typed number does: grouping
// with blanks and no-break spaces is read as the number and shown in the column's form, a value
// the form rounds keeps its digits for the file, undo and redo give each value back; a text
// that is no number is refused with a message naming the cell, and nothing is replaced, marked
// or hidden.
TEST_F(Search, AReplacementIntoANumberColumnIsTakenAsATypedNumber)
{
    // The body runs once for each settings. point and group are that settings' decimal point and
    // grouping character, so expected texts are built from them and never written out literally.
    UnderCzechAndEnglishSettings(
        [this] { return Start() && OpenView(); },
        [this](const std::string& point, const std::string& group)
        {
            // The number search finds 1234,5 in row 1 alone; the text search looks at every cell.
            const Request price = {
                .mode = CSearchDlg::numberMode, .lower = "1000", .upper = "2000", .replace = true};
            const std::string wholePart = "1234" + point;
            struct Case
            {
                Request request;
                std::string replacement;
                // An empty shown text marks the case as refused. refused is then the cell text
                // that the message quotes.
                std::string shown;   // empty: refused
                std::string refused; // the text the message names
                const char* saved;
            };
            const Case cases[] = {
                {price, "2 500" + point + "5", "2" + group + "500" + point + "50", "", "2500.5"},
                {price, "\u00a07\u00a0000 ", "7" + group + "000" + point + "00", "", "7000.0"},
                {price, "1234" + point + "5", "1" + group + "234" + point + "50", "", "1234.5"},
                // Shown rounded, the value replaced is what the file gets.
                {price, "0" + point + "98765", "0" + point + "99", "", "0.98765"},
                {price, "12 kusů", "", "12 kusů", nullptr},
                {price, "abc", "", "abc", nullptr},
                {price, "1" + point + "2" + point + "3", "", "1" + point + "2" + point + "3", nullptr},
                {price, "1e999", "", "1e999", nullptr},
                // A number has a digit, and one in its exponent; a tab inside is no number.
                {price, "-", "", "-", nullptr},
                {price, "e5", "", "e5", nullptr},
                {price, "--5", "", "--5", nullptr},
                {price, "1e", "", "1e", nullptr},
                {price, "12\t5", "", "12\t5", nullptr},
                {price, "-0", "0" + point + "00", "", "0.0"},
                // The whole part alone: "0,1234567891" of row 2 would become "0,3 000567891", no number.
                {{.text = wholePart.c_str(), .replace = true},
                 "3 000" + point,
                 "3" + group + "000" + point + "50",
                 "",
                 "3000.5"},
                {{.text = "34", .replace = true}, "x", "", "12x" + point + "50", nullptr},
            };
            for (const Case& c : cases)
            {
                SCOPED_TRACE("\"" + std::string(c.request.text) + "\" by \"" + c.replacement + "\"");
                Request request = c.request;
                request.replacement = c.replacement.c_str();
                m_view->SendMessage(WM_COMMAND, ID_SEARCH_CLEAR);
                ScriptedAnswers::Reset();
                const std::string before =
                    std::string(Grid().GetItemText(1, 2)) + "|" + std::string(Grid().GetItemText(2, 2));
                // Refused cases must leave the journal at this size and the document unmodified.
                const std::size_t steps = m_view->Journal().size();
                const int result = Run(request);
                if (c.shown.empty())
                {
                    CString message;
                    message.Format(LanguageText(IDS_REPLACE_NOT_A_NUMBER), 1, "Cena", c.refused.c_str());
                    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
                    EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text, message);
                    EXPECT_EQ(result, -1);
                    EXPECT_EQ(std::string(Grid().GetItemText(1, 2)) + "|" +
                                  std::string(Grid().GetItemText(2, 2)),
                              before);
                    EXPECT_EQ(m_view->Journal().size(), steps);
                    EXPECT_EQ(Marks(), "");
                    EXPECT_FALSE(m_view->Document()->IsModified());
                    continue;
                }
                EXPECT_EQ(result, 1);
                EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty());
                EXPECT_EQ(std::string(Grid().GetItemText(1, 2)), c.shown);
                // What the file gets as replaced, undone and redone.
                const std::string replaced = std::string("A|'Radiátor'|") + c.saved + "|";
                EXPECT_NE(SavedCatalogue().find(replaced), std::string::npos) << SavedCatalogue();
                m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
                const std::string undone = SavedCatalogue();
                EXPECT_NE(undone.find("A|'Radiátor'|1234.5|"), std::string::npos) << undone;
                EXPECT_NE(undone.find("A|'Trubka'|0.1234567891|"), std::string::npos) << undone;
                m_view->SendMessage(WM_COMMAND, ID_EDIT_REDO);
                EXPECT_NE(SavedCatalogue().find(replaced), std::string::npos) << SavedCatalogue();
                m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
                // The last undo is saved so the file again holds the original prices before the
                // next case reads and compares it.
                SavedCatalogue();
            }
        });
}

// Replace all takes every found cell or none: a text cell found before the number cell that
// cannot take its replacement keeps its text, and the message names that number cell.
TEST_F(Search, AReplacementOneNumberCellCannotTakeReplacesNothing)
{
    ASSERT_TRUE(Start());
    ASSERT_NE(OpenView(), nullptr);
    // The message quotes the cell text in the current decimal form, so the expected text is built
    // with the application's decimal point.
    const std::string point(1, m_app->decimalPoint);
    Grid().SetItemText(1, 1, "Radiátor 9");
    ScriptedAnswers::Reset();
    // "9" is found in Radiátor 9 and in row 2's price data 0.1234567891. Replacing it there would
    // give "0,12345678x1", which is no number, so row 2 is the cell the message names.
    EXPECT_EQ(Run({.text = "9", .hide = true, .replace = true, .replacement = "x"}), -1);
    CString message;
    message.Format(LanguageText(IDS_REPLACE_NOT_A_NUMBER), 2, "Cena", ("0" + point + "12345678x1").c_str());
    ASSERT_EQ(ScriptedAnswers::ShownBoxes().size(), 1u);
    EXPECT_EQ(ScriptedAnswers::ShownBoxes()[0].text, message);
    EXPECT_STREQ(Grid().GetItemText(1, 1), "Radiátor 9");
    // GetDataText with TRUE reads the stored digits rather than the two shown, and proves row 2's
    // value is intact.
    EXPECT_EQ(std::string(Grid().GetDataText(2, 2, TRUE)), "0" + point + "1234567891");
    EXPECT_EQ(std::string(Grid().GetItemText(3, 2)), "99" + point + "00");
    // A refused replace leaves nothing marked and nothing hidden, records no journal step, and
    // leaves found false.
    EXPECT_EQ(Marks(), "");
    for (int r = 1; r <= 3; ++r)
        EXPECT_GT(Grid().GetRowHeight(r), 0) << r;
    EXPECT_TRUE(m_view->Journal().empty());
    EXPECT_FALSE(m_view->found);
}
