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
    ++m_keptTexts;
    return m_exact.emplace(key, m_advances->Exact(text)).first->second;
}

GridTextMeasures::GridTextMeasures() = default;

GridTextMeasures::~GridTextMeasures() = default;

GridTextMeasures::Font* GridTextMeasures::For(CDC& dc, CFont& font)
{
    if (m_keptTexts > kMostTexts)
    {
        for (auto& [name, measures] : m_fonts)
            measures->ForgetTexts();
        m_keptTexts = 0;
    }
    LOGFONT logFont{};
    if (font.GetLogFont(&logFont) == 0)
        return nullptr;
    const std::string name(reinterpret_cast<const char*>(&logFont), sizeof logFont);
    std::unique_ptr<Font>& measures = m_fonts[name];
    if (!measures)
    {
        CFont* previous = dc.SelectObject(&font);
        measures = std::make_unique<Font>(std::make_unique<CTextAdvances>(dc), m_keptTexts);
        if (previous)
            dc.SelectObject(previous);
    }
    return measures.get();
}
