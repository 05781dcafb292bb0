// Importing tables of other kinds of file into a new document.
#include "dataeditor/document/CSobrelDoc.h"

#include "dataeditor/grid/CSobrelGrid.h"
#include "dataeditor/app/CSobrelApp.h"
#include "dataeditor/app/LanguageText.h"
#include "dataeditor/app/QuotedExcerpt.h"
#include "dataeditor/app/SobrelIds.h"
#include "dataeditor/document/CColumnInfo.h"
#include "dataeditor/document/CSeparatorDlg.h"
#include "dataeditor/document/DbaseConversion.h"
#include "dataeditor/view/CSobrelView.h"
#include "dataeditor/view/ColumnTypeCodec.h"
#include "platform/core/MessageBox.h"
#include "platform/dao/DbaseFile.h"
#include "platform/dao/DelimitedText.h"
#include "platform/dao/JetError.h"
#include "platform/ui/WaitCursor.h"

#include <QFileInfo>

#include <algorithm>

namespace
{
// The memo file that belongs to a dBASE table.
CString MemoFileOf(const CString& table)
{
    const QFileInfo info(QString::fromUtf8(LPCTSTR(table)));
    return (info.path() + u'/' + info.completeBaseName() + QStringLiteral(".dbt")).toUtf8().constData();
}

// One message for the values a dBASE table could not give as stored: the first of them and
// how many there are; empty when there are none.
CString DbaseProblemMessage(const CString& path, const dbase::Table& table)
{
    const dbase::Problem& problem = table.firstProblem;
    const CString field = problem.field.c_str();
    const CString text = problem.text.c_str();
    CString message;
    switch (problem.kind)
    {
    case dbase::Problem::None: return message;
    case dbase::Problem::NotANumber:
    case dbase::Problem::NotADate:
    case dbase::Problem::MemoOutside:
    {
        const UINT id = problem.kind == dbase::Problem::NotANumber ? IDS_DBASE_NOT_A_NUMBER
                        : problem.kind == dbase::Problem::NotADate ? IDS_DBASE_NOT_A_DATE
                                                                   : IDS_DBASE_MEMO_OUTSIDE;
        message.Format(LanguageText(id), LPCTSTR(path), problem.row, LPCTSTR(field), LPCTSTR(QuotedExcerpt(text)));
        break;
    }
    case dbase::Problem::NoMemoFile:
        message.Format(LanguageText(IDS_DBASE_NO_MEMO_FILE), LPCTSTR(path), LPCTSTR(MemoFileOf(path)), problem.row,
                       LPCTSTR(field));
        break;
    case dbase::Problem::RecordCut:
        message.Format(LanguageText(IDS_DBASE_RECORD_CUT), LPCTSTR(path), problem.row, LPCTSTR(field));
        break;
    }
    if (table.problemCount > 1)
    {
        CString more;
        more.Format(LanguageText(IDS_DBASE_MORE_PROBLEMS), table.problemCount);
        message += more;
    }
    return message;
}

// Tells, in one box, what of the converted dBASE table could not be read as it is stored;
// source is the file the user chose.
void WarnOfDbaseProblems(const CString& converted, const CString& source)
{
    CString message;
    try
    {
        message = DbaseProblemMessage(source, dbase::ReadTable(std::string(converted)));
    }
    catch (const jet::JetError&)
    {
        return; // the table is loaded; a second reading that fails has nothing to tell
    }
    if (!message.IsEmpty())
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}
// Tells why the file could not be imported; true when there was a cause to tell (otherwise the
// caller's plain message follows).
bool ToldWhyNotImported(const CString& path, const CString& cause)
{
    if (cause.IsEmpty())
        return false;
    CString message;
    message.Format(LanguageText(IDS_IMPORT_FAILED_BECAUSE), LPCTSTR(path), LPCTSTR(cause));
    AfxMessageBox(message, MB_OK | MB_ICONSTOP);
    return true;
}

// Empty when the table file's header is sound; otherwise the cause, naming the header's field.
CString DbaseHeaderProblem(const CString& path)
{
    try
    {
        dbase::ReadLayout(std::string(path));
    }
    catch (const jet::JetError& error)
    {
        return error.what();
    }
    return CString();
}
} // namespace

BOOL CSobrelDoc::ImportFile(const CString& path)
{
    CWaitCursor wait;
    importReported = false;
    CSobrelView* view = View();
    if (!view || !view->Grid())
        return FALSE;
    if (connectType == "text")
        return LoadImported(ImportText(path));
    if (connectType == "dBASE III")
    {
        // A damaged table is refused before it is converted, naming what is wrong with it.
        if (const CString damaged = DbaseHeaderProblem(path); !damaged.IsEmpty())
        {
            importReported = ToldWhyNotImported(path, damaged);
            return FALSE;
        }
        CSobrelApp* app = SobrelApp();
        CString problem;
        const CString converted = ConvertDbaseFile(data, path, "-uL", app->programFolder + "Prevod", 60000, &problem);
        if (converted.IsEmpty())
        {
            importReported = ToldWhyNotImported(path, problem);
            return FALSE;
        }
        tableCount = 1;
        // The table keeps the name of the file it came from.
        tableName = QFileInfo(QString::fromUtf8(LPCTSTR(path))).completeBaseName().toUtf8().constData();
        view->dataSource = &data;
        view->LoadTable();
        WarnOfDbaseProblems(converted, path);
        RemoveConvertedFile(converted);
        return LoadImported(true);
    }
    if (!data.Open(path, connectType, 0, 0))
    {
        importReported = ToldWhyNotImported(path, data.GetErrorText());
        return FALSE;
    }
    tableList.clear();
    for (int i = 0; i < data.m_nTableCount; ++i)
        tableList.push_back(data.m_aTableNames[i]);
    tableCount = data.m_nTableCount;
    const bool chosen = ChooseTable();
    if (!chosen || !data.OpenTable(tableName, "", 0))
    {
        if (chosen)
            importReported = ToldWhyNotImported(path, data.GetErrorText());
        tableList.clear();
        tableCount = 0;
        data.Close();
        return FALSE;
    }
    view->dataSource = &data;
    view->LoadTable();
    return LoadImported(true);
}

BOOL CSobrelDoc::LoadImported(bool loaded)
{
    if (!loaded)
        return FALSE;
    CSobrelView* view = View();
    tableList.clear();
    tableCount = 0;
    if (view->columnCount > 0 && view->rowCount > 0)
    {
        view->Grid()->SetFocusCell(view->fixedRows, view->fixedColumns);
        view->Grid()->SetSelectedRange(view->fixedRows, view->fixedColumns, view->fixedRows, view->fixedColumns);
    }
    fileBacked = 0;
    filePath.Empty();
    connectType = SobrelApp()->excelConnect;
    if (tableName.Find('$') < 0)
        tableName += "$";
    RefreshTitle();
    view->ForgetJournalSaved();
    SetModifiedFlag(TRUE);
    if (view->columnCount > kMaxSheetColumns)
    {
        CString text;
        text.Format(LanguageText(IDS_IMPORT_TOO_MANY_COLUMNS), view->columnCount);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
    if (view->rowCount > kMaxSheetRows)
    {
        CString text;
        text.Format(LanguageText(IDS_IMPORT_TOO_MANY_ROWS), view->rowCount);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
    return TRUE;
}

// The file's text; false when it does not open or is no text (told here, naming what is wrong).
bool CSobrelDoc::ReadImportedText(const CString& path, std::string& text)
{
    std::string bytes;
    try
    {
        bytes = delimited::ReadBytes(std::string(path));
    }
    catch (const jet::JetError& error)
    {
        importReported = ToldWhyNotImported(path, error.what());
        return false;
    }
    delimited::TextProblem problem;
    text = delimited::DecodeText(bytes, problem);
    CString message;
    if (problem.kind == delimited::TextProblem::None)
    {
        if (problem.cp1250Line > 0)
        {
            message.Format(LanguageText(IDS_IMPORT_CP1250_LINES), LPCTSTR(path), problem.cp1250Line);
            AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
        }
        return true;
    }
    if (problem.kind == delimited::TextProblem::BrokenUtf16)
        message.Format(LanguageText(IDS_IMPORT_BROKEN_UTF16), LPCTSTR(path));
    else
        message.Format(LanguageText(IDS_IMPORT_NUL), LPCTSTR(path), problem.line);
    AfxMessageBox(message, MB_OK | MB_ICONSTOP);
    importReported = true;
    return false;
}

BOOL CSobrelDoc::ImportText(const CString& path)
{
    CSeparatorDlg dialog;
    if (dialog.DoModal() != IDOK)
    {
        importReported = true;
        return FALSE;
    }
    CString separator = dialog.separator;
    if (separator == LanguageText(IDS_TAB_SEPARATOR) || separator == "\\t")
        separator = "\t";
    CSobrelApp* app = SobrelApp();
    app->ReportProgress(0, 555, LanguageText(IDS_IMPORT_PROGRESS) + path, true, false);
    std::string text;
    if (!ReadImportedText(path, text))
    {
        app->ReportProgress(-1, 0, "", false, false);
        return FALSE;
    }
    const std::vector<delimited::Record> records = delimited::Parse(text, std::string(separator));
    CSobrelView* view = View();
    CGridCtrl& grid = *view->Grid();
    const int fixedRows = view->fixedRows;
    const int fixedColumns = view->fixedColumns;
    grid.SetRowCount(fixedRows);
    grid.SetColumnCount(fixedColumns);
    grid.SetFixedRowCount(fixedRows);
    grid.SetFixedColumnCount(fixedColumns);
    grid.SetItemText(0, 0, "#");
    const delimited::Record header = records.empty() ? delimited::Record() : records[0];
    std::size_t widest = header.size();
    for (const delimited::Record& record : records)
        widest = std::max(widest, record.size());
    // The grid takes its size once: growing it row by row costs a copy of every row each time.
    grid.SetColumnCount(fixedColumns + int(widest));
    grid.SetRowCount(fixedRows + int(records.empty() ? 0 : records.size() - 1));
    for (std::size_t c = 0; c < header.size(); ++c)
    {
        CString name = header[c].c_str();
        int type = 12;
        int decimals = -2;
        const int at = name.Find('@');
        if (at >= 0)
        {
            int decoded = 0;
            const int codedType = ColumnTypeCodec::Decode(name.Mid(at + 1), decoded);
            if (codedType != -1)
            {
                type = codedType;
                decimals = decoded;
                name = name.Left(at);
            }
        }
        grid.SetItemText(0, fixedColumns + int(c), name);
        view->SetColumnInfo(fixedColumns + int(c), std::make_shared<CColumnInfo>(type, 256, decimals));
    }
    // Fields beyond the header's make text columns without a name.
    for (std::size_t c = header.size(); c < widest; ++c)
        view->SetColumnInfo(fixedColumns + int(c), std::make_shared<CColumnInfo>(10, 255, -2));
    for (std::size_t r = 1; r < records.size(); ++r)
    {
        const int row = fixedRows + int(r) - 1;
        grid.SetItemTextFmt(row, 0, "%d", int(r));
        const delimited::Record& record = records[r];
        for (std::size_t c = 0; c < record.size(); ++c)
        {
            // A line break inside a quoted field is a cell's line feed.
            CString text = record[c].c_str();
            text.Replace("\r\n", "\n");
            view->SetReadCell(row, fixedColumns + int(c), text, true);
            view->KeepFieldAsRead(row, fixedColumns + int(c), text);
        }
    }
    view->columnCount = grid.GetColumnCount() - fixedColumns;
    view->rowCount = grid.GetRowCount() - fixedRows;
    grid.AutoSize();
    grid.ShowWindow(view->columnCount > 0 ? SW_SHOW : SW_HIDE);
    app->ReportProgress(-1, 0, "", false, false);
    return TRUE;
}
