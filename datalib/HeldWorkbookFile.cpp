/*
 * Wraps a jet::HeldWorkbook made for the path: Write turns a thrown JetError into false with the
 * error's text, and PutOver hands the copy to jet::WorkbookDocument::PutCopy.
 */
#include "datalib/HeldWorkbookFile.h"

#include "platform/dao/HeldWorkbook.h"
#include "platform/dao/JetError.h"
#include "platform/dao/WorkbookDocument.h"

HeldWorkbookFile::HeldWorkbookFile(const CString& path) : m_held(std::make_unique<jet::HeldWorkbook>(path.str()))
{
}

HeldWorkbookFile::~HeldWorkbookFile() = default;

bool HeldWorkbookFile::Write(CString& cause)
{
    try
    {
        m_held->Write();
    }
    catch (const jet::JetError& error)
    {
        cause = error.what();
        return false;
    }
    return true;
}

bool HeldWorkbookFile::PutOver(const CString& written, const CString& target, int* osError)
{
    return jet::WorkbookDocument::PutCopy(written.str(), target.str(), osError);
}
