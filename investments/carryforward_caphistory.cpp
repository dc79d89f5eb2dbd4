// The capital gains history (section 132) for next year: every history
// kind's amounts by period code, with this year's amounts at this year's
// code, and the person's 2000 inclusion rate.
#include <cstdint>

#include "clientdata/fieldreader.h"
#include "common/yearparams.h"
#include "engine/settings.h"  // TaxYear
#include "investments/carryforward.h"
#include "investments/history.h"
#include "person/capgainsarea.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kSectionCapHistory = 132;
constexpr uint16_t kVarCapHistory = 14139;
constexpr uint16_t kVarCapGainCh = 14140;
constexpr uint16_t kVarAmountCh = 14141;
constexpr uint16_t kVarExemptionCh = 14142;
constexpr uint16_t kVarYr2000Rate = 14291;
constexpr uint16_t kVarQuebecValue = 9951;

constexpr int32_t kHistoryKinds = 22;
constexpr int32_t kRateKind = 20;
constexpr int32_t kPeriodCodes = 24;  // codes 1 to 24: the year 1983 + code
constexpr int32_t kPeriodBaseYear = 1983;

// The gain-side variable of a kind; 0 for the kinds that are dropped.
uint16_t GainVariable(int32_t kind) {
  switch (kind) {
    case 1: case 2: case 3: case 7: case 8: case 18: case 19: case 20: case 21: case 22:
      return kVarCapGainCh;
    case 4: case 5: case 6: case 12: case 13: case 15: case 16:
      return kVarAmountCh;
    default:
      return 0;
  }
}

// This year's amounts of a kind by results entry (-1: none): gain federal,
// gain Quebec, exemption federal, exemption Quebec.
struct YearEntries {
  int32_t kind;
  int entries[4];
};
constexpr YearEntries kYearEntries[] = {
    {3, {kLine127TaxableCapitalGains, kQueLine139, -1, -1}},
    {4, {kLine253NetCapitalLosses, kQueLine290, -1, -1}},
    {5, {kLine217BusinessInvestmentLoss, kQueLine234, -1, -1}},
    {6, {kResHistKind6TotalFed, kResHistKind6TotalQue, -1, -1}},
};

int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }

bool Differs(double a, double b) { return a - b > 1e-9 || b - a > 1e-9; }

}  // namespace

void BuildCapGainsHistory() {
  const int32_t savedJurisdiction = ReturnJurisdiction;
  ReturnJurisdiction = 0;
  const int32_t person = Slot();
  const PersonRecord& p = CurrentRecord();
  const int64_t* r = p.results;
  const int32_t yearCode = TaxYear - kPeriodBaseYear;
  bool written = false;

  for (int32_t kind = 1; kind <= kHistoryKinds; ++kind) {
    const uint16_t gainVariable = GainVariable(kind);
    if (gainVariable == 0) continue;
    int64_t gain[2][kPeriodCodes + 1] = {};
    int64_t exemption[2][kPeriodCodes + 1] = {};
    for (bool found = GetSection(person, kSectionCapHistory, kSectionFirst); found;
         found = GetSection(person, kSectionCapHistory, kSectionNext)) {
      if (GetField(person, kVarCapHistory, kFieldRestart | kFieldInSection) == 0) continue;
      if (CurrentField.integer != kind) continue;
      for (uint16_t variable : {kVarCapGainCh, kVarAmountCh, kVarExemptionCh}) {
        int64_t(*table)[kPeriodCodes + 1] = variable == kVarExemptionCh ? exemption : gain;
        for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, variable, mode) != 0;
             mode = kFieldNext | kFieldInSection) {
          const int32_t code = CurrentField.companionChoice;
          if (code < 1 || code > kPeriodCodes) continue;
          table[0][code] += CurrentField.amount;
          table[1][code] += CurrentField.secondAmount;
        }
      }
    }
    // This year's amounts replace the entries of this year's code; a year
    // past the last code keeps nothing of its own.
    const bool yearHasCode = yearCode >= 2 && yearCode <= kPeriodCodes;
    if (yearHasCode) {
      for (const YearEntries& y : kYearEntries) {
        if (y.kind != kind) continue;
        if (y.entries[0] >= 0) gain[0][yearCode] = r[y.entries[0]];
        if (y.entries[1] >= 0) gain[1][yearCode] = r[y.entries[1]];
        if (y.entries[2] >= 0) exemption[0][yearCode] = r[y.entries[2]];
        if (y.entries[3] >= 0) exemption[1][yearCode] = r[y.entries[3]];
      }
    }
    const int32_t lastCode = yearCode < kPeriodCodes ? yearCode : kPeriodCodes;
    bool open = false;
    for (int32_t code = 2; code <= lastCode; ++code) {
      if (gain[0][code] == 0 && gain[1][code] == 0 && exemption[0][code] == 0 && exemption[1][code] == 0) continue;
      if (!open) {
        AddHistGroup(person, kSectionCapHistory);
        AddHistInt(person, kVarCapHistory, kind);
        open = true;
      }
      AddHistAmountInt(person, gainVariable, gain[0][code], kVarQuebecValue, gain[1][code], code);
      AddHistAmountInt(person, kVarExemptionCh, exemption[0][code], kVarQuebecValue, exemption[1][code], code);
    }
    if (open) {
      AddHistGroup(person, -1);
      written = true;
    }
  }

  // The 2000 inclusion rate, when anything was written or a rate of the
  // person is not the year's.
  const double rate = YearParams.CapGainsInclusionRate;
  const double* own = p.capitalGainsInclusion;
  const bool quebec = p.QuebecReturn != 0;
  if (written || Differs(own[kPersonInclusionRateFederal], rate) || Differs(own[kYear2000RateFederal], rate) ||
      (quebec && (Differs(own[kPersonInclusionRateQuebec], rate) || Differs(own[kYear2000RateQuebec], rate)))) {
    AddHistGroup(person, kSectionCapHistory);
    AddHistInt(person, kVarCapHistory, kRateKind);
    AddHistRate(person, kVarYr2000Rate, own[kYear2000RateFederal]);
    if (quebec && Differs(own[kYear2000RateQuebec], own[kYear2000RateFederal]))
      AddHistRate(person, kVarQuebecValue, own[kYear2000RateQuebec]);
    AddHistGroup(person, -1);
  }
  ReturnJurisdiction = savedJurisdiction;
}
