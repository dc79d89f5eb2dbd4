/*
 * Reads the current person's exploration expenses and mining credit entries from the client data,
 * and writes the unused credits to next-year history. ReadEntries returns its sums by value; the
 * caller works out what was consumed and hands the same Entries to WriteCarryForwardHistory.
 */
#include "provincial/provinces/miningcredit.h"

#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "investments/history.h"
#include "person/personslots.h"
#include "provincial/provstate.h"

using namespace provstate;

namespace miningcredit {

namespace {

constexpr uint16_t kVarMineExplCF = 14353;
constexpr uint16_t kVarMineExplCB = 14354;
constexpr uint16_t kVarProvResExp = 14397;
constexpr int32_t kSlipSection = 92;
constexpr int32_t kNewBalanceNumber = 6;

bool InCodes(int32_t code) { return code >= 0 && code < kCodes; }

}  // namespace

Entries ReadEntries(int32_t province) {
  Entries e;
  const int32_t slot = Slot();
  const PersonRecord& p = PersonSlots[slot];
  if (!AbsentUnderSavedContext(kSlipSection)) {
    // The loop moves through sections, so the caller's section context is saved around it and put
    // back when there was one.
    SavedSectionCtx* saved = SaveSectionCtx();
    for (int32_t mode = kSectionFirst; GetSection(slot, kSlipSection, mode); mode = kSectionNext)
      ForEachSectionItem(kVarProvResExp, [&](const FieldValue& f) {
        if (f.companionChoice == province) e.expenses += f.amount;
      });
    if (saved) RestoreSectionCtx(&saved);
  }
  ForEachCreditSection([&](int32_t) {
    ForEachSectionItem(kVarMineExplCF, [&](const FieldValue& f) {
      e.carriedForward += f.amount;
      // The code check guards the array index only: an amount with a code outside 0 to 7 still
      // counts in carriedForward.
      if (InCodes(f.companionChoice)) e.forwardByCode[f.companionChoice] += f.amount;
    });
    ForEachSectionItem(kVarMineExplCB, [&](const FieldValue& f) {
      if (InCodes(f.companionChoice)) e.backByCode[f.companionChoice] += f.amount;
    });
    e.lastSeparateResMark =
        SectionValues.integers[kSlotSeparateRes] == kSeparateResValue && p.SpouseNonResidentMark != 0 ? 1 : 0;
  });
  return e;
}

void WriteCarryForwardHistory(const Entries& e, int32_t firstCode, int32_t lastCode, int64_t consumed,
                              int64_t yearCredit) {
  const int32_t slot = Slot();
  for (int32_t code = firstCode; code <= lastCode; ++code) {
    if (!InCodes(code)) continue;
    // With 100, 200 and 50 under codes 3 to 5 and 250 consumed, code 3 keeps nothing, code 4 keeps
    // 50 and code 5 keeps 50.
    const int64_t rest = PositiveDiff(e.forwardByCode[code], consumed);
    if (rest != 0) AddHistAmountInt(slot, kVarMineExplCF, rest, 0, 0, code);
    consumed = PositiveDiff(consumed, e.forwardByCode[code]);
  }
  // Consumption left over from the older codes reduces the year's credit; at equality nothing is
  // written.
  if (consumed < yearCredit) AddHistAmountInt(slot, kVarMineExplCF, yearCredit - consumed, 0, 0, kNewBalanceNumber);
}

}  // namespace miningcredit
