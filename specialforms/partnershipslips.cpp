#include "specialforms/partnershipslips.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "calc/codelists.h"
#include "calc/partnershipslip.h"
#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/identification.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kSlipSection = 92;
constexpr int32_t kLossSection = 184;

// Fields of the section-92 slip.
constexpr uint16_t kSlipKind = 12461;      // T-Slip
constexpr uint16_t kName = 12458;          // Name.t
constexpr uint16_t kPurchaseDate = 14559;  // PurchaseDate.t5
constexpr uint16_t kTaxShelter = 13254;    // Tax-Shelter
constexpr uint16_t kExchange = 13227;      // Exchange.t
constexpr uint16_t kBusCode = 12483;       // Bus-Code.t
constexpr uint16_t kMemberCode = 12487;    // Member-Code
constexpr uint16_t kNetIncome = 12488;     // Net-Income.t
constexpr uint16_t kBusInvLoss = 12498;    // Bus-Inv-Loss
constexpr uint16_t kCarryCharge = 13186;   // Carry-Charge
constexpr uint16_t kInvestFees = 13569;    // Invest-Fees
constexpr uint16_t kCompPayments = 14588;  // Comp-Payments
constexpr uint16_t kResourceAdd = 12526;   // Resource-Add
constexpr uint16_t kResourceAss = 12537;   // Resource-Ass
constexpr uint16_t kDonations = 13555;     // Donations.t
constexpr uint16_t kPolitical = 13189;     // Political.t

// Fields of the tax-shelter loss entries: the placement choice and the
// entry name of section 184, then the fields of each entry's group.
constexpr uint16_t kLossPlacement = 14571;  // T5004
constexpr uint16_t kLossName = 14572;       // Name.t5004
constexpr uint16_t kLossShelter = 14573;    // TaxShelter.t
constexpr uint16_t kLossDate = 14575;       // Purchase-Date.t
constexpr uint16_t kLossFed = 14576;        // Fed-Loss/Ded.t
constexpr uint16_t kLossQue = 14577;        // Que-Loss/Ded.t
constexpr int32_t kLossesBeforeSlips = 1;
constexpr int32_t kLossesAfterSlips = 2;

// A slip takes part only with an identification of at least this length.
constexpr size_t kShelterIdMinLength = 8;

// Member-Code values of the members whose losses are listed.
constexpr int32_t kMemberGeneral = 1;
constexpr int32_t kMemberOther = 4;
// Bus-Code.t values with their own loss lines.
constexpr int32_t kBusCodeRental = 8;
constexpr int32_t kBusCodeFarming = 13;

// Companion codes.
constexpr int32_t kCarryChargeCode = 1;
constexpr int32_t kFirstBusInvLossCode = 1, kLastBusInvLossCode = 4;
constexpr int32_t kFederalPoliticalCode = 15;
constexpr int32_t kQuebecPoliticalCode = 1;
constexpr int kInvestFeesValues = 2;
// Quebec resource deductions of TP-1 lines 250 and 287: the codes counted
// and how many such values at most.
constexpr int32_t kLine250ResourceCodes[] = {10, 21, 24, 26};
constexpr int32_t kLine287ResourceCodes[] = {9, 10, 21, 22};
constexpr int kQueResourceValues = 4;
// The Quebec line-250 resource rule applies only to a person whose code of
// the line is this one (code list 3).
constexpr int32_t kLine250CodeList = 3;
constexpr int32_t kLine250ResourceCode = 9;
constexpr int32_t kQuebecSlot = 1;  // political credit table row of Quebec

// The page.
constexpr char kFederalPage[] = "S97";
constexpr char kQuebecPage[] = "A19";
constexpr uint16_t kGroupRows = 1000;
constexpr uint16_t kFieldNameLine = 100, kFieldAddressLine = 101, kFieldIdentificationLine = 102;
constexpr uint16_t kFieldIdentification = 2, kFieldName = 3, kFieldDate = 4, kFieldAmount = 5, kFieldLine = 6;
constexpr uint16_t kFieldTotal = 6765;
// The cover page groups of the tax-shelter identifications.
constexpr uint16_t kGroupShelterFederal = 5003, kGroupShelterQuebec = 5004;
constexpr uint16_t kFieldShelterFedId = 9532, kFieldShelterFedName = 9533;
constexpr uint16_t kFieldShelterQueId = 9512, kFieldShelterQueName = 9513;
constexpr uint8_t kShelterFederal = 0, kShelterQuebec = 1;

// Social insurance numbers shown as blanks.
constexpr char kSinBlank[] = "           ";
constexpr char kSinAllNines[] = "999-999-999";
constexpr char kSinAllZeros[] = "000-000-000";

// The lines rows go to.
constexpr char kFedLineRental[] = "126", kFedLineFarming[] = "141", kFedLineOther[] = "122";
constexpr char kFedLineBusInvLoss[] = "217", kFedLineCarrying[] = "221", kFedLineResource[] = "224";
constexpr char kFedLineDonations[] = "349", kFedLinePolitical[] = "409";
constexpr char kQueLineRental[] = "136", kQueLineOther[] = "29";
constexpr char kQueLineBusInvLoss[] = "234", kQueLineCarrying[] = "231", kQueLineResource[] = "241";
constexpr char kQueLine250[] = "250", kQueLine287[] = "287", kQueLineDonations[] = "389";
constexpr char kQueLinePolitical[] = "414";

bool ValidSlot(int32_t person) { return person == 0 || person == 1; }

std::string Safe(const char* text) { return text ? std::string(text, strnlen(text, kFieldTextCopy - 1)) : ""; }

// A copy of len bytes of text, at most a field's text copy.
std::string Copy(const char* text, uint32_t len) {
  if (!text) return "";
  return std::string(text, std::min<size_t>(len, kFieldTextCopy - 1));
}

std::string Upper(std::string text) {
  for (char& c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') c = static_cast<char>(u - 'a' + 'A');
  }
  return text;
}

// Calls each(field) for every item of code in the current section instance.
template <typename Each>
void ForEachValue(int32_t slot, uint16_t code, Each each) {
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(slot, code, mode) != 0;
       mode = kFieldNext | kFieldInSection)
    each(CurrentField);
}

int32_t FirstInteger(int32_t slot, uint16_t code) {
  return GetField(slot, code, kFieldRestart | kFieldInSection) != 0 ? CurrentField.integer : 0;
}

// The whole first value of the item in CurrentField, blanks and all.
std::string ValueText() { return Copy(CurrentField.value, CurrentField.valueTextLength); }

std::string FirstText(int32_t slot, uint16_t code) {
  return GetField(slot, code, kFieldRestart | kFieldInSection) != 0 ? ValueText() : "";
}

// The first item of code in the marked group: *text its value, *amount
// and *line its amount and companion; false when the group has none.
bool GroupItem(int32_t slot, uint16_t code, std::string* text, int64_t* amount = nullptr,
               std::string* line = nullptr) {
  if (GetField(slot, code, kFieldRestart | kFieldInGroup) == 0) return false;
  if (text) *text = ValueText();
  if (amount) *amount = CurrentField.amount;
  if (line) *line = CurrentField.companionChoice > 0 ? std::to_string(CurrentField.companionChoice) : "";
  return true;
}

// Positions CurrentField on the n-th (from 1) item of code in the current
// section instance.
bool FindNth(int32_t slot, uint16_t code, uint32_t n) {
  int32_t mode = kFieldRestart | kFieldInSection;
  for (uint32_t i = 0; i < n; ++i, mode = kFieldNext | kFieldInSection)
    if (GetField(slot, code, mode) == 0) return false;
  return true;
}

// ---- The person's tax-shelter list ----
//
// The nodes live here, oldest first (the head of the list is the back);
// PersonRecord::TaxShelterCount says how many are in use, so that the slot
// reset, which zeroes the record, empties the list too.
struct TaxShelterNode {
  std::string identification;
  std::string name;
  uint8_t kind;
};
std::vector<TaxShelterNode> TaxShelterLists[2];

std::vector<TaxShelterNode>& TaxShelterList(int32_t person) {
  std::vector<TaxShelterNode>& list = TaxShelterLists[person];
  const uint32_t used = PersonSlots[person].TaxShelterCount;
  if (list.size() > used) list.resize(used);
  return list;
}

// ---- The rule sets ----

// The slip loaded into a rule set and the caps of its rules.
class cSlipRuleSet {
 public:
  virtual ~cSlipRuleSet() = default;
  cSlipRuleSet(const cSlipRuleSet&) = delete;
  cSlipRuleSet& operator=(const cSlipRuleSet&) = delete;

  // Each marked shelter node to the head of the person's tax-shelter list.
  virtual void CollectTaxShelters() = 0;
  // The slip's tax-shelter identification for this rule set (the current
  // Tax-Shelter item).
  virtual std::string ShelterIdText() const = 0;
  // The rows of the loaded slip, rule by rule.
  virtual void ApplyRules(cSlipStatementPage& page) = 0;

  // Loads the section-92 slip the reader is on; false when it does not take
  // part (another kind, or no identification of 8 characters).
  bool LoadSlip();

 protected:
  explicit cSlipRuleSet(int32_t person) : person_(person) {}

  // The amount of a value in this rule set's return.
  virtual int64_t AmountOf(const FieldValue& f) const = 0;

  int64_t Conv(int64_t amount) const { return ApplyRate(amount, rate_); }
  void Row(cSlipStatementPage& page, int64_t amount, const char* line) {
    page.AddRow(identification_.c_str(), name_.c_str(), date_.c_str(), amount, line);
  }
  // A rule with a cap: nothing when the cap is used up; otherwise a row of
  // the amount, at most the cap, when above 0, and the cap lowered by it.
  void CappedRow(cSlipStatementPage& page, int64_t& cap, int64_t amount, const char* line) {
    const int64_t row = std::min(amount, cap);
    if (row <= 0) return;
    Row(page, row, line);
    cap -= row;
  }
  void PutShelters(uint8_t kind);

  // Rule 1: a listed member's loss, to the line of the partnership's
  // business.
  void LossRule(cSlipStatementPage& page, const char* rentalLine, const char* farmingLine, const char* otherLine);
  // The Bus-Inv-Loss values of codes 1 to 4, at the rule set's amounts.
  int64_t BusInvLossSum();
  // The first Carry-Charge of code 1, the first two Invest-Fees and the
  // first Comp-Payments, at their federal amounts.
  int64_t CarryingChargesSum();
  // Resource-Add and Resource-Ass by companion code; quebec also takes
  // the Resource-Add of codes 10 and 21 off.
  int64_t ResourceSum(bool quebec);
  // The first Political.t of the jurisdiction code, at the rule set's
  // amount; false when there is none.
  bool PoliticalAmount(int32_t code, int64_t* amount);
  // The sum of all values of code.
  int64_t Sum(uint16_t code);

  int32_t person_;
  int32_t kind_ = 0;
  std::string identification_;
  std::string name_;
  std::string date_;
  double rate_ = 1.0;
  int64_t donationsUsed_ = 0;

 private:
  struct ShelterNode {
    std::string identification;
    std::string name;
    bool marked;
  };
  // Oldest first: the head of the list is the back.
  std::vector<ShelterNode> shelters_;
  // Identifications of partnership slips that found no tax-shelter slip
  // yet: a tax-shelter slip loaded later still gets marked.
  std::vector<std::string> unmatched_;
};

bool cSlipRuleSet::LoadSlip() {
  const int32_t slot = person_;
  kind_ = FirstInteger(slot, kSlipKind);
  if (kind_ != kPartnershipSlipKind && kind_ != kFlowThroughSlipKind && kind_ != kPartnershipUsSlipKind &&
      kind_ != kTaxShelterSlipKind)
    return false;
  if (GetField(slot, kTaxShelter, kFieldRestart | kFieldInSection) == 0 ||
      ValueText().size() < kShelterIdMinLength)
    return false;
  identification_ = Upper(ShelterIdText());
  name_ = FirstText(slot, kName);
  date_ = FirstText(slot, kPurchaseDate);

  rate_ = 1.0;
  if (kind_ == kPartnershipSlipKind && GetField(slot, kExchange, kFieldRestart | kFieldInSection) != 0 &&
      UsableRate(CurrentField.number))
    rate_ = CurrentField.number;
  if (kind_ == kPartnershipUsSlipKind && UsableRate(PersonSlots[slot].UsConversionFactor))
    rate_ = PersonSlots[slot].UsConversionFactor;

  if (kind_ == kTaxShelterSlipKind) {
    const auto pending = std::find(unmatched_.begin(), unmatched_.end(), identification_);
    const bool marked = pending != unmatched_.end();
    if (marked) unmatched_.erase(pending);
    shelters_.push_back({identification_, name_, marked});
  } else if (kind_ == kPartnershipSlipKind) {
    const auto node = std::find_if(shelters_.rbegin(), shelters_.rend(), [this](const ShelterNode& n) {
      return n.identification == identification_;
    });
    if (node != shelters_.rend())
      node->marked = true;
    else
      unmatched_.push_back(identification_);
  }
  return true;
}

void cSlipRuleSet::PutShelters(uint8_t kind) {
  std::vector<TaxShelterNode>& list = TaxShelterList(person_);
  for (auto node = shelters_.rbegin(); node != shelters_.rend(); ++node) {
    if (!node->marked) continue;
    list.push_back({node->identification, node->name, kind});
  }
  PersonSlots[person_].TaxShelterCount = static_cast<uint32_t>(list.size());
}

int64_t cSlipRuleSet::Sum(uint16_t code) {
  int64_t sum = 0;
  ForEachValue(person_, code, [&](const FieldValue& f) { sum += AmountOf(f); });
  return sum;
}

void cSlipRuleSet::LossRule(cSlipStatementPage& page, const char* rentalLine, const char* farmingLine,
                            const char* otherLine) {
  const int32_t member = FirstInteger(person_, kMemberCode);
  if (member != kMemberGeneral && member != kMemberOther) return;
  const int64_t loss = Conv(Sum(kNetIncome));
  if (loss >= 0) return;
  const int32_t business = FirstInteger(person_, kBusCode);
  const char* line = business == kBusCodeRental    ? rentalLine
                     : business == kBusCodeFarming ? farmingLine
                                                   : otherLine;
  Row(page, loss, line);
}

int64_t cSlipRuleSet::BusInvLossSum() {
  int64_t sum = 0;
  ForEachValue(person_, kBusInvLoss, [&](const FieldValue& f) {
    if (f.companionChoice >= kFirstBusInvLossCode && f.companionChoice <= kLastBusInvLossCode) sum += AmountOf(f);
  });
  return Conv(sum);
}

int64_t cSlipRuleSet::CarryingChargesSum() {
  int64_t sum = 0;
  ForEachValue(person_, kCarryCharge, [&, taken = false](const FieldValue& f) mutable {
    if (taken || f.companionChoice != kCarryChargeCode) return;
    sum += f.amount;
    taken = true;
  });
  ForEachValue(person_, kInvestFees, [&, n = 0](const FieldValue& f) mutable {
    if (n++ < kInvestFeesValues) sum += f.amount;
  });
  if (GetField(person_, kCompPayments, kFieldRestart | kFieldInSection) != 0) sum += CurrentField.amount;
  return Conv(sum);
}

int64_t cSlipRuleSet::ResourceSum(bool quebec) {
  const double high = YearParams.SlipResourceShareHigh;
  const double low = YearParams.SlipResourceShareLow;
  int64_t sum = 0;
  ForEachValue(person_, kResourceAdd, [&](const FieldValue& f) {
    const int64_t v = AmountOf(f);
    switch (f.companionChoice) {
      case 1: case 15: sum += v; break;
      case 2: sum += ApplyRate(v, high); break;
      case 3: case 4: sum += ApplyRate(v, low); break;
      case 16: sum -= ApplyRate(v, high); break;
      case 10: case 21: if (quebec) sum -= v; break;
      default: break;
    }
  });
  ForEachValue(person_, kResourceAss, [&](const FieldValue& f) {
    const int64_t v = AmountOf(f);
    switch (f.companionChoice) {
      case 1: sum -= v; break;
      case 2: sum -= ApplyRate(v, high); break;
      case 3: sum -= ApplyRate(v, low); break;
      case 17: case 19: sum += v; break;
      case 18: case 20: sum += ApplyRate(v, high); break;
      default: break;
    }
  });
  return Conv(sum);
}

bool cSlipRuleSet::PoliticalAmount(int32_t code, int64_t* amount) {
  bool found = false;
  ForEachValue(person_, kPolitical, [&](const FieldValue& f) {
    if (found || f.companionChoice != code) return;
    *amount = Conv(AmountOf(f));
    found = true;
  });
  return found;
}

// The federal rules: caps from T1 lines 217, 221, 224, 349 and 409.
class cFedSlipRules final : public cSlipRuleSet {
 public:
  explicit cFedSlipRules(int32_t person) : cSlipRuleSet(person) {
    const int64_t* r = PersonSlots[person].results;
    capBusInvLoss_ = r[kLine217BusinessInvestmentLoss];
    capCarrying_ = r[kLine221CarryingCharges];
    capResource_ = r[kLine224ResourceDeductions];
    capDonations_ = r[kLine349Donations];
    // T1 line 409: the federal political contributions.
    capPolitical_ = r[kExtPoliticalByJurisdiction];
  }
  void CollectTaxShelters() override { PutShelters(kShelterFederal); }
  std::string ShelterIdText() const override { return ValueText(); }
  void ApplyRules(cSlipStatementPage& page) override;

 private:
  int64_t AmountOf(const FieldValue& f) const override { return f.amount; }
  int64_t DonationCredit(int64_t gifts);

  int64_t capBusInvLoss_, capCarrying_, capResource_, capDonations_, capPolitical_;
};

// The credit of gifts D after the gifts already counted: the lowest rate up
// to the threshold, the high rate above it.
int64_t cFedSlipRules::DonationCredit(int64_t gifts) {
  const int64_t used = donationsUsed_;
  const int64_t threshold = YearParams.DonationLowRateThreshold;
  const double low = YearParams.FedCreditRate, high = YearParams.DonationHighRate;
  int64_t credit;
  if (used + gifts < threshold)
    credit = ApplyRate(gifts, low);
  else if (used <= threshold)
    credit = ApplyRate(used + gifts - threshold, high) + ApplyRate(threshold - used, low);
  else
    credit = ApplyRate(gifts, high);
  donationsUsed_ = used + gifts;
  return credit;
}

void cFedSlipRules::ApplyRules(cSlipStatementPage& page) {
  LossRule(page, kFedLineRental, kFedLineFarming, kFedLineOther);
  if (capBusInvLoss_ > 0)
    CappedRow(page, capBusInvLoss_, ApplyRate(BusInvLossSum(), YearParams.SlipBusInvLossShare), kFedLineBusInvLoss);
  if (capCarrying_ > 0) CappedRow(page, capCarrying_, CarryingChargesSum(), kFedLineCarrying);
  if (capResource_ > 0) CappedRow(page, capResource_, ResourceSum(false), kFedLineResource);
  if (capDonations_ > 0)
    CappedRow(page, capDonations_, DonationCredit(Conv(Sum(kDonations))), kFedLineDonations);
  int64_t political = 0;
  if (capPolitical_ > 0 && PoliticalAmount(kFederalPoliticalCode, &political))
    CappedRow(page, capPolitical_, political, kFedLinePolitical);
}

// The Quebec rules: caps from TP-1 lines 231, 234, 241, 250, 287, 389 and
// 414.
class cQueSlipRules final : public cSlipRuleSet {
 public:
  explicit cQueSlipRules(int32_t person) : cSlipRuleSet(person) {
    const PersonRecord& p = PersonSlots[person];
    const int64_t* r = p.results;
    capBusInvLoss_ = r[kQueLine234];
    capCarrying_ = r[kQueLine231];
    capResource_ = r[kQueLine241ResourceDeductions];
    capLine250_ = GetCodeSummary(person, kLine250CodeList) == kLine250ResourceCode ? r[kQueLine250OtherDeductions] : 0;
    capLine287_ = r[kQueLine287InvestmentExpense];
    capDonations_ = r[kQueLine389DonationCredit];
    // TP-1 line 414: the credit for contributions to Quebec political
    // parties.
    capPolitical_ = p.PoliticalCredits[kQuebecSlot];
  }
  void CollectTaxShelters() override { PutShelters(kShelterQuebec); }
  std::string ShelterIdText() const override {
    return Copy(CurrentField.secondValue, CurrentField.secondTextLength);
  }
  void ApplyRules(cSlipStatementPage& page) override;

 private:
  int64_t AmountOf(const FieldValue& f) const override { return f.secondAmount; }
  int64_t GiftAmount(int64_t gifts);
  // The first four Resource-Add values of the codes, at their Quebec amounts.
  template <size_t N>
  int64_t ResourceCodesSum(const int32_t (&codes)[N]);

  int64_t capBusInvLoss_, capCarrying_, capResource_, capLine250_, capLine287_, capDonations_, capPolitical_;
};

// The Quebec amount of gifts D after the gifts already counted: as given up
// to the threshold, raised by the factor above it.
int64_t cQueSlipRules::GiftAmount(int64_t gifts) {
  const int64_t used = donationsUsed_;
  const int64_t threshold = YearParams.QueDonationThreshold;
  const double factor = YearParams.QueDonationHighRateFactor;
  int64_t amount;
  if (used + gifts < threshold)
    amount = gifts;
  else if (used <= threshold)
    amount = ApplyRate(used + gifts - threshold, factor) + (threshold - used);
  else
    amount = ApplyRate(gifts, factor);
  donationsUsed_ = used + gifts;
  return amount;
}

template <size_t N>
int64_t cQueSlipRules::ResourceCodesSum(const int32_t (&codes)[N]) {
  int64_t sum = 0;
  int taken = 0;
  ForEachValue(person_, kResourceAdd, [&](const FieldValue& f) {
    if (taken >= kQueResourceValues || std::find(codes, codes + N, f.companionChoice) == codes + N) return;
    sum += f.secondAmount;
    ++taken;
  });
  return Conv(sum);
}

void cQueSlipRules::ApplyRules(cSlipStatementPage& page) {
  LossRule(page, kQueLineRental, kQueLineOther, kQueLineOther);
  if (capBusInvLoss_ > 0)
    CappedRow(page, capBusInvLoss_, ApplyRate(BusInvLossSum(), YearParams.SlipBusInvLossShare), kQueLineBusInvLoss);
  if (capCarrying_ > 0) CappedRow(page, capCarrying_, CarryingChargesSum(), kQueLineCarrying);
  if (capResource_ > 0) CappedRow(page, capResource_, ResourceSum(true), kQueLineResource);
  if (capLine250_ > 0) CappedRow(page, capLine250_, ResourceCodesSum(kLine250ResourceCodes), kQueLine250);
  if (capLine287_ > 0) CappedRow(page, capLine287_, ResourceCodesSum(kLine287ResourceCodes), kQueLine287);
  if (capDonations_ > 0) CappedRow(page, capDonations_, GiftAmount(Conv(Sum(kDonations))), kQueLineDonations);
  int64_t political = 0;
  if (capPolitical_ > 0 && PoliticalAmount(kQuebecPoliticalCode, &political)) {
    const PoliticalCreditRow& row = YearParams.PoliticalCreditTable[kQuebecSlot];
    CappedRow(page, capPolitical_, ApplyRate(std::min(political, row.limit1), row.rate1), kQueLinePolitical);
  }
}

// ---- The statement run ----

// The tax-shelter loss entries of the person placed as placement says; true
// when any was listed.
bool ListLossEntries(int32_t slot, bool quebec, int32_t placement, cSlipStatementPage& page) {
  if (PersonSlots[slot].sectionCounts[kLossSection] == 0) return false;
  if (!GetSection(slot, kLossSection, kSectionFirst)) return false;
  if (FirstInteger(slot, kLossPlacement) != placement) return false;
  bool listed = false;
  for (uint32_t n = 1; FindNth(slot, kLossName, n); ++n) {
    const std::string name = ValueText();
    if (!MarkGroup(slot)) continue;
    std::string shelter, date, line;
    int64_t amount = 0;
    GroupItem(slot, kLossShelter, &shelter);
    GroupItem(slot, kLossDate, &date);
    if (!GroupItem(slot, quebec ? kLossQue : kLossFed, nullptr, &amount, &line)) continue;
    page.AddRow(shelter.c_str(), name.c_str(), date.c_str(), amount, line.c_str());
    listed = true;
  }
  return listed;
}

// One statement of the person: the federal or Quebec rules, printed on the
// page code or (null) only totalled; returns the total.
int64_t RunStatement(int32_t slot, bool quebec, const char* code) {
  // The caller's place in the client data is given back; the reader gives
  // first values as federal ones and the Quebec values as second ones
  // whatever return is being written.
  SectionCtxGuard keep;
  const int32_t jurisdiction = ReturnJurisdiction;
  ReturnJurisdiction = 0;
  cSlipStatementPage page(static_cast<uint32_t>(slot), code);
  if (!ListLossEntries(slot, quebec, kLossesBeforeSlips, page)) {
    if (PersonSlots[slot].sectionCounts[kSlipSection] != 0) {
      std::unique_ptr<cSlipRuleSet> rules;
      if (quebec)
        rules = std::make_unique<cQueSlipRules>(slot);
      else
        rules = std::make_unique<cFedSlipRules>(slot);
      for (int32_t mode = kSectionFirst; GetSection(slot, kSlipSection, mode); mode = kSectionNext)
        if (rules->LoadSlip()) rules->ApplyRules(page);
      if (code) rules->CollectTaxShelters();
    }
    // The entries placed after the slips are listed whether or not the
    // person has slips, so that the page shows what the total counts.
    ListLossEntries(slot, quebec, kLossesAfterSlips, page);
  }
  page.ClosePage();
  ReturnJurisdiction = jurisdiction;
  return page.Total();
}

}  // namespace

cSlipStatementPage::cSlipStatementPage(uint32_t person, const char* code) : person_(person) {
  if (!code || person > 1) return;
  std::memcpy(code_, code, 3);
  hasCode_ = true;
  const PersonRecord& p = PersonSlots[person];
  nameLine_ = Safe(p.IdTexts[kIdTextLastName]) + ", " + Safe(p.IdTexts[kIdTextFirstName]);
  addressLine_ = Safe(p.IdTexts[kIdTextStreet]) + ", " + Safe(p.IdTexts[kIdTextCity]) + ", " +
                 ProvinceAbbrev(p.IdNumbers[kIdValueProvince]) + ", " + Safe(p.IdTexts[kIdTextPostCode]);
  const std::string sin = Safe(p.IdTexts[kIdTextSin]);
  identificationLine_ = sin.empty() || sin == kSinAllNines || sin == kSinAllZeros ? kSinBlank : sin;
}

void cSlipStatementPage::AddRow(const char* identification, const char* name, const char* date, int64_t amount,
                                const char* code) {
  if (amount < 0) amount = amount == INT64_MIN ? INT64_MAX : -amount;
  if (hasCode_) {
    if (!begun_) {
      BeginPage(code_, 0, 0);
      BeginGroup(kGroupRows);
      PutText(kFieldNameLine, nameLine_.c_str());
      PutText(kFieldAddressLine, addressLine_.c_str());
      PutText(kFieldIdentificationLine, identificationLine_.c_str());
      begun_ = true;
    }
    PutText(kFieldIdentification, identification ? identification : "");
    PutText(kFieldName, name ? name : "");
    PutText(kFieldDate, date ? date : "");
    PutAmountAlways(kFieldAmount, amount);
    PutText(kFieldLine, code ? code : "");
  }
  total_ = amount > INT64_MAX - total_ ? INT64_MAX : total_ + amount;
}

void cSlipStatementPage::ClosePage() {
  if (!begun_) return;
  PutAmountAlways(kFieldTotal, total_);
  EndGroup(kGroupRows);
}

void WritePartnershipSlipsFed(int32_t person) {
  if (ValidSlot(person)) RunStatement(person, false, kFederalPage);
}

void WritePartnershipSlipsQc(int32_t person) {
  if (ValidSlot(person)) RunStatement(person, true, kQuebecPage);
}

int64_t SumPartnershipSlipAmounts() {
  const int32_t slot = CurrentPerson;
  return ValidSlot(slot) ? RunStatement(slot, false, nullptr) : 0;
}

void WriteTaxShelterIds(int32_t person) {
  if (!ValidSlot(person)) return;
  std::vector<TaxShelterNode>& list = TaxShelterList(person);
  for (auto node = list.rbegin(); node != list.rend(); ++node) {
    const bool quebec = node->kind == kShelterQuebec;
    BeginGroup(quebec ? kGroupShelterQuebec : kGroupShelterFederal);
    PutText(quebec ? kFieldShelterQueId : kFieldShelterFedId, node->identification.c_str());
    PutText(quebec ? kFieldShelterQueName : kFieldShelterFedName, node->name.c_str());
    EndGroup(quebec ? kGroupShelterQuebec : kGroupShelterFederal);
  }
  std::vector<TaxShelterNode>().swap(list);
  PersonSlots[person].TaxShelterCount = 0;
}
