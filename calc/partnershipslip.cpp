#include "calc/partnershipslip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "calc/codelists.h"
#include "calc/donations.h"
#include "calc/sectionroutines.h"
#include "clientdata/dictionary.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/dates.h"
#include "common/money.h"
#include "common/settings.h"
#include "federal/linesources.h"
#include "investments/history.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/jurisdictions.h"
#include "specialforms/foreignblocks.h"

namespace {

constexpr int32_t kSlipSection = 92;

// Fields of the section-92 slip.
constexpr uint16_t kSlipKind = 12461;      // T-Slip
constexpr uint16_t kExchange = 13227;      // Exchange.t
constexpr uint16_t kBusCode = 12483;       // Bus-Code.t
constexpr uint16_t kMemberCode = 12487;    // Member-Code
constexpr uint16_t kPartCode = 12482;      // Part-Code.t
constexpr uint16_t kNaics = 14357;         // NAICS.t
constexpr uint16_t kName = 12458;          // Name.t
constexpr uint16_t kPin = 12478;           // PIN.t
constexpr uint16_t kPinQ = 14217;          // PINQ.t
constexpr uint16_t kTaxShelter = 13254;    // Tax-Shelter
constexpr uint16_t kCountry = 12457;       // Country.t
constexpr uint16_t kForeignInc = 13905;    // Foreign-Inc.
constexpr uint16_t kForeignTax = 13907;    // Foreign-Tax.
constexpr uint16_t kForTreaty = 13920;     // For-Treaty.
constexpr uint16_t kReserve = 12497;       // Reserve.t
constexpr uint16_t kNetIncome = 12488;     // Net-Income.t
constexpr uint16_t kGrossIncome = 13185;   // Gross-Income
constexpr uint16_t kFootnotes = 14062;     // Footnotes.t
constexpr uint16_t kInterest = 12431;      // Interest.t
constexpr uint16_t kDividendAct = 12428;   // Dividend-Act
constexpr uint16_t kFit = 13183;           // FIT.t
constexpr uint16_t kPit = 13184;           // PIT.t
constexpr uint16_t kMemberDed = 14043;     // IFC-Mem-Ded.
constexpr uint16_t kPartnerLoss = 12490;   // Partner-Loss
constexpr uint16_t kAtRisk = 12534;        // At-Risk-Amt
constexpr uint16_t kCapGains = 12436;      // Cap-Gains
constexpr uint16_t kCca = 12493;           // CCA.t
constexpr uint16_t kDonations = 13555;     // Donations.t
constexpr uint16_t kPolitical = 13189;     // Political.t
constexpr uint16_t kCarryCharge = 13186;   // Carry-Charge
constexpr uint16_t kCompPayments = 14588;  // Comp-Payments
constexpr uint16_t kInvestFees = 13569;    // Invest-Fees
constexpr uint16_t kItcInvest = 14667;     // ITC-Invest.t
constexpr uint16_t kItcCredit = 12453;     // ITC-Credit
constexpr uint16_t kResearchQue = 12530;   // SR&ED-Que
constexpr uint16_t kIssueExpQue = 13196;   // Issue-ExpQ
constexpr uint16_t kPatronage = 14538;     // Patronage-Div
constexpr uint16_t kFiscPeriod = 12480;    // Fisc-Period
constexpr uint16_t kJurisdictShares = 12489;  // Jurisdict.t
constexpr uint16_t kQuebecSubValue = 9951;

// Income groups: 16 of them, by the companion code of the net and gross
// income (group 13 is the slip's main group).
constexpr int kGroups = 16;
constexpr int32_t kMainGroupCode = 13;
constexpr int32_t kCode16Amount = 16;
constexpr int kGroupBusiness = 1, kGroupProfessional = 2, kGroupCommission = 3, kGroupFishing = 4;
constexpr int kGroupRental = 7, kGroupFarming = 9, kGroupOther10 = 10, kGroupCca = 14, kGroup15 = 15;

// Quebec research amounts of SR&ED-Que: the share of each code that becomes
// the credit, and the code whose amount reduces the income instead.
constexpr double kQueResearchRateCodes2To6 = 0.4;
constexpr double kQueResearchRateCode8 = 0.175;
constexpr double kQueResearchRateOther = 0.2;
constexpr int32_t kQueResearchIncomeCode = 7;
// Quebec gifts of Donations.t companion 6 count at this rate.
constexpr double kQueDonationKind6Rate = 1.25;
constexpr int32_t kDonationCompanion6 = 6;

// Minimum lengths of a usable identification number.
constexpr size_t kPinLength = 9;
constexpr size_t kTaxShelterLength = 8;

// Line keys of the line-source records.
constexpr int32_t kSourceSlipTypes = 131;
constexpr int32_t kKeyCarryingCharges = 2211, kQueKeyCarryingCharges = 2311;
constexpr int32_t kKeyInvestFees = 2212, kQueKeyInvestFees = 2312;

constexpr int kCodeListForMemberDeduction = 6;
constexpr int32_t kMemberDeductionCode = 11;
constexpr int kIdValueHobbyFarm = 47;  // Hobby-Farm (field 12116)

// Political contributions: jurisdictions by code; any other code is federal.
constexpr int32_t kLastProvinceCode = 12;
constexpr int32_t kNunavutCode = 18;

// Statement-type flags (PersonRecord::statementTypeFlags, flag n at n - 1).
constexpr int kStatementFarming = 4;
constexpr int kStatementRental = 5;

// ---- Reading the loaded slip ----

int32_t SlotOf(uint16_t code, int areaSize) {
  const int32_t slot = DictCache.GetSlot(code);
  return slot >= 0 && slot < areaSize ? slot : -1;
}

bool HasAmount(uint16_t code) {
  const int32_t s = SlotOf(code, kSectionAreaAmounts);
  return s >= 0 && SectionValues.amountCounts[s] != 0;
}

// The sum of the values of a money field, in the view of the current return.
int64_t Amount(uint16_t code) {
  const int32_t s = SlotOf(code, kSectionAreaAmounts);
  return s >= 0 ? SectionValues.amounts[s] : 0;
}

int32_t Integer(uint16_t code) {
  const int32_t s = SlotOf(code, kSectionAreaIntegers);
  return s >= 0 ? SectionValues.integers[s] : 0;
}

const char* Text(uint16_t code) {
  const int32_t s = SlotOf(code, kSectionAreaTexts);
  const char* t = s >= 0 ? SectionValues.texts[s] : nullptr;
  return t ? t : "";
}

size_t TextLength(const char* text) { return strnlen(text, kFieldTextCopy); }

// The slip's exchange rate when it gives a usable one.
bool SlipExchangeRate(double& rate) {
  const int32_t s = SlotOf(kExchange, kSectionAreaNumbers);
  if (s < 0 || SectionValues.numberCounts[s] == 0) return false;
  const double r = SectionValues.numbers[s];
  if (!std::isfinite(r) || r <= 0.0) return false;
  rate = r;
  return true;
}

// One value of a repeated field: its companion code and amounts.
struct Value {
  int32_t code;
  int64_t amount;  // in the view of the current return
  int64_t second;  // its second amount (the first again when none)
};

// Every value of field in the loaded slip, read before they are used so
// that the routines they are handed to may read the client data too.
std::vector<Value> Values(int32_t slot, uint16_t field) {
  std::vector<Value> values;
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(slot, field, mode) != 0;
       mode = kFieldNext | kFieldInSection) {
    values.push_back({CurrentField.companionChoice, CurrentField.amount, CurrentField.secondAmount});
  }
  return values;
}

// ---- The slip ----

// What one call keeps from pass to pass.
struct SlipCall {
  int32_t slot;
  bool active;
  int64_t P3[2];         // limited partnership losses of code 3 left, by return
  int64_t P5[2];         // code-5 losses carried, by return
  int64_t allocation[2];  // income allocated among the jurisdictions, by return
  int lastGroup;         // group of the last net or gross income value
  bool limited;
};

// The sums of one pass.
struct SlipPass {
  int j;           // 0 federal, 1 Quebec
  int32_t kind;    // T-Slip, 13 read as 4
  double f;        // exchange rate
  int M;           // main group of the business code
  bool L;          // limited partner
  const char* name;
  const char* pin;
  const char* pinQ;
  int64_t G[kGroups + 1];
  int64_t gross[kGroups + 1];
  int64_t T;
  int64_t grossTotal;
  int64_t I, D;
  int64_t C11, K2, K3, K4, K5, K6, C25, X2;
  int64_t CC1, CC3, CC4, CC5, CCR, IF1, IF4, F25;
  bool foreign;
  int32_t block;

  int64_t Conv(int64_t amount) const { return ApplyRate(amount, f); }
};

// The main group of a business code and whether it makes a limited partner.
void ClassifyBusiness(int32_t busCode, int& M, bool& L) {
  switch (busCode) {
    case 1: M = kGroupRental; L = false; break;
    case 2: case 3: M = kGroupBusiness; L = false; break;
    case 4: M = kGroupProfessional; L = false; break;
    case 5: M = kGroupCommission; L = false; break;
    case 6: M = kGroupFarming; L = false; break;
    case 7: M = kGroupFishing; L = false; break;
    case 8: M = kGroupRental; L = true; break;
    case 11: M = kGroupProfessional; L = true; break;
    case 12: M = kGroupCommission; L = true; break;
    case 13: M = kGroupFarming; L = true; break;
    case 14: M = kGroupFishing; L = true; break;
    default: M = kGroupBusiness; L = true; break;
  }
}

// The group of a net or gross income companion code: 13 the main group, a
// code above 16 (or below 1, which names no group) group 1.
int GroupOf(int32_t code, int M) {
  if (code == kMainGroupCode) return M;
  if (code < 1 || code > kGroups) return kGroupBusiness;
  return code;
}

// The identification texts of an income kind for the Quebec forms: a later
// slip replaces an earlier one, an empty text replaces nothing.
void TakeIds(PersonRecord& p, const SlipPass& s, int incomeKind) {
  if (s.pinQ[0] != '\0') p.PartnershipIdTexts[kPartnershipIdQuebec][incomeKind] = s.pinQ;
  if (s.pin[0] != '\0') p.PartnershipIdTexts[kPartnershipIdFederal][incomeKind] = s.pin;
}

void AddSource(const SlipCall& c, const SlipPass& s, int32_t line, int64_t gross, int64_t net) {
  AddLineSource(c.slot, s.j, line, s.name, kSourceSlipTypes, s.kind, gross, net, 1.0f);
}

// Identification numbers of a T5013: the statement it brings to the
// electronic return, and the notes on a missing number.
void CheckIdentification(const SlipCall& c, const SlipPass& s, PersonRecord& p) {
  if (s.kind != kPartnershipSlipKind) return;
  const bool shelterShort = TextLength(Text(kTaxShelter)) < kTaxShelterLength;
  if (s.j == 0) {
    if (s.L && s.M != kGroupRental && s.M != kGroupFarming) return;
    if (c.active) p.StatementCounts[0] += 1;
    if (TextLength(s.pin) < kPinLength && shelterShort)
      p.EfileReasons[kEfileFederal][kReasonMissingValidPartnershipFilerIdentification] += 1;
  } else if (!s.L && s.pinQ[0] == '\0' && shelterShort) {
    p.EfileReasons[kEfileQuebec][kReasonMissingValidPartnershipFilerIdentification] += 1;
  }
}

// The country block of the slip's foreign amounts, when it has any.
void FindForeignBlock(const SlipCall& c, SlipPass& s) {
  s.foreign = Amount(kForeignInc) != 0 || Amount(kForeignTax) != 0 || Amount(kForTreaty) != 0;
  if (!s.foreign) return;
  int32_t country = 1;
  const char* countryText = "";
  if (GetField(c.slot, kCountry, kFieldRestart | kFieldInSection)) {
    country = CurrentField.integer;
    countryText = CurrentField.value ? CurrentField.value : "";
  }
  GetForeignCountryBlock(&s.block, country, countryText);
  if (s.j == 0) SplitSlipForeignTax(s.block, s.f, c.slot);
}

void AddReserves(const SlipCall& c, const SlipPass& s, PersonRecord& p) {
  if (s.kind != kPartnershipSlipKind) return;
  for (const Value& v : Values(c.slot, kReserve)) {
    const int index = v.code == 1 ? 0 : v.code == 2 ? 1 : v.code == 8 ? 2 : -1;
    if (index >= 0) p.PartnershipReserves[s.j][index] += s.Conv(v.amount);
  }
}

// Net income by group, then the Quebec footnote 25 and the gross income.
void AddNetAndGross(SlipCall& c, SlipPass& s, PersonRecord& p) {
  int64_t* r = p.results;
  const bool quebecPit = Amount(kPit) > 0;
  for (const Value& e : Values(c.slot, kNetIncome)) {
    if (e.code == kCode16Amount && c.active) {
      p.PartnershipCode16Amounts[s.j] += s.Conv(e.amount);
      continue;
    }
    int g = GroupOf(e.code, s.M);
    if (s.L && (e.code == 2 || e.code == 3 || e.code == 4)) g = kGroupBusiness;
    if (e.code != kCode16Amount) c.lastGroup = g;
    const int64_t v = s.Conv(e.amount);
    if (s.j == 0 && s.L && s.M == kGroupFarming) r[kForm19000Line6810] += FloorAtZero(v);
    s.G[g] += v;
    s.T += v;
    if (s.j == 1 && s.L && g != kGroupRental) {
      if (v <= 0)
        r[kResQueLimitedPartnershipLossAmount] += -v;
      else
        r[kResQueLimitedPartnershipIncomeAmount] += v;
    }
    const bool code13To15 = e.code >= 13 && e.code <= 15;
    if (s.kind == kPartnershipSlipKind && quebecPit && code13To15) r[kResPartnershipInterestIncomeCodes13] += FloorAtZero(v);
    if (s.kind == kTaxShelterSlipKind && code13To15) {
      if (s.j == 1) {
        if (e.second != 0) p.EfileReasons[kEfileQuebec][kReasonTaxpayerClaimingAmountT5003Slip] += 1;
      } else if (e.amount != 0 && (!s.L || s.M == kGroupRental || s.M == kGroupFarming)) {
        p.EfileReasons[kEfileFederal][kReasonTaxpayerClaimingAmountT5003Slip] += 1;
      }
    }
  }

  if (s.j == 1) {
    for (const Value& e : Values(c.slot, kFootnotes))
      if (e.code == 25) s.F25 += e.amount;
    s.G[kGroupProfessional] -= s.F25;
    s.T -= s.F25;
    if (s.L) r[kResQueLimitedPartnershipIncomeAmount] -= s.F25;
  }

  for (const Value& e : Values(c.slot, kGrossIncome)) {
    const int g = GroupOf(e.code, s.M);
    c.lastGroup = g;
    const int64_t v = s.Conv(e.amount);
    s.gross[g] += v;
    s.grossTotal += v;
  }
}

// Interest, dividends, the slip statistics, the foreign amounts and the
// member's deduction.
void AddInvestmentAmounts(const SlipCall& c, SlipPass& s, PersonRecord& p) {
  int64_t* r = p.results;
  s.I = s.Conv(Amount(kInterest));
  s.D = s.Conv(Amount(kDividendAct));
  if (s.kind == kPartnershipSlipKind) r[kResPartnershipInterestIncomeCodes13] += s.I;
  if (s.j == 0 && c.active) {
    if (HasAmount(kInterest)) p.SlipInterestEntries += 1;
    if (HasAmount(kDividendAct)) p.SlipDividendEntries += 1;
    p.PartnershipSlipCount += 1;
    if (s.kind == kPartnershipSlipKind) p.PartnershipKind4SlipCount += 1;
  }

  if (s.foreign && s.j == 0) {
    for (const Value& e : Values(c.slot, kForeignInc)) {
      const int64_t v = s.Conv(e.amount);
      if (c.active) AddSlipForeignAmount(s.block, kForeignInc, v, e.code, 1, 1.0f);
      if (e.code == 1 || (e.code >= 8 && e.code <= 11)) r[kResPartnershipForeignIncomeKinds1] += v;
    }
    if (c.active) {
      for (const Value& e : Values(c.slot, kForeignTax))
        AddSlipForeignAmount(s.block, kForeignTax, s.Conv(e.amount), e.code, 1, 1.0f);
      for (const Value& e : Values(c.slot, kForTreaty))
        AddSlipForeignAmount(s.block, kForTreaty, s.Conv(e.amount), e.code, 1, 1.0f);
    }
  }

  if (s.j == 0 && c.active && HasAmount(kMemberDed)) {
    const int64_t v = s.Conv(Amount(kMemberDed));
    r[kResPartnershipMemberDeduction] += v;
    if (v != 0) AddCode(c.slot, kCodeListForMemberDeduction, kMemberDeductionCode);
  }
}

// Limited partnership losses: the loss claimed against the at-risk amount
// and the balances carried to next year.
void ClaimLimitedLosses(SlipCall& c, SlipPass& s, PersonRecord& p) {
  if (!s.L) return;
  int64_t* r = p.results;
  const int64_t A = s.Conv(Amount(kAtRisk));
  const int g = c.lastGroup;
  int64_t P2 = 0, K = 0;
  bool hasK = false;
  for (const Value& e : Values(c.slot, kPartnerLoss)) {
    const int64_t v = s.Conv(e.amount);
    const int64_t positive = FloorAtZero(v);
    switch (e.code) {
      case 1:
        s.G[g] -= v;
        s.T -= v;
        if (s.j == 1) r[kResQueLimitedPartnershipLossAmount] -= v;
        break;
      case 2:
        P2 += positive;
        if (s.j == 0 && c.active) r[kResPartnershipLimitedLossCode2] += positive;
        break;
      case 3:
        c.P3[s.j] += positive;
        r[kResPartnershipLimitedLossCode3] += positive;
        break;
      case 4:
        K = positive;
        hasK = true;
        break;
      case 5:
        c.P5[s.j] += positive;
        break;
      default:
        break;
    }
  }
  const int64_t N = s.G[g];
  if (-N > A && P2 == 0)
    p.WarningCounters[kWarnClaimingLossLine122Line] += 1;
  else if (P2 > 0 && N == 0)
    p.WarningCounters[kWarnAmountWithinT5013T5013Box] += 1;

  int64_t X = 0;
  if (A > 0 || s.T > 0) X = hasK ? K : std::min(c.P3[s.j] + c.P5[s.j], std::max(A, s.T));
  if (c.active) r[s.j == 0 ? kResFedLimitedPartnershipLossesClaimed : kResQueLimitedPartnershipLossesClaimed] += X;
  const int64_t m = std::min(X, c.P3[s.j]);
  c.P3[s.j] -= m;
  c.P5[s.j] = std::max<int64_t>(c.P5[s.j] - (X - m), 0) + P2;
}

// Interest, dividends and the tax amounts of the slip.
void AddTaxAmounts(const SlipCall& c, const SlipPass& s, PersonRecord& p) {
  int64_t* r = p.results;
  const int64_t pit = s.Conv(Amount(kPit));
  if (s.j == 1) r[kQueLine451TaxDeducted] += pit;  // also without active
  if (!c.active) return;
  if (s.j == 0) {
    const int64_t F = s.Conv(Amount(kFit));
    r[kResFedInterestKind5] += s.I;
    r[kResFedTaxableDividendsOtherSources] += s.D;
    r[kResPartnershipGroup15Income] += FloorAtZero(s.G[kGroup15]);
    if (s.kind == kPartnershipSlipKind) r[kResPartnershipTaxDeducted] += F;
    // T1 line 437: income tax deducted
    r[kLine437TotalIncomeTax] += F;
    if (F != 0) {
      int64_t positive = 0;
      if (s.L) {
        positive = FloorAtZero(s.G[kGroupRental]) + FloorAtZero(s.G[kGroupFarming]);
      } else {
        for (int g : {1, 2, 3, 4, 6, 7, 9, 10, 14, 15}) positive += FloorAtZero(s.G[g]);
      }
      r[kResPensionIncomeTaxDeducted] += positive;
    }
  } else {
    r[kResQueSecondInterestTotal] += s.I;
    r[kResQueTaxableDividendsOtherSources] += s.D;
    if (s.kind == kPartnershipSlipKind) r[kResQuePartnershipTaxKind4] += pit;
  }
}

void AddCapitalGains(const SlipCall& c, SlipPass& s, PersonRecord& p) {
  if (!HasAmount(kCapGains)) return;
  int64_t* r = p.results;
  int64_t S = 0;
  for (const Value& e : Values(c.slot, kCapGains)) {
    const int64_t v = s.Conv(e.amount);
    int index = 3;
    switch (e.code) {
      case 1: index = 0; break;
      case 2: index = 1; break;
      case 10: index = 2; break;
      case 11:
        if (s.j == 1) s.C11 += FloorAtZero(v);
        continue;
      case 12: continue;
      default: break;
    }
    p.PartnershipCapGains[s.j][index] += v;
    S += v;
  }
  r[kResCountPartnershipSlipsCapGains] += 1;
  if (s.j == 1) r[kResQuePartnershipCapLosses] += FloorAtZero(-S);
}

void AddCapitalCostAllowance(const SlipCall& c, SlipPass& s) {
  if (!HasAmount(kCca)) return;
  for (const Value& e : Values(c.slot, kCca)) {
    const int64_t v = s.Conv(e.amount);
    switch (e.code) {
      case 2: s.K2 += v; break;
      case 3: s.K3 += v; break;
      case 4: s.K4 += v; break;
      case 5: s.K5 += v; break;
      case 6: s.K6 += v; break;
      default: break;
    }
  }
}

// The Quebec amounts of a limited partner that depend on the capital cost
// allowance: X2 is the loss the allowance may not create.
void QuebecLimitedCca(SlipPass& s, PersonRecord& p) {
  int64_t* r = p.results;
  r[kResQueLimitedPartnershipIncomeAmount] += s.C25;
  const int64_t G14 = s.G[kGroupCca], G7 = s.G[kGroupRental], G9 = s.G[kGroupFarming];
  const int64_t u = std::min(FloorAtZero(-G14), s.C25);
  const int64_t a = s.K4 != 0 ? G14 + s.C25 : G14 + u;
  const int64_t B = s.T - G14 - G9 - G7;
  s.X2 = FloorAtZero(-(a + B)) + u;
  const int64_t r1 = FloorAtZero(s.X2 - s.C11);
  const int64_t w = FloorAtZero(s.I + FloorAtZero(G7) + s.C11);
  // Form 39000 line 104: the slip's lines 97 (the loss, less its gains of
  // code 11) and 102 (the rental loss beyond its interest and gains).
  r[kResQueLimitedPartnerAmountGroups] += FloorAtZero(FloorAtZero(-G7) - w) + r1;
}

void AddDonations(const SlipCall& c, const SlipPass& s, PersonRecord& p) {
  for (const Value& e : Values(c.slot, kDonations)) {
    const int32_t k = FoldDonationKind(e.code - 1);
    if (k < 0 || k >= kDonationKinds) continue;  // a code that names no gift kind
    int64_t amount = e.amount;
    if (s.j == 1 && e.code == kDonationCompanion6) amount = ApplyRate(amount, kQueDonationKind6Rate);
    DonationBlock& b = p.Donations[s.j][k];
    b.currentGifts += amount;
    b.slipGifts += amount;
    if (b.count < 0xFF) b.count += 1;
  }
}

// A carrying charge of the slip onto the return's carrying charges.
void AddCarryingCharge(const SlipCall& c, const SlipPass& s, PersonRecord& p, int64_t v) {
  p.results[s.j == 0 ? kResFedCarryingCharges : kResQueCarryingCharges] += v;
  AddLineSource(c.slot, s.j, s.j == 0 ? kKeyCarryingCharges : kQueKeyCarryingCharges, s.name, 0, 0, v, 0, 1.0f);
}

void AddCarryingCharges(const SlipCall& c, SlipPass& s, PersonRecord& p) {
  bool any = false, code1 = false;
  for (const Value& e : Values(c.slot, kCarryCharge)) {
    any = true;
    const int64_t v = s.Conv(e.amount);
    switch (e.code) {
      case 1:
        code1 = true;
        AddCarryingCharge(c, s, p, v);
        s.CC1 += v;
        break;
      case 2:
        if (s.foreign) AddForeignBlockCarryingCharges(s.block, s.j, v);
        break;
      case 3: s.CC3 += v; break;
      case 4: s.CC4 += v; break;
      case 5: s.CC5 += v; break;
      default: break;
    }
  }
  // Set, not added: the note follows the last slip.
  p.EfileReasons[kEfileFederal][kReasonPortionCarryingChargesRelatingBox] = any && !code1 ? 1 : 0;

  if (GetField(c.slot, kCompPayments, kFieldRestart | kFieldInSection)) AddCarryingCharge(c, s, p, CurrentField.amount);
  s.CCR = FloorAtZero(s.CC1 - (s.CC3 + s.CC4 + s.CC5));

  int64_t* r = p.results;
  for (const Value& e : Values(c.slot, kInvestFees)) {
    const int64_t v = s.Conv(e.amount);
    r[s.j == 0 ? kResFedCarryingCharges : kResQueCarryingCharges] += v;
    if (e.code == 1 || e.code == 4) {
      if (s.j == 0) r[kResFedInvestFeesCodes1] += v;
      (e.code == 1 ? s.IF1 : s.IF4) += v;
    }
    if (e.code != 2)
      AddLineSource(c.slot, s.j, s.j == 0 ? kKeyInvestFees : kQueKeyInvestFees, s.name, 0, 0, v, 0, 1.0f);
  }
}

void AddPoliticalAndCredits(const SlipCall& c, const SlipPass& s, PersonRecord& p) {
  int64_t* r = p.results;
  for (const Value& e : Values(c.slot, kPolitical)) {
    const int32_t j = (e.code >= 1 && e.code <= kLastProvinceCode) || e.code == kNunavutCode ? e.code : 0;
    r[kExtPoliticalByJurisdiction + j] += e.amount;
  }
  if (!HasAmount(kItcInvest)) {
    r[kResFedInvestTaxCreditYear] += s.Conv(Amount(kItcCredit));
  } else {
    for (const Value& e : Values(c.slot, kItcInvest)) AddInvestmentTaxCredit(e.code, s.Conv(e.amount), 0, 0);
  }
}

void AddQuebecResearch(const SlipCall& c, SlipPass& s, PersonRecord& p) {
  int64_t* r = p.results;
  for (const Value& e : Values(c.slot, kResearchQue)) {
    const int64_t v = s.Conv(e.amount);
    if (v <= 0) {
      s.G[s.M] += v;
      continue;
    }
    if (e.code >= 2 && e.code <= 6) {
      r[kResQueResearchCreditsPartnershipSlips] += ApplyRate(v, kQueResearchRateCodes2To6);
    } else if (e.code == 8) {
      r[kResQueResearchCreditsPartnershipSlips] += ApplyRate(v, kQueResearchRateCode8);
    } else if (e.code == kQueResearchIncomeCode) {
      s.T -= v;
      if (s.L) r[kResQueLimitedPartnershipIncomeAmount] -= v;
      for (int g = 1; g <= kGroups; ++g) {
        if (s.G[g] != 0) {
          s.G[g] -= v;
          break;
        }
      }
    } else {
      r[kResQueResearchCreditsPartnershipSlips] += ApplyRate(v, kQueResearchRateOther);
    }
  }
  r[kResQueIssueExpenses] += Amount(kIssueExpQue);
  if (s.kind == kPartnershipSlipKind) {
    r[kResPatronageDividends] += Amount(kPatronage);
    for (const Value& e : Values(c.slot, kFootnotes))
      if (e.code == 35) r[kResQueFootnoteAmountsCode35] += e.amount;
  }
}

void AddFarmingAndRental(SlipCall& c, SlipPass& s, PersonRecord& p) {
  int64_t* r = p.results;
  const int64_t G7 = s.G[kGroupRental], G9 = s.G[kGroupFarming];
  const int64_t gross7 = s.gross[kGroupRental], gross9 = s.gross[kGroupFarming];
  if (s.j == 0) {
    r[kResFedFarmingIncomePartnerships] += G9;
    // T1 line 168: gross farming income
    r[kLine168GrossFarmingIncome] += gross9;
    if (s.L) r[kResLimitedPartnerFarmingIncomePartnership] += G9;
    if (s.M == kGroupFarming) p.statementTypeFlags[kStatementFarming] = 1;
    c.allocation[0] += G9;
    r[kResRentalNetIncomePartnershipSlips] += G7;
    // T1 line 160: gross rental income
    r[kLine160GrossRentalIncome] += gross7;
    if (s.M == kGroupRental) p.statementTypeFlags[kStatementRental] = 1;
    if (!s.L) AddSource(c, s, 141, gross9, G9);
    AddSource(c, s, 126, gross7, G7);
    if (s.L) {
      if (G9 != 0 && p.IdNumbers[kIdValueHobbyFarm] == 0 && r[kLine168GrossFarmingIncome] == 0) {
        p.WarningCounters[kWarnFarmingLossesT5013T5013Farming] += 1;
        p.IdNumbers[kIdValueHobbyFarm] = 1;
      }
      r[kResFarmingNetIncomePartnershipSlips] += G9;
      r[kResCnil6808CappedSource] += FloorAtZero(-G9);
    }
  } else {
    if (!s.L) {
      r[kResQueFarmingNetIncomePartnership] += G9;
      r[kResQueGrossFarmingFishing] += gross9;
      c.allocation[1] += G9;
    }
    r[kResQueRentalNetIncomePartnership] += G7;
    r[kResQueGrossRentalIncomePartnership] += gross7;
    AddSource(c, s, 1642, gross9, G9);
    AddSource(c, s, 136, gross7, G7);
    if (G7 != 0 || gross7 != 0) TakeIds(p, s, kPartnershipIdRental);
  }
}

// Business income with capital cost allowance (groups 14 and the
// allowance of codes 2 and 5).
void AddBusinessWithCca(SlipCall& c, SlipPass& s, PersonRecord& p) {
  if (s.G[kGroupCca] == 0 && s.C25 == 0) return;
  int64_t* r = p.results;
  const int64_t G14 = s.G[kGroupCca];
  if (s.j == 0) {
    // Minimum tax row 3 (P2): the income of the allowance group before its
    // allowance of codes 2 and 5, taken as the Quebec pass takes it; a
    // limited partner's is floored at 0, as his loss is row 8's.
    r[kResMinTaxPartnershipP2] += s.L ? FloorAtZero(G14 + s.C25) : G14 + s.C25;
    if (!s.L) {
      r[kResCnil6808ItemA] += s.C25;
      r[kResFedPartnershipCapCostAllowance] += s.CC5 + s.C25;
      const int64_t S = s.K5 != 0 ? G14 + s.C25 : G14;
      r[kResFedBusinessIncomePartnershipCca] += S;
      r[kResFedPartnershipBusinessFarmingIncome] += FloorAtZero(S);
      c.allocation[0] += S;
      AddSource(c, s, 135, s.gross[kGroupBusiness], S);
    } else {
      r[kResFedPartnershipCapCostAllowance] += FloorAtZero(s.C25 - FloorAtZero(-G14)) + s.CC5;
      // T1 line 122: net partnership income (limited partners)
      r[kLine122PartnershipIncome] += G14;
      r[kResFedPartnershipLossAmount] += FloorAtZero(-G14);
      AddSource(c, s, 122, G14, 0);
    }
    return;
  }
  r[kResQuePartnershipCcaAmountK3] += s.K3;
  int64_t S = 0;
  if (s.K4 == 0) {
    const int64_t u = std::min(FloorAtZero(-G14), s.C25);
    r[kResQuePartnershipAmountU] += u;
    S = G14 + u;
    // Form 39000 line 112: the allowance that made no loss; beside a
    // limited partnership loss, what is left of it goes to line 108.
    if (s.X2 == 0)
      r[kResQuePartnershipCcaRemainder] += s.K5 - u + s.K2;
    else
      r[kResQuePartnershipCcaCarryingCharges] += FloorAtZero(s.K5 - u + s.K2 - s.X2);
  } else {
    r[kResQuePartnershipCcaAmountK4] += s.K4;
    S = G14 + s.C25;
  }
  if (s.L) {
    // Form 32000 line 29: limited partnership income
    r[kQueForm32000Line29LimitedPartnershipIncome] += S;
  } else {
    r[kResQueBusinessIncomePartnershipCca] += S;
    c.allocation[1] += S;
    AddSource(c, s, 1641, 0, S);
  }
  if (S != 0) TakeIds(p, s, s.L ? kPartnershipIdLimited : kPartnershipIdBusiness);
}

// A limited partner's income other than rental, farming (federal) and the
// allowance group goes to the limited partnership lines.
void AddLimitedIncome(SlipCall& c, const SlipPass& s, PersonRecord& p) {
  int64_t* r = p.results;
  const int64_t G7 = s.G[kGroupRental];
  int64_t rest = s.T - s.G[kGroupCca] - G7;
  if (s.j == 0) {
    rest -= s.G[kGroupFarming];
    // T1 line 122: net partnership income (limited partners)
    r[kLine122PartnershipIncome] += rest;
    r[kResFedPartnershipLossAmount] += FloorAtZero(-(rest + G7));
    AddSource(c, s, 122, rest, 0);
  } else {
    if (s.M == kGroupFarming) r[kResQueHobbyFarmAmountLimited] += rest;
    // Form 32000 line 29: limited partnership income
    r[kQueForm32000Line29LimitedPartnershipIncome] += rest;
    if (rest != 0) TakeIds(p, s, kPartnershipIdLimited);
  }
  c.allocation[s.j] += rest;
}

// The lines of a partner who is not limited, by group.
struct GroupLines {
  int group;
  int fedNet, fedGross, fedFloor;  // fedGross -1: part of the remainder
  int32_t fedLine;
  int queNet, queGross;  // queGross -1: part of the remainder
  int32_t queLine;
};
constexpr GroupLines kGroupLines[] = {
    {kGroupBusiness, kResFedBusinessNetIncomePartnership, -1, kResFedBusinessNetIncomeFloored, 135,
     kResQueBusinessNetIncomePartnership, -1, 1641},
    {kGroup15, kResFedBusinessNetIncomePartnership, -1, kResFedBusinessNetIncomeFloored, 135,
     kResQueBusinessNetIncomePartnership, -1, 1641},
    {kGroupProfessional, kResFedProfessionalNetIncomePartnership, kLine164GrossProfessionalIncome,
     kResFedProfessionalNetIncomeFloored, 137, kResQueProfessionalNetIncomePartnership,
     kQueForm32000Line15GrossProfessionalIncome, 1643},
    {kGroupCommission, kResFedCommissionNetIncomePartnership, kLine166GrossCommissionIncome,
     kResFedCommissionNetIncomeFloored, 139, kResQueCommissionNetIncomePartnership,
     kQueForm32000Line16GrossCommissionIncome, 1644},
    {kGroupFishing, kResFedFishingNetIncomePartnership, kLine170GrossFishingIncome, kResFedFishingNetIncomeFloored,
     143, kResQueFishingNetIncomePartnership, kResQueGrossFarmingFishing, 1642},
};

void AddPartnerIncome(SlipCall& c, const SlipPass& s, PersonRecord& p) {
  int64_t* r = p.results;
  for (const GroupLines& row : kGroupLines) {
    const int64_t net = s.G[row.group];
    const int64_t gross = s.gross[row.group];
    if (s.j == 0) {
      r[row.fedNet] += net;
      if (row.fedGross >= 0) r[row.fedGross] += gross;
      r[row.fedFloor] += FloorAtZero(net);
      AddSource(c, s, row.fedLine, gross, net);
    } else {
      r[row.queNet] += net;
      if (row.queGross >= 0) r[row.queGross] += gross;
      r[kResQueNetStatementIncome] += FloorAtZero(net);
      AddSource(c, s, row.queLine, gross, net);
    }
  }
  const int64_t G9 = s.G[kGroupFarming];
  int64_t remainder = s.grossTotal - s.gross[kGroupFishing] - s.gross[kGroupCommission] -
                      s.gross[kGroupProfessional] - s.gross[kGroupFarming];
  if (s.j == 0) {
    r[kResFedPartnershipBusinessFarmingIncome] += FloorAtZero(G9);
    r[kResPartnershipGroup10Income] += s.G[kGroupOther10];
    if (s.M >= kGroupBusiness && s.M <= kGroupFishing) p.statementTypeFlags[s.M - 1] = 1;
    remainder -= s.gross[kGroupRental];
    // T1 line 162: gross business income
    r[kLine162GrossBusinessIncome] += remainder;
  } else {
    r[kResQueFarmingIncomeFloored] += FloorAtZero(G9);
    // Form 32000 line 13: gross business income
    r[kQueForm32000Line13GrossBusinessIncome] += remainder;
    auto any = [&s](std::initializer_list<int> groups) {
      for (int g : groups)
        if (s.G[g] != 0 || s.gross[g] != 0) return true;
      return false;
    };
    if (any({kGroupBusiness, kGroup15})) TakeIds(p, s, kPartnershipIdBusiness);
    if (any({kGroupFishing, kGroupFarming})) TakeIds(p, s, kPartnershipIdFishingFarming);
    if (any({kGroupProfessional})) TakeIds(p, s, kPartnershipIdProfessional);
    if (any({kGroupCommission})) TakeIds(p, s, kPartnershipIdCommission);
  }
  c.allocation[s.j] += s.G[kGroupBusiness] + s.G[kGroup15] + s.G[kGroupProfessional] + s.G[kGroupCommission] +
                       s.G[kGroupFishing];
}

void EndPass(const SlipPass& s, PersonRecord& p) {
  int64_t* r = p.results;
  const int64_t G7 = s.G[kGroupRental], G14 = s.G[kGroupCca], G15 = s.G[kGroup15];
  if (s.j == 0) {
    r[kResFedPartnershipCarryingChargesCode1681] += s.CC3;
    r[kResFedPartnershipCarryingChargesCode] += s.CC4;
    if (s.L) {
      r[kResFedPartnershipRentalAmount] += FloorAtZero(G7 + s.K6);
      r[kResLimitedPartnerCarryingChargesAbove] +=
          FloorAtZero((s.CC1 - s.CC3 - s.CC4 - s.CC5) - FloorAtZero(s.T - G14 - G7 - G15)) + s.IF1 + s.IF4;
    } else {
      r[kResFedPartnershipRentalAmount] += G7 + s.K6;
    }
    return;
  }
  // Form 32000 line 28: footnote amounts
  r[kQueForm32000Line28FootnoteCodeAmounts] += s.F25;
  // Form 39000: the film charges (line 116, or line 108 beside a limited
  // partnership loss), the resource charges (line 122), the rental charges
  // (line 136 beside a limited partner's rental loss, else 135), the income
  // of the allowance group before its allowance (line 118), the resource
  // income (line 128) and the rental income (line 138).
  if (s.L) {
    r[s.X2 == 0 ? kResQuePartnershipCarryingChargesCode : kResQuePartnershipCcaCarryingCharges] += s.CC5;
    r[kResQuePartnershipCarryingChargesCode613] += s.CC4;
    r[G7 < 0 ? kResQuePartnershipCarryingChargesCode688 : kResQuePartnershipCarryingChargesCode670] += s.CC3;
    r[kResQuePartnershipBusinessIncomeCca] += FloorAtZero(G14 + s.C25);
    r[kResQuePartnershipGroup15Income] += FloorAtZero(G15);
    r[kResQuePartnershipRentalIncome] += FloorAtZero(G7);
    // Form 39000 line 107: carrying charges above the income
    r[kQueForm39000Line107CarryingChargesAbove] += FloorAtZero(s.CCR - FloorAtZero(s.T));
  } else {
    r[kResQuePartnershipCarryingChargesCode] += s.CC5;
    r[kResQuePartnershipCarryingChargesCode613] += s.CC4;
    r[kResQuePartnershipCarryingChargesCode670] += s.CC3;
    r[kResQuePartnershipBusinessIncomeCca] += G14 + s.C25;
    r[kResQuePartnershipGroup15Income] += FloorAtZero(G15);
    r[kResQuePartnershipRentalIncome] += G7;
  }
  r[kResQueInvestFeesCodes1] += s.IF1 + s.IF4;
}

// One pass of the slip for return j, with the slip loaded in the view of
// that return.
void RunPass(SlipCall& c, int j, PersonRecord& p) {
  SlipPass s{};
  s.j = j;
  s.kind = Integer(kSlipKind);
  s.f = 1.0;
  if (!SlipExchangeRate(s.f) && s.kind == kPartnershipUsSlipKind) {
    const double personal = p.UsConversionFactor;
    if (std::isfinite(personal) && personal > 0.0) s.f = personal;
  }
  if (s.kind == kPartnershipUsSlipKind) s.kind = kPartnershipSlipKind;
  ClassifyBusiness(Integer(kBusCode), s.M, s.L);
  const int32_t member = Integer(kMemberCode);
  if (member == 1 || member == 4) s.L = true;
  if (member == 2) s.L = false;
  c.limited = s.L;
  s.name = Text(kName);
  s.pin = Text(kPin);
  s.pinQ = Text(kPinQ);

  CheckIdentification(c, s, p);
  FindForeignBlock(c, s);
  AddReserves(c, s, p);
  AddNetAndGross(c, s, p);
  AddInvestmentAmounts(c, s, p);
  ClaimLimitedLosses(c, s, p);
  AddTaxAmounts(c, s, p);

  AddCapitalGains(c, s, p);
  AddCapitalCostAllowance(c, s);
  s.C25 = s.K5 + s.K2;
  if (j == 1 && s.L) QuebecLimitedCca(s, p);
  AddDonations(c, s, p);
  AddCarryingCharges(c, s, p);
  if (j == 0)
    AddPoliticalAndCredits(c, s, p);
  else
    AddQuebecResearch(c, s, p);

  AddFarmingAndRental(c, s, p);
  AddBusinessWithCca(c, s, p);
  if (s.L)
    AddLimitedIncome(c, s, p);
  else
    AddPartnerIncome(c, s, p);
  EndPass(s, p);
}

// The slip comes back next year with its two loss balances.
void WriteLossHistory(const SlipCall& c) {
  const int32_t slot = c.slot;
  int32_t kind = Integer(kSlipKind);
  if (kind == kPartnershipUsSlipKind) kind = kPartnershipSlipKind;
  AddHistGroup(slot, kSlipSection);
  AddHistInt(slot, kSlipKind, kind);
  AddHistInt(slot, kNaics, Integer(kNaics));
  AddHistRecord(slot, kName, Text(kName));
  AddHistRecord(slot, kPin, Text(kPin));
  AddHistRecord(slot, kTaxShelter, Text(kTaxShelter));
  AddHistInt(slot, kPartCode, Integer(kPartCode));
  AddHistInt(slot, kBusCode, Integer(kBusCode));
  AddHistInt(slot, kMemberCode, Integer(kMemberCode));
  AddHistAmountInt(slot, kPartnerLoss, c.P3[0], kQuebecSubValue, c.P3[1], 3);
  AddHistAmountInt(slot, kPartnerLoss, c.P5[0], kQuebecSubValue, c.P5[1], 5);
  AddHistGroup(slot, -1);
}

// Puts ReturnJurisdiction back as the caller had it, on every way out.
class JurisdictionGuard {
 public:
  JurisdictionGuard() : saved_(ReturnJurisdiction) {}
  ~JurisdictionGuard() { ReturnJurisdiction = saved_; }
  JurisdictionGuard(const JurisdictionGuard&) = delete;
  JurisdictionGuard& operator=(const JurisdictionGuard&) = delete;

 private:
  int32_t saved_;
};

}  // namespace

void CalcPartnershipSlip(int32_t active) {
  JurisdictionGuard guard;
  SlipCall c{};
  c.slot = CurrentPerson == 1 ? 1 : 0;
  c.active = active != 0;
  c.lastGroup = kGroupBusiness;
  PersonRecord& p = PersonSlots[c.slot];
  p.SituationFlags[kCountSlipRecords] += 1;

  for (int32_t j = 0; j <= 1 && static_cast<uint32_t>(j) <= p.QuebecReturn; ++j) {
    ReturnJurisdiction = j;
    // The slip again, its values now those of return j.
    if (j != 0) GetSection(c.slot, kSlipSection, kSectionCurrent);
    RunPass(c, j, p);
  }
  // The slip as the caller loaded it: its federal values.
  if (ReturnJurisdiction != 0) {
    ReturnJurisdiction = 0;
    GetSection(c.slot, kSlipSection, kSectionCurrent);
  }

  if (!c.active) return;
  const uint32_t recordFlag = c.limited ? 0 : 1;  // a partner's provinces of self-employment
  AllocateToJurisdictions(0, c.allocation[0], kJurisdictShares, recordFlag, 0, nullptr);
  AllocateToJurisdictions(1, c.allocation[1], kJurisdictShares, recordFlag, 0, nullptr);
  if (c.P3[0] != 0 || c.P3[1] != 0 || c.P5[0] != 0 || c.P5[1] != 0) WriteLossHistory(c);
  if (GetField(c.slot, kFiscPeriod, kFieldRestart | kFieldInSection)) {
    const DateTextInfo* d = ParseDateText(CurrentField.text);
    if (d->valid == 0 || d->year != TaxYear) p.ErrorCounters[kErrInvalidDateWithinT5013T5013] += 1;
  }
}

void EndPartnershipSlips() {
  // Form 32000 line 29: limited partnership income of all the slips
  GetLineOverride(32000, 29, &CurrentRecord().results[kQueForm32000Line29LimitedPartnershipIncome]);
}
