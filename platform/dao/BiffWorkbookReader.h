#pragma once

#include "platform/dao/Workbook.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace workbook
{

// Turns a BIFF8 workbook stream into a Workbook: worksheets with their cells and used
// ranges, the date system and the names that refer to one range of one sheet.
// Charts, macros and formatting other than date and currency formats are left out.
// A damaged stream throws WorkbookError; nothing it holds can make the reader loop or overrun.
class BiffWorkbookReader
{
public:
    // passed, when given, hears as the read goes on that the stream before a byte is read and
    // no longer needed.
    static Workbook Read(const std::uint8_t* stream, std::size_t size,
                         const std::function<void(const std::uint8_t* readUpTo)>& passed = {});
};

} // namespace workbook
