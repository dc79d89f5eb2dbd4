#include "statements/employment/rebates.h"

#include <cstdio>

#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personkey.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/formwriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/jurisdictions.h"
#include "provincial/provstate.h"

namespace {

constexpr int32_t kSectionDues = 156;
// Section 156 values (SectionValues positions).
constexpr int kSlotDues = 0;         // Dues (amount)
constexpr int kSlotEligibleFed = 2;  // Eligible.f
constexpr int kSlotEligibleQue = 3;  // Eligible.q
constexpr int kSlotGstCredit = 0;    // GST-Credit (integer)
constexpr int kSlotQstCredit = 1;    // QST-Credit (integer)
constexpr int kSlotQstNumber = 0;    // QST-Number (text)
constexpr uint16_t kVarDues = 13102;

// The rebate application's base lines (form 19000).
constexpr int32_t kFormRebate = 19000;
constexpr int32_t kLineGstBase = 6485;
constexpr int32_t kLineThirdBase = 6486;
constexpr int32_t kLineHstBase = 6487;
constexpr int32_t kLineQstRebate = 459;

// Dues companion codes whose Quebec amount counts as QST dues.
constexpr int32_t kDuesQuebecCodeA = 1;
constexpr int32_t kDuesQuebecCodeB = 3;

// Worksheet line of the dues on page "S77" (fields 300c + 101 + line ...).
constexpr int kDuesWorksheetLine = 10;

// The person's form counters of the rebate pages.
constexpr int kFormCountS70 = 21;
constexpr int kFormCountA61 = 142;

void RaiseFormCount(PersonRecord& p, int counter) {
  SetKeyWord(p.keyArea, 4 * counter, KeyWord(p.keyArea, 4 * counter) + 1);
}

bool IsHstProvince(int32_t code) { return code == provstate::kNewfoundland || code == provstate::kNovaScotia || code == provstate::kNewBrunswick; }

const char* IdText(int position) {
  const char* t = CurIdTexts[position];
  return t ? t : "";
}

const char* SectionText(int slot) {
  const char* t = SectionValues.texts[slot];
  return t ? t : "";
}

// The eligible part of the dues: the given eligible amount when present and
// below the dues, else all the dues.
int64_t EligibleDues(int64_t dues, int slot) {
  if (SectionValues.amountCounts[slot] != 0 && SectionValues.amounts[slot] < dues) return SectionValues.amounts[slot];
  return dues;
}

void WriteIdentity(uint16_t lastField, uint16_t firstField) {
  PutText(lastField, IdText(kIdTextLastName));
  PutText(firstField, IdText(kIdTextFirstName));
}

void FederalDuesPages(int64_t dues, int64_t eligible, bool hst, int64_t rebate) {
  PersonRecord& p = CurrentRecord();
  const int64_t gstBase = hst ? 0 : eligible;
  const int64_t hstBase = hst ? eligible : 0;
  const uint8_t noRebate = rebate == 0 ? 1 : 0;
  BeginPage("S70", 0, noRebate);
  RaiseFormCount(p, kFormCountS70);
  p.SituationFlags[kCountPageS70] += 1;
  WriteIdentity(18, 19);
  char year[16];
  std::snprintf(year, sizeof year, "%4d", static_cast<int>(TaxYear));
  PutText(190, year);
  PutText(120, IdText(kIdTextSin));
  PutAmount(1, gstBase);
  PutAmount(4, hst ? 0 : rebate);
  PutAmount(kLineGstBase, gstBase);
  PutAmount(5, hstBase);
  PutAmount(8, hst ? rebate : 0);
  PutAmount(kLineHstBase, hstBase);
  PutAmountAlways(13, rebate);
  PutDateOrToday(17);

  BeginPage("S77", 0, noRebate);
  const int c = hst ? 1 : 0;
  PutAmount(static_cast<uint16_t>(300 * c + 101 + kDuesWorksheetLine), dues);
  PutAmount(static_cast<uint16_t>(300 * c + 201 + kDuesWorksheetLine), dues - eligible);
  PutAmount(static_cast<uint16_t>(300 * c + 301 + kDuesWorksheetLine), eligible);
  PutAmount(hst ? 3 : 1, eligible);
}

void QuebecDuesPage(int64_t dues, int64_t eligible, int64_t rebate) {
  PersonRecord& p = CurrentRecord();
  BeginPage("A61", 0, eligible == 0 ? 1 : 0);
  RaiseFormCount(p, kFormCountA61);
  p.SituationFlags[kCountPageA61] += 1;
  WriteIdentity(40, 41);
  PutText(42, IdText(kIdTextSin));
  PutText(43, SectionText(kSlotQstNumber));
  PutAmount(1, dues);
  PutAmount(2, dues - eligible);
  PutAmount(3, eligible);
  PutAmount2(25, 250, eligible);
  PutAmount(27, rebate);
  PutAmount(28, rebate);
  PutDateOrToday(46);
}

// The federal pass of one dues instance.
void FederalDues(int64_t* r) {
  if (SectionValues.integers[kSlotGstCredit] != 1) return;
  const int64_t dues = SectionValues.amounts[kSlotDues];
  const int64_t eligible = EligibleDues(dues, kSlotEligibleFed);
  const int32_t province = ResidenceJurisdiction();
  const bool hst = IsHstProvince(province);
  const int64_t rebate = ApplyRate(eligible, hst ? YearParams.HstRebateRate : YearParams.GstRebateRate);
  r[hst ? kResGstRebateBase15 : kResGstRebateBase7] += eligible;
  r[kLine457EmployeeGstHst] += rebate;
  r[kResDuesRebateTotal] += rebate;
  // A Quebec resident's next-year adjustment (rebate less 7/107 of the
  // eligible dues) adds nothing: it only loses the empty marker.
  if (province == provstate::kQuebec && r[kResQueRebateNextYearAdjust] == kEmptyAmount) r[kResQueRebateNextYearAdjust] = 0;
  FederalDuesPages(dues, eligible, hst, rebate);
}

// The Quebec pass of one dues instance (Quebec view of the section).
void QuebecDues(int64_t* r) {
  if (GetField(CurrentPerson, kVarDues, kFieldRestart | kFieldInSection) != 0) {
    const int32_t code = CurrentField.companionChoice;
    if (code == kDuesQuebecCodeA || code == kDuesQuebecCodeB) r[kResQueQstDuesAmount] += CurrentField.secondAmount;
  }
  if (SectionValues.integers[kSlotQstCredit] != 1) return;
  const int64_t dues = SectionValues.amounts[kSlotDues];
  const int64_t eligible = EligibleDues(dues, kSlotEligibleQue);
  const int64_t rebate = ApplyRate(eligible, YearParams.QstRebateRate);
  r[kResQstEligibleExpenses] += eligible;
  r[kResQstDuesRebate] += rebate;
  r[kQueLine459] += rebate;
  r[kResDuesRebateTotal] += rebate;
  QuebecDuesPage(dues, eligible, rebate);
}

// The rebate change when an override moves a base from before to after.
int64_t RebateChange(int64_t before, int64_t after, double rate) {
  return ApplyRate(after, rate) - ApplyRate(before, rate);
}

}  // namespace

void ApplyRebateOverrides() {
  int64_t* r = CurrentRecord().results;
  struct BaseLine {
    int32_t line;
    int entry;
    double rate;
  };
  const BaseLine bases[] = {
      {kLineGstBase, kResGstRebateBase7, YearParams.GstRebateRate},
      {kLineHstBase, kResGstRebateBase15, YearParams.HstRebateRate},
      {kLineThirdBase, kResGstRebateBase8, YearParams.ThirdRebateRate},
  };
  for (const BaseLine& b : bases) {
    // The entry is the form line the electronic filing writes with the
    // override applied to it; storing the override here as well would add
    // an additive one twice there.
    int64_t overridden = r[b.entry];
    if (GetLineOverride(kFormRebate, b.line, &overridden))
      r[kLine457EmployeeGstHst] += RebateChange(r[b.entry], overridden, b.rate);
  }
  GetLineOverride(kFormTP1, kLineQstRebate, &r[kQueLine459]);
}

void CalcDuesRebates() {
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;
  const int32_t savedJurisdiction = ReturnJurisdiction;
  const int32_t last = p.QuebecReturn != 0 ? 1 : 0;
  for (int32_t mode = kSectionFirst; GetSection(CurrentPerson, kSectionDues, mode); mode = kSectionNext) {
    for (int32_t j = 0; j <= last; ++j) {
      ReturnJurisdiction = j;
      if (j == 1) {
        GetSection(CurrentPerson, kSectionDues, kSectionCurrent);
        QuebecDues(r);
      } else {
        FederalDues(r);
      }
    }
    ReturnJurisdiction = 0;
  }
  ReturnJurisdiction = savedJurisdiction;
  ApplyRebateOverrides();
}

int64_t CalcRebateRemainder(uint32_t flags) {
  // The same six-percent limit of the commissions as the employment
  // expenses apply, and its ceiling.
  const int64_t* r = CurrentRecord().results;
  const int64_t expenses = r[kResRebateAmountCalcRebateRemainder];
  const int64_t incomeShare = ApplyRate(r[kQueLine100], YearParams.EmplSixPercentRate);
  const int64_t least = MinAmount(3, expenses, incomeShare, YearParams.EmplSixPercentCap);
  const int64_t remainder = PositiveDiff(expenses, least);
  if ((flags & 0x100) != 0) {
    BeginGroup(1007);
    PutAmount(769, r[kResEntry1184]);
    PutAmount(760, expenses);
    PutAmount(768, expenses);
    PutAmount(761, incomeShare);
    PutAmount(762, least);
    PutAmount(756, remainder + r[kResEntry1184]);
    EndGroup(1007);
  }
  return remainder;
}
