// The capital gains history (section 132) for next year: every history
// kind's amounts by period code, with this year's amounts at this year's
// code, and the person's 2000 inclusion rate.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/settings.h"  // TaxYear
#include "common/yearparams.h"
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
constexpr uint16_t kVarCapGainHis = 14475;
constexpr uint16_t kVarExemptionHis = 14476;
constexpr uint16_t kVarYr2000Rate = 14291;
constexpr uint16_t kVarQuebecValue = 9951;

constexpr int32_t kHistoryKinds = 22;
constexpr int32_t kRateKind = 20;
constexpr int32_t kQuebecHistoryKind = 21;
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

// This year's amounts of a kind: the gain side and the exemption side,
// federal and Quebec; a side the kind does not carry is left as read.
struct YearAmounts {
  bool gain = false;
  bool exemption = false;
  int64_t gainFed = 0, gainQue = 0, exemptionFed = 0, exemptionQue = 0;
};

// Splits a total between farm and fishing property (the first share, up to
// farm) and small business corporation shares (the rest).
void SplitByProperty(int64_t total, int64_t farm, int64_t* farmPart, int64_t* sharesPart) {
  total = FloorAtZero(total);
  *farmPart = std::min(FloorAtZero(farm), total);
  *sharesPart = total - *farmPart;
}

// Kinds 1 and 2 keep the year's annual gains limit (gain side) and the
// deduction claimed (exemption side) by kind of property: kind 1 farm and
// fishing property, kind 2 small business corporation shares.  The farm
// property takes its part first, as T1 line 254 claims it before the
// shares.  Next year's deduction history reads the gains of kinds 1 and 2,
// less the net gains of kinds 3 and 13 over the same gains, as the annual
// gains limit of 2005, and the exemptions as its deduction.
YearAmounts PropertyAmounts(const int64_t* r, bool shares) {
  int64_t fed[2][2];  // [gain, exemption][farm, shares]
  int64_t que[2][2];
  SplitByProperty(r[kResCgAnnualGainsLimit], r[kResCgFarmEligible], &fed[0][0], &fed[0][1]);
  SplitByProperty(r[kLine254CapitalGainsDeduction], r[kResCgFarmDeduction], &fed[1][0], &fed[1][1]);
  // Quebec: the shares are the property of entry 815; the farm property
  // (entry 790) and the property of entry 284 make up the rest.
  SplitByProperty(r[kResW4AnnualGainsLimit], r[kResTaxableGainsPropertyType2] + r[kResTaxableGainsPropertyType4],
                  &que[0][0], &que[0][1]);
  // Of TP-1 line 292 the shares take their share (entry 792), within what
  // the first share (entry 734) leaves; the rest (entry 287 included) is
  // the farm side's.
  const int64_t queDeduction = FloorAtZero(r[kQueLine292]);
  const int64_t firstShare = std::min(FloorAtZero(r[kResEntry734]), queDeduction);
  que[1][1] = std::min(FloorAtZero(r[kResEntry792]), queDeduction - firstShare);
  que[1][0] = queDeduction - que[1][1];
  const int k = shares ? 1 : 0;
  YearAmounts a;
  a.gain = a.exemption = true;
  a.gainFed = fed[0][k];
  a.exemptionFed = fed[1][k];
  a.gainQue = que[0][k];
  a.exemptionQue = que[1][k];
  return a;
}

YearAmounts ThisYearAmounts(int32_t kind, const PersonRecord& p) {
  const int64_t* r = p.results;
  YearAmounts a;
  switch (kind) {
    case 1:
      return PropertyAmounts(r, false);
    case 2:
      return PropertyAmounts(r, true);
    case 3:
      // The taxable capital gains of the year: T1 line 127 and TP-1 line
      // 139 (the Quebec taxable gains of form 27000 at the inclusion rate).
      a.gain = true;
      a.gainFed = r[kLine127TaxableCapitalGains];
      a.gainQue = r[kQueLine139];
      break;
    case 4:
      a.gain = true;
      a.gainFed = r[kLine253NetCapitalLosses];
      a.gainQue = r[kQueLine290];
      break;
    case 5:
      a.gain = true;
      a.gainFed = r[kLine217BusinessInvestmentLoss];
      a.gainQue = r[kQueLine234];
      break;
    case 6:
      // The year's reduction of the business investment loss: the
      // schedule's line 178 and form 27000 line 28.
      a.gain = true;
      a.gainFed = p.FedCapGains.line178;
      a.gainQue = p.QueCapGainLines[28];
      break;
    case 13:
      // The year's net taxable gains as the deduction worksheets take them
      // (page S67: line 199 floored; the Quebec side TP-1 line 139).  They
      // replace the net gains that kind 3 gives the year, so the Quebec
      // side must carry its own amount: a Quebec value left at 0 would
      // count the whole gains of the year as gains above the net gains.
      a.gain = true;
      a.gainFed = FloorAtZero(r[kForm3000Line199CapGainsSchedule]);
      a.gainQue = r[kQueLine139];
      break;
    default:
      // The other kinds keep what was read.  Kind 21 among them: the
      // deduction history reads it back only from its own entries
      // (Cap-Gain.his and Exemption.his) and only for 2002 to 2004, so the
      // whole deduction of the year goes with kinds 1 and 2.
      break;
  }
  return a;
}

int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }

bool Differs(double a, double b) { return a - b > 1e-9 || b - a > 1e-9; }

}  // namespace

void BuildCapGainsHistory() {
  const int32_t savedJurisdiction = ReturnJurisdiction;
  ReturnJurisdiction = 0;
  const int32_t person = Slot();
  const PersonRecord& p = CurrentRecord();
  const int32_t yearCode = TaxYear - kPeriodBaseYear;
  bool written = false;

  // The tables are cleared once and again only after a kind that put
  // something in them; a kind that put nothing in writes nothing (every
  // entry written is a non-zero one), so its rows are not looked at.
  int64_t gain[2][kPeriodCodes + 1] = {};
  int64_t exemption[2][kPeriodCodes + 1] = {};
  // Kind 21 also keeps the Quebec amounts of its own entries, which the
  // deduction history reads for 2002 to 2004; they go back as read, so
  // that those years' Quebec exemptions are not lost after one year.
  int64_t his[2][kPeriodCodes + 1] = {};
  // Without history sections every kind's search finds nothing and leaves
  // the reader as it found it the first time (cleared values, cursor at the
  // start), and nothing between the searches reads or moves the reader:
  // one search stands for them all.
  const bool anyHistory = PersonSlots[person].sectionCounts[kSectionCapHistory] != 0;
  if (!anyHistory) GetSection(person, kSectionCapHistory, kSectionFirst);
  for (int32_t kind = 1; kind <= kHistoryKinds; ++kind) {
    const uint16_t gainVariable = GainVariable(kind);
    if (gainVariable == 0) continue;
    bool filled = false;
    bool readEntries = false;  // entries of the kind were read into the tables
    for (bool found = anyHistory && GetSection(person, kSectionCapHistory, kSectionFirst); found;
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
          filled = readEntries = true;
        }
      }
      if (kind != kQuebecHistoryKind) continue;
      for (int k = 0; k < 2; ++k) {
        const uint16_t variable = k == 0 ? kVarCapGainHis : kVarExemptionHis;
        for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, variable, mode) != 0;
             mode = kFieldNext | kFieldInSection) {
          const int32_t code = CurrentField.companionChoice;
          if (code < 1 || code > kPeriodCodes) continue;
          his[k][code] += CurrentField.amount;
          filled = readEntries = true;
        }
      }
    }
    // This year's amounts replace the entries of this year's code; a year
    // past the last code keeps nothing of its own.
    const bool yearHasCode = yearCode >= 2 && yearCode <= kPeriodCodes;
    if (yearHasCode) {
      const YearAmounts a = ThisYearAmounts(kind, p);
      if (a.gain) {
        gain[0][yearCode] = a.gainFed;
        gain[1][yearCode] = a.gainQue;
        filled = true;
      }
      if (a.exemption) {
        exemption[0][yearCode] = a.exemptionFed;
        exemption[1][yearCode] = a.exemptionQue;
        filled = true;
      }
    }
    if (!filled) continue;
    // A kind without entries read holds this year's amounts alone, at this
    // year's code (the tables are clear elsewhere): only that code is
    // looked at, not every period's row.
    const int32_t lastCode = yearCode < kPeriodCodes ? yearCode : kPeriodCodes;
    const int32_t firstCode = readEntries ? 2 : lastCode;
    bool open = false;
    const auto openSection = [&] {
      if (open) return;
      AddHistGroup(person, kSectionCapHistory);
      AddHistInt(person, kVarCapHistory, kind);
      open = true;
    };
    for (int32_t code = firstCode; code <= lastCode; ++code) {
      if (gain[0][code] == 0 && gain[1][code] == 0 && exemption[0][code] == 0 && exemption[1][code] == 0) continue;
      openSection();
      AddHistAmountInt(person, gainVariable, gain[0][code], kVarQuebecValue, gain[1][code], code);
      AddHistAmountInt(person, kVarExemptionCh, exemption[0][code], kVarQuebecValue, exemption[1][code], code);
    }
    for (int32_t code = readEntries ? 2 : lastCode + 1; code <= lastCode; ++code) {
      if (his[0][code] == 0 && his[1][code] == 0) continue;
      openSection();
      AddHistAmountInt(person, kVarCapGainHis, his[0][code], 0, 0, code);
      AddHistAmountInt(person, kVarExemptionHis, his[1][code], 0, 0, code);
    }
    if (open) {
      AddHistGroup(person, -1);
      written = true;
    }
    // A kind of this year's amounts alone touched only their code's
    // entries: those are cleared, not the whole tables.
    if (readEntries) {
      std::memset(gain, 0, sizeof gain);
      std::memset(exemption, 0, sizeof exemption);
      std::memset(his, 0, sizeof his);
    } else if (yearHasCode) {
      gain[0][yearCode] = gain[1][yearCode] = 0;
      exemption[0][yearCode] = exemption[1][yearCode] = 0;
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
