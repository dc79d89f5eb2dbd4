#include "federal/carryback.h"

#include <algorithm>
#include <cstdio>

#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/identification.h"
#include "output/pagewriter.h"
#include "person/capgainsarea.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kForm19100 = 19100;
constexpr int32_t kForm19000 = 19000;
constexpr int32_t kSectionLossCarryBack = 66;
constexpr uint16_t kFieldCarryBackKind = 12330;  // Carry-Back
constexpr uint16_t kFieldRequests = 14646;       // Amounts.cb, companion: the year
constexpr uint32_t kFlagPrint = 0x01;
constexpr uint32_t kFlagEfile = 0x08;
constexpr int32_t kKinds = 5;
constexpr int32_t kYears = 3;  // index n: the tax year less n + 1

// The telephone text of the identification: the office number for print
// choices 2 and 4, the home number for 1 and 3.
constexpr int kIdTextPhoneOffice = 7;

int64_t FZ(int64_t amount) { return amount > 0 ? amount : 0; }

// A form 19100 line through its override.
int64_t Line19100(int32_t line, int64_t amount) {
  GetLineOverride(kForm19100, line, &amount);
  return amount;
}

// Form 19100 as the year's results make it: index = line number.
struct LossForm {
  int64_t line[65] = {};
  int64_t farmFishLosses = 0;
  int64_t farmFishIncomes = 0;
  int64_t farmFishLoss = 0;  // F
};

LossForm ComputeLossForm(const int64_t* r) {
  LossForm f;
  int64_t* l = f.line;
  l[5] = Line19100(5, r[kResEmploymentIncomeTotal] - r[kLine231ClergyResidenceDeduction] - r[kLine207] -
                          r[kLine212UnionDues] - r[kLine229DeductionsTotal]);
  l[6] = Line19100(6, FZ(-l[5]));
  l[7] = Line19100(7, r[kLine120TaxableDividends] - r[kResRepaidAmountCode5] - r[kResCnil6808ItemC] -
                          r[kResCnil6808ItemB] - r[kLine221CarryingCharges] + r[kLine121InterestIncome]);
  l[8] = Line19100(8, FZ(-l[7]));
  l[9] = Line19100(9, r[kLine122PartnershipIncome]);
  l[10] = Line19100(10, FZ(-l[9]));
  l[11] = Line19100(11, r[kLine126NetRentalIncome]);
  l[12] = Line19100(12, FZ(-l[11]));
  const int businessLines[] = {kLine135NetBusinessIncome, kLine137NetProfessionalIncome,
                               kLine139NetCommissionIncome, kLine141NetFarmingIncome, kLine143NetFishingIncome};
  for (int i = 0; i < 5; ++i) {
    const int32_t income = 13 + 2 * i;
    l[income] = Line19100(income, FZ(r[businessLines[i]]));
    l[income + 1] = Line19100(income + 1, FZ(-r[businessLines[i]]));
  }
  l[23] = Line19100(23, FZ(r[kLine127TaxableCapitalGains]));
  l[63] = Line19100(63, r[kLine147]);
  l[62] = Line19100(62, FZ(r[kLine253NetCapitalLosses]));
  l[24] = Line19100(24, FZ(r[kLine254CapitalGainsDeduction]));
  l[25] = Line19100(25, FZ(r[kLine217BusinessInvestmentLoss]));
  l[49] = Line19100(49, FZ(r[kLine244]));
  l[26] = Line19100(26, FZ(r[kLine248Deduction]));
  l[64] = Line19100(64, FZ(r[kLine250OtherPaymentsDeduction]));
  l[27] = Line19100(27, FZ(r[kLine249SecurityOptionsDeductions]));
  l[28] = Line19100(28, FZ(r[kResProvLine6054Total] + r[kResEntry215]));
  l[29] = Line19100(29, FZ(r[kLine113OldAgeSecurity] + r[kLine129RrspIncome] + r[kLine115OtherPensions] +
                           r[kLine114CppQppBenefits] + r[kLine119] + r[kLine130OtherIncome] +
                           r[kLine128SupportPaymentsReceived]));
  l[30] = Line19100(30, FZ(l[29]) + FZ(l[11]) + FZ(l[9]) + FZ(l[7]) + FZ(l[5]) + l[63] + l[23] + l[21] + l[19] +
                            l[17] + l[15] + l[13]);
  l[31] = Line19100(31, FZ(r[kLine253NetCapitalLosses]) + FZ(r[kLine250OtherPaymentsDeduction]) + l[27] + l[26] +
                            l[49] + l[25] + l[24] + l[22] + l[20] + l[18] + l[16] + l[14] + l[28] + l[12] + l[10] +
                            l[8] + l[6]);
  l[32] = Line19100(32, r[kLine220SupportPaymentsDeducted] - r[kResRepaidAmountCode5] - r[kResCnil6808ItemC] -
                            r[kResCnil6808ItemB] - r[kResRepaidAmountCode4] + r[kResAttendantCare] + r[kLine209] +
                            r[kLine214ChildCare] + r[kLine235SocialBenefitsRepayment] + r[kLine208] +
                            r[kLine219MovingExpenses] + r[kLine222CppQppContributions] + r[kLine232OtherDeductions]);
  l[33] = Line19100(33, PositiveDiff(l[30], l[32]));
  l[35] = Line19100(35, PositiveDiff(l[31], l[33]));

  // Farming and fishing: the loss left after the incomes of those kinds.
  f.farmFishLosses = FZ(-r[kLine143NetFishingIncome]) + FZ(-r[kLine141NetFarmingIncome]);
  f.farmFishIncomes = FZ(r[kLine143NetFishingIncome]) + FZ(r[kLine141NetFarmingIncome]);
  f.farmFishLoss = PositiveDiff(f.farmFishLosses, f.farmFishIncomes);
  l[40] = Line19100(40, std::min(l[35], f.farmFishLoss));
  l[42] = Line19100(42, PositiveDiff(l[35], l[40]));
  return f;
}

// One kind of loss: its form 19000 lines (the tax year less 3, less 2,
// less 1) and the results entry of its rest (-1: none).
struct KindLines {
  int32_t kind;
  int32_t lines[kYears];
  int rest;
};
constexpr KindLines kKindLines[kKinds] = {
    {3, {6625, 6626, 6627}, kResLossCarryBackKind3},
    {2, {6630, 6631, 6632}, kResLossCarryBackKind2},
    {5, {6636, 6637, 6638}, kResLossCarryBackKind5},
    {4, {6642, 6643, 6644}, -1},
    {1, {6648, 6649, 6650}, kResLossCarryBackKind1},
};

// The requests of section 66 by kind (1 to 5) and year (the tax year less
// n + 1); a later request for the same kind and year replaces the earlier
// one.  Other kinds and years are ignored; a negative request counts as 0.
struct Requests {
  int64_t amount[kKinds + 1][kYears] = {};
};

Requests ReadRequests(int32_t person) {
  Requests q;
  // Most people make no requests (person is the current one).
  if (AbsentUnderSavedContext(kSectionLossCarryBack)) return q;
  SavedSectionCtx* saved = SaveSectionCtx();
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionLossCarryBack, mode); mode = kSectionNext) {
    if (GetField(person, kFieldCarryBackKind, kFieldRestart | kFieldInSection) == 0) continue;
    const int32_t kind = CurrentField.integer;
    if (kind < 1 || kind > kKinds) continue;
    for (int32_t m = kFieldRestart | kFieldInSection; GetField(person, kFieldRequests, m) != 0; m = kFieldInSection) {
      for (int32_t n = 0; n < kYears; ++n) {
        if (CurrentField.companionInteger != YearParams.PriorYears[n]) continue;
        q.amount[kind][n] = FZ(CurrentField.amount);
      }
    }
  }
  if (saved) RestoreSectionCtx(&saved);
  return q;
}

// The amounts applied to the three years of one kind, the third previous
// year first, each limited to what the earlier years left and then
// replaced by the user's override of its line.  What remains and the rest
// never go below 0, even when an override exceeds the loss.
struct Applied {
  int64_t years[kYears] = {};  // index n: the tax year less n + 1
  int64_t total = 0;
  int64_t rest = 0;
};

Applied ApplyKind(const KindLines& k, int64_t available, const int64_t* requested) {
  Applied a;
  int64_t remaining = FZ(available);
  for (int32_t i = 0; i < kYears; ++i) {
    const int32_t n = kYears - 1 - i;
    int64_t applied = std::min(remaining, requested[n]);
    GetLineOverride(kForm19000, k.lines[i], &applied);
    a.years[n] = applied;
    a.total += applied;
    remaining = FZ(remaining - applied);
  }
  a.rest = FZ(available - a.total);
  return a;
}

void PutKindLines(const KindLines& k, const Applied& a) {
  for (int32_t i = 0; i < kYears; ++i) PutAmount(static_cast<uint16_t>(k.lines[i]), a.years[kYears - 1 - i]);
}

const char* Text(const PersonRecord& p, int index) { return p.IdTexts[index] ? p.IdTexts[index] : ""; }

void PutIdentification(const PersonRecord& p) {
  char text[256];
  std::snprintf(text, sizeof text, "%s, %s", Text(p, kIdTextLastName), Text(p, kIdTextFirstName));
  PutText(162, text);
  PutText(1, Text(p, kIdTextSin));
  PutText(2, Text(p, kIdTextStreet));
  const char* province = ProvinceAbbrev(p.IdNumbers[kIdValueProvince]);
  std::snprintf(text, sizeof text, "%s   %s   %s", Text(p, kIdTextCity), province ? province : "",
                Text(p, kIdTextPostCode));
  PutText(3, text);
}

void PutLossForm(const LossForm& f) {
  const int64_t* l = f.line;
  for (uint16_t line = 5; line <= 12; ++line) PutAmount(line, FZ(l[line]));
  for (uint16_t line = 13; line <= 23; ++line) PutAmount(line, l[line]);
  for (uint16_t line : {63, 62, 24, 25, 49, 26, 64, 27, 28}) PutAmount(line, l[line]);
  PutAmount(29, FZ(l[29]));
  PutAmount(30, l[30]);
  PutAmount(31, l[31]);
  PutAmount(32, l[32]);
  PutAmount2(33, 34, l[33]);
  PutAmount(35, l[35]);
  PutAmount(40, l[40]);
  PutAmountAlways(42, l[42]);
}

// Puts ReturnJurisdiction back to the federal return on every way out.
class FederalJurisdiction {
 public:
  FederalJurisdiction() = default;
  ~FederalJurisdiction() { ReturnJurisdiction = 0; }
  FederalJurisdiction(const FederalJurisdiction&) = delete;
  FederalJurisdiction& operator=(const FederalJurisdiction&) = delete;
};

}  // namespace

void CalcLossCarryBack(int32_t flags) {
  FederalJurisdiction federal;
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;
  const int32_t person = CurrentPerson == 1 ? 1 : 0;

  const LossForm form = ComputeLossForm(r);
  ReturnJurisdiction = 0;

  // The loss available by kind, in the order of kKindLines.
  const int64_t lppLoss = std::min(FZ(-p.FedCapGains.RowGain(kScheduleRowLpp)), p.FedCapGains.LppLossCarryForward);
  const int64_t available[kKinds] = {form.line[42], form.line[40], FZ(-r[kForm3000Line199CapGainsSchedule]), lppLoss,
                                     r[kResRestrictedFarmLoss1033]};
  const Requests requests = ReadRequests(person);
  Applied applied[kKinds];
  for (int32_t k = 0; k < kKinds; ++k) {
    applied[k] = ApplyKind(kKindLines[k], available[k], requests.amount[kKindLines[k].kind]);
    if (kKindLines[k].rest >= 0) r[kKindLines[k].rest] = applied[k].rest;
  }
  p.LppCarryBackApplied = applied[3].total;

  // Written in the last repeat of the pass, and by the e-filing call
  // whatever the pass left in LastPass (a Quebec pass stopped at its limit
  // leaves 0).
  const uint32_t f = static_cast<uint32_t>(flags);
  const bool hasSection = p.sectionCounts[kSectionLossCarryBack] != 0;
  if (LastPass == 0 && (f & kFlagEfile) == 0) return;
  if (form.line[35] == 0 && !hasSection) return;
  const bool print = (f & kFlagPrint) != 0;
  const uint8_t noSection = hasSection ? 0 : 1;

  if (print) {
    BeginPage("S52", 0, noSection);
    p.LossCarryBackPageCount += 1;
    p.SituationFlags[kCountLossCarryBack] += 1;
    PutIdentification(p);
    PutLossForm(form);
  }
  PutKindLines(kKindLines[0], applied[0]);
  if (print) {
    PutAmount2(46, 47, applied[0].total);
    PutAmount(48, r[kResLossCarryBackKind3]);
    BeginPage("S53", 0, noSection);
    PutAmount(36, form.farmFishLosses);
    PutAmount(37, form.farmFishIncomes);
    PutAmount(38, form.farmFishLoss);
    PutAmount(54, form.line[40]);
  }
  PutKindLines(kKindLines[1], applied[1]);
  if (print) {
    PutAmount2(58, 59, applied[1].total);
    PutAmount(60, r[kResLossCarryBackKind2]);
  }
  PutKindLines(kKindLines[2], applied[2]);
  if (print) {
    PutAmount(5, available[2]);
    PutAmount2(10, 100, applied[2].total);
    PutAmount(110, r[kResLossCarryBackKind5]);
  }
  PutKindLines(kKindLines[3], applied[3]);
  if (print) {
    const int64_t carried = p.FedCapGains.LppLossCarryForward;
    PutAmount(13, carried);
    PutAmount2(17, 18, applied[3].total);
    PutAmount(19, PositiveDiff(carried, applied[3].total));
    PutAmount(20, r[kResRestrictedFarmLoss1033]);
  }
  PutKindLines(kKindLines[4], applied[4]);
  if (print) {
    PutAmount2(24, 25, applied[4].total);
    PutAmount(26, r[kResLossCarryBackKind1]);
    const uint32_t phoneChoice = p.IdNumbers[kIdValuePrintPhone];
    if (phoneChoice == 2 || phoneChoice == 4) PutText(34, Text(p, kIdTextPhoneOffice));
    else if (phoneChoice == 1 || phoneChoice == 3) PutText(34, Text(p, kIdTextPhone));
  }
  PutDateOrToday(6655);
}
