#include "federal/cppei.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

#include "calc/rounds.h"
#include "clientdata/clientdoc.h"
#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/streamindex.h"
#include "common/dates.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "investments/t4slips.h"
#include "output/pagewriter.h"
#include "person/personslots.h"

namespace {

constexpr uint32_t kQuebecCode = 1;

// Identification values read here (positions of IdNumbers).
constexpr int kIdValueMonthOV = 10;       // CPP/QPP-Month-OV
constexpr int kIdValuePensionMethod = 42;  // CPP/QPP-Method

// Contribution methods that contribute on elected or special earnings.
constexpr uint32_t kMethodElectedTwoEmployers = 12;
constexpr uint32_t kMethodSpecial = 14;

// Bankruptcy values: the return before the bankruptcy, the one after it,
// and a discharged bankrupt with no overpayment.
constexpr uint32_t kPreBankruptReturn = 1;
constexpr uint32_t kPostBankruptReturn = 2;
constexpr uint32_t kBankruptNoRefund = 3;

// Variables of the user's worksheet amounts, and their companion codes.

// Pre-bankruptcy information codes: the CPP worksheet and the EI one, and
// the amounts they keep.
constexpr int32_t kCppInformation = 3;
constexpr int32_t kEiInformation = 5;
constexpr int32_t kKeepPensionable = 1;
constexpr int32_t kKeepElected = 2;
constexpr int32_t kKeepSelfEmployed = 4;
constexpr int32_t kKeepInsurable = 6;
constexpr int32_t kKeepDeducted = 7;
constexpr int32_t kKeepLine308 = 8;
constexpr int32_t kKeepLine421 = 9;
constexpr int32_t kKeepQppOverpayment = 11;
constexpr int32_t kKeepLine312 = 12;
constexpr int32_t kKeepPremiums = 17;
constexpr int32_t kAdd = 1;
constexpr int32_t kSubtractFloor = 3;

// Insurable earnings at or below which no premium counts (a fixed amount).
constexpr int64_t kInsurableFloor = 2'000'00;
// An overpayment or a contribution shortfall below a dollar is ignored.
constexpr int64_t kOneDollar = 1'00;
// Twice the employee contributions within this of the total on the
// contributory earnings are taken as that total.
constexpr int64_t kContributionTolerance = 2'00;

constexpr int32_t kQuebecForm = 20000;

// The status-change section (section 51): the return kinds that cover only
// part of the year, and the change date.
constexpr int32_t kSectionStatusChanges = 51;
constexpr int kSlotChangeDate = 0;  // Change-Date
constexpr int32_t kReturnNoMonths = 1;
constexpr int32_t kReturnUpToChange = 2;

// Statement-type flags of self-employment (business, professional,
// commission, fishing, farming); the sixth, rental, is no business.
constexpr int kSelfEmploymentStatementFlags = 5;
// A self-employment line below this is a loss.
constexpr int64_t kLossBelow = -99;


// The month of the current person's birth date, 0 when the text is no date.
// The contributions are worked out several times a pass for each person,
// each time from the same text: the month is kept by slot with the
// characters it was read from, and a text that still holds them gives it
// again without a parse.  Only the first kDateChars characters of a text of
// at least that length are read by the parse, so equal characters give an
// equal month; a shorter text is parsed every time.
constexpr size_t kDateChars = 10;
struct KeptBirthMonth {
  bool kept;
  char text[kDateChars];
  int32_t month;
};
KeptBirthMonth g_keptBirthMonth[2];

int32_t BirthMonth() {
  const char* birth = CurIdTexts ? CurIdTexts[kIdTextBirthDate] : nullptr;
  const bool whole = birth && strnlen(birth, kDateChars) == kDateChars;
  KeptBirthMonth& kept = g_keptBirthMonth[CurrentPerson == 1 ? 1 : 0];
  if (whole && kept.kept && std::memcmp(kept.text, birth, kDateChars) == 0) return kept.month;
  const DateTextInfo* d = ParseDateText(birth);
  const int32_t month = d->valid ? d->month : 0;
  if (whole) {
    kept.kept = true;
    std::memcpy(kept.text, birth, kDateChars);
    kept.month = month;
  }
  return month;
}

double Clamp01(double x) { return x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x); }

int64_t Max0(int64_t x) { return x > 0 ? x : 0; }
int64_t Min(int64_t a, int64_t b) { return a < b ? a : b; }


// What the walk of the employment slips below found, kept by slot with what
// it depends on: the bytes of the stream (a document's never change, so its
// generation, address and length stand for them), the province of residence
// and the Quebec mode the reader fills the slip values by, and the slips the
// loading counted.  The contributions are worked out several times a pass
// for each person, each time from the same slips.
//
// A kept answer is taken only when the walk found a slip, and only by the
// contributions, whose search for an exempt slip then always follows in the
// same call: it makes the walk's first searches again and finds that slip,
// so the reader's position, its section start, the section values and the
// current item end as they would after the walk.  The searches between
// (status change, worksheet amounts, pre-bankruptcy amounts) each start
// from the beginning of the stream and read no state the walk leaves.
struct KeptPlan {
  bool kept;
  uint64_t generation;
  const char* data;
  uint32_t length;
  uint32_t residence;
  uint8_t slipCount;
  bool quebecMode;
  bool quebecResident;
  bool qpp;
};
KeptPlan g_keptPlan[2];

// The key of a kept answer for the current person; false when the person's
// stream has no document over it (the walk is then made every time).
bool PlanKey(bool quebecResident, KeptPlan& key) {
  if (CurrentPerson != 0 && CurrentPerson != 1) return false;
  const PersonRecord& p = PersonSlots[CurrentPerson];
  const PersDBRec* rec = p.pPersDBRec;
  if (!rec || !rec->stream || rec->streamSize < 2 || !rec->document) return false;
  const uint32_t length = rec->streamSize - 1;
  if (!rec->document->IndexOf(rec->stream, length)) return false;
  key = KeptPlan{true,
                 rec->document->Generation(),
                 rec->stream,
                 length,
                 p.IdNumbers[kIdValueProvResidence],
                 p.sectionCounts[kEmploymentSlipSection],
                 ReturnJurisdiction == 1,
                 quebecResident,
                 false};
  return true;
}

bool SamePlanKey(const KeptPlan& a, const KeptPlan& b) {
  return a.kept && b.kept && a.generation == b.generation && a.data == b.data && a.length == b.length &&
         a.residence == b.residence && a.slipCount == b.slipCount && a.quebecMode == b.quebecMode &&
         a.quebecResident == b.quebecResident;
}

// The plan of the current person's contributions: each employment slip
// contributes to the plan of its province of employment (a slip that names
// none, to the plan of the province of residence; a slip after the first
// with no employment income, to the Canada Pension Plan).  Slips that all
// agree decide; slips that differ, or no slips, leave it to the province of
// residence.  True for the Quebec Pension Plan.
// *anySlip: a slip was found.
bool WalkSlipsForQpp(bool quebecResident, bool* anySlip) {
  int32_t slips = 0;
  bool anyQuebec = false;
  bool anyOther = false;
  for (int32_t mode = kSectionFirst; GetSection(CurrentPerson, kEmploymentSlipSection, mode); mode = kSectionNext) {
    const bool named = SectionValues.integerCounts[kSlipProvEmploySlot] != 0 && SectionValues.integers[kSlipProvEmploySlot] != 0;
    bool quebec = named ? SectionValues.integers[kSlipProvEmploySlot] == static_cast<int32_t>(kQuebecCode) : quebecResident;
    if (slips > 0 && SectionValues.amounts[kSlipT4AmountSlot] == 0) quebec = false;
    (quebec ? anyQuebec : anyOther) = true;
    ++slips;
  }
  *anySlip = slips != 0;
  if (slips == 0 || (anyQuebec && anyOther)) return quebecResident;
  return anyQuebec;
}

// takeKept: the caller looks for an exempt slip next (see KeptPlan).
bool ContributesToQpp(bool quebecResident, bool takeKept) {
  // Only a person with slips is looked up: the walk of a person without
  // any costs no more than the look-up.
  KeptPlan key{};
  const bool keyed = CurrentRecord().sectionCounts[kEmploymentSlipSection] != 0 && PlanKey(quebecResident, key);
  KeptPlan& kept = g_keptPlan[CurrentPerson == 1 ? 1 : 0];
  if (takeKept && keyed && SamePlanKey(kept, key)) return kept.qpp;
  bool anySlip = false;
  const bool qpp = WalkSlipsForQpp(quebecResident, &anySlip);
  if (keyed && anySlip) {
    kept = key;
    kept.qpp = qpp;
  } else {
    kept.kept = false;
  }
  return qpp;
}

// The return kind of the person's status change and the month of its date.
// A part-year kind needs a change dated in the tax year: a date that cannot
// be read, or one of another year, leaves a full-year return (kind 0).
struct StatusChangeMonths {
  int32_t kind = 0;
  int32_t month = 12;
};

StatusChangeMonths ReadStatusChange(const PersonRecord& p) {
  StatusChangeMonths c;
  if (p.StatusChangeReturnKind != kReturnNoMonths && p.StatusChangeReturnKind != kReturnUpToChange) return c;
  // The kind was loaded from the last instance: its date goes with it.
  std::string date;
  for (int32_t mode = kSectionFirst; GetSection(CurrentPerson, kSectionStatusChanges, mode); mode = kSectionNext) {
    const char* text = SectionValues.texts[kSlotChangeDate];
    date = text ? text : "";
  }
  const DateTextInfo* d = ParseDateText(date.c_str());
  if (!d->valid || d->year != TaxYear || d->month < 1 || d->month > 12) return c;
  c.kind = p.StatusChangeReturnKind;
  c.month = d->month;
  return c;
}

// The person has self-employment statements and none of them ends in a
// loss on lines 135 to 143.
bool SelfEmployedWithoutLoss(const PersonRecord& p) {
  bool business = false;
  for (int i = 0; i < kSelfEmploymentStatementFlags; ++i) business = business || p.statementTypeFlags[i] != 0;
  if (!business) return false;
  for (int line : {kLine135NetBusinessIncome, kLine137NetProfessionalIncome, kLine139NetCommissionIncome,
                   kLine141NetFarmingIncome, kLine143NetFishingIncome})
    if (p.results[line] < kLossBelow) return false;
  return true;
}

// True when an employment slip of the current person is exempt from
// pension contributions (Exempt.t4 kind 1, both plans and EI, or 2, the
// pension plan alone).
bool HasExemptPensionSlip() {
  for (int32_t mode = kSectionFirst; GetSection(CurrentPerson, kEmploymentSlipSection, mode); mode = kSectionNext) {
    if (SectionValues.integerCounts[kSlipExemptSlot] == 0) continue;
    const int32_t kind = SectionValues.integers[kSlipExemptSlot];
    if (kind == 1 || kind == 2) return true;
  }
  return false;
}

// True when the index of the current person's stream shows no item of code
// (false without an index: the stream is then searched).
bool StreamLacks(uint16_t code) {
  if (CurrentPerson != 0 && CurrentPerson != 1) return false;
  const PersDBRec* rec = PersonSlots[CurrentPerson].pPersDBRec;
  if (!rec || !rec->stream || rec->streamSize < 2 || !rec->document) return false;
  const cStreamIndex* index = rec->document->IndexOf(rec->stream, rec->streamSize - 1);
  return index && index->FirstAtOrAfter(code, 0) == cStreamIndex::kNone;
}

}  // namespace

EarnOverrides ReadEarnOverrides() {
  constexpr uint16_t kQppEarnOV = 12326;  // QPP-EarnOV
  constexpr uint16_t kCppEarnOV = 12327;  // CPP-EarnOV

  EarnOverrides ov{};
  for (uint16_t code : {kQppEarnOV, kCppEarnOV}) {
    // A search for the first code that finds nothing reads no item that it
    // keeps, and what it leaves (the position, the group mark, the count of
    // items taken, the cleared current item) the search for the second
    // code, which starts over, sets again: a stream whose index holds no
    // item of the first code is not searched for it.
    if (code == kQppEarnOV && StreamLacks(code)) continue;
    int32_t mode = kFieldRestart;
    while (GetField(CurrentPerson, code, mode)) {
      mode = 0;
      int slot = -1;
      switch (CurrentField.companionChoice) {
        case 0: case 1: slot = kOvPensionable; break;
        case 2: slot = kOvElected; break;
        case 4: slot = kOvSelfEmployed; break;
        case 6: slot = kOvExemption; break;
        case 7: slot = kOvDeducted; break;
        default: break;
      }
      if (slot >= 0) {
        ov.given[slot] = true;
        ov.amount[slot] = CurrentField.amount;
      }
    }
  }
  return ov;
}

namespace {

// CalcPensionableMonths; keptPlan as takeKept of ContributesToQpp.
void PensionableMonths(double* fraction, double* selfEmployedFraction, bool keptPlan) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const bool quebecResident = p.IdNumbers[kIdValueProvResidence] == kQuebecCode;
  const bool qppContributor = ContributesToQpp(quebecResident, keptPlan);
  const bool cppContributor = !qppContributor;

  // A return of kind 2 counts the months up to the change; one of kind 1
  // counts none.
  const StatusChangeMonths change = ReadStatusChange(p);
  const int32_t returnKind = change.kind;
  const int32_t changeMonth = change.month;

  const int32_t age = p.age;
  const int32_t birthMonth = BirthMonth();
  // The months 1 to 12 that count: none under 18; after the birth month at
  // 18; up to it at 70 and none over 70 for a contributor to the Canada
  // Pension Plan (kept2); and of those, none on a return of kind 1 and
  // those up to the change on one of kind 2 (kept1).
  const bool noMonths = age < 18 || (cppContributor && age > 70);
  const int64_t from = age == 18 ? int64_t{birthMonth} + 1 : 1;
  const int64_t to = cppContributor && age == 70 ? birthMonth : 12;
  const auto monthsBetween = [noMonths](int64_t first, int64_t last) {
    first = first < 1 ? 1 : first;
    last = last > 12 ? 12 : last;
    return noMonths || last < first ? 0 : static_cast<int32_t>(last - first + 1);
  };
  const int32_t kept2 = monthsBetween(from, to);
  const int32_t kept1 = returnKind == 1   ? 0
                        : returnKind == 2 ? monthsBetween(from, std::min<int64_t>(to, changeMonth))
                                          : kept2;
  double f = kept1 / 12.0;
  double s = kept2 / 12.0;

  // Months of pension receipt (retirement or disability pension).
  int64_t months276 = r[kResPensionMonths];
  int64_t months1032 = r[kResPensionMonthsSecond];
  const bool has276 = cppContributor && months276 >= 0 && months276 <= 12;
  const bool has1032 = months1032 >= 0 && months1032 <= 12;
  if ((has276 && months276 != 0) || (has1032 && months1032 != 0)) {
    const int64_t x = (has276 ? months276 : 0) + (has1032 ? months1032 : 0);
    const int64_t lost = returnKind == 2 ? 12 - changeMonth : 0;
    f = static_cast<double>(12 - lost - x) / 12.0;
    s = static_cast<double>(12 - x) / 12.0;
  }
  if (r[kLine152] != 0 || r[kResEntry1867] != 0) {
    const int64_t total = (months276 > 0 && months276 <= 12 ? months276 : 0) +
                          (months1032 > 0 && months1032 <= 12 ? months1032 : 0);
    r[kResMonthsPensionReceiptTotal] = Min(total, 12);
  }

  // The months the user gave.
  if (p.idNumberCounts[kIdValueMonthOV] != 0 && p.IdNumbers[kIdValueMonthOV] <= 12) {
    f = s = p.IdNumbers[kIdValueMonthOV] / 12.0;
  }
  *fraction = Clamp01(f);
  *selfEmployedFraction = Clamp01(s);

  // The mark for a person contributing to the other province's plan while
  // 70 or older or receiving a pension, unless self-employment earnings
  // without a loss keep him contributing.
  r[kResSelfEmploymentProrationFractions] = 0;
  const bool pensioner = age >= 70 || (has276 && months276 != 0) || (has1032 && months1032 != 0);
  if (pensioner && !SelfEmployedWithoutLoss(p)) {
    if (quebecResident && cppContributor) r[kResSelfEmploymentProrationFractions] = 1;
    if (!quebecResident && qppContributor) r[kResSelfEmploymentProrationFractions] = 2;
  }
}

}  // namespace

void CalcPensionableMonths(double* fraction, double* selfEmployedFraction) {
  PensionableMonths(fraction, selfEmployedFraction, false);
}

void CalcCppEiContributions(int32_t flags) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const YearParameters& y = YearParams;
  const bool q = p.IdNumbers[kIdValueProvResidence] == kQuebecCode;
  const uint32_t bankruptcy = p.IdNumbers[kIdValueBankruptcy];
  const bool preBankrupt = bankruptcy == kPreBankruptReturn;
  const bool postBankrupt = bankruptcy == kPostBankruptReturn;
  const int32_t keep = (flags & kCppEiPrint) != 0 && !q ? 1 : 0;
  const bool elected = p.IdNumbers[kIdValuePensionElectOV] == 1;
  const bool nonResident = ResidencyTestFailed(p.ResidencyFlags);
  const int32_t age = p.age;

  // ---- Contributions ----
  double f = 0.0;
  double s = 0.0;
  // The exempt slip search below follows: a kept plan may be taken.
  PensionableMonths(&f, &s, true);
  const EarnOverrides ov = ReadEarnOverrides();

  // T1 line 371: self-employment earnings, prorated.
  int64_t S = 0;
  int64_t SE = 0;
  if (!ov.given[kOvSelfEmployed]) {
    if (q) {
      // The self-employment total the business statements left in the
      // previous round, less what page A66 took of it (result 1727): the
      // same base as the Quebec plan's.
      S = RoundCarryTable[CurrentPerson == 1 ? 1 : 0][kCarryStatementBalance][kCarryPrevious] -
          r[kResExemptSelfEmploymentIncomeTotal] + r[kResEntry396] - r[kResPageA66AmountPreviousCall];
    } else {
      S = r[kLine122PartnershipIncome] + r[kResSelfEmploymentIncome];
    }
    if (elected) S += r[kResExemptSelfEmploymentIncomeTotal];
    if (q) S = Max0(S);
    SE = ApplyRate(S, s);
    if (nonResident) SE = 0;
    PreBankruptAmount(0, kAdd, kCppInformation, kKeepSelfEmployed, &SE, keep);
    if (preBankrupt) SE = 0;
  } else {
    SE = S = ov.amount[kOvSelfEmployed];
  }
  GetLineOverride(0, 371, &SE);
  GetLineOverride(0, 371, &S);

  // Elected employment earnings (T1 line 373).
  int64_t E2 = 0;
  if (!ov.given[kOvElected]) {
    if (elected) {
      int64_t sum = r[kResEmploymentIncomeComponent] + r[kResClergyDeduction] + r[kResEmploymentOtherSlipAmount] +
                    r[kExtQSTrebateInc] + r[kExtGSTrebateInc];
      if (q) {
        sum += r[kResEmploymentOtherSlipAmount1282] + r[kExtTipsSecond] + r[kExtOthEmployIncSecond];
      } else {
        sum += r[kResOtherEmploymentIncomeComponent1276] + r[kExtTips] + r[kExtOthEmployInc];
      }
      E2 = ApplyRate(Max0(sum - r[kResAmountDeductedEmploymentIncomeLine]), s);
    }
    if (nonResident) E2 = 0;
    PreBankruptAmount(0, kAdd, kCppInformation, kKeepElected, &E2, keep);
    if (preBankrupt) E2 = 0;
  } else {
    E2 = ov.amount[kOvElected];
  }
  GetLineOverride(0, 373, &E2);

  const int64_t T = Max0(SE + E2);

  // Pensionable employment earnings.
  int64_t PE = q ? Min(Max0(r[kResEmploymentOtherSlipAmount765] + r[kResPensionableEmploymentEarnings] -
                             r[kResEmploymentEarningsSubtractedQuePensionable]),
                       y.PensionMaxEarnings)
                 : Min(r[kResPensionableEmploymentEarnings], y.PensionMaxEarnings);
  PreBankruptAmount(0, kAdd, kCppInformation, kKeepPensionable, &PE, keep);
  PE = ov.given[kOvPensionable] ? ov.amount[kOvPensionable] : Min(PE, y.PensionMaxEarnings);

  int64_t TE = Min(PE + T, y.PensionMaxEarnings);

  const uint32_t method = p.IdNumbers[kIdValuePensionMethod];
  const bool methodFlag = method == kMethodElectedTwoEmployers || method == kMethodSpecial;
  if (methodFlag) r[kResCppSpecialMethodCount] += 1;
  if (E2 != 0) r[kResCppSpecialMethodCount] += 1;
  if (method == kMethodElectedTwoEmployers && p.sectionCounts[kEmploymentSlipSection] < 2) {
    p.EfileReasons[kEfileFederal][kReasonElectedPayUnderdeductedCppContributions] += 1;
  }

  const int64_t fullExemption = ApplyRate(y.PensionBasicExemption, f);
  const int64_t maxContributory = ApplyRate(y.PensionMaxContributory, f);
  const int64_t BE = ov.given[kOvExemption] ? ov.amount[kOvExemption] : fullExemption;
  const int64_t CE = Min(Max0(TE - BE), maxContributory);
  int64_t CT = ApplyRate(CE, 2 * y.CppRate);

  int64_t D = ov.given[kOvDeducted] ? ov.amount[kOvDeducted] : r[kResT4FCompanionCodes34];
  PreBankruptAmount(0, kAdd, kCppInformation, kKeepDeducted, &D, keep);
  if (ov.given[kOvDeducted]) D = ov.amount[kOvDeducted];

  // The employee's own contributions: what was deducted plus what is still
  // owed on the pensionable earnings.
  const int64_t CEE = Min(Max0(PE - fullExemption), maxContributory);
  int64_t O = Max0(ApplyRate(CEE, y.CppRate) - D);
  if (O < kOneDollar) O = 0;
  int64_t W = D + (methodFlag ? 0 : O);
  if (q && postBankrupt) {
    W = r[kResT4FCompanionCodes34];
    PreBankruptAmount(0, kAdd, kCppInformation, kKeepDeducted, &W, 0);
  }

  if (T == 0 && AbsAmount(CT - 2 * W) <= kContributionTolerance) CT = 2 * W;
  int64_t C = Max0(CT - 2 * W);
  if (!methodFlag && SE + E2 == 0) C = 0;
  int64_t OP = Max0(D - ApplyRate(Min(y.PensionMaxContributory, CE), y.CppRate));

  const bool excluded = age < 18 || (!q && age > 70);
  if (excluded) TE = PE = SE = E2 = 0;

  // T1 line 421: contributions payable on self-employment and other earnings.
  PreBankruptAmount(0, kSubtractFloor, kCppInformation, kKeepLine421, &C, keep);
  if (!q) r[kLine421CppContributionsPayable] = C;

  // T1 line 308: contributions through employment.
  int64_t line308 = methodFlag ? Max0(W - OP) : postBankrupt ? Min(ApplyRate(CT, 0.5), W) : Max0(W - (OP + O));
  if (preBankrupt) OP = 0;
  if (postBankrupt && methodFlag) PreBankruptAmount(0, kSubtractFloor, kCppInformation, kKeepLine308, &line308, 0);
  PreBankruptAmount(0, kSubtractFloor, kCppInformation, kKeepLine308, &line308, keep);
  GetLineOverride(0, 308, &line308);
  r[kLine308CppQppContributions] = line308;

  // T1 lines 310 and 222: half of the contributions on self-employment.
  int64_t half = ApplyRate(C, 0.5);
  int64_t line421 = r[kLine421CppContributionsPayable];
  GetLineOverride(0, 421, &line421);
  r[kLine421CppContributionsPayable] = line421;
  GetLineOverride(0, 310, &half);
  GetLineOverride(0, 222, &half);
  r[kLine222CppQppContributions] = half;
  r[kResContributoryEarnings] = excluded ? 0 : CE;

  // T1 lines 371 and 373.
  r[kLine371SelfEmploymentEarnings] = SE;
  r[kResSelfEmploymentEarningsBeforeProration] = S;
  int64_t fullYear = s == 0.0 ? 0 : DivideByRate(SE, s);
  GetLineOverride(0, 373, &fullYear);
  r[kLine373SelfEmploymentEarnings] = fullYear;
  if (method == kMethodElectedTwoEmployers) r[kResMarkCppContributionMethod12] = 1;

  // The pensionable-earnings base is raised, never lowered.
  if (p.sectionCounts[kEmploymentSlipSection] > 0) {
    const bool nominal = age < 18 || (age == 18 && line308 == 0) || (!q && age > 70);
    int64_t& base = r[kResPensionableEarningsBase];
    if (nominal) {
      if (base < kOneDollar) base = kOneDollar;
    } else if (PE > base) {
      base = PE;
    }
    // A slip exempt from contributions (kind 1 or 2) still marks the base.
    if (HasExemptPensionSlip() && base < kOneDollar) base = kOneDollar;
  }

  // T1 line 448: CPP overpayment; a Quebec resident's goes to TP-1 line 452.
  if (preBankrupt || bankruptcy == kBankruptNoRefund) {
    r[kLine448CppOverpayment] = 0;
    r[kQueLine452QppOverpayment] = 0;
  } else if (q) {
    int64_t qpp = OP;
    PreBankruptAmount(0, kSubtractFloor, kCppInformation, kKeepQppOverpayment, &qpp, 0);
    GetLineOverride(kQuebecForm, 452, &qpp);
    r[kQueLine452QppOverpayment] = qpp;
  } else {
    r[kLine448CppOverpayment] = OP;
  }
  int64_t line448 = r[kLine448CppOverpayment];
  GetLineOverride(0, 448, &line448);
  r[kLine448CppOverpayment] = line448;

  // ---- Employment insurance ----
  // The insurable earnings of the employment slips and of the fishing slips.
  int64_t I = r[kResInsurableEarningsComponent] + r[kResT4FCompanionCode2Amounts];
  PreBankruptAmount(0, kAdd, kEiInformation, kKeepInsurable, &I, keep);
  int64_t IE = Min(I, y.EIMaxInsurable);
  if (IE <= kInsurableFloor) IE = 0;
  int64_t P = r[kResT4FCompanionCode1Amounts];
  PreBankruptAmount(0, kAdd, kEiInformation, kKeepPremiums, &P, keep);
  const int64_t A = Max0(IE - y.EIMinInsurable);
  const int64_t B = Max0(P - A);
  const int64_t R = Min(ApplyRate(IE, y.EIRate), y.EIMaxPremium);
  const int64_t V = Max0(P - R);
  const int64_t eiOverpayment = preBankrupt ? 0 : (B > V ? B : V);

  // T1 line 450: the overpayment is computed afresh on every pass, so that
  // an override that adds to it is applied once, not once per pass.
  int64_t line450 = eiOverpayment > kOneDollar ? eiOverpayment : 0;

  // T1 line 312: EI premiums allowed.
  int64_t line312 = 0;
  if (preBankrupt) {
    line312 = Min(P, R);
    PreBankruptAmount(0, kAdd, kEiInformation, kKeepLine312, &line312, keep);
  } else if (postBankrupt) {
    line312 = Min(Min(A, P), R);
    PreBankruptAmount(0, kSubtractFloor, kEiInformation, kKeepLine312, &line312, 0);
  } else {
    line312 = Min(Min(A, P), R);
  }
  int64_t que352 = line312;
  GetLineOverride(kQuebecForm, 352, &que352);
  r[kQueLine352EiPremiums] = que352;
  GetLineOverride(0, 450, &line450);
  r[kLine450EiOverpayment] = line450;
  GetLineOverride(0, 312, &line312);
  r[kLine312EiPremiumsAllowed] = line312;

  if ((flags & kCppEiPrint) == 0) return;

  // ---- Pages ----
  // No input of the return asks for the pension pages on their own: the
  // person's pension page flag stays clear, and the pages are written only
  // when their amounts call for them.
  if (PE != 0 || C != 0 || OP != 0) {
    const bool noSelfEmployment = SE == 0 && E2 == 0;
    if (!noSelfEmployment || line308 != 0) {
      BeginPage(q ? "S06" : "S08", 0, noSelfEmployment ? 1 : 0);
      if (!noSelfEmployment) p.CppSelfEmploymentPageCount += 1;
      if (!q) PutAmount(3, T);
      PutAmount(371, SE);
      PutAmount(373, E2);
      if (q) {
        const int64_t field4 = Min(Min(DivideByRate(D, y.CppRate) + fullExemption,
                                       ApplyRate(y.PensionMaxEarnings, f)),
                                   PE);
        PutAmount(4, field4);
        PutAmountAlways(5, Min(field4 + SE + E2, ApplyRate(y.PensionMaxEarnings, f)));
      } else {
        PutAmount(4, PE);
        PutAmountAlways(5, TE);
      }
      PutAmountAlways(6, BE);
      PutAmountAlways(7, CE);
      PutAmount(8, CT);
      PutAmount(14, W);
      PutAmount(9, 2 * W);
      PutAmount2(10, 15, Max0(CT - 2 * W));
      PutAmount(11, r[kLine222CppQppContributions]);
      if (postBankrupt) {
        BeginGroup(2000);
        int64_t stored308 = 0;
        PreBankruptAmount(0, kAdd, kCppInformation, kKeepLine308, &stored308, 0);
        int64_t stored421 = 0;
        PreBankruptAmount(0, kAdd, kCppInformation, kKeepLine421, &stored421, 0);
        PutAmount(201, Min(ApplyRate(CT, 0.5), W));
        PutAmount(202, stored308);
        PutAmountAlways(203, line308);
        PutAmount(101, C);
        PutAmount(102, stored421);
        PutAmount(103, r[kLine421CppContributionsPayable]);
        PutAmountAlways(104, r[kLine222CppQppContributions]);
        EndGroup(2000);
      }
    }
  }
  const bool cppPart = !q && OP != 0;
  if ((cppPart && SE == 0) || eiOverpayment != 0) {
    BeginPage("S24", 0, 0);
    p.OverpaymentPageCount += 1;
    if (cppPart) {
      PutAmount(1, TE);
      PutAmount(2, BE);
      PutAmount(3, CE);
      PutAmount(4, 2 * W / 2);
      PutAmount(5, ApplyRate(Min(y.PensionMaxContributory, CE), y.CppRate));
      PutAmount(6, OP);
    }
    if (eiOverpayment != 0) {
      PutAmount(11, IE);
      PutAmount(12, P);
      PutAmount(13, A);
      PutAmount(14, B);
      PutAmount(15, P);
      PutAmount(16, R);
      PutAmount(17, V);
      PutAmount(18, eiOverpayment);
    }
  }
}
