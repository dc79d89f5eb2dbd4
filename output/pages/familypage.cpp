/*
 * Works out a yearly family amount from the months each child counts, the family income and the
 * tax-year figures, prints the steps and stores the result. FamilyPageMonths rates one child by
 * age and birth month; WriteFamilyPageN53 keeps those months in an array, ranks the three highest
 * and lumps the rest together. The ranked months feed two totals, one reduced by income and one a
 * minimum, and the larger is the result. The member blocks and the net incomes must be filled
 * beforehand, since they are only read here.
 */
#include "output/pages/familypage.h"

#include <cstdio>
#include <cstring>

#include "clientdata/family.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personkey.h"
#include "common/dates.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kAgeFullYear = 16;
constexpr int32_t kAgeLimit = 18;
constexpr int32_t kMonthsInYear = 12;
constexpr int32_t kHalfYear = 6;
constexpr int32_t kRelationChild = 3;
constexpr int32_t kRelationOtherChild = 4;
constexpr uint8_t kPageFlagCounted = 0x08;

// The family's spouse instance in the section of related persons.
constexpr int32_t kSectionRelatedParties = 3;
constexpr int kSlotRelatedParty = 2;
constexpr int kSlotQueNetIncome = 15;
constexpr int32_t kRelatedPartySpouse = 1;

// The bankruptcy adjustment of the family income.
constexpr int32_t kPreBankruptInformation = 6;
constexpr int32_t kPreBankruptLine = 90;
constexpr int32_t kOperationAdd = 1;

// Groups and fields of the page.
constexpr uint16_t kGroupMembers = 1000;
constexpr uint16_t kGroupAmounts = 1200;
constexpr uint16_t kGroupQuarters = 1400;
constexpr uint16_t kFieldIncomeCurrent = 400;
constexpr uint16_t kFieldIncomeOther = 401;
constexpr uint16_t kFieldIncomeFamily = 402;
constexpr uint16_t kFieldChildName = 500;
constexpr uint16_t kFieldChildInfirm = 501;
constexpr uint16_t kFieldChildBirthDate = 502;
constexpr uint16_t kFieldChildMonths = 504;
constexpr uint16_t kFieldChildPlace = 509;
constexpr uint16_t kFieldMonthsTotal = 514;

constexpr int32_t kFurtherPlace = 4;
constexpr double kQuarters = 4.0;
constexpr size_t kNameSize = 2 * kMemberNameSize + 3;

// a x months / 12, the product in cents and 1/12 as a double.
int64_t Twelfths(int64_t months, int64_t yearly) { return ApplyRate(months * yearly, 1.0 / kMonthsInYear); }

// A bounded copy of a member block text (the block's arrays may lack a NUL).
template <size_t N>
void BlockText(char (&dst)[N + 1], const char (&src)[N]) {
  // A text that fills all N bytes gives n = N, and its NUL then goes into the extra byte dst[N].
  const size_t n = strnlen(src, N);
  std::memcpy(dst, src, n);
  dst[n] = 0;
}

}  // namespace

uint8_t FamilyPageMonths(int32_t age, const char* birthDate) {
  if (age < kAgeFullYear) return kMonthsInYear;
  if (age >= kAgeLimit) return 0;
  const DateTextInfo* date = ParseDateText(birthDate);
  if (!date->valid || date->month < 1 || date->month > kMonthsInYear) return 0;
  const int32_t month = date->month;
  int32_t months = 0;
  if (age == kAgeFullYear) {
    // A March birth gives 3 + 6 = 9 months and a May birth 11; from June on it is the full 12.
    months = month < kHalfYear ? month + kHalfYear : kMonthsInYear;
  } else if (month > kHalfYear) {
    // An October birth gives 10 - 6 = 4 months; a birth in June or earlier leaves 0.
    months = month - kHalfYear;
  }
  return static_cast<uint8_t>(months > kMonthsInYear ? kMonthsInYear : months);
}

void WriteFamilyPageN53() {
  const int32_t current = CurrentPerson == 1 ? 1 : 0;
  const int32_t other = 1 - current;
  const YearParameters& y = YearParams;

  // Months of each member block; the extra last entry stays 0 and stands for
  // no child in the ranking.
  const int32_t count = MemberBlocks ? (MemberCount < 0 ? 0 : (MemberCount > kMaxDependants ? kMaxDependants : MemberCount)) : 0;
  uint8_t months[kMaxDependants + 1] = {};
  // All three ranks start at the extra entry, whose 0 months any counted child beats. Ranks left
  // unfilled therefore stay valid indexes and add nothing to the sums.
  int32_t i1 = count, i2 = count, i3 = count;
  int64_t total = 0, infirm = 0;
  for (int32_t k = 0; k < count; ++k) {
    MemberBlock& b = MemberBlocks[k];
    if (b.exclusion != 0 || b.age >= kAgeLimit || (b.relation != kRelationChild && b.relation != kRelationOtherChild))
      continue;
    // Set before the months are known, so a 17-year-old born in May is marked although the child
    // counts 0 months and is not listed.
    b.pageFlags |= kPageFlagCounted;
    char birth[kMemberDateSize + 1];
    BlockText(birth, b.birthDate);
    months[k] = FamilyPageMonths(b.age, birth);
    if (months[k] == 0) continue;
    total += months[k];
    if (b.infirmity != 0) infirm += months[k];
    // Ties go to the later block, and the lower ranks shift down before one is overwritten: months
    // 12, 12, 9 rank the second child first, the first child second and the third child third.
    if (months[k] >= months[i1]) {
      i3 = i2;
      i2 = i1;
      i1 = k;
    } else if (months[k] >= months[i2]) {
      i3 = i2;
      i2 = k;
    } else if (months[k] >= months[i3]) {
      i3 = k;
    }
  }
  const int64_t m1 = months[i1], m2 = months[i2], m3 = months[i3];
  // Months of the children beyond the third: four children at 12 each give 48 - 36 = 12.
  const int64_t mR = total - m1 - m2 - m3;
  const int64_t mF = infirm;
  const int64_t M = total;

  // The family income: each person's Quebec net income, or the one the
  // related-persons section gives for a spouse of a single person.
  int64_t income[2] = {0, 0};
  bool spouseKnown = CoupleFlag == 1;
  income[current] = CurResults[kQueLine275NetIncome];
  if (spouseKnown) {
    income[other] = OtherResults[kQueLine275NetIncome];
  } else {
    for (int32_t mode = kSectionFirst; GetSection(current, kSectionRelatedParties, mode); mode = kSectionNext) {
      // The first entry marked as spouse is used. If there is none, the other income stays 0 and
      // the no-spouse figures apply below.
      if (SectionValues.integers[kSlotRelatedParty] != kRelatedPartySpouse) continue;
      income[other] = SectionValues.amounts[kSlotQueNetIncome];
      spouseKnown = true;
      break;
    }
  }
  PreBankruptAmount(0, kOperationAdd, kPreBankruptInformation, kPreBankruptLine, &income[current], 0);
  if (CoupleFlag == 1) {
    // The adjustment for the other person is made with that person selected. The switch back must
    // come before the page is begun and the result stored, as both belong to the person the page
    // is for.
    SelectPerson(other);
    PreBankruptAmount(0, kOperationAdd, kPreBankruptInformation, kPreBankruptLine, &income[other], 0);
    SelectPerson(current);
  }
  const int64_t N = income[0] + income[1];

  BeginPage("N53", 0, 0);
  SetKeyWord(CurPersonKey, kKeyN53PageCount, KeyWord(CurPersonKey, kKeyN53PageCount) + 1);

  BeginGroup(kGroupMembers);
  PutAmount(kFieldIncomeCurrent, income[current]);
  PutAmount(kFieldIncomeOther, income[other]);
  PutAmount(kFieldIncomeFamily, N);
  for (int32_t k = 0; k < count; ++k) {
    if (months[k] == 0) continue;
    const MemberBlock& b = MemberBlocks[k];
    char first[kMemberNameSize + 1], last[kMemberNameSize + 1], birth[kMemberDateSize + 1];
    BlockText(first, b.firstName);
    BlockText(last, b.lastName);
    BlockText(birth, b.birthDate);
    char name[kNameSize];
    std::snprintf(name, sizeof name, "%s, %s", last, first);
    PutText(kFieldChildName, name);
    if (b.infirmity != 0) PutMark(kFieldChildInfirm);
    PutText(kFieldChildBirthDate, birth);
    PutAmountAlways(kFieldChildMonths, months[k]);
    const int32_t place = k == i1 ? 1 : (k == i2 ? 2 : (k == i3 ? 3 : kFurtherPlace));
    PutAmountAlways(kFieldChildPlace, place);
  }
  PutAmount(kFieldMonthsTotal, M);
  EndGroup(kGroupMembers);

  // The amounts, all in cents.
  const int64_t B1 = Twelfths(m1, y.QueFamilyFirstChild);
  const int64_t B2 = Twelfths(m2, y.QueFamilySecondChild);
  const int64_t B3 = Twelfths(m3, y.QueFamilyThirdChild);
  const int64_t B4 = Twelfths(mR, y.QueFamilyFurtherChild);
  // This figure is per month, so it is not divided by 12. The same months also count in the ranked
  // amounts; this comes on top of them.
  const int64_t B5 = mF * y.QueFamilyInfirmChildMonth;
  const double firstShare = static_cast<double>(m1) / kMonthsInYear;
  // Follows the months of the first-ranked child: 9 months give 0.75 of the figure, and no counted
  // child gives 0.
  const int64_t S1 = spouseKnown ? 0 : ApplyRate(y.QueFamilyNoSpouse, firstShare);
  const int64_t S2 = spouseKnown ? 0 : ApplyRate(y.QueFamilyNoSpouseMinimum, firstShare);
  // The no-spouse threshold needs at least one counted month; with M = 0 the spouse threshold is
  // used even without a spouse.
  const int64_t T = (M != 0 && !spouseKnown) ? y.QueFamilyThresholdNoSpouse : y.QueFamilyThresholdSpouse;
  const int64_t G1 = B1 + B2 + B3 + B4 + B5 + S1;
  const int64_t X = PositiveDiff(N, T);
  const int64_t R = ApplyRate(X, y.QueFamilyReductionRate);
  const int64_t E = PositiveDiff(G1, R);
  const int64_t C1 = Twelfths(m1, y.QueFamilyFirstChildMinimum);
  const int64_t others = m2 + m3 + mR;
  const int64_t C2 = Twelfths(others, y.QueFamilyOtherChildMinimum);
  const int64_t G2 = C1 + C2 + S2;
  // The minimum is not reduced by income: with E at 300.00 and G2 at 700.00 the result is 700.00.
  const int64_t F = E > G2 ? E : G2;
  const int64_t noSpouseMonths = spouseKnown ? 0 : m1;

  // Month counts go 100 above the amount they explain, such as m1 in 101 beside B1 in 1. The
  // reduction R is written to both 112 and 12.
  BeginGroup(kGroupAmounts);
  PutAmount(101, m1);
  PutAmount(1, B1);
  PutAmount(102, m2);
  PutAmount(2, B2);
  PutAmount(103, m3);
  PutAmount(3, B3);
  PutAmount(104, mR);
  PutAmount(4, B4);
  PutAmount(105, mF);
  PutAmount(5, B5);
  PutAmount(106, noSpouseMonths);
  PutAmount(6, S1);
  PutAmount(7, G1);
  PutAmount(8, N);
  PutAmount(9, T);
  PutAmount(10, X);
  PutAmount(112, R);
  PutAmount(12, R);
  PutAmount(13, E);
  PutAmount(114, m1);
  PutAmount(14, C1);
  PutAmount(115, others);
  PutAmount(15, C2);
  PutAmount(116, noSpouseMonths);
  PutAmount(16, S2);
  PutAmount(17, G2);
  PutAmount(18, F);
  EndGroup(kGroupAmounts);

  BeginGroup(kGroupQuarters);
  const int64_t quarter = DivideByRate(F, kQuarters);
  // Both field pairs show the same quarter. The stored result is F itself, so rounding in the
  // quarter does not reach it.
  PutAmount2(601, 602, quarter);
  PutAmount2(603, 604, quarter);
  EndGroup(kGroupQuarters);

  CurResults[kResQueFamilyAmount] = F;
}
