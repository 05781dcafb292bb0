#pragma once
// A failed file operation: its cause, the system's error number and the file's name.

#include "platform/core/CException.h"

namespace FileOps
{
struct LinkRefusal;
}

class CFileException : public CException
{
    DECLARE_DYNAMIC(CFileException)
public:
    enum Cause
    {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    CFileException(int cause = none, LONG osError = -1, const char* fileName = nullptr)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName ? fileName : "")
    {
    }
    // The cause of an errno value.
    static int OsErrorToException(LONG osError);
    // Czech text naming the file.
    CString GetMessageText() const override;
    // Why the file could not be written, in Czech with the system's words in brackets: a
    // read-only file, a folder that cannot be written or is missing are named as such.
    static CString WriteFailureText(LONG osError, const char* fileName);
    // Why the file could not be read, in Czech: a missing file, one that is none (a FIFO, a
    // folder), a link on the way that may not be followed, else the system's words.
    static CString ReadFailureText(LONG osError, const char* fileName);
    // The refusal of a link on the way to the file (FileOps::ForeignLink): the link's own path,
    // its owner, why it is not followed, and whether nothing was read or nothing written.
    static CString LinkRefusalText(const char* fileName, bool reading);
    static CString LinkRefusalText(const FileOps::LinkRefusal& refusal);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};
