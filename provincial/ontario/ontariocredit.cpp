#include "provincial/ontario/ontariocredit.h"

#include <cstring>

#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/identification.h"
#include "output/pagewriter.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/provinces/provclaimant.h"
#include "provincial/provstate.h"

using namespace provstate;

namespace {

constexpr int32_t kForm = 57000;  // Ontario form base

// Flag bits.
constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kOtherOutput = 0x004;
constexpr uint32_t kEfile = 0x008;
// The union of kPrint, kOtherOutput and kEfile; when none of them is set the credit routines only
// calculate.
constexpr uint32_t kLines = 0x00D;
constexpr uint32_t kPrintOrOther = 0x005;
constexpr uint32_t kLineFlags = 0x200;

constexpr int32_t kSeniorAge = 65;
constexpr int32_t kMinimumAge = 16;
// Own sales credit tests for an age above this, so a person of exactly 18 still falls under the 16
// to 18 conditions. The count of teenage members includes 18.
constexpr int32_t kAdultAge = 18;
constexpr uint8_t kCoupleWithSpouse = 2;
constexpr int32_t kInPrison = 1;
constexpr uint8_t kClaims = 1;
constexpr uint8_t kDoesNotClaim = 2;

// Identification amount: the sales tax credit the user gives (PSTCrOV).
constexpr int kIdAmountSalesCreditOV = 71;

// Section 3 (related parties).
constexpr int32_t kRelatedPartySection = 3;
constexpr int kSlotNonResidentR = 1;
constexpr int kSlotRelatedParty = 2;
constexpr int32_t kPartySpouse = 1;
constexpr int32_t kNonResident = 1;

// Section 28 (residences of the year).
constexpr int32_t kResidenceSection = 28;
// These three series index separate arrays of SectionValues (texts, amounts, integers), which is
// why the same numbers recur.
constexpr int kSlotStreetOr = 0, kSlotCityOr = 1, kSlotMunicipality = 2, kSlotLandlord = 3;  // texts
constexpr int kSlotPropertyTax = 0, kSlotRentPaid = 1, kSlotSchoolTax = 2;                   // amounts
constexpr int kSlotMonthsOr = 0, kSlotResidence = 1;                                         // integers
constexpr int32_t kOwnedHome = 1;
constexpr int32_t kMonthsInYear = 12;
constexpr int kResidenceRows = 2;

// Section 76 and 92 variables.
constexpr uint16_t kVarOthCredits = 13807;
constexpr uint16_t kVarEligNumber = 14095;
constexpr uint16_t kVarBusNumber = 13809;
constexpr uint16_t kVarMining = 14352;
constexpr uint16_t kVarProvResExp = 14397;
constexpr uint16_t kVarIdentNumber = 14399;
constexpr int32_t kSlipSection = 92;
constexpr int32_t kOtherCreditCode1 = 1, kOtherCreditCode6 = 6, kOtherCreditCode7 = 7;
constexpr int32_t kMiningFlowThrough = 3;
constexpr uint32_t kBusNumberLength = 9;
constexpr int kBusNumberDigitsMax = 15;

// The results that must hold an amount for the other credits to count
// (self-employment income of the return).
constexpr int kSelfEmploymentEntries[] = {
    kLine162GrossBusinessIncome, kLine135NetBusinessIncome,   kLine164GrossProfessionalIncome,
    kLine137NetProfessionalIncome, kLine166GrossCommissionIncome, kLine139NetCommissionIncome,
    kLine168GrossFarmingIncome,  kLine141NetFarmingIncome,    kLine170GrossFishingIncome,
    kLine143NetFishingIncome,    kLine122PartnershipIncome};

// Political contribution tiers shown on P02.
constexpr int kPoliticalTiers = 3;

// Applied to both slots by CalcOntarioCreditForm before any choice between spouses. The two
// bankruptcy states refused here are also those for which P01 omits its income lines.
bool Eligible(const PersonRecord& q) {
  const uint32_t b = Bankruptcy(q);
  return q.age >= kMinimumAge && Residence(q) == kOntario && b != kBankruptcyBefore && b != kBankruptcyThird &&
         (q.ResidencyFlags & kResidencyMaskdd) == 0 && q.status == 0;
}

bool HasText(const char* t) { return t != nullptr && t[0] != '\0'; }

}  // namespace

// On failure *value is left untouched, and a null argument or a text of blanks gives false. Blanks
// may stand anywhere: "12 345" gives 12345. Leading zeros count towards the digit limit.
bool BusNumberValue(const char* text, int64_t* value) {
  if (!text || !value) return false;
  int64_t v = 0;
  int digits = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    const unsigned char ch = static_cast<unsigned char>(*c);
    if (ch == ' ') continue;
    if (ch < '0' || ch > '9') return false;
    // Checked before the multiplication, so v never holds more than 15 digits. That also leaves
    // room for the multiplication by 100 when the e-file line is written.
    if (++digits > kBusNumberDigitsMax) return false;
    v = v * 10 + (ch - '0');
  }
  if (digits == 0) return false;
  *value = v;
  return true;
}

// The caller must already have decided that the current person is the claimant; otherEligible only
// says whether the spouse's costs and sales amount may be brought in. Each override is applied
// before the next figure is derived, so a user's amount flows into everything after it. credit may
// be null.
void CalcOntarioPropertySalesCredit(bool otherEligible, int64_t* credit, int64_t familyIncome, uint32_t flags) {
  const int32_t slot = Slot();
  PersonRecord& p = PersonSlots[slot];
  PersonRecord& o = PersonSlots[1 - slot];
  int64_t* r = p.results;
  const int64_t* orr = o.results;
  const YearParameters& y = YearParams;
  const bool separate = SeparateResidence();

  // 1. The row of the table.
  const bool senior = p.age >= kSeniorAge;
  // Only the claimant's age is tested, not the spouse's. The result picks row 0 for a non-senior,
  // 1 for a senior alone and 2 for a senior with a spouse who is not in prison. The threshold and
  // rate use this row, while the property maximum and final cap distinguish only senior from
  // non-senior.
  const bool seniorCouple = p.coupleCategory == kCoupleWithSpouse && o.PrisonStatus != kInPrison;
  const int row = senior ? (seniorCouple ? 2 : 1) : 0;
  const int64_t maximum = y.OntarioPropertyMax[senior ? 1 : 0];
  const int64_t threshold = y.OntarioCreditThreshold[row];
  const double rate = y.OntarioCreditReductionRate[row];

  // 2. Occupancy cost.
  const bool addOther = otherEligible && !separate;
  // Spouses living together pool their property and school taxes, and rent below, on the one
  // claim. Living apart, each uses only their own.
  int64_t pt = r[kResSchoolTax] + r[kResPropertyTax] + (addOther ? orr[kResSchoolTax] + orr[kResPropertyTax] : 0);
  GetLineOverride(kForm, 6112, &pt);
  int64_t rt = r[kResRentPaid] + (addOther ? orr[kResRentPaid] : 0);
  GetLineOverride(kForm, 6110, &rt);
  // Taken after the rent override, so a user's rent is shared too. With a share of 0.20, for
  // instance, rent of 10,000 would add 2,000 to the cost.
  const int64_t r20 = ApplyRate(rt, y.OntarioRentShare);
  int64_t lt = r[kResResidenceAmount];
  GetLineOverride(kForm, 6114, &lt);
  int64_t occ = lt + r20 + pt;
  GetLineOverride(kForm, 7, &occ);

  // 3. Less the senior's grant, not floored: a grant above the cost gives
  // a negative property credit, which the sales credit then makes up.
  int64_t grant = senior ? r[kResSeniorPropertyTaxGrant] : 0;
  GetLineOverride(kForm, 6264, &grant);
  int64_t occ2 = occ - grant;
  GetLineOverride(kForm, 6116, &occ2);
  r[kResOntarioOccupancyCostLessGrant] = occ2;

  // 4. Property credit.
  const int64_t base = MinAmount(2, occ2, maximum);
  const int64_t ten = ApplyRate(occ2, y.OntarioOccupancyShare);
  // The credit has a capped part and an uncapped share of the same cost. For example, a cost of
  // 3,000, a maximum of 500 and a share of 0.10 would give 500 + 300 = 800.
  const int64_t prop = ten + base;

  // 5. Own sales amount.
  const uint8_t claimChoice = p.TransferOverrideA;
  int64_t s1 = 0;
  // Above 18 the amount is given outright. From 16 to 18 a family member needs the explicit claim
  // choice, while any other person does not.
  if (p.age > kAdultAge ||
      (p.age >= kMinimumAge && (claimChoice == kClaims || p.personType != kPersonFamilyMember)))
    s1 = y.OntarioSalesCreditAdult;
  if (claimChoice == kDoesNotClaim || p.PrisonStatus == kInPrison) s1 = 0;
  GetLineOverride(kForm, 6033, &s1);

  // 6. Spouse amount.
  bool spouseParty = false;
  // The related-party entry is consulted only when the spouse does not already qualify through
  // otherEligible and status. It lets a spouse entered there, and not marked non-resident, bring
  // the spouse amount.
  if (!separate && p.coupleCategory == kCoupleWithSpouse && o.PrisonStatus != kInPrison &&
      !(otherEligible && o.status == 0) && !AbsentUnderSavedContext(kRelatedPartySection)) {
    // GetSection overwrites the shared section values, so the caller's context is saved and put
    // back afterwards.
    SavedSectionCtx* saved = SaveSectionCtx();
    if (GetSection(slot, kRelatedPartySection, kSectionFirst))
      spouseParty = SectionValues.integers[kSlotRelatedParty] == kPartySpouse &&
                    SectionValues.integers[kSlotNonResidentR] != kNonResident;
    if (saved) RestoreSectionCtx(&saved);
  }
  int64_t s2 = 0;
  if (!separate && p.coupleCategory == kCoupleWithSpouse && o.PrisonStatus != kInPrison &&
      ((otherEligible && o.status == 0) || spouseParty))
    s2 = y.OntarioSalesCreditAdult;
  GetLineOverride(kForm, 6035, &s2);

  // 7. Children.
  int32_t children = 0;
  // A claimant who is a family member gets no children's amount. With no member blocks the count
  // stays zero, though the override can still supply one.
  if (p.personType != kPersonFamilyMember && MemberBlocks != nullptr)
    for (int32_t i = 0; i < MemberCount; ++i)
      if (MemberBlocks[i].ChildFlag != 0 && MemberBlocks[i].amountB == 0) ++children;
  children = CountAfterOverride(kForm, 6099, children);
  const int64_t nc = children * y.OntarioSalesCreditChild;

  // 8. Sales credit.
  const int64_t sa = p.inputCounts[kIdAmountSalesCreditOV] != 0 ? r[kExtendedResultsBase + kIdAmountSalesCreditOV]
                                                                 : nc + s2 + s1;
  r[kResMemberOwnSalesCredit] = sa;

  // 9. Reduction by family income and the cap.
  const int64_t tot = sa + prop;
  // Only income above the threshold reduces the credit. For example, income 25,000, threshold
  // 20,000 and rate 0.02 give a reduction of 100, so a total of 1,100 leaves 1,000 before the cap.
  // PositiveDiff also stops a negative total from becoming a negative credit.
  const int64_t red = ApplyRate(PositiveDiff(familyIncome, threshold), rate);
  const int64_t aft = PositiveDiff(tot, red);
  const int64_t value = MinAmount(2, aft, y.OntarioCreditCap[senior ? 1 : 0]);
  if (credit) *credit = value;

  // 10. Messages.
  if (CoupleFlag != 0) {
    if (value != 0) {
      SetClaimantMessage(o, kOptOntarioPropertySalesCreditsSpouse, p);
    }
    if (otherEligible && value == 0) {
      // Set to 1 rather than incremented, because this routine runs again for output.
      p.OptimizationCounters[kOptOntarioPropertySalesCreditsSpouse17] = 1;
      o.OptimizationCounters[kOptOntarioPropertySalesCreditsSpouse17] = 1;
    }
  } else if (value == 0) {
    p.OptimizationCounters[kOptOntarioPropertySalesCreditsNot] = 1;
  }

  // 11. Lines.
  if ((flags & kLines) == 0) return;
  const bool print = (flags & kPrint) != 0;
  // When the grant uses up the cost, the occupancy lines are left out, but the property credit and
  // sales lines below are still written.
  if (occ2 > 0) {
    PutAmount(6110, rt);
    PutAmount(6112, pt);
    PutAmount(6114, lt);
    PutAmount(6264, grant);
    PutAmountAlways(6116, occ2);
    if (print) {
      PutAmount(7, r20);
      PutAmount(8, occ);
      PutAmountAlways(11, base);
      PutAmountAlways(12, ten);
      PutAmount(107, occ2);
    }
  }
  if (print) PutAmountAlways(13, prop);
  PutAmountAlways(6033, s1);
  PutAmount(6035, s2);
  PutSmallNumber((flags & kOtherOutput) != 0 ? 60991 : 6099, children);
  if (print) {
    PutAmount(18, nc);
    PutAmount2Always(19, 20, sa);
    PutAmountAlways(21, tot);
    // Fields 204, 205 and 206 match rows 0, 1 and 2 of the threshold table, so the income appears
    // beside the threshold actually used.
    PutAmountAlways(!senior ? 204 : (seniorCouple ? 206 : 205), familyIncome);
    PutAmount(22, red);
    PutAmountAlways(23, aft);
    PutAmountAlways(24, value);
    if (prop != 0) OutOntarioResidences(kOntario);
  }
}

// Writes onto the page already open and fills at most two rows. A couple living together is listed
// in slot order whichever spouse is current, and the row number runs on from one person to the
// next.
void OutOntarioResidences(int32_t province) {
  if (province != kOntario) return;
  const bool both = CoupleFlag != 0 && !SeparateResidence();
  int32_t persons[2] = {Slot(), -1};
  if (both) {
    persons[0] = 0;
    persons[1] = 1;
  }
  SavedSectionCtx* saved = SaveSectionCtx();
  int row = 0;
  for (int32_t q : persons) {
    if (q < 0 || row >= kResidenceRows) continue;
    const PersonRecord& who = PersonSlots[q];
    int32_t listed = 0;
    // The row limit is tested before GetSection, so no further entry is read once both rows are
    // filled.
    for (int32_t mode = kSectionFirst; row < kResidenceRows && GetSection(q, kResidenceSection, mode);
         mode = kSectionNext, ++row) {
      const SectionArea& s = SectionValues;
      // Rows are ten fields apart: row 0 uses 101 to 106 and row 1 uses 111 to 116.
      const uint16_t o = static_cast<uint16_t>(10 * row);
      PutText(static_cast<uint16_t>(101 + o), HasText(s.texts[kSlotStreetOr]) ? s.texts[kSlotStreetOr] : who.IdTexts[kIdTextStreet]);
      PutText(static_cast<uint16_t>(102 + o), HasText(s.texts[kSlotCityOr]) ? s.texts[kSlotCityOr] : who.IdTexts[kIdTextCity]);
      int32_t months = s.integers[kSlotMonthsOr];
      // An entry without months takes what is left of the year for that person: after a first
      // entry of 5 it gets 7. Because listed is capped at 12, this remainder cannot go below zero.
      if (months == 0) months = kMonthsInYear - listed;
      if (months < 0) months = 0;
      listed = listed + months > kMonthsInYear ? kMonthsInYear : listed + months;
      PutSmallNumberAlways(static_cast<uint16_t>(103 + o), months);
      PutAmount(static_cast<uint16_t>(104 + o), s.amounts[kSlotRentPaid]);
      PutAmount(static_cast<uint16_t>(105 + o), s.amounts[kSlotPropertyTax] + s.amounts[kSlotSchoolTax]);
      const char* place = s.integers[kSlotResidence] == kOwnedHome
                              ? (HasText(s.texts[kSlotMunicipality]) ? s.texts[kSlotMunicipality] : s.texts[kSlotCityOr])
                              : s.texts[kSlotLandlord];
      PutText(static_cast<uint16_t>(106 + o), place);
    }
  }
  if (saved) RestoreSectionCtx(&saved);
}

// The caller tests that the spouses live apart. Printing takes precedence: with the print bit set
// only the address is written, otherwise the other outputs get the mark on 6089.
void OutSpouseAddress(int32_t province, uint32_t flags) {
  const PersonRecord& p = Cur();
  const PersonRecord& o = Other();
  const int32_t residence = Residence(p);
  if (residence != kOntario && residence != kManitoba) return;
  if ((flags & kPrint) != 0) {
    // The four address fields are consecutive from this base: 60 to 63 for Manitoba, 1001 to 1004
    // otherwise.
    const uint16_t first = province == kManitoba ? 60 : 1001;
    PutText(first, o.IdTexts[kIdTextStreet]);
    PutText(static_cast<uint16_t>(first + 1), o.IdTexts[kIdTextCity]);
    // A mailing province outside the codes has no abbreviation.
    PutText(static_cast<uint16_t>(first + 2), ProvinceAbbrev(o.IdNumbers[kIdValueProvince]));
    PutText(static_cast<uint16_t>(first + 3), o.IdTexts[kIdTextPostCode]);
  } else if ((flags & (kOtherOutput | kEfile)) != 0) {
    PutSmallNumberAlways(6089, 1);
  }
}

// Either output pointer may be null. Printing may open page P42 at the end, so the caller must
// finish the fields of its own page first.
void CalcOntarioOtherCredits(int64_t* flowThrough, int64_t* otherCredits, uint32_t flags) {
  const int32_t slot = Slot();
  PersonRecord& p = PersonSlots[slot];
  int64_t* r = p.results;
  const YearParameters& y = YearParams;

  // 1. The other credits of the carry-forward section.
  bool selfEmployed = false;
  // Any non-zero entry qualifies, so a loss counts as self-employment as well.
  for (int e : kSelfEmploymentEntries) selfEmployed = selfEmployed || r[e] != 0;
  int64_t c1 = 0, c6 = 0, c7 = 0, m3 = 0;
  int32_t n1 = 0, n7 = 0;
  bool miningFound = false;
  ForEachCreditSection([&](int32_t jurisdiction) {
    if (jurisdiction != kOntario) return;
    int32_t elig = 0;
    // Read before the credit items because their caps and counts depend on it. It starts at zero
    // for each Ontario section, so a section without the field does not inherit the previous
    // section's number.
    if (GetField(slot, kVarEligNumber, kFieldRestart | kFieldInSection) != 0) elig = CurrentField.integer;
    ForEachSectionItem(kVarOthCredits, [&](const FieldValue& f) {
      if (!selfEmployed) {
        p.ErrorCounters[kErrClaimingOntarioCreditsSelfEmployed] += 1;
        return;
      }
      if (f.companionChoice == kOtherCreditCode1) {
        c1 = f.amount;
        n1 = elig;
      } else if (f.companionChoice == kOtherCreditCode6) {
        c6 = f.amount;
      } else if (f.companionChoice == kOtherCreditCode7) {
        c7 = MinAmount(2, f.amount, static_cast<int64_t>(elig) * y.OntarioOtherCredit7PerUnit);
        n7 = elig;
      }
    });
    ForEachSectionItem(kVarMining, [&](const FieldValue& f) {
      if (f.companionChoice == kMiningFlowThrough) {
        m3 = f.amount;
        // Kept apart from the amount so that an entered zero still takes the place of the slip
        // total.
        miningFound = true;
      }
    });
  });

  // 2. Ontario flow-through expenses of the slips.  A person without slips
  // or a credit section is left out: the walk above had the field reader's
  // answer for an absent section just now, which is all this search would
  // do again (clear the current field and select the person).
  int64_t slipExpenses = 0;
  const bool nothingToRead = p.sectionCounts[kSlipSection] == 0 && p.sectionCounts[kCreditSection] == 0;
  if (!nothingToRead && !AbsentUnderSavedContext(kSlipSection)) {
    SavedSectionCtx* saved = SaveSectionCtx();
    for (int32_t mode = kSectionFirst; GetSection(slot, kSlipSection, mode); mode = kSectionNext)
      ForEachSectionItem(kVarProvResExp, [&](const FieldValue& f) {
        if (f.companionChoice == kOntario) slipExpenses += f.amount;
      });
    if (saved) RestoreSectionCtx(&saved);
  }
  // Stored even when no slip was read, so an earlier round's total does not remain.
  r[kResOntarioFlowThroughExpensesSlips] = slipExpenses;

  // 3. Focused flow-through share credit.
  int64_t base = miningFound ? m3 : slipExpenses;
  GetLineOverride(kForm, 6266, &base);
  const int64_t ft = ApplyRate(base, y.OntarioFlowThroughRate);

  // 4. Overrides, the cap of code 1 and the total.
  n1 = CountAfterOverride(kForm, 6325, n1);
  GetLineOverride(kForm, 6331, &c6);
  n7 = CountAfterOverride(kForm, 6324, n7);
  GetLineOverride(kForm, 6322, &c7);
  const int64_t cap1 = static_cast<int64_t>(n1) * y.OntarioOtherCredit1PerUnit;
  // Limited to the calculating call, so the output call does not count the same warning again.
  if (flags == 0 && c1 > cap1) p.WarningCounters[kWarnLimitedClaimOntarioCoOperative] += 1;
  c1 = MinAmount(2, c1, cap1);
  const int64_t c6r = ApplyRate(c6, y.OntarioOtherCredit6Rate);
  // Applied after the cap, so a user's amount may exceed it. With 3 units at 1,000 each, a claim
  // of 3,500 becomes 3,000, but a replacing amount of 3,200 stands.
  GetLineOverride(kForm, 6320, &c1);
  const int64_t oc = c6r + c1 + c7;
  if (flowThrough) *flowThrough = ft;
  if (otherCredits) *otherCredits = oc;

  // 5. Lines.
  if ((flags & kLines) != 0) {
    if ((flags & kPrint) != 0) PutAmount(43, ft);
    PutAmount(6266, base);
    if (c1 != 0 || c6 != 0 || c7 != 0) {
      if (c1 != 0) PutSmallNumberAlways(6325, n1);
      if (c7 != 0) PutSmallNumber(6324, n7);
      // The business numbers of the entries: each is checked, and written
      // as text on the form or as its numeric value in the e-file.
      char first[kFieldTextCopy] = "";
      bool haveFirst = false;
      ForEachCreditSection([&](int32_t) {
        ForEachSectionItem(kVarBusNumber, [&](const FieldValue& f) {
          const char* text = f.text;
          if (std::strlen(text) != kBusNumberLength) p.ErrorCounters[kErrClaimingOntarioCreditSelfEmployed] += 1;
          if (!haveFirst) {
            // The initialiser fills the buffer with zeros, so copying one character less than its
            // size always leaves a terminator. Later entries are compared with this first number,
            // and a difference raises the warning.
            std::strncpy(first, text, sizeof first - 1);
            haveFirst = true;
          } else if (std::strcmp(first, text) != 0) {
            p.WarningCounters[kWarnClaimingOntarioCreditSelfEmployed] += 1;
          }
          if (HasText(text)) {
            if ((flags & kEfile) != 0) {
              int64_t value = 0;
              // A text that is not a valid number leaves 6327 out, yet 6326 still reports 1
              // because a text was present; 2 reports an empty one. The print marks 63261 and
              // 63262 make the same distinction.
              if (BusNumberValue(text, &value)) PutAmountFlags(6327, value * 100, kLineFlags | kFlagWholeNumber);
              PutSmallNumberAlways(6326, 1);
            }
            if ((flags & kPrintOrOther) != 0) {
              PutText(6327, text);
              PutMark(63261);
            }
          } else {
            if ((flags & kPrintOrOther) != 0) PutMark(63262);
            if ((flags & kEfile) != 0) PutSmallNumberAlways(6326, 2);
          }
        });
      });
      // Depends on the unit count rather than the amount.
      if (n1 != 0) PutAmountFlags(6320, c1, kLineFlags);
      PutAmountFlags(6322, c7, kLineFlags);
      PutAmount(6331, c6);
      if ((flags & kPrint) != 0) PutAmount(35, c6r);
    }
  }

  // 6. The list of flow-through slips.
  if ((flags & kPrint) != 0 && slipExpenses != 0) {
    BeginPage("P42", 0, 0);
    p.OntarioFlowThroughPageCount += 1;
    constexpr uint16_t kGroupSlips = 1000;
    BeginGroup(kGroupSlips);
    PutText(100, p.displayNames[kDisplayNameFirstLast]);
    PutSinText(101, p.IdTexts[kIdTextSin]);
    if (HasText(p.IdTexts[kIdTextCareOf])) PutText(102, p.IdTexts[kIdTextCareOf]);
    PutText(103, p.IdTexts[kIdTextStreet]);
    PutText(104, p.IdTexts[kIdTextCity]);
    PutText(105, HasText(p.IdTexts[kIdTextCountry]) ? p.IdTexts[kIdTextCountry] : ProvinceAbbrev(p.IdNumbers[kIdValueProvince]));
    PutText(106, p.IdTexts[kIdTextPostCode]);
    SavedSectionCtx* saved = SaveSectionCtx();
    int32_t i = 0;
    for (int32_t mode = kSectionFirst; GetSection(slot, kSlipSection, mode); mode = kSectionNext, ++i) {
      if (GetField(slot, kVarIdentNumber, kFieldRestart | kFieldInSection) != 0) PutText(200, CurrentField.text);
      if (GetField(slot, kVarProvResExp, kFieldRestart | kFieldInSection) != 0) PutAmount(201, CurrentField.amount);
      // The row code runs 0, 1, 2 and then stays at 3 from the fourth slip on.
      PutSmallNumberAlways(1, i <= 2 ? i : 3);
    }
    if (saved) RestoreSectionCtx(&saved);
    PutAmount(203, slipExpenses);
    EndGroup(kGroupSlips);
  }
}

// Members and credits are evaluated at every call, even for output, so the stored results are
// refreshed before anything is written.
void CalcOntarioCreditForm(uint32_t flags) {
  const int32_t cur = Slot();
  const int32_t oth = 1 - cur;
  PersonRecord& p = PersonSlots[cur];
  PersonRecord& o = PersonSlots[oth];
  int64_t* r = p.results;

  // 1. Political contributions and their credit.
  const bool counted = (p.ResidencyFlags & kResidencyMask1d) == 0;
  const int64_t pc = counted ? r[kExtPoliticalByJurisdiction + kOntario] : 0;
  const int64_t pt = counted ? p.PoliticalCredits[kOntario] : 0;

  // 2-4. Who may claim the property and sales credits.
  const bool senior = p.age >= kSeniorAge || (CoupleFlag != 0 && o.age >= kSeniorAge && o.status == 0);
  // e1 says who is eligible and e2 who actually claims. They stay separate because an eligible
  // spouse who does not claim still contributes costs and a sales amount through otherEligible.
  bool e1[2] = {Eligible(PersonSlots[0]), Eligible(PersonSlots[1])};
  bool e2[2] = {e1[0], e1[1]};
  if (CoupleFlag != 0) {
    if (senior)
      for (int q = 0; q < 2; ++q)
        if (PersonSlots[q].age < kSeniorAge) e2[q] = false;
    ApplyClaimantChoice(cur, e1, e2);
    // Living apart, each person claims on their own eligibility, which undoes the senior rule and
    // the choice for e2. Together, if both are still claimants after the choice, slot 0 claims, so
    // the credit is not given twice.
    if (SeparateResidence()) e2[cur] = e1[cur];
    else if (e2[0] && e2[1]) e2[1] = false;
  } else {
    // Without a couple the other slot must not count, or its costs would be pooled into this
    // claim.
    e1[oth] = e2[oth] = false;
  }

  // 5. Family income.
  const int64_t spouseIncome =
      CoupleFlag == 0 && p.SpouseEnteredMark != 0 && p.SpouseNonResidentMark != 0 ? 0 : r[kResSpouseIncomeAmount];
  const int64_t familyIncome = r[kResOwnSpouseTestIncome] + spouseIncome;

  // 6. Property and sales credits.
  int64_t ps = 0;
  if (e2[cur]) CalcOntarioPropertySalesCredit(e1[oth], &ps, familyIncome, 0);

  // 7. Members aged 16 to 18 living in Ontario: a count, the same at every
  // call.
  int32_t teens = 0;
  if (HasFamilyMembers != 0 && MemberBlocks != nullptr)
    for (int32_t i = 0; i < MemberCount; ++i)
      if (MemberBlocks[i].AgeYears >= kMinimumAge && MemberBlocks[i].AgeYears <= kAdultAge &&
          MemberBlocks[i].ProvinceCode == kOntario)
        ++teens;
  r[kResEntry124] = teens;

  // 8. The other credits and T1 line 479.
  int64_t ft = 0, oc = 0;
  CalcOntarioOtherCredits(&ft, &oc, 0);
  r[kResProvCreditAmountTrackedConvergence] = ft;
  // T1 line 479: provincial or territorial credits
  r[kResProvCreditForLine479] = oc + ft + ps + pt;

  // 9. Output.
  const int64_t line479 = r[kResProvCreditForLine479];
  if ((flags & kPrintOrOther) == 0 && !((flags & kEfile) != 0 && line479 > 0)) return;
  const bool print = (flags & kPrint) != 0;
  const uint32_t b = Bankruptcy(p);
  if (print) {
    BeginPage("P01", line479 == 0 ? 1 : 0, 0);
    p.ProvCreditFormCount += 1;
    if (b != kBankruptcyBefore && b != kBankruptcyThird) {
      PutAmountAlways(100, r[kResOwnSpouseTestIncome]);
      PutAmount(6030, spouseIncome);
      PutAmountAlways(4, familyIncome);
    }
  }
  if (SeparateResidence()) OutSpouseAddress(kOntario, flags);
  // Must run between the opening of P01 and that of P02, as its lines and the residence rows
  // belong to the first page.
  if (e2[cur]) CalcOntarioPropertySalesCredit(e1[oth], &ps, familyIncome, flags);
  if (print) {
    BeginPage("P02", line479 == 0 ? 1 : 0, 0);
    PutAmount(51, ps);
  }
  if (pc != 0 || pt != 0) {
    PutAmount(6310, pc);
    if (print) PutAmount(29, pt);
    const PoliticalCreditRow& row = YearParams.PoliticalCreditTable[kOntario];
    if (pc <= row.maximumReachedAt && print) {
      const int64_t bases[kPoliticalTiers] = {0, row.limit1, row.limit1 + row.width2};
      const double rates[kPoliticalTiers] = {row.rate1, row.rate2, row.rate3};
      // Picks the tier in which the contribution ends. With limit1 400 and width2 350, for
      // example, a contribution of 500 is in tier 1: fields start at 2000 and the excess is 100.
      // Above maximumReachedAt no tier is shown.
      const int t = pc <= row.limit1 ? 0 : (pc <= row.limit1 + row.width2 ? 1 : 2);
      const uint16_t f = static_cast<uint16_t>(1000 * (t + 1));
      const int64_t over = PositiveDiff(pc, bases[t]);
      PutAmountAlways(static_cast<uint16_t>(f + 10), pc);
      PutAmountAlways(static_cast<uint16_t>(f + 30), over);
      PutAmountAlways(static_cast<uint16_t>(f + 50), ApplyRate(over, rates[t]));
      PutAmountAlways(static_cast<uint16_t>(f + 70), pt);
    }
  }
  if (print) {
    // The subtotal before the other credits, obtained by taking them back out of the total. It
    // uses oc from the calculating call.
    PutAmount(28, line479 - oc);
    PutAmountAlways(2, line479);
  }
  // Comes after the P02 fields because this call can begin page P42.
  CalcOntarioOtherCredits(&ft, &oc, flags);
  // Marks a positive claim by a person living with a spouse who is under the residency mask or
  // entered as non-resident.
  if ((flags & kEfile) != 0 && p.coupleCategory == kCoupleWithSpouse && line479 > 0 && !SeparateResidence() &&
      ((o.ResidencyFlags & kResidencyMask1d) != 0 || (CoupleFlag == 0 && p.SpouseNonResidentMark != 0)))
    PutSmallNumberAlways(5527, 1);
}
