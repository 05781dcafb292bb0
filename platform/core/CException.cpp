/*
 * Builds the Czech user-facing messages for file errors: it maps errno values to CFileException
 * causes and formats one sentence per cause. For read, write and copy failures it first looks for
 * a more precise explanation, such as another user's link on the path, a replaced temporary file,
 * a read-only file or an unwritable folder, before falling back to the cause's text. Link refusals
 * are explained from FileOps' record for the path, joining where the link stands, why it is not
 * followed (naming AccountAccess placers) and that nothing passed through it. GetErrorMessage
 * copies any such text into a caller's buffer.
 */
#include "platform/core/CException.h"
#include "platform/core/CFileException.h"
#include "platform/core/FileOps.h"
#include "platform/core/OthersLink.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <string>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CFileException, CException)

BOOL CException::GetErrorMessage(char* buffer, UINT maxBytes, UINT* helpContext) const
{
    // The help context is zeroed even when nothing is copied.
    if (helpContext)
        *helpContext = 0;
    const CString text = GetMessageText();
    // A null or zero-size buffer gets nothing, and the result is FALSE.
    if (!buffer || maxBytes == 0)
        return FALSE;
    std::string cut = text.str();
    // Drops one character at a time, as Utf8 counts them, until the text and its terminator fit.
    // With maxBytes 6, "čtyři" (7 bytes) becomes "čtyř" (6 bytes, still too long) and then "čty"
    // (4 bytes).
    while (cut.size() >= maxBytes)
        cut = Utf8::Truncate(cut, Utf8::CharCount(cut) - 1);
    std::memcpy(buffer, cut.c_str(), cut.size() + 1);
    // TRUE only for a non-empty text; the none cause copies an empty string and returns FALSE.
    return !text.IsEmpty();
}

int CFileException::OsErrorToException(LONG osError)
{
    switch (osError)
    {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    // An existing entry or a folder that refuses the operation is reported to the user as denied
    // access.
    case EEXIST:
        return accessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: // beyond the file-size limit: to the user a disk that takes no more
        return diskFull;
    case EIO:
        return hardIO;
    case EBUSY:
    case ETXTBSY:
        return sharingViolation;
    case EINVAL:
    case ESPIPE:
        return badSeek;
    default:
        return genericException;
    }
}

CString CFileException::GetMessageText() const
{
    // With no file name set, the messages name a Czech placeholder word instead.
    const char* name = m_strFileName.IsEmpty() ? "neznámý" : m_strFileName.GetString();
    CString text;
    switch (m_cause)
    {
    case none:
        return CString();
    case fileNotFound:
        text.Format("Soubor %s nebyl nalezen.", name);
        break;
    case badPath:
        // A link on the way that the program does not follow is named with its owner.
        if (m_lOsError == FileOps::ForeignLink && FileOps::LastLinkRefusal(name))
            return LinkRefusalText(name, true);
        // With no recorded refusal for the name, the plain bad-path sentence is used.
        text.Format("Cesta k souboru %s je neplatná.", name);
        break;
    case tooManyOpenFiles:
        text.Format("Soubor %s nelze otevřít: je otevřeno příliš mnoho souborů.", name);
        break;
    case accessDenied:
        text.Format("Přístup k souboru %s byl odepřen.", name);
        break;
    case diskFull:
        text.Format("Soubor %s nelze zapsat: disk je plný.", name);
        break;
    case endOfFile:
        text.Format("Při čtení souboru %s byl neočekávaně dosažen jeho konec.", name);
        break;
    case badSeek:
        text.Format("Chyba při nastavení pozice v souboru %s.", name);
        break;
    case hardIO:
        text.Format("Chyba vstupu a výstupu při práci se souborem %s.", name);
        break;
    case sharingViolation:
        text.Format("Soubor %s používá jiný program.", name);
        break;
    default:
        text.Format("Při práci se souborem %s došlo k chybě.", name);
        break;
    }
    return text;
}

namespace
{
// A write refused (EACCES, EPERM) where another user's link on the way to written led it: the
// file, the link, its owner, where it leads and that the write there was refused. Where the link
// is on the way to from instead (a copy made beside a file reached through the link), the copy is
// named as the file whose write was refused. Empty where no other user's link led either.
CString RefusedBehindLinkText(LONG osError, const char* written, const char* from = nullptr)
{
    // Only refusals (EACCES, EPERM) are explained this way; any other error gives an empty text so
    // the caller goes on.
    if (osError != EACCES && osError != EPERM)
        return CString();
    CString text;
    // The written path is checked first; the source path, when given, is checked only if no link
    // led to the written one.
    if (const auto link = FileOps::LastOthersLink(written, FileOps::LastLink::FollowOwn))
        text.Format("Soubor %s leží za odkazem %s uživatele %s, který vede na %s; zápis tam byl odepřen (%s).",
                    written, link->link.c_str(), FileOps::UserName(link->owner).c_str(), link->target.c_str(),
                    std::strerror(int(osError)));
    else if (const auto link = from ? FileOps::LastOthersLink(from, FileOps::LastLink::FollowToRead) : std::nullopt)
        text.Format("Soubor %s leží za odkazem %s uživatele %s, který vede na %s; zápis souboru %s byl odepřen (%s).",
                    from, link->link.c_str(), FileOps::UserName(link->owner).c_str(), link->target.c_str(), written,
                    std::strerror(int(osError)));
    return text;
}
} // namespace

CString CFileException::WriteFailureText(LONG osError, const char* fileName)
{
    // A null name is treated as an empty path.
    const std::string path = fileName ? fileName : "";
    const std::string folder = FileOps::FolderOf(path);
    const bool refused = osError == EACCES || osError == EPERM || osError == EROFS;
    CString text;
    // A replaced temporary file and a refused link are reported first, without an errno suffix.
    if (osError == FileOps::TemporaryReplaced)
    {
        text.Format("Ve složce %s někdo jiný nahradil dočasný soubor ukládání; soubor %s zůstal beze změny.",
                    folder.c_str(), path.c_str());
        return text;
    }
    if (osError == FileOps::ForeignLink)
        return LinkRefusalText(path.c_str(), false);
    if (const CString behindLink = RefusedBehindLinkText(osError, path.c_str()); !behindLink.IsEmpty())
        return behindLink;
    // The order matters: a read-only file is named before an unwritable folder. access() checks
    // with the real uid and gid, and a missing folder is named only for ENOENT.
    if (refused && FileOps::IsReadOnly(path.c_str()))
        text.Format("Soubor %s je jen pro čtení.", path.c_str());
    else if (osError == EROFS || (refused && ::access(folder.c_str(), W_OK) != 0))
        text.Format("Do složky %s nelze zapisovat.", folder.c_str());
    else if (osError == ENOENT && !FileOps::IsDirectory(folder.c_str()))
        text.Format("Složka %s neexistuje.", folder.c_str());
    else
        text = CFileException(OsErrorToException(osError), osError, fileName).GetMessageText();
    // Every remaining text ends with the system's errno description in parentheses.
    return text + " (" + std::strerror(int(osError)) + ")";
}

CString CFileException::ReadFailureText(LONG osError, const char* fileName)
{
    const char* path = fileName ? fileName : "";
    CString text;
    // The link, missing-file, not-a-regular-file and changed-while-read cases return without an
    // errno suffix; refusals and the default case get one.
    switch (osError)
    {
    case FileOps::ForeignLink:
        return LinkRefusalText(path, true);
    case ENOENT:
    case ENOTDIR:
        text.Format("Soubor %s neexistuje.", path);
        return text;
    case FileOps::NotARegularFile:
        text.Format("Soubor %s není obyčejný soubor (je to složka, roura nebo zařízení).", path);
        return text;
    case FileOps::ChangedWhileRead:
        text.Format("Soubor %s se během čtení změnil: jiný program do něj právě zapisoval.", path);
        return text;
    case EACCES:
    case EPERM:
        text.Format("Soubor %s nelze přečíst: přístup byl odepřen.", path);
        break;
    default:
        text.Format("Soubor %s nelze přečíst.", path);
        break;
    }
    return text + " (" + std::strerror(int(osError)) + ")";
}

namespace
{
// Where the link stands and whose it is.
CString LinkPlace(const FileOps::LinkRefusal& refusal)
{
    const std::string owner = FileOps::UserName(refusal.owner);
    CString text;
    // Three forms: a link on the way to the file; a link at the file's place that is named by
    // another path; or the file's path itself as the link, in which case it is not named twice.
    if (!refusal.atLastName)
        text.Format("Na cestě k souboru %s je odkaz %s uživatele %s", refusal.path.c_str(), refusal.link.c_str(),
                    owner.c_str());
    else if (refusal.link != refusal.path)
        text.Format("Na místě souboru %s je odkaz %s uživatele %s", refusal.path.c_str(), refusal.link.c_str(),
                    owner.c_str());
    else
        text.Format("Na místě souboru %s je odkaz uživatele %s", refusal.path.c_str(), owner.c_str());
    return text;
}

// Who else than the link's owner may have placed it, as the reason names them.
std::string PlacerText(const AccountAccess::Who& who)
{
    switch (who.kind)
    {
    case AccountAccess::Who::Kind::Account:
        return "uživatel " + FileOps::UserName(who.account);
    case AccountAccess::Who::Kind::GroupMember:
    {
        // The group is named by its database name, or by its number when it has none.
        const group* g = ::getgrgid(who.group);
        return "kterýkoli člen skupiny " + (g ? std::string(g->gr_name) : std::to_string(who.group));
    }
    case AccountAccess::Who::Kind::Anyone:
        break;
    }
    // Anyone, and any kind outside the enum, is named as "anyone".
    return "kdokoli";
}

// Why the program does not follow a link that another than its owner may have placed.
CString MovedLinkReason(const FileOps::LinkRefusal& refusal)
{
    const std::string placer = PlacerText(refusal.placer);
    const std::string folder = FileOps::FolderOf(refusal.link);
    CString text;
    // Chosen only for the two maker reasons, so the else branch is the write case and names the
    // folder the link leads to.
    if (refusal.reason == FileOps::LinkRefusal::Reason::MakerMayNotRead)
        text.Format(", který leží ve složce %s, kam může odkazy přesouvat i %s, a vede k souboru, jejž by tento "
                    "sám číst nemohl; program čte přes odkaz jen to, co smí číst každý, kdo jej mohl umístit.",
                    folder.c_str(), placer.c_str());
    else
        text.Format(", který leží ve složce %s, kam může odkazy přesouvat i %s, a vede do složky %s, do níž by "
                    "tento sám zapsat nemohl; program zapisuje přes odkaz jen tam, kam smí zapisovat každý, kdo "
                    "jej mohl umístit.",
                    folder.c_str(), placer.c_str(), refusal.where.c_str());
    return text;
}

// Why the program does not follow it.
CString LinkReason(const FileOps::LinkRefusal& refusal)
{
    using Reason = FileOps::LinkRefusal::Reason;
    const bool makerRefused = refusal.reason == Reason::MakerMayNotRead || refusal.reason == Reason::MakerMayNotWrite;
    // The moved-link wording is used only when someone other than the link's owner could have
    // placed it.
    if (makerRefused && !(refusal.placer == AccountAccess::Who::One(refusal.owner)))
        return MovedLinkReason(refusal);
    CString text;
    switch (refusal.reason)
    {
    case Reason::MakerMayNotRead:
        text = ", který vede k souboru, jejž by jeho autor sám číst nemohl; program čte přes odkaz jiného "
               "uživatele jen to, co smí číst i jeho autor.";
        break;
    case Reason::MakerMayNotWrite:
        text.Format(", který vede do složky %s, do níž by jeho autor sám zapsat nemohl; program zapisuje přes "
                    "odkaz jiného uživatele jen tam, kam smí zapisovat i jeho autor.",
                    refusal.where.c_str());
        break;
    case Reason::LeadsNowhere:
        text = ", který nikam nevede.";
        break;
    case Reason::TooMany:
        text = ", za nímž jde příliš mnoho dalších odkazů.";
        break;
    case Reason::LedAmongOthersFiles:
        text = ", který vede do složky, v níž smí soubory přejmenovat i jiný uživatel; program spuštěný jako "
               "root přes takový odkaz nepracuje.";
        break;
    }
    return text;
}
} // namespace

CString CFileException::LinkRefusalText(const FileOps::LinkRefusal& refusal)
{
    // The reason clauses start with a comma, so they join the place sentence; the closing sentence
    // says nothing was read or written through the link.
    return LinkPlace(refusal) + LinkReason(refusal) +
           (refusal.reading ? " Nic se přes něj nečetlo." : " Nic se přes něj nezapsalo.");
}

CString CFileException::LinkRefusalText(const char* fileName, bool reading)
{
    // Without a recorded refusal, a generic sentence names only the path.
    if (const FileOps::LinkRefusal* refusal = FileOps::LastLinkRefusal(fileName))
        return LinkRefusalText(*refusal);
    CString text;
    text.Format(reading ? "Na cestě k souboru %s je odkaz, který program nenásleduje; nic se přes něj nečetlo."
                        : "Na cestě k souboru %s je odkaz, který program nenásleduje; nic se přes něj nezapsalo.",
                fileName ? fileName : "");
    return text;
}

CString CFileException::CopyFailureText(LONG osError, const char* from, const char* to)
{
    // A source that changed during the copy is reported as a read failure, followed by a note that
    // nothing was written.
    if (osError == FileOps::ChangedWhileRead)
        return ReadFailureText(osError, from) + " Nic se nezapsalo.";
    // A refusal behind another user's link on either path is checked next; otherwise the
    // destination's write failure is reported.
    if (const CString behindLink = RefusedBehindLinkText(osError, to, from); !behindLink.IsEmpty())
        return behindLink;
    return WriteFailureText(osError, to);
}
