#include "quebec/schedules/workpremium.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/textbuf.h"
#include "common/yearparams.h"
#include "output/efile/x12segment.h"
#include "output/pagewriter.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/queforms.h"
#include "quebec/schedules/queformcount.h"

namespace {

constexpr int32_t kForm36000 = 36000;
constexpr int32_t kForm36000Count = 136000;  // the same form's counts (line 74)
constexpr int64_t kNoShare = 999'999'999'999;
constexpr uint32_t kProvinceQuebec = 1;
constexpr uint8_t kResidencyExcluded = 0x5D;
constexpr int32_t kAdultAge = 18;
constexpr int32_t kPreBankruptAdd = 1;
constexpr int32_t kPreBankruptWorkInfo = 7;   // lines 10 to 26 under codes 20 to 26
constexpr int32_t kPreBankruptFamilyInfo = 13;
constexpr int32_t kPreBankruptFamilyLine = 13;
constexpr int32_t kSectionRelatedParty = 3;
constexpr int kSlotRelatedParty = 2;
constexpr int32_t kRelatedPartySpouse = 1;
constexpr int kFormCountAB0 = 101;
constexpr double kRateScale = 10'000.0;

constexpr uint32_t kPrint = 0x1;
constexpr uint32_t kCover = 0x4;
constexpr uint32_t kEfile = 0x8;
constexpr uint32_t kHistory = 0x20;
constexpr uint32_t kEfileSpouse = 0x40;
constexpr uint16_t kCoverBase = 16000;
constexpr uint32_t kChildNameWidth = 60;
constexpr uint32_t kCoverNameLines = 4;

// The work-income block of one person slot.
struct WorkLines {
  int64_t l10 = 0, l12 = 0, l14 = 0, l16 = 0, l18 = 0, l20 = 0, l22 = 0, l24 = 0, l26 = 0, l28 = 0, l29 = 0;
};

// The amount is a by-value copy, so an override changes the line built here and not the stored
// result it came from.
int64_t Override(int32_t line, int64_t amount) {
  GetLineOverride(kForm36000, line, &amount);
  return amount;
}

// The lines the bankruptcy record carries: 10, 12, 14, 16, 20, 22, 26.
int64_t* BankruptLine(WorkLines& w, int32_t i) {
  int64_t* lines[] = {&w.l10, &w.l12, &w.l14, &w.l16, &w.l20, &w.l22, &w.l26};
  return lines[i];
}
constexpr int32_t kBankruptLines = 7;

// Lines 10 to 29 of slot; for the current person the carried lines pass
// the pre-bankruptcy amounts; every line its override (+20 for the other
// person).
WorkLines BuildWorkLines(int32_t slot) {
  const int64_t* r = PersonSlots[slot].results;
  const bool current = slot == CurrentPerson;
  // Lines are numbered by role, not by slot. The current person has 10 to 29 and the other person
  // 30 to 49, so the same slot changes numbers when the current person changes.
  const int32_t shift = current ? 0 : 20;
  WorkLines w;
  w.l10 = r[kQueLine101EmploymentIncome] + r[kQueLine105];
  w.l12 = r[kQueLine107OtherEmploymentIncome];
  w.l14 = r[kQueLine164BusinessIncomeTotal];
  w.l16 = r[kResQueVehicleCca] + r[kResBusinessStatementsTotalType799];
  w.l20 = r[kQueLine207EmploymentDeductions];
  w.l22 = r[kQueLine293DeductionExemptIncome];
  w.l26 = r[kResEntry797];
  if (current)
    for (int32_t i = 0; i < kBankruptLines; ++i)
      PreBankruptAmount(0, kPreBankruptAdd, kPreBankruptWorkInfo, 20 + i, BankruptLine(w, i), 0);
  w.l10 = Override(10 + shift, w.l10);
  w.l12 = Override(12 + shift, w.l12);
  w.l14 = Override(14 + shift, w.l14);
  w.l16 = Override(16 + shift, w.l16);
  w.l18 = Override(18 + shift, FloorAtZero(w.l10 + w.l12 + w.l14 + w.l16));
  w.l20 = Override(20 + shift, w.l20);
  w.l22 = Override(22 + shift, w.l22);
  w.l24 = Override(24 + shift, w.l20 + w.l22);
  w.l26 = Override(26 + shift, w.l26);
  w.l28 = Override(28 + shift, w.l24 - w.l26);
  w.l29 = Override(29 + shift, PositiveDiff(w.l18, w.l28));
  return w;
}

// "05-12-2006" gives 1 * 10 + 2 = 12. A missing or short date gives 0, which matches no month, so
// an 18-year-old without a date is not taken for a minor.
int32_t BirthMonth(const PersonRecord& p) {
  const char* date = p.IdTexts[kIdTextBirthDate];  // dd-mm-yyyy
  if (date == nullptr || std::strlen(date) < 5) return 0;
  return (date[3] - '0') * 10 + (date[4] - '0');
}

bool Eligible(int32_t slot) {
  const PersonRecord& p = PersonSlots[slot];
  if (CurrentRecord().IdNumbers[kIdValueProvResidence] != kProvinceQuebec) return false;
  if ((p.ResidencyFlags & kResidencyExcluded) != 0) return false;
  const bool dependant = p.personType == kPersonFamilyMember;
  // At 18, a person born in December is still treated as a minor. A minor passes the next test
  // only when not a dependant and when there is a spouse or a family member.
  const bool minor = p.age < kAdultAge || (p.age == kAdultAge && BirthMonth(p) == 12);
  if (minor && (dependant || (CoupleFlag == 0 && HasFamilyMembers == 0))) return false;
  if (dependant && p.memberBlock != nullptr && p.memberBlock->claimMarker != 0) return false;
  const int64_t* r = p.results;
  if (r[kQueLine101EmploymentIncome] <= 0) {
    // Each source is floored before the sum, so a loss in one does not hide income in another:
    // -5,000 and 3,000 count as 3,000 and the person qualifies.
    const int64_t other = FloorAtZero(r[kQueForm32000Line13GrossBusinessIncome]) +
                          FloorAtZero(r[kResQueGrossFarmingFishing]) +
                          FloorAtZero(r[kQueForm32000Line15GrossProfessionalIncome]) +
                          FloorAtZero(r[kQueForm32000Line16GrossCommissionIncome]) +
                          FloorAtZero(r[kQueForm32000Line28FootnoteCodeAmounts]) +
                          FloorAtZero(r[kQueForm32000Line29LimitedPartnershipIncome]) +
                          FloorAtZero(r[kQueLine107OtherEmploymentIncome]);
    if (other <= 0) return false;
  }
  return true;
}

// The search moves the shared SectionValues, so a caller must not count on a section it loaded
// earlier.
bool RelatedSpouseMark() {
  for (bool found = GetSection(CurrentPerson, kSectionRelatedParty, kSectionFirst); found;
       found = GetSection(CurrentPerson, kSectionRelatedParty, kSectionNext)) {
    if (SectionValues.integers[kSlotRelatedParty] == kRelatedPartySpouse) return true;
  }
  return false;
}

// Null means no child. That picks the rate without a child and also removes the exception to the
// family income limits.
const MemberBlock* PremiumChild() {
  if (MemberBlocks == nullptr || QueWorkPremiumChild < 0 || QueWorkPremiumChild >= MemberCount) return nullptr;
  return &MemberBlocks[QueWorkPremiumChild];
}

}  // namespace

void outQueAB0AB1(uint32_t flags) {
  PersonRecord& p = CurrentRecord();
  const YearParameters& y = YearParams;
  const int32_t cur = CurrentPerson == 1 ? 1 : 0;
  const int32_t other = 1 - cur;
  int64_t* r = PersonSlots[cur].results;
  int64_t* o = PersonSlots[other].results;

  // The return before a bankruptcy: only the history of the work lines.
  if (p.bankruptcyStatus == 1 || p.bankruptcyStatus == 6) {
    // These amounts are the plain results, before any override, under the same codes 20 to 26 that
    // BuildWorkLines passes for the current person.
    if ((flags & kHistory) == 0) return;
    WorkLines w;
    w.l10 = r[kQueLine101EmploymentIncome] + r[kQueLine105];
    w.l12 = r[kQueLine107OtherEmploymentIncome];
    w.l14 = r[kQueLine164BusinessIncomeTotal];
    w.l16 = r[kResQueVehicleCca] + r[kResBusinessStatementsTotalType799];
    w.l20 = r[kQueLine207EmploymentDeductions];
    w.l22 = r[kQueLine293DeductionExemptIncome];
    w.l26 = r[kResEntry797];
    for (int32_t i = 0; i < kBankruptLines; ++i)
      PreBankruptAmount(0, kPreBankruptAdd, kPreBankruptWorkInfo, 20 + i, BankruptLine(w, i), 1);
    return;
  }
  // The history flag has work to do only for the two bankruptcy statuses above. For others it must
  // end here, or it would fall through to the output steps.
  if ((flags & kHistory) != 0) return;

  // The work-income block of each person.
  bool eligible[2] = {false, false};
  WorkLines lines[2];
  // Without a couple only slot 0 is filled; slot 1 stays not eligible with zero lines.
  for (int32_t slot = 0; slot <= CoupleFlag && slot < 2; ++slot) {
    eligible[slot] = Eligible(slot);
    lines[slot] = BuildWorkLines(slot);
  }
  const WorkLines& mine = lines[cur];
  const WorkLines& theirs = lines[other];

  // When both persons are eligible and no share is set, only person 0 computes, so the premium is
  // not given twice. A nonzero share of one's own, the no-share mark included, computes whatever
  // the eligibility.
  const bool computed = (eligible[cur] && (cur == 0 || !eligible[0]) && o[kResShareSplitWorkPremium] != kNoShare) ||
                        r[kResShareSplitWorkPremium] != 0;

  // Family income.
  const bool relatedSpouse = CoupleFlag == 0 && RelatedSpouseMark();
  const bool spouse = CoupleFlag == 1 || relatedSpouse;  // S
  const MemberBlock* child = PremiumChild();
  int64_t l52 = FloorAtZero(r[kQueLine275NetIncome]);
  PreBankruptAmount(0, kPreBankruptAdd, kPreBankruptFamilyInfo, kPreBankruptFamilyLine, &l52, 0);
  l52 = Override(52, l52);
  const int64_t l53 = Override(53, CoupleFlag == 1 ? FloorAtZero(o[kQueLine275NetIncome])
                                                   : (relatedSpouse ? r[kResSpouseQueNetIncomeEntered] : 0));
  const int64_t l56 = Override(56, child != nullptr ? child->QueNetIncome : 0);
  // Only the child's income above the basic amount joins the family income: with a basic amount of
  // 10,000, a child's 12,000 adds 2,000.
  const int64_t l60 = Override(60, PositiveDiff(l56, y.QueBasicPersonalAmount));
  const int64_t l62 = Override(62, l52 + l53 + l60);

  // No premium.
  const int64_t work = lines[0].l29 + (CoupleFlag == 1 ? lines[1].l29 : 0);  // W
  bool none = !computed;
  if (spouse && work <= y.QueWorkThresholdCouple) {
    none = true;
  } else {
    if (l62 > y.QueWorkFamilyLimitA && (child == nullptr || l56 > y.QueWorkChildLimitA)) none = true;
    if (!spouse && lines[0].l29 <= y.QueWorkThresholdSingle) none = true;
    if (l62 > y.QueWorkFamilyLimitB && (child == nullptr || l56 > y.QueWorkChildLimitB)) none = true;
  }

  // The premium before the reduction.
  const int64_t maximum = spouse ? y.QueWorkMaxCouple : y.QueWorkMaxSingle;
  const int64_t threshold = spouse ? y.QueWorkThresholdCouple : y.QueWorkThresholdSingle;
  const int64_t l64 = Override(64, work);
  const int64_t l68 = Override(68, std::min(l64, maximum));
  const int64_t l72 = Override(72, PositiveDiff(l68, threshold));
  const double tableRate = spouse ? (child ? y.QueWorkRateCoupleChild : y.QueWorkRateCouple)
                                  : (child ? y.QueWorkRateSingleChild : y.QueWorkRateSingle);
  // The rate in ten-thousandths, truncated (the small addition keeps a rate
  // such as 0.07 from truncating to 699); an override of line 74 sets it.
  int64_t l74 = static_cast<int64_t>(tableRate * kRateScale + 1e-6);
  GetLineOverride(kForm36000Count, 74, &l74);
  const double rate = static_cast<double>(l74) / kRateScale;
  const int64_t l76 = Override(76, ApplyRate(l72, rate));

  // The reduction by family income.
  const int64_t l78 = Override(78, l62);
  const int64_t l82 = Override(82, PositiveDiff(l78, maximum));
  const int64_t l84 = Override(84, ApplyRate(l82, spouse ? y.QueWorkReductionCouple : y.QueWorkReductionSingle));
  const int64_t l86 = Override(86, PositiveDiff(l76, l84));

  // The split between the spouses.
  const int64_t myShare = r[kResShareSplitWorkPremium];
  int64_t l88 = myShare == kNoShare ? 0 : o[kResShareSplitWorkPremium];
  int64_t l90 = spouse ? PositiveDiff(l86, l88) : l86;
  if (myShare != 0 && myShare != kNoShare) {
    l90 = std::min(l86, myShare);
    o[kResShareSplitWorkPremium] = PositiveDiff(l86, myShare);
    l88 = o[kResShareSplitWorkPremium];
  }
  // These overrides come after the share is stored, so they change the lines shown but not what
  // the spouse's run receives.
  l88 = Override(88, l88);
  l90 = Override(90, l90);

  if (flags == 0) {
    if (none) return;
    r[kQueLine456MemberCleared] = l90;
    GetLineOverride(kFormTP1, 456, &r[kQueLine456MemberCleared]);
    r[kResMemberQueBaseAmount] = spouse ? l86 : l90;
    return;
  }

  const int64_t premium = r[kQueLine456MemberCleared];
  if (premium == 0) none = true;
  const bool print = (flags & kPrint) != 0;
  const bool cover = (flags & kCover) != 0;
  if (premium == 0 && !print) return;

  // E-filing.
  if (!print && !cover) {
    if (premium <= 0) return;
    cTiaPrefix prefix('P');
    if ((flags & kEfile) != 0) {
      PutAmount(10, mine.l10);
      PutAmount(16, mine.l16);
      PutAmount(22, mine.l22);
      PutAmount(26, mine.l26);
      PutAmount(29, mine.l29);
      PutAmount(66, maximum);
      PutAmount(70, threshold);
      PutSmallNumber(74, static_cast<int32_t>(l74));
      PutAmount(76, l76);
      PutAmount(80, maximum);
      PutAmount(84, l84);
      if (spouse) PutAmount(86, l86);
      PutAmount(90, premium);
    } else if ((flags & kEfileSpouse) != 0 && spouse) {
      PutAmount(30, theirs.l10);
      PutAmount(32, theirs.l12);
      PutAmount(34, theirs.l14);
      PutAmount(36, theirs.l16);
      PutAmount(40, theirs.l20);
      PutAmount(42, theirs.l22);
      PutAmount(46, theirs.l26);
      PutAmount(49, theirs.l29);
      PutAmount(88, l88);
    }
    return;
  }

  // Page AB0, or the cover summary.
  if (print) {
    BeginPage("AB0", 0, none ? 1 : 0);
    PutCertificationNumber(7000, 1);
    if (!none) {
      RaisePersonFormCount(p, kFormCountAB0);
      p.QueSchedulePageCount2 += 1;
    }
  }
  for (int32_t k = 0; k <= CoupleFlag && k < 2; ++k) {
    const WorkLines& w = k == 0 ? mine : theirs;
    const uint16_t b = static_cast<uint16_t>(20 * k + (print ? 0 : kCoverBase));
    if (print) {
      PutAmount(b + 10, w.l10);
      PutAmount(b + 12, w.l12);
      PutAmount(b + 14, w.l14);
      PutAmount(b + 18, w.l18);
      PutAmount(b + 20, w.l20);
      PutAmountAlways(b + 24, w.l24);
      PutAmount(b + 28, w.l28);
      PutAmount(b + 29, w.l29);
    }
    PutAmount(b + 16, w.l16);
    PutAmount(b + 22, w.l22);
    PutAmount(b + 26, w.l26);
    if (!print) {
      if (k == 1) {
        PutAmount(kCoverBase + 30, w.l10);
        PutAmount(kCoverBase + 32, w.l12);
        PutAmount(kCoverBase + 34, w.l14);
        PutAmount(kCoverBase + 40, w.l20);
        PutAmount(kCoverBase + 49, w.l29);
      }
      PutAmount(kCoverBase + 53, l53);
    }
  }
  if (print) {
    PutAmountAlways(52, l52);
    PutAmountAlways(53, l53);
  }
  if (child != nullptr) {
    const uint16_t b = print ? 0 : kCoverBase;
    // The child's name, "last, first", flowed into lines of 60 characters
    // (four on the cover summary); the field keeps the first line.
    cTextLines name(kChildNameWidth, print ? 1 : kCoverNameLines);
    name.Append(child->lastName, 0, ' ').Append(", ", 0, ' ').Append(child->firstName, 0, ' ');
    name.TrimEnd();
    PutText(b + 54, name.FirstLine());
    PutText(b + 55, child->Sin);
    PutAmount(b + 56, l56);
    if (print) PutAmount2Always(600, 60, l60);
  }
  if (!print) {
    if (spouse) PutAmount(kCoverBase + 88, l88);
    PutAmount(kCoverBase + 90, premium);
    return;
  }

  // Page AB1: the premium and its reduction.
  PutAmountAlways(62, l62);
  BeginPage("AB1", 0, none ? 1 : 0);
  const int32_t off = spouse ? -100 : 0;
  auto field = [off](int32_t n) { return static_cast<uint16_t>(n + off); };
  PutAmount(field(164), l64);
  PutAmount(field(168), l68);
  PutAmount(field(172), l72);
  PutDecimal(field(174), static_cast<double>(l74) / 100.0);
  PutAmount2(field(176), static_cast<uint16_t>(1760 + 10 * off), l76);
  PutAmount(field(178), l78);
  PutAmount(field(182), l82);
  PutAmount2(field(184), static_cast<uint16_t>(1840 + 10 * off), l84);
  if (spouse) {
    PutAmount(field(186), l86);
    PutAmount(field(188), l88);
  }
  PutAmountAlways(field(190), l90);
}
