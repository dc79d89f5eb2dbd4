// Process-wide state of the X12 813 transmission being written: the segment
// counters, the TIA code prefix, the listing switch, the filing channel and
// the per-person byte counts.  The envelope header resets the counters of a
// transmission; nothing else does.
#pragma once

#include <cstdint>

// The current TIA code prefix text; the empty text by default.  Form
// routines point it at a one-letter text for the elements they write and
// back at the empty text afterwards (cTiaPrefix does both as a scope).  A
// null prefix reads as the empty text.
extern const char* TiaCodePrefix;

// The letter the segment builder writes after the first separator of a
// segment (0 for none); kept by cTiaPrefix together with TiaCodePrefix.
extern uint8_t X12PrefixLetter;

// When set, every segment is also listed on the person's print queue.
extern uint8_t ListX12Segments;

// The e-filing channel of the transmission being analysed or written (0
// while none).  The output slots store the transmissions of channels 3 and 5
// without a record header.
extern int32_t FilingChannel;

// Segments stored so far in the transmission being written.
extern uint32_t X12SegmentCount;
// Segments left out of the numbering of the segment edit records (the
// envelope's, for the channels that do not number them).  Signed: the
// corrections of some channels take it below zero.
extern int32_t EnvelopeSegmentCount;
// Segments that an edit record deleted or replaced.
extern uint32_t DeletedSegmentCount;

// Set when a segment could not be appended to the transmission: from then
// on nothing more is stored, and the trailer reports the transmission as
// failed instead of writing a count that leaves the segment out.
extern uint8_t X12StoreFailed;

// Resets the counters and the failure mark at the start of a transmission.
void ResetX12Counters();

// Bytes stored for the current person's transmission of jurisdiction (0
// federal, 1 Quebec), terminators included.
uint32_t TransmissionByteCount(int32_t jurisdiction);
// Adds count to it and returns the new total.
uint32_t AddTransmissionBytes(int32_t jurisdiction, uint32_t count);
// Sets the current person's count of jurisdiction to 0.
void ResetTransmissionBytes(int32_t jurisdiction);
