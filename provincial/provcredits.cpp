#include "provincial/provcredits.h"

#include <algorithm>

#include "calc/brackettax.h"
#include "calc/childtuition.h"
#include "calc/rounds.h"
#include "calc/sectionroutines.h"
#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/idtext.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/provcreditlines.h"
#include "provincial/provforms.h"
#include "provincial/provstate.h"
#include "provincial/provtransfer.h"
#include "provincial/provtuition.h"

namespace {

using namespace provstate;  // the jurisdiction codes

constexpr uint8_t kCoupleLiving = 2;
constexpr int32_t kSeniorAge = 65;
constexpr int32_t kChildAgeLimit = 18;
constexpr int32_t kPersonTypeApplicant = 1;
constexpr int kIdValueStatus = 49;  // Status (701)
constexpr uint32_t kStatusAlone7 = 7;
constexpr uint32_t kStatusAlone2 = 2;
constexpr int32_t kStatusChangeNoMarks = 11;
constexpr int kDisplayFlagSchedules = 3;

// Spouse section (section 3): RelatedParty.
constexpr int32_t kSectionRelatedParty = 3;
constexpr int kRelatedPartySlot = 2;
constexpr int32_t kRelatedPartySpouseOnly = 1;

// Output flag masks.
constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kFormLines = 0x00d;
constexpr uint32_t kEfile = 0x008;
constexpr uint32_t kColumns = 0x400;
constexpr uint32_t kShadedWriterFlag = 0x200;

bool NoCredits(const PersonRecord& p) { return ResidencyTestFailed(p.ResidencyFlags); }
int32_t Members() { return MemberBlocks != nullptr && MemberCount > 0 ? MemberCount : 0; }

// Puts the selected person and both persons' credit room back on every way
// out: the child tuition transfer is handed the provincial room in place of
// the federal one.
class CreditStateGuard {
 public:
  CreditStateGuard() : saved_(CurrentPerson) {
    for (int p = 0; p < 2; ++p) room_[p] = PersonSlots[p].results[kExtCreditRoom];
  }
  ~CreditStateGuard() {
    for (int p = 0; p < 2; ++p) PersonSlots[p].results[kExtCreditRoom] = room_[p];
    if (!selected_) SelectPerson(saved_);
  }
  CreditStateGuard(const CreditStateGuard&) = delete;
  CreditStateGuard& operator=(const CreditStateGuard&) = delete;
  // The person found current is selected and nothing since has changed the
  // selection: selecting it once more on the way out would redo the same.
  void KeepSelection() { selected_ = CurrentPerson == saved_; }

 private:
  int32_t saved_;
  int64_t room_[2];
  bool selected_ = false;
};

// The lowest rate of province (Alberta: its flat rate).
double LowestRate(int32_t province) {
  if (province == kAlberta) return YearParams.AlbertaFlatRate;
  double lowest = 0.0, second = 0.0, top = 0.0;
  GetBracketRates(static_cast<uint32_t>(province), &lowest, &second, &top);
  return lowest;
}

// The form lines of one pass.
struct CreditLines {
  int64_t l5804 = 0, l5808 = 0, l5812 = 0, l5816 = 0, l5820 = 0, l5821 = 0, l5822 = 0, l5824 = 0, l5828 = 0,
          l5832 = 0, l5833 = 0, l5836 = 0, l5840 = 0, l5844 = 0, l5848 = 0, l5849 = 0, l5850 = 0, l5852 = 0,
          l5856 = 0, l5860 = 0, l5864 = 0, l5868 = 0, l5872 = 0, l5876 = 0, l5880 = 0, l5884 = 0, l5896 = 0,
          l6150 = 0;
  int64_t threshold = 0, excess = 0, donation1 = 0, donation2 = 0;
};

// Whether this person claims the Saskatchewan child amount.
bool ClaimsSaskChildren(const PersonRecord& me, int32_t current) {
  const int64_t mine = FloorAtZero(me.results[kLine400]);
  if (CoupleFlag != 0) {
    const PersonRecord& spouse = PersonSlots[1 - current];
    const int64_t theirs = FloorAtZero(spouse.results[kLine400]);
    const bool smaller = mine < theirs || (mine == theirs && current == 0);
    return smaller || provcredit::Residence(spouse) != kSaskatchewan;
  }
  bool spouseOnlyInSection = false;
  for (int32_t mode = kSectionFirst; GetSection(current, kSectionRelatedParty, mode); mode = kSectionNext) {
    if (SectionValues.integers[kRelatedPartySlot] == kRelatedPartySpouseOnly) spouseOnlyInSection = true;
  }
  if (!spouseOnlyInSection) return true;
  const int64_t spouseIncome = me.results[kResSpouseTaxableIncome];
  return me.results[kLine400] < spouseIncome || (me.results[kLine400] == spouseIncome && current == 0);
}

// The applicant's claim of a dependant, marked in every member block.
void MarkDependantClaim(const PersonRecord& me, const CreditLines& L) {
  if (me.personType != kPersonApplicant || MemberBlocks == nullptr) return;
  const uint8_t claimed = L.l5816 != 0 || L.l5820 != 0 ? 1 : 0;
  for (uint32_t m = 0; m < DependantCount; ++m) MemberBlocks[m].MemberEligDepClaimed = claimed;
}

// The base lines of person slot current, selected or not: every line reads
// the slot's record, entries, sections and overrides.  spouseAmounts, when
// given, is the line-5812 pair of both slots as the other person's first
// pass worked it out (pairGiven); otherwise the pair is worked out here and
// stored there, which asks for the selected person.
void FormPass0Of(int32_t current, int32_t p, CreditLines& L, int64_t* spouseAmounts, bool pairGiven) {
  const YearParameters& y = YearParams;
  PersonRecord& me = PersonSlots[current];
  int64_t* r = me.results;
  const int32_t form = ProvinceFormBase(p);
  const int32_t residence = provcredit::Residence(me);
  const double f = provcredit::Proration(me);
  auto ov = [form, current](int32_t line, int64_t& amount) { GetLineOverride(form, line, &amount, current); };

  // Line 5804: basic personal amount.
  L.l5804 = NoCredits(me) ? 0 : ApplyRate(y.ProvBasicAmount[p], f);
  ov(5804, L.l5804);
  // Lines 5824, 5828, 5832 and 5852 from the federal return.
  L.l5824 = r[kLine308CppQppContributions];
  ov(5824, L.l5824);
  L.l5828 = r[kLine222CppQppContributions];
  ov(5828, L.l5828);
  L.l5832 = r[kLine312EiPremiumsAllowed];
  ov(5832, L.l5832);
  L.l5852 = r[kLine319StudentLoanInterest];
  ov(5852, L.l5852);
  // The credit lines, each overridden at once.
  // Overridden by the routine, for both spouses.
  L.l5812 = pairGiven ? spouseAmounts[current] : CalcProvSpouseAmountInPass(p, spouseAmounts);
  L.l5808 = CalcProvAgeAmountOf(current, p, 0);
  ov(5808, L.l5808);
  L.l5816 = CalcProvEligDependantOf(current, p, 0);
  ov(5816, L.l5816);
  L.l5820 = CalcProvInfirmDependantsOf(current, p, 0, L.l5816);
  ov(5820, L.l5820);
  L.l5836 = CalcProvPensionAmountOf(current, p, 0);
  ov(5836, L.l5836);
  L.l5840 = CalcProvCaregiverAmountOf(current, p, 0);
  ov(5840, L.l5840);
  L.l5848 = CalcProvDisabilityTransferOf(current, p, 0);
  ov(5848, L.l5848);
  L.l5872 = CalcProvOtherDependantsMedicalOf(current, p, 0);
  ov(5872, L.l5872);
  L.l5844 = CalcProvDisabilityAmountOf(current, p, 0);
  MarkDependantClaim(me, L);
  if (p == kNewfoundland && me.MultiJurisFlag != 0 && r[kLine316Disability] != 0)
    L.l5844 = ApplyRate(y.ProvDisabilityAmount[kNewfoundland], f);
  ov(5844, L.l5844);

  // Lines that depend on the jurisdictions the person's income is split
  // among; 5836 and 5848 were overridden above, a change here is taken as
  // it stands.
  const bool ownsAdoption = p == kNewfoundland || p == kOntario || p == kAlberta;
  bool adoption = ownsAdoption;
  bool sport = p == kNovaScotia;
  if (me.MultiJurisFlag != 0) {
    if (!NoCredits(me) && HasFamilyMembers != 0 && (p == kNewfoundland || p == kPrinceEdwardIsland || p == kNovaScotia) &&
        p != residence)
      L.l5848 = r[kLine318Dependant];
    switch (p) {
      case kNewfoundland: case kPrinceEdwardIsland: case kNovaScotia: case kNewBrunswick: case kSaskatchewan:
      case kBritishColumbia:
        L.l5836 = p == residence ? r[kLine314PensionIncome] : 0;
        break;
      case kNorthwestTerritories: case kNunavut:
        L.l5836 = r[kLine314PensionIncome];
        break;
      default:
        if (p != residence) L.l5836 = 0;
        break;
    }
    adoption = ownsAdoption && p == residence;
    sport = p == kNovaScotia && residence == kNovaScotia;
  }
  if (adoption) {
    L.l5833 = r[kLine313AdoptionExpenses];
    ov(5833, L.l5833);
  }
  if (sport) {
    L.l5849 = ProvSportRecreationAmountOf(current);
    ov(5849, L.l5849);
  }
  if (p == kPrinceEdwardIsland && residence == kPrinceEdwardIsland && !NoCredits(me)) {
    L.l5850 = std::min(r[kResTeacherCredit], y.PeiTeacherAmountMax);
    ov(5850, L.l5850);
  }

  r[kResBaseProvCredits] = L.l5804 + L.l5808 + L.l5812 + L.l5816 + L.l5820 + L.l5824 + L.l5828 + L.l5832 + L.l5836 +
                           L.l5840 + L.l5844 + L.l5848 + L.l5849 + L.l5850;
  if (p == kNewfoundland) r[kResEntry970] = L.l5816;
  if (p == kPrinceEdwardIsland) r[kResEntry349] = L.l5816;

  // Saskatchewan: the child amount and the senior supplementary amount.
  if (p == kSaskatchewan && residence == kSaskatchewan && !NoCredits(me)) {
    int64_t& count = r[kProvForm155000Line6370SaskatchewanChildCount];
    count = 0;
    if (ClaimsSaskChildren(me, current) && HasFamilyMembers != 0) {
      for (int32_t m = 0; m < Members(); ++m) {
        const MemberBlock& b = MemberBlocks[m];
        if (b.ChildFlag == 0 || b.AgeYears > kChildAgeLimit) continue;
        if (m == EligibleDependantIndex && L.l5816 != 0) continue;
        count += 1;
      }
    }
    // The user's count override is read in hundredths.
    count = CountAfterOverride(form, 6370, static_cast<int32_t>(count), current);
    L.l5821 = ApplyRate(y.SaskChildAmount * count, f);
    ov(5821, L.l5821);
    L.l5822 = me.age >= kSeniorAge ? y.SaskSeniorSupplement : 0;
    ov(5822, L.l5822);
    r[kResBaseProvCredits] += L.l5821 + L.l5822;
  }
  r[kResProvSpouseAmount] = L.l5812;
}

// The selected person's base lines.
void FormPass0(int32_t p, CreditLines& L, int64_t* spouseAmounts = nullptr) {
  FormPass0Of(CurrentPerson == 1 ? 1 : 0, p, L, spouseAmounts, false);
}

// The dependants' tuition may have been entered and computed both: the
// current person's warning, counted once a second pass.
void CountDependantTuitionWarning(PersonRecord& me) {
  if (me.results[kResProvTuitionReceivedTransfer] <= 0) return;
  const int32_t last = CoupleFlag != 0 ? 1 : 0;
  int64_t entered = 0, transferred = 0;
  for (int32_t q = 0; q <= last; ++q) {
    entered += PersonSlots[q].results[kResProvTuitionReceivedTransfer];
    transferred += PersonSlots[q].results[kResProvTuitionTransferredDependants];
  }
  if (entered > 0 && transferred > entered) me.WarningCounters[kWarnAmountTransferTuitionEducationExpenses58] += 1;
}

void FormPass1(int32_t p, CreditLines& L) {
  const YearParameters& y = YearParams;
  PersonRecord& me = CurrentRecord();
  int64_t* r = CurResults;
  const int32_t current = CurrentPerson == 1 ? 1 : 0;
  const int32_t form = ProvinceFormBase(p);
  const int32_t residence = provcredit::Residence(me);
  auto ov = [form](int32_t line, int64_t& amount) { GetLineOverride(form, line, &amount); };

  L.l5864 = r[kResProvSpouseTransfer];
  ov(5864, L.l5864);
  L.l5856 = r[kResProvTuitionEducationClaimed];
  ov(5856, L.l5856);
  // Line 5860: tuition transferred from the person's children.
  if (me.MultiJurisFlag == 0) {
    L.l5860 = r[kResProvTuitionTransferredDependants];
  } else if (p == kYukon) {
    L.l5860 = 0;
  } else {
    L.l5860 = p == residence ? r[kResProvTuitionTransferredDependants]
                             : std::min(r[kResProvTuitionTransferredDependants], r[kLine324TuitionAmountsTransferred]);
  }
  ov(5860, L.l5860);

  CountDependantTuitionWarning(me);

  // Medical expenses.
  if (!NoCredits(me)) {
    L.l5868 = r[kLine330MedicalExpensesClaimed];
    if (p == kOntario && r[kResClaimTransferFirst] != 0) {
      const bool mine = r[kLine330MedicalExpensesClaimed] != 0;
      const bool theirs = CoupleFlag != 0 && PersonSlots[1 - current].results[kLine330MedicalExpensesClaimed] != 0;
      if (CoupleFlag != 0 && mine && !theirs) {
        L.l5868 += PersonSlots[0].results[kResSpecificMedicalAmountsAboveFed] +
                   PersonSlots[1].results[kResSpecificMedicalAmountsAboveFed];
      } else if (!(CoupleFlag != 0 && !mine && theirs)) {
        L.l5868 += r[kResSpecificMedicalAmountsAboveFed];
      }
    }
    ov(5868, L.l5868);
    L.threshold =
        L.l5868 != 0 ? std::min(y.ProvMedicalCap[p], ApplyRate(r[kLine236NetIncome], y.ProvMedicalRate[p])) : 0;
    L.excess = std::max<int64_t>(L.l5868 - L.threshold, 0);
    L.l5876 = me.MultiJurisFlag == 0 ? L.excess + L.l5872 : L.excess;
    ov(5876, L.l5876);
  }

  // Line 5880: total of the credit amounts.
  L.l5880 = L.l5849 + L.l5876 + L.l5864 + L.l5860 + L.l5856 + L.l5852 + L.l5850 + L.l5848 + L.l5844 + L.l5840 +
            L.l5836 + L.l5833 + L.l5832 + L.l5828 + L.l5824 + L.l5822 + L.l5821 + L.l5820 + L.l5816 + L.l5812 +
            L.l5808 + L.l5804;
  if (me.MultiJurisFlag != 0) L.l5880 += L.l5872;
  ov(5880, L.l5880);
  // Line 5884: the total at the lowest rate.
  double lowest = 0.0, second = 0.0, third = 0.0;
  if (p != kAlberta) GetBracketRates(static_cast<uint32_t>(p), &lowest, &second, &third);
  const double low = p == kAlberta ? y.AlbertaFlatRate : lowest;
  const double high = p == kAlberta ? y.AlbertaDonationHighRate : third;
  L.l5884 = ApplyRate(L.l5880, low);
  ov(5884, L.l5884);
  // Line 5896: donations and gifts, the first tier at the lowest rate.
  L.donation1 = ApplyRate(r[kLine345DonationsLowRate], low);
  L.donation2 = ApplyRate(r[kLine347DonationsAboveLow], high);
  L.l5896 = L.donation1 + L.donation2;
  ov(5896, L.l5896);
  L.l6150 = L.l5884 + L.l5896;
}

void WriteEfileMarks(const CreditLines& L) {
  PersonRecord& me = CurrentRecord();
  int64_t* r = CurResults;
  int32_t change = 0;
  if (GetSection(CurrentPerson, kStatusChangeSection, kSectionFirst))
    change = SectionValues.integers[kStatusChangeKindSlot];
  if (change == kStatusChangeNoMarks) return;
  const uint32_t status = me.IdNumbers[kIdValueStatus];
  const bool alone = status == kStatusAlone7 || status == kStatusAlone2;
  if (((L.l5812 != 0 || L.l5864 != 0) && !alone) || (L.l5816 != 0 && alone)) {
    if (r[kResEntry229] == 0) {
      PutSmallNumberAlways(5522, 1);
      r[kResEntry229] += 1;
    }
  }
}

void WriteEfileMark5529(const CreditLines& L) {
  int64_t* r = CurResults;
  int32_t change = 0;
  if (GetSection(CurrentPerson, kStatusChangeSection, kSectionFirst))
    change = SectionValues.integers[kStatusChangeKindSlot];
  if (change == kStatusChangeNoMarks && L.l5816 != 0 && L.l5812 == 0 && r[kResEntry318] == 0) {
    PutSmallNumberAlways(5529, 1);
    r[kResEntry318] += 1;
  }
}

void WriteFormLines(int32_t p, uint32_t flags, const CreditLines& L) {
  const int64_t* r = CurResults;
  PutAmount(5804, L.l5804);
  PutAmount(5808, L.l5808);
  PutAmount(5812, L.l5812);
  if ((flags & kEfile) != 0) {
    WriteEfileMark5529(L);
    WriteEfileMarks(L);
  }
  PutAmount(5816, L.l5816);
  PutAmount(5820, L.l5820);
  PutAmountFlags(5824, L.l5824, kShadedWriterFlag);
  PutAmountFlags(5828, L.l5828, kShadedWriterFlag);
  PutAmountFlags(5832, L.l5832, kShadedWriterFlag);
  PutAmount(5836, L.l5836);
  PutAmount(5840, L.l5840);
  PutAmount(5844, L.l5844);
  PutAmount(5848, L.l5848);
  PutAmount(5850, L.l5850);
  PutAmount(5852, L.l5852);
  PutAmount(5856, L.l5856);
  PutAmount(5860, L.l5860);
  PutAmount(5864, L.l5864);
  PutAmount(5868, L.l5868);
  PutAmount(5872, L.l5872);
  PutAmount(5876, L.l5876);
  const bool wrote5876 = L.l5876 != 0;
  if (wrote5876 && r[kLine332MedicalExpenses] == 0 && (flags & kEfile) != 0) {
    PutAmount(330, r[kLine330MedicalExpensesClaimed]);
    // Federal line 331, as the federal schedule files it.
    PutAmount(331, r[kLine331OtherDependantsMedical]);
  }
  PutAmount(5880, L.l5880);
  PutAmount(5884, L.l5884);
  PutAmount(5896, L.l5896);
  PutAmount(6150, L.l6150);
  if (p == kSaskatchewan) {
    PutSmallNumber(6370, static_cast<int32_t>(r[kProvForm155000Line6370SaskatchewanChildCount]));
    PutAmount(5821, L.l5821);
    PutAmount(5822, L.l5822);
  }
  if (p == kNewfoundland || p == kOntario || p == kAlberta) PutAmount(5833, L.l5833);
  if (p == kNovaScotia) PutAmount(5849, L.l5849);
}

uint16_t Field(int32_t n) { return static_cast<uint16_t>(n); }

void WriteColumns(int32_t p, const CreditLines& L) {
  const YearParameters& y = YearParams;
  const int64_t* r = CurResults;
  const PersonRecord& me = CurrentRecord();
  double lowest = 0.0, second = 0.0, third = 0.0;
  if (p != kAlberta) GetBracketRates(static_cast<uint32_t>(p), &lowest, &second, &third);
  const double low = p == kAlberta ? y.AlbertaFlatRate : lowest;
  const double high = p == kAlberta ? y.AlbertaDonationHighRate : third;
  const int64_t withGifts = L.l5880 + r[kLine345DonationsLowRate];
  const bool hasEligible = L.l5816 != 0 && EligibleDependantIndex >= 0 && EligibleDependantIndex < Members();
  const int64_t eligibleIncome = hasEligible ? MemberBlocks[EligibleDependantIndex].NetIncome : 0;
  if (p >= kNewfoundland && p <= kNewBrunswick) {
    const int32_t c = p - kNewfoundland;  // page S42
    PutAmount(Field(5808 + c), L.l5808);
    PutAmount(Field(5812 + c), L.l5812);
    if (hasEligible) PutAmount(5612, eligibleIncome);
    PutAmount(Field(5816 + c), L.l5816);
    PutAmount(Field(5615 + c), L.l5820);
    PutAmount(Field(5824 + c), L.l5824);
    PutAmount(Field(5828 + c), L.l5828);
    PutAmount(Field(5832 + c), L.l5832);
    PutAmount(Field(5836 + c), L.l5836);
    PutAmount(Field(5622 + c), L.l5840);
    PutAmount(Field(5629 + c), L.l5844);
    PutAmount(Field(5636 + c), L.l5848);
    if (p == kPrinceEdwardIsland) PutAmount(5850, L.l5850);
    PutAmount(Field(5852 + c), L.l5852);
    PutAmount(Field(5856 + c), L.l5856);
    PutAmount(Field(5774 + c), L.l5860);
    PutAmount(Field(5643 + c), L.l5864);
    PutAmount(Field(5876 + c), L.l5876);
    PutAmount(Field(345 + c), r[kLine345DonationsLowRate]);
    PutAmount(Field(401 + c), withGifts);
    PutAmount2(Field(101 + c), Field(301 + c), ApplyRate(withGifts, low));
    PutAmount(Field(5 * c + 1735), r[kLine347DonationsAboveLow]);
    PutAmount(Field(201 + c), ApplyRate(r[kLine347DonationsAboveLow], high));
    PutAmount(Field(5789 + c), L.l6150);
    PutAmount(Field(5781 + c), L.l5872);
  } else {
    int32_t c = 0;
    switch (p) {
      case kOntario: c = 100; break;
      case kSaskatchewan: c = 200; break;
      case kAlberta: c = 300; break;
      case kManitoba: case kBritishColumbia: c = 400; break;
      case kNorthwestTerritories: c = 500; break;
      case kNunavut: c = 600; break;
      case kYukon: c = 700; break;
      default: break;
    }
    PutAmount(Field(c + 1), L.l5808);
    PutAmount(Field(c + 2), L.l5812);
    if (hasEligible) PutAmount(5612, eligibleIncome);
    PutAmount(Field(c + 3), L.l5816);
    PutAmount(Field(c + 4), L.l5820);
    if (p == kSaskatchewan) {
      PutSmallNumberAlways(6370, static_cast<int32_t>(r[kProvForm155000Line6370SaskatchewanChildCount]));
      PutAmount(205, L.l5821);
      PutAmount(206, L.l5822);
    }
    PutAmount(Field(c + 7), L.l5824);
    PutAmount(Field(c + 8), L.l5828);
    PutAmount(Field(c + 9), L.l5832);
    PutAmount(Field(c + 10), L.l5836);
    PutAmount(Field(c + 11), L.l5840);
    PutAmount(Field(c + 12), L.l5844);
    PutAmount(Field(c + 13), L.l5848);
    PutAmount(Field(c + 14), L.l5852);
    PutAmount(Field(c + 15), L.l5856);
    PutAmount(Field(c + 16), L.l5860);
    PutAmount(Field(c + 17), L.l5864);
    PutAmount(Field(c + 18), L.l5876);
    PutAmount(Field(c + 19), r[kLine345DonationsLowRate]);
    PutAmount(Field(c + 20), withGifts);
    PutAmount2(Field(c + 21), Field(c + 24), ApplyRate(withGifts, low));
    PutAmount(Field(c + 23), ApplyRate(r[kLine347DonationsAboveLow], high));
    PutAmount(Field(c + 22), r[kLine347DonationsAboveLow]);
    PutAmount(Field(c + 25), L.l6150);
    PutAmount(Field(c + 26), L.l5872);
    if (p == kOntario) PutAmount(127, L.l5868);
    if (p == provcredit::Residence(me)) {
      if (p == kOntario || p == kAlberta) PutAmount(Field(c + 83), L.l5833);
    }
  }
  if (p == provcredit::Residence(me)) {
    if (p == kNewfoundland) PutAmount(58330, L.l5833);
    if (p == kNovaScotia) PutAmount(5849, L.l5849);
  }
}

void WriteOutput(int32_t p, uint32_t flags, const CreditLines& L) {
  const PersonRecord& me = CurrentRecord();
  const int64_t* r = CurResults;
  if ((flags & kPrint) != 0) {
    CalcProvSpouseAmount(p, static_cast<int32_t>(flags));
    PutAmount(26, L.threshold);
    PutAmount(27, L.excess);
    PutAmount(29, L.l5876);
    if (p != kAlberta) PutAmount(30, L.l5880);
    PutAmount(210, r[kLine345DonationsLowRate]);
    PutAmount(211, r[kLine347DonationsAboveLow]);
    PutAmount(p == kManitoba ? 10 : 33, L.donation1);
    PutAmount(p == kManitoba ? 11 : 34, L.donation2);
    PutAmount(35, L.l5896);
    if (p == kAlberta && L.l5816 != 0 && EligibleDependantIndex >= 0 && EligibleDependantIndex < Members()) {
      PutAmount(120, MemberBlocks[EligibleDependantIndex].NetIncome);
      PutAmount(12, L.l5816);
    }
  }
  if ((flags & kFormLines) != 0 &&
      (me.MultiJurisFlag == 0 || me.DisplayFlags[kDisplayFlagSchedules - 1] != 0 ||
       FederalAllocatedTotal() == 0))
    WriteFormLines(p, flags, L);
  if ((flags & kColumns) != 0) WriteColumns(p, L);
}

}  // namespace

int64_t ProvSportRecreationAmount() { return ProvSportRecreationAmountOf(CurrentPerson == 1 ? 1 : 0); }

int64_t ProvSportRecreationAmountOf(int32_t current) {
  int64_t own = 0;
  int64_t shared = 0;
  for (int32_t m = 0; m < Members(); ++m) {
    const MemberBlock& b = MemberBlocks[m];
    // The pair: the applicant's entry, then the spouse's (-1 while the
    // amount is assigned to neither parent).
    if (b.SportRecreationRest == -1) {
      shared += b.SportRecreationAmount;
    } else {
      own += current == 0 ? b.SportRecreationAmount : b.SportRecreationRest;
    }
  }
  bool takesShared = true;
  if (CoupleFlag != 0) {
    const int64_t mine = PersonSlots[current].results[kResProvCreditRoom];
    const int64_t theirs = PersonSlots[1 - current].results[kResProvCreditRoom];
    takesShared = mine > theirs || (mine == theirs && current == 0);
  }
  return own + (takesShared ? shared : 0);
}

namespace {

// The second pass of the current person from its base lines: every other
// line, line 6150 through result and what flags ask for.
void FinishPass(int32_t province, int64_t* result, uint32_t flags, CreditLines& L) {
  FormPass1(province, L);
  int64_t line6150 = L.l6150;
  GetLineOverride(ProvinceFormBase(province), 6150, &line6150);
  L.l6150 = line6150;
  if (result != nullptr) *result = line6150;
  if (flags != 0) WriteOutput(province, flags, L);
}

// Whether the base lines of the current person's first pass still hold in
// its second pass, so that the second need not form them again.  Between
// the two the credit pass forms the other person's base lines (which write
// that person's entries alone, and the applicant's dependant mark, put back
// after) and works out the tuition schedules, the spouse transfers and the
// dependants' tuition; no base line reads what those write, except that
// the Nova Scotia sport amount reads the credit room the pass recomputes.
// A Manitoba pass lowers the Manitoba family count each time it forms the
// infirm dependants' line: its second forming is a step of its own.
bool BaseLinesHold(int32_t province) { return province != kNovaScotia && province != kManitoba; }

}  // namespace

void ProvCreditsPass(int32_t province, int64_t* result, int32_t pass, uint32_t flags) {
  if (!provcredit::IsCreditProvince(province)) return;
  CreditLines L;
  FormPass0(province, L);
  if (pass == 0) return;
  FinishPass(province, result, flags, L);
}

namespace {

// The credit pass; without lines (flags 0 only) the second pass's lines
// are left out but for the one thing they store, the tuition warning.
void CreditPass(int32_t province, int64_t* result, uint32_t flags, bool lines) {
  CreditStateGuard guard;
  const int32_t current = CurrentPerson == 1 ? 1 : 0;
  const int32_t other = 1 - current;
  const bool couple = CoupleFlag != 0;

  // The base credits of both persons; the current person's lines are kept
  // for the second pass.
  // The spouse amount routine works out both persons' line 5812 at once,
  // and nothing the current person's lines write is read by it: the other
  // person's first pass takes its amount from the same pair.
  CreditLines base;
  int64_t spouseAmounts[2] = {0, 0};
  FormPass0(province, base, spouseAmounts);
  // The other person's lines are formed without selecting that person:
  // they read that slot's record and overrides by its number, and the
  // tuition transfer below selects both persons again before anything is
  // written or the selection is read.
  if (couple) {
    CreditLines lines;
    FormPass0Of(other, province, lines, spouseAmounts, true);
  }

  // Each person's credit room: the provincial tax of the last calculation
  // turned back into an amount of credits.
  const double rate = LowestRate(province);
  for (int32_t q : {current, other}) {
    if (q == other && !couple) continue;
    int64_t* r = PersonSlots[q].results;
    r[kResProvCreditRoom] = DivideByRate(r[kResProvTaxSumCopy], rate);
  }

  // The tuition schedules of both persons, then the amounts transferred
  // from the spouse (no two-way transfer).  Both schedules of the other
  // person, and the spouse's amounts each transfer takes, are worked out
  // without selecting anybody: they read and write the persons' own records
  // only, what a selection binds does not change in a round, and the tuition
  // transfer below ends by selecting the current person.
  CalcProvTuition(province, 1, 0);
  if (couple) CalcProvTuitionOf(other, province, 1, 0);
  if (CurrentRecord().coupleCategory == kCoupleLiving && couple) {
    CalcProvSpouseTransferInPass(current, province);
    CalcProvSpouseTransferInPass(other, province);
    int64_t& mine = PersonSlots[current].results[kResProvSpouseTransfer];
    int64_t& theirs = PersonSlots[other].results[kResProvSpouseTransfer];
    if (mine != 0 && theirs != 0) {
      mine = 0;
      theirs = 0;
    }
    for (int32_t q = 0; q < 2; ++q)
      RoundCarryTable[q][kCarryProvCredits][kCarryCurrent] = PersonSlots[q].results[kResProvSpouseTransfer];
  } else {
    CalcProvSpouseTransferInPass(current, province);
  }

  // The tuition the dependants transfer, placed with the provincial room
  // in place of each person's federal one, which is put back at once.
  const int32_t last = couple ? 1 : 0;
  int64_t savedRoom[2] = {PersonSlots[0].results[kExtCreditRoom], PersonSlots[1].results[kExtCreditRoom]};
  for (int32_t q = 0; q <= last; ++q) {
    int64_t* r = PersonSlots[q].results;
    r[kExtCreditRoom] = r[kResProvCreditRoom];
    r[kResProvTuitionTransferredDependants] = 0;
  }
  // The transfer selects the current person again on its way out, and
  // putting the room back touches no selection: nothing to select here.
  TransferChildTuition(kChildTuitionProvincial);
  for (int32_t q = 0; q < 2; ++q) PersonSlots[q].results[kExtCreditRoom] = savedRoom[q];

  if (BaseLinesHold(province)) {
    // The same lines as forming them again would give, with the applicant's
    // mark put back over the other person's.
    MarkDependantClaim(CurrentRecord(), base);
    if (lines) FinishPass(province, result, flags, base);
    else CountDependantTuitionWarning(CurrentRecord());
  } else if (lines) {
    ProvCreditsPass(province, result, 1, flags);
  } else {
    ProvCreditsPass(province, result, 0, flags);
    CountDependantTuitionWarning(CurrentRecord());
  }
  // A pass that writes nothing selects nobody, and the transfer above left
  // the current person selected.
  if (flags == 0) guard.KeepSelection();
}

}  // namespace

void CalcProvCredits(int32_t province, int64_t* result, uint32_t flags) {
  if (!provcredit::IsCreditProvince(province)) return;
  CreditPass(province, result, flags, true);
}

void CalcProvCreditEntries(int32_t province) {
  if (!provcredit::IsCreditProvince(province)) return;
  CreditPass(province, nullptr, 0, false);
}
