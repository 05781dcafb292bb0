#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace workbook
{

// The formula of a cell as a workbook holds it: its parsed tokens (BIFF8), each reference a
// reference of the cell itself, none to a shared formula. A reference to another sheet names
// that sheet, so that the formula stays the same whatever order the sheets of the workbook it is
// written into have. Kept with its cell, which holds the formula's result.
class CellFormula
{
public:
    // Where a reference to another sheet lies in the tokens, and the sheet it names.
    struct SheetReference
    {
        std::uint16_t at = 0; // of the token's sheet index, a byte after the token
        std::string sheet;
        friend bool operator==(const SheetReference&, const SheetReference&) = default;
    };

    // The sheet of a workbook's own that a reference index of the file names (EXTERNSHEET).
    using SheetOfReference = std::function<std::optional<std::string>(int index)>;
    // The formula of the tokens of a cell's FORMULA record (shared: the tokens of the shared
    // formula it refers to, whose relative references count from the cell at row, col). None
    // where the tokens hold what the engine cannot keep valid in the workbook it writes: a
    // defined name, an array, a reference to another workbook or across sheets, a token it does
    // not know, or tokens cut short.
    static std::shared_ptr<const CellFormula> FromTokens(std::span<const std::uint8_t> tokens,
                                                         const SheetOfReference& sheetOf, bool shared = false,
                                                         int row = 0, int col = 0);

    // The tokens to write, each reference to another sheet by the index indexOf gives its sheet;
    // none where one of the sheets is gone from the workbook.
    std::optional<std::vector<std::uint8_t>> TokensFor(const std::function<int(const std::string&)>& indexOf) const;
    const std::vector<std::uint8_t>& Tokens() const { return tokens_; }
    const std::vector<SheetReference>& Sheets() const { return sheets_; }

    friend bool operator==(const CellFormula&, const CellFormula&) = default;

private:
    std::vector<std::uint8_t> tokens_;
    std::vector<SheetReference> sheets_;
};

} // namespace workbook
