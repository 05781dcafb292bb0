#pragma once
// What a bill of materials is made from: the circuits of its design kind as the bill takes them
// (labels, areas, pipe lengths, pipe, segments, manifolds, to the tenth the design stores them,
// and the floor's build-ups), condensed into one text. A bill keeps the text of the design it
// was made from in the project's header; when the stored design gives another text, the design
// has changed since and the bill no longer is its bill.

#include "platform/core/CString.h"

#include <vector>

class CData;
class CMistPodlahVytap;

CString BillDesignBasis(const std::vector<CMistPodlahVytap*>& rooms, int designKind);
// The header column ("DataAkce$") that keeps the basis of the kind's bill.
const char* BillBasisColumn(int designKind);
// The basis kept for the kind's bill in the open header sheet; empty when none is kept (a bill of
// an older program, or none made).
CString KeptBillBasis(CData& header, int designKind);
// True when a bill of the kind was made from another design than the rooms hold.
bool BillIsOfAnotherDesign(CData& header, const std::vector<CMistPodlahVytap*>& rooms, int designKind);
