#pragma once
// Reads of a file that another program writes in place, one version after another, held to the
// file's two versions as they were made: each read saw version A, version B, a refusal of the
// file as one that changed while it was read, or something else (values of neither version,
// another error).

#include "platform/core/FileOps.h"
#include "testing/OtherProgram.h"
#include "testing/WholeSecondStamps.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace VersionsSeen
{

enum class Seen
{
    VersionA,
    VersionB,
    Refused,
    Mixed,
    Other
};

inline const char* NameOf(Seen seen)
{
    switch (seen)
    {
    case Seen::VersionA:
        return "verze A";
    case Seen::VersionB:
        return "verze B";
    case Seen::Refused:
        return "odmítnuto";
    case Seen::Mixed:
        return "směs verzí";
    default:
        return "jiná chyba";
    }
}

// The bytes with every from spelled to (of the same length): the same file of other values.
inline std::vector<std::uint8_t> Respelled(std::vector<std::uint8_t> bytes, const std::string& from,
                                           const std::string& to)
{
    for (auto at = bytes.begin();
         (at = std::search(at, bytes.end(), from.begin(), from.end())) != bytes.end();)
        at = std::copy(to.begin(), to.end(), at);
    return bytes;
}

// Between the first and the last byte in which two versions of one size differ: a version
// written in two writes cut there leaves a mix of both while it is under way.
inline std::size_t SplitBetweenDifferences(const std::vector<std::uint8_t>& a,
                                           const std::vector<std::uint8_t>& b)
{
    const auto first = std::mismatch(a.begin(), a.end(), b.begin()).first - a.begin();
    const auto last = a.rend() - std::mismatch(a.rbegin(), a.rend(), b.rbegin()).first;
    return std::size_t(first + last) / 2;
}

inline std::vector<std::uint8_t> FileBytes(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

// The file at path made anew with these bytes by another program: this one knows nothing of
// what it wrote.
inline void MakeFileElsewhere(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) ==
                    qint64(bytes.size()));
}

// The file at path made anew with these bytes.
inline void MakeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    EXPECT_TRUE(FileOps::WriteAtomically(
        path.c_str(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

// The whole version among the two that values are, else a mix.
template <class Values> Seen VersionOf(const Values& seen, const Values& a, const Values& b)
{
    return seen == a ? Seen::VersionA : seen == b ? Seen::VersionB : Seen::Mixed;
}

// What the reads saw, by road.
struct Tally
{
    std::map<std::string, int> seen;
    int whole = 0;
    int refused = 0;
    int wrong = 0;

    void Add(const std::string& road, Seen what)
    {
        ++seen[road + ": " + NameOf(what)];
        whole += what == Seen::VersionA || what == Seen::VersionB;
        refused += what == Seen::Refused;
        wrong += what == Seen::Mixed || what == Seen::Other;
    }
    std::string Text() const
    {
        std::string text;
        for (const auto& [what, count] : seen)
            text += "\n  " + what + " " + std::to_string(count);
        return text;
    }
};

// Starts the other program (start gives its process) and reads the file with read for as long
// as it runs: no read saw values of neither version, some saw a whole one, and where mayRefuse
// is false none was refused. A round in which the machine stalled the other program for longer
// than a write may take proves nothing and is run again, up to five rounds; when every round
// was stalled, the row fails saying so: nothing was checked.
inline void ExpectOneWholeVersionEach(const std::function<pid_t()>& start,
                                      const std::function<void(Tally&)>& read, bool mayRefuse = true)
{
    for (int round = 0; round < 5; ++round)
    {
        Tally tally;
        OtherProgram::Child other(start());
        do
            read(tally);
        while (other.Running());
        const OtherProgram::Ended ended = other.Wait();
        ASSERT_NE(ended, OtherProgram::Ended::Failed);
        if (ended == OtherProgram::Ended::Stalled)
            continue;
        EXPECT_EQ(tally.wrong, 0) << tally.Text();
        EXPECT_GT(tally.whole, 0) << tally.Text();
        if (!mayRefuse)
            EXPECT_EQ(tally.refused, 0) << tally.Text();
        return;
    }
    ADD_FAILURE() << "the machine stalled the other program on every round: nothing was checked";
}

// Makes the file at path anew as version a, then starts another program that writes versions b
// and a over it in place in turn, paced for a file system of fine times or of whole seconds.
inline std::function<pid_t()> WrittenInPlace(const std::string& path, const std::vector<std::uint8_t>& a,
                                             const std::vector<std::uint8_t>& b, bool wholeSeconds)
{
    return [path, a, b, wholeSeconds]
    {
        MakeFile(path, a);
        return OtherProgram::WriteInPlace(
            path, {b, a}, OtherProgram::ScheduleFor(SplitBetweenDifferences(a, b), wholeSeconds));
    };
}

// The file at path, made anew as version a each time, beside another program: one that writes
// versions b and a in place in turn, and one that made it and then only reads it (no read
// refused then). The
// writer writes with fine times and with whole-second stamps; on a real file system of whole
// seconds (onWholeSecondVolume, WholeSecondVolume) as such a file system keeps them. read reads
// the file once as the program under test does.
inline void ExpectOneWholeVersionEachBesideOthers(const std::string& path, const std::vector<std::uint8_t>& a,
                                                  const std::vector<std::uint8_t>& b,
                                                  const std::function<void(Tally&)>& read,
                                                  bool onWholeSecondVolume = false)
{
    using namespace std::chrono_literals;
    struct Row
    {
        const char* what;
        bool wholeSecondStamps;
        std::function<pid_t()> other;
        bool mayRefuse;
    };
    std::vector<Row> rows;
    if (onWholeSecondVolume)
        rows.push_back({"jiný program ho přepisuje na svazku po celých sekundách", false,
                        WrittenInPlace(path, a, b, true), true});
    else
    {
        rows.push_back(
            {"jiný program ho přepisuje, jemné časy", false, WrittenInPlace(path, a, b, false), true});
        rows.push_back({"jiný program ho přepisuje, časy po celých sekundách", true,
                        WrittenInPlace(path, a, b, true), true});
    }
    rows.push_back({"jiný program ho jen čte", false,
                    [&]
                    {
                        MakeFileElsewhere(path, a);
                        return OtherProgram::ReadAgainAndAgain(path, 600ms);
                    },
                    false});
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        std::unique_ptr<WholeSecondStamps> wholeSeconds;
        if (row.wholeSecondStamps)
            wholeSeconds = std::make_unique<WholeSecondStamps>();
        ExpectOneWholeVersionEach(row.other, read, row.mayRefuse);
    }
}

} // namespace VersionsSeen
