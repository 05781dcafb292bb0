/*
 * Provides the application object of a frame layer built on Qt. Its constructor registers one
 * global instance, which the free Afx functions read. AfxWinMain fills in default names, calls
 * InitInstance, and then runs Run, whose Qt event loop calls OnIdle through a hook just before the
 * dispatcher blocks, before ExitInstance. Document templates are owned in a vector and walked with
 * one-based POSITION cookies. Opening a file brings an already open document to the front, or else
 * picks a template by extension. Each profile call first points the Profile layer at this
 * application's registry key and profile name.
 */
#include "platform/frame/CWinApp.h"
#include "platform/frame/CDocTemplate.h"
#include "platform/frame/CDocument.h"
#include "platform/frame/CFrameWnd.h"
#include "platform/frame/CRecentFileList.h"
#include "platform/frame/CView.h"
#include "platform/frame/FrameIds.h"
#include "platform/frame/FrameTexts.h"

#include "platform/core/FileOps.h"
#include "platform/core/MemoryPages.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Profile.h"
#include "platform/core/Resources.h"
#include "platform/core/widgets/WidgetMessageBoxes.h"
#include "platform/gdi/PrintJob.h"
#include "platform/gdi/TemporaryObjects.h"
#include "platform/ui/CommonDialogs.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

namespace
{
// Points at the most recently constructed application; only that application's destructor clears
// it.
CWinApp* g_app = nullptr;

LPCTSTR Duplicate(const char* text) { return text ? strdup(text) : nullptr; }

// The member must be null or come from strdup, since the old value is released with std::free
// before the copy is stored.
void Replace(LPCTSTR& member, const char* text)
{
    std::free(const_cast<char*>(member));
    member = Duplicate(text);
}

CString DialogTitle(UINT id) { return FrameTexts::Text(id); }

// "Name (*.ext)" filters of the templates, then all files.
QString FileFilters(CWinApp* app, CDocTemplate* only)
{
    QStringList filters;
    for (POSITION pos = app->GetFirstDocTemplatePosition(); pos;)
    {
        CDocTemplate* t = app->GetNextDocTemplate(pos);
        if (only && t != only)
            continue;
        CString name, ext;
        if (t->GetDocString(name, CDocTemplate::filterName) && t->GetDocString(ext, CDocTemplate::filterExt))
        {
            QString filter = QString::fromUtf8(name.GetString());
            // A filter name that already holds a pattern in parentheses is used as is; "Workbook"
            // with ".xls" becomes "Workbook (*.xls)".
            if (!filter.contains(u'('))
                filter += QStringLiteral(" (*%1)").arg(QString::fromUtf8(ext.GetString()));
            filters << filter;
        }
    }
    QString all = QString::fromUtf8(FrameTexts::Text(FrameTexts::AllFilterId).GetString());
    // Qt's "*" matches every file, while "*.*" would need a dot in the name.
    all.replace(QStringLiteral("*.*"), QStringLiteral("*"));
    filters << all;
    // Qt file dialogs separate filters with ";;".
    return filters.join(QStringLiteral(";;"));
}

QWidget* MainWidget()
{
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetWidget() : nullptr;
}
} // namespace

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

LPCTSTR AfxGetAppName() { return g_app ? g_app->m_pszAppName : ""; }

// Ends the Qt event loop with this code; Run then goes on to ExitInstance.
void AfxPostQuitMessage(int nExitCode) { QCoreApplication::exit(nExitCode); }

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    m_pszAppName = Duplicate(lpszAppName);
    g_app = this;
    MemoryPages::KeepFreedMemory();
}

CWinApp::~CWinApp()
{
    for (CDocTemplate* t : m_templates)
        delete t;
    // Each owned string is freed and set to null.
    for (LPCTSTR* s : {&m_pszAppName, &m_pszExeName, &m_pszProfileName, &m_pszRegistryKey, &m_pszHelpFilePath})
        Replace(*s, nullptr);
    // The global is cleared only when it still points here, so an application constructed later
    // stays registered.
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    return 0;
}

// The state lives on the heap, and the lambda holds a pointer to it, so that pointer stays fixed
// for the hook's whole life.
struct CWinApp::IdleHook::State
{
    bool inIdle = false;
    QMetaObject::Connection connection;
};

CWinApp::IdleHook::IdleHook(CWinApp& app) : m_state(std::make_unique<State>())
{
    State* state = m_state.get();
    state->connection = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                                         QCoreApplication::instance(), [&app, state] {
                                             // This guard stops re-entry: if OnIdle runs a nested
                                             // loop that blocks again, the nested signal returns
                                             // without calling OnIdle a second time.
                                             if (state->inIdle)
                                                 return;
                                             state->inIdle = true;
                                             app.OnIdle(0);
                                             state->inIdle = false;
                                         });
}

CWinApp::IdleHook::~IdleHook() { QObject::disconnect(m_state->connection); }

int CWinApp::Run()
{
    {
        // The hook is scoped to this block, so it is disconnected before ExitInstance runs;
        // without a main window the loop is skipped entirely.
        const IdleHook idle(*this);
        if (m_pMainWnd)
            QApplication::exec();
    }
    return ExitInstance();
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    // Only pass 0 does work, and the hook only ever passes 0; returning FALSE asks for no further
    // idle passes.
    if (lCount == 0)
    {
        if (m_pMainWnd && m_pMainWnd->GetSafeHwnd())
        {
            m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
            m_pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);
        }
        Gdi::DeleteTemporaryObjects();
    }
    return FALSE;
}

int AfxWinMain(int argc, char** argv)
{
    // The static pointer keeps the QApplication alive for the whole program; one is created only
    // when no Qt application exists yet.
    static std::unique_ptr<QApplication> qtApp;
    if (!QCoreApplication::instance())
        qtApp = std::make_unique<QApplication>(argc, argv);
    CWinApp* app = AfxGetApp();
    // Without a constructed application the exit code is 1.
    if (!app)
        return 1;
    app->m_arguments.clear();
    for (int i = 0; i < argc; ++i)
        app->m_arguments.emplace_back(argv[i]);
    // Defaults are filled in dependency order: the application name may come from the exe name,
    // and the profile name from the application name. For /opt/x/kalk this gives "kalk" and
    // "/opt/x/kalk.HLP".
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    if (!app->m_pszExeName)
        app->m_pszExeName = strdup(exe.completeBaseName().toUtf8().constData());
    if (!app->m_pszAppName)
    {
        const char* title = Resources::FindString(AFX_IDS_APP_TITLE);
        app->m_pszAppName = strdup(title ? title : app->m_pszExeName);
    }
    if (!app->m_pszHelpFilePath)
        app->m_pszHelpFilePath =
            strdup((exe.absolutePath() + u'/' + exe.completeBaseName() + QStringLiteral(".HLP")).toUtf8().constData());
    if (!app->m_pszProfileName)
        app->m_pszProfileName = strdup(app->m_pszAppName);
    MessageBoxes::SetDefaultCaption(app->m_pszAppName);
    InstallWidgetMessageBoxes();
    // When InitInstance fails, the main window is destroyed and ExitInstance's result is returned
    // without entering the event loop.
    if (!app->InitInstance())
    {
        if (CWnd* main = app->m_pMainWnd)
            main->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}

// ---------------------------------------------------------------------------------------------
// Command line

// A parameter that begins with '-' is a flag. One that begins with '/' is a flag too, unless it
// is a path here: a file that exists, or a name with a further '/' inside a folder that exists.
static bool IsFlag(const CString& arg)
{
    if (arg.IsEmpty())
        return false;
    if (arg[0] == '-')
        return true;
    if (arg[0] != '/')
        return false;
    // A leading-slash path counts as a path when the file exists, or when the folder before the
    // last '/' exists. "/tmp/new.xls" with /tmp present is a path, while "/p" is a flag because
    // its only slash is the first character.
    if (FileOps::Exists(arg))
        return false;
    const int slash = arg.ReverseFind('/');
    return slash <= 0 || !FileOps::IsDirectory(arg.Left(slash));
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    const int count = int(m_arguments.size());
    // Argument 0, the program itself, is skipped. A flag is passed without its first character,
    // and the last argument is marked as last.
    for (int i = 1; i < count; ++i)
    {
        const CString& arg = m_arguments[std::size_t(i)];
        const bool flag = IsFlag(arg);
        const CString param = flag ? arg.Mid(1) : arg;
        rCmdInfo.ParseParam(param, flag, i == count - 1);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand)
    {
    case CCommandLineInfo::FileNew:
        // The command is routed first, so a handler registered for ID_FILE_NEW takes precedence;
        // success means a main window now exists.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
    {
        CDocument* doc = OpenDocumentFile(rCmdInfo.m_strFileName);
        if (!doc)
            return FALSE;
        POSITION pos = doc->GetFirstViewPosition();
        // The document is printed through its first view, then the main window is closed; FALSE
        // tells the caller not to go on running.
        if (CView* view = doc->GetNextView(pos))
            view->OnFilePrint();
        if (m_pMainWnd)
            m_pMainWnd->SendMessage(WM_CLOSE);
        return FALSE;
    }
    default:
        return TRUE;
    }
}

// ---------------------------------------------------------------------------------------------
// Documents

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate)
        m_templates.push_back(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    // A cookie is an index plus one cast to a pointer, so null marks the end. With two templates,
    // the cookie 1 yields the first template and becomes 2, and the cookie 2 yields the second and
    // becomes null.
    return m_templates.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t(1));
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& rPosition) const
{
    const std::size_t index = reinterpret_cast<std::uintptr_t>(rPosition) - 1;
    // Testing for null here also covers the wrapped index that a null cookie produces.
    if (!rPosition || index >= m_templates.size())
    {
        rPosition = nullptr;
        return nullptr;
    }
    rPosition = index + 1 < m_templates.size() ? reinterpret_cast<POSITION>(std::uintptr_t(index + 2)) : nullptr;
    return m_templates[index];
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (m_templates.empty() || !lpszFileName || !*lpszFileName)
        return nullptr;
    // A document that is open already comes to the front.
    for (CDocTemplate* t : m_templates)
        for (POSITION pos = t->GetFirstDocPosition(); pos;)
            if (CDocument* doc = t->GetNextDoc(pos); doc->GetPathName() == lpszFileName)
            {
                POSITION views = doc->GetFirstViewPosition();
                if (CView* view = doc->GetNextView(views))
                    if (CFrameWnd* frame = view->GetParentFrame())
                        frame->ActivateFrame();
                return doc;
            }
    // When no extension matches, the first template opens the file.
    CDocTemplate* chosen = m_templates.front();
    for (CDocTemplate* t : m_templates)
        if (t->MatchesExtension(lpszFileName))
        {
            chosen = t;
            break;
        }
    return chosen->OpenDocumentFile(lpszFileName);
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}

BOOL CWinApp::SaveAllModified()
{
    for (CDocTemplate* t : m_templates)
        if (!t->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    for (CDocTemplate* t : m_templates)
        t->CloseAllDocuments(bEndSession);
}

int CWinApp::GetOpenDocumentCount() const
{
    int count = 0;
    for (CDocTemplate* t : m_templates)
        for (POSITION pos = t->GetFirstDocPosition(); pos; t->GetNextDoc(pos))
            ++count;
    return count;
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate)
{
    const QString title = QString::fromUtf8(DialogTitle(nIDSTitle).GetString());
    // Saving offers only the given template's filter, while opening offers every template's
    // filter.
    const QString filters = FileFilters(this, bOpenFileDialog ? nullptr : pTemplate);
    const QString proposal = QString::fromUtf8(fileName.GetString());
    QString chosen;
    int result = IDCANCEL;
    std::string scripted;
    // When the dialog script takes the call, its answer is used instead of a dialog: the scripted
    // name on IDOK, and otherwise an empty name, so the result is FALSE.
    if (CommonDialogScript::Take({bOpenFileDialog ? "open" : "save", title.toStdString(),
                                  filters.toStdString(), proposal.toStdString()},
                                 result, scripted))
        chosen = result == IDOK ? QString::fromStdString(scripted) : QString();
    else
        chosen = bOpenFileDialog ? QFileDialog::getOpenFileName(MainWidget(), title, proposal, filters)
                                 : QFileDialog::getSaveFileName(MainWidget(), title, proposal, filters);
    if (chosen.isEmpty())
        return FALSE;
    CString ext;
    // A saved name with no suffix gets the template's extension, so "report" becomes "report.xls".
    if (!bOpenFileDialog && pTemplate && pTemplate->GetDocString(ext, CDocTemplate::filterExt) &&
        QFileInfo(chosen).suffix().isEmpty())
        chosen += QString::fromUtf8(ext.GetString());
    fileName = chosen.toUtf8().toStdString();
    return TRUE;
}

void CWinApp::HideApplication()
{
    if (m_pMainWnd)
        m_pMainWnd->ShowWindow(SW_HIDE);
}

// ---------------------------------------------------------------------------------------------
// Profile

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    Replace(m_pszRegistryKey, lpszRegistryKey);
    // Setting a key also resets the profile name to a copy of the application name.
    Replace(m_pszProfileName, m_pszAppName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey) { SetRegistryKey(Resources::FindString(nIDRegistryKey)); }

static void UseProfileOf(const CWinApp& app)
{
    // An empty key is used when none was set, and the profile name falls back to the application
    // name.
    Profile::SetRegistryKey(app.m_pszRegistryKey ? app.m_pszRegistryKey : "");
    Profile::SetProfileName(app.m_pszProfileName ? app.m_pszProfileName : app.m_pszAppName);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    UseProfileOf(*this);
    // The list uses the section "Recent File List" with entries File1, File2 and so on. It is
    // owned by m_recentFiles, and m_pRecentFileList points at it; ExitInstance writes it out
    // again.
    m_recentFiles = std::make_unique<CRecentFileList>(0, "Recent File List", "File%d", int(nMaxMRU));
    m_recentFiles->ReadList();
    m_pRecentFileList = m_recentFiles.get();
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    UseProfileOf(*this);
    return Profile::GetString(lpszSection, lpszEntry, lpszDefault);
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    UseProfileOf(*this);
    return Profile::GetInt(lpszSection, lpszEntry, nDefault);
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    UseProfileOf(*this);
    return Profile::WriteString(lpszSection, lpszEntry, lpszValue);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    UseProfileOf(*this);
    return Profile::WriteInt(lpszSection, lpszEntry, nValue);
}

// ---------------------------------------------------------------------------------------------
// Commands

void CWinApp::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CString name;
    if (DoPromptFileName(name, FrameTexts::OpenFileTitleId, 0, TRUE, nullptr))
        OpenDocumentFile(name);
}

void CWinApp::OnFilePrintSetup() { Gdi::RunPageSetup(MainWidget()); }

void CWinApp::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (!m_pRecentFileList)
        return FALSE;
    // The command offset gives the list index; an index past the list yields an empty path and
    // FALSE.
    const int index = int(nID - ID_FILE_MRU_FILE1);
    const CString path = (*m_pRecentFileList)[index];
    if (path.IsEmpty())
        return FALSE;
    // A recent file that fails to open is dropped from the list, yet the command still counts as
    // handled.
    if (!OpenDocumentFile(path))
        m_pRecentFileList->Remove(index);
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    // The message map sends only ID_FILE_MRU_FILE1 here, and that item is enabled exactly when the
    // list is not empty.
    if (m_pRecentFileList)
        m_pRecentFileList->UpdateMenu(pCmdUI);
}

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    const QString folder = QString::fromUtf8(LPCTSTR(GetHelpFolder()));
    if (!QFileInfo(folder).isDir())
        return;
    // A context request whose page exists opens that page, so context 42 opens help/42.html; every
    // other case opens index.html.
    QString page = folder + QStringLiteral("/%1.html").arg(qulonglong(dwData));
    if (nCmd != HELP_CONTEXT || !QFileInfo(page).isFile())
        page = folder + QStringLiteral("/index.html");
    OpenHelpPage(CString(page.toUtf8().constData()));
}

void CWinApp::OpenHelpPage(const CString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromUtf8(LPCTSTR(path))));
}

CString CWinApp::GetHelpFolder() const { return CString(FileOps::ProgramFolder().c_str()) + "/help"; }

// HELP_INDEX always leads to the index page.
void CWinApp::OnHelp() { WinHelp(0, HELP_INDEX); }
