/*
 * Parses a BIFF8 workbook stream into a Workbook in three passes that Run makes in order.
 * ReadGlobals walks the globals substream up to its EOF and gathers the number format of each XF,
 * the sheet entries with their stream offsets, the shared strings, the external references and the
 * candidate defined names. ReadSheets then visits each worksheet's substream in offset order. It
 * places cells through the per-XF format tables and resolves shared formulas once a sheet's
 * records are done. ResolveNames runs last because it needs the model index that ReadSheets gives
 * each worksheet, and any damage found along the way throws WorkbookError.
 */
#include "platform/dao/BiffWorkbookReader.h"

#include "platform/dao/BiffRecordCursor.h"
#include "platform/dao/BiffRecordReader.h"
#include "platform/dao/BiffRecordType.h"
#include "platform/dao/NumberFormatClassifier.h"
#include "platform/dao/WorkbookError.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace workbook
{

namespace
{

// A BOUNDSHEET entry of the globals. modelIndex stays -1 for a sheet that is not a worksheet, and
// that later makes names and references to it drop out.
struct SheetEntry
{
    std::string name;
    std::uint32_t offset = 0;
    int type = 0;         // 0 worksheet, else chart, macro sheet ...
    int modelIndex = -1;  // index among the worksheets of the model
};

// One EXTERNSHEET triple: the SUPBOOK it indexes into, and the first and last sheet of that book.
// Names and references are accepted only when firstSheet equals lastSheet.
struct ExternRef
{
    int supBook = 0;
    int firstSheet = 0;
    int lastSheet = 0;
};

// A cell whose formula is a shared formula's, which the sheet holds after the cell's record.
struct SharedFormulaCell
{
    int row = 0;
    int col = 0;
    int anchorRow = 0;
    int anchorCol = 0;
};

// The bytes of a field of count bytes.
std::vector<std::uint8_t> BytesOf(BiffRecordCursor& cursor, std::size_t count)
{
    // A field longer than what is left yields an empty vector instead of a read past the record,
    // so callers see a formula of no tokens.
    if (cursor.Remaining() < count)
        return {};
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& b : bytes)
        b = cursor.U8();
    return bytes;
}

// A global defined name as read from its NAME record. Its formula bytes are interpreted only in
// ResolveNames, after the sheets have model indices.
struct PendingName
{
    std::string name;
    std::vector<std::uint8_t> formula;
};

// Decodes the 32-bit RK form. With bit 1 set, the upper 30 bits are a signed integer; otherwise
// they are the top 30 bits of a double whose lower bits are zero. Bit 0 set divides the result by
// 100. Example: 0x16 is (5 << 2) | 2, so 5; 0x17 gives 0.05.
double DecodeRk(std::uint32_t rk)
{
    double value;
    if (rk & 0x02)
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    else
    {
        // The two flag bits are masked off before the word becomes the high half of the double, so
        // they do not disturb its mantissa.
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100.0 : value;
}

class Reader
{
public:
    // passed_ keeps a reference to the caller's function, so the Reader must not outlive the call
    // that built it; Read ensures this.
    Reader(const std::uint8_t* stream, std::size_t size, const std::function<void(const std::uint8_t*)>& passed)
        : records_(stream, size), stream_(stream), size_(size), passed_(passed)
    {
    }

    Workbook Run()
    {
        // The order matters. ReadSheets needs the globals' XF tables and sheet offsets, and
        // ResolveNames needs the model indices that ReadSheets assigns.
        ReadGlobals();
        ReadSheets();
        ResolveNames();
        return std::move(book_);
    }

private:
    // The current record and the CONTINUE records after it.
    BiffRecordCursor ContinuedCursor()
    {
        // Moving records_ past each CONTINUE record here means the caller's next Next() lands on
        // the record after them. The cursor reads across the segments as one field.
        BiffRecordCursor cursor(records_.Data(), records_.Length());
        while (records_.PeekType() == biff::kContinue && records_.Next())
            cursor.AddSegment(records_.Data(), records_.Length());
        return cursor;
    }

    void ExpectBof(std::uint16_t substream)
    {
        // Used for the globals and for each worksheet. The record's first two fields are the
        // version and the substream type, and any other version or type stops the read.
        if (!records_.Next() || records_.Type() != biff::kBof)
            throw WorkbookError("Soubor není sešit aplikace Excel nebo je poškozen.");
        BiffRecordCursor cursor(records_.Data(), records_.Length());
        const std::uint16_t version = cursor.U16();
        const std::uint16_t type = cursor.U16();
        if (version != biff::kBiff8Version)
            throw WorkbookError("Sešit je uložen ve starším formátu, než je Excel 97 (Excel 8.0); "
                                "uložte jej v tomto formátu.");
        if (type != substream)
            throw WorkbookError("Sešit je poškozen: nečekaný začátek části souboru.");
    }

    void ReadGlobals()
    {
        ExpectBof(biff::kGlobalsSubstream);
        // Custom FORMAT codes by format index. The XFs are read in order, so an XF's position in
        // xfFormats is its index.
        std::map<int, std::string> formats;
        std::vector<int> xfFormats;
        while (records_.Next())
        {
            const std::uint16_t type = records_.Type();
            if (type == biff::kEof)
                break;
            BiffRecordCursor cursor(records_.Data(), records_.Length());
            switch (type)
            {
            case biff::kFilePass:
                throw WorkbookError("Sešit je chráněn heslem; uložte jej bez hesla.");
            case biff::kDateMode:
                book_.SetUses1904Dates(cursor.U16() != 0);
                break;
            case biff::kFormat: {
                const int index = cursor.U16();
                formats[index] = cursor.String16();
                break;
            }
            case biff::kXf:
                // The first field is skipped; the second is the XF's format index.
                cursor.Skip(2);
                xfFormats.push_back(cursor.U16());
                break;
            case biff::kBoundSheet: {
                SheetEntry entry;
                entry.offset = cursor.U32();
                // The byte before the type is skipped.
                cursor.Skip(1);
                entry.type = cursor.U8();
                entry.name = cursor.String8();
                sheets_.push_back(std::move(entry));
                break;
            }
            case biff::kSst:
                ReadSharedStrings();
                break;
            // A SUPBOOK's position in supBookInternal_ is the index that EXTERNSHEET entries use.
            case biff::kSupBook:
                // An internal reference holds the sheet count and the marker 0x0401.
                supBookInternal_.push_back(records_.Length() == 4 && records_.Data()[2] == 0x01 &&
                                           records_.Data()[3] == 0x04);
                break;
            case biff::kExternSheet:
                ReadExternSheet();
                break;
            case biff::kName:
                ReadName();
                break;
            default:
                break;
            }
        }
        // Sheet substreams must start at or after this offset; ReadSheets treats an earlier one as
        // damage.
        globalsEnd_ = records_.EndOffset();
        // Each XF gets its kind and code from its custom format when the globals hold one, and
        // otherwise from the built-in table for that index. Both vectors stay parallel to the XF
        // order.
        for (int format : xfFormats)
        {
            const auto custom = formats.find(format);
            xfKinds_.push_back(custom != formats.end() ? NumberFormatClassifier::FromCode(custom->second)
                                                       : NumberFormatClassifier::Builtin(format));
            xfCodes_.emplace_back(custom != formats.end() ? std::string_view(custom->second)
                                                          : NumberFormatClassifier::BuiltinCode(format));
        }
    }

    void ReadSharedStrings()
    {
        BiffRecordCursor cursor = ContinuedCursor();
        // The first four bytes are skipped; the second count is the number of unique strings that
        // follow.
        cursor.Skip(4);
        const std::uint32_t unique = cursor.U32();
        // Each string takes three bytes at least: never trust the count for the reservation.
        sst_->Reserve(std::min<std::size_t>(unique, cursor.Remaining() / 3), cursor.Remaining());
        std::string text;
        // The loop also stops when the continued record runs out, so an inflated count cannot read
        // past the data.
        for (std::uint32_t i = 0; i < unique && !cursor.AtEnd(); ++i)
        {
            cursor.RichExtendedString(text);
            sst_->Add(text);
        }
    }

    void ReadExternSheet()
    {
        BiffRecordCursor cursor = ContinuedCursor();
        // Each entry is three 16-bit fields. An entry's position in externs_ is the reference
        // index that formulas and names use.
        const std::size_t count = cursor.U16();
        for (std::size_t i = 0; i < count; ++i)
        {
            ExternRef ref;
            ref.supBook = cursor.U16();
            ref.firstSheet = cursor.U16();
            ref.lastSheet = cursor.U16();
            externs_.push_back(ref);
        }
    }

    void ReadName()
    {
        BiffRecordCursor cursor = ContinuedCursor();
        // Fields as read: options, one skipped byte, the name length in characters, the formula
        // size, two skipped bytes, the sheet of a local name, four skipped bytes, and then the
        // character flags for Characters.
        const std::uint16_t options = cursor.U16();
        cursor.Skip(1);
        const std::size_t length = cursor.U8();
        const std::size_t formulaSize = cursor.U16();
        cursor.Skip(2);
        const std::uint16_t localSheet = cursor.U16();
        cursor.Skip(4);
        const std::uint8_t flags = cursor.U8();
        PendingName name;
        name.name = cursor.Characters(length, flags);
        // Checked before copying, so a formula size larger than the record reports damage instead
        // of reading on.
        if (cursor.Remaining() < formulaSize)
            throw WorkbookError("Sešit je poškozen: definice názvu je neúplná.");
        for (std::size_t i = 0; i < formulaSize; ++i)
            name.formula.push_back(cursor.U8());
        const bool hidden = options & 0x0001;
        const bool function = options & 0x0002;
        const bool builtin = options & 0x0020;
        // Kept for ResolveNames only if the name is visible, is not a function, is not built-in,
        // and is global (local sheet 0).
        if (!hidden && !function && !builtin && localSheet == 0)
            names_.push_back(std::move(name));
    }

    void ReadSheets()
    {
        // Entries that are not worksheets get no model sheet and keep modelIndex -1. Worksheets
        // are added in BOUNDSHEET order, which becomes the model's order.
        std::vector<SheetEntry*> byOffset;
        for (SheetEntry& entry : sheets_)
        {
            if (entry.type != 0)
                continue;
            entry.modelIndex = book_.SheetCount();
            // Every sheet shares the one string table, so the LABELSST indexes read later resolve
            // against it.
            book_.AddSheet(entry.name).ShareStrings(sst_);
            byOffset.push_back(&entry);
        }
        // Sheets are read in stream order and may not overlap: the work stays in proportion to the file.
        std::sort(byOffset.begin(), byOffset.end(),
                  [](const SheetEntry* a, const SheetEntry* b) { return a->offset < b->offset; });
        // end starts where the globals finish and moves to where each sheet's EOF left the reader.
        // An offset that points back into data already read therefore throws.
        std::size_t end = globalsEnd_;
        for (SheetEntry* entry : byOffset)
        {
            if (entry->offset < end || entry->offset >= size_)
                throw WorkbookError("Sešit je poškozen: list „" + entry->name + "“ nelze najít.");
            ReadSheet(*entry, book_.Sheet(entry->modelIndex));
            end = records_.EndOffset();
        }
    }

    struct Extent
    {
        // Starts from impossible bounds so that the first Cover sets all of them; rowEnd and
        // colEnd are one past the last. Example: Cover(2, 3) then Cover(5, 1) gives rows 2 to 6
        // and columns 1 to 4. Empty holds until a Cover, because rowEnd is then at least 1.
        int firstRow = Worksheet::kMaxRows, rowEnd = 0, firstCol = Worksheet::kMaxColumns, colEnd = 0;
        void Cover(int row, int col)
        {
            firstRow = std::min(firstRow, row);
            rowEnd = std::max(rowEnd, row + 1);
            firstCol = std::min(firstCol, col);
            colEnd = std::max(colEnd, col + 1);
        }
        bool Empty() const { return rowEnd == 0; }
    };

    NumberFormatKind FormatOf(std::uint16_t xf) const
    {
        // An XF index outside the globals' table falls back to General rather than failing.
        return xf < xfKinds_.size() ? xfKinds_[xf] : NumberFormatKind::General;
    }

    // A cell of the XF, shown in its number format as the sheet lists it (listed once a sheet).
    Cell Formatted(Cell cell, std::uint16_t xf, Worksheet& sheet, std::vector<int>& sheetFormats) const
    {
        // An unknown XF leaves the cell's format as it came.
        if (xf >= xfCodes_.size())
            return cell;
        // The per-sheet cache is sized lazily to the XF table. A value of -1 means the XF's code
        // has not yet been added to this sheet.
        if (sheetFormats.size() < xfCodes_.size())
            sheetFormats.assign(xfCodes_.size(), -1);
        if (sheetFormats[xf] < 0)
            sheetFormats[xf] = sheet.AddNumberFormat(xfCodes_[xf]);
        cell.numberFormat = static_cast<std::uint16_t>(sheetFormats[xf]);
        return cell;
    }

    void ReadSheet(const SheetEntry& entry, Worksheet& sheet)
    {
        // Seeking makes the sheet's BOF the next record, which ExpectBof then checks.
        records_.Seek(entry.offset);
        ExpectBof(biff::kWorksheetSubstream);
        // The bytes from the sheet's start to the end of the stream bound how much the sheet's
        // counts can reserve.
        const std::size_t sheetBytes = size_ - entry.offset;
        Extent cells;
        Extent dimensions;
        bool hasDimensions = false;
        int rowRecordsEnd = 0; // after the last row that a ROW record describes
        // Counts nested BOF/EOF pairs; the loop ends when the sheet's own EOF brings the count
        // back to 0.
        int depth = 1;
        // The cell of a formula whose text result comes in the next STRING record, or -1 when none
        // is pending.
        int pendingRow = -1, pendingCol = -1;
        std::uint16_t pendingXf = 0;
        std::shared_ptr<const CellFormula> pendingFormula; // of the text a STRING record brings
        std::vector<SharedFormulaCell> sharedCells;
        std::map<std::pair<int, int>, std::vector<std::uint8_t>> sharedFormulas; // by their first cell
        std::vector<int> sheetFormats;
        // Cells beyond the model's columns are dropped, and each placed cell widens the extent of
        // cells.
        const auto put = [&](int row, int col, const Cell& cell, std::uint16_t xf) {
            if (col >= Worksheet::kMaxColumns)
                return;
            sheet.SetCell(row, col, Formatted(cell, xf, sheet, sheetFormats));
            cells.Cover(row, col);
        };
        const auto putFormula = [&](int row, int col, const Cell& cell, std::uint16_t xf,
                                    std::shared_ptr<const CellFormula> formula) {
            put(row, col, cell, xf);
            // The formula is attached only when put kept the column.
            if (formula && col < Worksheet::kMaxColumns)
                sheet.SetFormula(row, col, std::move(formula));
        };
        while (depth > 0)
        {
            if (!records_.Next())
                throw WorkbookError("Sešit je poškozen: list „" + entry.name + "“ nemá konec.");
            // nextPassed_ starts at 0, so the first record of the first sheet reports. After that
            // it reports once every kPassStep bytes.
            if (records_.Offset() >= nextPassed_)
                Pass();
            const std::uint16_t type = records_.Type();
            if (type == biff::kBof)
            {
                ++depth;
                continue;
            }
            if (type == biff::kEof)
            {
                --depth;
                continue;
            }
            // Records inside a nested substream are skipped whole.
            if (depth > 1)
                continue; // an embedded chart
            BiffRecordCursor cursor(records_.Data(), records_.Length());
            switch (type)
            {
            case biff::kDimensions: {
                const std::uint32_t firstRow = cursor.U32();
                const std::uint32_t rowEnd = cursor.U32();
                const std::uint16_t firstCol = cursor.U16();
                const std::uint16_t colEnd = cursor.U16();
                // A DIMENSIONS with empty or reversed bounds is ignored; otherwise its bounds are
                // clamped to the model's limits.
                if (rowEnd > firstRow && colEnd > firstCol)
                {
                    // Both reservations are capped by the sheet's bytes. Example: a 600-byte sheet
                    // that claims 1000 rows by 1000 columns reserves at most 60 rows and expects
                    // at most 100 cells.
                    hasDimensions = true;
                    dimensions.firstRow = static_cast<int>(std::min<std::uint32_t>(firstRow, Worksheet::kMaxRows));
                    dimensions.rowEnd = static_cast<int>(std::min<std::uint32_t>(rowEnd, Worksheet::kMaxRows));
                    dimensions.firstCol = std::min<int>(firstCol, Worksheet::kMaxColumns);
                    dimensions.colEnd = std::min<int>(colEnd, Worksheet::kMaxColumns);
                    // Only as many rows as the sheet's records could fill.
                    sheet.ReserveRows(std::min<int>(dimensions.rowEnd, static_cast<int>(std::min<std::size_t>(sheetBytes / 10, Worksheet::kMaxRows))));
                    // A cell takes six bytes of a record at least.
                    sheet.ExpectCells(std::min<std::size_t>(std::size_t(dimensions.rowEnd - dimensions.firstRow) *
                                                                (dimensions.colEnd - dimensions.firstCol),
                                                            sheetBytes / 6));
                }
                break;
            }
            case biff::kRow:
                // Only the highest row that a ROW record names matters; it becomes rowRecordsEnd
                // for UsedRowEnd.
                rowRecordsEnd = std::max(rowRecordsEnd, cursor.U16() + 1);
                break;
            case biff::kLabelSst: {
                const int row = cursor.U16(), col = cursor.U16();
                const std::uint16_t xf = cursor.U16();
                const std::uint32_t index = cursor.U32();
                // An index past the table is damage, since the cell would refer to no string.
                if (index >= sst_->Count())
                    throw WorkbookError("Sešit je poškozen: odkaz na neexistující text.");
                put(row, col, Cell::MakeText(index), xf);
                break;
            }
            case biff::kLabel: {
                const int row = cursor.U16(), col = cursor.U16();
                const std::uint16_t xf = cursor.U16();
                std::string text = cursor.String16();
                // An empty LABEL text creates no cell.
                if (!text.empty())
                    put(row, col, Cell::MakeText(sheet.AddString(std::move(text))), xf);
                break;
            }
            case biff::kNumber: {
                const int row = cursor.U16(), col = cursor.U16();
                const std::uint16_t xf = cursor.U16();
                put(row, col, Cell::MakeNumber(cursor.F64(), FormatOf(xf)), xf);
                break;
            }
            case biff::kRk: {
                const int row = cursor.U16(), col = cursor.U16();
                const std::uint16_t xf = cursor.U16();
                put(row, col, Cell::MakeNumber(DecodeRk(cursor.U32()), FormatOf(xf)), xf);
                break;
            }
            case biff::kMulRk: {
                const int row = cursor.U16();
                int col = cursor.U16();
                // Each entry is an XF and an RK, six bytes in all, and a two-byte last-column
                // field ends the record. At least eight bytes must therefore remain for another
                // entry. Example: with two entries, 14 bytes remain after the row and first
                // column, then 8, then 2, so the loop runs twice.
                while (cursor.Remaining() >= 8)
                {
                    const std::uint16_t xf = cursor.U16();
                    put(row, col++, Cell::MakeNumber(DecodeRk(cursor.U32()), FormatOf(xf)), xf);
                }
                break;
            }
            case biff::kBoolErr: {
                const int row = cursor.U16(), col = cursor.U16();
                const std::uint16_t xf = cursor.U16();
                const std::uint8_t value = cursor.U8();
                // The byte after the value tells an error code from a boolean.
                const bool isError = cursor.U8() != 0;
                put(row, col, isError ? Cell::MakeError(value) : Cell::MakeBoolean(value != 0), xf);
                break;
            }
            case biff::kFormula:
                ReadFormula(cursor, putFormula, pendingRow, pendingCol, pendingXf, pendingFormula, sharedCells);
                break;
            case biff::kSharedFormula: {
                // Fields as read: the first row, two skipped bytes, the first column, three
                // skipped bytes, and then the token size. The tokens are keyed by the first cell,
                // which the sharing cells name as their anchor.
                const int firstRow = cursor.U16();
                cursor.Skip(2);
                const int firstCol = cursor.U8();
                cursor.Skip(3);
                const std::size_t size = cursor.U16();
                sharedFormulas[{firstRow, firstCol}] = BytesOf(cursor, size);
                break;
            }
            case biff::kString:
                // A STRING with no formula waiting for it is ignored.
                if (pendingRow >= 0)
                {
                    BiffRecordCursor text = ContinuedCursor();
                    std::string value = text.String16();
                    // A non-empty text becomes the cell's value. An empty one keeps only the
                    // formula, and with no formula nothing is placed.
                    if (!value.empty())
                        putFormula(pendingRow, pendingCol, Cell::MakeText(sheet.AddString(std::move(value))), pendingXf,
                                   std::move(pendingFormula));
                    else if (pendingFormula)
                        putFormula(pendingRow, pendingCol, Cell(), pendingXf, std::move(pendingFormula));
                    // Cleared so that a later stray STRING cannot reach this cell again.
                    pendingRow = pendingCol = -1;
                    pendingFormula.reset();
                }
                break;
            default:
                break;
            }
        }
        // Shared formulas are resolved only after the whole sheet, because the SHAREDFMLA record
        // follows the first cell that uses it. The tokens are built relative to each cell's own
        // row and column.
        for (const SharedFormulaCell& shared : sharedCells)
        {
            const auto tokens = sharedFormulas.find({shared.anchorRow, shared.anchorCol});
            // A cell whose anchor has no tokens, or that lies beyond the model's columns, keeps
            // only its result.
            if (tokens == sharedFormulas.end() || shared.col >= Worksheet::kMaxColumns)
                continue;
            auto formula = CellFormula::FromTokens(tokens->second, SheetOfReference(), true, shared.row, shared.col);
            if (!formula)
                continue;
            sheet.SetFormula(shared.row, shared.col, std::move(formula));
            // Covered again, since a cell noted only here may widen the extent.
            cells.Cover(shared.row, shared.col);
        }
        // The used range comes from the cells alone, with the rows extended by UsedRowEnd; the
        // columns ignore DIMENSIONS.
        if (cells.Empty())
            sheet.SetUsedRange(0, 0, 0, 0);
        else
            sheet.SetUsedRange(cells.firstRow, UsedRowEnd(cells, hasDimensions ? &dimensions : nullptr, rowRecordsEnd),
                               cells.firstCol, cells.colEnd);
    }

    // Sheets are read in stream order and their records one after another: what lies before
    // the current record is not needed again.
    void Pass()
    {
        // An empty function is never called. The pointer passed is the start of the current
        // record.
        if (passed_)
            passed_(stream_ + records_.Offset());
        nextPassed_ = records_.Offset() + kPassStep;
    }

    // A sheet's extent is that of its cells; DIMENSIONS, which may be damaged, adds empty rows
    // after them (a table row added and left empty) only as far as ROW records describe rows.
    static int UsedRowEnd(const Extent& cells, const Extent* dimensions, int rowRecordsEnd)
    {
        // Example: the cells end at row 10, DIMENSIONS at 50, and ROW records name row 11 at most
        // (rowRecordsEnd 12), so the range ends at 12. With no ROW record past the cells it stays
        // at 10, and it is never less than the cells' end.
        if (!dimensions)
            return cells.rowEnd;
        return std::max(cells.rowEnd, std::min(dimensions->rowEnd, rowRecordsEnd));
    }

    // The sheet of the workbook's own that a reference index names, where it names one worksheet.
    CellFormula::SheetOfReference SheetOfReference() const
    {
        // The lambda captures this, so it must not outlive the Reader. Indexes are ExternRef
        // positions, and a name comes back only for a single worksheet of an internal SUPBOOK.
        return [this](int index) -> std::optional<std::string> {
            if (index < 0 || index >= static_cast<int>(externs_.size()))
                return std::nullopt;
            const ExternRef& ref = externs_[static_cast<std::size_t>(index)];
            if (ref.supBook >= static_cast<int>(supBookInternal_.size()) || !supBookInternal_[ref.supBook] ||
                ref.firstSheet != ref.lastSheet || ref.firstSheet >= static_cast<int>(sheets_.size()) ||
                sheets_[ref.firstSheet].type != 0)
                return std::nullopt;
            return sheets_[ref.firstSheet].name;
        };
    }

    // The cell's result, with its own formula; a cell of a shared formula is noted for the
    // formula that follows it.
    template <typename PutFormula>
    void ReadFormula(BiffRecordCursor& cursor, PutFormula& put, int& pendingRow, int& pendingCol,
                     std::uint16_t& pendingXf, std::shared_ptr<const CellFormula>& pendingFormula,
                     std::vector<SharedFormulaCell>& sharedCells)
    {
        const int row = cursor.U16(), col = cursor.U16();
        const std::uint16_t xf = cursor.U16();
        std::uint8_t result[8];
        for (std::uint8_t& b : result)
            b = cursor.U8();
        // Any pending STRING target is dropped first, so a STRING only ever applies to the formula
        // just before it.
        pendingRow = pendingCol = -1;
        pendingFormula.reset();
        std::shared_ptr<const CellFormula> formula;
        // The token part is read only when the record holds at least the six skipped bytes and the
        // token size.
        if (cursor.Remaining() >= 8)
        {
            cursor.Skip(6);
            const std::vector<std::uint8_t> tokens = BytesOf(cursor, cursor.U16());
            // A five-byte formula starting with the shared token refers to its anchor cell in
            // bytes 1 to 4 (row, then column, low byte first). The cell is placed now with its
            // result and gets its formula after the sheet is read.
            if (tokens.size() == 5 && tokens[0] == kSharedFormulaToken)
                sharedCells.push_back({row, col, tokens[1] | tokens[2] << 8, tokens[3] | tokens[4] << 8});
            else
                formula = CellFormula::FromTokens(tokens, SheetOfReference());
        }
        // When bytes 6 and 7 are both 0xFF, the result is not a number and byte 0 gives its kind.
        // Anything else is the eight bytes of a double.
        if (result[6] != 0xFF || result[7] != 0xFF)
        {
            double value;
            std::memcpy(&value, result, sizeof value);
            put(row, col, Cell::MakeNumber(value, FormatOf(xf)), xf, std::move(formula));
            return;
        }
        switch (result[0])
        {
        case 0: // the text follows in a STRING record
            pendingRow = row;
            pendingCol = col;
            pendingXf = xf;
            pendingFormula = std::move(formula);
            break;
        // A boolean or error value sits in byte 2.
        case 1:
            put(row, col, Cell::MakeBoolean(result[2] != 0), xf, std::move(formula));
            break;
        case 2:
            put(row, col, Cell::MakeError(result[2]), xf, std::move(formula));
            break;
        default: // an empty text: the formula alone
            if (formula)
                put(row, col, Cell(), xf, std::move(formula));
            break;
        }
    }

    // The token of a cell whose formula is a shared (or an array) formula's: ptgExp.
    static constexpr std::uint8_t kSharedFormulaToken = 0x01;

    // Turns a pending name into a DefinedName only when its whole formula is a single sheet
    // reference: an area token of eleven bytes or a cell token of seven, each starting with a
    // reference index. Any other formula is left out.
    void ResolveNames()
    {
        for (const PendingName& pending : names_)
        {
            const std::vector<std::uint8_t>& f = pending.formula;
            // Reads a 16-bit field at a byte offset, low byte first. The size checks below keep
            // every use inside f.
            const auto u16 = [&](std::size_t at) { return static_cast<int>(f[at] | (f[at + 1] << 8)); };
            if (f.empty())
                continue;
            const std::uint8_t ptg = f[0];
            DefinedName name;
            name.name = pending.name;
            int ixti;
            if ((ptg == 0x3B || ptg == 0x5B || ptg == 0x7B) && f.size() == 11)
            {
                ixti = u16(1);
                name.firstRow = u16(3);
                name.lastRow = u16(5);
                // Only the low 14 bits of each column field are the column.
                name.firstCol = u16(7) & 0x3FFF;
                name.lastCol = u16(9) & 0x3FFF;
            }
            else if ((ptg == 0x3A || ptg == 0x5A || ptg == 0x7A) && f.size() == 7)
            {
                ixti = u16(1);
                // A single cell becomes a one-cell area.
                name.firstRow = name.lastRow = u16(3);
                name.firstCol = name.lastCol = u16(5) & 0x3FFF;
            }
            else
                continue;
            // The reference must name a single sheet of an internal SUPBOOK, and that sheet must
            // be a worksheet (modelIndex not -1). The area's bounds must also be ordered and
            // inside the model's columns.
            if (ixti >= static_cast<int>(externs_.size()))
                continue;
            const ExternRef& ref = externs_[ixti];
            if (ref.supBook >= static_cast<int>(supBookInternal_.size()) || !supBookInternal_[ref.supBook] ||
                ref.firstSheet != ref.lastSheet || ref.firstSheet >= static_cast<int>(sheets_.size()))
                continue;
            name.sheet = sheets_[ref.firstSheet].modelIndex;
            if (name.sheet < 0 || name.firstRow > name.lastRow || name.firstCol > name.lastCol ||
                name.lastCol >= Worksheet::kMaxColumns)
                continue;
            book_.Names().push_back(std::move(name));
        }
    }

    // One mebibyte between calls of passed_.
    static constexpr std::size_t kPassStep = std::size_t(1) << 20;

    BiffRecordReader records_;
    const std::uint8_t* stream_;
    std::size_t size_;
    const std::function<void(const std::uint8_t*)>& passed_;
    std::size_t nextPassed_ = 0;
    std::size_t globalsEnd_ = 0;
    Workbook book_;
    // The shared strings, which every sheet refers to.
    std::shared_ptr<StringTable> sst_ = std::make_shared<StringTable>();
    // The number format kind of each XF, by XF index, given to numeric cells.
    std::vector<NumberFormatKind> xfKinds_;
    // The code of each XF's number format ("" for General and a built-in one of no code).
    std::vector<std::string> xfCodes_;
    std::vector<SheetEntry> sheets_;
    // Whether each SUPBOOK, by index, is the workbook's own.
    std::vector<bool> supBookInternal_;
    std::vector<ExternRef> externs_;
    std::vector<PendingName> names_;
};

} // namespace

Workbook BiffWorkbookReader::Read(const std::uint8_t* stream, std::size_t size,
                                  const std::function<void(const std::uint8_t* readUpTo)>& passed)
{
    // The Reader lives only for this call, which the reference it keeps to passed requires.
    return Reader(stream, size, passed).Run();
}

} // namespace workbook
