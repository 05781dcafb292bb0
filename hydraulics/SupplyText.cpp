/*
 * Converts between the supply chain text, a run of pieces "[circuit{L=length}]", and rows of
 * circuit and length text. BuildSupplyText turns the rows back into that text and sums the
 * lengths. BreaksSupplyText finds the circuit labels whose brackets, braces or "L=" would split
 * the text in the wrong places.
 */
#include "hydraulics/SupplyText.h"

#include "common/CommonRoutines.h"
#include "hydraulics/NumberReading.h"

std::vector<SupplyRow> ParseSupplyText(CString text)
{
    std::vector<SupplyRow> rows;
    // The search for ']' starts at index 1. A piece that lacks '{' stops the parse, so that piece
    // and every piece after it are dropped.
    for (int close = text.Find(char32_t(']'), 1); close > 0; close = text.Find(char32_t(']'), 1))
    {
        CString piece = text.Left(close + 1);
        text.Delete(0, close + 1);
        piece.Remove(char32_t(']'));
        piece.Remove(char32_t('['));
        const int brace = piece.Find(char32_t('{'));
        if (brace < 0)
            break;
        SupplyRow row{piece.Left(brace), CString()};
        CString rest = piece.Mid(brace);
        for (int end = rest.Find(char32_t('}'), 1); end > 0; end = rest.Find(char32_t('}'), 1))
        {
            CString part = rest.Left(end + 1);
            rest.Delete(0, end + 1);
            part.Remove(char32_t('}'));
            part.Remove(char32_t('{'));
            const int mark = part.Find("L=");
            // When a piece has several braces, the last one holding "L=" sets the length. A piece
            // with none keeps an empty length.
            if (mark >= 0)
                row.length = LocalizeDecimalSeparator(part.Mid(mark + 2));
        }
        rows.push_back(row);
    }
    return rows;
}

SupplyTextResult BuildSupplyText(const std::vector<SupplyRow>& rows)
{
    SupplyTextResult result;
    for (const SupplyRow& row : rows)
    {
        const double length = ReadRouteLength(row.length);
        // A row whose length reads as 0 appears in neither the text nor the total. The total adds
        // the unrounded length while the text keeps only one decimal.
        if (length == 0.0)
            continue;
        result.text += "[" + row.circuit + "{" + "L=" + WriteStoredNumber("%.1f", length) + "}" + "]";
        result.totalLength += length;
    }
    return result;
}

bool BreaksSupplyText(const CString& circuit)
{
    return circuit.FindOneOf("[]{}") >= 0 || circuit.Find("L=") >= 0;
}
