#include "quebec/schedules/quebusiness.h"

#include <cstdio>
#include <cstring>
#include <optional>

#include "calc/farmloss.h"
#include "clientdata/clientctx.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personkey.h"
#include "output/efile/tiafields.h"
#include "output/efile/x12segment.h"
#include "output/efile/x12state.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/pages/quea66.h"

namespace {

constexpr int32_t kForm32000 = 32000;

constexpr uint32_t kPrint = 0x01;
constexpr uint32_t kSummary = 0x04;
constexpr uint32_t kEfile = 0x08;
constexpr uint16_t kSummaryBase = 12000;

constexpr int kIdValueHobbyFarm = 47;  // 1: farming is not a chief source of income
constexpr uint32_t kHobbyFarmYes = 1;
constexpr int64_t kStatementsBitPartnership = 0x2;  // bit of result 556 that writes TIA 341
constexpr int kKeyForm32000Count = 97 * 4;          // PersonFormCounts entry 97

// One statement text as a TIA element: special characters blanked, at most
// 16 characters, right-aligned in 16.
void WriteLineText(uint32_t number, const char* text) {
  if (!text || text[0] == 0) return;
  char cut[17];
  std::snprintf(cut, sizeof cut, "%s", text);
  BlankSpecialChars(cut, nullptr, 1);
  char aligned[17];
  std::snprintf(aligned, sizeof aligned, "%16s", cut);
  WriteTiaText16(number, aligned);
}

}  // namespace

void CalcQueBusinessIncome(uint32_t flags) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;

  const int64_t line23 = r[kQueForm32000Line23BusinessIncome];
  const int64_t line24 = r[kQueForm32000Line24BusinessIncome];
  const int64_t line25 = r[kQueForm32000Line25BusinessIncome];
  const int64_t line26 = r[kQueForm32000Line26BusinessIncome];
  const int64_t s = line23 + line24 + line25 + line26 - r[kResPageA66AmountPreviousCall];

  // Line 28: the slips' footnote amounts as the pass left them, with the
  // line's override applied to this call's own copy, so that an additive
  // override counts once however often the lines are worked out.
  int64_t line28 = r[kQueForm32000Line28FootnoteCodeAmounts];
  GetLineOverride(kForm32000, 28, &line28);

  // Line 29: a farming loss of a hobby farm takes the limited amount off;
  // any other loss that the farming result does not cover goes through the
  // restricted farm loss.
  const int64_t farming = r[kQueForm32000Line29LimitedPartnershipIncome];
  const int64_t limited = r[kResQueHobbyFarmAmountLimited];
  int64_t line29 = farming;
  if (line24 < 0 && limited < 0 && CurIdNumbers[kIdValueHobbyFarm] == kHobbyFarmYes) {
    line29 = farming - limited;
  } else if (limited + line24 < 0) {
    int64_t unused = 0;
    CalcRestrictedFarmLoss(0, farming, &unused, &line29, &unused, 0);
  }
  r[kResEntry1050] = line29 + line28;

  int64_t total = line29 + line28 + s;
  GetLineOverride(kFormTP1, 164, &total);
  r[kResPageA66AmountPreviousCall] = outQueA66(total, 0);

  if (flags == 0) {
    // The total already holds the override: only a replacing one again.
    r[kQueLine164BusinessIncomeTotal] = total;
    GetReplacingLineOverride(kFormTP1, 164, &r[kQueLine164BusinessIncomeTotal]);
    return;
  }

  if (flags & kPrint) {
    const cStatementSet* set = p.statementSet;
    const bool setDiffers = set != nullptr && set->entryCount != set->rentalCount;
    if (r[kResBusinessStatementsTotalType1341] != 0 || r[kLine122PartnershipIncome] != 0 || farming != 0 ||
        setDiffers || r[kQueLine164BusinessIncomeTotal] != 0) {
      SetKeyWord(p.keyArea, kKeyForm32000Count, KeyWord(p.keyArea, kKeyForm32000Count) + 1);
    }
    p.QueSchedulePageCount2 += 1;
  }

  // The e-filing prefix "L" while the lines are written; the caller's prefix
  // comes back after.
  std::optional<cTiaPrefix> prefix;
  if ((flags & kEfile) != 0) prefix.emplace('L');
  const uint16_t base = (flags & kSummary) ? kSummaryBase : 0;
  PutAmount(base + 13, r[kQueForm32000Line13GrossBusinessIncome]);
  PutAmountFlags(base + 23, line23 - r[kResPageA66AmountPreviousCall], kFlagNegativeAllowed);
  PutAmount(base + 14, r[kResQueGrossFarmingFishing]);
  PutAmountFlags(base + 24, line24, kFlagNegativeAllowed);
  PutAmount(base + 15, r[kQueForm32000Line15GrossProfessionalIncome]);
  PutAmountFlags(base + 25, line25, kFlagNegativeAllowed);
  PutAmount(base + 16, r[kQueForm32000Line16GrossCommissionIncome]);
  PutAmountFlags(base + 26, line26, kFlagNegativeAllowed);

  if (flags & kEfile) {
    static constexpr uint32_t kTextNumbers[5] = {231, 241, 251, 261, 291};
    for (int i = 0; i < 5; ++i) {
      WriteLineText(kTextNumbers[i], p.QueBusinessLineTexts[i][0]);
      WriteLineText(kTextNumbers[i] + 1, p.QueBusinessLineTexts[i][1]);
    }
    if (r[kResBitStatementsEngine] & kStatementsBitPartnership) WriteTiaNumber("341", 1, nullptr);
    if (r[kQueForm32000Line13GrossBusinessIncome] != 0 || line23 != 0 || p.QueBusinessStatementKinds != 0)
      PutAmount(233, r[kResPartnershipForeignIncomeKinds1]);
  }

  if (flags & kPrint) PutAmount(base + 27, s);
  PutAmount(base + 28, line28);
  PutAmountFlags(base + 29, line29, kFlagNegativeAllowed);
  PutAmountFlags(base + 34, total, kFlagNegativeAllowed);
}
