#include "federal/benefitestimates.h"

#include <cstring>

#include "clientdata/family.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personkey.h"
#include "common/dates.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int kMonths = 12;
// The double nearest one twelfth: a yearly rate spread over a month is
// (count x rate) times this, in that order.
constexpr double kTwelfth = 0.08333333333333333;

// Non-residents and part-year residents get no estimate.
constexpr uint8_t kResidencyNoEstimate = 0x1D;
constexpr uint32_t kProvinceQuebec = 1;
constexpr uint32_t kProvinceAlberta = 9;
constexpr int kIdTextEmigrationDate = 20;

// Ages of the benefit.
constexpr int32_t kYoungAge = 7;
constexpr int32_t kMiddleAge = 12;
constexpr int32_t kTeenAge = 16;
constexpr int32_t kChildAge = 18;
constexpr int32_t kDisabledChildAge = 19;
// A = TaxYear x 12 - birth month - birth year x 12 + kAgeOffset is the age in
// months at benefit month 0 (less one).
constexpr int32_t kAgeOffset = 18;

// The bankruptcy adjustments of the incomes.
constexpr int32_t kPreBankruptAdd = 1;
constexpr int32_t kNetIncomeInformation = 13;
constexpr int32_t kNetIncomeLine = 13;
constexpr int32_t kEarnedIncomeInformation = 2;
constexpr int32_t kEarnedIncomeLine = 14;

// Page N62 weighs a fixed quarter of the child care expenses.
constexpr double kChildCareWeight = 0.25;

// Relationship codes of the children that receive the benefit.
bool IsBenefitChild(const MemberBlock& b) {
  switch (b.Relationship) {
    case 3: case 4: case 7: case 8: case 13: case 14: return b.ChildBenefitExclusion == 0;
    default: return false;
  }
}

// count x yearly / 12, the product in cents and integer division.
int64_t Twelfths(int64_t count, int64_t yearly) { return count * yearly / kMonths; }
// The rate count x rate / 12.
double RateTwelfths(int64_t count, double rate) { return (static_cast<double>(count) * rate) * kTwelfth; }

// Selects the current person again on every way out.
class SelectedPersonGuard {
 public:
  SelectedPersonGuard() : saved_(CurrentPerson == 1 ? 1 : 0), jurisdiction_(ReturnJurisdiction) {}
  ~SelectedPersonGuard() {
    ReturnJurisdiction = jurisdiction_;
    if (CurrentPerson != saved_) SelectPerson(saved_);
  }
  SelectedPersonGuard(const SelectedPersonGuard&) = delete;
  SelectedPersonGuard& operator=(const SelectedPersonGuard&) = delete;

 private:
  int32_t saved_;
  int32_t jurisdiction_;
};

struct Child {
  const MemberBlock* block;
  int32_t A;  // age in months at benefit month 0, less one
  int32_t monthsUnder7;
  int32_t monthsUnder18;
};

// Age in whole years at benefit month m, or -1 when the child is not born.
int32_t AgeAt(const Child& c, int32_t m) {
  const int32_t months = c.A + m;
  return months < 0 ? -1 : months / kMonths;
}

// A bounded copy of a member block text.
template <size_t N>
void BlockText(char (&dst)[N + 1], const char (&src)[N]) {
  const size_t n = strnlen(src, N);
  std::memcpy(dst, src, n);
  dst[n] = 0;
}

// The bracket of income in a jurisdiction's table: the one below the first
// bound the income is less than (an income on a bound is in the bracket
// above it).
int BracketIndex(const BracketTable& t, int64_t income) {
  for (int k = 1; k < kBracketCount; ++k) {
    if (income < t.BracketThresholds[k]) return k - 1;
  }
  return kBracketCount - 1;
}

// The next rate of the row, or 0 past its end.
double NextRate(const BracketTable& t, int k) { return k + 1 < kBracketCount ? t.BracketRates[k + 1] : 0.0; }

// The combined marginal rate of income: the federal rate, plus the
// province's unless it is Quebec.
double MarginalRate(int64_t income, uint32_t province) {
  const BracketTable& fed = YearParams.BracketTables[0];
  const int k = BracketIndex(fed, income);
  double r = fed.BracketRates[k];
  if (r == 0.0) r = NextRate(fed, k);
  if (province != kProvinceQuebec && province < static_cast<uint32_t>(kJurisdictionSlots)) {
    const BracketTable& prov = YearParams.BracketTables[province];
    const int p = BracketIndex(prov, income);
    r += prov.BracketRates[p];
    if (r == 0.0) r += NextRate(prov, p);
  }
  return r;
}

int64_t NetIncomeForBenefits(const int64_t* results) {
  return PositiveDiff(results[kResNetIncomeFloored0], results[kResCapGainsLimitedInclusion]);
}

}  // namespace

void outBenefitEstimates() {
  PersonRecord& me = CurrentRecord();
  if ((me.ResidencyFlags & kResidencyNoEstimate) != 0) return;
  SelectedPersonGuard guard;
  const YearParameters& y = YearParams;
  const int32_t current = CurrentPerson == 1 ? 1 : 0;
  const int32_t other = 1 - current;
  const uint32_t province = CurIdNumbers[kIdValueProvResidence];
  const bool alberta = province == kProvinceAlberta;

  // ---- Incomes ----
  int64_t ownNet = NetIncomeForBenefits(CurResults);
  PreBankruptAmount(0, kPreBankruptAdd, kNetIncomeInformation, kNetIncomeLine, &ownNet, 0);
  int64_t ownEarned = CurResults[kResEarnedIncome];
  PreBankruptAmount(0, kPreBankruptAdd, kEarnedIncomeInformation, kEarnedIncomeLine, &ownEarned, 0);
  const int64_t ownCare = CurResults[kLine214ChildCare];
  int64_t otherNet = NetIncomeForBenefits(OtherResults);
  if (CoupleFlag == 1) {
    SelectPerson(other);
    PreBankruptAmount(0, kPreBankruptAdd, kNetIncomeInformation, kNetIncomeLine, &otherNet, 0);
    SelectPerson(current);
  }
  const int64_t otherEarned = OtherResults[kResEarnedIncome];
  const int64_t otherCare = OtherResults[kLine214ChildCare];
  const int64_t F = ownNet + otherNet;
  const int64_t I1 = PositiveDiff(F, y.NcbsIncomeThreshold);
  const int64_t I2 = PositiveDiff(F, y.CctbIncomeThreshold);
  const int64_t C = ownCare + otherCare;

  // ---- Children and their ages by benefit month ----
  // Only the children that receive the benefit count, for the young-child
  // supplement and the disability benefit as well as for the monthly
  // amounts, so that the months add up to the year.
  Child children[kMaxDependants];
  int32_t childCount = 0;
  const int32_t blocks = MemberBlocks ? (MemberCount < 0 ? 0 : (MemberCount > kMaxDependants ? kMaxDependants : MemberCount)) : 0;
  bool marked[kMonths] = {};
  int64_t U7 = 0, D = 0;
  for (int32_t k = 0; k < blocks; ++k) {
    const MemberBlock& b = MemberBlocks[k];
    if (!IsBenefitChild(b)) continue;
    char birth[kMemberDateSize + 1];
    BlockText(birth, b.birthDate);
    const DateTextInfo* date = ParseDateText(birth);
    Child& c = children[childCount++];
    c.block = &b;
    c.A = TaxYear * kMonths - date->month - date->year * kMonths + kAgeOffset;
    c.monthsUnder7 = c.monthsUnder18 = 0;
    for (int32_t m = 0; m < kMonths; ++m) {
      const int32_t age = AgeAt(c, m);
      if (age < 0) continue;
      if (age < kYoungAge) {
        ++c.monthsUnder7;
        marked[m] = true;
      }
      if (age < kChildAge) ++c.monthsUnder18;
    }
    U7 += c.monthsUnder7;
    if (b.FedDisabilityFlag != 0 && c.A + 1 >= 0 && (c.A + 1) / kMonths < kDisabledChildAge) ++D;
  }

  // ---- The young-child supplement spread over the months with a child under 7 ----
  int64_t youngShare[kMonths] = {};
  const int64_t Y = PositiveDiff(Twelfths(U7, y.CctbYoungChildSupplement), ApplyRate(C, y.YoungChildCareRate));
  int64_t markedMonths = 0;
  for (bool m : marked) markedMonths += m ? 1 : 0;
  if (Y != 0 && U7 != 0 && markedMonths != 0) {
    for (int32_t m = 0; m < kMonths; ++m) youngShare[m] = marked[m] ? Y / markedMonths : 0;
  }

  // ---- Month by month ----
  int64_t P[kMonths] = {};
  int64_t disabledReduction[3] = {}, disabledMonths[3] = {};
  int64_t sumC7 = 0, sumC18 = 0, sumC7to11 = 0, sumC12to15 = 0, sumC16to17 = 0;
  int64_t sumExtra = 0, sumFirst = 0, sumSecond = 0, sumOne = 0, sumTwo = 0, sumMore = 0;
  for (int32_t m = 0; m < kMonths; ++m) {
    int64_t C18 = 0, C7 = 0, C7to11 = 0, C12to15 = 0, C16to17 = 0, CD = 0;
    for (int32_t k = 0; k < childCount; ++k) {
      const int32_t age = AgeAt(children[k], m);
      if (age < 0) continue;
      if (age < kChildAge) ++C18;
      if (age < kYoungAge) ++C7;
      else if (age < kMiddleAge) ++C7to11;
      else if (age < kTeenAge) ++C12to15;
      else if (age < kChildAge) ++C16to17;
      if (children[k].block->FedDisabilityFlag != 0 && age < kDisabledChildAge) ++CD;
    }
    const int64_t extra = C18 > 2 ? C18 - 2 : 0;
    const int64_t one = C18 == 1, two = C18 == 2, more = C18 >= 3, first = C18 >= 1, second = C18 >= 2;

    int64_t R = 0;
    if (CD == 1) R = ApplyRate(I2, y.NcbsReductionRateOne);
    else if (CD == 2) R = ApplyRate(2 * I2, y.NcbsReductionRateTwo);
    else if (CD >= 3) R = ApplyRate(CD * I2, y.NcbsReductionRateMore);
    if (CD > 0) {
      const int kase = CD >= 3 ? 2 : static_cast<int>(CD - 1);
      disabledReduction[kase] += DivideByRate(R, 12.0);
      ++disabledMonths[kase];
    }

    int64_t G = Twelfths(extra, y.CctbThirdChildSupplement) + youngShare[m];
    if (alberta) {
      G += Twelfths(C16to17, y.AlbertaCctb16To17) + Twelfths(C12to15, y.AlbertaCctb12To15) +
           Twelfths(C7to11, y.AlbertaCctb7To11) + Twelfths(C7, y.AlbertaCctbUnder7);
    } else {
      G += Twelfths(C18, y.CctbBasicAmount);
    }
    const int64_t Rb = ApplyRate(I2, RateTwelfths(one, y.CctbReductionRateOne)) +
                       ApplyRate(I2, RateTwelfths(two + more, y.CctbReductionRateMore));
    const int64_t disability = PositiveDiff(D * y.CdbAmount, R) / kMonths;
    const int64_t P1 = disability + PositiveDiff(G, Rb);
    const int64_t N = Twelfths(second, y.NcbsSecondChild) + Twelfths(first, y.NcbsFirstChild) +
                      Twelfths(extra, y.NcbsThirdChild);
    const int64_t Rn = ApplyRate(I1, RateTwelfths(one, y.NcbsReductionRateOne)) +
                       ApplyRate(I1, RateTwelfths(two, y.NcbsReductionRateTwo)) +
                       ApplyRate(I1, RateTwelfths(more, y.NcbsReductionRateMore));
    P[m] = P1 + PositiveDiff(N, Rn);

    sumC7 += C7;
    sumC18 += C18;
    sumC7to11 += C7to11;
    sumC12to15 += C12to15;
    sumC16to17 += C16to17;
    sumExtra += extra;
    sumFirst += first;
    sumSecond += second;
    sumOne += one;
    sumTwo += two;
    sumMore += more;
  }

  // ---- The year ----
  const int64_t basic = Twelfths(sumC18, y.CctbBasicAmount);
  const int64_t thirdChild = Twelfths(sumExtra, y.CctbThirdChildSupplement);
  const int64_t albertaUnder7 = Twelfths(sumC7, y.AlbertaCctbUnder7);
  const int64_t alberta7To11 = Twelfths(sumC7to11, y.AlbertaCctb7To11);
  const int64_t alberta12To15 = Twelfths(sumC12to15, y.AlbertaCctb12To15);
  const int64_t alberta16To17 = Twelfths(sumC16to17, y.AlbertaCctb16To17);
  const int64_t YG = Twelfths(sumC7, y.CctbYoungChildSupplement);
  const int64_t YR = ApplyRate(C, y.YoungChildCareRate);
  const int64_t YN = PositiveDiff(YG, YR);
  const int64_t BG =
      YN + thirdChild + (alberta ? albertaUnder7 + alberta7To11 + alberta12To15 + alberta16To17 : basic);
  const int64_t oneChildReduction = ApplyRate(I2, RateTwelfths(sumOne, y.CctbReductionRateOne));
  const int64_t moreChildReduction = ApplyRate(I2, RateTwelfths(sumTwo + sumMore, y.CctbReductionRateMore));
  const int64_t basicReductions = oneChildReduction + moreChildReduction;
  const int64_t BN = PositiveDiff(BG, basicReductions);

  const int64_t ncbsFirst = Twelfths(sumFirst, y.NcbsFirstChild);
  const int64_t ncbsSecond = Twelfths(sumSecond, y.NcbsSecondChild);
  const int64_t ncbsThird = Twelfths(sumExtra, y.NcbsThirdChild);
  const int64_t NG = ncbsFirst + ncbsSecond + ncbsThird;
  const int64_t ncbsOne = ApplyRate(I1, RateTwelfths(sumOne, y.NcbsReductionRateOne));
  const int64_t ncbsTwo = ApplyRate(I1, RateTwelfths(sumTwo, y.NcbsReductionRateTwo));
  const int64_t ncbsMore = ApplyRate(I1, RateTwelfths(sumMore, y.NcbsReductionRateMore));
  const int64_t ncbsReductions = ncbsOne + ncbsTwo + ncbsMore;
  const int64_t NN = PositiveDiff(NG, ncbsReductions);

  const int64_t disabledReductions = disabledReduction[0] + disabledReduction[1] + disabledReduction[2];
  const int64_t DN = PositiveDiff(D * y.CdbAmount, disabledReductions);
  const int64_t T = DN + NN + BN;

  const char* emigration = me.IdTexts[kIdTextEmigrationDate];
  if (emigration == nullptr || emigration[0] == '\0') {
    // ---- Page N51 ----
    BeginPage("N51", 0, 0);
    SetKeyWord(CurPersonKey, kKeyN51PageCount, KeyWord(CurPersonKey, kKeyN51PageCount) + 1);

    BeginGroup(1000);
    const int64_t netShown = PutAmount(60, otherNet) + PutAmount(50, ownNet);
    PutAmount(70, netShown);
    const int64_t earnedShown = PutAmount(61, otherEarned) + PutAmount(51, ownEarned);
    PutAmount(71, earnedShown);
    const int64_t careShown = PutAmount(62, otherCare) + PutAmount(52, ownCare);
    PutAmount(72, careShown);

    BeginGroup(1001);
    for (int32_t k = 0; k < childCount; ++k) {
      const Child& c = children[k];
      char name[kMemberNameSize + 1], birth[kMemberDateSize + 1];
      BlockText(name, c.block->firstName);
      BlockText(birth, c.block->birthDate);
      PutText(55, name);
      PutText(56, birth);
      PutSmallNumber(57, c.monthsUnder7);
      PutSmallNumber(58, c.monthsUnder18);
    }
    PutSmallNumberAlways(157, static_cast<int32_t>(U7));
    PutSmallNumberAlways(158, static_cast<int32_t>(sumC18));

    if (alberta) {
      BeginGroup(8002);
      PutSmallNumber(81, static_cast<int32_t>(sumC7));
      PutAmount(801, albertaUnder7);
      PutSmallNumber(82, static_cast<int32_t>(sumC7to11));
      PutAmount(802, alberta7To11);
      PutSmallNumber(83, static_cast<int32_t>(sumC12to15));
      PutAmount(803, alberta12To15);
      PutSmallNumber(84, static_cast<int32_t>(sumC16to17));
      PutAmount(804, alberta16To17);
    } else {
      BeginGroup(1002);
      PutSmallNumber(1, static_cast<int32_t>(sumC18));
      PutAmount(101, basic);
    }

    BeginGroup(1003);
    PutSmallNumber(2, static_cast<int32_t>(sumExtra));
    PutAmount(102, thirdChild);
    PutSmallNumber(3, static_cast<int32_t>(sumC7));
    PutAmount(103, YG);
    PutAmount(14, C);
    PutAmount(104, YR);
    PutAmountAlways(1051, YN);
    PutAmountAlways(105, YN);
    PutAmountAlways(106, BG);
    PutAmountAlways(107, F);
    PutAmountAlways(109, I2);
    PutAmountAlways(89, I2);
    PutSmallNumber(90, static_cast<int32_t>(sumOne));
    PutAmount(91, oneChildReduction);
    PutAmountAlways(92, I2);
    PutSmallNumber(93, static_cast<int32_t>(sumTwo + sumMore));
    PutAmount(94, moreChildReduction);
    PutAmountAlways(95, basicReductions);
    PutAmountAlways(110, basicReductions);
    PutAmountAlways(111, BN);

    if (NG != 0) {
      BeginGroup(1005);
      PutSmallNumber(4, static_cast<int32_t>(sumFirst));
      PutAmount(112, ncbsFirst);
      PutSmallNumber(5, static_cast<int32_t>(sumSecond));
      PutAmount(113, ncbsSecond);
      PutSmallNumber(6, static_cast<int32_t>(sumExtra));
      PutAmount(114, ncbsThird);
      PutAmount(115, NG);
      PutAmount(116, F);
      PutAmount(118, I1);
      PutAmountAlways(131, I1);
      PutSmallNumber(7, static_cast<int32_t>(sumOne));
      PutAmount(132, ncbsOne);
      PutAmount(133, I1);
      PutSmallNumber(8, static_cast<int32_t>(sumTwo));
      PutAmount(134, ncbsTwo);
      PutAmount(135, I1);
      PutSmallNumber(9, static_cast<int32_t>(sumMore));
      PutAmount(136, ncbsMore);
      PutAmountAlways(96, ncbsReductions);
      PutAmountAlways(119, ncbsReductions);
      PutAmountAlways(120, NN);
    }

    BeginGroup(1006);
    if (D != 0) {
      PutAmount(9003, D);
      PutAmount(9021, D * y.CdbAmount);
      PutAmount(9022, F);
      PutAmount(9024, I2);
      for (int k = 0; k < 3; ++k) {
        PutAmount(static_cast<uint16_t>(9251 + 3 * k), I2);
        PutSmallNumberAlways(static_cast<uint16_t>(9252 + 3 * k), static_cast<int32_t>(disabledMonths[k]));
        PutAmount(static_cast<uint16_t>(9253 + 3 * k), disabledReduction[k]);
      }
      PutAmount(9250, disabledReductions);
      PutAmount(9025, disabledReductions);
      PutAmount(9026, DN);
    }
    PutAmount(121, T);

    if (T != 0) {
      BeginGroup(1007);
      for (int32_t m = 0; m < kMonths; ++m) PutAmount(static_cast<uint16_t>(401 + m), P[m]);
    }
    EndGroup(0);

    // Annual child benefit estimate (page E09), and the supplement figure.
    CurResults[kResAnnualChildBenefitEstimate] = T;
    CurResults[kResChildBenefitSupplement] = NG - ncbsReductions - basicReductions + BG;
  }

  // ---- Page N62: the young-child supplement against the tax the child care deduction saves ----
  if (YG > 0 && C > 0) {
    const int64_t E = ApplyRate(C, kChildCareWeight);
    const double r = MarginalRate(OtherResults[kLine260TaxableIncome], province);
    const int64_t S = ApplyRate(C, r);
    const int64_t Q = province == kProvinceQuebec ? -ApplyRate(S, y.QuebecAbatementRate) : 0;
    BeginPage("N62", 0, 0);
    BeginGroup(1100);
    PutAmount(1103, YG);
    PutAmount(1014, C);
    PutAmount(1104, E);
    PutAmount(1105, MinAmount(2, YG, E));
    BeginGroup(1200);
    PutAmount(1106, C);
    PutAmount(1107, ApplyRate(100, r));
    PutAmount(1108, S);
    PutAmount(1109, Q);
    PutAmount(1110, PositiveDiff(S, Q));
    EndGroup(0);
  }
}
