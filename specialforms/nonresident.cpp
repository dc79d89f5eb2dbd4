#include "specialforms/nonresident.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personload.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "investments/incomeslips.h"
#include "output/identification.h"
#include "output/pagewriter.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/provcredits.h"
#include "specialforms/sectionentries.h"

namespace {

// ResidencyFlags bits read and added here.
constexpr uint8_t kTestFailed = 0x01;   // the 90% test was not met
constexpr uint8_t kTestMet = 0x02;      // the 90% test was met: full credits
constexpr uint8_t kBenefitIncome = 0x08;  // non-resident taxed on Canadian benefit income
constexpr uint8_t kWorldIncomeTest = 0x10;  // non-resident whose credits follow the world income test
constexpr uint8_t kNonResidentMask = kBenefitIncome | kWorldIncomeTest;
constexpr uint8_t kResidencyMarksMask = 0x1D;
constexpr uint8_t kEmigrant = 0x40;

constexpr int32_t kNonResidentSection = 79;
constexpr uint16_t kVarWorldInc = 13945;     // World-Inc
constexpr uint16_t kVarAmountNr = 13849;     // Amount.nr (in a World-Inc group)
constexpr uint16_t kVarRuleOverride = 13881;  // Rule-90%-OV
constexpr uint16_t kVarNonResident = 12174;  // Non-Resident
constexpr uint16_t kVarEligIncOv = 14447;    // Elig-Inc-OV
constexpr uint16_t kVarTaxTreaty = 14449;    // Tax-Treaty.nr
constexpr uint16_t kVarWithholdRate = 14450;  // Withhold-Tax%
constexpr uint16_t kVarTreatyIncome = 14451;  // Treaty-Income

constexpr int kIdValueResidencyStatus = 13;  // Residency-Status
constexpr int32_t kTypeDependant = 3;
constexpr uint16_t kListWorldIncomeKinds = 216;
constexpr uint16_t kListBenefitItems = 305;
constexpr uint16_t kListProvinces = 1;

// World-Inc values: the Canadian part, anything else the foreign part.
constexpr int32_t kCanadianPart = 1;

// The test is met at 90% of the income.
constexpr double kNinetyPercent = 0.9;
// Withholding on a non-resident's benefit income where no treaty applies.
constexpr double kNoTreatyWithholding = 0.25;

int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }

bool HasNonResidentSection() { return GetSection(Slot(), kNonResidentSection, kSectionFirst); }

// The user's override of the test: 1 met, 2 not met, 0 none (computed).
int32_t RuleOverride() {
  if (!GetSection(Slot(), kNonResidentSection, kSectionFirst)) return 0;
  if (GetField(Slot(), kVarRuleOverride, kFieldRestart | kFieldInSection) == 0) return 0;
  return CurrentField.integer == 1 || CurrentField.integer == 2 ? CurrentField.integer : 0;
}

// The ratio of income to world income; 1.0 with no world income.
double Ratio(int64_t income, int64_t world) {
  return world == 0 ? 1.0 : static_cast<double>(income) / static_cast<double>(world);
}

void PutPercentText(uint16_t field, double fraction) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", fraction * 100.0);
  PutText(field, text);
}

// A choice's label as the page shows it: code "98" when the label is empty.
void PutChoiceLabel(uint16_t field, const FieldValue& f) {
  if (f.label != nullptr && f.label[0] != 0)
    PutText(field, f.label);
  else
    PutCode(field, "98");
}

// Calls fn(value, kind, field) for every Amount.nr of every World-Inc group
// of the current person's section 79.
template <typename Fn>
void ForEachWorldIncomeAmount(Fn fn) {
  const int32_t slot = Slot();
  if (!GetSection(slot, kNonResidentSection, kSectionFirst)) return;
  SectionCtxGuard guard;
  ForEachSectionEntry(kVarWorldInc, [&] {
    const int32_t value = CurrentField.integer;
    if (!MarkGroup(slot)) return;
    for (int32_t m = kFieldRestart | kFieldInGroup; GetField(slot, kVarAmountNr, m) != 0;
         m = kFieldNext | kFieldInGroup)
      fn(value, CurrentField.companionChoice, CurrentField);
  });
}

struct WorldIncome {
  int64_t A3 = 0, A4 = 0, A12 = 0;
  int64_t F3 = 0, F4 = 0, F6 = 0, F7 = 0, F9 = 0, F11 = 0, F12 = 0;
  int64_t Canadian(int64_t line234) const { return line234 + A3 + A4 + A12; }
  int64_t Foreign() const { return F3 + F4 + F6 + F7 + F9 + F11 + F12; }
};

WorldIncome SumWorldIncome() {
  WorldIncome w;
  ForEachWorldIncomeAmount([&w](int32_t value, int32_t kind, const FieldValue& f) {
    const int64_t a = f.amount;
    if (value == kCanadianPart) {
      if (kind == 3) w.A3 += a;
      if (kind == 4) w.A4 += a;
      if (kind == 12) w.A12 += a;
      return;
    }
    switch (kind) {
      case 3: w.F3 += a; break;
      case 4: w.F4 += a; break;
      case 6: w.F6 += a; break;
      case 7: w.F7 += a; break;
      case 9: w.F9 += a; break;
      case 11: w.F11 += a; break;
      case 12:
      case 13: w.F12 += a; break;
      default: break;
    }
  });
  return w;
}

// The outcome of the federal step of the test, shared by the federal and
// the provincial limits.
struct TestOutcome {
  double ratio;
  bool met;
  int64_t lowestRateLimit;  // the federal lowest rate x the benefit income
};

// Records the outcome of the test on ResidencyFlags (world income test) or
// limits the credits that federal tax may use (benefit income).
TestOutcome FederalStep(int64_t numerator) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  TestOutcome t{};
  t.ratio = Ratio(numerator, r[kLine167WorldIncome]);
  const int32_t rule = RuleOverride();
  t.met = rule != 0 ? rule == 1 : t.ratio >= kNinetyPercent;
  t.lowestRateLimit = ApplyRate(r[kResNonResidentBenefitIncome], YearParams.NonResFedLowestRate);
  if (p.ResidencyFlags & kWorldIncomeTest) {
    p.ResidencyFlags |= t.met ? kTestMet : kTestFailed;
    r[kResFedCreditsAllowed] = r[kLine350NonRefundableCredits];
  } else if (p.ResidencyFlags & kBenefitIncome) {
    r[kResFedCreditsAllowed] = t.met ? r[kLine350NonRefundableCredits]
                                     : std::min(r[kLine350NonRefundableCredits], t.lowestRateLimit);
  }
  return t;
}

bool ProvinceOfTable(int32_t province) { return (province >= 2 && province <= 12) || province == 18; }

// The lowest tax rate of a province, the rate that limits the credits of a
// non-resident taxed on benefit income: a fixed rate of each province, the
// same in every year.
double LowestRate(int32_t province) { return YearParams.NonResProvLowestRates[province]; }

// Slip kinds that carry benefit income.
constexpr int32_t kSlipT3 = 1;
constexpr int32_t kSlipT5 = 3;
constexpr int32_t kSlipT4A = 7;
constexpr int32_t kSlipT4RSP = 8;
constexpr int32_t kSlipT4RIF = 9;
constexpr int32_t kSlipT4AP = 10;
constexpr int32_t kSlipT4AOAS = 11;
constexpr int32_t kSlipT4E = 18;
constexpr int32_t kSlipT4ARCA = 29;

constexpr int kBenefitItems = 13;

// The loaded slip of the current person: its kind and the holder's share.
struct LoadedSlip {
  int32_t kind;
  double share;
};

LoadedSlip ReadLoadedSlip() {
  const int32_t slot = Slot();
  LoadedSlip s{0, 1.0};
  if (GetField(slot, kSlipKindField, kFieldRestart | kFieldInSection)) s.kind = CurrentField.integer;
  if (GetField(slot, kSlipOwnShare, kFieldRestart | kFieldInSection) && std::isfinite(CurrentField.number) &&
      CurrentField.number >= 0.0 && CurrentField.number <= 1.0)
    s.share = CurrentField.number;
  return s;
}

// The sum of the entries of field in the loaded slip whose sub-code is one of
// codes (every entry when codes is empty); *present tells whether any entry
// was found.
int64_t SlipSum(uint16_t field, std::initializer_list<int32_t> codes = {}, bool* present = nullptr) {
  const int32_t slot = Slot();
  int64_t sum = 0;
  for (int32_t m = kFieldRestart | kFieldInSection; GetField(slot, field, m) != 0; m = kFieldNext | kFieldInSection) {
    const int32_t code = CurrentField.companionChoice;
    if (codes.size() != 0 && std::find(codes.begin(), codes.end(), code) == codes.end()) continue;
    sum += CurrentField.amount;
    if (present) *present = true;
  }
  return sum;
}

// Calls fn(slip) with every section-92 slip of the current person loaded.
template <typename Fn>
void ForEachIncomeSlip(Fn fn) {
  const int32_t slot = Slot();
  SectionCtxGuard guard;
  for (int32_t mode = kSectionFirst; GetSection(slot, kIncomeSlipSection, mode); mode = kSectionNext)
    fn(ReadLoadedSlip());
}

struct BenefitIncome {
  int64_t items[kBenefitItems + 1] = {};  // items 1 to 13
  int64_t deductions = 0;
};

// The thirteen items and the deductions of the slips.
BenefitIncome SumBenefitSlips() {
  BenefitIncome b;
  int64_t* it = b.items;
  int64_t& D = b.deductions;
  ForEachIncomeSlip([&](const LoadedSlip& s) {
    switch (s.kind) {
      case kSlipT4AP:
        it[1] += SlipSum(kSlipNetOASPen);
        it[2] += SlipSum(kSlipCPPQPPInc);
        break;
      case kSlipT4AOAS: it[1] += SlipSum(kSlipNetOASPen); break;
      case kSlipT4A:
        it[3] += SlipSum(kSlipPension, {1, 2, 5}) + SlipSum(kSlipAnnuities, {1, 2, 3, 4});
        it[6] += SlipSum(kSlipOtherIncome, {1});
        it[8] += SlipSum(kSlipEligRetAll, {1}) + SlipSum(kSlipNonEligRet);
        it[9] += SlipSum(kSlipOtherIncome, {18});
        it[10] += SlipSum(kSlipAnnuities, {8, 9});
        it[12] += SlipSum(kSlipOtherIncome, {34});
        D += SlipSum(kSlipEligRetAll, {3, 4});
        break;
      case kSlipT3:
        it[3] += ApplyRate(SlipSum(kSlipQualPenInc), s.share) + ApplyRate(SlipSum(kSlipOtherIncome, {2}), s.share);
        it[6] += ApplyRate(SlipSum(kSlipDeathBen), s.share);
        it[8] += ApplyRate(SlipSum(kSlipOtherIncome, {3}), s.share);
        break;
      case kSlipT5: it[3] += ApplyRate(SlipSum(kSlipAccruedAnn, {1, 2}), s.share); break;
      case kSlipT4RSP:
        it[4] += SlipSum(kSlipAnnuities, {5, 7}) + SlipSum(kSlipRefPremiums, {3}) +
                 SlipSum(kSlipRefExcess, {5, 6, 8, 9}) + SlipSum(kSlipWithdrawal, {2, 10}) +
                 SlipSum(kSlipDeemRRSPinc, {12, 22}) + SlipSum(kSlipOtherIncome, {4, 38});
        D += SlipSum(kSlipAnnuities, {11, 14}) + SlipSum(kSlipRefPremiums, {4, 11}) +
             SlipSum(kSlipWithdrawal, {4, 11}) + SlipSum(kSlipTuitionAssist, {2});
        break;
      case kSlipT4RIF:
        it[5] += SlipSum(kSlipTaxableAmt, {1, 3}) + SlipSum(kSlipOtherIncome, {38}) +
                 SlipSum(kSlipDeemRRIFinc, {2, 11});
        D += SlipSum(kSlipTaxableAmt, {4, 7});
        break;
      case kSlipT4E: it[7] += SlipSum(kSlipEIB, {1}); break;
      default: break;
    }
  });
  D += CurResults[kLine235SocialBenefitsRepayment];
  return b;
}

// The treaty rate of the group that follows a Treaty-Income entry, as a
// fraction; a rate that is no number or lies outside 0 to 100% is absent.
double TreatyRate() {
  const int32_t slot = Slot();
  if (!MarkGroup(slot)) return 0.0;
  if (GetField(slot, kVarWithholdRate, kFieldRestart | kFieldInGroup) == 0) return 0.0;
  const double rate = CurrentField.number;
  return std::isfinite(rate) && rate >= 0.0 && rate <= 1.0 ? rate : 0.0;
}

// T x E / N, exact for any cent amounts: the product is taken in 128 bits.
int64_t ScaledTax(int64_t tax, int64_t excess, int64_t income) {
  if (income == 0) return 0;
  const __int128 q = static_cast<__int128>(tax) * excess / income;
  if (q > kSaturatedAmount) return kSaturatedAmount;
  if (q < -kSaturatedAmount) return -kSaturatedAmount;
  return static_cast<int64_t>(q);
}

void outFedS39(int32_t flags) {
  const PersonRecord& p = CurrentRecord();
  if ((flags & 1) == 0 || (p.ResidencyFlags & kResidencyMarksMask) == 0) return;
  BeginPage("S39", 0, 0);
  CurrentRecord().pageCount += 1;
  BeginGroup(1000);
  switch (p.IdNumbers[kIdValueResidencyStatus]) {
    case 1: PutMark(2); break;
    case 4: PutMark(1); break;
    case 5: PutMark(5); break;
    default: break;
  }
  EndGroup(1000);
}

}  // namespace

void CalcWorldIncome(int32_t flags) {
  SectionCtxGuard keepReading;
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  if ((p.ResidencyFlags & kNonResidentMask) == 0 || !HasNonResidentSection()) return;
  const WorldIncome w = SumWorldIncome();
  const int64_t canadian = w.Canadian(r[kLine234NetIncomeBefore]);
  const int64_t foreign = w.Foreign();

  // T1 line 167: world income.
  r[kLine167WorldIncome] = canadian + foreign;
  GetLineOverride(kFormT1, 167, &r[kLine167WorldIncome]);
  // T1 line 169: net world income.
  r[kLine169NetWorldIncome] = PositiveDiff(r[kLine167WorldIncome], r[kLine257TotalDeductionsNet]);
  GetLineOverride(kFormT1, 169, &r[kLine169NetWorldIncome]);
  if (p.personType == kTypeDependant) r[kResDependantWorldIncome] = r[kLine167WorldIncome];

  const bool print = (flags & 1) != 0;
  if (print) {
    BeginPage("S71", 0, 0);
    p.pageCount += 1;
    BeginGroup(1000);
    PutAmount(1, r[kLine234NetIncomeBefore]);
    PutAmount(2, w.A3);
    PutAmount(3, w.A4);
    if (w.A12 != 0) {
      ForEachWorldIncomeAmount([](int32_t value, int32_t kind, const FieldValue& f) {
        if (value != kCanadianPart || kind != 12) return;
        PutChoiceLabel(40, f);
        PutAmountAlways(4, f.amount);
      });
    }
    PutAmount2(5, 205, canadian);
    EndGroup(1000);
    BeginGroup(2000);
    PutAmount(6, w.F3);
    PutAmount(7, w.F4);
    PutAmount(8, w.F6);
    PutAmount(9, w.F7);
    PutAmount(10, w.F9);
    PutAmount(11, w.F11);
    if (w.F12 != 0) {
      ForEachWorldIncomeAmount([](int32_t value, int32_t kind, const FieldValue& f) {
        if (value == kCanadianPart) return;
        if (kind == 12) {
          PutChoiceLabel(120, f);
          PutAmountAlways(12, f.amount);
        } else if (kind == 13) {
          PutCodedValue(120, kListWorldIncomeKinds, 13);
          PutAmountAlways(12, f.amount);
        }
      });
    }
    PutAmount2(13, 213, foreign);
    EndGroup(2000);
    BeginGroup(3000);
  }
  if ((flags & (1 | 4 | 8)) != 0) {
    PutAmount(167, r[kLine167WorldIncome]);
    PutAmount(169, r[kLine169NetWorldIncome]);
  }
  if (print) {
    PutAmount(15, r[kLine257TotalDeductionsNet]);
    EndGroup(3000);
  }
}

void CalcNonResCreditLimit(int32_t flags) {
  SectionCtxGuard keepReading;
  const PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  if ((p.ResidencyFlags & kNonResidentMask) == 0) return;
  const TestOutcome t = FederalStep(r[kLine234NetIncomeBefore]);
  if ((flags & 1) == 0) return;
  BeginPage("S72", 0, 0);
  CurrentRecord().pageCount += 1;
  if (p.ResidencyFlags & kWorldIncomeTest) {
    PutAmountAlways(11, r[kLine234NetIncomeBefore]);
    PutAmountAlways(12, r[kLine167WorldIncome]);
    PutPercentText(13, t.ratio);
    return;
  }
  PutAmountAlways(21, r[kLine234NetIncomeBefore]);
  PutAmountAlways(22, r[kLine167WorldIncome]);
  PutPercentText(23, t.ratio);
  if (!t.met) {
    PutAmountAlways(31, r[kLine350NonRefundableCredits]);
    PutAmountAlways(32, r[kResNonResidentBenefitIncome]);
    PutAmountAlways(33, t.lowestRateLimit);
  }
}

void CalcProvNonResCreditLimit(int32_t province, int64_t* credits, int32_t flags) {
  SectionCtxGuard keepReading;
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  if ((p.ResidencyFlags & kNonResidentMask) == 0) return;
  const TestOutcome t = FederalStep(FloorAtZero(r[kLine236NetIncome]));
  const int64_t benefit = r[kResNonResidentBenefitIncome];
  const bool benefitIncome = (p.ResidencyFlags & kWorldIncomeTest) == 0;
  if (flags == 0 && ProvinceOfTable(province) && !t.met && credits != nullptr) {
    int64_t provCredits = 0;
    CalcProvCredits(province, &provCredits, 0);
    *credits = benefitIncome ? std::min(provCredits, ApplyRate(benefit, LowestRate(province))) : provCredits;
  }
  if (flags & 1) {
    BeginPage("SF9", 0, 0);
    p.pageCount += 1;
    BeginGroup(1000);
    PutAmount(11, FloorAtZero(r[kLine236NetIncome]));
    PutAmount(12, r[kLine167WorldIncome]);
    PutPercentText(13, t.ratio);
    EndGroup(1000);
    BeginGroup(1001);
    if (benefitIncome && !t.met) {
      PutAmount(31, r[kLine350NonRefundableCredits]);
      PutAmount(32, benefit);
      PutAmount(33, t.lowestRateLimit);
    }
    const int32_t residence = static_cast<int32_t>(p.IdNumbers[kIdValueProvResidence]);
    for (int32_t code = 2; code <= 18; ++code) {
      if (!ProvinceOfTable(code)) continue;
      if (p.IncomeShares[code] == 0.0 && p.FederalTaxShares[code] == 0 && code != residence) continue;
      int64_t provCredits = 0;
      CalcProvCredits(code, &provCredits, 0);
      const double rate = LowestRate(code);
      PutCodedValue(100, kListProvinces, static_cast<uint16_t>(code));
      PutAmount(41, provCredits);
      PutAmount(42, benefit);
      PutPercentText(43, rate);
      PutAmount(44, ApplyRate(benefit, rate));
    }
    EndGroup(1001);
  }
  outFedS39(flags);
}

void TestNinetyPercentRule(int32_t flags) {
  SectionCtxGuard keepReading;
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  if (r[kResWorldIncomeMark] == 0) return;
  const int32_t rule = RuleOverride();
  if (rule == 1) {
    p.ResidencyFlags |= kTestMet;
    p.ProrationFactor1 = 1.0;
    return;
  }
  if (rule == 2) {
    p.ResidencyFlags |= kTestFailed;
    return;
  }
  const bool quebec = ReturnJurisdiction == 1;
  const int64_t N = quebec ? r[kQueLine275NetIncome] : r[kLine234NetIncomeBefore];
  const int64_t D = N + r[kResWorldIncomeTotal];
  // No income at all, or a period abroad that wipes it out, is no test met.
  const bool met = D > 0 && static_cast<double>(N) / static_cast<double>(D) >= kNinetyPercent;
  if (met) {
    p.ResidencyFlags |= kTestMet;
    p.ProrationFactor1 = 1.0;
  }
  if ((flags & 1) == 0) return;
  BeginPage(quebec ? "AA8" : "SG7", 0, 0);
  p.pageCount += 1;
  BeginGroup(1000);
  PutAmount(1, N);
  PutAmount(2, r[kResWorldIncomeCode6]);
  PutAmount(3, r[kResEntry763]);
  PutAmount(4, r[kResWorldIncomeCode3]);
  PutAmount(5, r[kResWorldIncomeCode9]);
  PutAmount(6, r[kResWorldIncomeCode4]);
  PutAmount(7, r[kResWorldIncomeCode11]);
  ForEachWorldIncomeAmount([](int32_t value, int32_t kind, const FieldValue& f) {
    if (value == kCanadianPart || kind != 12) return;
    PutChoiceLabel(800, f);
    PutAmount(8, f.amount);
  });
  PutAmount2(900, 9, r[kResWorldIncomeTotal]);
  PutAmount(10, D);
  EndGroup(1000);
  BeginGroup(2000);
  PutAmount(201, N);
  PutAmount(202, D);
  if (D > 0) PutDecimal(200, static_cast<double>(N) / static_cast<double>(D) * 100.0);
  if (!met) {
    PutSmallNumberAlways(301, p.ResidenceDays);
    PutSmallNumberAlways(302, YearParams.YearDayCount);
    PutDecimal(300, p.ProrationFactor1 * 100.0);
  }
  EndGroup(2000);
}

void CalcNonResBenefitIncome(int32_t flags, int32_t income, int32_t adjust) {
  SectionCtxGuard keepReading;
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  if ((p.ResidencyFlags & kBenefitIncome) == 0) return;
  const bool print = (flags & 1) != 0;
  const bool lines = (flags & (1 | 4 | 8)) != 0;
  const int32_t slot = Slot();

  if (income != 0) {
    BenefitIncome b = SumBenefitSlips();
    bool treaty = false;
    if (HasNonResidentSection()) {
      SectionCtxGuard guard;
      int32_t category = 0;
      if (GetField(slot, kVarNonResident, kFieldRestart | kFieldInSection)) category = CurrentField.integer;
      if (category == 5) {
        for (int32_t m = kFieldRestart | kFieldInSection; GetField(slot, kVarEligIncOv, m) != 0;
             m = kFieldNext | kFieldInSection) {
          const int32_t item = CurrentField.companionChoice;
          if (item >= 1 && item <= kBenefitItems) b.items[item] = CurrentField.amount;
        }
      }
      treaty = GetField(slot, kVarTaxTreaty, kFieldRestart | kFieldInSection) != 0 && CurrentField.integer == 1;
    }
    int64_t G = 0;
    for (int i = 1; i <= kBenefitItems; ++i) G += b.items[i];
    const int64_t B = PositiveDiff(G, b.deductions);
    if (flags == 0) r[kResNonResidentBenefitIncome] = B;

    if (print) {
      BeginPage("SB6", 0, 0);
      p.pageCount += 1;
      BeginGroup(1000);
      for (int i = 1; i <= kBenefitItems; ++i) PutAmount(static_cast<uint16_t>(i), b.items[i]);
      PutAmount(15, b.deductions);
    }
    if (lines) {
      PutAmount(133, G);
      PutAmount(148, B);
    }
    if (print) {
      EndGroup(1000);
      BeginGroup(2000);
    }
    if (treaty) {
      int64_t taxes = 0;
      if (GetSection(slot, kNonResidentSection, kSectionFirst)) {
        SectionCtxGuard guard;
        ForEachSectionEntry(kVarTreatyIncome, [&] {
          const int32_t item = CurrentField.companionChoice;
          const int64_t amount = CurrentField.amount;
          const double rate = TreatyRate();
          const int64_t tax = ApplyRate(amount, rate);
          taxes += tax;
          if (print) {
            PutCodedValue(170, kListBenefitItems, static_cast<uint16_t>(item));
            PutAmount(171, amount);
            PutDecimal(172, rate * 100.0);
            PutAmount(17, tax);
          }
        });
      }
      if (print) {
        EndGroup(2000);
        BeginGroup(3000);
      }
      if (lines) PutAmount(443, taxes);
      if (print) {
        EndGroup(3000);
        PutEmptyGroup(4000);
      }
    } else {
      const int64_t tax = ApplyRate(G, kNoTreatyWithholding);
      if (print) {
        EndGroup(2000);
        PutEmptyGroup(3000);
        BeginGroup(4000);
        PutAmount(22, G);
      }
      if (lines) PutAmount(446, tax);
      if (print) EndGroup(4000);
    }
  }

  if (adjust != 0) {
    if (print) BeginGroup(5000);
    const int64_t worldNet = r[kLine169NetWorldIncome];
    if (worldNet != kEmptyAmount && r[kResIncomeTaxedBrackets] == worldNet) {
      const int64_t taxable = FloorAtZero(r[kLine260TaxableIncome]);
      const int64_t E = PositiveDiff(worldNet, taxable);
      const int64_t T = PositiveDiff(r[kLine429BasicFederalTax] + r[kLine430SurtaxIncomeEarned],
                                     r[kLine414LabourSponsoredFunds] + r[kLine412InvestTaxCredit] +
                                         r[kResFedForeignTaxCredit]);
      const int64_t A = ScaledTax(T, E, worldNet);
      if (flags == 0) r[kResWorldIncomeAdjustment] = A;
      if (print) {
        PutAmount(25, worldNet);
        PutAmount(26, taxable);
        PutAmountAlways(27, E);
        PutAmount(28, T);
        PutAmount(29, ScaledTax(T, E, 100));
        PutAmount(30, worldNet);
        PutAmount(31, A);
      }
    }
    if (print) EndGroup(5000);
  }
}

namespace {

constexpr int32_t kNr5Section = 169;
constexpr int32_t kTuitionSection = 11;
constexpr int32_t kRelatedPartySection = 3;
constexpr uint16_t kVarNr5 = 14448;           // NR5: 1 from the slips, 2 entered
constexpr uint16_t kVarBenefitsOv = 14437;    // Benefits-OV
constexpr uint16_t kVarCdnIncomeOv = 14439;   // Cdn-Income-OV
constexpr uint16_t kVarForIncomeOv = 14452;   // For-Income-OV
constexpr uint16_t kVarAcctNumber = 14440;    // Acct-Number
constexpr uint16_t kVarPayerName = 14441;     // Payer-Name
constexpr uint16_t kVarStreetNr5 = 14442;     // Street.nr5
constexpr uint16_t kVarCityNr5 = 14443;       // City.nr5
constexpr uint16_t kVarProvinceNr5 = 14444;   // Province.nr5
constexpr uint16_t kVarPostCodeNr5 = 14445;   // PostCode.nr5
constexpr uint16_t kVarPolicyPlan = 14446;    // Policy-Plan#
constexpr uint16_t kVarBenefitType = 14464;   // Benefit-Type
constexpr uint16_t kVarNrAccount = 14465;     // NR-Account#
constexpr uint16_t kVarNameNr5 = 14466;       // Name.nr5
constexpr uint16_t kVarOapOv = 15045;         // OAP-OV
constexpr uint16_t kVarPovertyOv = 13687;     // Poverty-OV
constexpr uint16_t kVarTuitionFees = 13103;   // Tuition-Fees
constexpr uint16_t kVarSchoolMonths = 16001;  // SchoolMonths
constexpr uint16_t kVarRelatedParty = 12508;  // RelatedParty
constexpr uint16_t kVarFirstNameR = 12509;    // FirstName.r
constexpr uint16_t kVarLastNameR = 12557;     // LastName.r
constexpr uint16_t kVarSinRp = 1028;          // SIN.rp

constexpr int kIdTextEmigrationDate = 20;
constexpr int kIdValueMaritalStatus = 49;
constexpr uint16_t kListRelationship = 113;
constexpr uint16_t kListOtherIncomeCodes = 136;

constexpr int64_t kTuitionFloor = 100'00;  // fees of 100.00 or less do not count
constexpr int32_t kMaxSchoolMonths = 12;
constexpr int32_t kAdultAge = 18;

// Quebec residence: the Quebec Pension Plan line takes the benefits.
constexpr uint32_t kQuebecCode = 1;

// The four benefit lines of the form: CPP, QPP, the third line and OAS.
struct BenefitLine {
  int64_t amount = 0;
  bool given = false;
  char account[kFieldTextCopy] = {};
};

void CopyText(char* dst, size_t size, const char* src) {
  std::snprintf(dst, size, "%s", src != nullptr ? src : "");
}

// The text of field code in the loaded section instance ("" when none).
void FieldText(int32_t mode, uint16_t code, char* dst, size_t size) {
  dst[0] = 0;
  if (GetField(Slot(), code, mode)) CopyText(dst, size, CurrentField.text);
}

void PutBenefitLines(const BenefitLine (&lines)[4]) {
  static constexpr uint16_t kMark[4] = {10, 20, 30, 40};
  for (int i = 0; i < 4; ++i) {
    if (lines[i].amount == 0) continue;
    PutMark(kMark[i]);
    PutText(static_cast<uint16_t>(kMark[i] * 10), lines[i].account);
    PutAmount(static_cast<uint16_t>(kMark[i] * 10 + 1), lines[i].amount);
  }
}

// The payer's address fields of the group at the cursor (section 167).
void PutPayerAddress(bool provinceAsText) {
  const int32_t slot = Slot();
  char text[kFieldTextCopy];
  FieldText(kFieldRestart | kFieldInGroup, kVarPolicyPlan, text, sizeof text);
  PutText(2001, text);
  FieldText(kFieldRestart | kFieldInGroup, kVarStreetNr5, text, sizeof text);
  PutText(3000, text);
  FieldText(kFieldRestart | kFieldInGroup, kVarCityNr5, text, sizeof text);
  PutText(3001, text);
  if (GetField(slot, kVarProvinceNr5, kFieldRestart | kFieldInGroup)) {
    if (provinceAsText)
      PutText(3002, ProvinceAbbrev(static_cast<uint32_t>(CurrentField.integer)));
    else
      PutCodedValue(3002, kListProvinces, static_cast<uint16_t>(CurrentField.integer));
  }
  FieldText(kFieldRestart | kFieldInGroup, kVarPostCodeNr5, text, sizeof text);
  PutText(3003, text);
}

struct Nr5Totals {
  int64_t benefits = 0;         // payer blocks and the four lines
  int64_t supplements = 0;      // the last T4A(OAS) Supplements
  int64_t lastOtherIncome18 = 0;  // the last T4A Other-Income.t code 18
  int64_t t4aTuition = 0;       // T4A Other-Income.t code 14
  bool payerBlock = false;
};

// Benefit lines and payer blocks from the slips.
void WriteNr5FromSlips(Nr5Totals& t) {
  const PersonRecord& p = CurrentRecord();
  const int32_t slot = Slot();
  BenefitLine lines[4];
  auto addLine = [&lines](int i, int64_t amount) {
    if (amount == 0) return;
    lines[i].amount += amount;
    if (lines[i].given) return;
    lines[i].given = true;
    FieldText(kFieldRestart | kFieldInSection, kVarNrAccount, lines[i].account, sizeof lines[i].account);
  };
  ForEachIncomeSlip([&](const LoadedSlip& s) {
    if (s.kind == kSlipT4AP) {
      int64_t pension = 0, quebecPension = 0, third = 0;
      for (int32_t m = kFieldRestart | kFieldInSection; GetField(slot, kSlipCPPQPPInc, m) != 0;
           m = kFieldNext | kFieldInSection) {
        const int32_t code = CurrentField.companionChoice;
        if (code >= 1 && code <= 4) {
          (p.IdNumbers[kIdValueProvResidence] == kQuebecCode ? quebecPension : pension) +=
              FloorAtZero(CurrentField.amount);
        } else if (code == 6) {
          third += CurrentField.amount;
        }
      }
      addLine(0, pension);
      addLine(1, quebecPension);
      addLine(2, third);
    }
    if (s.kind == kSlipT4AP || s.kind == kSlipT4AOAS) addLine(3, SlipSum(kSlipNetOASPen));
  });
  if (GetField(slot, kVarOapOv, kFieldRestart)) lines[3].amount = CurrentField.amount;
  PutBenefitLines(lines);
  for (const BenefitLine& l : lines) t.benefits += l.amount;
  EndGroup(1001);

  ForEachIncomeSlip([&](const LoadedSlip& s) {
    const double share = s.share;
    int64_t S = 0;
    bool pensionPart = false, otherPart = false, any = false;
    switch (s.kind) {
      case kSlipT3: {
        const int64_t pension = SlipSum(kSlipQualPenInc, {}, &pensionPart) + SlipSum(kSlipOtherIncome, {2}, &pensionPart);
        bool death = false;
        const int64_t other = SlipSum(kSlipOtherIncome, {3}, &otherPart) + SlipSum(kSlipDeathBen, {}, &death);
        otherPart = otherPart || death;
        S = ApplyRate(pension + other, share);
        if (S == 0) break;
        BeginGroup(2000);
        PutAmount(500, S);
        if (pensionPart || otherPart) PutMark(50);
        if (pensionPart) PutMark(51);
        if (otherPart) PutMark(52);
        if (death) {
          PutMark(70);
          PutCode(71, "80");
        }
        break;
      }
      case kSlipT5:
        S = ApplyRate(SlipSum(kSlipAccruedAnn, {1, 2}, &any), share);
        if (S == 0) break;
        BeginGroup(2000);
        PutAmount(500, S);
        if (any) PutMark(60);
        break;
      case kSlipT4A: {
        const int64_t pension = SlipSum(kSlipPension, {1, 2, 5}, &pensionPart) +
                                SlipSum(kSlipAnnuities, {1, 2, 3, 4, 8, 9}, &pensionPart);
        bool retiring = false;
        int64_t other = SlipSum(kSlipLumpSumPmt, {2, 4, 5, 6, 7}, &otherPart);
        other += PositiveDiff(SlipSum(kSlipEligRetAll, {1}, &retiring), SlipSum(kSlipEligRetAll, {3, 4}));
        other += SlipSum(kSlipNonEligRet, {}, &retiring);
        otherPart = otherPart || retiring;
        bool otherIncome = false;
        other += SlipSum(kSlipOtherIncome, {1, 18, 34}, &otherIncome);
        t.t4aTuition += SlipSum(kSlipOtherIncome, {14});
        bool has18 = false;
        const int64_t code18 = SlipSum(kSlipOtherIncome, {18}, &has18);
        if (has18) t.lastOtherIncome18 = code18;
        S = pension + other;
        if (S == 0) break;
        BeginGroup(2000);
        PutAmount(500, S);
        if (pensionPart || otherPart) PutMark(50);
        if (pensionPart) PutMark(51);
        if (otherPart) PutMark(52);
        for (int32_t m = kFieldRestart | kFieldInSection; GetField(slot, kSlipOtherIncome, m) != 0;
             m = kFieldNext | kFieldInSection) {
          const int32_t code = CurrentField.companionChoice;
          if (code != 1 && code != 18 && code != 34) continue;
          PutMark(70);
          PutCodedValue(71, kListOtherIncomeCodes, static_cast<uint16_t>(code));
        }
        break;
      }
      case kSlipT4RSP:
        S = PositiveDiff(SlipSum(kSlipAnnuities, {5, 7}, &any), SlipSum(kSlipAnnuities, {11, 14})) +
            PositiveDiff(SlipSum(kSlipRefPremiums, {3}, &any), SlipSum(kSlipRefPremiums, {4, 11})) +
            SlipSum(kSlipRefExcess, {5, 6, 8, 9}, &any) +
            PositiveDiff(SlipSum(kSlipWithdrawal, {2, 10}, &any), SlipSum(kSlipWithdrawal, {4, 11})) +
            SlipSum(kSlipDeemRRSPinc, {12, 22}, &any) + SlipSum(kSlipOtherIncome, {4, 38}, &any);
        if (S == 0) break;
        BeginGroup(2000);
        PutAmount(500, S);
        if (any) PutMark(60);
        break;
      case kSlipT4RIF:
        S = PositiveDiff(SlipSum(kSlipTaxableAmt, {1, 3}, &any), SlipSum(kSlipTaxableAmt, {4, 11})) +
            SlipSum(kSlipOtherIncome, {4, 38}, &any) + SlipSum(kSlipDeemRRIFinc, {2, 11}, &any);
        if (S == 0) break;
        BeginGroup(2000);
        PutAmount(500, S);
        if (any) PutMark(60);
        break;
      case kSlipT4E:
        S = SlipSum(kSlipEIB, {1});
        if (S == 0) break;
        BeginGroup(2000);
        PutAmount(500, S);
        PutMark(70);
        PutCode(71, "85");
        break;
      case kSlipT4ARCA:
        S = SlipSum(kSlipEmployerRef) + SlipSum(kSlipEmployeeRef) + SlipSum(kSlipDistributions) +
            SlipSum(kSlipSellingPrice) + SlipSum(kSlipOtherIncRca);
        if (S == 0) break;
        BeginGroup(2000);
        PutAmount(500, S);
        PutMark(70);
        PutCode(71, "86");
        break;
      case kSlipT4AOAS: {
        bool given = false;
        const int64_t supplements = SlipSum(kSlipSupplements, {}, &given);
        if (given) t.supplements = supplements;
        break;
      }
      default: break;
    }
    if (S != 0) {
      t.benefits += S;
      t.payerBlock = true;
    }
    // The payer of every slip: its name, then the address group after it.
    const bool open = S != 0;
    if (!open) BeginGroup(2000);
    char text[kFieldTextCopy];
    FieldText(kFieldRestart | kFieldInSection, kVarNameNr5, text, sizeof text);
    PutText(2000, text);
    if (text[0] != 0 && MarkGroup(slot)) PutPayerAddress(false);
    EndGroup(2000);
  });
}

// Benefit lines and payer blocks as the user entered them (section 169).
void WriteNr5Entered(Nr5Totals& t) {
  const int32_t slot = Slot();
  BenefitLine lines[4];
  for (int32_t m = kFieldRestart | kFieldInSection; GetField(slot, kVarBenefitsOv, m) != 0;
       m = kFieldNext | kFieldInSection) {
    const int32_t code = CurrentField.companionChoice;
    if (code < 1 || code > 4) continue;
    BenefitLine one;
    one.amount = CurrentField.amount;
    if (MarkGroup(slot)) FieldText(kFieldRestart | kFieldInGroup, kVarAcctNumber, one.account, sizeof one.account);
    BenefitLine single[4];
    single[code - 1] = one;
    PutBenefitLines(single);
    lines[code - 1] = one;  // the last entry of each code counts
  }
  for (const BenefitLine& l : lines) t.benefits += l.amount;
  EndGroup(1001);

  ForEachSectionEntry(kVarBenefitsOv, [&] {
    if (CurrentField.companionChoice != 5) return;
    const int64_t amount = CurrentField.amount;
    BeginGroup(2000);
    PutAmount(500, amount);
    t.benefits += amount;
    t.payerBlock = true;
    if (MarkGroup(slot)) {
      bool pension = false, other = false, third = false;
      for (int32_t m = kFieldRestart | kFieldInGroup; GetField(slot, kVarBenefitType, m) != 0;
           m = kFieldNext | kFieldInGroup) {
        switch (CurrentField.integer) {
          case 1: pension = true; break;
          case 2: other = true; break;
          case 3: third = true; break;
          case 4:
            PutMark(70);
            PutChoiceLabel(71, CurrentField);
            break;
          default: break;
        }
      }
      if (pension || other) PutMark(50);
      if (pension) PutMark(51);
      if (other) PutMark(52);
      if (third) PutMark(60);
      char text[kFieldTextCopy];
      FieldText(kFieldRestart | kFieldInGroup, kVarPayerName, text, sizeof text);
      PutText(2000, text);
      PutPayerAddress(true);
    }
    EndGroup(2000);
  });
}

}  // namespace

void WriteNR5Form() {
  SectionCtxGuard keepReading;
  PersonRecord& p = CurrentRecord();
  const int64_t* r = CurResults;
  const int32_t slot = Slot();
  BeginPage("S35", 0, 0);
  p.pageCount += 1;

  BeginGroup(1000);
  PutText(1001, p.IdTexts[kIdTextFirstName]);
  PutText(1000, p.IdTexts[kIdTextLastName]);
  PutSinText(1002, p.IdTexts[kIdTextSin]);
  PutText(1003, p.IdTexts[kIdTextStreet]);
  PutSmallNumber(1004, TaxYear + 1);
  PutText(1005, p.IdTexts[kIdTextCity]);
  PutText(1006, p.IdTexts[kIdTextCountry]);
  PutText(1007, p.IdTexts[kIdTextPostCode]);
  if (p.ResidencyFlags & kEmigrant) PutText(1008, p.IdTexts[kIdTextEmigrationDate]);
  PutText(1009, p.IdTexts[kIdTextBirthDate]);
  PutText(1010, p.IdTexts[kIdTextPhone]);
  char text[2 * kFieldTextCopy + 2];
  if (CoupleFlag != 1) {
    if (GetSection(slot, kRelatedPartySection, kSectionFirst) &&
        GetField(slot, kVarRelatedParty, kFieldRestart | kFieldInSection) && CurrentField.integer == 1) {
      char first[kFieldTextCopy], last[kFieldTextCopy], sin[kFieldTextCopy];
      FieldText(kFieldRestart | kFieldInSection, kVarFirstNameR, first, sizeof first);
      FieldText(kFieldRestart | kFieldInSection, kVarLastNameR, last, sizeof last);
      FieldText(kFieldRestart | kFieldInSection, kVarSinRp, sin, sizeof sin);
      std::snprintf(text, sizeof text, "%s %s", first, last);
      PutText(1011, text);
      PutSinText(1012, sin);
    }
  } else {
    const PersonRecord& spouse = PersonSlots[1 - slot];
    PutText(1011, spouse.displayNames[kDisplayNameFirstLast]);
    PutSinText(1012, spouse.IdTexts[kIdTextSin]);
  }
  EndGroup(1000);
  BeginGroup(1001);

  Nr5Totals t;
  int32_t source = 0;
  if (GetSection(slot, kNr5Section, kSectionFirst) && GetField(slot, kVarNr5, kFieldRestart | kFieldInSection))
    source = CurrentField.integer;
  if (source == 1) {
    WriteNr5FromSlips(t);
  } else if (source == 2) {
    GetSection(slot, kNr5Section, kSectionFirst);
    WriteNr5Entered(t);
  } else {
    EndGroup(1001);
  }
  if ((source == 1 || source == 2) && !t.payerBlock) PutEmptyGroup(2000);

  BeginGroup(4000);
  PutAmount(5001, t.benefits);
  int64_t foreign[6] = {};  // fields 501 to 505
  bool anyForeign = false;
  if (source == 1) {
    int64_t canadianInvestment = 0;
    int32_t category = 0;
    if (GetSection(slot, kNonResidentSection, kSectionFirst) &&
        GetField(slot, kVarNonResident, kFieldRestart | kFieldInSection))
      category = CurrentField.integer;
    ForEachWorldIncomeAmount([&](int32_t value, int32_t kind, const FieldValue& f) {
      if (value == kCanadianPart) {
        if (kind == 3 || kind == 4 || kind == 12) canadianInvestment += f.amount;
        return;
      }
      if (category != 1 && category != 5) return;
      switch (kind) {
        case 3: foreign[1] += f.amount; break;
        case 7: foreign[2] += f.amount; break;
        case 6: foreign[3] += f.amount; break;
        case 13: foreign[4] += f.amount; break;
        case 4:
        case 9:
        case 11:
        case 12: foreign[5] += f.amount; break;
        default: return;
      }
      anyForeign = true;
    });
    PutAmount(5002, PositiveDiff(r[kLine104OtherEmploymentIncome], t.lastOtherIncome18) +
                        r[kLine143NetFishingIncome] + r[kLine141NetFarmingIncome] + r[kLine139NetCommissionIncome] +
                        r[kLine137NetProfessionalIncome] + r[kLine135NetBusinessIncome] +
                        r[kLine101EmploymentIncome] + r[kLine127TaxableCapitalGains]);
    PutAmount(5003, r[kLine120TaxableDividends] + r[kLine126NetRentalIncome] + r[kLine121InterestIncome] +
                        canadianInvestment + t.supplements);
  } else if (source == 2) {
    GetSection(slot, kNr5Section, kSectionFirst);
    for (int32_t m = kFieldRestart | kFieldInSection; GetField(slot, kVarCdnIncomeOv, m) != 0;
         m = kFieldNext | kFieldInSection) {
      if (CurrentField.companionChoice == 1) PutAmount(5002, FloorAtZero(CurrentField.amount));
      if (CurrentField.companionChoice == 2) PutAmount(5003, FloorAtZero(CurrentField.amount));
    }
    for (int32_t m = kFieldRestart | kFieldInSection; GetField(slot, kVarForIncomeOv, m) != 0;
         m = kFieldNext | kFieldInSection) {
      const int32_t code = CurrentField.companionChoice;
      if (code < 1 || code > 5) continue;
      foreign[code] = CurrentField.amount;
      anyForeign = true;
    }
  }
  if (source == 1 || source == 2) {
    PutMark(anyForeign ? 1 : 2);
    int64_t sum = 0;
    for (int i = 1; i <= 5; ++i) {
      PutAmount(static_cast<uint16_t>(500 + i), foreign[i]);
      sum += foreign[i];
    }
    PutAmount(5004, sum);
  }
  if (GetField(slot, kVarPovertyOv, kFieldRestart) && CurrentField.amount != 0 &&
      CurrentField.amount != kEmptyAmount) {
    PutMark(5005);
    if (CurrentField.companion != nullptr && CurrentField.companionLength > 0) {
      char poverty[kFieldTextCopy];
      std::snprintf(poverty, sizeof poverty, "%.*s", static_cast<int>(CurrentField.companionLength),
                    CurrentField.companion);
      PutText(5999, poverty);
    }
  } else {
    PutMark(5006);
  }
  EndGroup(4000);

  BeginGroup(5000);
  switch (p.IdNumbers[kIdValueMaritalStatus]) {
    case 2:
    case 7:
      PutMark(r[kLine303Spouse] != 0 ? 6000 : 6001);
      PutMark(6003);
      break;
    case 1:
    case 3:
    case 4:
    case 5: PutMark(r[kLine305EligibleDependant] != 0 ? 6002 : 6003); break;
    default: PutMark(6003); break;
  }
  bool disabledAdult = false;
  const int32_t members = MemberBlocks != nullptr && MemberCount > 0 ? MemberCount : 0;
  for (int32_t m = 0; m < members; ++m)
    if (MemberBlocks[m].age >= kAdultAge && MemberBlocks[m].FedDisabilityFlag != 0) disabledAdult = true;
  PutMark(r[kLine318Dependant] != 0 && disabledAdult ? 6004 : 6005);
  int64_t tuition = 0;
  int32_t months = 0;
  for (int32_t mode = kSectionFirst; GetSection(slot, kTuitionSection, mode); mode = kSectionNext) {
    for (int32_t m = kFieldRestart | kFieldInSection; GetField(slot, kVarTuitionFees, m) != 0;
         m = kFieldNext | kFieldInSection)
      if (CurrentField.amount > kTuitionFloor) tuition += CurrentField.amount;
    for (int32_t m = kFieldRestart | kFieldInSection; GetField(slot, kVarSchoolMonths, m) != 0;
         m = kFieldNext | kFieldInSection)
      if (CurrentField.companionInteger == 1 && CurrentField.integer > 0) months += CurrentField.integer;
  }
  months = std::min(months, kMaxSchoolMonths);
  PutMark(tuition != 0 || months != 0 ? 6006 : 6007);
  PutAmount(6008, tuition);
  PutSmallNumberAlways(6009, months);
  PutAmount(6010, t.t4aTuition);
  PutMark(p.FedDisability != 0 ? 6011 : 6012);
  EndGroup(5000);

  BeginGroup(6000);
  for (int32_t m = 0; m < members; ++m) {
    const MemberBlock& b = MemberBlocks[m];
    std::snprintf(text, sizeof text, "%s %s", b.firstName, b.lastName);
    PutText(7000, text);
    std::snprintf(text, sizeof text, "%s,%s", b.AddressLine, b.City);
    PutText(7001, text);
    PutCodedValue(7002, kListRelationship, static_cast<uint16_t>(b.Relationship));
    PutText(7003, b.birthDate);
    PutAmount(7004, b.WorldIncome != 0 ? b.WorldIncome : b.NetIncome);
    PutText(7005, b.InfirmityText);
  }
  EndGroup(6000);

  BeginGroup(7000);
  PutText(8000, p.displayNames[kDisplayNameFirstLast]);
  PutDateOrToday(8001);
  EndGroup(7000);
}
