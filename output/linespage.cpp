/*
 * Packs the current person's reported results densely in entry order, so a column tells nothing
 * about the entry number.
 */
#include "output/linespage.h"

#include "output/pagewriter.h"
#include "person/personslots.h"

namespace {

constexpr int kColumns = 6;
constexpr uint16_t kNumberField = 1;
constexpr uint16_t kAmountField = 11;
constexpr uint16_t kLinesGroup = 1;

}  // namespace

void WriteLinesPageT99() {
  BeginPage("T99", 0, 0);
  BeginGroup(kLinesGroup);
  int written = 0;
  for (int entry = 0; entry < kResultLines; ++entry) {
    const int64_t amount = CurResults[entry];
    if (amount == 0 || amount == kEmptyAmount || amount == kNotComputed) continue;
    // Skipped entries do not advance written: the eighth printed one (written 7) gets column 1,
    // fields 2 and 12.
    const uint16_t column = static_cast<uint16_t>(written % kColumns);
    PutSmallNumberAlways(static_cast<uint16_t>(kNumberField + column), entry);
    PutAmountAlways(static_cast<uint16_t>(kAmountField + column), amount);
    ++written;
  }
  EndGroup(kLinesGroup);
}
