/*
 * Works out what one income slip, a section-92 record, adds to the return of its holder and, when
 * the couple share it, of the spouse. SlipIncome fills a SlipWalk with owner, kind, share and
 * rates, passes it through a fixed series of steps, then runs itself once more for the spouse's
 * part. The steps read a slip either as summed boxes from SectionValues or entry by entry through
 * GetField and CurrentField. Both are shared state, so the slip must be the loaded record whenever
 * a box is read. Results are added to CurResults, which has to belong to the selected person.
 */
#include "investments/incomeslips.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "calc/calcforms.h"
#include "calc/codelists.h"
#include "calc/sectionroutines.h"
#include "clientdata/dictionary.h"
#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/fedforms.h"
#include "federal/linesources.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/jurisdictions.h"
#include "specialforms/foreignblocks.h"

namespace {

constexpr uint16_t kSchoolMonths = 16001;  // section 11, by its sub-code
constexpr uint16_t kAveragingDed = 14541;  // in the group after EIB-Repaid

constexpr int32_t kProvinceQuebec = 1;
constexpr int32_t kLastProvinceCode = 13;
// Only this value starts a second walk; another choice, or none, leaves the rest of the share out
// of the spouse's return.
constexpr int32_t kSpouseHoldsRest = 1;  // Spouse-Share
// This mask and the next are tested together on ResidencyFlags; either bit alone is enough to have
// the slip allocated.
constexpr uint8_t kResidencyTaxedOnBenefits = 0x08;
constexpr uint8_t kResidencyNinetyPercentTest = 0x10;

// Line-source records of the tax deducted: federal line 437, Quebec line 451.
constexpr int32_t kSourceKindSlip = 131;
constexpr int32_t kLineTaxDeducted = 437;
constexpr int32_t kQueLineTaxDeducted = 451;

// Ages of the old age security tests.
constexpr int32_t kOasMinimumAge = 60;
// Applied only to a pension on a kT4aP slip; a kT4aOas slip is tested against kOasMinimumAge
// instead.
constexpr int32_t kPensionAge = 65;

// Slip kinds the frame tells apart.
enum SlipKind : int32_t {
  // The numbers are the choice values stored in kSlipKindField, so they follow the data and cannot
  // be renumbered. A slip without a kind is walked with 0, which matches none of them.
  kT3 = 1, kT4ps = 2, kT5 = 3, kT3Us = 6, kT4a = 7, kT4rsp = 8, kT4rif = 9, kT4aP = 10, kT4aOas = 11,
  kT5Us = 12, kT4e = 18, kT4aRca = 29,
};

// Income kinds of the foreign amounts of a T3.
constexpr int32_t kForeignBusiness = 1;
constexpr int32_t kForeignNonBusiness = 2;
constexpr int32_t kForeignNonBusiness12 = 12;

// The sub-codes the frame reads.
constexpr int32_t kEibRegular = 1;
constexpr int32_t kEibOther = 7;
constexpr int32_t kTuitionAssistCode2 = 2;
constexpr int32_t kSchoolFullTime = 1;
constexpr int32_t kSchoolPartTime = 3;

// The slot of a section-92 field in SectionValues, -1 when it has none
// inside the area of its type.
int32_t SlotOf(uint16_t code, int areaSize) {
  // Each value type has its own area, so the slot is checked against the area the caller will
  // index. A field that fails the check is then read as not entered.
  const int32_t slot = DictCache.GetSlot(code);
  return slot >= 0 && slot < areaSize ? slot : -1;
}

// The amounts of a field as the loaded record sums them.
struct Box {
  // Set by the number of entries and not by the amount, so a box entered as 0 still differs from
  // an empty one.
  bool entered;
  int64_t first;
  // Equal to first for a field that carries a single amount, so callers can use second for Quebec
  // without asking which sort of field it is.
  int64_t second;
  uint32_t count;
};

// Gives the sum over the entries of the record. Where sub-codes matter, the entries have to be
// walked with NextSlipEntry instead, because the sum no longer tells them apart.
Box ReadBox(uint16_t code) {
  Box b{};
  const int32_t slot = SlotOf(code, kSectionAreaAmounts);
  if (slot < 0) return b;
  b.count = SectionValues.amountCounts[slot];
  b.entered = b.count != 0;
  b.first = SectionValues.amounts[slot];
  b.second = b.first;
  // A field with two amounts keeps the second in the slot right after its first; the bound check
  // matters when the first sits in the last slot of the area.
  if (DictCache.GetFlagBit1(code) != 0 && slot + 1 < kSectionAreaAmounts) b.second = SectionValues.amounts[slot + 1];
  return b;
}

// On false the value is left as it was, so callers set their default before the call, such as
// province 0 or the zeroed kind of a new SlipWalk.
bool ReadChoice(uint16_t code, int32_t& value) {
  const int32_t slot = SlotOf(code, kSectionAreaIntegers);
  if (slot < 0 || SectionValues.integerCounts[slot] == 0) return false;
  value = SectionValues.integers[slot];
  return true;
}

bool ReadNumberField(uint16_t code, double& value) {
  const int32_t slot = SlotOf(code, kSectionAreaNumbers);
  if (slot < 0 || SectionValues.numberCounts[slot] == 0) return false;
  value = SectionValues.numbers[slot];
  return true;
}

// Gives an empty text and never null, so the result can be passed on as a name without a test.
const char* SlipName() {
  const int32_t slot = SlotOf(kSlipName, kSectionAreaTexts);
  const char* name = slot >= 0 ? SectionValues.texts[slot] : nullptr;
  return name ? name : "";
}

// The share is clamped into 0..1; a share that is no number counts in full.
double ClampShare(double share) {
  // Tested first because every comparison with a NaN is false: it would pass both range checks and
  // come back unchanged, and then spoil each amount it multiplies.
  if (std::isnan(share)) return 1.0;
  if (share < 0.0) return 0.0;
  if (share > 1.0) return 1.0;
  return share;
}

// The exchange rate of the slip: Exchange.t when it is usable, else the
// owner's US dollar rate for the US dollar slip kinds, else 1.0.
double SlipExchangeRate(int32_t kind, int32_t owner) {
  double rate = 0.0;
  // A usable rate on the slip wins for every kind, the US dollar kinds included; an unusable one
  // is treated as if none had been entered.
  if (ReadNumberField(kSlipExchange, rate) && UsableRate(rate)) return rate;
  if (kind == kT3Us || kind == kT5Us) {
    const double us = PersonSlots[owner].UsConversionFactor;
    if (UsableRate(us)) return us;
  }
  return 1.0;
}

bool IsOneOf(int32_t kind, std::initializer_list<int32_t> kinds) {
  for (int32_t k : kinds)
    if (k == kind) return true;
  return false;
}

// The statistics group of a slip kind, -1 for a kind without one.
int KindGroup(int32_t kind) {
  // The result indexes SlipKindGroupCounts, so the numbers must stay in step with that array. The
  // US variants share the group of their Canadian counterpart.
  switch (kind) {
    case kT3: case kT3Us: return 0;
    case kT4a: return 1;
    case kT5: case kT5Us: return 2;
    case kT4e: return 3;
    case kT4aOas: return 4;
    case kT4aP: return 5;
    case kT4ps: return 6;
    case kT4rif: return 7;
    case kT4rsp: return 8;
    case kT4aRca: return 9;
    default: return -1;
  }
}

// Line sources of the tax deducted on the slip kinds that show it.
void AddTaxDeductedSources(const SlipWalk& w) {
  // The boxes are sums of the whole slip; each source gets the converted share of the current
  // person, with the share itself alongside. kT4ps is in the Quebec list only.
  const Box fit = ReadBox(kSlipFIT);
  const Box pit = ReadBox(kSlipPIT);
  const float share = static_cast<float>(w.share);
  if (fit.entered && IsOneOf(w.kind, {kT4a, kT4rsp, kT4rif, kT4aP, kT4aOas, kT4e, kT4aRca})) {
    AddLineSource(CurrentPerson, 0, kLineTaxDeducted, SlipName(), kSourceKindSlip, w.kind, ApplyRate(fit.first, w.rate),
                  0, share);
  }
  if (pit.entered && IsOneOf(w.kind, {kT4ps, kT4a, kT4rsp, kT4rif, kT4aP, kT4aOas, kT4e, kT4aRca})) {
    AddLineSource(CurrentPerson, 1, kQueLineTaxDeducted, SlipName(), kSourceKindSlip, w.kind, 0,
                  ApplyRate(pit.first, w.rate), share);
  }
}

// Taxable dividends, interest and the slip statistics.
void AddInvestmentIncome(SlipWalk& w, PersonRecord& p) {
  const YearParameters& y = YearParams;
  int64_t* r = CurResults;
  const Box actual = ReadBox(kSlipDividendAct);
  const Box taxable = ReadBox(kSlipDividendTax);
  // An entered taxable amount replaces the gross-up, even when it is 0. Otherwise it is derived
  // from the actual dividend: with a gross-up rate of 1.25, a share of 0.5 and no exchange, 100.00
  // gives 62.50.
  if (taxable.entered) {
    r[kResSlipTaxableDividendsFed] += ApplyRate(taxable.first, w.rate);
    r[kResSlipTaxableDividendsQue] += ApplyRate(taxable.second, w.rate);
  } else {
    r[kResSlipTaxableDividendsFed] += ApplyRate(actual.first, w.rate * y.SlipDividendGrossUpRate);
    r[kResSlipTaxableDividendsQue] += ApplyRate(actual.second, w.rate * y.SlipDividendGrossUpRate);
  }

  const Box interest = ReadBox(kSlipInterest);
  if (w.kind == kT5 || w.kind == kT5Us) r[kResSlipInterestT5Fed] += ApplyRate(interest.first, w.rate);
  r[kResSlipInterestQue] += ApplyRate(interest.second, w.rate);
  // Uses otherRate because this is the part that belongs to the other holder; SlipIncome posts it
  // only when the slip is really held with the spouse.
  w.joint += ApplyRate(interest.first, w.otherRate);

  // The statistics are taken in the first walk only, otherwise a slip shared by the couple would
  // be counted once for each of them.
  if (w.spousePart == 0) {
    p.SlipInterestEntries += interest.count;
    p.SlipDividendEntries += actual.count;
    const int group = KindGroup(w.kind);
    if (group >= 0) p.SlipKindGroupCounts[group] += 1;
  }
}

// Investment tax credits, the credit for the tax a trust paid on its
// designated income, and the Quebec resource allowance.
void AddCredits(const SlipWalk& w, PersonRecord& p) {
  int64_t* r = CurResults;
  const Box invest = ReadBox(kSlipITCInvest);
  const Box credit = ReadBox(kSlipITCCredit);
  // The two boxes are alternatives: once the first is entered, the second is neither added to the
  // credit base nor noted as an e-file reason.
  if (invest.entered) {
    AddInvestmentTaxCredit(GetFieldChoice(w.owner, kSlipITCInvest), ApplyRate(invest.first, w.rate), 0, 0);
  } else {
    r[kResSlipInvestmentCreditBase] += ApplyRate(credit.first, w.rate);
    if (credit.entered) p.EfileReasons[kEfileFederal][kReasonAmountInvestmentCreditT3Box] += 1;
  }
  r[kLine456RefundableCredits] += ApplyRate(ReadBox(kSlipXII2Credit).first, w.rate);
  r[kResSlipResourceAllowanceQue] +=
      ApplyRate(ReadBox(kSlipResourcProf).second, w.rate * YearParams.SlipResourceAllowanceQueRate);
}

// Old age security: the pension and its supplement are taken only at the
// ages that can receive them.
void AddOldAgeSecurity(const SlipWalk& w, PersonRecord& p) {
  int64_t* r = CurResults;
  const int32_t age = CurrentRecord().age;
  const Box pension = ReadBox(kSlipNetOASPen);
  if (pension.entered) {
    // The limit depends on the kind. At age 62 a kT4aOas pension is taken, while a kT4aP pension
    // raises a warning and is left out; other kinds have no age test.
    if (w.kind == kT4aOas && age < kOasMinimumAge) {
      p.WarningCounters[kWarnAmountOasPensionReceivedT4a] += 1;
    } else if (w.kind == kT4aP && age < kPensionAge) {
      p.WarningCounters[kWarnAmountOasPensionReceivedT4a43] += 1;
    } else {
      // kEmptyAmount marks a result that has no value yet. It is replaced by 0 first, since adding
      // to the marker would give a meaningless sum.
      if (r[kResSlipOasPension] == kEmptyAmount) r[kResSlipOasPension] = 0;
      r[kResSlipOasPension] += ApplyRate(pension.first, w.rate);
    }
  }
  const Box supplement = ReadBox(kSlipSupplements);
  if (supplement.entered) {
    // Below 60 the supplement is dropped for every kind, but the warning is raised only for
    // kT4aOas.
    if (age < kOasMinimumAge) {
      if (w.kind == kT4aOas) p.WarningCounters[kWarnAmountOasNetSupplementReceived] += 1;
    } else {
      r[kResSlipOasSupplement] += ApplyRate(supplement.first, w.rate);
    }
  }
  r[kResSlipOasRecovered] += ApplyRate(ReadBox(kSlipOASRecovered).first, w.rate);
  r[kResSlipEiRepaid] += ApplyRate(ReadBox(kSlipEIBRepaid).first, w.rate);
}

// Employment insurance, tuition assistance and the scholarship exemption;
// the reads move the owner's cursor, so the slip is loaded again after them.
void AddBenefitsAndSchooling(const SlipWalk& w) {
  int64_t* r = CurResults;
  if (GetField(w.owner, kSlipEIBRepaid, kFieldRestart | kFieldInSection)) {
    // Copied out now because the GetField call below overwrites CurrentField.
    const int64_t repaid = CurrentField.amount;
    // MarkGroup has to follow directly on the read of the repaid amount: it marks the group of the
    // entry just found, and the next read looks for the averaging choice inside that group only.
    if (MarkGroup(w.owner) && GetField(w.owner, kAveragingDed, kFieldRestart | kFieldInGroup) &&
        CurrentField.integer == 1) {
      r[kResSlipEiRepaidAveraged] += repaid;
    }
  }
  SlipEntry e{};
  // The loop has no step of its own, as NextSlipEntry switches mode from restart to next after the
  // first hit.
  for (int32_t mode = kFieldRestart | kFieldInSection; NextSlipEntry(w, kSlipTuitionAssist, mode, e);) {
    if (e.subCode == kTuitionAssistCode2) r[kResSlipTuitionAssistance] += e.F;
  }
  for (int32_t mode = kFieldRestart | kFieldInSection; NextSlipEntry(w, kSlipEIB, mode, e);) {
    if (e.subCode == kEibRegular) r[kLine119] += e.F;
    if (e.subCode == kEibOther) r[kResSlipEiOtherBenefits] += e.F;
  }

  int64_t months = 0;
  // Read without kFieldInSection because these entries stand in section 11 and not in the slip.
  for (int32_t mode = kFieldRestart; GetField(w.owner, kSchoolMonths, mode); mode = kFieldNext) {
    if (CurrentField.companionChoice == kSchoolFullTime || CurrentField.companionChoice == kSchoolPartTime) {
      months += CurrentField.integer;
    }
  }
  // Only whether there are any months counts, so 1 month and 8 months give the same exemption. The
  // value is assigned and not added, so further slips do not pile it up.
  r[kResScholarshipExemption] =
      months != 0 ? YearParams.ScholarshipExemptionStudent : YearParams.ScholarshipExemption;
  GetSection(w.owner, kIncomeSlipSection, kSectionCurrent);
}

// The foreign amounts go to the block of the slip's country.
void AddForeignAmounts(SlipWalk& w) {
  // Leaves before a country block is asked for, so a slip without foreign amounts does not touch
  // the blocks.
  if (!ReadBox(kSlipForeignTax).entered && !ReadBox(kSlipForeignInc).entered && !ReadBox(kSlipForTreaty).entered) {
    return;
  }
  // Country 1 with an empty text stands in when the slip names no country.
  int32_t country = 1;
  const char* countryText = "";
  if (GetField(w.owner, kSlipCountry, kFieldRestart | kFieldInSection)) {
    country = CurrentField.integer;
    countryText = CurrentField.value;
  }
  int32_t block = 0;
  // Called before the loops below, whose reads move CurrentField away from the country entry.
  GetForeignCountryBlock(&block, country, countryText);

  int64_t* r = CurResults;
  const float share = static_cast<float>(w.share);
  const bool t3 = w.kind == kT3 || w.kind == kT3Us;
  const bool investment = t3 || w.kind == kT5 || w.kind == kT5Us;
  SlipEntry e{};
  for (int32_t mode = kFieldRestart | kFieldInSection; NextSlipEntry(w, kSlipForeignTax, mode, e);) {
    AddSlipForeignAmount(block, kSlipForeignTax, e.F, e.subCode, 0, share);
  }
  for (int32_t mode = kFieldRestart | kFieldInSection; NextSlipEntry(w, kSlipForeignInc, mode, e);) {
    AddSlipForeignAmount(block, kSlipForeignInc, e.F, e.subCode, 0, share);
    if (t3 && e.subCode == kForeignBusiness) r[kResSlipT3ForeignBusinessIncome] += e.F;
    if (e.subCode == kForeignNonBusiness || e.subCode == kForeignNonBusiness12) {
      if (t3) r[kResSlipT3ForeignNonBusinessIncome] += e.F;
      // Starts from the entered amount, since e.F already has the current person's share in it.
      // Business income and the remaining sub-codes stay out of the joint part.
      if (investment) w.joint += ApplyRate(e.first, w.otherRate);
    }
  }
  for (int32_t mode = kFieldRestart | kFieldInSection; NextSlipEntry(w, kSlipForTreaty, mode, e);) {
    AddSlipForeignAmount(block, kSlipForTreaty, e.F, e.subCode, 0, share);
  }
  // Runs once for the slip, after the three loops have put all its entries into the block.
  SplitSlipForeignTax(block, w.rate, w.owner);
}

// The withholding bases and the Quebec tax transfer.  The transfer is made
// once per slip, in the first walk: it is a share of the tax on the whole
// slip, converted like the slip's other amounts.
void AddWithholdingBases(const SlipWalk& w, const PersonRecord& p) {
  int64_t* r = CurResults;
  const Box fit = ReadBox(kSlipFIT);
  const Box nrit = ReadBox(kSlipNRIT);
  const Box pit = ReadBox(kSlipPIT);
  const bool quebecResident = p.IdNumbers[kIdValueProvResidence] == static_cast<uint32_t>(kProvinceQuebec);
  int32_t province = 0;
  // A slip without a province of employment counts as neither inside nor outside Quebec here, so
  // it leads to no transfer.
  if (quebecResident && ReadChoice(kSlipProvEmploy, province) && province != kProvinceQuebec) {
    if (w.spousePart == 0) {
      // Multiplied by exchange and not by rate, which would bring the share in. With 1,000.00 of
      // tax, a transfer rate of 0.45 and a share of 0.6 the result is 450.00, not 270.00, and the
      // spouse's walk adds nothing.
      r[kLine438FederalTransfer] += ApplyRate(fit.first + nrit.first, w.exchange * YearParams.QuebecTaxTransferRate);
    }
    if (fit.entered || nrit.entered) r[kResOutsideQuebecSlipIncome] += w.fedBase;
  }
  // Quebec tax withheld is what marks the slip as Quebec income for someone living elsewhere; a
  // box of 0 does not.
  if (!quebecResident && pit.first > 0) {
    r[kResQuebecIncomeOfNonResident] += w.queBase;
    AddQuebecSlipIncome(w.owner, w.kind, w.rate);
  }
}

void AddTaxDeducted(const SlipWalk& w) {
  int64_t* r = CurResults;
  const Box fit = ReadBox(kSlipFIT);
  const Box nrit = ReadBox(kSlipNRIT);
  r[kLine437TotalIncomeTax] += ApplyRate(fit.first + nrit.first, w.rate);
  r[kQueLine451TaxDeducted] += ApplyRate(ReadBox(kSlipPIT).first, w.rate);
  // The income counts in full as soon as either tax box is positive, whatever the size of the tax.
  if (fit.first > 0 || nrit.first > 0) r[kResWithheldSlipIncome] += w.fedBase;
}

// Income of a non-resident taxed on Canadian benefits, or subject to the
// 90% test, is split among the jurisdictions where it was earned.
void AllocateSlipIncome(const SlipWalk& w, const PersonRecord& p) {
  if ((p.ResidencyFlags & (kResidencyTaxedOnBenefits | kResidencyNinetyPercentTest)) == 0) return;
  int32_t province = 0;
  // A missing province or one outside 1 to 13 is replaced by the province of residence, so the
  // income is still allocated somewhere.
  if (!ReadChoice(kSlipProvEmploy, province) || province < 1 || province > kLastProvinceCode) {
    province = static_cast<int32_t>(p.IdNumbers[kIdValueProvResidence]);
  }
  AllocateToJurisdictions(0, w.fedAlloc, 0, 0, province, nullptr);
  AllocateToJurisdictions(1, w.queAlloc, 0, 0, province, nullptr);
}

// The entry of field that GetField found last, its amounts at rate.
void TakeEntry(double rate, uint16_t field, SlipEntry& entry) {
  // Relies on CurrentField still holding an entry of this field, so no other read may come between
  // GetField and this call.
  entry.subCode = CurrentField.companionChoice;
  entry.first = CurrentField.amount;
  // A field with one amount gives it to both returns, in the same way as ReadBox does for the
  // sums.
  entry.second = DictCache.GetFlagBit1(field) != 0 ? CurrentField.secondAmount : CurrentField.amount;
  entry.F = ApplyRate(entry.first, rate);
  entry.Q = ApplyRate(entry.second, rate);
}

// A set of sub-codes.
class SubCodes {
 public:
  // With allBut set the list names the codes to refuse: SubCodes({11}, true) keeps every code
  // except 11. Codes beyond kMax are dropped without notice, so a longer list needs a larger kMax.
  SubCodes(std::initializer_list<int32_t> codes, bool allBut = false) : allBut_(allBut) {
    for (int32_t c : codes)
      if (n_ < kMax) codes_[n_++] = c;
  }
  // An empty list of refused codes, which therefore accepts everything.
  static SubCodes All() { return SubCodes({}, true); }
  bool operator()(int32_t code) const {
    for (int i = 0; i < n_; ++i)
      if (codes_[i] == code) return !allBut_;
    return allBut_;
  }

 private:
  // The longest list used below has 13 codes.
  static constexpr int kMax = 16;
  int32_t codes_[kMax] = {};
  int n_ = 0;
  bool allBut_;
};

// Sums the first amounts of the owner's entries of field whose sub-code
// passes keep: x rate (or as entered), floored at 0 when asked; only the
// first entry when once is set.
int64_t SumEntries(int32_t owner, uint16_t field, double rate, bool floorAtZero, bool once, const SubCodes& keep) {
  int64_t total = 0;
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(owner, field, mode); mode = kFieldNext | kFieldInSection) {
    SlipEntry e{};
    TakeEntry(rate, field, e);
    // The floor works on each entry and not on the total: entries of 100.00 and -30.00 give 100.00
    // with it and 70.00 without.
    if (keep(e.subCode)) total += floorAtZero ? FloorAtZero(e.F) : e.F;
    // Stops after the first entry found, even when keep has refused it; a later entry is not tried
    // in its place.
    if (once) break;
  }
  return total;
}

}  // namespace

// The caller starts with a restart mode and passes the same variable each time. At the end of the
// entries the result is false, and neither mode nor entry has changed.
bool NextSlipEntry(const SlipWalk& walk, uint16_t field, int32_t& mode, SlipEntry& entry) {
  if (!GetField(walk.owner, field, mode)) return false;
  mode = kFieldNext | kFieldInSection;
  TakeEntry(walk.rate, field, entry);
  return true;
}

// For the first walk (spousePart 0) the caller must already have the slip loaded and its holder
// selected. The share passed in then counts only when the slip has no usable share of its own; in
// the spouse's walk it is taken as given.
void SlipIncome(int32_t spousePart, double share) {
  const int32_t current = CurrentPerson == 1 ? 1 : 0;
  PersonRecord& p = PersonSlots[current];
  SlipWalk w{};
  w.spousePart = spousePart != 0 ? 1 : 0;
  // In the second walk the spouse is the selected person, so the owner is the other slot, the one
  // whose data holds the slip. Amounts are read from the owner and posted to the selected person.
  w.owner = w.spousePart ? 1 - current : current;
  if (w.spousePart) GetSection(w.owner, kIncomeSlipSection, kSectionCurrent);
  ReadChoice(kSlipKindField, w.kind);

  // Start: the holder's share and whether the spouse holds the rest.
  bool spouseHoldsRest = false;
  if (!w.spousePart) {
    // Raised in the first walk only, so a shared slip counts as one record.
    p.SituationFlags[kCountSlipRecords] += 1;
    double own = 0.0;
    if (ReadNumberField(kSlipOwnShare, own) && !std::isnan(own)) {
      share = own;
      int32_t spouseShare = 0;
      // Looked at only when the slip states a share; without one there is no rest to give to the
      // spouse.
      spouseHoldsRest = ReadChoice(kSlipSpouseShare, spouseShare) && spouseShare == kSpouseHoldsRest;
    }
  }

  // Rate.
  w.share = ClampShare(share);
  w.exchange = SlipExchangeRate(w.kind, w.owner);
  w.rate = w.exchange * w.share;
  // The two rates add up to the exchange rate. With an exchange of 1.25 and a share of 0.6, rate
  // is 0.75 and otherRate 0.5, so interest of 100.00 gives 75.00 to this person and 50.00 to the
  // joint part.
  w.otherRate = w.exchange * (1.0 - w.share);

  AddTaxDeductedSources(w);
  AddInvestmentIncome(w, p);
  AddCredits(w, p);
  AddOldAgeSecurity(w, p);
  // The steps from here on depend on this one leaving the slip loaded again.
  AddBenefitsAndSchooling(w);
  SlipBoxRules(w);
  AddForeignAmounts(w);
  SlipBenefitBoxes(w);
  AddWithholdingBases(w, p);
  AddTaxDeducted(w);
  SlipKindBlocks(w);
  AllocateSlipIncome(w, p);

  // Joint part: the other holder's investment income.
  if (w.spousePart || spouseHoldsRest) CurResults[kResJointSlipOtherPart] += w.joint;

  // The spouse's part of a slip held with the spouse.
  if (!w.spousePart && spouseHoldsRest && CoupleFlag == 1) {
    // Making the spouse current sends the nested walk's results to the spouse. That walk has
    // spousePart set, so it cannot start a third one, and the holder is selected again before
    // returning.
    SelectPerson(1 - current);
    SlipIncome(1, 1.0 - w.share);
    SelectPerson(current);
  }
}

void CheckSlipTransfers(int32_t kind, int64_t income, int64_t transferred) {
  // A transfer equal to the income is accepted; only an excess is counted, and only for the three
  // kinds below.
  if (transferred <= income) return;
  PersonRecord& p = CurrentRecord();
  switch (kind) {
    case kT4a: p.ErrorCounters[kErrT4aTotalAmountTransferRrsp] += 1; break;
    case kT4rsp: p.ErrorCounters[kErrT4rspTotalAmountTransferRrsp] += 1; break;
    case kT4rif: p.ErrorCounters[kErrT4rifTotalAmountTransferRrsp] += 1; break;
    default: break;
  }
}

// Reads the owner's entries but posts to the selected person, who is the spouse in the second
// walk. The rate affects kT4a and kT4rsp; the other kinds are summed as entered.
void AddQuebecSlipIncome(int32_t owner, int32_t kind, double rate) {
  // Only the two person slots have data to read.
  if (owner != 0 && owner != 1) return;
  constexpr double kAsEntered = 1.0;
  constexpr bool kFloor = true, kNoFloor = false, kFirstOnly = true, kEach = false;
  const SubCodes any = SubCodes::All();
  int64_t total = 0;
  switch (kind) {
    case kT4a:
      total += SumEntries(owner, kSlipLumpSumPmt, rate, kNoFloor, kEach, SubCodes({6, 7}));
      total += SumEntries(owner, kSlipCommission, rate, kNoFloor, kFirstOnly, any);
      total += SumEntries(owner, kSlipNonEligRet, rate, kNoFloor, kFirstOnly, any);
      total += SumEntries(owner, kSlipAnnuities, rate, kNoFloor, kEach, SubCodes({1, 2, 3, 4, 8, 9}));
      total += SumEntries(owner, kSlipOtherIncome, rate, kFloor, kEach,
                          SubCodes({1, 12, 23, 27, 29, 33, 34, 37, 39, 40, 43, 44, 45}));
      total += SumEntries(owner, kSlipRESPAccumul, rate, kNoFloor, kEach, SubCodes({1}));
      total += SumEntries(owner, kSlipRESPEducat, rate, kNoFloor, kFirstOnly, any);
      break;
    case kT4rsp:
      total += SumEntries(owner, kSlipAnnuities, rate, kNoFloor, kEach, SubCodes({5, 7}));
      total += SumEntries(owner, kSlipRefPremiums, rate, kNoFloor, kEach, SubCodes({3}));
      total += SumEntries(owner, kSlipRefExcess, rate, kNoFloor, kEach, SubCodes({5, 6, 8, 9}));
      total += SumEntries(owner, kSlipWithdrawal, rate, kNoFloor, kEach, SubCodes({2, 10}));
      total += SumEntries(owner, kSlipDeemRRSPinc, rate, kNoFloor, kEach, SubCodes({12, 22}));
      total += SumEntries(owner, kSlipOtherIncome, rate, kFloor, kEach, SubCodes({4, 36, 38}));
      break;
    case kT4rif:
      total += SumEntries(owner, kSlipTaxableAmt, kAsEntered, kFloor, kEach, SubCodes({1, 3}));
      // Here the list works in reverse: every entry counts except those with sub-code 11.
      total += SumEntries(owner, kSlipDeemRRIFinc, kAsEntered, kNoFloor, kEach, SubCodes({11}, true));
      total += SumEntries(owner, kSlipOtherIncome, kAsEntered, kFloor, kEach, any);
      break;
    case kT4e: total += SumEntries(owner, kSlipEIB, kAsEntered, kNoFloor, kEach, SubCodes({1})); break;
    case kT4ps: total += SumEntries(owner, kSlipOtherIncome, kAsEntered, kFloor, kEach, any); break;
    case kT4aP: total += SumEntries(owner, kSlipCPPQPPInc, kAsEntered, kNoFloor, kEach, any); break;
    case kT4aOas:
      total += SumEntries(owner, kSlipNetOASPen, kAsEntered, kNoFloor, kFirstOnly, any);
      total += SumEntries(owner, kSlipSupplements, kAsEntered, kNoFloor, kFirstOnly, any);
      break;
    case kT4aRca:
      total += SumEntries(owner, kSlipEmployeeRef, kAsEntered, kNoFloor, kFirstOnly, any);
      total += SumEntries(owner, kSlipDistributions, kAsEntered, kNoFloor, kFirstOnly, any);
      total += SumEntries(owner, kSlipSellingPrice, kAsEntered, kNoFloor, kFirstOnly, any);
      total += SumEntries(owner, kSlipOtherIncRca, kAsEntered, kNoFloor, kEach, SubCodes({1, 5}));
      break;
    default: break;
  }
  // Added and not assigned, because the result collects over all the slips and a kind without a
  // case simply adds 0.
  CurResults[kResQuebecIncomeOfNonResident] += total;
}
