/*
 * Connects to the CAD program over automation and holds its application and active document for
 * one export. The constructor initialises COM, and the destructor releases the document, then the
 * application, before uninitialising it. Connect runs the chain: the class id looked up from
 * ProgId, the application created and made visible, its active document taken, and its window
 * raised. ConnectRunning instead attaches to an instance that already runs. Failures return false,
 * most of them after a message box.
 */
#include "CadSession.h"

#include "platform/core/MessageBox.h"
#include "platform/core/UserRuntime.h"
#include "platform/ole/COleDispatchException.h"
#include "platform/ole/COleException.h"
#include "platform/ole/ServerWindow.h"

const char* const CadSession::ProgId = "AutoCAD.Application.14";

void BridgeMessage(const char* text, UINT icon)
{
    AfxMessageBox(text, MB_OK | icon);
}

void ReportAndDelete(CException* exception)
{
    exception->ReportError();
    exception->Delete();
}

CadSession::CadSession()
{
    CoInitialize(nullptr);
}

CadSession::~CadSession()
{
    document.ReleaseDispatch();
    application.ReleaseDispatch();
    CoUninitialize();
}

bool CadSession::FindClass(CLSID& clsid)
{
    if (SUCCEEDED(CLSIDFromProgID(ProgId, &clsid)))
        return true;
    BridgeMessage("?cad.Application není zaregistrováno!");
    return false;
}

bool CadSession::MakeVisible()
{
    // Any framework exception from the property call is reported and deleted here, so the caller
    // sees only false.
    try
    {
        application.SetProperty(1, COleVariant(short(VARIANT_TRUE), VT_BOOL));
        return true;
    }
    catch (CException* e)
    {
        ReportAndDelete(e);
        return false;
    }
}

// Tells that the CAD program's socket was refused: it belongs to another user, or its bare name
// has no folder of the user's own to lie in.
void CadSession::ReportRefusedSocket(const CLSID& clsid)
{
    const std::string path = UserRuntime::SocketPath(clsid.socket.str());
    CString text;
    text.Format("Spojení s programem CAD přes soket %s bylo odmítnuto: soket nepatří vašemu uživateli nebo leží "
                "ve složce, kterou může obsadit jiný uživatel.",
                path.empty() ? LPCTSTR(clsid.socket) : path.c_str());
    BridgeMessage(text, MB_ICONSTOP);
}

bool CadSession::ConnectApplication()
{
    CLSID clsid;
    if (!FindClass(clsid))
        return false;
    COleException error;
    // A refused access gets the socket message; every other failure to create is reported as not
    // registered.
    if (!application.CreateDispatch(clsid, &error))
    {
        // A CAD program that does not start or never answers is as good as not registered.
        if (error.m_sc == E_ACCESSDENIED)
            ReportRefusedSocket(clsid);
        else
            BridgeMessage("?cad.Application není zaregistrováno!");
        return false;
    }
    return MakeVisible();
}

bool CadSession::ConnectRunning(bool& running)
{
    running = false;
    CLSID clsid;
    if (!FindClass(clsid))
        return false;
    IUnknown* object = nullptr;
    const HRESULT active = GetActiveObject(clsid, nullptr, &object);
    // A refused access is reported, then still returns false through the FAILED check below; any
    // other failure, such as no instance running, returns false silently.
    if (active == E_ACCESSDENIED)
        ReportRefusedSocket(clsid);
    if (FAILED(active))
        return false;
    void* dispatch = nullptr;
    const HRESULT hr = object->QueryInterface(IID::Dispatch, &dispatch);
    // The IUnknown is released at once; the dispatch pointer from QueryInterface carries its own
    // reference, which is handed to application.
    object->Release();
    if (FAILED(hr))
        return false;
    application.AttachDispatch(static_cast<IDispatch*>(dispatch));
    running = true;
    return MakeVisible();
}

bool CadSession::RaiseWindow()
{
    bool found = false;
    // A successful call that finds no window still yields false.
    return SUCCEEDED(ServerWindow::Raise(application.m_lpDispatch, found)) && found;
}

bool CadSession::Connect()
{
    if (!ConnectApplication() || !TakeDocument())
        return false;
    // The result is ignored: a window not brought forward does not fail the connection.
    RaiseWindow();
    return true;
}

bool CadSession::TakeDocument()
{
    try
    {
        document.AttachDispatch(application.InvokeForObject(5, DISPATCH_PROPERTYGET));
    }
    catch (CException* e)
    {
        // The exception is deleted without the framework's report, and the bridge's own message is
        // shown in its place.
        e->Delete();
        BridgeMessage("Není otevřen potřebný dokument,\notevřete si ho!");
        return false;
    }
    return true;
}
