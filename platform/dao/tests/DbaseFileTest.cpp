// A dBASE III table's stored texts as values, and the first value it could not give as stored.
#include "platform/dao/DbaseFile.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
void PutLe(std::string& bytes, std::size_t at, unsigned value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + std::size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

// A table of one field "POLE" of the type and length, one record a stored text (padded with
// blanks on the left), ended by the end-of-file mark.
std::string TableBytes(char type, int length, const std::vector<std::string>& stored)
{
    std::string bytes(32, '\0');
    bytes[0] = '\x03';
    PutLe(bytes, 4, unsigned(stored.size()), 4);
    PutLe(bytes, 8, 32 + 32 + 1, 2);
    PutLe(bytes, 10, unsigned(1 + length), 2);
    bytes[29] = '\xC8'; // code page 1250
    std::string field(32, '\0');
    field.replace(0, 4, "POLE");
    field[11] = type;
    field[16] = char(length);
    bytes += field + '\x0D';
    for (const std::string& text : stored)
        bytes += ' ' + std::string(std::size_t(length) - text.size(), ' ') + text;
    return bytes + '\x1A';
}

// A memo file whose block 1 holds the text.
std::string MemoBytes(const std::string& text)
{
    std::string memo(512, '\0');
    PutLe(memo, 0, 2, 4);
    return memo + text + "\x1A\x1A";
}

std::string Shown(const jet::Value& value)
{
    std::ostringstream out;
    switch (value.kind)
    {
    case jet::Value::Kind::Null: return "";
    case jet::Value::Kind::Number: out << value.number; return out.str();
    case jet::Value::Kind::Date: out << "date " << value.number; return out.str();
    default: return value.text;
    }
}
} // namespace

TEST(DbaseFile, AStoredTextIsItsValueOrEmptyWithTheFirstProblemNamed)
{
    const struct
    {
        char type;
        int length;
        const char* stored;
        const char* shown;
        dbase::Problem::Kind problem;
    } cases[] = {
        {'N', 8, "1520.5", "1520.5", dbase::Problem::None},
        {'N', 8, "-0.25", "-0.25", dbase::Problem::None},
        {'N', 8, "", "", dbase::Problem::None},
        {'N', 8, "1e999", "", dbase::Problem::NotANumber},
        {'N', 8, "*****", "", dbase::Problem::NotANumber},
        {'F', 8, "12abc", "", dbase::Problem::NotANumber},
        {'D', 8, "20240301", "date 45352", dbase::Problem::None},
        {'D', 8, "20240229", "date 45351", dbase::Problem::None},
        {'D', 8, "", "", dbase::Problem::None},
        {'D', 8, "00000000", "", dbase::Problem::None},
        {'D', 8, "99999999", "", dbase::Problem::NotADate},
        {'D', 8, "20230229", "", dbase::Problem::NotADate},
        {'D', 8, "2024-3-1", "", dbase::Problem::NotADate},
        {'M', 10, "1", "Účinnost 92 %", dbase::Problem::None},
        {'M', 10, "0", "", dbase::Problem::None},
        {'M', 10, "", "", dbase::Problem::None},
        {'M', 10, "2", "", dbase::Problem::MemoOutside},
        {'M', 10, "99", "", dbase::Problem::MemoOutside},
        {'M', 10, "x1", "", dbase::Problem::MemoOutside},
    };
    const std::string memo = MemoBytes("\xDA\xE8innost 92 %"); // in code page 1250
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(1, c.type) + " \"" + c.stored + "\"");
        // The value in the second row, after a row that is empty.
        const dbase::Table table = dbase::TableOf(TableBytes(c.type, c.length, {"", c.stored}), memo);
        ASSERT_EQ(table.rows.size(), 2u);
        EXPECT_EQ(Shown(table.rows[1][0]), c.shown);
        EXPECT_EQ(table.firstProblem.kind, c.problem);
        EXPECT_EQ(table.problemCount, c.problem == dbase::Problem::None ? 0 : 1);
        if (c.problem != dbase::Problem::None)
        {
            EXPECT_EQ(table.firstProblem.row, 2);
            EXPECT_EQ(table.firstProblem.field, "POLE");
            EXPECT_EQ(table.firstProblem.text, c.stored);
        }
    }
}

TEST(DbaseFile, MissingMemoFileAndAFileCutShortAreNamedAndWhatIsWholeIsRead)
{
    const std::string table = TableBytes('M', 10, {"1", "", "1"});
    const dbase::Table withoutMemo = dbase::TableOf(table, "", false);
    ASSERT_EQ(withoutMemo.rows.size(), 3u);
    EXPECT_EQ(withoutMemo.firstProblem.kind, dbase::Problem::NoMemoFile);
    EXPECT_EQ(withoutMemo.firstProblem.row, 1);
    EXPECT_EQ(withoutMemo.problemCount, 2);

    // The file ends inside the third record's text.
    std::string cutBytes = TableBytes('C', 6, {"Kotel", "Ventil", "Koleno"});
    cutBytes.resize(cutBytes.size() - 4); // the mark and three characters of the last text
    const dbase::Table cut = dbase::TableOf(cutBytes, "");
    ASSERT_EQ(cut.rows.size(), 3u);
    EXPECT_EQ(Shown(cut.rows[1][0]), "Ventil");
    EXPECT_EQ(Shown(cut.rows[2][0]), "");
    EXPECT_EQ(cut.firstProblem.kind, dbase::Problem::RecordCut);
    EXPECT_EQ(cut.firstProblem.row, 3);

    // The header counts five records, the file holds three whole ones and its end mark.
    std::string countedBytes = TableBytes('C', 6, {"Kotel", "Ventil", "Koleno"});
    countedBytes[4] = 5;
    const dbase::Table counted = dbase::TableOf(countedBytes, "");
    ASSERT_EQ(counted.rows.size(), 3u);
    EXPECT_EQ(Shown(counted.rows[2][0]), "Koleno");
    EXPECT_EQ(counted.firstProblem.kind, dbase::Problem::RecordCut);
    EXPECT_EQ(counted.firstProblem.row, 4);
    EXPECT_EQ(counted.problemCount, 1);
}
