#pragma once
// What a grid keeps of measuring its texts from one auto-size to the next: for each font, named by
// its LOGFONT, the advances of its characters and the exact advances of the texts measured in it;
// and the extents of cells measured, by their look (font, format, margin, widest line) and text.
// A font's metrics do not change, so a grid refilled and sized again after each edit measures
// only the texts it has not met before. The texts kept are forgotten when there are many of them.

#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class CDC;
class CFont;
class CTextAdvances;

class GridTextMeasures
{
public:
    // The measures of one font.
    class Font
    {
    public:
        explicit Font(std::unique_ptr<CTextAdvances> advances, std::size_t& keptTexts);
        ~Font();
        CTextAdvances& Advances() { return *m_advances; }
        // The text's advance as CTextAdvances::Exact gives it.
        double Exact(std::string_view text);
        void ForgetTexts() { m_exact.clear(); }

    private:
        std::unique_ptr<CTextAdvances> m_advances;
        std::unordered_map<std::string, double> m_exact;
        std::size_t& m_keptTexts;
    };

    GridTextMeasures();
    ~GridTextMeasures();
    GridTextMeasures(const GridTextMeasures&) = delete;
    GridTextMeasures& operator=(const GridTextMeasures&) = delete;

    // The measures of the font, taken with it selected into dc when first asked for; null for a
    // font that does not say its LOGFONT.
    Font* For(CDC& dc, CFont& font);
    // The extent of a cell of this look with this text: as measured before, else measure gives it.
    CSize Extent(const std::string& look, std::string_view text, const std::function<CSize()>& measure);
    // The look of a cell of this font, format, margin and widest line; empty for a font that does
    // not say its LOGFONT.
    static std::string Look(CFont* font, DWORD format, UINT margin, int maxTextWidth);
    // Forgets every font's texts once more than this many are kept.
    static constexpr std::size_t kMostTexts = 16384;

private:
    void ForgetTextsWhenMany();

    std::map<std::string, std::unique_ptr<Font>> m_fonts;
    std::map<std::string, std::unordered_map<std::string, CSize>> m_extents;
    std::size_t m_keptTexts = 0;
};
