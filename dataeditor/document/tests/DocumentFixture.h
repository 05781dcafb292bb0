#pragma once
// An editor with a workbook of three sheets made by python3-xlwt: A (names, prices and
// notes), B and the column information AInfo of A.

#include "dataeditor/app/tests/SobrelFixture.h"
#include "dataeditor/grid/CSobrelGrid.h"
#include "dataeditor/app/SobrelIds.h"
#include "dataeditor/document/CColumnInfo.h"
#include "platform/frame/CMDIChildWnd.h"
#include "platform/frame/CMDIFrameWnd.h"
#include "platform/ui/CDialog.h"
#include "dataeditor/document/CSobrelDoc.h"
#include "dataeditor/view/CSobrelView.h"
#include "dataeditor/view/SearchIds.h"
#include "dataeditor/view/ViewIds.h"
#include "datalib/CData.h"
#include "platform/core/UserLocale.h"
#include "platform/dao/tests/DebianPython.h"
#include "platform/frame/CDocTemplate.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CommonDialogs.h"
#include "testing/AnotherUser.h"
#include "testing/TeamGroup.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <sys/stat.h>

class DocumentFixture : public SobrelFixture
{
protected:
    void SetUp() override
    {
        SobrelFixture::SetUp();
        ProvideBoth();
        m_path = Folder("katalog.xls");
        RunPython(R"(
import sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
a = book.add_sheet('A')
for c, name in enumerate(['Název', 'Cena;2', 'Poznámka']):
    a.write(0, c, name)
rows = [('Radiátor', 1234.5, 'krátká'), ('Trubka', 0.1234567891, 'x'), ('Ventil', 99, '')]
for r, row in enumerate(rows):
    for c, value in enumerate(row):
        if value != '':
            a.write(r + 1, c, value)
b = book.add_sheet('B')
b.write(0, 0, 'Kód'); b.write(1, 0, 'K1')
info = book.add_sheet('AInfo')
for c, name in enumerate(['Název', 'Cena;2', 'Poznámka']):
    info.write(0, c, name)
info.write(1, 0, 'Název výrobku'); info.write(2, 1, 'dbDouble;2'); info.write(2, 2, 'dbMemo')
book.save(sys.argv[1])
)",
                  {m_path});
    }

    struct DatabaseColumn
    {
        const char* name;
        int type;
        int size;
        int decimals;
    };
    // An engine database file with one table of these columns and rows of texts (numbers with
    // the user's decimal separator); false when it cannot be made.
    static bool MakeDatabase(const QString& path, const char* table, std::initializer_list<DatabaseColumn> columns,
                             std::initializer_list<std::vector<const char*>> rows)
    {
        CData data;
        data.m_bShowErrors = FALSE;
        if (!data.Create(path.toUtf8().constData(), "Access"))
            return false;
        for (const DatabaseColumn& column : columns)
            data.AddColBeforeCreateTable(column.name, column.type, column.size, column.decimals);
        if (!data.CreateTable(table))
            return false;
        data.CloseTable();
        if (!data.OpenTable(table, "", 0))
            return false;
        for (const std::vector<const char*>& row : rows)
        {
            if (!data.AddRow())
                return false;
            for (std::size_t c = 0; c < row.size(); ++c)
                data.SetStringValue(int(c), row[c], -1);
        }
        data.Close();
        return true;
    }

    CDocTemplate* Template() const
    {
        POSITION position = m_app->GetFirstDocTemplatePosition();
        return m_app->GetNextDocTemplate(position);
    }
    // Opens the workbook choosing the entry that begins with choice (when the choice is asked).
    CSobrelDoc* Open(const char* choice = nullptr, std::vector<CString>* offered = nullptr)
    {
        if (choice)
            DialogScript::OnNext(IDD_TABLE_CHOICE, [choice, offered](CDialog& dialog) {
                auto* list = static_cast<CListBox*>(dialog.GetDlgItem(IDC_TABLE_LIST));
                for (int i = 0; i < list->GetCount(); ++i)
                {
                    CString entry;
                    list->GetText(i, entry);
                    if (offered)
                        offered->push_back(entry);
                    if (entry.Find(choice) == 0)
                        list->SetCurSel(i);
                }
                dialog.SendMessage(WM_COMMAND, IDOK);
                return IDOK;
            });
        return dynamic_cast<CSobrelDoc*>(Template()->OpenDocumentFile(m_path.toUtf8().constData(), TRUE));
    }
    // Runs the open command on a file; separator answers the separator dialog (null: Cancel).
    CSobrelDoc* ImportFile(const QString& path, const char* separator = nullptr)
    {
        if (separator)
            DialogScript::OnNext(IDD_SEPARATOR, [separator](CDialog& dialog) {
                dialog.SetDlgItemText(IDC_SEPARATOR, separator);
                dialog.SendMessage(WM_COMMAND, IDOK);
                return IDOK;
            });
        CommonDialogScript::AnswerNext(IDOK, path.toUtf8().constData());
        const int before = m_app->GetOpenDocumentCount();
        m_app->OpenTableFile();
        if (m_app->GetOpenDocumentCount() == before)
            return nullptr;
        auto* frame = dynamic_cast<CMDIFrameWnd*>(m_app->m_pMainWnd);
        return dynamic_cast<CSobrelDoc*>(frame->MDIGetActive()->GetActiveDocument());
    }
    // Answers the next column definition dialog: the name, the kind's index (-1: as it is)
    // and the decimals (null: the locale's), then OK.
    static void DefineColumn(const char* name, int kind, const char* decimals)
    {
        DialogScript::OnNext(IDD_COLUMN, [=](CDialog& d) {
            d.SetDlgItemText(IDC_COLUMN_NAME, name);
            if (kind >= 0)
            {
                static_cast<CComboBox*>(d.GetDlgItem(IDC_COLUMN_TYPE))->SetCurSel(kind);
                d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_COLUMN_TYPE, CBN_SELCHANGE),
                              LPARAM(d.GetDlgItem(IDC_COLUMN_TYPE)->GetSafeHwnd()));
            }
            if (decimals)
            {
                d.CheckDlgButton(IDC_LOCALE_DECIMALS, BST_UNCHECKED);
                d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LOCALE_DECIMALS, BN_CLICKED));
                d.SetDlgItemText(IDC_COLUMN_DECIMALS, decimals);
            }
            d.SendMessage(WM_COMMAND, IDOK);
            return IDOK;
        });
    }
    // The body once under the Czech settings (decimal comma, no-break space between thousands)
    // and once under the English ones, after start (the editor started, a table open) and with
    // the settings' decimal point and thousands separator; the editor is stopped after each, and
    // the system's settings come back at the end.
    template <class StartEditor, class Body> void UnderCzechAndEnglishSettings(StartEditor start, Body body)
    {
        struct SystemSettingsAfterwards
        {
            ~SystemSettingsAfterwards() { UserLocale::ResetToSystem(); }
        } afterwards;
        for (const UserLocale& locale : {UserLocale::Czech(), UserLocale::English()})
        {
            UserLocale::SetCurrent(locale);
            ASSERT_TRUE(start());
            const std::string point(1, m_app->decimalPoint);
            const std::string group = std::string(m_app->thousandSeparator);
            SCOPED_TRACE("settings \"" + point + "\" \"" + group + "\"");
            body(point, group);
            Stop();
        }
    }
    // The cell a command works on: focused and the only one selected.
    static void FocusCell(CSobrelView* view, int row, int col)
    {
        view->Grid()->SetFocusCell(row, col);
        view->Grid()->SetSelectedRange(row, col, row, col);
    }
    // The Fill command (49117) on one cell of the view, the text typed into its prompt.
    static void FillCell(CSobrelView* view, int row, int col, const char* text)
    {
        FocusCell(view, row, col);
        DialogScript::OnNext(IDD_TEXT_PROMPT, [text](CDialog& d) {
            d.SetDlgItemText(IDC_PROMPT_TEXT, text);
            d.SendMessage(WM_COMMAND, IDOK);
            return IDOK;
        });
        view->SendMessage(WM_COMMAND, ID_FILL);
    }
    // The search command of the view replacing what (case counts, anywhere in a cell) by the
    // replacement, over the whole table.
    static void ReplaceThroughSearch(CSobrelView* view, const char* what, const char* replacement)
    {
        FocusCell(view, 1, 1);
        DialogScript::OnNext(IDD_SEARCH, [what, replacement](CDialog& d) {
            d.CheckRadioButton(IDC_SEARCH_MODE_TEXT, IDC_SEARCH_MODE_DATE, IDC_SEARCH_MODE_TEXT);
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SEARCH_MODE_TEXT, BN_CLICKED));
            d.SetDlgItemText(IDC_SEARCH_TEXT, what);
            d.CheckDlgButton(IDC_SEARCH_WHOLE_CELL, BST_UNCHECKED);
            d.CheckDlgButton(IDC_SEARCH_CASE_SENSITIVE, BST_CHECKED);
            d.CheckDlgButton(IDC_SEARCH_HIDE, BST_UNCHECKED);
            d.CheckDlgButton(IDC_SEARCH_REPLACE, BST_CHECKED);
            d.SetDlgItemText(IDC_SEARCH_REPLACEMENT, replacement);
            d.SendMessage(WM_COMMAND, IDOK);
            return IDOK;
        });
        view->SendMessage(WM_COMMAND, ID_SEARCH);
    }
    // The text typed into one cell of the view's grid, as the user types it (the window on
    // screen), and the edit ended with Enter.
    static void TypeIntoCell(CSobrelView* view, int row, int col, const char* text)
    {
        CSobrelGrid& grid = *view->Grid();
        grid.SetFocusCell(row, col);
        grid.SetSelectedRange(row, col, row, col);
        grid.SetFocus();
        UiTest::ProcessEvents();
        UiTest::TypeText(text);
        UiTest::ProcessEvents();
        UiTest::PressKey(VK_RETURN);
        UiTest::ProcessEvents();
    }
    // Whether the target's update handler enables the command.
    static bool CommandEnabled(CCmdTarget* target, UINT id)
    {
        CCmdUI state;
        state.m_nID = id;
        state.DoUpdate(target, TRUE);
        return state.m_bEnabled;
    }
    static CGridCtrl& Grid(CSobrelDoc* document) { return *document->View()->Grid(); }
    // As a designer of the team (the third user, a member of the team's group, when the test runs
    // as root): table A of the catalogue at m_path opened, its first name edited and saved at
    // that name, then closed; whether it saved and the boxes it showed, a line each.
    void SaveAsTeamDesigner(bool& saved, std::string& shown)
    {
        const AnotherUser::ActingAs designer(AnotherUser::kThirdUser, AnotherUser::kThirdGroup, {TeamGroup::kGroup});
        ASSERT_TRUE(designer.Acting());
        CSobrelDoc* a = Open("A$");
        ASSERT_NE(a, nullptr);
        Grid(a).SetItemText(1, 1, "Radiátor deskový");
        a->SetModifiedFlag();
        MessageBoxes::ClearShown();
        saved = a->DoSave(m_path.toUtf8().constData()) != FALSE;
        for (const MessageBoxRequest& box : MessageBoxes::Shown())
            shown += box.text.str() + "\n";
        a->SetModifiedFlag(FALSE);
        a->OnCloseDocument();
    }
    QByteArray Bytes(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static mode_t Mode(const QString& path)
    {
        struct stat status;
        return ::stat(path.toUtf8().constData(), &status) == 0 ? status.st_mode & 07777 : 0;
    }
    // The sheets of a workbook as xlrd reads them: "sheet|row|col|value" lines.
    static std::string Xlrd(const QString& path)
    {
        return RunPython(R"(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1])
for s in book.sheets():
    for r in range(s.nrows):
        print(s.name + '|' + '|'.join(repr(v) for v in s.row_values(r)))
)",
                         {path});
    }

    // One sheet's cells as xlrd reads them: rows of [cell type, value], the heading row first.
    static QJsonArray XlrdCells(const QString& path, const QString& sheet)
    {
        const std::string json = RunPython(R"(
import sys, json, xlrd
book = xlrd.open_workbook(sys.argv[1])
s = book.sheet_by_name(sys.argv[2])
print(json.dumps([[[c.ctype, c.value] for c in s.row(r)] for r in range(s.nrows)]))
)",
                                           {path, sheet});
        return QJsonDocument::fromJson(QByteArray::fromStdString(json)).array();
    }

    QString m_path;
};
