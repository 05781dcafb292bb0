#pragma once

#include "platform/core/FileSnapshot.h"
#include "platform/dao/JetField.h"
#include "platform/dao/Workbook.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace jet
{

// One workbook file in memory, shared by every database object of the process that opened it
// (keyed by the canonical path). Changes stay in memory; the file is written when the last
// writer closes, once, atomically, and never over a file that changed on disk meanwhile.
// The last few documents stay in memory after their last database object closed: the next
// open of a file that is still the one read or written here (FileSnapshot: by its stamp where
// that proves it, else by its content) takes the workbook as it was read, or as it was written
// (read again from the bytes written, as a read of the file would give it).
class WorkbookDocument
{
public:
    // The shared document of a path. A missing file is an error (3024) unless mayCreate,
    // in which case the document starts empty and the file appears when it is first written.
    static std::shared_ptr<WorkbookDocument> Acquire(const std::string& path, bool mayCreate);

    const std::string& Path() const { return path_; }
    workbook::Workbook& Book() { return book_; }

    // Every change goes through here: it marks the document modified and moves the revision on.
    void Touch();
    std::uint64_t Revision() const { return revision_; }
    bool IsModified() const { return modified_; }

    // Writers: each database opened for writing counts; the last one out writes the file.
    void AddWriter() { ++writers_; }
    // Returns after writing the file when this was the last writer and something changed.
    void ReleaseWriter();

    // Types declared by CreateTable in this session, by sheet name.
    const std::vector<Field>* DeclaredFields(const std::string& sheet) const;
    void Declare(const std::string& sheet, std::vector<Field> fields);
    void ForgetDeclared(const std::string& sheet);
    // As a read of the file written now would give it (see jet::Database::SettleAsWritten).
    void SettleAsWritten();

    // Writes the file now (atomically) when modified.
    void Save();
    // Back to what the file holds (an empty workbook when there is no file yet), unmodified.
    void DiscardChanges();

    // The writes of the file at a path kept in memory, then written (HeldWorkbook).
    static void Hold(const std::string& path);
    static void WriteHeld(const std::string& path);
    static void Release(const std::string& path);

    // The file at `to` was just replaced by a copy of the file at `from`, written here whole and
    // unchanged since: when `to` now holds exactly those bytes, its document keeps them, and the
    // next open of `to` takes the workbook as a read of them gives it, reading no file. `from`'s
    // document goes. Nothing changes for a `to` open or held here, or one that holds other bytes.
    static void TakeCopy(const std::string& from, const std::string& to);
    // The file at `to` replaced, as a copy of the file at `from` replaces it (FileOps::CopyAtomically:
    // synced, its mode and owner kept), by the bytes last written here into `from`, whole and
    // unchanged since, straight from memory: `from` is not read again. `to`'s document then keeps
    // them as TakeCopy keeps a copy's, while the file is the one this write left (its stamp is the
    // write's); the first open of it while its stamp is young compares the file with them, as
    // any open of a file read or written here. `from`'s document goes. Without such bytes the
    // file at `from` is copied. False with the system's error number in osError when `to` could
    // not be written; it is then as it was.
    static bool PutCopy(const std::string& from, const std::string& to, int* osError = nullptr);

    // About the memory the workbook and its content take; of all documents kept in memory.
    std::size_t MemoryBytes() const;
    static std::size_t KeptBytes();

    explicit WorkbookDocument(std::string path) : path_(std::move(path)) {}

private:
    using Bytes = std::vector<std::uint8_t>;
    void Load(std::shared_ptr<const Bytes> content);
    void Adopt(std::shared_ptr<const Bytes> content, workbook::Workbook book);
    bool ChangedOnDisk();
    void RememberWritten(const std::shared_ptr<const Bytes>& bytes);
    // A document no database object holds, taken for a new one: true when the file is still
    // the one read or written here and nothing is left unwritten.
    bool TakeAgain();
    // The bytes last written into the file at path, whole and unchanged since, taken from its
    // document, which goes; none when they are not in memory. With digest: their digest
    // (ContentDigest) as it was taken when they were written, while the file is still the one
    // written from them (WrittenHere); else none.
    static std::shared_ptr<const Bytes> WrittenBytesOf(const std::string& path,
                                                       std::optional<std::uint64_t>* digest = nullptr);
    // The canonical path of a file whose document may take a copy's bytes: none when it is
    // reached through a link that may not be followed, held, or open.
    static std::optional<std::string> KeyTakingACopy(const std::string& path);
    // The document of key keeps content, which its file holds as file tells.
    static void KeepCopy(const std::string& key, std::shared_ptr<const Bytes> content, FileSnapshot file);

    std::string path_;
    workbook::Workbook book_;
    // The file as last read or written here: what a change on disk is told by (its bytes are
    // content_'s, or the ones written before while the file is held).
    FileSnapshot file_;
    // The content the workbook was read from or written to.
    std::shared_ptr<const Bytes> content_;
    // The workbook is the one written from memory, not yet as a read of its file gives it.
    bool writtenFromMemory_ = false;
    // Its content was written while the file was held, and not into the file yet.
    bool heldUnwritten_ = false;
    std::map<std::string, std::vector<Field>> declared_;
    std::uint64_t revision_ = 0;
    // What the workbook took at the revision it was counted at (counting visits every row).
    mutable std::optional<std::uint64_t> countedRevision_;
    mutable std::size_t bookBytes_ = 0;
    int writers_ = 0;
    bool modified_ = false;
    // Why the file may not be written: it was opened through a link that is followed only to
    // read. Empty when it may.
    std::string writeRefusal_;
    void RefuseWriteThroughLink() const;
};

} // namespace jet
