/*
 * Keeps the values the X12 writers share as plain globals, and a table of byte totals reached only
 * through three functions, which pick the row from CurrentPerson at each call, so a change of
 * person changes the total they act on.
 */
#include "output/efile/x12state.h"

#include "person/personslots.h"

const char* TiaCodePrefix = "";
uint8_t X12PrefixLetter = 0;
uint8_t ListX12Segments = 0;
int32_t FilingChannel = 0;
uint32_t X12SegmentCount = 0;
int32_t EnvelopeSegmentCount = 0;
uint32_t DeletedSegmentCount = 0;
uint8_t X12StoreFailed = 0;

namespace {

// By person slot, then jurisdiction.
uint32_t g_transmissionBytes[2][2] = {};

int PersonIndex() { return CurrentPerson == 1 ? 1 : 0; }
// Anything but 1 counts as 0, which keeps the index inside the table.
int JurisdictionIndex(int32_t jurisdiction) { return jurisdiction == 1 ? 1 : 0; }

}  // namespace

void ResetX12Counters() {
  X12SegmentCount = 0;
  EnvelopeSegmentCount = 0;
  DeletedSegmentCount = 0;
  X12StoreFailed = 0;
}

uint32_t TransmissionByteCount(int32_t jurisdiction) {
  return g_transmissionBytes[PersonIndex()][JurisdictionIndex(jurisdiction)];
}

uint32_t AddTransmissionBytes(int32_t jurisdiction, uint32_t count) {
  uint32_t& total = g_transmissionBytes[PersonIndex()][JurisdictionIndex(jurisdiction)];
  total += count;
  return total;
}

void ResetTransmissionBytes(int32_t jurisdiction) {
  g_transmissionBytes[PersonIndex()][JurisdictionIndex(jurisdiction)] = 0;
}
