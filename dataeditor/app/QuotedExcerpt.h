#pragma once
// A user's text as a message quotes it: whole when short, else its beginning and an ellipsis,
// so that a box never carries a 70,000-character value; a NUL inside shows as its symbol
// instead of ending the text.

#include "platform/core/CString.h"

constexpr int kQuotedExcerptChars = 80;

CString QuotedExcerpt(const CString& text, int maxChars = kQuotedExcerptChars);
