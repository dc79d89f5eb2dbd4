#include "specialforms/mintax.h"

#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "specialforms/foreigntaxcredit_shared.h"

namespace {

// The worksheet's form base for the user's line overrides.
constexpr int32_t kForm = 15000;

// Flags of the five routines.
constexpr int32_t kPrint = 1;
constexpr int32_t kEfileFields = 4;
constexpr int32_t kEfilePass = 8;

// The amount the electronic return carries for a subtotal that is zero
// while the amounts behind it are not (the filing service expects a line).
constexpr int64_t kNominalAmount = 100;

// Province code of a person resident in no province (non-resident surtax).
constexpr uint32_t kNonResidentCode = 13;
// Bankruptcy value that takes the minimum tax away.
constexpr uint32_t kBankruptNoMinTax = 3;

// A row computed: the user's override of (15000, row) applied once.
int64_t Row(int32_t row, int64_t amount) {
  GetLineOverride(kForm, row, &amount);
  return amount;
}

bool Printing(int32_t flags) { return (flags & kPrint) != 0; }

// A status change in the year, or a bankruptcy of value 3, takes the
// minimum tax payable away.
bool NoMinTaxPayable(const PersonRecord& p) {
  return p.status != 0 || p.IdNumbers[kIdValueBankruptcy] == kBankruptNoMinTax;
}

// True when the person entered an amount of the identification variable at
// entry (an extended result).
bool Entered(int entry) { return CurInputCounts != nullptr && CurInputCounts[entry - kExtendedResultsBase] != 0; }

// The larger of a and b, b on a tie; the smaller, b on a tie.
int64_t LargerOr(int64_t a, int64_t b) { return a > b ? a : b; }
int64_t SmallerOr(int64_t a, int64_t b) { return a < b ? a : b; }

// a x b / c in floating point, truncated toward zero; a quotient that is
// not a number is 0 and one beyond the amount range is saturated, so a tiny
// divisor cannot overflow the conversion.
int64_t TruncatedShare(int64_t a, int64_t b, int64_t c) {
  return foreigncredit::TruncCents(static_cast<double>(a) * static_cast<double>(b) / static_cast<double>(c));
}

// Line 232 less the repaid amounts it holds, the test of the nominal
// amounts of fields 6782 and 6786.
bool OtherDeductionsAtLeastNominal(const int64_t* r) {
  return r[kLine232OtherDeductions] - r[kResMinTaxRepaidLine232] >= kNominalAmount;
}

}  // namespace

void CalcMinTaxBase(int32_t flags) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const YearParameters& y = YearParams;

  // Additions for partnerships and tax shelters, rental property and
  // resource property.  The inputs are the entries their producers fill:
  // P1 to P6 the partnership slips, S1 the income slips, R1 and R3 the
  // rental statements, the partnership slips and the foreign rental
  // entries, R2 the rental loss of T1 line 126, E1 and E2 the resource
  // pools, N1 and N2 the non-capital loss entries, O3 the line 249
  // calculation (person/resultlines.h names them).
  const int64_t row1 = r[kLine260TaxableIncome];
  const int64_t row2 = Row(2, r[kResMinTaxPartnershipP1] + r[kResMinTaxSlipS1]);
  const int64_t row3 = Row(3, FloorAtZero(r[kResMinTaxPartnershipP2]));
  const int64_t row6782 = Row(6782, PositiveDiff(row2, row3));
  const int64_t row5 = Row(5, PositiveDiff(r[kResMinTaxRentalR1], r[kResMinTaxRentalR2]));
  const int64_t row6 = Row(6, FloorAtZero(r[kResMinTaxRentalR3]));
  const int64_t row6783 = Row(6783, PositiveDiff(row5, row6));
  const int64_t row8 = Row(8, r[kResMinTaxPartnershipP3]);
  const int64_t row9 = Row(9, 0);
  const int64_t row10 = Row(10, r[kResMinTaxPartnershipP4]);
  const int64_t row6784 = Row(6784, row10 + row9 + row8);
  const int64_t row12 =
      Row(12, r[kLine224ResourceDeductions] + r[kResMinTaxResourceE1] + r[kResMinTaxPartnershipP5]);
  const int64_t row13 = Row(13, FloorAtZero(r[kResMinTaxPartnershipP6]));
  const int64_t row14 = Row(14, FloorAtZero(r[kResMinTaxResourceE2]));
  const int64_t row15 = Row(15, row14 + row13);
  const int64_t row6786 = Row(6786, PositiveDiff(row12, row15));
  const int64_t row17 = Row(17, r[kForm15000Line17MinTax]);
  const int64_t row227 = Row(227, r[kLine127TaxableCapitalGains]);
  // Row 26: taxable income with the additions and the capital gains
  // adjustment of the minimum-tax form.
  const int64_t row26 = Row(26, row1 + row6782 + row6783 + row6784 + row6786 + r[kForm15000Line25MinTax]);
  const int64_t row28 = Row(28, r[kLine248Deduction]);

  // Security options.
  const int64_t row569 = Row(569, r[kResStockOptionDisposalFed] / 2 + r[kResEntry372]);
  const int64_t row570 = Row(570, r[kResMinTaxOptionO3]);
  const int64_t row30 = Row(30, row570 * 2);
  const int64_t row33 = Row(33, PositiveDiff(row569, row30));
  const int64_t row34 = Row(34, ApplyRate(row33, y.MinTaxOptionShare));
  const int64_t row35 = Row(35, row34 + row30);
  const int64_t row36 = Row(36, PositiveDiff(row569, row35));
  const int64_t row37 = Row(37, r[kResEntry1119]);
  const int64_t row38 = Row(38, 0);
  const int64_t row39 = Row(39, 0);
  const int64_t row5571 = Row(5571, row37 + row38 + row39);
  const int64_t row41 = Row(41, ApplyRate(row5571, y.MinTaxAddBackShare));

  // Row 42: the least of line 252 and the two loss amounts; the least is
  // also kept as N2 for the next evaluation.
  int64_t least = r[kLine252NonCapLosses];
  if (r[kResMinTaxLossN1] < least) least = r[kResMinTaxLossN1];
  if (r[kResMinTaxLossN2] < least) least = r[kResMinTaxLossN2];
  r[kResMinTaxLossN2] = least;
  const int64_t row42 = Row(42, least);
  const int64_t row43 = Row(43, row42 + row41 + row36 + row28 + row26);

  // Deductions: the dividend gross-up, part of the business investment
  // loss and the minimum-tax form's row 46.
  const int64_t row44 = Row(44, ApplyRate(r[kLine120TaxableDividends], y.DividendGrossUpShare));
  const int64_t row45 = Row(45, ApplyRate(r[kLine217BusinessInvestmentLoss], y.MinTaxAddBackShare));
  // Row 46: the net capital loss adjustment of the minimum-tax form.
  const int64_t row46 = Row(46, r[kForm15000Line156MinTaxNet]);
  const int64_t row47 = Row(47, row46 + row45 + row44);
  // Row 48: adjusted taxable income.
  const int64_t row48 = Row(48, PositiveDiff(row43, row47));
  // Rows 49 to 53: the exemption and the rate.  An override of row 49 or 51
  // changes only the row as shown: the computation takes the exemption
  // itself and row 50.
  const int64_t row49 = Row(49, y.MinTaxExemption);
  const int64_t row50 = Row(50, PositiveDiff(row48, y.MinTaxExemption));
  const int64_t row51 = Row(51, row50);
  const int64_t row53 = Row(53, ApplyRate(row50, y.MinTaxRate));
  // Rows 54 to 58: the basic minimum tax credit.
  const int64_t row54 = Row(54, r[kLine350NonRefundableCredits]);
  const int64_t row55 = Row(55, r[kLine324TuitionAmountsTransferred] + r[kLine314PensionIncome] +
                                    r[kLine326SpouseTransfer] + r[kLine318Dependant]);
  const int64_t row57 = Row(57, ApplyRate(row55, y.MinTaxRate));
  const int64_t row58 = Row(58, PositiveDiff(row54, row57));
  // Row 59: the minimum amount.
  const int64_t row59 = Row(59, PositiveDiff(row53, row58));
  // (The investment tax credit reads it as kResMinTaxAmountItcClaim.)
  r[kResMinTaxMinimumAmount] = row59;

  if (flags == 0) return;

  // 1. The electronic mark.
  const bool efilePass = (flags & kEfilePass) != 0;
  const bool efileMark = efilePass && (p.MinTaxMarker != 0 || r[kLine427] != 0) && p.status == 0;
  const bool printing = Printing(flags);

  // 2-3. Page S13: partnerships and tax shelters.
  if (printing) {
    BeginPage("S13", 0, 0);
    PutAmount(1, row1);
    PutAmount(2, row2);
    PutAmount(3, row3);
    PutAmount(4, row6782);
  }
  if (PutAmount(6782, row6782) == 0 && efilePass &&
      (r[kResMinTaxPartnershipP1] != 0 || r[kResMinTaxPartnershipP2] != 0 ||
       r[kLine221CarryingCharges] >= kNominalAmount || OtherDeductionsAtLeastNominal(r)))
    PutAmountAlways(6782, kNominalAmount);

  // 4-5. Rental property.
  if (printing) {
    PutAmount(5, row5);
    PutAmount(6, row6);
    PutAmount2(7, 6783, row6783);
  }
  if (r[kLine126NetRentalIncome] <= 0) {
    if (PutAmount(6783, row6783) == 0 && efilePass &&
        (r[kResMinTaxRentalR1] != 0 || r[kResMinTaxRentalR3] != 0 || r[kLine126NetRentalIncome] != 0))
      PutAmountAlways(6783, kNominalAmount);
  }

  // 6-7. Limited partnerships and resource property.
  if (printing) {
    PutAmount(8, row8);
    PutAmount(9, row9);
    PutAmount(10, row10);
    PutAmount2(6784, 11, row6784);
    PutAmount(12, row12);
    PutAmount(13, row13);
    PutAmount(14, row14);
    PutAmount2(215, 15, row15);
    PutAmount(16, row6786);
  }
  PutAmount(6784, row6784);
  if (PutAmount(6786, row6786) == 0 && efilePass &&
      (row12 != 0 || row15 != 0 || r[kLine224ResourceDeductions] != 0 ||
       r[kLine221CarryingCharges] >= kNominalAmount || OtherDeductionsAtLeastNominal(r)))
    PutAmountAlways(6786, kNominalAmount);

  // 8. Capital gains, only when the schedule's total is not a loss.
  if (p.FedCapGains.line197 >= 0) {
    if (printing) {
      PutAmount(17, row17);
      PutAmount(18, r[kForm15000Line18MinTax]);
      PutAmount(20, r[kForm15000Line20MinTax]);
    }
    // Rows 788 and 789 of the minimum-tax form, as that form takes them.
    PutAmount(6788, Row(788, r[kResForeignIncomeDeductionA]));
    PutAmount(6789, Row(789, r[kLine339GiftedPropertyGains]));
    PutAmount(6787, r[kForm15000Line787MinTax]);
    if (printing) {
      PutAmount2(23, 223, r[kForm15000Line23MinTax]);
      PutAmount(24, r[kForm15000Line24MinTax]);
      PutAmount(226, r[kForm15000Line226MinTax]);
      PutAmount(227, row227);
      PutAmount(25, r[kForm15000Line25MinTax]);
    }
  }

  // 9. Page S14.
  if (printing) {
    PutAmount(26, row26);
    BeginPage("S14", 0, 0);
    PutAmount(27, row26);
    PutAmount(28, row28);
  }
  // 10. Security options.
  if ((flags & (kPrint | kEfileFields)) != 0) PutAmount(5570, row570);
  if (printing) {
    PutAmount(30, row30);
    PutAmount(31, row569);
    PutAmount(32, row30);
    PutAmount(33, row33);
    PutAmount(34, row34);
    PutAmount2(35, 235, row35);
    PutAmount2(36, 236, row36);
    PutAmount(37, row37);
    PutAmount(38, row38);
    PutAmount(39, row39);
  }
  // 12.
  if ((flags & (kPrint | kEfileFields)) != 0 || efileMark) {
    PutAmount(5569, row569);
    PutAmount(5571, row5571);
  }
  // 13. The rest of the base and the minimum amount.
  if (printing) {
    PutAmount(41, row41);
    PutAmount(42, row42);
    PutAmount(43, row43);
    PutAmount(244, r[kLine120TaxableDividends]);
    PutAmount(44, row44);
    PutAmount(245, r[kLine217BusinessInvestmentLoss]);
    PutAmount(45, row45);
    PutAmount(46, row46);
    PutAmount2(47, 247, row47);
    PutAmount(48, row48);
    PutAmount(49, row49);
    PutAmount(50, row50);
    PutAmount(51, row51);
    PutAmount(53, row53);
    PutAmount(54, row54);
    PutAmount(55, row55);
    PutAmount2(57, 257, row57);
    PutAmount2(58, 258, row58);
    PutAmount(59, row59);
  }
}

void CalcMinTaxForeignCredit(int32_t flags) {
  int64_t* r = CurResults;
  const int64_t f3 = r[kResNonBusTaxPaidSum2];
  const int64_t row79 = Row(79, r[kResForeignPropertyIncomeSum]);
  const int64_t row80 = Row(80, r[kResForeignBusIncomeSum]);
  const int64_t row81 = Row(81, FloorAtZero(row80 + row79));
  const int64_t row83 = Row(83, ApplyRate(row81, YearParams.MinTaxRate));
  const int64_t row84 = Row(84, ApplyRate(f3, YearParams.MinTaxForeignTaxShare));
  const int64_t row85 = Row(85, r[kResBusTaxPaidSum]);
  const int64_t row86 = Row(86, row85 + row84);
  const int64_t row87 = Row(87, SmallerOr(row83, row86));
  const int64_t row88 = Row(88, LargerOr(row87, r[kResFedForeignTaxCredit]));
  r[kResMinTaxForeignCreditLimit] = row87;
  r[kResMinTaxForeignCredit] = row88;

  if (!Printing(flags)) return;
  PutAmount(79, row79);
  PutAmount(80, row80);
  PutAmount(81, row81);
  PutAmount(83, row83);
  PutAmount(284, f3);
  PutAmount(84, row84);
  PutAmount(85, row85);
  PutAmount(86, row86);
  PutAmount(87, row87);
  PutAmount(88, row88);
}

void CalcMinTaxAmount(int32_t flags) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;

  // Line 430 as the basic federal tax chain left it: the entered surtax and
  // the user's override of the line are applied there, once per pass.
  const int64_t line430 = r[kLine430SurtaxIncomeEarned];

  // Rows 69 to 78: the regular tax.
  const int64_t row69 = Row(69, r[kLine429BasicFederalTax] + line430);
  const int64_t row70 = Row(70, r[kResFedForeignTaxCredit]);
  const int64_t row71 = Row(71, r[kResFedLoggingTaxCredit]);
  const int64_t row72 = Row(72, row71 + row70);
  const int64_t row73 = Row(73, PositiveDiff(row69, row72));
  const int64_t row74 = Row(74, p.PoliticalCredits[0]);
  const int64_t row75 = Row(75, r[kLine412InvestTaxCredit]);
  const int64_t row76 = Row(76, r[kLine414LabourSponsoredFunds]);
  const int64_t row77 = Row(77, row76 + row75 + row74);
  const int64_t row78 = Row(78, PositiveDiff(row73, row77));
  // Rows 89 to 95: the net minimum tax over the regular tax.
  const int64_t row89 = Row(89, r[kResMinTaxMinimumAmount]);
  const int64_t row90 = Row(90, r[kResMinTaxForeignCredit]);
  const int64_t row91 = Row(91, PositiveDiff(row89, row90));
  const int64_t row94 = Row(94, PositiveDiff(row78, line430));
  const bool noneDue = NoMinTaxPayable(p);
  const int64_t row95 = Row(95, noneDue ? 0 : PositiveDiff(row91, row94));

  r[kResMinTaxNetMinimum] = row91;
  // (The federal and Ontario tax read it as kResFedMinTaxAmount.)
  r[kResMinTaxAdditional] = row95;
  r[kResMinTaxPayable] = noneDue ? 0 : row95;
  // The flag follows this evaluation: a minimum tax seen while the foreign
  // credit of the pass was not known yet must not stay set for the round.
  p.MinTaxMarker = r[kResMinTaxPayable] != 0 || Entered(kExtAmtOv) ? 1 : 0;

  if (!Printing(flags)) return;
  PutAmount(68, line430);
  PutAmountAlways(69, row69);
  PutAmount(70, row70);
  PutAmount(71, row71);
  PutAmount2(272, 72, row72);
  PutAmountAlways(73, row73);
  PutAmount(74, row74);
  PutAmount(75, row75);
  PutAmount(76, row76);
  PutAmount2Always(277, 77, row77);
  PutAmountAlways(78, row78);
  PutAmountAlways(89, row89);
  PutAmount(90, row90);
  PutAmountAlways(91, row91);
  PutAmountAlways(92, row78);
  PutAmountAlways(93, line430);
  PutAmount2Always(294, 94, row94);
  PutAmountAlways(95, row95);
}

void CalcMinTaxRows96To107(int32_t flags) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const int64_t row96 = Row(96, r[kLine429BasicFederalTax]);
  const int64_t row97 = Row(97, r[kResSplitIncomeTaxLessDividend]);
  const int64_t row98 = Row(98, PositiveDiff(row96, row97));
  const int64_t row99 = Row(99, r[kResMinTaxMinimumAmount]);
  const int64_t row100 = Row(100, LargerOr(row98, row99));
  const int64_t row101 = Row(101, row97);
  const int64_t row102 = Row(102, row101 + row100);
  const int64_t row103 = Row(103, r[kResMinTaxNetMinimum]);
  const int64_t surtax =
      p.IdNumbers[kIdValueProvResidence] == kNonResidentCode ? ApplyRate(row102, YearParams.NonResidentSurtaxRate) : 0;
  const int64_t row104 = Row(104, surtax);
  const int64_t row105 = Row(105, row104 + row103);
  const int64_t row106 = Row(106, r[kResSplitIncomeTaxAfterForeign]);
  int64_t row107 = Row(107, LargerOr(row105, row106));
  if (Entered(kExtAmtOv)) {
    row107 = r[kExtAmtOv];
    p.MinTaxMarker = 1;
  }
  r[kResMinTaxAbatementBase] = row102;
  r[kResMinTaxFederalTax] = row107;
  // The same amounts under the names the provincial and federal tax read:
  // the basic federal tax for the allocation, the federal tax for line 417.
  r[kResLargerBasicFedTaxMin] = row100;
  r[kResEntry519] = row107;

  if (!Printing(flags)) return;
  PutAmount(96, row96);
  PutAmount(97, row97);
  PutAmount(98, row98);
  PutAmount(99, row99);
  PutAmount(100, row100);
  PutAmount(101, row101);
  PutAmount(102, row102);
  PutAmount(103, row103);
  PutAmount(104, row104);
  PutAmount(105, row105);
  PutAmount(106, row106);
  PutAmount(107, row107);
}

void CalcMinTaxRows108To129(int32_t flags) {
  int64_t* r = CurResults;
  const int64_t f34 = r[kResNonBusTaxPaidSum2] + r[kResBusTaxPaidSum];

  // Rows 108 to 117: the carry-forward earned this year.
  const int64_t row108 = Row(108, r[kResMinTaxMinimumAmount]);
  const int64_t row109 = Row(109, r[kLine429BasicFederalTax]);
  const int64_t row110 = Row(110, r[kLine424TaxSplitIncome]);
  const int64_t row111 = Row(111, PositiveDiff(row109, row110));
  const int64_t row112 = Row(112, r[kResMinTaxForeignCredit]);
  const int64_t row113 = Row(113, r[kResFedForeignTaxCredit]);
  const int64_t row114 = Row(114, row112 - row113);
  const int64_t row115 = Row(115, f34 == 0 ? 0 : TruncatedShare(r[kResMinTaxForeignCreditLimit], row114, f34));
  const int64_t row116 = Row(116, row115 + row111);
  const int64_t row117 = Row(117, PositiveDiff(row108, row116));
  // Rows 118 to 129: the carry-forward closing.
  const int64_t row118 = Row(118, r[kResFedMinTaxCarryOverTotal]);
  const int64_t row119 = Row(119, r[kResMinTaxTaxAfterCredits]);
  const int64_t row120 = Row(120, r[kLine424TaxSplitIncome]);
  const int64_t row121 = Row(121, row119 - row120);
  const int64_t row122 = Row(122, r[kResMinTaxMinimumAmount]);
  const int64_t row123 = Row(123, PositiveDiff(row121, row122));
  const int64_t row124 = Row(124, r[kLine427]);
  const int64_t row125 = Row(125, PositiveDiff(row118, row124));
  const int64_t row126 = Row(126, row117);
  const int64_t row127 = Row(127, row126 + row125);
  const int64_t row128 = Row(128, PositiveDiff(r[kResFedMinTaxCarryOver6], r[kLine427]));
  const int64_t row129 = Row(129, PositiveDiff(row127, row128));

  r[kResMinTaxCarryForwardEarned] = row117;
  r[kResMinTaxCarryForwardClosing] = row129;
  r[kResMinTaxProvMinimum] = row108;
  r[kResMinTaxProvRegularTax] = row111;
  // The same amounts under the form's line names that the provincial
  // minimum taxes read.
  r[kForm15000Line108MinTax] = row108;
  r[kForm15000Line111MinTax] = row111;

  if (!Printing(flags)) return;
  BeginPage("S21", 0, 0);
  PutAmountAlways(108, row108);
  PutAmount(109, row109);
  PutAmount(110, row110);
  PutAmountAlways(111, row111);
  PutAmount(112, row112);
  PutAmount(113, row113);
  PutAmountAlways(114, row114);
  PutAmountAlways(2115, r[kResMinTaxForeignCreditLimit]);
  PutAmountAlways(3115, f34);
  PutAmountAlways(115, row115);
  PutAmount2(2116, 116, row116);
  PutAmountAlways(117, row117);
  PutAmount(118, row118);
  PutAmount(119, row119);
  PutAmount(120, row120);
  PutAmount(121, row121);
  PutAmount(122, row122);
  PutAmountAlways(123, row123);
  PutAmount(124, row124);
  PutAmount(125, row125);
  PutAmount(126, row126);
  PutAmount(127, row127);
  PutAmount(128, row128);
  PutAmount(129, row129);
}
