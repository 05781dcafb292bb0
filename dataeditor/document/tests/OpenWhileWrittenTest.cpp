// Another program writes the catalogue in place again and again while the editor reads it: the
// table is not opened from a mix of old and new bytes; it is one whole version of the file, or
// the user is told that it could not be opened, and the file is left as the other program wrote
// it.
#include "DocumentFixture.h"

#include "dataeditor/app/LanguageText.h"
#include "platform/dao/WorkbookFile.h"
#include "testing/PausedCopy.h"
#include "testing/ReadWaits.h"
#include "testing/VersionsSeen.h"
#include "testing/WholeSecondVolume.h"

#include <QFile>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The bytes with every "Trubka" spelled "Hadice": the same workbook with another value.
QByteArray OtherValue(QByteArray bytes)
{
    return bytes.replace("Trubka", "Hadice");
}

// In another process: bytes written over the start of the file, which is neither truncated nor
// replaced.
bool WrittenInPlace(const QString& path, const QByteArray& bytes)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        const int descriptor = ::open(path.toUtf8().constData(), O_WRONLY);
        ::_exit(descriptor >= 0 && ::pwrite(descriptor, bytes.constData(), std::size_t(bytes.size()), 0) == bytes.size()
                    ? 0
                    : 1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

TEST_F(DocumentFixture, ACatalogueWrittenWhileItIsReadIsNotOpened)
{
    ASSERT_TRUE(Start());
    const QByteArray original = Bytes(m_path);
    const QByteArray other = OtherValue(original);
    ASSERT_NE(other, original);
    // Another program that writes the file in place again and again: at each read the other
    // value or the old one, of the same size, or longer than the file was.
    struct Case
    {
        const char* what;
        QByteArray writes[2];
    };
    const QByteArray padding(5000, '\0');
    const Case cases[] = {{"the same size", {other, original}}, {"longer", {other + padding, original + padding}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        {
            QFile file(m_path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(original);
        }
        // Times of a day long past: any write now moves them.
        const timespec past[2] = {{1600000000, 0}, {1600000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, m_path.toUtf8().constData(), past, 0), 0);
        int written = 0;
        bool failed = false;
        workbook::OnReadStartedForTests(
            [&](const std::string&)
            {
                failed = failed || !WrittenInPlace(m_path, c.writes[written % 2]);
                ++written;
            });
        ScriptedAnswers::ForgetShown();
        const int documents = m_app->GetOpenDocumentCount();
        CSobrelDoc* document = Open("A$");
        workbook::OnReadStartedForTests({});

        EXPECT_GT(written, 0);
        EXPECT_FALSE(failed);
        EXPECT_EQ(document, nullptr);
        EXPECT_EQ(m_app->GetOpenDocumentCount(), documents);
        EXPECT_EQ(LastMessage(), LanguageText(IDS_OPEN_FAILED));
        EXPECT_EQ(Bytes(m_path), c.writes[(written - 1) % 2]);
        if (document)
        {
            document->SetModifiedFlag(FALSE);
            document->OnCloseDocument();
        }
    }
}

namespace
{
using VersionsSeen::Seen;

constexpr int kPipes = 80;

// A catalogue of one sheet of pipes, and the same at the same size with other names.
struct Catalogue
{
    std::vector<CString> namesA, namesB;
    std::vector<std::uint8_t> a, b;

    Catalogue()
    {
        workbook::Workbook book;
        auto& sheet = book.AddSheet("A");
        sheet.SetText(0, 0, "Název");
        sheet.SetText(0, 1, "Cena;2");
        for (int r = 1; r <= kPipes; ++r)
        {
            char name[32];
            std::snprintf(name, sizeof name, "Trubka %03d", r);
            sheet.SetText(r, 0, name);
            sheet.SetNumber(r, 1, 12.5 * r);
            namesA.emplace_back(name);
            std::snprintf(name, sizeof name, "Hadice %03d", r);
            namesB.emplace_back(name);
        }
        a = workbook::WorkbookToBytes(book);
        b = VersionsSeen::Respelled(a, "Trubka", "Hadice");
    }
};

} // namespace

class CatalogueReadWhileWritten : public DocumentFixture
{
protected:
    // Opens the catalogue, made anew as version A each time, while another program writes it in
    // place or only reads it (VersionsSeen), on a real file system of whole seconds where
    // onWholeSecondVolume says so.
    void ExpectEachOpenOneWholeVersion(bool onWholeSecondVolume);
};

void CatalogueReadWhileWritten::ExpectEachOpenOneWholeVersion(bool onWholeSecondVolume)
{
    const Catalogue catalogue;
    VersionsSeen::ExpectOneWholeVersionEachBesideOthers(
        m_path.toStdString(), catalogue.a, catalogue.b,
        [&](VersionsSeen::Tally& tally)
        {
            ScriptedAnswers::ForgetShown();
            CSobrelDoc* document = Open();
            if (!document)
            {
                tally.Add("otevření",
                          LastMessage() == LanguageText(IDS_OPEN_FAILED) ? Seen::Refused : Seen::Other);
                return;
            }
            std::vector<CString> names;
            for (int r = 1; r <= kPipes; ++r)
                names.push_back(Grid(document).GetItemText(r, 1));
            tally.Add("otevření", VersionsSeen::VersionOf(names, catalogue.namesA, catalogue.namesB));
            document->SetModifiedFlag(FALSE);
            document->OnCloseDocument();
        },
        onWholeSecondVolume);
}

TEST_F(CatalogueReadWhileWritten, ACatalogueOpenedWhileAnotherProgramWritesItIsOneWholeVersionOrNotOpened)
{
    ASSERT_TRUE(Start());
    ExpectEachOpenOneWholeVersion(false);
}

// As memory sticks (FAT) and many network shares keep them.
TEST_F(CatalogueReadWhileWritten, OnAFileSystemOfWholeSecondsACatalogueOpenedIsOneWholeVersionOrNotOpened)
{
    const WholeSecondVolume volume;
    if (volume.Folder().empty())
        GTEST_SKIP() << volume.WhyNot();
    SCOPED_TRACE(volume.Kind());
    ASSERT_TRUE(Start());
    m_path = QString::fromStdString(volume.Folder() + "/katalog.xls");
    ExpectEachOpenOneWholeVersion(true);
}

namespace
{
void Backdate(const QString& path)
{
    const timespec past[2] = {{1600000000, 0}, {1600000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.toUtf8().constData(), past, 0), 0);
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

// The editor reads a catalogue at once unless another program is still writing it. On a file
// system of whole seconds the first Save after Open, which clears the read-only mark the editor
// set itself, and the Open of a catalogue copied there keeping its date, wait for nothing. A
// catalogue caught empty by another program's copy that paused, or by a copy at its start that has
// not yet moved its old times (cp, cp -p), is waited out and opened as the copy leaves it, not
// refused as no workbook. The waits are the reads' own, told by them.
TEST_F(DocumentFixture, ACatalogueIsReadAtOnceUnlessAnotherProgramIsStillWritingIt)
{
    const WholeSecondVolume volume;
    ASSERT_TRUE(Start());
    const QByteArray catalogue = Bytes(m_path);
    struct Row
    {
        const char* what;
        bool onWholeSecondVolume;
        // Puts the catalogue at path.
        std::function<void(const QString& path)> make;
        // Another program's step as the nth wait of a read begins.
        std::function<void(const QString& path, int wait)> onWait;
        bool save;
        bool waits;
    };
    const auto nothing = [](const QString&, int) {};
    // An old catalogue as a copy over it leaves it a moment after its start: emptied, its old
    // times not yet moved.
    const auto emptiedKeepingItsDate = [](const QString& path)
    {
        WriteBytes(path, {});
        Backdate(path);
    };
    const auto copyEnds = [&](const QString& path, int wait)
    {
        if (wait == 1)
            WriteBytes(path, catalogue);
    };
    const Row rows[] = {
        {"dated long ago; opened, edited and saved", true,
         [&](const QString& path)
         {
             WriteBytes(path, catalogue);
             Backdate(path);
         },
         nothing, true, false},
        {"copied keeping its date (as cp -p copies); opened, edited and saved", true,
         [&](const QString& path)
         {
             const QString source = Folder("zdroj.xls");
             WriteBytes(source, catalogue);
             Backdate(source);
             const QString copy = "cp --preserve=timestamps '" + source + "' '" + path + "'";
             ASSERT_EQ(std::system(copy.toUtf8().constData()), 0);
         },
         nothing, true, false},
        {"caught empty by a copy that paused; the copy ends while the editor waits", false,
         [](const QString& path) { PausedCopy::Leave(path.toStdString(), ""); },
         [&](const QString& path, int wait)
         {
             if (wait == 1)
                 WriteBytes(path, catalogue);
         },
         false, true},
        {"dated long ago, caught empty by cp at its start before its times moved; the copy ends while the editor "
         "looks again",
         false, emptiedKeepingItsDate, copyEnds, true, true},
        {"the same on whole seconds, the copy by cp -p", true, emptiedKeepingItsDate,
         [&](const QString& path, int wait)
         {
             copyEnds(path, wait);
             if (wait == 1)
                 Backdate(path);
         },
         true, true},
    };
    int file = 0;
    bool leftOut = false;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        const std::string name = "katalog" + std::to_string(++file) + ".xls";
        if (row.onWholeSecondVolume && volume.Folder().empty())
        {
            leftOut = true;
            continue;
        }
        m_path = row.onWholeSecondVolume ? QString::fromStdString(volume.Folder() + "/" + name)
                                         : Folder(name.c_str());
        row.make(m_path);
        ScriptedAnswers::Reset();
        const ReadWaits waits([&](int wait) { row.onWait(m_path, wait); });
        CSobrelDoc* document = Open("A$");
        ASSERT_NE(document, nullptr) << LastMessage().GetString();
        EXPECT_EQ(Grid(document).GetItemText(1, 1), CString("Radiátor"));
        if (row.save)
        {
            Grid(document).SetItemText(1, 1, "Kotel");
            document->SetModifiedFlag();
            document->View()->SendMessage(WM_COMMAND, ID_FILE_SAVE);
            EXPECT_NE(Xlrd(m_path).find("'Kotel'"), std::string::npos) << Xlrd(m_path);
            EXPECT_FALSE(document->IsModified());
        }
        EXPECT_EQ(waits.Count() > 0, row.waits) << waits.Count();
        EXPECT_TRUE(ScriptedAnswers::ShownBoxes().empty())
            << ScriptedAnswers::ShownBoxes()[0].text.GetString();
        document->SetModifiedFlag(FALSE);
        document->OnCloseDocument();
    }
    if (leftOut)
        GTEST_SKIP() << "rows on a file system of whole seconds left out: " << volume.WhyNot();
}
