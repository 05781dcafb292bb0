#pragma once
// Loading the rooms, walls and openings of the input sheet "SeznamV$" into the project model.
// Each returns an empty message when the model was loaded; otherwise the message to show:
// a warning (HeatLossMessage::warning) when the model was loaded all the same (air exchanges
// taken rounded), else the refusal, and the model is unchanged.

#include "heatloss/HeatLossMessage.h"

class CData;
class InputSheet;
class ProjectModel;

// What the loader does with a cell that holds no number of its field (TypedNumber.h: "5 000" is
// 5000, "5000x", "4 5" or "20,7" in a whole-number field are none) or a number outside its range
// (InputRanges.h), and with a room without its length or temperature: refuses the sheet, or
// loads it as stored (the input dialog, where the user puts it right; a cell that holds no
// number loads as 0, not given; the calculation refuses such a project).
enum class StoredValues
{
    Checked,
    AsStored
};

// From rows already read. A sheet with more than 98 rooms, 19 walls in a room or 19 openings
// in a wall does not fit the model and is refused; so is one without a column that the
// calculation reads.
HeatLossMessage LoadInputSheet(const InputSheet& sheet, ProjectModel& model,
                               StoredValues values = StoredValues::Checked);
// From the sheet open in data.
HeatLossMessage LoadInputSheet(CData& data, ProjectModel& model);
// From the workbook at path ("Excel 8.0"), opened and closed here.
HeatLossMessage LoadInputSheet(const CString& workbookPath, ProjectModel& model,
                               StoredValues values = StoredValues::Checked);

// Older projects hold a room's air exchange with decimals ("0,5"), while its field takes whole
// m3/h: each such value within the range is replaced in the sheet by the whole number the room
// dialog stores for it ("%.0f"), and one warning names the rooms, what they held and what is
// taken. Empty when no room holds one.
HeatLossMessage TakeAirExchangeFractions(InputSheet& sheet);

// One warning that names each room without its length ("Délka" empty, an error or a formula
// without a value) or its temperature ("TeplotaM" likewise): "místnost 1.01 nemá délku". Such
// a room loads as stored with 0 there, to be put right in the input table. Empty when there is
// none.
HeatLossMessage IncompleteRooms(const InputSheet& sheet);
// The same rooms in the error that refuses the sheet for the calculation, whatever its checks.
HeatLossMessage RoomsNotComputable(const InputSheet& sheet);

// The first cell of the sheet that holds no number of its field or one outside its range, named
// by its element's slots (as the loader counts them) and its field, with the cell's text. Empty
// when every number fits.
HeatLossMessage FirstStoredValueOutOfRange(const InputSheet& sheet);

// The refusal that the loader gives the sheet for its values: FirstStoredValueOutOfRange of the
// sheet as the loader takes it (air exchanges with decimals rounded). Empty when the loader
// takes every value. Readers of the sheet's numbers outside the loader refuse such a sheet too.
HeatLossMessage FirstRefusedValue(const InputSheet& sheet);
