/*
 * Keeps text as UTF-8 in m_s, while every index and count is in code points and is turned into a
 * byte offset through the Utf8 helpers. Upper and lower case go through QString. CompareNoCase and
 * Collate use a Czech QCollator, while Compare uses plain byte order. FormatArg holds one
 * formatting argument tagged by its kind and converts it to the form a format asks for.
 */
#include "platform/core/CString.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <cstring>

namespace
{
QString ToQ(const std::string& s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
std::string FromQ(const QString& s)
{
    const QByteArray b = s.toUtf8();
    return std::string(b.constData(), std::size_t(b.size()));
}

const QCollator& CzechCollator(bool caseSensitive)
{
    // Each thread builds its own pair of collators on first use.
    static thread_local QCollator sensitive = []
    {
        QCollator c(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    static thread_local QCollator insensitive = []
    {
        QCollator c(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return caseSensitive ? sensitive : insensitive;
}

bool InSet(char32_t c, const char* set)
{
    // The set is decoded as UTF-8, so a multibyte character in it matches as one code point; a
    // null set matches nothing.
    std::string_view s(set ? set : "");
    for (std::size_t pos = 0; pos < s.size();)
        if (Utf8::Decode(s, pos) == c)
            return true;
    return false;
}

bool IsBlank(char32_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
} // namespace

// A negative repeat gives empty text.
CString::CString(char c, int repeat) : m_s(std::size_t(std::max(repeat, 0)), c) {}

CString CString::FromCodePoint(char32_t c, int repeat)
{
    std::string one = Utf8::Encode(c), out;
    for (int i = 0; i < repeat; ++i)
        out += one;
    return CString(out);
}

int CString::GetLength() const
{
    return Utf8::CharCount(m_s);
}

char32_t CString::GetAt(int index) const
{
    std::size_t pos = Utf8::ByteOffset(m_s, index);
    // A negative index, or one at or past the end, gives 0.
    if (index < 0 || pos >= m_s.size())
        return 0;
    return Utf8::Decode(m_s, pos);
}

void CString::SetAt(int index, char32_t c)
{
    std::size_t pos = Utf8::ByteOffset(m_s, index);
    if (index < 0 || pos >= m_s.size())
        return;
    std::size_t end = pos;
    Utf8::Decode(m_s, end);
    // The old character's bytes are swapped for the new encoding, which may differ in length: 'a'
    // (1 byte) replaced by 'č' (2 bytes) grows the text by a byte.
    m_s.replace(pos, end - pos, Utf8::Encode(c));
}

CString CString::Left(int count) const
{
    return CString(Utf8::Truncate(m_s, std::max(count, 0)));
}

CString CString::Mid(int first) const
{
    return CString(m_s.substr(Utf8::ByteOffset(m_s, first)));
}

CString CString::Mid(int first, int count) const
{
    // A negative first counts from 0; a count of 0 or less gives empty text.
    if (first < 0)
        first = 0;
    if (count <= 0)
        return CString();
    const std::size_t from = Utf8::ByteOffset(m_s, first);
    return CString(Utf8::Truncate(std::string_view(m_s).substr(from), count));
}

CString CString::Right(int count) const
{
    const int length = GetLength();
    // "abcde".Right(2) is Mid(3), which gives "de"; a count at or above the length returns the
    // whole text.
    return count >= length ? *this : Mid(length - std::max(count, 0));
}

CString CString::SpanIncluding(const char* set) const
{
    int n = 0;
    // Counts the leading characters that are in the set.
    for (std::size_t pos = 0; pos < m_s.size(); ++n)
        if (!InSet(Utf8::Decode(m_s, pos), set))
            break;
    return Left(n);
}

CString CString::SpanExcluding(const char* set) const
{
    const int at = FindOneOf(set);
    return at < 0 ? *this : Left(at);
}

int CString::Find(char32_t c, int start) const
{
    // The character index and the byte position advance together; a negative start searches from
    // 0.
    std::size_t pos = Utf8::ByteOffset(m_s, std::max(start, 0));
    for (int index = std::max(start, 0); pos < m_s.size(); ++index)
        if (Utf8::Decode(m_s, pos) == c)
            return index;
    return -1;
}

int CString::Find(const char* sub, int start) const
{
    // The search runs on bytes, and the byte offset of the match is turned back into a character
    // index; an empty sub is found at start.
    if (start < 0 || start > GetLength())
        return -1;
    const std::size_t at = m_s.find(sub ? sub : "", Utf8::ByteOffset(m_s, start));
    return at == std::string::npos ? -1 : Utf8::CharCount(std::string_view(m_s).substr(0, at));
}

int CString::ReverseFind(char32_t c) const
{
    int found = -1, index = 0;
    for (std::size_t pos = 0; pos < m_s.size(); ++index)
        if (Utf8::Decode(m_s, pos) == c)
            found = index;
    return found;
}

int CString::FindOneOf(const char* set) const
{
    int index = 0;
    for (std::size_t pos = 0; pos < m_s.size(); ++index)
        if (InSet(Utf8::Decode(m_s, pos), set))
            return index;
    return -1;
}

int CString::Replace(const char* oldText, const char* newText)
{
    const std::string from(oldText ? oldText : ""), to(newText ? newText : "");
    // Empty old text matches nothing, so 0 is returned and the text is unchanged.
    if (from.empty())
        return 0;
    // One pass into a new text: replacing in place moves the rest of the text at every match.
    int count = 0;
    std::string replaced;
    std::size_t done = 0;
    // Each search resumes after the previous match in the original text, so inserted text is never
    // searched again and matches never overlap: "aa" in "aaa" is found once.
    for (std::size_t pos = m_s.find(from); pos != std::string::npos; pos = m_s.find(from, done))
    {
        // Reserved on the first match only, so text with no match is never copied.
        if (count++ == 0)
            replaced.reserve(m_s.size());
        replaced.append(m_s, done, pos - done).append(to);
        done = pos + from.size();
    }
    if (count > 0)
    {
        replaced.append(m_s, done, std::string::npos);
        m_s = std::move(replaced);
    }
    return count;
}

int CString::Replace(char32_t oldChar, char32_t newChar)
{
    return Replace(Utf8::Encode(oldChar).c_str(), Utf8::Encode(newChar).c_str());
}

int CString::Remove(char32_t c)
{
    return Replace(Utf8::Encode(c).c_str(), "");
}

int CString::Insert(int index, const char* text)
{
    // A negative index inserts at the start; the new length in characters is returned.
    m_s.insert(Utf8::ByteOffset(m_s, std::max(index, 0)), text ? text : "");
    return GetLength();
}

int CString::Insert(int index, char32_t c)
{
    return Insert(index, Utf8::Encode(c).c_str());
}

int CString::Delete(int index, int count)
{
    if (index >= 0 && count > 0)
    {
        const std::size_t from = Utf8::ByteOffset(m_s, index);
        // The end is found by counting count characters from the start of the deletion, so the
        // deletion stops at the end of the text.
        const std::size_t to = from + Utf8::ByteOffset(std::string_view(m_s).substr(from), count);
        m_s.erase(from, to - from);
    }
    return GetLength();
}

CString& CString::TrimLeft()
{
    std::size_t pos = 0;
    // Bytes are tested one at a time; this is correct for UTF-8 because every byte of a multibyte
    // character is 0x80 or above and never blank.
    while (pos < m_s.size() && IsBlank(static_cast<unsigned char>(m_s[pos])))
        ++pos;
    m_s.erase(0, pos);
    return *this;
}

CString& CString::TrimLeft(const char* set)
{
    std::size_t pos = 0;
    while (pos < m_s.size())
    {
        std::size_t next = pos;
        // A position advances only once its character is confirmed to be in the set.
        if (!InSet(Utf8::Decode(m_s, next), set))
            break;
        pos = next;
    }
    m_s.erase(0, pos);
    return *this;
}

CString& CString::TrimRight()
{
    while (!m_s.empty() && IsBlank(static_cast<unsigned char>(m_s.back())))
        m_s.pop_back();
    return *this;
}

CString& CString::TrimRight(const char* set)
{
    // keep is the byte end of the last character not in the set: "ab  " with the set " " keeps 2
    // bytes, and text made only of set characters becomes empty.
    std::size_t keep = 0;
    for (std::size_t pos = 0; pos < m_s.size();)
        if (!InSet(Utf8::Decode(m_s, pos), set))
            keep = pos;
    m_s.erase(keep);
    return *this;
}

CString& CString::MakeUpper()
{
    // Qt's Unicode case mapping changes letters beyond ASCII too, such as "č" to "Č".
    m_s = FromQ(ToQ(m_s).toUpper());
    return *this;
}

CString& CString::MakeLower()
{
    m_s = FromQ(ToQ(m_s).toLower());
    return *this;
}

CString& CString::MakeReverse()
{
    // Reversed by code point, so multibyte sequences stay whole.
    std::u32string chars;
    for (std::size_t pos = 0; pos < m_s.size();)
        chars += Utf8::Decode(m_s, pos);
    std::reverse(chars.begin(), chars.end());
    m_s.clear();
    for (char32_t c : chars)
        m_s += Utf8::Encode(c);
    return *this;
}

int CString::Compare(const char* other) const
{
    // Byte order, which stops at the first NUL; the result is reduced to -1, 0 or 1.
    const int r = std::strcmp(m_s.c_str(), other ? other : "");
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int CString::CompareNoCase(const char* other) const
{
    // Czech collation without case, so "ch" sorts as one letter after "h".
    const int r = CzechCollator(false).compare(ToQ(m_s), QString::fromUtf8(other ? other : ""));
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int CString::Collate(const char* other) const
{
    const int r = CzechCollator(true).compare(ToQ(m_s), QString::fromUtf8(other ? other : ""));
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

CString& CString::TruncateChars(int maxChars)
{
    m_s = Utf8::Truncate(m_s, std::max(maxChars, 0));
    return *this;
}

FormatArg::FormatArg(const CString& v) : m_kind(Kind::Text), m_text(v.GetString()) {}

std::int64_t FormatArg::asSigned() const
{
    switch (m_kind)
    {
    case Kind::Signed:
        return m_signed;
    case Kind::Unsigned:
        return std::int64_t(m_unsigned);
    case Kind::Real:
        // The conversion truncates toward zero; text gives 0.
        return std::int64_t(m_real);
    case Kind::Pointer:
        return std::int64_t(reinterpret_cast<std::intptr_t>(m_pointer));
    case Kind::Text:
        return 0;
    }
    return 0;
}

std::uint64_t FormatArg::asUnsigned() const
{
    if (m_kind == Kind::Unsigned)
        return m_unsigned;
    const std::uint64_t value = std::uint64_t(asSigned());
    // A signed value narrower than 8 bytes is masked to its own width, so a 4-byte -1 gives
    // 4294967295 and not 2^64 - 1.
    return m_kind == Kind::Signed && m_bytes < 8 ? value & ((std::uint64_t(1) << (m_bytes * 8)) - 1) : value;
}

double FormatArg::asReal() const
{
    switch (m_kind)
    {
    case Kind::Real:
        return m_real;
    case Kind::Signed:
        return double(m_signed);
    case Kind::Unsigned:
        return double(m_unsigned);
    // Pointer and text arguments give 0.
    default:
        return 0;
    }
}

const char* FormatArg::asText() const
{
    // Every kind other than text gives empty text.
    return m_kind == Kind::Text ? m_text : "";
}
