#pragma once
// The process-wide list of pipe spacing series. The application owns the series: it fills the
// list with the defaults before the floor settings first open, sets them back for every project
// opened or made, and frees them at exit.

#include <vector>

class CRoztece;

std::vector<CRoztece*>& SpacingSeriesList();

// Fills an empty list with the two default series (0.075 to 0.3 in use, 0.05 to 0.3 not).
void FillDefaultSpacingSeries();

// Deletes every series and empties the list.
void FreeSpacingSeriesList();

// The two default series again, whatever the list held: a project opened or made starts from
// them, never from the series of the project before.
void RestoreDefaultSpacingSeries();
