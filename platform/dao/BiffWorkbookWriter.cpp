/*
 * Serialises a Workbook into a BIFF8 stream held in a byte vector that starts with bytes reserved
 * for the caller. Run first passes over every cell to collect shared strings, note formulas and
 * cell formats, and estimate the stream size. It then collects the style table and gives the cell
 * formats their FORMAT and XF numbers after the table's. The globals are written with each
 * BOUNDSHEET's offset left at zero, and each offset is patched to the position where its sheet's
 * BOF starts. Each sheet is written as BOF, COLINFO, DIMENSIONS, ROW records, the cells, WINDOW2
 * and EOF.
 */
#include "platform/dao/BiffWorkbookWriter.h"

#include "platform/dao/BiffCellFormats.h"
#include "platform/dao/BiffRecordType.h"
#include "platform/dao/BiffRecordWriter.h"
#include "platform/dao/BiffStyleTable.h"
#include "platform/dao/NumberFormatClassifier.h"
#include "platform/dao/TextCodec.h"
#include "platform/core/MemoryPages.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace workbook
{

namespace
{

// Cell formats written: 15 general, 16 date, 17 currency (0 to 14 are the style formats Excel
// expects); the formats of the cells' own after the cell styles'.
constexpr std::uint16_t kGeneralXf = 15;
constexpr std::uint16_t kDateXf = 16;
constexpr std::uint16_t kCurrencyXf = 17;
// The date and currency FORMAT indices, which WriteGlobals writes before the style table's
// formats.
constexpr std::uint16_t kDateFormat = 164;
constexpr std::uint16_t kCurrencyFormat = 165;

// True when any stored cell of the row is non-empty. WriteRowInfo uses it to decide whether the
// used range's last row needs a ROW record.
bool RowHoldsCells(const Worksheet& sheet, int row)
{
    const Worksheet::Row cells = sheet.RowCells(row);
    return std::any_of(cells.begin(), cells.end(), [](const Cell& cell) { return !cell.IsEmpty(); });
}

// The compact RK form of a number when it holds the value exactly.
std::optional<std::uint32_t> EncodeRk(double value)
{
    // An RK integer has 30 bits with its sign, so it must lie in [-2^29, 2^29) and have no
    // fraction.
    const auto asInteger = [](double v) -> std::optional<std::int32_t> {
        if (v >= -536870912.0 && v < 536870912.0 && std::trunc(v) == v)
            return static_cast<std::int32_t>(v);
        return std::nullopt;
    };
    // The double's low 34 bits must be zero, because the low word is dropped and the two lowest
    // bits of the high word carry the RK flags.
    const auto asTruncatedDouble = [](double v) -> std::optional<std::uint32_t> {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        if ((bits & 0x3FFFFFFFFull) != 0)
            return std::nullopt;
        return static_cast<std::uint32_t>(bits >> 32);
    };
    if (!std::isfinite(value))
        return std::nullopt;
    // The forms are tried from the plainest: integer, truncated double, then each of these scaled
    // by 100 with bit 0 set. Example: 5.0 gives (5 << 2) | 2 = 22. 1.25, whose double has no low
    // bits set, goes as its truncated double.
    if (auto whole = asInteger(value))
        return (static_cast<std::uint32_t>(*whole) << 2) | 0x2u;
    if (auto truncated = asTruncatedDouble(value))
        return *truncated;
    const double hundred = value * 100.0;
    // The round trip through / 100.0 must give back the value exactly, since the reader divides by
    // 100.
    if (auto whole = asInteger(hundred); whole && *whole / 100.0 == value)
        return (static_cast<std::uint32_t>(*whole) << 2) | 0x3u;
    if (auto truncated = asTruncatedDouble(hundred))
    {
        double back;
        const std::uint64_t bits = static_cast<std::uint64_t>(*truncated) << 32;
        std::memcpy(&back, &bits, sizeof back);
        // The same exactness check for the truncated double of the scaled value.
        if (back / 100.0 == value)
            return *truncated | 0x1u;
    }
    return std::nullopt;
}

// About what the stream takes: the globals and the records around the cells, and a cell's record.
constexpr std::size_t kGlobalsRoom = std::size_t(64) << 10;
constexpr std::size_t kCellRoom = BiffRecordWriter::kMaxCellRecord;
// A whole row of the model's columns fits the WriteCells buffer at once.
constexpr std::size_t kCellsAtOnce = Worksheet::kMaxColumns;
// A sheet's records besides its cells: its beginning and end, its window, and a row's or a
// column's formatting record each.
constexpr std::size_t kSheetRoom = 512;
constexpr std::size_t kRowRoom = 24;
constexpr std::size_t kMaxColumnRecords = Worksheet::kMaxColumns;
// A FORMULA record besides its tokens, and a STRING record besides its text; the tokens that fit
// one record.
constexpr std::size_t kFormulaRoom = 48;
// A FORMULA record's fixed fields before the tokens take 22 bytes: row, column, XF, the eight-byte
// result, options, a four-byte field and the token count.
constexpr std::size_t kMaxFormulaTokens = biff::kMaxRecordData - 22;
// The UTF-8 bytes of a formula's text result that surely fit one STRING record.
constexpr std::size_t kMaxFormulaText = (biff::kMaxRecordData - 3) / 2;

// Holds the whole write: CollectStrings' estimates and string maps, the style table, the cell
// formats, and the BOUNDSHEET offset slots that are patched as each sheet starts.
class Writer
{
public:
    // The stream goes after before bytes (zeros) left for the caller.
    Writer(const Workbook& book, std::size_t before) : book_(book), out_(before), w_(out_) {}

    std::vector<std::uint8_t> Run()
    {
        CollectStrings();
        // Room for the whole stream at once, so that it is not moved as it grows, and not much
        // more: the written document keeps this vector, reserve and all, while it is kept.
        out_.reserve(out_.size() + kGlobalsRoom + sheetRoom_ + writtenCells_ * kCellRoom + sstBytes_ * 2 + formulaBytes_);
        // The reserved but unused bytes are handed to MemoryPages::MakePresent before any writing
        // begins.
        MemoryPages::MakePresent(out_.data() + out_.size(), out_.capacity() - out_.size());
        // Collect must come before Assign, because the cell formats take the FORMAT and XF numbers
        // after the table's.
        styles_.Collect(book_);
        formats_.Assign(styles_.NextFormat(), styles_.NextXf());
        WriteGlobals();
        for (int i = 0; i < book_.SheetCount(); ++i)
        {
            // The slot is patched before WriteSheet runs, so it holds the position of the sheet's
            // BOF.
            w_.PatchU32(sheetOffsetSlots_[i], static_cast<std::uint32_t>(w_.Position()));
            WriteSheet(i);
        }
        return std::move(out_);
    }

private:
    void CollectStrings()
    {
        // Removes duplicate texts across all sheets by content. The views point into the sheets'
        // strings, which the Workbook keeps for the whole write.
        std::unordered_map<std::string_view, std::uint32_t> index;
        sheetSst_.resize(book_.SheetCount());
        for (int s = 0; s < book_.SheetCount(); ++s)
        {
            const Worksheet& sheet = book_.Sheet(s);
            const bool styled = sheet.Formatting().HasCellStyles();
            // Room for each sheet's fixed records and one ROW or COLINFO record per custom-height
            // row, per hidden row, for the extra last row, and for every possible column.
            sheetRoom_ += kSheetRoom + (sheet.Formatting().RowHeights().size() + sheet.Formatting().HiddenRows().size() +
                                        1 + kMaxColumnRecords) * kRowRoom;
            std::vector<std::uint32_t>& local = sheetSst_[s];
            // Maps each of the sheet's string indices to its SST index. UINT32_MAX marks a string
            // that no text cell has used yet.
            local.assign(sheet.StringCount(), UINT32_MAX);
            for (int r = 0; r < sheet.StoredRowCount(); ++r)
            {
                const Worksheet::Row cells = sheet.RowCells(r);
                for (const Cell& cell : cells)
                {
                    // Only a cell with a value, or any cell of a sheet with cell styles, gets a record.
                    if (styled || !cell.IsEmpty())
                        ++writtenCells_;
                    NoteFormula(sheet, cell);
                    formats_.Note(s, sheet, cell);
                    if (cell.kind != CellKind::Text || cell.text >= local.size())
                        continue;
                    // Every text cell counts toward the SST's total, duplicates included, but each
                    // distinct text is added only once. Example: two sheets with a cell "a" each
                    // give one SST string and a total of 2.
                    ++textCells_;
                    if (local[cell.text] != UINT32_MAX)
                        continue;
                    const std::string_view text = sheet.StringAt(cell.text);
                    const auto [it, added] = index.emplace(text, static_cast<std::uint32_t>(sst_.size()));
                    if (added)
                    {
                        sst_.push_back(text);
                        // Three bytes for each string's length and flags, besides its UTF-8 bytes;
                        // Run doubles sstBytes_ to allow for the wide form.
                        sstBytes_ += text.size() + 3;
                    }
                    local[cell.text] = it->second;
                }
            }
        }
    }

    // Room for a formula's records (its tokens, and the text of a result that is one), and
    // whether some formula refers to another sheet.
    void NoteFormula(const Worksheet& sheet, const Cell& cell)
    {
        const std::shared_ptr<const CellFormula>& formula = sheet.FormulaOf(cell);
        if (!formula)
            return;
        // Twice the result text's bytes leaves room for its UTF-16 form in the STRING record.
        formulaBytes_ += kFormulaRoom + formula->Tokens().size() + sheet.TextOf(cell).size() * 2;
        // Any cross-sheet reference makes WriteNames emit SUPBOOK and EXTERNSHEET even when there
        // are no names.
        sheetReferences_ = sheetReferences_ || !formula->Sheets().empty();
    }

    // Writes a BIFF8-version BOF for the given substream. The reader's ExpectBof reads only its
    // first two fields.
    void Bof(std::uint16_t substream)
    {
        w_.Begin(biff::kBof);
        w_.U16(biff::kBiff8Version);
        w_.U16(substream);
        w_.U16(0x0DBB);
        w_.U16(0x07CC);
        w_.U32(0);
        w_.U32(0x06);
        w_.End();
    }

    void Simple16(std::uint16_t type, std::uint16_t value)
    {
        w_.Begin(type);
        w_.U16(value);
        w_.End();
    }

    void WriteGlobals()
    {
        Bof(biff::kGlobalsSubstream);
        Simple16(biff::kCodePage, 1200);
        w_.Begin(biff::kWindow1);
        for (std::uint16_t v : {0x01E0, 0x005A, 0x3FCF, 0x2A4E, 0x0038, 0, 0, 1, 0x0258})
            w_.U16(v);
        w_.End();
        Simple16(biff::kDateMode, book_.Uses1904Dates() ? 1 : 0);
        // Four default fonts come before the style table's fonts.
        for (int i = 0; i < 4; ++i)
            WriteFont();
        styles_.WriteFonts(w_);
        WriteFormat(kDateFormat, "d.m.yyyy");
        WriteFormat(kCurrencyFormat, NumberFormatClassifier::kCurrencyCode);
        styles_.WriteFormats(w_);
        for (const auto& [index, code] : formats_.Formats())
            WriteFormat(index, code);
        // XFs 0 to 14 are style XFs, then 15, 16 and 17 match kGeneralXf, kDateXf and kCurrencyXf.
        // The table's XFs start at BiffStyleTable::kFirstXf (18), and the cell formats' XFs follow
        // them, so this order must not change.
        for (int i = 0; i < 15; ++i)
            WriteXf(0, true);
        WriteXf(0, false);
        WriteXf(kDateFormat, false);
        WriteXf(kCurrencyFormat, false);
        styles_.WriteXfs(w_);
        for (const std::uint16_t format : formats_.XfFormats())
            WriteXf(format, false);
        w_.Begin(biff::kStyle);
        w_.U16(0x8000);
        w_.U8(0);
        w_.U8(0xFF);
        w_.End();
        // The palette follows the XFs and the STYLE record.
        styles_.WritePalette(w_);
        for (int i = 0; i < book_.SheetCount(); ++i)
        {
            w_.Begin(biff::kBoundSheet);
            // The offset field is left at 0 and patched by Run; its position is kept for each
            // sheet.
            sheetOffsetSlots_.push_back(w_.Position());
            w_.U32(0);
            // The second byte is the sheet type, 0 for a worksheet, which is the byte the reader's
            // BOUNDSHEET entry takes as the type.
            w_.U8(0);
            w_.U8(0);
            w_.String8(book_.Sheet(i).Name());
            w_.End();
        }
        // The names come before the SST, and the globals end with EOF.
        WriteNames();
        WriteSharedStrings();
        w_.Begin(biff::kEof);
        w_.End();
    }

    void WriteFont()
    {
        w_.Begin(biff::kFont);
        w_.U16(200);
        w_.U16(0);
        w_.U16(0x7FFF);
        w_.U16(400);
        w_.U16(0);
        w_.U8(0);
        w_.U8(0);
        w_.U8(0);
        w_.U8(0);
        w_.String8("Arial");
        w_.End();
    }

    void WriteFormat(std::uint16_t index, std::string_view code)
    {
        w_.Begin(biff::kFormat);
        w_.U16(index);
        w_.String16(code);
        w_.End();
    }

    // style selects a style XF. A cell XF with a non-zero format also sets a flag byte, which the
    // zero-format general XF leaves clear.
    void WriteXf(std::uint16_t format, bool style)
    {
        w_.Begin(biff::kXf);
        w_.U16(0);
        w_.U16(format);
        w_.U16(style ? 0xFFF5 : 0x0001);
        w_.U8(0x20);
        w_.U8(0);
        w_.U8(0);
        w_.U8(style || format == 0 ? 0 : 0x04);
        w_.U32(0);
        w_.U32(0);
        w_.U16(0x20C0);
        w_.End();
    }

    struct Area
    {
        int sheet, firstRow, lastRow, firstCol, lastCol;
    };

    // Workbook::Covered decides whether and how a name lies within its sheet; a name it rejects is
    // not written.
    std::optional<Area> AreaOf(const DefinedName& name) const
    {
        const std::optional<DefinedName> covered = book_.Covered(name);
        if (!covered)
            return std::nullopt;
        return Area{covered->sheet, covered->firstRow, covered->lastRow, covered->firstCol, covered->lastCol};
    }

    void WriteNames()
    {
        std::vector<std::pair<const DefinedName*, Area>> names;
        for (const DefinedName& name : book_.Names())
            if (auto area = AreaOf(name); area && !name.name.empty())
                names.emplace_back(&name, *area);
        // With no name and no cross-sheet formula, SUPBOOK and EXTERNSHEET are left out.
        if (names.empty() && !sheetReferences_)
            return;
        w_.Begin(biff::kSupBook);
        // The internal SUPBOOK: the sheet count and the marker that the reader's SUPBOOK test
        // expects.
        w_.U16(static_cast<std::uint16_t>(book_.SheetCount()));
        w_.U16(0x0401);
        w_.End();
        // One reference per sheet: reference i is sheet i.
        w_.Begin(biff::kExternSheet);
        w_.U16(static_cast<std::uint16_t>(book_.SheetCount()));
        for (int i = 0; i < book_.SheetCount(); ++i)
        {
            w_.U16(0);
            w_.U16(static_cast<std::uint16_t>(i));
            w_.U16(static_cast<std::uint16_t>(i));
        }
        w_.End();
        for (const auto& [name, area] : names)
        {
            // The length field is one byte, so names are cut to 255 UTF-16 units. The wide form is
            // chosen when any unit lies outside Latin-1, and each unit goes low byte first.
            std::u16string units = Utf8ToUtf16(name->name);
            if (units.size() > 255)
                units.resize(255);
            const bool wide = !FitsLatin1(units);
            w_.Begin(biff::kName);
            w_.U16(0);
            w_.U8(0);
            w_.U8(static_cast<std::uint8_t>(units.size()));
            // The formula size: the 11-byte area token written at the end of the record.
            w_.U16(11);
            w_.U16(0);
            w_.U16(0);
            w_.U32(0);
            w_.U8(wide ? 1 : 0);
            for (char16_t unit : units)
            {
                w_.U8(static_cast<std::uint8_t>(unit & 0xFF));
                if (wide)
                    w_.U8(static_cast<std::uint8_t>(unit >> 8));
            }
            // The area token's reference index is the sheet index itself, as EXTERNSHEET maps it.
            // The reader accepts exactly this 11-byte form.
            w_.U8(0x3B);
            w_.U16(static_cast<std::uint16_t>(area.sheet));
            w_.U16(static_cast<std::uint16_t>(area.firstRow));
            w_.U16(static_cast<std::uint16_t>(area.lastRow));
            w_.U16(static_cast<std::uint16_t>(area.firstCol));
            w_.U16(static_cast<std::uint16_t>(area.lastCol));
            w_.End();
        }
    }

    void WriteSharedStrings()
    {
        // At least eight strings go in each EXTSST bucket, and more for large tables so that the
        // count stays near 128 buckets. Example: 1000 strings give 8 per bucket and 125 buckets;
        // 5000 give 40 per bucket and 125 buckets.
        const std::size_t perBucket = std::max<std::size_t>(8, sst_.size() / 128 + 1);
        std::vector<BiffRecordWriter::Placement> buckets;
        w_.Begin(biff::kSst);
        // The first count is of text cells, the second of unique strings.
        w_.U32(static_cast<std::uint32_t>(textCells_));
        w_.U32(static_cast<std::uint32_t>(sst_.size()));
        for (std::size_t i = 0; i < sst_.size(); ++i)
        {
            // A string may run over into CONTINUE records. The placement of each bucket's first
            // string is kept for EXTSST.
            const BiffRecordWriter::Placement placement = w_.ContinuableString(sst_[i]);
            if (i % perBucket == 0)
                buckets.push_back(placement);
        }
        w_.End();
        w_.Begin(biff::kExtSst);
        w_.U16(static_cast<std::uint16_t>(perBucket));
        for (const BiffRecordWriter::Placement& bucket : buckets)
        {
            w_.U32(static_cast<std::uint32_t>(bucket.streamOffset));
            w_.U16(static_cast<std::uint16_t>(bucket.recordOffset));
            w_.U16(0);
        }
        w_.End();
    }

    // The record of a cell at at, of its style's XF (-1 for none); returns where the next goes.
    std::uint8_t* PutCell(std::uint8_t* at, int sheetIndex, int row, int col, const Cell& cell, int xf) const
    {
        // Most cells of a sheet's rows are empty and of no style: nothing is written for them.
        if (cell.IsEmpty() && xf < 0)
            return at;
        // When the cell has a style, the style's XF is used instead of the XF of the cell's own
        // format.
        const auto xfOr = [&](std::uint16_t plain) { return xf < 0 ? plain : static_cast<std::uint16_t>(xf); };
        const std::uint16_t own = formats_.XfOf(sheetIndex, cell);
        const auto put = [&](std::uint16_t type, std::uint16_t format, std::uint64_t value, std::size_t size) {
            return BiffRecordWriter::PutCell(at, type, static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(col),
                                             format, value, size);
        };
        switch (cell.kind)
        {
        case CellKind::Text: {
            const std::vector<std::uint32_t>& local = sheetSst_[sheetIndex];
            if (cell.text >= local.size() || local[cell.text] == UINT32_MAX)
                return at;
            // A text whose string was never mapped writes no record.
            return put(biff::kLabelSst, xfOr(own), local[cell.text], 4);
        }
        case CellKind::Number: {
            if (const auto rk = EncodeRk(cell.number))
                return put(biff::kRk, xfOr(own), *rk, 4);
            std::uint64_t bits;
            std::memcpy(&bits, &cell.number, sizeof bits);
            return put(biff::kNumber, xfOr(own), bits, sizeof bits);
        }
        case CellKind::Boolean:
            return put(biff::kBoolErr, xfOr(own), cell.boolean ? 1 : 0, 2);
        case CellKind::Error:
            // An error always takes its own format's XF. The high byte 1 marks it as an error,
            // which is the second byte the reader tests.
            return put(biff::kBoolErr, own, cell.error | 0x100u, 2);
        case CellKind::Empty:
            // An empty cell with a style becomes a BLANK so that the style is kept.
            if (xf < 0)
                return at;
            return put(biff::kBlank, static_cast<std::uint16_t>(xf), 0, 0);
        }
        return at;
    }

    // The tokens of the cell's formula as this workbook refers to its sheets; none for a cell of
    // no formula, or of one that refers to a sheet the workbook no longer has (it is written as
    // its result), or one whose result no FORMULA record holds.
    std::optional<std::vector<std::uint8_t>> FormulaTokens(const Worksheet& sheet, const Cell& cell) const
    {
        const std::shared_ptr<const CellFormula>& formula = sheet.FormulaOf(cell);
        // These are results that a FORMULA record cannot carry here: a non-finite number, or a
        // text longer than one STRING record holds.
        if (!formula || (cell.kind == CellKind::Number && !std::isfinite(cell.number)) ||
            (cell.kind == CellKind::Text && sheet.TextOf(cell).size() > kMaxFormulaText))
            return std::nullopt;
        std::optional<std::vector<std::uint8_t>> tokens =
            formula->TokensFor([this](const std::string& name) { return book_.SheetIndex(name); });
        // Tokens too long for one record also fall back to writing the value.
        if (tokens && tokens->size() > kMaxFormulaTokens)
            return std::nullopt;
        return tokens;
    }

    // A FORMULA record with the cell's value as the formula's result (an empty cell's: an empty
    // text); a text's in a STRING record after it.
    void WriteFormulaCell(int sheetIndex, int row, int col, const Cell& cell, int xf,
                          const std::vector<std::uint8_t>& tokens)
    {
        const Worksheet& sheet = book_.Sheet(sheetIndex);
        const std::uint16_t own = formats_.XfOf(sheetIndex, cell);
        w_.Begin(biff::kFormula);
        w_.U16(static_cast<std::uint16_t>(row));
        w_.U16(static_cast<std::uint16_t>(col));
        // As in PutCell, the style XF is used except for an error or a cell of no style.
        w_.U16(xf < 0 || cell.kind == CellKind::Error ? own : static_cast<std::uint16_t>(xf));
        // A result that is not a number: its kind goes in byte 0, its value in byte 2, and 0xFFFF
        // in bytes 6 and 7, which the reader takes as the marker.
        const auto special = [this](std::uint8_t kind, std::uint8_t value) {
            for (const std::uint8_t b : {kind, std::uint8_t(0), value, std::uint8_t(0), std::uint8_t(0), std::uint8_t(0)})
                w_.U8(b);
            w_.U16(0xFFFF);
        };
        switch (cell.kind)
        {
        case CellKind::Number:
            w_.F64(cell.number);
            break;
        case CellKind::Text:
            special(0, 0);
            break;
        case CellKind::Boolean:
            special(1, cell.boolean ? 1 : 0);
            break;
        case CellKind::Error:
            special(2, cell.error);
            break;
        case CellKind::Empty:
            // Kind 3 is an empty result, which the reader places as a formula with an empty cell.
            special(3, 0);
            break;
        }
        // Options, the four-byte field and the token count; FormulaTokens has already kept the
        // count within one record.
        w_.U16(0);
        w_.U32(0);
        w_.U16(static_cast<std::uint16_t>(tokens.size()));
        w_.Bytes(tokens.data(), tokens.size());
        w_.End();
        // Only a text result is followed by a STRING record.
        if (cell.kind != CellKind::Text)
            return;
        w_.Begin(biff::kString);
        w_.String16(sheet.TextOf(cell));
        w_.End();
    }

    // The cells' records, a row's (or as many of its cells as kCellsAtOnce) put together before
    // they go to the stream; the cells' styles looked up only where the sheet has any.
    void WriteCells(int index)
    {
        const Worksheet& sheet = book_.Sheet(index);
        const SheetFormatting& formatting = sheet.Formatting();
        const bool styled = formatting.HasCellStyles();
        // A stack buffer with room for one record per column.
        std::uint8_t records[kCellsAtOnce * BiffRecordWriter::kMaxCellRecord];
        for (int r = 0; r < sheet.StoredRowCount(); ++r)
        {
            const Worksheet::Row cells = sheet.RowCells(r);
            for (std::size_t first = 0; first < cells.size(); first += kCellsAtOnce)
            {
                std::uint8_t* at = records;
                for (std::size_t c = first; c < std::min(cells.size(), first + kCellsAtOnce); ++c)
                {
                    const int col = static_cast<int>(c);
                    // Without cell styles the lookup is skipped and every cell takes -1.
                    const int xf = styled ? styles_.XfOf(index, formatting.CellStyleAt(r, col)) : -1;
                    const std::optional<std::vector<std::uint8_t>> tokens = FormulaTokens(sheet, cells[c]);
                    if (!tokens)
                    {
                        at = PutCell(at, index, r, col, cells[c], xf);
                        continue;
                    }
                    // The buffered cells go out before the formula's records, so the records stay
                    // in column order.
                    w_.Bytes(records, static_cast<std::size_t>(at - records));
                    at = records;
                    WriteFormulaCell(index, r, col, cells[c], xf, *tokens);
                }
                // Flushes what is left of the chunk.
                w_.Bytes(records, static_cast<std::size_t>(at - records));
            }
        }
    }

    void WriteSheet(int index)
    {
        const Worksheet& sheet = book_.Sheet(index);
        Bof(biff::kWorksheetSubstream);
        WriteColumnInfo(sheet.Formatting());
        w_.Begin(biff::kDimensions);
        // An empty sheet writes all-zero bounds, which the reader's DIMENSIONS check ignores. The
        // end bounds are one past the last row and column, as the reader reads them.
        if (sheet.IsEmptyRange())
        {
            w_.U32(0);
            w_.U32(0);
            w_.U16(0);
            w_.U16(0);
        }
        else
        {
            w_.U32(static_cast<std::uint32_t>(sheet.FirstRow()));
            w_.U32(static_cast<std::uint32_t>(sheet.RowEnd()));
            w_.U16(static_cast<std::uint16_t>(sheet.FirstColumn()));
            w_.U16(static_cast<std::uint16_t>(sheet.ColumnEnd()));
        }
        w_.U16(0);
        w_.End();
        WriteRowInfo(sheet);
        WriteCells(index);
        w_.Begin(biff::kWindow2);
        // The first sheet's WINDOW2 options differ from the other sheets'.
        w_.U16(index == 0 ? 0x06B6 : 0x00B6);
        w_.U16(0);
        w_.U16(0);
        w_.U32(64);
        w_.U16(0);
        w_.U16(0);
        w_.U32(0);
        w_.End();
        w_.Begin(biff::kEof);
        w_.End();
    }

    void WriteColumnInfo(const SheetFormatting& formatting)
    {
        // Every column that is hidden or has a width gets its own one-column COLINFO.
        std::set<int> columns(formatting.HiddenColumns());
        for (const auto& [col, width] : formatting.ColumnWidths())
            columns.insert(col);
        for (int col : columns)
        {
            const auto width = formatting.ColumnWidths().find(col);
            w_.Begin(biff::kColInfo);
            w_.U16(static_cast<std::uint16_t>(col));
            w_.U16(static_cast<std::uint16_t>(col));
            // A hidden column without a width gets 2340, and widths are clamped to 16 bits.
            w_.U16(static_cast<std::uint16_t>(width == formatting.ColumnWidths().end() ? 2340 : std::clamp(width->second, 0, 65535)));
            w_.U16(kGeneralXf);
            w_.U16(formatting.HiddenColumns().count(col) ? 1 : 0);
            w_.U16(0);
            w_.End();
        }
    }

    // ROW records for the rows of custom height or hidden, and for the last row of the used
    // range when it holds no cell: a reader takes the sheet's extent from its cells and keeps
    // the empty rows at its end only where a ROW record describes them.
    void WriteRowInfo(const Worksheet& sheet)
    {
        const SheetFormatting& formatting = sheet.Formatting();
        std::set<int> rows(formatting.HiddenRows());
        for (const auto& [row, height] : formatting.RowHeights())
            rows.insert(row);
        // This extra row is what lets the reader's UsedRowEnd keep the empty rows at the end of
        // the used range.
        if (!sheet.IsEmptyRange() && !RowHoldsCells(sheet, sheet.RowEnd() - 1))
            rows.insert(sheet.RowEnd() - 1);
        for (int row : rows)
        {
            const auto height = formatting.RowHeights().find(row);
            const bool custom = height != formatting.RowHeights().end();
            w_.Begin(biff::kRow);
            w_.U16(static_cast<std::uint16_t>(row));
            w_.U16(0);
            w_.U16(0);
            // A custom height is clamped to 0 to 8191; otherwise 255 is written.
            w_.U16(static_cast<std::uint16_t>(custom ? std::clamp(height->second, 0, 8191) : 255));
            w_.U16(0);
            w_.U16(0);
            // 0x20 is set for a hidden row and 0x40 for a custom height, with kGeneralXf in the
            // upper 16 bits.
            w_.U32(0x100u | (formatting.HiddenRows().count(row) ? 0x20u : 0u) | (custom ? 0x40u : 0u) |
                   (std::uint32_t(kGeneralXf) << 16));
            w_.End();
        }
    }

    const Workbook& book_;
    std::vector<std::uint8_t> out_;
    BiffRecordWriter w_;
    // Views of each unique string, in SST order.
    std::vector<std::string_view> sst_;
    std::vector<std::vector<std::uint32_t>> sheetSst_;
    std::size_t textCells_ = 0;
    std::size_t writtenCells_ = 0;
    std::size_t sheetRoom_ = 0;
    std::size_t sstBytes_ = 0;
    std::size_t formulaBytes_ = 0;
    bool sheetReferences_ = false;
    // The positions of the BOUNDSHEET offset fields, one per sheet in sheet order.
    std::vector<std::size_t> sheetOffsetSlots_;
    BiffStyleTable styles_;
    BiffCellFormats formats_{kGeneralXf, kDateXf, kCurrencyXf};
};

} // namespace

std::vector<std::uint8_t> BiffWorkbookWriter::Write(const Workbook& book, std::size_t before)
{
    // The stream starts after before zero bytes.
    return Writer(book, before).Run();
}

} // namespace workbook
