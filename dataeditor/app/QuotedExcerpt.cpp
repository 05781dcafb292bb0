/*
 * Cuts the text to maxChars characters, shows each NUL as the symbol U+2400 and adds an ellipsis
 * only when something was cut.
 */
#include "dataeditor/app/QuotedExcerpt.h"

#include <string>

CString QuotedExcerpt(const CString& text, int maxChars)
{
    CString excerpt = text;
    const bool cut = excerpt.GetLength() > maxChars;
    if (cut)
        excerpt.TruncateChars(maxChars);
    std::string shown = excerpt.str();
    for (std::size_t at = shown.find('\0'); at != std::string::npos; at = shown.find('\0', at))
        shown.replace(at, 1, "\u2400");
    return cut ? CString(shown) + "\u2026" : CString(shown);
}
