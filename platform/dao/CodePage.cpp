/*
 * Converts text between UTF-8 and 8-bit code pages through iconv, and reads files that mix UTF-8
 * and CP1250 lines. ToUtf8 and FromUtf8 both run the one Convert loop, each with its own
 * replacement text. Utf8OrCp1250 picks one of three readings: the whole text as UTF-8 when IsUtf8
 * accepts it, the whole text as CP1250, or line by line. The line-by-line reading splits lines
 * with LineEnd and maps each CP1250 byte through a table built once.
 */
#include "platform/dao/CodePage.h"

#include <array>
#include <cerrno>
#include <iconv.h>

namespace
{
// Converts byte by byte on failure, so that one bad byte costs one replacement.
std::string Convert(std::string_view input, const char* to, const char* from, const std::string& replacement)
{
    // When iconv cannot open this pair of encodings, the input comes back unchanged.
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return std::string(input);
    std::string out;
    out.reserve(input.size() * 2);
    char buffer[256];
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    while (inLeft > 0)
    {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof(buffer);
        // E2BIG only means the 256-byte buffer is full: what was converted is appended and the
        // loop goes on from where iconv stopped.
        const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, std::size_t(outPtr - buffer));
        if (result == std::size_t(-1) && errno != E2BIG)
        {
            // An invalid or incomplete sequence: skip one byte (or one UTF-8 character).
            std::size_t skip = 1;
            // From UTF-8, the skip also takes the continuation bytes that follow, so a bad
            // character costs one replacement, not one per byte.
            if (std::string_view(from) == "UTF-8")
                while (skip < inLeft && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80)
                    ++skip;
            in += skip;
            inLeft -= skip;
            out += replacement;
            // Resets the conversion state after the skip, so the next call starts clean.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}
} // namespace

namespace CodePage
{
std::string ToUtf8(std::string_view bytes, const char* codePage)
{
    return Convert(bytes, "UTF-8", codePage, "\xEF\xBF\xBD");
}

std::string FromUtf8(std::string_view utf8, const char* codePage) { return Convert(utf8, codePage, "UTF-8", "?"); }

bool IsUtf8(std::string_view bytes)
{
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n)
    {
        const auto c = static_cast<unsigned char>(bytes[i]);
        std::size_t more = 0;
        // Lead bytes C2–DF take one continuation byte, E0–EF two and F0–F4 three; 80–C1 and F5–FF
        // are rejected at once.
        if (c < 0x80)
            more = 0;
        else if (c >= 0xC2 && c <= 0xDF)
            more = 1;
        else if (c >= 0xE0 && c <= 0xEF)
            more = 2;
        else if (c >= 0xF0 && c <= 0xF4)
            more = 3;
        else
            return false;
        // A sequence cut off by the end is rejected: with n=2 and bytes E2 82, i=0 and more=2, so
        // 0+2>=2 returns false.
        if (i + more >= n && more > 0)
            return false;
        for (std::size_t k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        i += more + 1;
    }
    return true;
}
} // namespace CodePage

namespace
{
// Where the line that begins at `from` ends: at its LF, CR LF or CR, or at the end of the text.
std::size_t LineEnd(std::string_view text, std::size_t from)
{
    const std::size_t end = text.find_first_of("\r\n", from);
    if (end == std::string_view::npos)
        return text.size();
    // The end includes the line break, so the break goes into the output with its line: for
    // "a\r\nb" from 0, end is 1 and a '\n' follows, so the result is 3.
    return end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
}

bool IsAscii(std::string_view bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The UTF-8 of every CP1250 byte, made once.
const std::array<std::string, 256>& Cp1250Characters()
{
    // A function-local static is built on first use, and C++ makes that build thread-safe.
    static const std::array<std::string, 256> characters = [] {
        std::array<std::string, 256> made;
        for (int b = 0; b < 256; ++b)
            made[std::size_t(b)] = CodePage::ToUtf8(std::string(1, char(b)), "CP1250");
        return made;
    }();
    return characters;
}

// A file of UTF-8 lines and CP1250 lines, each line in its own code page.
std::string LineByLine(std::string_view bytes, int& firstCp1250Line)
{
    const std::array<std::string, 256>& cp1250 = Cp1250Characters();
    std::string text;
    // Extra room, because a CP1250 byte above 0x7F becomes two or more UTF-8 bytes.
    text.reserve(bytes.size() + bytes.size() / 8);
    int line = 1;
    for (std::size_t from = 0; from < bytes.size(); ++line)
    {
        const std::size_t end = LineEnd(bytes, from);
        const std::string_view content = bytes.substr(from, end - from);
        if (CodePage::IsUtf8(content))
            text += content;
        else
        {
            // Only the first non-UTF-8 line is recorded; later ones leave it as it is.
            if (firstCp1250Line == 0)
                firstCp1250Line = line;
            for (const char c : content)
                text += cp1250[static_cast<unsigned char>(c)];
        }
        from = end;
    }
    return text;
}

// Some line of the bytes is UTF-8 holding more than ASCII.
bool HasUtf8Line(std::string_view bytes)
{
    for (std::size_t from = 0; from < bytes.size();)
    {
        const std::size_t end = LineEnd(bytes, from);
        const std::string_view content = bytes.substr(from, end - from);
        if (!IsAscii(content) && CodePage::IsUtf8(content))
            return true;
        from = end;
    }
    return false;
}
} // namespace

namespace CodePage
{
std::string Utf8OrCp1250(std::string_view bytes, bool markedUtf8, int* firstCp1250Line)
{
    if (firstCp1250Line)
        *firstCp1250Line = 0;
    // Valid UTF-8, pure ASCII included, is returned as it is, and firstCp1250Line stays 0.
    if (IsUtf8(bytes))
        return std::string(bytes);
    // With no UTF-8 mark and no line holding UTF-8 beyond ASCII, the whole text is read as CP1250;
    // its ASCII lines come out the same either way.
    if (!markedUtf8 && !HasUtf8Line(bytes))
        return ToUtf8(bytes, "CP1250");
    int first = 0;
    std::string text = LineByLine(bytes, first);
    if (firstCp1250Line)
        *firstCp1250Line = first;
    return text;
}
} // namespace CodePage
