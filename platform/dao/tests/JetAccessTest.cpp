/*
 * Exercises the Access side of the jet layer end to end. A fixture method builds a seven-field
 * table of four rows in a new database file, and each test opens that file, or one of its own,
 * through OpenDatabase and checks what Database and its recordsets report. The tests cover field
 * types kept across Close and reopen, coercion on Set, Jet SQL filtering and ordering with Czech
 * text, and the error codes from opening files and changing tables. They also check that row
 * reads, whole-column reads and writes through other recordsets or connections stay in step.
 * OpenDatabase takes a path, a connect string, a read-only flag and a create flag, as the error
 * tests show.
 */
#include "JetFixture.h"

#include <QFile>

using namespace jet;

class JetAccess : public JetFixture
{
protected:
    // Creates data.mdb, with the create flag as the last argument, and one row per room. Row r
    // gets Číslo "00" followed by r+1, Plocha r*2.5 (0, 2.5, 5 and 7.5) and Od 45000+r. Poznámka
    // is never set and stays NULL. The tests below rely on these exact values.
    std::unique_ptr<Database> MakeDatabase()
    {
        auto db = OpenDatabase(PathOf("data.mdb"), "", false, true);
        db->CreateTable("Místnosti", {{"Číslo", kText, 10},
                                      {"Název", kText, 50},
                                      {"Plocha;2", kDouble, 8},
                                      {"Vytápěno", kBoolean, 1},
                                      {"Od", kDate, 8},
                                      {"Cena", kCurrency, 8},
                                      {"Poznámka", kMemo, 0}});
        // Rows are appended through a recordset on the whole table; Append returns the new row's
        // position, which each Set then uses.
        const auto rs = db->Open("SELECT * FROM [Místnosti]");
        const char* names[] = {"Kuchyň", "chodba", "Hala", "cibule"};
        for (int r = 0; r < 4; ++r)
        {
            const int p = rs->Append();
            rs->Set(p, 0, Value::Text(std::string("00") + std::to_string(r + 1)));
            rs->Set(p, 1, Value::Text(names[r]));
            rs->Set(p, 2, Value::Number(r * 2.5));
            // r % 2 makes rows 1 and 3 (codes 002 and 004) the heated ones that the True filter
            // below expects.
            rs->Set(p, 3, Value::Boolean(r % 2));
            rs->Set(p, 4, Value::Date(45000 + r));
            rs->Set(p, 5, Value::Currency(12345));
        }
        return db;
    }
};

TEST_F(JetAccess, KeepsTypesAndValuesInTheFile)
{
    // Closing first makes the checks read types and values back from the file rather than from the
    // session that wrote them.
    MakeDatabase()->Close();
    const auto db = OpenDatabase(PathOf("data.mdb"), "Access", false, false);
    EXPECT_EQ(db->TableNames(), (std::vector<std::string>{"Místnosti"}));
    const std::vector<Field> fields = db->QueryFields("SELECT * FROM [Místnosti]");
    ASSERT_EQ(fields.size(), 7u);
    const int types[] = {kText, kText, kDouble, kBoolean, kDate, kCurrency, kMemo};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(fields[i].type, types[i]) << fields[i].name;
    EXPECT_EQ(fields[1].size, 50);
    const auto rs = db->Open("SELECT * FROM [Místnosti]");
    ASSERT_EQ(rs->Count(), 4);
    EXPECT_EQ(rs->Get(0, 1), Value::Text("Kuchyň"));
    // Row 1 has Plocha 1 * 2.5.
    EXPECT_EQ(rs->Get(1, 2), Value::Number(2.5));
    EXPECT_EQ(rs->Get(1, 3), Value::Boolean(true));
    EXPECT_EQ(rs->Get(2, 4), Value::Date(45002));
    EXPECT_EQ(rs->Get(3, 5), Value::Currency(12345));
    EXPECT_TRUE(rs->Get(3, 6).IsNull());
    rs->Set(0, 0, Value::Number(7));       // coerced to the Text field
    rs->Set(0, 2, Value::Text("1,5"));     // and to the Double field
    rs->Set(0, 6, Value::Text(""));        // an empty text: NULL
    // The Double field accepts a decimal comma, so "1,5" reads back as 1.5.
    EXPECT_EQ(rs->Get(0, 0), Value::Text("7"));
    EXPECT_EQ(rs->Get(0, 2), Value::Number(1.5));
}

TEST_F(JetAccess, RunsJetSqlWithCzechText)
{
    const auto db = MakeDatabase();
    // Returns the Číslo text of each row the query yields, in recordset order, so each check below
    // compares a list of codes.
    const auto numbers = [&](const std::string& where) {
        const auto rs = db->Open("SELECT * FROM [Místnosti] " + where);
        std::vector<std::string> out;
        for (int p = 0; p < rs->Count(); ++p)
            out.push_back(rs->Get(p, 0).text);
        return out;
    };
    using V = std::vector<std::string>;
    // Text comparison ignores case, including the Czech Ň: 'KUCHYŇ' finds "Kuchyň".
    EXPECT_EQ(numbers("WHERE [Název] = 'KUCHYŇ'"), V{"001"});
    // * is the Jet wildcard: 'c*' matches "chodba" and "cibule" but not "Hala" or "Kuchyň".
    EXPECT_EQ(numbers("WHERE [Název] LIKE 'c*'"), (V{"002", "004"}));
    // Czech ordering puts ch after h, giving cibule, Hala, chodba, Kuchyň instead of plain byte
    // order.
    EXPECT_EQ(numbers("ORDER BY [Název]"), (V{"004", "003", "002", "001"}));
    EXPECT_EQ(numbers("WHERE [Vytápěno] = True"), (V{"002", "004"}));
    // Číslo is a Text field holding "003", yet comparing it with the number 3 matches it.
    EXPECT_EQ(numbers("WHERE [Číslo] = 3"), V{"003"});
    // Plocha values 2.5, 5 and 7.5 pass the filter and 0 does not; DESC then lists them from 7.5
    // down.
    EXPECT_EQ(numbers("WHERE [Plocha;2] > 2 ORDER BY [Plocha;2] DESC"), (V{"004", "003", "002"}));
    const auto rs = db->Open("SELECT * FROM [Místnosti] ORDER BY [Číslo] DESC");
    // Matching returns positions in this recordset's own order (004 cibule, 003 Hala, 002 chodba,
    // 001 Kuchyň), so the names ending in a sit at 1 and 2.
    EXPECT_EQ(rs->Matching("[Název] LIKE '*a'"), (std::vector<int>{1, 2}));
    ExpectJetError(kErrObjectNotFound, [&] { db->Open("SELECT * FROM [Nic]"); });
    ExpectJetError(kErrSyntax, [&] { db->Open("SELECT * FROM [Místnosti] WHERE"); });
}

TEST_F(JetAccess, CreateOpenAndProtection)
{
    ExpectJetError(kErrFileNotFound, [&] { OpenDatabase(PathOf("chybi.mdb"), "", false, false); });
    MakeDatabase()->Close();
    // Creating over an existing file fails instead of replacing it.
    ExpectJetError(kErrDatabaseExists, [&] { OpenDatabase(PathOf("data.mdb"), "", false, true); });
    QFile text(QString::fromStdString(PathOf("text.mdb")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' give a file with the .mdb name but no database format.
    text.write(QByteArray(4096, 'x'));
    text.close();
    ExpectJetError(kErrUnrecognizedFormat, [&] { OpenDatabase(PathOf("text.mdb"), "", false, false); });

    // The third argument true opens read-only, so both appending rows and creating tables are
    // refused.
    const auto reader = OpenDatabase(PathOf("data.mdb"), "", true, false);
    ExpectJetError(kErrNotUpdatable, [&] { reader->Open("SELECT * FROM [Místnosti]")->Append(); });
    ExpectJetError(kErrNotUpdatable, [&] { reader->CreateTable("X", {{"A", kText, 10}}); });

    const auto db = OpenDatabase(PathOf("data.mdb"), "", false, false);
    // Table names collide regardless of case, including í against Í.
    ExpectJetError(kErrTableExists, [&] { db->CreateTable("místnosti", {{"A", kText, 10}}); });
    db->RenameTable("Místnosti", "Pokoje");
    db->CreateTable("Druhy", {{"Kód", kText, 5}});
    // TableNames lists the names sorted, not in creation order.
    EXPECT_EQ(db->TableNames(), (std::vector<std::string>{"Druhy", "Pokoje"}));
    db->DeleteTable("Druhy");
    ExpectJetError(kErrObjectNotFound, [&] { db->DeleteTable("Druhy"); });
    EXPECT_EQ(db->TableNames(), (std::vector<std::string>{"Pokoje"}));
}

// Rows are read ahead in blocks while a recordset is read row by row: every value read must
// still be the one in the file after any change, through any recordset or connection.
TEST_F(JetAccess, RowsReadAheadFollowEveryChange)
{
    const auto db = OpenDatabase(PathOf("bloky.mdb"), "", false, true);
    db->CreateTable("Řady", {{"Kód", kLong, 4}, {"Text", kText, 20}});
    {
        // The writer is scoped so that it is gone before the reading recordsets below are opened.
        const auto writer = db->Open("SELECT * FROM [Řady]");
        for (int r = 0; r < 300; ++r)
        {
            const int p = writer->Append();
            writer->Set(p, 0, Value::Number(r));
            writer->Set(p, 1, Value::Text("řada " + std::to_string(r)));
        }
    }
    const auto rs = db->Open("SELECT * FROM [Řady]");
    for (int p = 0; p < rs->Count(); ++p)
    {
        ASSERT_EQ(rs->Get(p, 0), Value::Number(p));
        ASSERT_EQ(rs->Get(p, 1), Value::Text("řada " + std::to_string(p)));
    }
    // Rows read backwards and rows far apart.
    const auto backwards = db->Open("SELECT * FROM [Řady] ORDER BY [Kód] DESC");
    EXPECT_EQ(backwards->Get(0, 0), Value::Number(299));
    EXPECT_EQ(backwards->Get(1, 1), Value::Text("řada 298"));
    const auto apart = db->Open("SELECT * FROM [Řady] WHERE [Kód] = 3 OR [Kód] = 290");
    ASSERT_EQ(apart->Count(), 2);
    EXPECT_EQ(apart->Get(0, 0), Value::Number(3));
    EXPECT_EQ(apart->Get(1, 0), Value::Number(290));

    // Reading rows 10 and 11 lets rs read ahead past them, so row 12 may already be held by rs
    // when another recordset changes it.
    rs->Get(10, 1);
    rs->Get(11, 1);
    const auto other = db->Open("SELECT * FROM [Řady]");
    other->Set(12, 1, Value::Text("jinak"));
    EXPECT_EQ(rs->Get(12, 1), Value::Text("jinak"));
    // A write through rs itself must also replace what rs has read ahead.
    rs->Set(13, 1, Value::Text("znovu"));
    EXPECT_EQ(rs->Get(13, 1), Value::Text("znovu"));
    // GetStored gives the field as stored; row 12's Kód was untouched by the change to its Text
    // field.
    EXPECT_EQ(rs->GetStored(12, 0), Value::Number(12));

    // A second connection on the same file; its change must reach rs too.
    const auto second = OpenDatabase(PathOf("bloky.mdb"), "", false, false);
    second->Open("SELECT * FROM [Řady]")->Set(14, 1, Value::Text("odjinud"));
    EXPECT_EQ(rs->Get(14, 1), Value::Text("odjinud"));
    // Once the table is dropped through the other connection, rs must fail instead of handing back
    // a row it read ahead earlier.
    second->DeleteTable("Řady");
    ExpectJetError(kErrObjectNotFound, [&] { rs->Get(15, 1); });
}

// A column read whole gives each row the value that reading the row gives, also in a query that
// filters, orders and picks its fields, and with dates as numbers.
TEST_F(JetAccess, ColumnReadWholeIsTheRowsReadOneByOne)
{
    const auto db = MakeDatabase();
    // A note holding a tab and CR LF checks that control characters come out of a whole-column
    // read the same as from a row read.
    db->Open("SELECT * FROM [Místnosti]")->Set(2, 6, Value::Text("dlouhá\tpoznámka\r\n"));
    for (const char* sql : {"SELECT * FROM [Místnosti]", "SELECT * FROM [Místnosti] ORDER BY [Název]",
                            "SELECT * FROM [Místnosti] WHERE [Název] LIKE 'c*' ORDER BY [Číslo] DESC",
                            "SELECT [Poznámka], [Od], [Název] FROM [Místnosti] WHERE [Plocha;2] > 1"})
    {
        const auto rs = db->Open(sql);
        for (int field = 0; field < static_cast<int>(rs->Fields().size()); ++field)
            for (const bool numbers : {false, true})
            {
                std::vector<Value> whole;
                // ForEachValue must call back once per row in position order from 0; the position
                // check fails on any skipped, repeated or reordered row.
                rs->ForEachValue(field, numbers, [&](int position, const Value& value) {
                    EXPECT_EQ(position, static_cast<int>(whole.size()));
                    whole.push_back(value);
                });
                ASSERT_EQ(static_cast<int>(whole.size()), rs->Count()) << sql;
                for (int position = 0; position < rs->Count(); ++position)
                    EXPECT_EQ(whole[position], numbers ? rs->GetNumber(position, field) : rs->Get(position, field))
                        << sql << " field " << field << " row " << position;
            }
    }
}

// A value written between the reads of two columns is the value the later read gives.
TEST_F(JetAccess, ColumnReadAfterAChangeGivesTheChangedValue)
{
    const auto db = MakeDatabase();
    const auto rs = db->Open("SELECT * FROM [Místnosti] ORDER BY [Název]");
    std::vector<Value> names;
    rs->ForEachValue(1, false, [&](int, const Value& value) { names.push_back(value); });
    // The change falls between the two column reads, after the names column has already been read
    // whole.
    rs->Set(0, 2, Value::Number(99));
    std::vector<Value> areas;
    rs->ForEachValue(2, false, [&](int, const Value& value) { areas.push_back(value); });
    ASSERT_EQ(areas.size(), 4u);
    // ORDER BY Název makes position 0 cibule, so its Plocha is the one changed to 99.
    EXPECT_EQ(names[0], Value::Text("cibule"));
    EXPECT_EQ(areas[0], Value::Number(99));
}
