/*
 * Registers with an SQLite connection three things: a case-insensitive Czech collation named
 * CZECH, a LIKE that understands Jet wildcard patterns, and kalv_num, which turns numeric text
 * into numbers. The collation and LIKE both decode UTF-8 into QString and share one Czech
 * collator, which is built on first use. LIKE case-folds both sides and then runs an iterative
 * matcher that can backtrack. CompareCzech and CzechSortKey give C++ callers the same ordering
 * that queries get. RegisterJetSqlFunctions must run on a connection before its SQL uses CZECH,
 * LIKE or kalv_num.
 */
#include "platform/dao/JetSqlFunctions.h"

#include "platform/dao/JetConvert.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <sqlite3.h>

namespace jet
{

namespace
{

const QCollator& CzechCollator()
{
    // Built once on the first call by a static initialiser and reused by every comparison and sort
    // key after that.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

int CollateCzech(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    // SQLite passes the bytes with a length and no guaranteed terminator, so the decode uses the
    // given lengths.
    const QString qa = QString::fromUtf8(static_cast<const char*>(a), lengthA);
    const QString qb = QString::fromUtf8(static_cast<const char*>(b), lengthB);
    const int result = CzechCollator().compare(qa, qb);
    if (result != 0)
        return result;
    // Texts that differ only where the collation sees no difference still need a total order.
    return qa.compare(qb, Qt::CaseInsensitive) == 0 ? 0 : (qa.toCaseFolded() < qb.toCaseFolded() ? -1 : 1);
}

// Matches the Jet pattern p from pi against s from si.
bool Match(const QString& p, int pi, const QString& s, int si)
{
    // Iterative matching with one backtrack point for the last '*'.
    int starP = -1, starS = -1;
    // Trace of "a*c" against "abc": 'a' matches, and '*' records starP=1, starS=1. Then 'c' fails
    // against 'b', so the match backtracks to pi=2, si=2, where 'c' matches. At the end pi equals
    // the pattern size, so the result is true.
    while (si < s.size())
    {
        if (pi < p.size())
        {
            const QChar pc = p[pi];
            if (pc == '*')
            {
                starP = pi++;
                starS = si;
                continue;
            }
            bool ok = false;
            int nextP = pi + 1;
            if (pc == '?')
                ok = true;
            else if (pc == '#')
                ok = s[si].isDigit();
            else if (pc == '[')
            {
                // When there is no ']' or the brackets are empty ("[]"), close is at most pi+1 and
                // '[' is matched as a literal character.
                const int close = p.indexOf(']', pi + 1);
                if (close > pi + 1)
                {
                    int k = pi + 1;
                    const bool negate = p[k] == '!';
                    if (negate)
                        ++k;
                    bool inSet = false;
                    for (; k < close; ++k)
                    {
                        // A range needs a character on both sides of the '-', so in "[a-]" both
                        // 'a' and '-' are literals.
                        if (k + 2 < close && p[k + 1] == '-')
                        {
                            inSet = inSet || (s[si] >= p[k] && s[si] <= p[k + 2]);
                            k += 2;
                        }
                        else
                            inSet = inSet || s[si] == p[k];
                    }
                    // Negation flips membership: in "[!0-9]" a digit gives inSet true and negate
                    // true, so ok is false.
                    ok = inSet != negate;
                    nextP = close + 1;
                }
                else
                    ok = s[si] == pc;
            }
            else
                ok = s[si] == pc;
            if (ok)
            {
                pi = nextP;
                ++si;
                continue;
            }
        }
        // With no earlier '*' a mismatch is final. Otherwise the last '*' absorbs one more
        // character of the text and matching resumes just after it.
        if (starP < 0)
            return false;
        pi = starP + 1;
        si = ++starS;
    }
    // Trailing '*' match the empty rest, so "ab*" matches "ab".
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

void LikeFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    // NULL in either argument yields NULL. SQLite passes the LIKE operator's pattern as argv[0],
    // and the third argument of the ESCAPE form is never read.
    if (argc < 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
    {
        sqlite3_result_null(context);
        return;
    }
    const char* pattern = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    sqlite3_result_int(context, JetLike(pattern, text) ? 1 : 0);
}

void NumberFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    // Integers and reals pass through unchanged. Text that TextToNumber rejects, blobs and NULL
    // all give NULL.
    switch (sqlite3_value_type(argv[0]))
    {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        sqlite3_result_value(context, argv[0]);
        break;
    case SQLITE_TEXT: {
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        // sqlite3_value_text can return null, and that case is parsed as empty text.
        if (const auto number = TextToNumber(text ? text : ""))
            sqlite3_result_double(context, *number);
        else
            sqlite3_result_null(context);
        break;
    }
    default:
        sqlite3_result_null(context);
        break;
    }
}

} // namespace

int CompareCzech(const std::string& a, const std::string& b)
{
    return CollateCzech(nullptr, static_cast<int>(a.size()), a.data(), static_cast<int>(b.size()), b.data());
}

QCollatorSortKey CzechSortKey(const std::string& text)
{
    return CzechCollator().sortKey(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

bool JetLike(const char* pattern, const char* text)
{
    // Both sides are case-folded, so Match compares code units exactly and bracket ranges apply to
    // the folded letters.
    const QString p = QString::fromUtf8(pattern).toCaseFolded();
    const QString s = QString::fromUtf8(text).toCaseFolded();
    return Match(p, 0, s, 0);
}

void RegisterJetSqlFunctions(sqlite3* db)
{
    sqlite3_create_collation(db, "CZECH", SQLITE_UTF8, nullptr, CollateCzech);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // Registering both the 2- and 3-argument forms makes plain LIKE and LIKE ... ESCAPE both reach
    // LikeFunction. SQLITE_DETERMINISTIC lets SQLite treat equal calls as giving equal results.
    sqlite3_create_function(db, "like", 2, flags, nullptr, LikeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, LikeFunction, nullptr, nullptr);
    sqlite3_create_function(db, "kalv_num", 1, flags, nullptr, NumberFunction, nullptr, nullptr);
}

} // namespace jet
