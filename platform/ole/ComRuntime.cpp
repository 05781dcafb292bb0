/*
 * Provides the COM entry points the program calls, built on the registry and AutomationConnection.
 * CLSIDFromProgID reads a class's socket and server command line. GetActiveObject opens a
 * connection to that socket and wraps it in a RemoteDispatch built with 0. CoCreateInstance does
 * the same, but first launches the server and polls GetActiveObject when nothing answers.
 * Initialisation and interactive-call counts are kept per thread, while the three timeouts are
 * shared by the whole process.
 */
#include "platform/ole/ComRuntime.h"

#include "platform/core/Registry.h"
#include "platform/ole/AutomationConnection.h"
#include "platform/ole/RemoteDispatch.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <string>

namespace
{
thread_local int t_initCount = 0;
int g_startTimeout = 30000;
int g_callTimeout = 30 * 1000;
int g_replyTimeout = 30 * 60 * 1000;
thread_local int t_interactive = 0;

CString ReadValue(HKEY key, const char* name)
{
    char buffer[1024];
    DWORD size = sizeof buffer;
    DWORD type = 0;
    // An absent or unreadable value gives an empty CString; for "Socket" this makes ReadClass
    // report the class as missing.
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS)
        return CString();
    return CString(buffer);
}

// The class's values in one registry; false when the key or its socket is missing.
bool ReadClass(HKEY root, const std::string& progId, CLSID& clsid)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, ("Software\\Classes\\" + progId).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    clsid.progId = progId.c_str();
    clsid.socket = ReadValue(key, "Socket");
    clsid.server = ReadValue(key, "Server");
    RegCloseKey(key);
    return !clsid.socket.IsEmpty();
}

IUnknown* ApplicationOn(std::shared_ptr<AutomationConnection> connection)
{
    return new RemoteDispatch(std::move(connection), 0);
}

bool StartServer(const CString& commandLine)
{
    const QStringList parts = QProcess::splitCommand(QString::fromUtf8(commandLine.GetString()));
    if (parts.isEmpty())
        return false;
    return QProcess::startDetached(parts.front(), parts.mid(1));
}
} // namespace

HRESULT CoInitialize(void*)
{
    // Only the first initialisation on a thread gets S_OK; later ones get S_FALSE, and each one
    // needs its own CoUninitialize.
    return t_initCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    // Extra CoUninitialize calls cannot drive the count below zero.
    if (t_initCount > 0)
        --t_initCount;
}

HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid)
{
    if (!progId || !*progId || !clsid)
        return E_INVALIDARG;
    *clsid = CLSID();
    // The user's registry wins; the machine's is read only when the user's key is missing or has
    // no "Socket".
    if (ReadClass(HKEY_CURRENT_USER, progId, *clsid) || ReadClass(HKEY_LOCAL_MACHINE, progId, *clsid))
        return S_OK;
    *clsid = CLSID();
    // The reset above clears a class that was partly filled from a key without a socket, so a
    // failure always returns an empty class.
    return CO_E_CLASSSTRING;
}

HRESULT GetActiveObject(REFCLSID clsid, void*, IUnknown** ppunk)
{
    if (!ppunk)
        return E_INVALIDARG;
    *ppunk = nullptr;
    // Without CoInitialize on this thread, no connection is opened.
    if (t_initCount == 0)
        return CO_E_NOTINITIALIZED;
    if (clsid.socket.IsEmpty())
        return REGDB_E_CLASSNOTREG;
    std::shared_ptr<AutomationConnection> connection;
    const HRESULT hr = AutomationConnection::Open(clsid.socket, connection);
    if (FAILED(hr))
        return hr;
    *ppunk = ApplicationOn(std::move(connection));
    return S_OK;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown*, DWORD, REFIID riid, void** ppv)
{
    if (!ppv)
        return E_INVALIDARG;
    *ppv = nullptr;
    IUnknown* object = nullptr;
    HRESULT hr = GetActiveObject(clsid, nullptr, &object);
    // Only MK_E_UNAVAILABLE starts the server; E_ACCESSDENIED and other failures are returned as
    // they are.
    if (hr == MK_E_UNAVAILABLE)
    {
        if (!StartServer(clsid.server))
            return CO_E_SERVER_EXEC_FAILURE;
        QElapsedTimer clock;
        clock.start();
        // Polls every 50 ms until the start timeout runs out (600 rounds at the 30000 ms default),
        // and each Open may add its own connect wait.
        while (hr == MK_E_UNAVAILABLE && clock.elapsed() < g_startTimeout)
        {
            QThread::msleep(50);
            hr = GetActiveObject(clsid, nullptr, &object);
        }
        if (hr == MK_E_UNAVAILABLE)
            return CO_E_SERVER_EXEC_FAILURE;
    }
    if (FAILED(hr))
        return hr;
    // The caller's reference comes from QueryInterface; the reference from GetActiveObject is
    // dropped whether or not the interface was found.
    hr = object->QueryInterface(riid, ppv);
    object->Release();
    return hr;
}

namespace ComRuntime
{
int StartTimeout()
{
    return g_startTimeout;
}

void SetStartTimeout(int milliseconds)
{
    g_startTimeout = milliseconds;
}

int CallTimeout()
{
    return g_callTimeout;
}

void SetCallTimeout(int milliseconds)
{
    g_callTimeout = milliseconds;
}

int CurrentTimeout()
{
    // Nested InteractiveCall objects keep the long wait until the last of them on this thread is
    // destroyed.
    return t_interactive > 0 ? g_replyTimeout : g_callTimeout;
}

InteractiveCall::InteractiveCall()
{
    ++t_interactive;
}

InteractiveCall::~InteractiveCall()
{
    --t_interactive;
}

int ReplyTimeout()
{
    return g_replyTimeout;
}

void SetReplyTimeout(int milliseconds)
{
    g_replyTimeout = milliseconds;
}

int InitCount()
{
    return t_initCount;
}
} // namespace ComRuntime
