#include "common/StoredFigure.h"

#include "common/CommonRoutines.h"
#include "datalib/CData.h"
#include "platform/core/NumberText.h"

#include <cmath>

int StoreFigure(CData& data, int col, const char* format, double value, int row)
{
    CString text;
    text.Format(format, std::isfinite(value) ? value : 0.0);
    if (!std::isfinite(value) || NumberText::ToDouble(LocalizeDecimalSeparator(text).str()) == value)
        return data.SetStringValue(col, text, row);
    return data.SetStoredValue(col, COleVariant(value), row);
}
