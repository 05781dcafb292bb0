#include "platform/dao/WorkbookDocument.h"

#include "platform/dao/JetError.h"
#include "platform/dao/WorkbookError.h"
#include "platform/dao/WorkbookFile.h"
#include "platform/core/CFileException.h"
#include "platform/core/ContentDigest.h"
#include "platform/core/FileOps.h"
#include "platform/core/WrittenHere.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <deque>
#include <optional>
#include <string_view>

namespace jet
{

namespace
{

std::map<std::string, std::weak_ptr<WorkbookDocument>>& Registry()
{
    static std::map<std::string, std::weak_ptr<WorkbookDocument>> documents;
    return documents;
}

// The documents used last, most recent first; they stay in memory for the next open: at most
// kKeptDocuments of them, and besides the one used last only as many as kKeptBytes hold.
// Never destroyed: a workbook's memory may outlive the program's static objects.
constexpr std::size_t kKeptDocuments = 8;
constexpr std::size_t kKeptBytes = std::size_t(16) << 20;
std::deque<std::shared_ptr<WorkbookDocument>>& Kept()
{
    static auto* kept = new std::deque<std::shared_ptr<WorkbookDocument>>;
    return *kept;
}

bool IsKept(const std::shared_ptr<WorkbookDocument>& document)
{
    return std::find(Kept().begin(), Kept().end(), document) != Kept().end();
}

void Keep(const std::shared_ptr<WorkbookDocument>& document)
{
    std::deque<std::shared_ptr<WorkbookDocument>>& kept = Kept();
    const auto found = std::find(kept.begin(), kept.end(), document);
    if (found != kept.end())
        kept.erase(found);
    kept.push_front(document);
    std::size_t bytes = 0;
    std::size_t count = 0;
    auto last = kept.begin();
    for (; last != kept.end(); ++last, ++count)
    {
        bytes += (*last)->MemoryBytes();
        if (count > 0 && (count == kKeptDocuments || bytes > kKeptBytes))
            break;
    }
    kept.erase(last, kept.end());
}

void Forget(const std::shared_ptr<WorkbookDocument>& document)
{
    std::deque<std::shared_ptr<WorkbookDocument>>& kept = Kept();
    kept.erase(std::remove(kept.begin(), kept.end(), document), kept.end());
}

// The paths held, each with its document once it has one: a held document stays in memory.
std::map<std::string, std::shared_ptr<WorkbookDocument>>& Held()
{
    static auto* held = new std::map<std::string, std::shared_ptr<WorkbookDocument>>;
    return *held;
}

bool IsHeld(const std::string& key)
{
    return Held().count(key) > 0;
}

// Some database object or record set holds it (besides the list of kept documents, its hold
// and the caller's own reference).
bool InUse(const std::string& key, const std::shared_ptr<WorkbookDocument>& document)
{
    const bool pinned = IsHeld(key) && Held()[key] == document;
    return document.use_count() > 1 + (IsKept(document) ? 1 : 0) + (pinned ? 1 : 0);
}

// The path the workbook is read and written by: the folder reached by the one resolver (no link
// that may not be followed on the way) and the name in it, at; else the path as the text says.
std::string CanonicalPath(const std::string& path, const FileOps::ResolvedPath& at)
{
    const std::string resolvedFolder = at ? at.FolderPath() : std::string();
    if (!resolvedFolder.empty() && resolvedFolder.front() == '/')
        return (resolvedFolder == "/" ? "" : resolvedFolder) + "/" + at.name;
    const QFileInfo info(QString::fromStdString(path));
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical.toStdString();
    // A file not made yet: its folder's canonical path and its name.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absoluteFilePath() : folder + "/" + info.fileName()).toStdString();
}

std::string CanonicalPath(const std::string& path)
{
    return CanonicalPath(path, FileOps::Resolve(path.c_str(), FileOps::LastLink::FollowToRead));
}

std::string Lower(const std::string& text)
{
    return QString::fromStdString(text).toLower().toStdString();
}

} // namespace

std::shared_ptr<WorkbookDocument> WorkbookDocument::Acquire(const std::string& path, bool mayCreate)
{
    const FileOps::ResolvedPath at = FileOps::Resolve(path.c_str(), FileOps::LastLink::FollowToRead);
    if (at.error == FileOps::ForeignLink)
        throw JetError(kErrDiskIo, CFileException::LinkRefusalText(at.refusal).str());
    const std::string key = CanonicalPath(path, at);
    // Reached through a link that is followed only to read: nothing is written through it.
    const std::string writeRefusal = at.onlyToRead ? CFileException::LinkRefusalText(at.refusal).str() : "";
    if (auto shared = Registry()[key].lock())
    {
        if (InUse(key, shared) || shared->TakeAgain())
        {
            shared->writeRefusal_ = writeRefusal;
            Keep(shared);
            if (IsHeld(key))
                Held()[key] = shared;
            return shared;
        }
        Forget(shared);
    }
    auto document = std::make_shared<WorkbookDocument>(key);
    document->writeRefusal_ = writeRefusal;
    if (FileOps::StampOf(key.c_str()))
    {
        try
        {
            // Parsed as it is read: bytes that are no workbook yet, of a file another program
            // is still writing, are waited out and read again.
            std::optional<workbook::Workbook> book;
            std::optional<workbook::WorkbookError> damage;
            workbook::FileVersion version = workbook::ReadFileVersion(
                key,
                [&](const Bytes& bytes)
                {
                    book.reset();
                    damage.reset();
                    try
                    {
                        book = workbook::ReadWorkbookFromBytes(bytes.data(), bytes.size());
                    }
                    catch (const workbook::WorkbookError& error)
                    {
                        damage = error;
                    }
                    return !damage;
                });
            if (damage)
                throw *damage;
            auto content = std::make_shared<const Bytes>(std::move(version.bytes));
            document->file_ = FileSnapshot(version.stamp, version.takenAtNs, content);
            document->Adopt(std::move(content), std::move(*book));
        }
        catch (const workbook::WorkbookError& error)
        {
            throw JetError(kErrUnrecognizedFormat, error.what());
        }
    }
    else if (!mayCreate)
        throw JetError(kErrFileNotFound, "Soubor " + path + " nebyl nalezen.");
    Registry()[key] = document;
    Keep(document);
    if (IsHeld(key))
        Held()[key] = document;
    return document;
}

std::size_t WorkbookDocument::MemoryBytes() const
{
    if (countedRevision_ != revision_)
    {
        bookBytes_ = book_.MemoryBytes();
        countedRevision_ = revision_;
    }
    return bookBytes_ + (content_ ? content_->size() : 0);
}

std::size_t WorkbookDocument::KeptBytes()
{
    std::size_t bytes = 0;
    for (const auto& document : Kept())
        bytes += document->MemoryBytes();
    return bytes;
}

// The workbook as a read of a file of this content gives it. Throws WorkbookError.
void WorkbookDocument::Load(std::shared_ptr<const Bytes> content)
{
    workbook::Workbook book = workbook::ReadWorkbookFromBytes(content->data(), content->size());
    Adopt(std::move(content), std::move(book));
}

// The workbook read from the file of this content.
void WorkbookDocument::Adopt(std::shared_ptr<const Bytes> content, workbook::Workbook book)
{
    book_ = std::move(book);
    countedRevision_.reset();
    content_ = std::move(content);
    writtenFromMemory_ = false;
    declared_.clear();
}

bool WorkbookDocument::TakeAgain()
{
    if (modified_ || writers_ > 0 || !content_ || (!file_.HasFile() && !heldUnwritten_) || !file_.StillMatches(path_))
        return false;
    try
    {
        if (writtenFromMemory_)
            Load(content_);
    }
    catch (const workbook::WorkbookError&)
    {
        return false;
    }
    declared_.clear();
    ++revision_;
    return true;
}

// Another program changed the file since it was read or written here (a bare touch or chmod
// changes only the stamp). A file gone meanwhile is written anew.
bool WorkbookDocument::ChangedOnDisk()
{
    if (!file_.HasFile() || !FileOps::StampOf(path_.c_str()))
        return false;
    return !file_.StillMatches(path_);
}

// The file now holds the bytes just written here.
void WorkbookDocument::RememberWritten(const std::shared_ptr<const Bytes>& bytes)
{
    const std::int64_t takenAt = FileSnapshot::Now();
    file_ = FileSnapshot(FileOps::StampOf(path_.c_str()), takenAt, bytes);
}

void WorkbookDocument::Touch()
{
    modified_ = true;
    ++revision_;
}

void WorkbookDocument::ReleaseWriter()
{
    if (writers_ > 0)
        --writers_;
    if (writers_ == 0 && modified_)
        Save();
}

void WorkbookDocument::Save()
{
    if (!modified_)
        return;
    RefuseWriteThroughLink();
    if (ChangedOnDisk())
        throw JetError(kErrFileChanged, "Soubor " + path_ +
                                            " byl mezitím změněn jiným programem; změny nelze uložit, "
                                            "aby se jeho obsah nepřepsal.");
    auto bytes = std::make_shared<const Bytes>(workbook::WorkbookToBytes(book_));
    if (IsHeld(path_))
    {
        content_ = std::move(bytes);
        writtenFromMemory_ = true;
        heldUnwritten_ = true;
        modified_ = false;
        return;
    }
    try
    {
        workbook::WriteFileBytes(*bytes, path_);
    }
    catch (const workbook::WorkbookError& error)
    {
        throw JetError(kErrDiskIo, error.what());
    }
    RememberWritten(bytes);
    content_ = std::move(bytes);
    writtenFromMemory_ = true;
    heldUnwritten_ = false;
    modified_ = false;
}

void WorkbookDocument::Hold(const std::string& path)
{
    const std::string key = CanonicalPath(path);
    Held()[key] = Registry()[key].lock();
}

void WorkbookDocument::WriteHeld(const std::string& path)
{
    const std::string key = CanonicalPath(path);
    const std::shared_ptr<WorkbookDocument> document = Registry()[key].lock();
    Held().erase(key);
    if (!document)
        return;
    if (document->modified_)
    {
        document->Save();
        return;
    }
    if (!document->heldUnwritten_)
        return;
    document->RefuseWriteThroughLink();
    try
    {
        // Held is only a store's scratch workbook, copied over the working copy (which is
        // synced) and removed: its own file is left to the cache.
        workbook::WriteFileBytes(*document->content_, key, FileOps::Sync::CacheOnly);
    }
    catch (const workbook::WorkbookError& error)
    {
        throw JetError(kErrDiskIo, error.what());
    }
    document->RememberWritten(document->content_);
    document->heldUnwritten_ = false;
}

std::shared_ptr<const WorkbookDocument::Bytes> WorkbookDocument::WrittenBytesOf(const std::string& path,
                                                                               std::optional<std::uint64_t>* digest)
{
    const std::string key = CanonicalPath(path);
    const std::shared_ptr<WorkbookDocument> source = Registry()[key].lock();
    if (!source || InUse(key, source) || source->modified_ || source->heldUnwritten_ || !source->content_)
        return nullptr;
    if (digest)
    {
        const std::optional<FileOps::Stamp> stamp = FileOps::StampOf(key.c_str());
        *digest = stamp && source->file_.HasFile() && stamp->size == static_cast<std::int64_t>(source->content_->size())
                      ? WrittenHere::DigestOfSameStamp(*stamp)
                      : std::nullopt;
    }
    // Its workbook goes before the copy's is read, which takes the memory it leaves.
    Forget(source);
    Registry().erase(key);
    return source->content_;
}

std::optional<std::string> WorkbookDocument::KeyTakingACopy(const std::string& path)
{
    const FileOps::ResolvedPath at = FileOps::Resolve(path.c_str(), FileOps::LastLink::FollowToRead);
    if (at.error == FileOps::ForeignLink)
        return std::nullopt;
    std::string key = CanonicalPath(path, at);
    if (IsHeld(key))
        return std::nullopt;
    if (const std::shared_ptr<WorkbookDocument> open = Registry()[key].lock())
    {
        if (InUse(key, open))
            return std::nullopt;
        Forget(open);
    }
    return key;
}

void WorkbookDocument::KeepCopy(const std::string& key, std::shared_ptr<const Bytes> content, FileSnapshot file)
{
    // The workbook is read from the bytes when the file is next opened (TakeAgain), not here:
    // the store that copied it waits for no read of a workbook it may never open again. Bytes
    // that read as no workbook are then left, and the file is read as any other.
    auto document = std::make_shared<WorkbookDocument>(key);
    document->content_ = std::move(content);
    document->writtenFromMemory_ = true;
    document->file_ = std::move(file);
    Registry()[key] = document;
    Keep(document);
}

void WorkbookDocument::TakeCopy(const std::string& from, const std::string& to)
{
    std::shared_ptr<const Bytes> written = WrittenBytesOf(from);
    const std::optional<std::string> key = written ? KeyTakingACopy(to) : std::nullopt;
    if (!key)
        return;
    // Taken only when the file holds the very bytes: a write of another program after the copy
    // is read from the file as any change behind a kept workbook.
    FileSnapshot file = FileSnapshot::IfHolding(*key, written);
    if (file.HasFile())
        KeepCopy(*key, std::move(written), std::move(file));
}

bool WorkbookDocument::PutCopy(const std::string& from, const std::string& to, int* osError)
{
    std::optional<std::uint64_t> digest;
    const std::shared_ptr<const Bytes> written = WrittenBytesOf(from, &digest);
    if (!written)
        return FileOps::CopyAtomically(from.c_str(), to.c_str(), osError);
    if (!digest)
        digest = ContentDigest::Of(written->data(), written->size());
    const std::string_view bytes(reinterpret_cast<const char*>(written->data()), written->size());
    if (!FileOps::WriteAtomically(to.c_str(), bytes, osError, FileOps::Sync::ToDisk, digest))
        return false;
    const std::optional<std::string> key = KeyTakingACopy(to);
    if (!key)
        return true;
    // The file holds the bytes while its stamp is the one this write left it with (WrittenHere);
    // what another program writes after it is told as any change behind a kept workbook: by
    // the stamp, and by the content while the stamp is young.
    const std::int64_t takenAt = FileSnapshot::Now();
    const std::optional<FileOps::Stamp> stamp = FileOps::StampOf(key->c_str());
    const std::optional<std::uint64_t> left = stamp ? WrittenHere::DigestOfSameStamp(*stamp) : std::nullopt;
    if (left && left == digest)
        KeepCopy(*key, written, FileSnapshot(stamp, takenAt, written));
    return true;
}

void WorkbookDocument::RefuseWriteThroughLink() const
{
    if (!writeRefusal_.empty())
        throw JetError(kErrDiskIo, writeRefusal_);
}

// What was not written is forgotten: no later open takes it.
void WorkbookDocument::Release(const std::string& path)
{
    const std::string key = CanonicalPath(path);
    const std::shared_ptr<WorkbookDocument> document = Registry()[key].lock();
    Held().erase(key);
    if (document && document->heldUnwritten_)
    {
        document->content_.reset();
        document->heldUnwritten_ = false;
    }
}

void WorkbookDocument::DiscardChanges()
{
    if (!modified_)
        return;
    try
    {
        if (heldUnwritten_)
            Load(content_);
        else if (!file_.HasFile())
            book_ = workbook::Workbook();
        else
        {
            // What a change on disk is told by stays the file as read or written here.
            std::shared_ptr<const Bytes> now = content_;
            if (!now || !file_.StampProvesUnchanged(FileOps::StampOf(path_.c_str())))
                now = std::make_shared<const Bytes>(workbook::ReadFileBytes(path_));
            Load(std::move(now));
        }
    }
    catch (const workbook::WorkbookError& error)
    {
        throw JetError(kErrUnrecognizedFormat, error.what());
    }
    declared_.clear();
    modified_ = false;
    ++revision_;
}

const std::vector<Field>* WorkbookDocument::DeclaredFields(const std::string& sheet) const
{
    const auto found = declared_.find(Lower(sheet));
    return found == declared_.end() ? nullptr : &found->second;
}

void WorkbookDocument::Declare(const std::string& sheet, std::vector<Field> fields)
{
    declared_[Lower(sheet)] = std::move(fields);
}

void WorkbookDocument::SettleAsWritten()
{
    declared_.clear();
    book_.FixFollowingNames();
    ++revision_;
}

void WorkbookDocument::ForgetDeclared(const std::string& sheet)
{
    declared_.erase(Lower(sheet));
}

} // namespace jet
