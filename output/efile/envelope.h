// The X12 813 envelope of a transmission: the interchange and group
// envelope (ISA, GS, GE, IEA) where the channel needs one (federal channels
// 3 and 5, Quebec mode 5), the transaction set header and trailer (ST, SE)
// and the two REF segments that identify the software and the filer.  The
// identifiers come from the setup stream and the engine's settings.
//
// While ListX12Segments is set, the header opens page "N28" of the print
// queue with group 1000, which lists every segment, and the trailer closes
// the group.
#pragma once

#include <cstdint>

// Starts a transmission of the federal (quebec 0) or the Quebec return:
// with nested non-zero nothing is written; otherwise the listing page, the
// reset of the counters, ISA and GS where the channel has them, and ST.
// Returns 1.
int32_t WriteEnvelopeHeader(int32_t quebec, int32_t nested);

// SE, and GE and IEA where the channel has them; closes the listing group.
// Returns 1, or 0 when a segment of the transmission could not be stored
// (the trailer is then not written).
int32_t WriteEnvelopeTrailer();

// REF*BT (the software's batch identifier) and REF*FN (the filer: the
// station code at the left, the filer number at the right, "0" between, ten
// characters).  Returns the result of the second segment's writer.
int32_t WriteFilerReferences();
