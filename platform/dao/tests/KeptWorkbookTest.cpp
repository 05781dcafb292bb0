// A workbook closed by its last database object stays in memory for the next open, which must
// see exactly what a read of the file gives: a file changed behind it is read again, a
// workbook written from memory opens as its file reads, and a write that failed is never
// taken for the file. A held workbook is written once, when its hold writes it.

#include "JetFixture.h"

#include "platform/core/FileOps.h"
#include "platform/dao/HeldWorkbook.h"
#include "platform/dao/JetRecordset.h"
#include "platform/dao/Workbook.h"
#include "platform/dao/WorkbookDocument.h"
#include "testing/FileSizeLimit.h"
#include "testing/WholeSecondStamps.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <functional>

#include <sys/stat.h>

using namespace jet;
using workbook::Workbook;

namespace
{
std::vector<std::string> Texts(Database& db, const std::string& table, int field)
{
    std::vector<std::string> texts;
    const auto rs = db.Open("SELECT * FROM [" + table + "]");
    for (int r = 0; r < rs->Count(); ++r)
        texts.push_back(rs->Get(r, field).text);
    return texts;
}

std::vector<int> Types(Database& db, const std::string& table)
{
    std::vector<int> types;
    const auto rs = db.Open("SELECT * FROM [" + table + "]");
    for (const Field& field : rs->Fields())
        types.push_back(field.type);
    return types;
}

void Append(Database& db, const std::string& table, const std::string& text)
{
    const auto rs = db.Open("SELECT * FROM [" + table + "]");
    rs->Set(rs->Append(), 0, Value::Text(text));
}

// A new workbook with the table "T" of one text column, holding the rows given.
void CreateRooms(const std::string& path, const std::vector<std::string>& rows = {})
{
    const auto db = jet::OpenDatabase(path, "Excel 8.0", false, true);
    db->CreateTable("T", {{"Název", kText, 50}});
    for (const std::string& row : rows)
        Append(*db, "T$", row);
    db->Close();
}
} // namespace

class KeptWorkbook : public JetFixture
{
protected:
    std::string Rooms(const std::string& fileName, const std::vector<std::string>& names)
    {
        return MakeWorkbook(fileName, [&](Workbook& book) {
            auto& sheet = book.AddSheet("T");
            sheet.SetText(0, 0, "Název");
            for (size_t r = 0; r < names.size(); ++r)
                sheet.SetText(int(r) + 1, 0, names[r]);
        });
    }
    static void Overwrite(const std::string& path, const QByteArray& bytes)
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    static QByteArray BytesOf(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(KeptWorkbook, AFileChangedBehindAClosedWorkbookIsReadAgain)
{
    const std::string path = Rooms("byt.xls", {"kuchyně"});
    const std::string other = Rooms("jiny.xls", {"koupelna", "pokoj"});
    const std::string same = Rooms("stejny.xls", {"pokoj01"});
    ASSERT_EQ(Texts(*OpenExcel(path, true), "T$", 0), std::vector<std::string>{"kuchyně"});

    // Replaced by another file (a new inode), then written in place (the same inode).
    workbook::WriteWorkbook(workbook::ReadWorkbook(other), path);
    EXPECT_EQ(Texts(*OpenExcel(path, true), "T$", 0), (std::vector<std::string>{"koupelna", "pokoj"}));
    Overwrite(path, BytesOf(same));
    EXPECT_EQ(Texts(*OpenExcel(path, true), "T$", 0), std::vector<std::string>{"pokoj01"});
    // Gone: the open fails as for any missing file.
    QFile::remove(QString::fromStdString(path));
    ExpectJetError(kErrFileNotFound, [&] { OpenExcel(path, true); });
}

TEST_F(KeptWorkbook, AWorkbookWrittenFromMemoryOpensAsItsFileReads)
{
    const std::string path = PathOf("novy.xls");
    {
        const auto db = jet::OpenDatabase(path, "Excel 8.0", false, true);
        db->CreateTable("T", {{"Počet", kLong, 0}, {"Název", kText, 50}});
        db->Close();
    }
    // The same file read afresh, under another name.
    const std::string copy = PathOf("kopie.xls");
    Overwrite(copy, BytesOf(path));
    const auto again = OpenExcel(path);
    const auto fresh = OpenExcel(copy);
    EXPECT_EQ(Types(*again, "T$"), Types(*fresh, "T$"));
    Append(*again, "T$", "5");
    Append(*fresh, "T$", "5");
    again->Close();
    fresh->Close();
    EXPECT_EQ(BytesOf(path), BytesOf(copy));
}

TEST_F(KeptWorkbook, AWriteThatFailedIsNeverTakenForTheFile)
{
    const std::string path = Rooms("plny.xls", {"kuchyně"});
    const qint64 size = QFile(QString::fromStdString(path)).size();
    {
        const auto db = OpenExcel(path);
        for (int r = 0; r < 200; ++r)
            Append(*db, "T$", std::string(200, char('a' + r % 26)));
        FileSizeLimit limit(rlim_t(size + 100));
        ExpectJetError(kErrDiskIo, [&] { db->Close(); });
    }
    EXPECT_EQ(Texts(*OpenExcel(path, true), "T$", 0), std::vector<std::string>{"kuchyně"});
}

TEST_F(KeptWorkbook, AHeldWorkbookIsWrittenOnceByItsHold)
{
    const std::string path = PathOf("pomocny$.xls");
    {
        HeldWorkbook held(path);
        CreateRooms(path);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
        // Opened again as its file would read, rows added, and written when the hold says.
        const auto again = OpenExcel(path);
        Append(*again, "T$", "obývák");
        again->Close();
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
        held.Write();
    }
    EXPECT_EQ(workbook::ReadWorkbook(path).Sheet(0).TextAt(1, 0), "obývák");
    EXPECT_EQ(Texts(*OpenExcel(path, true), "T$", 0), std::vector<std::string>{"obývák"});
}

TEST_F(KeptWorkbook, WhatAHoldDidNotWriteIsForgotten)
{
    const std::string path = PathOf("zahozeny$.xls");
    {
        HeldWorkbook held(path);
        CreateRooms(path);
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    ExpectJetError(kErrFileNotFound, [&] { OpenExcel(path, true); });

    // A write refused by the disk leaves no file and nothing to open.
    {
        HeldWorkbook held(path);
        CreateRooms(path, {std::string(3000, 'x')});
        FileSizeLimit limit(1024);
        ExpectJetError(kErrDiskIo, [&] { held.Write(); });
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    ExpectJetError(kErrFileNotFound, [&] { OpenExcel(path, true); });
}

namespace
{
void WriteFile(const std::string& path, const QByteArray& bytes)
{
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}
} // namespace

// A store writes its scratch workbook and copies it over the working copy: the working copy
// then opens as a read of its file gives it, without reading the file, and every change
// another program makes after the copy is still seen.
TEST_F(KeptWorkbook, AWorkbookCopiedOverAnotherOpensAsTheCopyReads)
{
    const std::string target = Rooms("zapis.xls", {"kuchyně"});
    const auto copyOver = [&](const std::string& name, const std::vector<std::string>& rows) {
        const std::string scratch = PathOf(name);
        {
            HeldWorkbook held(scratch);
            CreateRooms(scratch, rows);
            held.Write();
        }
        EXPECT_TRUE(FileOps::CopyAtomically(scratch.c_str(), target.c_str()));
        WorkbookDocument::TakeCopy(scratch, target);
        QFile::remove(QString::fromStdString(scratch));
    };
    ASSERT_EQ(Texts(*OpenExcel(target, true), "T$", 0), std::vector<std::string>{"kuchyně"});
    copyOver("pomocny1$.xls", {"obývák", "pokoj"});
    EXPECT_EQ(Texts(*OpenExcel(target, true), "T$", 0), (std::vector<std::string>{"obývák", "pokoj"}));
    // Written on as the same file read afresh under another name is.
    const std::string fresh = PathOf("kopie.xls");
    WriteFile(fresh, BytesOf(target));
    Append(*OpenExcel(target), "T$", "nový");
    Append(*OpenExcel(fresh), "T$", "nový");
    EXPECT_EQ(BytesOf(target), BytesOf(fresh));

    // Another program's change within the second of the copy, at the same size.
    WholeSecondStamps wholeSeconds;
    const QByteArray changed = BytesOf(Rooms("zmeneny.xls", {"pokoj02"}));
    WholeSecondStamps::AtTheStartOfASecond();
    copyOver("pomocny2$.xls", {"pokoj01"});
    ASSERT_EQ(BytesOf(target).size(), changed.size());
    WriteFile(target, changed);
    EXPECT_EQ(Texts(*OpenExcel(target, true), "T$", 0), std::vector<std::string>{"pokoj02"});

    // A target that holds other bytes than the copy is read from its file.
    const std::string scratch = PathOf("pomocny3$.xls");
    {
        HeldWorkbook held(scratch);
        CreateRooms(scratch, {"chodba"});
        held.Write();
    }
    WorkbookDocument::TakeCopy(scratch, target);
    EXPECT_EQ(Texts(*OpenExcel(target, true), "T$", 0), std::vector<std::string>{"pokoj02"});

    // A target open meanwhile keeps what it holds; the next open after it reads the copy.
    {
        const auto open = OpenExcel(target, true);
        copyOver("pomocny4$.xls", {"sklep"});
        EXPECT_EQ(Texts(*open, "T$", 0), std::vector<std::string>{"pokoj02"});
    }
    EXPECT_EQ(Texts(*OpenExcel(target, true), "T$", 0), std::vector<std::string>{"sklep"});
}


// A store puts its scratch workbook over the working copy from the bytes it wrote into the
// scratch, which it does not read again: the working copy then holds exactly those bytes, keeps
// its mode, and opens as they read; a change another program makes after the put is still
// seen; a put the disk refuses leaves the working copy as it was.
TEST_F(KeptWorkbook, AWorkbookPutOverAnotherFromMemoryIsTheCopy)
{
    const std::string target = Rooms("ulozeny.xls", {"kuchyně"});
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    const auto written = [&](const std::string& name, const std::vector<std::string>& rows) {
        const std::string scratch = PathOf(name);
        HeldWorkbook held(scratch);
        CreateRooms(scratch, rows);
        held.Write();
        return scratch;
    };
    ASSERT_EQ(Texts(*OpenExcel(target, true), "T$", 0), std::vector<std::string>{"kuchyně"});

    // The bytes written, not what lies in the scratch file when it is put.
    std::string scratch = written("pomocny1$.xls", {"obývák", "pokoj"});
    const QByteArray bytes = BytesOf(scratch);
    Overwrite(scratch, BytesOf(Rooms("cizi.xls", {"sklep"})));
    int error = -1;
    EXPECT_TRUE(WorkbookDocument::PutCopy(scratch, target, &error));
    EXPECT_EQ(BytesOf(target), bytes);
    struct stat status{};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_EQ(Texts(*OpenExcel(target, true), "T$", 0), (std::vector<std::string>{"obývák", "pokoj"}));
    EXPECT_EQ(workbook::ReadWorkbook(target).Sheet(0).TextAt(2, 0), "pokoj");

    // Another program's change within the second of the put, at the same size.
    {
        WholeSecondStamps wholeSeconds;
        const QByteArray changed = BytesOf(Rooms("zmeneny.xls", {"pokoj02"}));
        WholeSecondStamps::AtTheStartOfASecond();
        EXPECT_TRUE(WorkbookDocument::PutCopy(written("pomocny2$.xls", {"pokoj01"}), target));
        ASSERT_EQ(BytesOf(target).size(), changed.size());
        Overwrite(target, changed);
        EXPECT_EQ(Texts(*OpenExcel(target, true), "T$", 0), std::vector<std::string>{"pokoj02"});
    }

    // A disk that refuses the write: the working copy stays, and opens as it was.
    const QByteArray before = BytesOf(target);
    std::vector<std::string> many;
    for (int r = 0; r < 40; ++r)
        many.push_back(std::string(1000, char('a' + r % 26)) + std::to_string(r));
    scratch = written("pomocny3$.xls", many);
    ASSERT_GT(BytesOf(scratch).size(), before.size());
    {
        FileSizeLimit limit(rlim_t(before.size()));
        EXPECT_FALSE(WorkbookDocument::PutCopy(scratch, target, &error));
    }
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(BytesOf(target), before);
    EXPECT_EQ(Texts(*OpenExcel(target, true), "T$", 0), std::vector<std::string>{"pokoj02"});

    // A file whose bytes are not in memory (written by another program) is copied as it lies.
    scratch = PathOf("pomocny4$.xls");
    Overwrite(scratch, BytesOf(Rooms("ciziho.xls", {"půda"})));
    EXPECT_TRUE(WorkbookDocument::PutCopy(scratch, target));
    EXPECT_EQ(BytesOf(target), BytesOf(scratch));
    EXPECT_EQ(Texts(*OpenExcel(target, true), "T$", 0), std::vector<std::string>{"půda"});
}


// On a file system that keeps whole seconds another program's change within the second of the
// read keeps the file's stamp: at the same size written in place, or replaced twice by rename
// (the second replacement reusing the first file's inode). The kept workbook is not taken for
// the file then, and a write does not go over the change.
TEST_F(KeptWorkbook, AChangeWithinTheSecondOfTheReadIsSeen)
{
    struct Change
    {
        const char* what;
        std::function<void(const std::string& path, const QByteArray& bytes)> apply;
    };
    const Change changes[] = {
        {"rewritten in place at the same size", [](const std::string& path, const QByteArray& bytes) { WriteFile(path, bytes); }},
        {"replaced twice by rename",
         [](const std::string& path, const QByteArray& bytes) {
             WriteFile(path + ".1", bytes + QByteArray("x"));
             ASSERT_EQ(std::rename((path + ".1").c_str(), path.c_str()), 0);
             WriteFile(path + ".2", bytes);
             ASSERT_EQ(std::rename((path + ".2").c_str(), path.c_str()), 0);
         }},
    };
    WholeSecondStamps wholeSeconds;
    const QByteArray changed = BytesOf(Rooms("zmeneny.xls", {"pokoj02"}));
    int file = 0;
    for (const Change& change : changes)
    {
        const std::string kept = Rooms("drzeny" + std::to_string(++file) + ".xls", {"pokoj01"});
        ASSERT_EQ(BytesOf(kept).size(), changed.size());
        WholeSecondStamps::AtTheStartOfASecond();
        ASSERT_EQ(Texts(*OpenExcel(kept, true), "T$", 0), std::vector<std::string>{"pokoj01"}) << change.what;
        change.apply(kept, changed);
        EXPECT_EQ(Texts(*OpenExcel(kept, true), "T$", 0), std::vector<std::string>{"pokoj02"}) << change.what;

        const std::string written = Rooms("psany" + std::to_string(file) + ".xls", {"pokoj01"});
        WholeSecondStamps::AtTheStartOfASecond();
        const auto db = OpenExcel(written);
        Append(*db, "T$", "nový");
        change.apply(written, changed);
        ExpectJetError(kErrFileChanged, [&] { db->Close(); });
        EXPECT_EQ(BytesOf(written), changed) << change.what;
    }
}

// The workbooks kept in memory after their last database object closed are bounded by their
// memory as well as by their count: large workbooks push the earlier ones out, and the one used
// last stays, however large.
TEST_F(KeptWorkbook, KeptWorkbooksAreBoundedByTheirMemory)
{
    constexpr std::size_t kBound = std::size_t(16) << 20;
    std::vector<std::string> paths;
    for (int file = 0; file < 4; ++file)
        paths.push_back(MakeWorkbook("velky" + std::to_string(file) + ".xls", [](Workbook& book) {
            auto& sheet = book.AddSheet("T");
            for (int c = 0; c < 8; ++c)
                sheet.SetText(0, c, "Sloupec " + std::to_string(c));
            for (int r = 1; r < 40000; ++r)
                for (int c = 0; c < 8; ++c)
                    sheet.SetNumber(r, c, r * 0.5 + c);
        }));
    for (const std::string& path : paths)
    {
        OpenExcel(path, true)->Close();
        EXPECT_LE(WorkbookDocument::KeptBytes(), kBound) << path;
    }
    const auto last = OpenExcel(paths.back(), true);
    EXPECT_GT(WorkbookDocument::KeptBytes(), std::size_t(4) << 20);
}
