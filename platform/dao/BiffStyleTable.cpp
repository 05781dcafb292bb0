/*
 * Turns every sheet's cell styles into BIFF8 FONT, FORMAT, XF and PALETTE records. Collect must
 * run first: it gives each style one XF, shares equal fonts and format codes through IndexOf, and
 * maps colours into a custom palette. The Write methods then emit fonts, formats and XFs in the
 * order Collect stored them, so the indices inside each XF match the records written. XfOf maps a
 * sheet's style number to its XF.
 */
#include "platform/dao/BiffStyleTable.h"

#include "platform/dao/BiffRecordType.h"
#include "platform/dao/BiffRecordWriter.h"
#include "platform/dao/Workbook.h"

#include <algorithm>
#include <limits>

namespace workbook
{

namespace
{
constexpr int kFirstFont = 5; // index 4 does not exist in BIFF
constexpr int kFirstFormat = 166;
// Custom palette entries are referred to from colour index 8 on.
constexpr int kFirstPalette = 8;

// The squared distance over the three colour bytes: 0x102030 against 0x102034 gives 4 * 4 = 16.
int Distance(std::uint32_t a, std::uint32_t b)
{
    int sum = 0;
    for (int shift : {0, 8, 16})
    {
        const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        sum += d * d;
    }
    return sum;
}

template <typename T>
int IndexOf(std::vector<T>& list, const T& value)
{
    // Linear search, so an equal value gets the index of its first occurrence rather than a new
    // entry.
    const auto found = std::find(list.begin(), list.end(), value);
    if (found != list.end())
        return int(found - list.begin());
    list.push_back(value);
    return int(list.size()) - 1;
}
} // namespace

std::uint16_t BiffStyleTable::ColourIndex(std::uint32_t colour, std::uint16_t automatic)
{
    // The automatic colour returns the caller's index (0x7FFF for fonts, 64 for fill and border)
    // and leaves the palette untouched.
    if (colour == kAutomaticColour)
        return automatic;
    colour &= 0xFFFFFF;
    // Any explicit colour makes WritePalette emit the palette.
    colours_ = true;
    for (int i = 0; i < paletteUsed_; ++i)
        if (palette_[i] == colour)
            return std::uint16_t(kFirstPalette + i);
    if (paletteUsed_ < int(palette_.size()))
    {
        palette_[paletteUsed_] = colour;
        return std::uint16_t(kFirstPalette + paletteUsed_++);
    }
    // When the palette is full, the nearest stored colour by Distance stands in, and a tie goes to
    // the lower slot.
    int best = 0;
    for (int i = 1; i < paletteUsed_; ++i)
        if (Distance(palette_[i], colour) < Distance(palette_[best], colour))
            best = i;
    return std::uint16_t(kFirstPalette + best);
}

void BiffStyleTable::Collect(const Workbook& book)
{
    // One cleared list per sheet, so sheetXfs_[s][k] becomes the XF of sheet s's style k.
    sheetXfs_.assign(book.SheetCount(), {});
    for (int s = 0; s < book.SheetCount(); ++s)
        for (const CellStyle& style : book.Sheet(s).Formatting().Styles())
        {
            const Font font{style.fontName, style.fontTwips, style.bold, style.italic, style.underline,
                            ColourIndex(style.fontColour, 0x7FFF)};
            Xf xf{};
            xf.font = std::uint16_t(kFirstFont + IndexOf(fonts_, font));
            // An empty code keeps format 0; other codes get FORMAT indices from kFirstFormat on in
            // first-seen order, the same order WriteFormats writes them in.
            xf.format = style.numberFormat.empty() ? 0 : std::uint16_t(kFirstFormat + IndexOf(formats_, style.numberFormat));
            xf.style = &style;
            xf.fill = ColourIndex(style.fillColour, 64);
            xf.border = ColourIndex(style.borderColour, 64);
            // XF numbers run on across sheets: the second style overall gets kFirstXf + 1.
            sheetXfs_[s].push_back(kFirstXf + int(xfs_.size()));
            xfs_.push_back(xf);
        }
}

int BiffStyleTable::XfOf(int sheet, int style) const
{
    // Returns -1 for any sheet or style number outside what Collect stored.
    if (style < 0 || sheet < 0 || sheet >= int(sheetXfs_.size()) || style >= int(sheetXfs_[sheet].size()))
        return -1;
    return sheetXfs_[sheet][style];
}

int BiffStyleTable::NextFormat() const
{
    // The first FORMAT index after those the styles use, free for further codes.
    return kFirstFormat + static_cast<int>(formats_.size());
}

void BiffStyleTable::WriteFonts(BiffRecordWriter& w) const
{
    for (const Font& font : fonts_)
    {
        w.Begin(biff::kFont);
        // The font height in twips is clamped to 20..8191; bit 0x0001 is bold and 0x0002 italic,
        // with weight 700 or 400 to match.
        w.U16(std::uint16_t(std::clamp(font.twips, 20, 8191)));
        w.U16(std::uint16_t((font.bold ? 0x0001 : 0) | (font.italic ? 0x0002 : 0)));
        w.U16(font.colour);
        w.U16(font.bold ? 700 : 400);
        w.U16(0);
        w.U8(font.underline ? 1 : 0);
        w.U8(0);
        w.U8(0);
        w.U8(0);
        // An empty font name is written as Arial.
        w.String8(font.name.empty() ? "Arial" : font.name);
        w.End();
    }
}

void BiffStyleTable::WriteFormats(BiffRecordWriter& w) const
{
    for (std::size_t i = 0; i < formats_.size(); ++i)
    {
        w.Begin(biff::kFormat);
        w.U16(std::uint16_t(kFirstFormat + i));
        w.String16(formats_[i]);
        w.End();
    }
}

void BiffStyleTable::WriteXfs(BiffRecordWriter& w) const
{
    for (const Xf& xf : xfs_)
    {
        const CellStyle& style = *xf.style;
        const auto line = [](bool on) { return on ? 1u : 0u; }; // thin
        const bool filled = style.fillColour != kAutomaticColour;
        w.Begin(biff::kXf);
        w.U16(xf.font);
        w.U16(xf.format);
        // 0x0001 sets the locked flag of a cell XF whose parent style is 0.
        w.U16(0x0001);
        // 0x20 puts the vertical alignment at bottom in bits 4 to 6, and the horizontal alignment
        // is ORed into the low bits.
        w.U8(std::uint8_t(0x20 | static_cast<std::uint8_t>(style.alignment)));
        w.U8(0);
        w.U8(0);
        w.U8(0xFC);
        // Following the BIFF8 XF layout, the left, right, top and bottom line styles take four
        // nibbles, and the left and right border colour indices sit at bits 16 and 23. The next
        // field holds the top and bottom colours at bits 0 and 7 and the solid fill pattern at bit
        // 26.
        w.U32(line(style.borderLeft) | line(style.borderRight) << 4 | line(style.borderTop) << 8 |
              line(style.borderBottom) << 12 | std::uint32_t(xf.border) << 16 | std::uint32_t(xf.border) << 23);
        w.U32(std::uint32_t(xf.border) | std::uint32_t(xf.border) << 7 | (filled ? 1u << 26 : 0u));
        // The pattern foreground colour takes the low 7 bits (64, automatic, when the cell is not
        // filled), with background 65 above it.
        w.U16(std::uint16_t((filled ? xf.fill : 64) | 65 << 7));
        w.End();
    }
}

void BiffStyleTable::WritePalette(BiffRecordWriter& w) const
{
    if (!colours_)
        return;
    w.Begin(biff::kPalette);
    w.U16(std::uint16_t(palette_.size()));
    for (int i = 0; i < int(palette_.size()); ++i)
    {
        // Places not used keep a neutral grey.
        const std::uint32_t colour = i < paletteUsed_ ? palette_[i] : 0xC0C0C0;
        w.U8(std::uint8_t(colour & 0xFF));
        w.U8(std::uint8_t(colour >> 8 & 0xFF));
        w.U8(std::uint8_t(colour >> 16 & 0xFF));
        w.U8(0);
    }
    w.End();
}

} // namespace workbook
