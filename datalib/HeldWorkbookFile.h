#pragma once
// A workbook file built in several steps and written once, whole: while it is held, what the
// database objects write of it stays in memory, and they open it again as it was written.
// Write puts it into the file, atomically, left to the system's cache: the file is a scratch that
// is copied on (PutOver: the copy is synced) and removed. What is not written when the hold ends
// is forgotten.

#include "platform/core/CString.h"

#include <memory>

namespace jet
{
class HeldWorkbook;
}

class HeldWorkbookFile
{
public:
    explicit HeldWorkbookFile(const CString& path);
    ~HeldWorkbookFile();
    HeldWorkbookFile(const HeldWorkbookFile&) = delete;
    HeldWorkbookFile& operator=(const HeldWorkbookFile&) = delete;

    // False with the cause when the file could not be written; it is then as it was.
    bool Write(CString& cause);

    // The file written copied over target (atomically, synced, target's mode and owner kept)
    // from the bytes written, which are in memory: the file written is not read again, and the
    // next open of target takes its workbook from them while target is the file this copy left.
    // False with the system's error number in osError; target is then as it was.
    static bool PutOver(const CString& written, const CString& target, int* osError);

private:
    std::unique_ptr<jet::HeldWorkbook> m_held;
};
