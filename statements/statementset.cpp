#include "statements/statementset.h"

#include "clientdata/clientdoc.h"
#include "common/money.h"
#include "common/textbuf.h"
#include "person/personslots.h"
#include "person/resultlines.h"

// PLACEHOLDER of the business statements (see the header).
void CalcStatements(uint32_t, uint32_t) {}
bool AddTypeTotals(int32_t, int32_t, int64_t*, int64_t*, int64_t*) { return false; }
void StatementGainTotals(int64_t* first, int64_t* second) {
  if (first) *first = 0;
  if (second) *second = 0;
}
void EmplExpenses(int32_t, int32_t, int32_t, int32_t) {}
void CalcDuesRebates() {}
void CollectCcaClasses() {}
void FreeCcaClasses(int32_t) {}
bool CountStatements() { return false; }

// PLACEHOLDER of the statement set's counts (see the header).
void StatementSetCounts(uint32_t counts[3]) { counts[0] = counts[1] = counts[2] = 0; }

// PLACEHOLDER of the statement name line (see the header).
void outFishingVessel(cClientDocBase* doc, int32_t statementType, cTextLines& lines, char) {
  if (!doc) return;
  constexpr int32_t kFishingStatement = 4;
  constexpr int kSlotBusinessId = 0;
  if (statementType != kFishingStatement) {
    const char** texts = doc->SectionTexts();
    if (texts && texts[kSlotBusinessId]) lines.Append(texts[kSlotBusinessId], 0, ' ');
    return;
  }
  constexpr uint16_t kFishBoat = 13619;
  constexpr uint16_t kCfvLicence = 13620;
  if (doc->FindField(kFishBoat, kFindRestart | kFindInSection)) lines.Append(doc->CurrentItem()->text, 0, ' ');
  if (doc->FindField(kCfvLicence, kFindRestart | kFindInSection)) {
    lines.Append(" ", 0, ' ').Append(doc->CurrentItem()->text, 0, ' ');
  }
}

// PLACEHOLDER of the list of zero statements (see the header).
void ListZeroStatements(cStatementSet*) {}

// PLACEHOLDER of the rebate remainder (see the header).
int64_t CalcRebateRemainder(uint32_t) {
  constexpr double kRebateIncomeRate = 0.06;
  constexpr int64_t kRebateCeiling = 750'00;
  const int64_t rebate = CurResults[kResRebateAmountCalcRebateRemainder];
  const int64_t least = MinAmount(3, rebate, ApplyRate(CurResults[kQueLine100], kRebateIncomeRate), kRebateCeiling);
  return PositiveDiff(rebate, least);
}

