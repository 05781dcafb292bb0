#pragma once
// Texts in the 8-bit code pages of old files (dBASE tables, delimited text, scripts):
// conversions to and from UTF-8 through the C library's iconv.

#include <string>
#include <string_view>

namespace CodePage
{
// The bytes of a code page ("CP1250", "CP852", ...) as UTF-8; a byte the code page does not
// define becomes U+FFFD.
std::string ToUtf8(std::string_view bytes, const char* codePage);
// UTF-8 as bytes of a code page; a character it cannot hold becomes '?'.
std::string FromUtf8(std::string_view utf8, const char* codePage);
// The text is valid UTF-8.
bool IsUtf8(std::string_view bytes);
// UTF-8 when the bytes are valid UTF-8, else read as CP1250. A UTF-8 file with lines written in
// CP1250 by another program (some line holds UTF-8 beyond ASCII, or the file began with the UTF-8
// mark) is read line by line instead: the lines that are no UTF-8 as CP1250, the first of them
// (counted from 1; a line ends at LF, CR LF or CR) told in firstCp1250Line, else left 0.
std::string Utf8OrCp1250(std::string_view bytes, bool markedUtf8 = false, int* firstCp1250Line = nullptr);
} // namespace CodePage
