// The provincial foreign tax credit (form T2036) and the Quebec foreign tax
// credit (form TP-772): what the federal credit left of each country's
// foreign tax, credited against the provincial or the Quebec tax.
#include <cstdio>

#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "specialforms/foreignblocks.h"
#include "specialforms/foreigntaxcredit.h"
#include "specialforms/foreigntaxcredit_shared.h"

using namespace foreigncredit;

namespace {

constexpr uint16_t kForTaxCrOVP = 13176;  // the user's provincial or Quebec foreign tax credit
constexpr uint16_t kTaxAdjOVQ = 13284;    // Quebec tax adjustments, by code
constexpr int32_t kTaxAdjForeignCode = 2;  // the adjustments TP-772 line 3 counts

// Provinces whose own credit stops the T2036 credit.
constexpr uint32_t kProvinceStopA = 7;
constexpr uint32_t kProvinceStopB = 10;

constexpr int32_t kFormTp772 = 40000;

// The longest label the page caption shows.
constexpr int kCaptionLabel = 52;

// What the provincial credits of the blocks already took: the credits of
// later blocks are limited to the tax that is left.
int64_t TaxLeftAfterEarlierBlocks(int64_t tax) { return PositiveDiff(tax, CurResults[kResProvForeignTaxCredit]); }

// A TP-772 line: the computed amount with the user's override of the line.
int64_t Tp772Line(int32_t line, int64_t amount) {
  GetLineOverride(kFormTp772, line, &amount);
  return amount;
}

void WriteS43(const ForeignCountryBlock& b, int64_t provincialTax, int64_t nbTaxPaid, int64_t nbIncome,
              int64_t provAvail, int64_t limit) {
  BeginPage("S43", 0, b.NonBusCreditProv <= 0 ? 1 : 0);
  ++CurrentRecord().T2036PageCount;
  char caption[24];
  std::snprintf(caption, sizeof caption, "T2036 - %%.%ds", kCaptionLabel);
  PutCaption(caption, b.Label);
  PutText(16, b.Label ? b.Label : "");
  PutAmount(1, nbTaxPaid);
  PutAmount(2, b.NonBusCreditFed);
  PutAmountAlways(5, provAvail);
  PutAmount(6, nbIncome);
  PutAmount(8, provincialTax);
  PutAmountAlways(9, limit);
  PutAmount(7, CurResults[kResFtcIncomeBase]);
  PutAmountAlways(10, b.NonBusCreditProv);
}

struct Tp772Figures {
  int64_t L[66];  // lines 1 to 65 of the form (unused lines stay 0)
  int64_t T20, creditable, NBI, R, NBNet, base, NBLimit;
  int64_t busTax, queShare, CF, busAvail, busLimit, taxLeft;
  int64_t deductions, queReductions, lines290To297;
};

void WriteTp772Pages(int32_t index, const ForeignCountryBlock& b, const Tp772Figures& f) {
  PersonRecord& p = CurrentRecord();
  const int64_t* r = CurResults;
  const uint8_t page = static_cast<uint8_t>(index);
  const int64_t queTax = r[kResQueTaxForForeignCredit];

  BeginPage("A47", page, 0);
  ++p.Tp772PageCount;
  PutCaption("TP-772 p1 - %s", b.Label);
  PutText(999, b.Label ? b.Label : "");
  char name[2 * kDisplayNameSize];
  std::snprintf(name, sizeof name, "%s, %s", p.IdTexts[kIdTextLastName] ? p.IdTexts[kIdTextLastName] : "",
                p.IdTexts[kIdTextFirstName] ? p.IdTexts[kIdTextFirstName] : "");
  PutText(70, name);
  PutText(73, p.IdTexts[kIdTextSin] ? p.IdTexts[kIdTextSin] : "");
  PutAmountAlways(1, f.L[1]);
  PutAmount(200, f.L[2]);
  PutAmount(2, f.L[3]);
  PutAmount(3, f.L[4]);
  PutAmount(4, f.L[5]);
  PutAmount(5, f.L[6]);
  PutAmount2(6, 61, f.L[7]);
  PutAmount(611, f.L[8]);
  PutAmountAlways(7, queTax);
  PutAmountAlways(30, FloorAtZero(r[kResQueNetIncomeForFtc]));
  PutAmount(31, r[kQueLine290]);
  PutAmount(32, r[kQueLine292]);
  const int64_t line33 = PositiveDiff(r[kQueLine297SumDeductionAmounts], r[kResQueLine297Offset]) +
                         r[kQueLine293DeductionExemptIncome] + r[kQueLine295];
  PutAmount(33, line33);
  PutAmount2(340, 34, line33 + r[kQueLine290] + r[kQueLine292]);
  PutAmount(35, f.base);

  BeginPage("A49", page, 0);
  if (f.T20 != 0 || f.NBI != 0 || b.NonBusCreditQue != 0) {
    PutAmountAlways(8, f.T20);
    PutAmount(9, f.L[21]);
    PutAmount(10, f.L[22]);
    PutAmount(12, f.L[23]);
    PutAmount(13, f.L[24]);
    PutAmount(14, f.L[25]);
    PutAmount(15, f.L[26]);
    PutAmount(16, f.L[27]);
    PutAmount(17, f.L[28]);
    PutAmount(20, f.L[31]);
    PutAmount(29, f.L[29]);
    PutAmount(180, f.L[30]);
    PutAmount2(181, 18, f.deductions);
    PutAmountAlways(21, f.creditable);
    PutAmountAlways(22, f.NBI);
    PutAmount(23, b.EmplExp2 + b.EmplExpOther);
    PutAmount(24, b.TreatyExemptTotal);
    PutAmount(266, b.OverseasDeductionQue);
    PutAmount(27, f.queReductions);
    PutAmount2(280, 28, f.R);
    PutAmountAlways(281, f.NBNet);
    PutAmount(700, queTax);
    PutAmount(290, f.NBNet);
    PutAmount(350, f.base);
    PutAmount(48, f.NBLimit);
    PutAmountAlways(37, b.NonBusCreditQue);
  }

  BeginPage("A62", page, 0);
  PutAmountAlways(38, b.BusTaxPaid);
  PutAmount(42, f.L[63]);
  PutAmount(43, f.L[61]);
  PutAmount(44, f.L[62]);
  PutAmount(451, f.L[65]);
  PutAmount2(45, 450, f.L[61] + f.L[62] + f.L[63] + f.L[64] + f.L[65]);
  PutAmountAlways(46, f.busTax);
  PutAmountAlways(61, f.queShare);
  const bool business = b.BusTaxPaid != 0 || f.queShare != 0 || f.busAvail != 0 || b.BusCreditQue != 0;
  if (business) PutAmount(49, b.BusCarryForwardQue);
  PutAmount2Always(153, 53, f.CF);
  PutAmountAlways(56, f.busAvail);
  if (business) {
    PutAmountAlways(57, b.BusNetIncome + b.BusTreatyExempt);
    PutAmountAlways(58, b.BusTreatyExempt);
    PutAmount(701, queTax);
    PutAmount(590, b.BusNetIncome);
    PutAmount(350, f.base);
    PutAmount(60, f.busLimit);
  }
  PutAmountAlways(59, b.BusNetIncome);
  PutAmount(161, queTax);
  PutAmount(164, b.BusCreditQue);
  PutAmount(62, b.NonBusCreditQue);
  PutAmount2(63, 633, f.taxLeft);
  PutAmount(65, b.NonBusCreditQue);
  PutAmount(64, f.L[64]);
  PutAmountAlways(67, b.NonBusCreditQue + b.BusCreditQue);
  PutAmount(93, f.busAvail);
  PutAmount(94, b.BusCreditQue);
  PutAmount(95, b.BusUnusedQue);
}

// The Quebec tax adjustments of code 2 the user entered.
int64_t ForeignTaxAdjustments() {
  int64_t sum = 0;
  const int32_t slot = Slot();
  for (int32_t mode = kFieldRestart; GetField(slot, kTaxAdjOVQ, mode) != 0; mode = kFieldNext)
    if (CurrentField.companionChoice == kTaxAdjForeignCode) sum += CurrentField.amount;
  return sum;
}

}  // namespace

void CalcT2036(int64_t provincialTax, int32_t index, uint32_t flags) {
  const int32_t slot = Slot();
  ForeignCountryBlock* block = ForeignBlockOf(slot, index);
  if (!block) return;
  ForeignCountryBlock& b = *block;
  int64_t* r = CurResults;
  const int64_t base = r[kResFtcIncomeBase];
  if (base == 0) return;

  const int64_t nbTaxPaid = NonBusinessTaxPaid(slot, index, b);
  const int64_t nbIncome = NonBusinessIncome(b);
  int64_t provAvail = PositiveDiff(nbTaxPaid, b.NonBusCreditFed);
  const uint32_t province = ProvinceOfResidence();
  if ((province == kProvinceStopA || province == kProvinceStopB) && r[kResProvFtcStop] != 0) provAvail = 0;
  // The limit: the provincial tax times the country's share of the income
  // base, never more than the provincial tax the earlier countries left.
  const int64_t taxLeft = TaxLeftAfterEarlierBlocks(provincialTax);
  int64_t limit = FloorAtZero(Proportion(nbIncome, base, provincialTax));
  if (limit > taxLeft) limit = taxLeft;
  if (b.FixedNonBusCreditProv == 0) b.NonBusCreditProv = provAvail < limit ? provAvail : limit;
  r[kResProvForeignTaxCredit] += b.NonBusCreditProv;

  if (LastPass != 0 && (flags & 1) != 0) WriteS43(b, provincialTax, nbTaxPaid, nbIncome, provAvail, limit);
}

void CalcTP772(int32_t index) {
  const int32_t slot = Slot();
  ForeignCountryBlock* block = ForeignBlockOf(slot, index);
  if (!block) return;
  ForeignCountryBlock& b = *block;
  int64_t* r = CurResults;
  const YearParameters& y = YearParams;
  Tp772Figures f{};
  int64_t* L = f.L;

  // Lines 1 to 10: the Quebec tax available for the foreign tax credits.
  L[1] = Tp772Line(1, r[kResQueTaxLine401]);
  L[2] = Tp772Line(2, ApplyRate(r[kResQueTp772Base2], y.Tp772Line2Rate));
  L[3] = Tp772Line(3, r[kResQueTaxAdjPresent] != 0 ? ForeignTaxAdjustments() : 0);
  L[4] = Tp772Line(4, L[1] + L[2] + L[3]);
  L[5] = Tp772Line(5, r[kResQueTaxLine406]);
  L[6] = Tp772Line(6, RoundCarryTable[slot][kCarryQueCapitalGains][kCarryPrevious]);
  L[7] = Tp772Line(7, L[5] + L[6]);
  // TP-772 line 10: Quebec tax available for the foreign tax credits
  r[kResQueTaxForForeignCredit] = Tp772Line(10, PositiveDiff(L[4], L[7]));
  const int64_t queTax = r[kResQueTaxForForeignCredit];

  // Lines 20 to 31: the non-business tax paid that can be credited.
  const int64_t carried = CarriedDeduction(slot, index);
  f.T20 = FloorAtZero(carried + b.CreditableNonBusTax + b.ExcessTaxDeduction + b.EmploymentTaxPaid -
                      b.FicaContributions);
  L[21] = Tp772Line(21, b.ExcessTaxDeduction);
  L[22] = Tp772Line(22, 0);
  L[23] = Tp772Line(23, 0);
  const int64_t D = PositiveDiff(b.EmploymentIncome2, b.EmploymentTreatyExempt);
  L[24] = Tp772Line(24, D != 0 ? ApplyRate(b.EmploymentTaxPaid, static_cast<double>(b.OverseasDeductionQue) /
                                                                     static_cast<double>(D))
                               : 0);
  L[25] = Tp772Line(25, carried);
  for (int32_t line = 26; line <= 30; ++line) L[line] = Tp772Line(line, 0);
  L[31] = Tp772Line(31, b.NonBusCreditFed);
  for (int32_t line = 21; line <= 31; ++line) f.deductions += L[line];
  f.creditable = PositiveDiff(f.T20, f.deductions);

  // The net foreign non-business income.
  f.NBI = (b.RentalIncome - b.OtherCarryingCharges) + b.PensionIncome + b.OtherIncome + b.Kind12Income +
          b.EmploymentIncome2 + b.Kind2Income + b.CapGainIncome;
  f.queReductions = r[kResQueTp772Reduction1] + r[kResQueTp772Reduction2] + b.QueOtherReduction;
  f.R = (b.EmplExp2 + b.EmplExpOther) + f.queReductions + b.OverseasDeductionQue + b.TreatyExemptTotal;
  f.NBNet = PositiveDiff(f.NBI, f.R);

  // The income base: Quebec net income less the deductions of lines 290 to
  // 297.  Without one there is no credit.
  f.lines290To297 = PositiveDiff(r[kQueLine297SumDeductionAmounts], r[kResQueLine297Offset]) +
                    r[kQueLine293DeductionExemptIncome] + r[kQueLine295] + r[kQueLine290] + r[kQueLine292];
  f.base = PositiveDiff(r[kResQueNetIncomeForFtc], f.lines290To297);
  if (f.base == 0) return;

  // The Quebec tax the earlier countries' credits left.
  const int64_t leftAcross = TaxLeftAfterEarlierBlocks(queTax);

  // Non-business credit.
  const int64_t nbLimit = Proportion(f.NBNet, f.base, queTax);
  f.NBLimit = nbLimit < queTax ? nbLimit : queTax;
  if (b.FixedNonBusCreditQue == 0) b.NonBusCreditQue = FloorAtZero(MinAmount(3, f.creditable, f.NBLimit, leftAcross));

  // Business credit: Quebec's share of the business tax and the Quebec
  // business tax carried from earlier years.
  for (int32_t line = 61; line <= 65; ++line) L[line] = Tp772Line(line, 0);
  f.busTax = PositiveDiff(b.BusTaxPaid, L[61] + L[62] + L[63] + L[64] + L[65]);
  f.queShare = ApplyRate(f.busTax, y.QuebecBusinessShare);
  f.CF = FloorAtZero(b.BusCarryForwardQue);
  f.busAvail = f.CF + f.queShare;
  const int64_t busLimit = Proportion(b.BusNetIncome + b.BusTreatyExempt, f.base, queTax);
  f.busLimit = busLimit < queTax ? busLimit : queTax;
  f.taxLeft = PositiveDiff(leftAcross, b.NonBusCreditQue);
  if (b.FixedBusCreditQue == 0) b.BusCreditQue = FloorAtZero(MinAmount(3, f.busAvail, f.busLimit, f.taxLeft));
  b.BusUnusedQue = PositiveDiff(f.busAvail, b.BusCreditQue);
  L[8] = Tp772Line(8, PositiveDiff(L[4], L[7]));

  r[kResProvForeignTaxCredit] += b.NonBusCreditQue + b.BusCreditQue;

  if (LastPass != 0 && !(b.BusNetIncome + b.BusTreatyExempt <= 0 && b.NonBusCreditQue + b.BusCreditQue <= 0))
    WriteTp772Pages(index, b, f);
}

int64_t CalcProvForeignTaxCredit(int64_t provincialTax, uint32_t flags) {
  int64_t* r = CurResults;
  int64_t entered = 0;
  if (UserAmount(kForTaxCrOVP, &entered)) {
    r[kResProvForeignTaxCredit] = entered;
    return entered;
  }
  r[kResProvForeignTaxCredit] = 0;
  const uint32_t province = ProvinceOfResidence();
  if (province == kProvinceOutside) return 0;
  // Both forms return at once for a country without a block, and most
  // persons have none of the 13: those are passed over here.
  void* const* blocks = PersonSlots[Slot()].foreignCountryBlocks;
  for (int32_t index = 0; index < kForeignCountryBlocks; ++index) {
    if (blocks[index] == nullptr) continue;
    if (province == kProvinceQuebec)
      CalcTP772(index);
    else
      CalcT2036(provincialTax, index, flags);
  }
  return r[kResProvForeignTaxCredit];
}
