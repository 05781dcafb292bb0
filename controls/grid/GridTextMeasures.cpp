/*
 * Caches text measures across auto-sizes: per font, keyed by the LOGFONT's bytes, its
 * CTextAdvances and the exact advances of texts, and per look, cell extents by text. Each Font
 * holds a reference to this object's m_keptTexts, so both caches count toward one limit, and a
 * Font must not outlive its owner. The limit is checked only when For or Extent is called, and
 * exceeding it empties every text cache while keeping the fonts' character advances.
 */
#include "controls/grid/GridTextMeasures.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/TextAdvances.h"

GridTextMeasures::Font::Font(std::unique_ptr<CTextAdvances> advances, std::size_t& keptTexts)
    : m_advances(std::move(advances)), m_keptTexts(keptTexts)
{
}

GridTextMeasures::Font::~Font() = default;

double GridTextMeasures::Font::Exact(std::string_view text)
{
    const std::string key(text);
    const auto known = m_exact.find(key);
    if (known != m_exact.end())
        return known->second;
    // Font::Exact only counts; the purge waits for the owner's next For or Extent.
    ++m_keptTexts;
    return m_exact.emplace(key, m_advances->Exact(text)).first->second;
}

GridTextMeasures::GridTextMeasures() = default;

GridTextMeasures::~GridTextMeasures() = default;

namespace
{
// The LOGFONT of the font as bytes; empty when the font does not say it.
std::string NameOf(CFont& font)
{
    LOGFONT logFont{};
    if (font.GetLogFont(&logFont) == 0)
        return std::string();
    return std::string(reinterpret_cast<const char*>(&logFont), sizeof logFont);
}

template <class T> void Append(std::string& bytes, T value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}
} // namespace

void GridTextMeasures::ForgetTextsWhenMany()
{
    if (m_keptTexts <= kMostTexts)
        return;
    for (auto& [name, measures] : m_fonts)
        measures->ForgetTexts();
    m_extents.clear();
    m_keptTexts = 0;
}

std::string GridTextMeasures::Look(CFont* font, DWORD format, UINT margin, int maxTextWidth)
{
    std::string look = font ? NameOf(*font) : std::string();
    // An empty look tells the caller not to keep extents.
    if (look.empty())
        return look;
    // Format, margin and widest line are appended as raw bytes, so cells differing in any of them
    // get separate tables.
    Append(look, format);
    Append(look, margin);
    Append(look, maxTextWidth);
    return look;
}

CSize GridTextMeasures::Extent(const std::string& look, std::string_view text, const std::function<CSize()>& measure)
{
    // Checked before adding, so a purge leaves room for the new entry.
    ForgetTextsWhenMany();
    std::unordered_map<std::string, CSize>& extents = m_extents[look];
    const std::string key(text);
    const auto known = extents.find(key);
    if (known != extents.end())
        return known->second;
    ++m_keptTexts;
    // measure runs only on a miss.
    return extents.emplace(key, measure()).first->second;
}

GridTextMeasures::Font* GridTextMeasures::For(CDC& dc, CFont& font)
{
    ForgetTextsWhenMany();
    const std::string name = NameOf(font);
    if (name.empty())
        return nullptr;
    std::unique_ptr<Font>& measures = m_fonts[name];
    if (!measures)
    {
        // Advances are taken with the font selected, then the previous font is restored.
        CFont* previous = dc.SelectObject(&font);
        measures = std::make_unique<Font>(std::make_unique<CTextAdvances>(dc), m_keptTexts);
        if (previous)
            dc.SelectObject(previous);
    }
    return measures.get();
}
