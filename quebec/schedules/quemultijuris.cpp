/*
 * Works out the Quebec share of a person's taxable income and tax from the allocated income, and
 * prints two pages in the final pass. The allocated total is split into parts, the parts give the
 * Quebec taxable income, and its ratio to taxable income prorates the tax. Whether the person is
 * resident in Quebec and not part-year (kind0) selects the formulas, the credits and the pages.
 * The amounts go into the shared result array, where the spouse's calculation reads them, and each
 * exit returns the same ratio.
 */
#include "quebec/schedules/quemultijuris.h"

#include <string>

#include "clientdata/personkey.h"
#include "common/money.h"
#include "common/numtext.h"
#include "output/identification.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr uint32_t kFinalPass = 0x01;
// The mask holds bits 0x01, 0x04, 0x08 and 0x10, so the rental-only situation (0x04) also counts
// as part-year, while bit 0x02 alone does not.
constexpr uint8_t kResidencyPartYear = 0x1D;  // part-year or non-resident situations
constexpr uint8_t kResidencyRentalOnly = 0x04;
constexpr uint32_t kProvinceQuebec = 1;
constexpr int kJurisdictionQuebec = 1;
constexpr int kJurisdictionOutside = 13;
constexpr int kQuebecReturnShares = 1;  // AllocatedTotal / AllocationSharesUsed of the Quebec return
constexpr int kKeyA45PageCount = 105 * 4;
constexpr int kKeyA43A46PageCount = 106 * 4;

// The income parts: T total, Q Quebec, O outside the provinces, P the
// other provinces.
struct Parts {
  int64_t T = 0, Q = 0, O = 0, P = 0;
};

std::string CityText(const PersonRecord& p) {
  // A null text is turned into an empty one first, because building a std::string from a null
  // pointer is undefined.
  const auto text = [&](int i) { return std::string(p.IdTexts[i] ? p.IdTexts[i] : ""); };
  std::string city = text(kIdTextCity);
  const uint32_t province = p.IdNumbers[kIdValueProvince];
  // Codes 1 to 12 and 18 give the city with the abbreviation in brackets; other codes give the
  // city and country, or the city alone when no country is entered.
  if ((province >= 1 && province <= 12) || province == 18) return city + " (" + ProvinceAbbrev(province) + ")";
  if (!text(kIdTextCountry).empty()) return city + ", " + text(kIdTextCountry);
  return city;
}

void BumpKey(PersonRecord& p, int key) { SetKeyWord(p.keyArea, key, KeyWord(p.keyArea, key) + 1); }

}  // namespace

double CalcQueMultiJurisTax(uint32_t flags) {
  // CurResults and OtherResults must already belong to the same two persons as these slots, since
  // the record and the results are read together below.
  const int32_t self = CurrentPerson == 1 ? 1 : 0;
  PersonRecord& p = PersonSlots[self];
  const PersonRecord& other = PersonSlots[1 - self];
  int64_t* r = CurResults;
  const int64_t* o = OtherResults;
  const bool finalPass = (flags & kFinalPass) != 0;
  const bool partYear = (p.ResidencyFlags & kResidencyPartYear) != 0;
  const bool quebecResident = p.IdNumbers[kIdValueProvResidence] == kProvinceQuebec;
  const bool kind0 = !partYear && quebecResident;

  // The final pass works from the Quebec return's allocated total, the
  // other passes from the federal one.
  const int64_t allocated = p.AllocatedTotal[kQuebecReturnShares];
  // The Quebec return's shares as the provincial tax dispatch settled them
  // with the user's MultiJurisOV shares (their second percentages).
  const double quebecShare = p.AllocationSharesUsed[kQuebecReturnShares][kJurisdictionQuebec];
  const double outsideShare = p.AllocationSharesUsed[kQuebecReturnShares][kJurisdictionOutside];
  const int64_t netIncome = r[kQueLine275NetIncome];
  int64_t D = 0;
  // D is net income beyond the allocated total. It is added to both T and Q, so it counts wholly
  // as Quebec income: with 40000 allocated, a Quebec share of 0.6 and net income of 50000, D is
  // 10000, T is 50000 and Q is 24000 + 10000 = 34000.
  if (partYear && quebecResident) D = PositiveDiff(netIncome, p.AllocatedTotal[finalPass ? 1 : 0]);

  Parts x;
  if (!kind0) {
    x.T = allocated + D;
    x.Q = ApplyRate(allocated, quebecShare) + D;
    x.O = ApplyRate(allocated, outsideShare);
    x.P = x.T - x.O - x.Q;
  } else {
    // The total is floored before the shares are applied, and P is what remains after Q and O, cut
    // off at 0 when rounding or the shares take more than the total.
    x.T = FloorAtZero(allocated);
    x.Q = ApplyRate(x.T, quebecShare);
    x.O = ApplyRate(x.T, outsideShare);
    x.P = PositiveDiff(x.T, x.O + x.Q);
  }

  const int64_t capGains = p.QueCapGainLines[46] + p.QueCapGainLines[47];
  const int64_t lastDeduction = kind0 ? r[kResAdditionalDeductionCode9Que] : r[kResQueFootnoteAmountsCode35];
  // Each term here also has a field on the first page: the ten of kDeductionFields, plus fields
  // 17, 50 and 80. A term added to one place must be added to the other, or the printed items no
  // longer add up to the total.
  const int64_t ded = r[kResDeductionAmountTp1Line1932] + r[kResAdditionalDeductionCode6Que] +
                      r[kResPartnershipMemberDeduction] + r[kResDeductionAmountTp1Line1848] +
                      r[kResDeductionAmountTp1Line1409] + r[kResDeductionAmountTp1Line1200] +
                      r[kResAdditionalDeductionCode4Que] + r[kResDeductionAmountTp1Line919] +
                      r[kResDeductionAmountTp1Line590] + r[kResAdditionalDeductionCode10Que] +
                      r[kResDeductionAmountTp1Line300] + capGains + lastDeduction;
  const int64_t taxable = PositiveDiff(netIncome, ded);
  r[kResTaxableIncome] = taxable;

  // Quebec taxable income: prorated when the total income exceeds the
  // taxable income, else the Quebec part (kind 0: what the other provinces
  // do not take).
  const bool prorated = x.T > taxable;
  // Example for kind0 with T 100000 and P 25000: taxable income of 80000 is prorated, so the other
  // provinces take 80000 x 0.25 = 20000 and Quebec keeps 60000. Taxable income of 120000 is not
  // below T, so P is taken off whole and Quebec keeps 95000.
  int64_t quebecTaxable = 0;
  int64_t otherProvincesProduct = 0;
  if (!kind0) {
    // Prorating requires T to be above taxable income, which is not negative, so the division
    // never has a zero divisor.
    quebecTaxable = prorated ? ApplyRate(taxable, static_cast<double>(x.Q) / static_cast<double>(x.T)) : x.Q;
  } else if (prorated) {
    otherProvincesProduct = ApplyRate(taxable, static_cast<double>(x.P) / static_cast<double>(x.T));
    quebecTaxable = FloorAtZero(taxable - otherProvincesProduct);
  } else {
    quebecTaxable = PositiveDiff(taxable, x.P);
  }
  r[kResTaxableIncomeAttributableQue] = quebecTaxable;
  // Without taxable income the ratio is 0.0 rather than a division by zero, and the prorated tax
  // and spouse amounts then come out as 0.
  const double ratio =
      taxable >= 1 ? static_cast<double>(quebecTaxable) / static_cast<double>(taxable) : 0.0;

  const int64_t A1 = r[kQueLine401TaxTaxableIncome] + r[kResQueTaxAdjustmentsEntered];
  const int64_t A2 = r[kQueLine399CreditsAmount] + r[kQueLine415DividendTaxCredit];
  // The difference is not floored: credits above the tax leave a negative amount, which is what
  // the spouse can take over.
  const int64_t taxShare = ApplyRate(A1 - A2, ratio);
  const int64_t political = p.PoliticalCredits[kJurisdictionQuebec];
  int64_t credits = political;
  if (kind0)
    credits += r[kQueLine422LabourSponsoredFund] + r[kQueLine424Credit] + r[kQueForm25000Line411] +
               r[kResProvForeignTaxCredit];
  r[kResQueTaxAfterCreditsSeveral] = taxShare - credits;

  // The spouse's negative tax taken over, by the Quebec ratio.
  int64_t s = 0;
  // Only a negative result of the spouse counts: -500 gives 500, while a positive tax gives 0. The
  // spouse's amount must already have been calculated when this runs.
  if (kind0 && CoupleFlag != 0)
    s = FloorAtZero(-(other.MultiJurisFlag != 0 ? o[kResQueTaxAfterCreditsSeveral] : o[kQueLine430]));
  const int64_t spousePart = ApplyRate(s, ratio);
  // The amount before the spouse's part stays in its own result, so the spouse's calculation reads
  // a figure that this reduction has not touched.
  r[kResQueTaxSeveralJurisdictions] = PositiveDiff(r[kResQueTaxAfterCreditsSeveral], spousePart);

  if (!finalPass) return ratio;
  const bool rentalOnly = (p.ResidencyFlags & kResidencyRentalOnly) != 0;
  // Rental-only counts as no special situation here, so such a person gets pages only when the
  // multi-jurisdiction flag is set.
  if (p.MultiJurisFlag == 0 && (p.ResidencyFlags == 0 || rentalOnly)) return ratio;
  if (p.AllocatedTotal[0] == 0 && p.AllocatedTotal[1] == 0 && x.T == 0) return ratio;
  // Written as a negated comparison so that a share that is not a number also ends here.
  if (!(quebecShare > 0.0) && !quebecResident) return ratio;
  if (!kind0 && x.Q <= 0) return ratio;
  // A kind0 person with the whole income in Quebec has nothing to prorate and gets no pages.
  if (kind0 && x.P + x.O <= 0) return ratio;

  // First page: the parts of the income and the taxable income.
  if (kind0) {
    BeginPage("A45", 0, 0);
    BumpKey(p, kKeyA45PageCount);
  } else if (!partYear) {
    BeginPage("A46", 0, 0);
    BumpKey(p, kKeyA43A46PageCount);
  } else if (!rentalOnly) {
    BeginPage("A43", 0, 0);
    BumpKey(p, kKeyA43A46PageCount);
  } else {
    BumpKey(p, kKeyA43A46PageCount);
  }
  PutText(1000, p.displayNames[kDisplayNameLastFirst]);
  PutText(1, p.IdTexts[kIdTextSin] ? p.IdTexts[kIdTextSin] : "");
  PutText(2, p.IdTexts[kIdTextStreet] ? p.IdTexts[kIdTextStreet] : "");
  PutText(3, CityText(p).c_str());
  PutText(4, p.IdTexts[kIdTextPostCode] ? p.IdTexts[kIdTextPostCode] : "");
  PutAmount(5, x.Q);
  PutAmount(6, kind0 ? x.P : x.P + x.O);
  if (kind0) PutAmount(8, x.O);
  PutAmount(7, x.T);
  PutAmount(10, netIncome);
  PutAmount(50, capGains);
  // The order fixes the field numbers: entry 0 goes to field 70 and entry 9 to field 79.
  static constexpr int kDeductionFields[10] = {
      kResDeductionAmountTp1Line1200,  kResDeductionAmountTp1Line590,   kResDeductionAmountTp1Line300,
      kResDeductionAmountTp1Line919,   kResAdditionalDeductionCode4Que, kResPartnershipMemberDeduction,
      kResDeductionAmountTp1Line1409,  kResDeductionAmountTp1Line1848,  kResAdditionalDeductionCode6Que,
      kResDeductionAmountTp1Line1932};
  for (int i = 0; i < 10; ++i) PutAmount(static_cast<uint16_t>(70 + i), r[kDeductionFields[i]]);
  PutAmount(80, lastDeduction);
  PutAmount(17, r[kResAdditionalDeductionCode10Que]);
  PutAmount2(9, 11, ded);
  PutAmountAlways(19, taxable);

  // Second page: the Quebec part of the taxable income and of the tax.
  BeginPage(kind0 ? "A84" : (partYear ? "A85" : "A63"), 0, 0);
  // R is set only for persons who are not kind0. It decides whether their tax section is filled in
  // and does not change the stored Quebec taxable income.
  int64_t R = 0;
  if (kind0 && prorated) {
    PutAmount(23, taxable);
    PutAmount(102, x.P);
    PutAmount(105, otherProvincesProduct);
    PutAmount(104, x.T);
    PutAmount(107, taxable);
    PutAmount(111, otherProvincesProduct);
    PutAmount(25, quebecTaxable);
    PutAmount(212, quebecTaxable);
    PutAmount(26, quebecTaxable);
  } else if (kind0) {
    PutAmount(20, taxable);
    PutAmount(21, x.P);
    PutAmount2(22, 210, quebecTaxable);
    PutAmount(26, quebecTaxable);
  } else if (prorated) {
    // A loss from the business statements is turned positive and taken off: Quebec taxable income
    // of 30000 with a business result of -5000 gives R = 25000. A profit gives a loss of 0.
    const int64_t businessLoss = FloorAtZero(-r[kResAmountBusinessStatements]);
    R = quebecTaxable - businessLoss;
    PutAmount(23, taxable);
    PutAmount(211, x.Q);
    PutAmount(25, quebecTaxable);
    PutAmount(212, x.T);
    PutAmount(26, quebecTaxable);
    PutAmount(222, businessLoss);
    PutAmount(230, R);
  } else {
    R = x.Q;
    PutAmount2(22, 230, R);
  }
  // With nothing left in R the tax result must be cleared explicitly, otherwise the value of an
  // earlier call would remain.
  if (!kind0 && R <= 0) {
    r[kResQueTaxPersonResidentQue] = 0;
    return ratio;
  }

  // This is separate from s above, which stays 0 unless the person is kind0.
  const int64_t u = other.QuebecReturn != 0 ? FloorAtZero(-o[kQueLine430]) : 0;
  const int64_t afterCredits = taxShare - (political + r[kQueLine424Credit]);
  r[kResQueTaxPersonResidentQue] = PositiveDiff(afterCredits, ApplyRate(u, ratio));

  PutAmount(27, r[kQueLine401TaxTaxableIncome]);
  PutAmount(28, r[kResQueTaxAdjustmentsEntered]);
  PutAmount(29, A1);
  PutAmount(30, r[kQueLine399CreditsAmount]);
  PutAmount(31, r[kQueLine415DividendTaxCredit]);
  PutAmount2(32, 33, A2);
  PutAmount(34, A1 - A2);
  PutAmount(35, quebecTaxable);
  PutAmount(38, taxable);
  PutText(55, FormatRate(ratio, 0));
  PutAmount(37, taxShare);
  if (!kind0) {
    PutAmount(340, r[kQueLine424Credit]);
    PutAmount2(350, 351, political + r[kQueLine424Credit]);
    PutAmount(42, political);
    PutAmount(43, afterCredits);
    PutAmountAlways(400, r[kResQueTaxPersonResidentQue]);
    // The spouse's amount is shown only when there is tax left for it to reduce.
    if (afterCredits > 0) {
      PutAmount(370, u);
      PutText(380, FormatRate(ratio, 0));
      PutAmount2(390, 391, ApplyRate(u, ratio));
    }
  } else {
    PutAmount(39, r[kResProvForeignTaxCredit]);
    PutAmount(231, r[kQueForm25000Line411]);
    PutAmount(410, r[kQueLine422LabourSponsoredFund]);
    PutAmount(420, r[kQueLine424Credit]);
    PutAmount(40, political);
    PutAmount2(41, 42, credits);
    PutAmount(43, r[kResQueTaxAfterCreditsSeveral]);
    if (s != 0 || spousePart != 0) {
      PutAmountAlways(45, s);
      PutText(46, FormatRate(ratio, 0));
      PutAmount2Always(470, 47, spousePart);
    }
    PutAmountAlways(48, FloorAtZero(r[kResQueTaxSeveralJurisdictions]));
  }
  return ratio;
}
