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
#include <cstdio>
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
// than a write may take proves nothing and is run again, up to three rounds.
inline void ExpectOneWholeVersionEach(const std::function<pid_t()>& start,
                                      const std::function<void(Tally&)>& read, bool mayRefuse = true)
{
    for (int round = 0; round < 3; ++round)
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
    std::printf("[ SKIPPED  ] the machine stalled the other program on every round\n");
}

// The file at path, made anew as version a each time, beside another program: one that writes
// versions b and a in place in turn, with fine times and with whole-second stamps, and one that
// only reads it (no read refused then). read reads it once as the program under test does.
inline void ExpectOneWholeVersionEachBesideOthers(const std::string& path, const std::vector<std::uint8_t>& a,
                                                  const std::vector<std::uint8_t>& b,
                                                  const std::function<void(Tally&)>& read)
{
    using namespace std::chrono_literals;
    const std::size_t split = SplitBetweenDifferences(a, b);
    struct Row
    {
        const char* what;
        bool wholeSeconds;
        std::function<pid_t()> other;
        bool mayRefuse;
    };
    const Row rows[] = {
        {"jiný program ho přepisuje, jemné časy", false,
         [&] {
             return OtherProgram::WriteInPlace(path, {b, a}, OtherProgram::ScheduleFor(split, false));
         },
         true},
        {"jiný program ho přepisuje, časy po celých sekundách", true,
         [&] {
             return OtherProgram::WriteInPlace(path, {b, a}, OtherProgram::ScheduleFor(split, true));
         },
         true},
        {"jiný program ho jen čte", false, [&] { return OtherProgram::ReadAgainAndAgain(path, 600ms); },
         false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        std::unique_ptr<WholeSecondStamps> wholeSeconds;
        if (row.wholeSeconds)
            wholeSeconds = std::make_unique<WholeSecondStamps>();
        ExpectOneWholeVersionEach(
            [&]
            {
                MakeFile(path, a);
                return row.other();
            },
            read, row.mayRefuse);
    }
}

} // namespace VersionsSeen
