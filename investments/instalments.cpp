/*
 * Works out the tax instalments of one person or of both persons of a couple, on the federal and
 * the Quebec return, with amounts in cents. For each person the two estimate worksheets run first,
 * because the Quebec one leaves a premium and four quarterly amounts in the person's results that
 * later steps read back. Six slots per return are then filled from this year's result and the
 * income history, overridden by reminders and estimates, lowered by excess payments, rounded,
 * printed and stored. A history record closes the pass, so that the next year can read this one.
 * The code works through shared globals (the selected person, ReturnJurisdiction, SectionValues
 * and CurrentField), which is why the order of calls matters.
 */
#include "investments/instalments.h"

#include <algorithm>
#include <iterator>

#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/settings.h"  // TaxYear
#include "common/yearparams.h"
#include "federal/linedetails.h"  // BeginFedLinePage
#include "investments/history.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/pages/quelinepages.h"  // BeginQueLinePage

namespace {

// Client data.
constexpr uint16_t kVarInstalRec = 12716;   // Instal-Rec: reminder amounts by code (list 112)
constexpr uint16_t kVarInstEstim = 14241;   // Inst-Estim: the person's estimates by code (list 35)
constexpr uint16_t kVarOthCreditQ = 13800;  // Oth-CreditQ: other Quebec credits by code (list 214)
constexpr int kIdValueHobbyFarm = 47;       // Hobby-Farm: farming is not a chief source of income

// Section 49, the income history, and its values' slots (a two-valued
// amount keeps its Quebec value in the slot after it).
constexpr int32_t kSectionIncomeHistory = 49;
constexpr int kSlotHistYear = 1;          // Income-Hist (integer)
constexpr int kSlotCppPayable = 0;        // CPP-Payable
constexpr int kSlotTaxDeducted = 1;       // Tax-Deducted, Quebec in 2
constexpr int kSlotNetTaxOwed = 5;        // Net-Tax-Owed, Quebec in 6
constexpr int kSlotQppPayable = 7;        // QPP-Payable
constexpr int kSlotTaxPayable = 8;        // Tax-Payable, Quebec in 9
constexpr uint16_t kVarIncomeHist = 12074;
constexpr uint16_t kVarNetIncomeHist = 12075;
constexpr uint16_t kVarTaxPayable = 12078;
constexpr uint16_t kVarTaxDeducted = 12930;
constexpr uint16_t kVarCppPayable = 12942;
constexpr uint16_t kVarQppPayable = 12943;
constexpr uint16_t kVarNetTaxOwed = 14243;
constexpr uint16_t kVarProvinceHist = 14570;
// Goes with the second amount of the two-valued history items that CalcPersonInstalments writes;
// the CPP and QPP items carry one amount and pass 0 instead.
constexpr uint16_t kSubCodeQuebec = 9951;

constexpr uint32_t kProvinceQuebec = 1;
// A person with this status gets no estimate at all, while any nonzero status clears the
// calculated instalment slots.
constexpr uint32_t kStatusChanged = 2;

// Instalment methods and the choices for payments above the first
// instalments.
constexpr uint32_t kMethodCurrentYear = 1;
constexpr uint32_t kMethodEstimate = 2;
constexpr uint32_t kMethodPriorYears = 3;
// Skips the estimates and the page and zeroes all slots, reminders included; the results and the
// history record are still written.
constexpr uint32_t kMethodNone = 4;

// The quarters of the year, and the share of a year's tax each quarter or
// half of it carries.
constexpr int kQuarters = 4;
constexpr int kSlots = 6;  // four quarterly instalments and two amounts shown beside them
// Index of the fourth quarter, the one slot the calculation fills for a farmer.
constexpr int kDecember = 3;
constexpr double kQuarterShare = 0.25;
constexpr double kHalfShare = 0.5;
constexpr double kQuarterDivisor = 4.0;

// The smallest amount RoundUpToDollar does not drop.
constexpr int64_t kSmallestInstalment = 99;

// Inst-Estim codes: 1 to 11 federal, 12 to 39 Quebec.
constexpr int kEstimCodes = 40;

// These two values index the arrays kept per return and are also the mode that
// CalcInstalmentEstimate takes.
constexpr int32_t kFederal = 0;
constexpr int32_t kQuebec = 1;

// The estimates receive no slot, so they find the history and field entries of the selected person
// here. Any CurrentPerson other than 1 means slot 0.
int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }

// The person pays one instalment as a farmer: farming income that is a
// chief source of income, or fishing income.
bool IsFarmer(const PersonRecord& p) {
  // The hobby mark switches off farming only; fishing income counts whatever its value. The tests
  // are for nonzero, not for positive.
  const int64_t* r = p.results;
  return (p.IdNumbers[kIdValueHobbyFarm] != 1 && r[kLine168GrossFarmingIncome] != 0) ||
         r[kLine170GrossFishingIncome] != 0;
}

// The federal threshold of the person's net tax owing.
int64_t FederalThreshold(const PersonRecord& p) {
  // Residence in Quebec selects another federal threshold, even though this is the federal return;
  // the Quebec threshold in Threshold does not depend on residence.
  return p.IdNumbers[kIdValueProvResidence] == kProvinceQuebec ? YearParams.InstalmentThresholdQuebecResident
                                                                : YearParams.InstalmentThreshold;
}

int64_t Threshold(const PersonRecord& p, int32_t j) {
  return j == kFederal ? FederalThreshold(p) : YearParams.QueInstalmentThreshold;
}

// The history of the two preceding years (section 49 records).
struct IncomeHistory {
  // The first index is the return, the second the age in years: 1 is last year and 2 the year
  // before it. ReadIncomeHistory leaves index 0 at zero, and CalcPersonInstalments fills it with
  // this year's figures.
  int64_t tax[2][3] = {};        // T[j][k]
  int64_t pension[2][3] = {};    // C[j][k]
  int64_t deducted[2][3] = {};   // D[j][k]
  int64_t netTaxOwed[2] = {};    // P[j], of the year before
  bool present[3] = {};
};

// Files each record under its distance from TaxYear: for tax year 2020 a record of 2019 goes to
// index 1 and one of 2018 to index 2. If two records carry the same year, the one read last wins.
// A year without a record keeps zero amounts, so only present tells a missing year from a year of
// zeros.
IncomeHistory ReadIncomeHistory(int32_t slot) {
  IncomeHistory h;
  // A current person without history records: the field reader's answer
  // for an absent section stands for the save, the search and the restore.
  if (slot == Slot() && AbsentUnderSavedContext(kSectionIncomeHistory)) return h;
  // The federal values are the items' first values, the Quebec ones their
  // sub-values: read both whatever the return being worked on.
  const int32_t jurisdiction = ReturnJurisdiction;
  ReturnJurisdiction = 0;
  // Each GetSection call below loads another record into the shared SectionValues, so the caller's
  // section context has to be kept over the loop.
  SectionCtxGuard guard;
  for (bool found = GetSection(slot, kSectionIncomeHistory, kSectionFirst); found;
       found = GetSection(slot, kSectionIncomeHistory, kSectionNext)) {
    const SectionArea& v = SectionValues;
    const int32_t k = TaxYear - v.integers[kSlotHistYear];
    // Besides skipping other years, this keeps k within the arrays.
    if (k != 1 && k != 2) continue;
    h.tax[kFederal][k] = v.amounts[kSlotTaxPayable];
    h.tax[kQuebec][k] = v.amounts[kSlotTaxPayable + 1];
    h.pension[kFederal][k] = v.amounts[kSlotCppPayable];
    h.pension[kQuebec][k] = v.amounts[kSlotQppPayable];
    h.deducted[kFederal][k] = v.amounts[kSlotTaxDeducted];
    h.deducted[kQuebec][k] = v.amounts[kSlotTaxDeducted + 1];
    if (k == 1) {
      h.netTaxOwed[kFederal] = v.amounts[kSlotNetTaxOwed];
      h.netTaxOwed[kQuebec] = v.amounts[kSlotNetTaxOwed + 1];
    }
    h.present[k] = true;
  }
  // Set back by hand, so a return added inside the loop would leave the caller working on
  // jurisdiction 0.
  ReturnJurisdiction = jurisdiction;
  return h;
}

// The person's Inst-Estim entries by code; a later entry of a code
// replaces an earlier one.
struct Estimates {
  int64_t amount[kEstimCodes] = {};
  // Separates an estimate entered as 0, which does replace the calculated amount, from a code with
  // no entry.
  bool given[kEstimCodes] = {};
};

Estimates ReadEstimates(int32_t slot) {
  Estimates e;
  SectionCtxGuard guard;
  for (int32_t mode = kFieldRestart; GetField(slot, kVarInstEstim, mode) != 0; mode = kFieldNext) {
    const int32_t code = CurrentField.companionChoice;
    // The code is used as an array index, so anything outside 1 to 39 has to be dropped here.
    if (code < 1 || code >= kEstimCodes) continue;
    e.amount[code] = CurrentField.amount;
    e.given[code] = true;
  }
  return e;
}

// The Oth-CreditQ amounts by code (list 214), when TP-1 line 462 is not
// zero; codes outside the list's range are left out.
constexpr int kOtherCreditCodes = 16;
void ReadOtherQuebecCredits(int32_t slot, int64_t (&sums)[kOtherCreditCodes]) {
  std::fill(std::begin(sums), std::end(sums), 0);
  if (PersonSlots[slot].results[kQueLine462] == 0) return;
  SectionCtxGuard guard;
  for (int32_t mode = kFieldRestart; GetField(slot, kVarOthCreditQ, mode) != 0; mode = kFieldNext) {
    const int32_t code = CurrentField.companionChoice;
    if (code >= 1 && code < kOtherCreditCodes) sums[code] += CurrentField.amount;
  }
}

// ---- The federal worksheet ----

void FederalEstimate(PersonRecord& p, int64_t* E, int64_t* N, int32_t flags) {
  // The early returns below leave *E and *N as they were, so a caller has to start them at zero to
  // read "no estimate" from them.
  const YearParameters& y = YearParams;
  const int64_t* r = p.results;
  const int64_t repayment = r[kLine422SocialBenefitsRepayment];
  // The amounts of the line-476 detail; they also open the worksheet.
  const int64_t taxes = r[kLine420NetTax] + r[kLine428ProvTerritorialTax] + r[kLine432] + repayment;
  // The transfer to Quebec is taken off the federal credits because QuebecDefaults counts the same
  // amount among the Quebec deductions; without the minus sign it would be credited on both
  // returns.
  const int64_t credits = r[kLine441YukonFirstNations] - r[kQueLine454FederalTransfer] + r[kLine454RefundableItc] +
                          r[kLine479ProvincialCredits] + r[kLine437TotalIncomeTax] + r[kLine456RefundableCredits] +
                          r[kLine452MedicalSupplement] + r[kLine440RefundableAbatement];
  const int64_t owing = FloorAtZero(taxes - credits);
  // The line detail depends only on this year's amount owing. It is put out before the tests of
  // threshold and method, so it can appear where no estimate follows.
  if ((flags & kEstimateLineDetail) != 0 && owing > y.InstalmentDetailThreshold) {
    BeginFedLinePage(476);
    BeginGroup(476);
    PutAmount(501, r[kLine420NetTax]);
    PutAmount(502, repayment);
    PutAmount(503, r[kLine428ProvTerritorialTax]);
    PutAmount(504, r[kLine432]);
    PutAmount(505, taxes);
    PutAmount(506, r[kLine437TotalIncomeTax]);
    PutAmount(507, r[kQueLine454FederalTransfer]);
    PutAmount(508, r[kLine440RefundableAbatement]);
    PutAmount(509, r[kLine441YukonFirstNations]);
    PutAmount(510, r[kLine452MedicalSupplement]);
    PutAmount(511, r[kLine454RefundableItc]);
    PutAmount(512, r[kLine456RefundableCredits]);
    PutAmount(513, r[kLine479ProvincialCredits]);
    PutAmount2(514, 520, credits);
    PutAmount(515, owing);
    EndGroup(476);
  }

  const IncomeHistory h = ReadIncomeHistory(Slot());
  const int64_t P = h.netTaxOwed[kFederal];
  const int64_t threshold = FederalThreshold(p);
  // Either year above the threshold is enough to go on: P is last year's net tax owing, as the
  // history holds it.
  if (owing <= threshold && P <= threshold) return;
  const uint32_t method = p.IdNumbers[kIdValueInstalMethod];
  if (method != kMethodCurrentYear && method != kMethodEstimate && method != kMethodPriorYears) return;

  // Inputs A to K, each replaced by the person's estimate of its code.
  const Estimates est = ReadEstimates(Slot());
  // Tests given and not the amount, so an estimate of 0 overrides a calculated line.
  auto input = [&est](int code, int64_t amount) { return est.given[code] ? est.amount[code] : amount; };
  const bool quebecResident = p.IdNumbers[kIdValueProvResidence] == kProvinceQuebec;
  const int64_t A = input(1, r[kLine420NetTax]);
  const int64_t B = input(2, repayment);
  const int64_t C = input(3, r[kLine428ProvTerritorialTax]);
  const int64_t D = input(4, r[kLine432]);
  // The tax deducted comes from a different line for a Quebec resident, unless the person's own
  // estimate of code 5 replaces it.
  const int64_t Ein = input(5, quebecResident ? r[kLine439IncomeTaxDeducted] : r[kLine437TotalIncomeTax]);
  const int64_t F = input(6, r[kLine440RefundableAbatement] + r[kLine441YukonFirstNations]);
  const int64_t G = input(7, r[kLine452MedicalSupplement]);
  const int64_t H = input(8, r[kLine454RefundableItc]);
  const int64_t I = input(9, r[kLine456RefundableCredits]);
  const int64_t J = input(10, r[kLine479ProvincialCredits]);
  const int64_t K = input(11, r[kLine421CppContributionsPayable]);

  const int64_t tax = A + B + C + D;
  const int64_t allCredits = Ein + F + G + H + I + J;
  // This amount leaves out the contributions K and is not floored, so a refund stays negative. It
  // is returned through *N and ends up in the history as Net-Tax-Owed, the P of a later run.
  const int64_t net = tax - allCredits;
  const int64_t nto = net + K;
  const bool farmer = IsFarmer(p);
  const int64_t farmerAmount = farmer ? ApplyRate(nto, y.FarmerInstalmentShare) : 0;
  // Zero for a farmer, who therefore gets *E of 0 under methods 1 and 2; the farmer's amount
  // appears only on the worksheet.
  const int64_t quarter = farmer ? 0 : ApplyRate(nto, kQuarterShare);
  int64_t march = 0, rest = 0, september = 0, currentQuarter = 0;
  // Under method 3 *E is a yearly or half-yearly amount and not a quarterly one, and
  // CalcPersonInstalments does not copy it into the slots.
  if (method == kMethodPriorYears) {
    if (farmer) {
      *E = farmerAmount;
    } else {
      // March and June each take a quarter of last year's net tax, and the remainder of this
      // year's is halved. With P of 400000 above the threshold and nto of 500000, march is 100000,
      // rest 300000 and september 150000, while currentQuarter is 125000.
      march = P > threshold ? ApplyRate(P, kQuarterShare) : 0;
      rest = nto - march - march;
      *E = rest;
      september = ApplyRate(rest, kHalfShare);
      currentQuarter = ApplyRate(nto, kQuarterShare);
    }
  } else {
    *E = quarter;
  }
  *N = net;

  // *E and *N are already set at this point, so a call without the print flag returns the same
  // figures.
  if ((flags & kEstimatePrint) == 0) return;
  BeginPage(method == kMethodPriorYears ? "N40" : "S79", 0, 0);
  PutAmount(11, A);
  PutAmount(12, B);
  PutAmount(13, C);
  PutAmount(21, D);
  PutAmount2(10, 1, tax);
  PutAmount(14, Ein);
  PutAmount(15, F);
  PutAmount(16, G);
  PutAmount(17, H);
  PutAmount(18, I);
  PutAmount(19, J);
  PutAmount2(20, 2, allCredits);
  PutAmount(3, net);
  PutAmount(4, K);
  PutAmount(5, nto);
  if (method != kMethodPriorYears) {
    PutAmount(7, farmerAmount);
    PutAmount(6, quarter);
  } else if (farmer) {
    PutAmount(32, farmerAmount);
  } else {
    PutAmount(50, P);
    PutAmount(38, march);
    PutAmount(66, march);
    // The remainder is negative when the first two instalments exceed this year's total; the floor
    // applies to the printed field only.
    PutAmount(67, FloorAtZero(rest));
    PutAmount2(60, 69, FloorAtZero(september));
    PutAmount2(70, 71, currentQuarter);
  }
}

// ---- The Quebec worksheet ----

// Default Quebec amounts of the worksheet's codes: the lines of this
// year's return.  Codes the Quebec calculation keeps no amount for start
// at 0 (18, 22, 24 to 27, 33 and 34: the person's own estimates and other
// credits only).
//
// The refundable credits of TP-1 line 462 go under the codes that the
// line's detail gives them: 16 the medical expense credit (form 22000 line
// 48), 17 the supported persons credit, 19 the research credits, 20 the
// refund of form 25000 line 60 and 21 the credit of entry 473; 32 takes
// the adoption and infertility treatment credits, which have no code of
// their own here.  Code 15 is the QST rebate of line 459 and code 23 the
// credit of line 460, the credits the refund brings after the return;
// code 30 the additional taxes of line 443, owed beside the tax like the
// contributions of codes 28 and 29.
void QuebecDefaults(const PersonRecord& p, int64_t (&c)[kEstimCodes]) {
  const YearParameters& y = YearParams;
  const int64_t* r = p.results;
  // Codes not assigned below must be 0, because QuebecEstimate adds other credits onto some of
  // them and sums them all the same.
  std::fill(std::begin(c), std::end(c), 0);
  c[12] = r[kQueLine432];
  c[13] = r[kQueLine451TaxDeducted] + r[kQueLine454FederalTransfer];
  c[14] = r[kQueLine455ChildCare];
  c[15] = r[kQueLine459];
  c[16] = r[kQueForm22000Line48RefundableCreditMedical];
  c[17] = r[kResQueSupportedPersonsCredit];
  // Line 462 counts entry 808 only for a person who is not bankrupt.
  c[19] = r[kResQueResearchCredit] + (p.IdNumbers[kIdValueBankruptcy] == 0 ? r[kResEntry808] : 0);
  c[20] = r[kQueForm25000Line60];
  c[21] = r[kResEntry473];
  c[23] = r[kQueLine460];
  c[30] = r[kQueLine443IncreasedAdditTax];
  c[32] = r[kResQueAdoptionCredit] + r[kResQueInfertilityCredit];
  c[28] = r[kQueLine445QppContributionsPayable];
  c[29] = r[kQueLine354];
  // Only an amount strictly above the limit is halved; one equal to the limit is taken whole.
  c[35] = r[kQueLine456MemberCleared] > y.QueEstimateHalvedCreditAbove ? r[kQueLine456MemberCleared] / 2
                                                                        : r[kQueLine456MemberCleared];
  c[36] = r[kQueLine441];
  c[37] = r[kQueLine447];
  c[38] = r[kQueLine101EmploymentIncome];
  c[39] = r[kQueLine164BusinessIncomeTotal];
}

// Starts from the lines of the return, lets the person's estimates replace them, adds the other
// credits and then nets the two credit groups in turn. *N is set on every path, but *E only under
// methods 1 and 2 with nto above the threshold. The premium, the four quarterly amounts and the
// net tax are written to the results whatever the flags, and CalcPersonInstalments relies on that.
void QuebecEstimate(PersonRecord& p, int64_t* E, int64_t* N, int32_t flags) {
  const YearParameters& y = YearParams;
  int64_t* r = p.results;
  const uint32_t method = p.IdNumbers[kIdValueInstalMethod];
  int64_t c[kEstimCodes];
  QuebecDefaults(p, c);
  const Estimates est = ReadEstimates(Slot());
  for (int code = 12; code < kEstimCodes; ++code) {
    // Code 31 takes no estimate and enters none of the sums below.
    if (!est.given[code] || code == 31) continue;
    // Estimates of codes 36 to 39 count only under method 2; with the other methods the lines of
    // the return stand.
    if (code >= 36 && method != kMethodEstimate) continue;
    c[code] = est.amount[code];
  }
  if (est.given[39] && method == kMethodEstimate) c[39] = FloorAtZero(c[39]);
  int64_t other[kOtherCreditCodes];
  ReadOtherQuebecCredits(Slot(), other);
  // These amounts add to the default or the estimate of their code. They must come after the loop
  // above, where an estimate would otherwise overwrite them. List codes 2 and 6 are also used by
  // CalcPersonInstalments, apart from this worksheet.
  c[22] += other[1] + other[5];
  c[25] += other[2];
  c[18] += other[3];
  c[24] += other[7];
  c[27] += other[8];
  c[19] += other[9];
  c[26] += other[10];
  c[33] += other[12];

  const int64_t tax = c[12] + c[36] + c[37];
  const int64_t firstCredits = c[13] + c[14] + c[16] + c[17] + c[20] + c[21] + c[25] + c[32] + c[33] + c[34];
  // The first group can bring the tax down to zero but not below: tax of 10000 against credits of
  // 12000 gives 0, and the surplus 2000 is not carried into the second group.
  const int64_t net1 = FloorAtZero(tax - firstCredits);
  // Kept apart from the first group because the quarterly table below uses these credits up
  // quarter by quarter instead of spreading them evenly.
  const int64_t secondCredits = c[15] + c[18] + c[19] + c[22] + c[23] + c[24] + c[26] + c[27] + c[35];
  const int64_t net2 = FloorAtZero(net1 - secondCredits);
  // Employment income uses up the ceiling first. If the ceiling were 80000, employment income of
  // 50000 would leave 30000, and business income of 40000 would then bear the premium on 30000
  // only.
  const int64_t insurable = FloorAtZero(y.EstimateSelfEmpCeiling - c[38]);
  const int64_t premiumBase = std::min(insurable, c[39]);
  const int64_t premium = ApplyRate(premiumBase, y.EstimateSelfEmpRate);
  // Stored even when nothing is printed, since CalcPersonInstalments adds it to this year's Quebec
  // tax.
  r[kResQueEstimateSelfEmployPremium] = premium;
  const int64_t others = c[28] + c[29] + c[30];
  const int64_t nto = premium + others + net2;
  *N = nto;

  if ((flags & kEstimateLineDetail) != 0) {
    // A separate total for the detail test: it leaves out codes 34, 35 and 37, the premium and the
    // contributions, and is floored once at the end, so it can differ from nto.
    const int64_t owing = FloorAtZero(c[12] + c[36] - (firstCredits + secondCredits - c[34] - c[35]));
    if (owing > y.InstalmentDetailThreshold) {
      BeginQueLinePage(453);
      BeginGroup(453);
      const int64_t a = FloorAtZero(c[12]);
      PutAmount(511, a);
      PutAmount(512, c[36]);
      PutAmount(513, c[37]);
      PutAmount(514, a + c[36] + c[37]);
      EndGroup(453);
    }
  }

  const int64_t threshold = y.QueInstalmentThreshold;
  const bool farmer = IsFarmer(p);
  bool table = false;
  int64_t A[kQuarters] = {}, B[kQuarters] = {}, C[kQuarters] = {}, D[kQuarters] = {}, F[kQuarters] = {},
          G[kQuarters] = {}, H[kQuarters] = {};
  const bool currentYearMethod = method == kMethodCurrentYear || method == kMethodEstimate;
  if (currentYearMethod && nto > threshold) {
    if (farmer) {
      *E = ApplyRate(nto, y.FarmerInstalmentShare);
    } else if (secondCredits == 0) {
      *E = ApplyRate(nto, kQuarterShare);
    } else {
      // The credits of the second group are used up by the quarters in
      // turn: each quarter pays what the credits left over by the earlier
      // quarters do not cover.
      *E = 0;
      // *E stays 0 when the quarters differ, and CalcPersonInstalments then takes the four amounts
      // of H from the results.
      table = true;
      int64_t before = 0;
      // Example: net1 4000, second credits 1500 and others 400 give A of 1000 and G of 100 in each
      // quarter. The credits left (D) are 1500, 500, 0 and 0, so F is 0, 500, 1000 and 1000, and H
      // is 100, 600, 1100 and 1100. The H amounts add up to 2900, which is 4000 less 1500 plus
      // 400.
      for (int i = 0; i < kQuarters; ++i) {
        A[i] = ApplyRate(net1, kQuarterShare);
        B[i] = secondCredits;
        C[i] = before;
        D[i] = FloorAtZero(B[i] - C[i]);
        F[i] = FloorAtZero(A[i] - D[i]);
        G[i] = ApplyRate(others, kQuarterShare);
        H[i] = F[i] + G[i];
        // Advanced last, so that C holds the tax of the earlier quarters only; moved up, it would
        // use credits against the same quarter twice.
        before += A[i];
      }
    }
  }
  const int kQuarterly[kQuarters] = {kResQueQuarterlyInstalment0, kResQueQuarterlyInstalment1,
                                     kResQueQuarterlyInstalment2, kResQueQuarterlyInstalment3};
  // Written without the table as well, so zeros replace quarterly amounts left by an earlier run.
  for (int i = 0; i < kQuarters; ++i) r[kQuarterly[i]] = H[i];
  r[kResQueEstimatedNetTax] = table ? net1 : 0;

  // Method 3: the worksheet shows the prior-years option.
  int64_t P = 0, march = 0, rest = 0, september = 0, currentQuarter = 0, farmerAmount = 0;
  // These figures serve the printed page only; *E is not set for method 3.
  if (method == kMethodPriorYears) {
    P = ReadIncomeHistory(Slot()).netTaxOwed[kQuebec];
    if (farmer) {
      farmerAmount = ApplyRate(nto, y.FarmerInstalmentShare);
    } else {
      march = P > threshold ? ApplyRate(P, kQuarterShare) : 0;
      rest = nto - march - march;
      september = ApplyRate(rest, kHalfShare);
      currentQuarter = ApplyRate(nto, kQuarterShare);
    }
  }

  if ((flags & kEstimatePrint) == 0) return;
  if (method != kMethodCurrentYear && method != kMethodEstimate && method != kMethodPriorYears) return;
  // P is still 0 for methods 1 and 2, so there nto alone decides; under method 3 last year's net
  // tax can bring the page out as well.
  if (nto < threshold && P <= threshold) return;
  const bool priorYears = method == kMethodPriorYears;
  BeginPage(priorYears ? "N41" : "A79", 0, 0);
  PutAmount(1, c[12]);
  PutAmount(2, c[36]);
  // The two pages number their fields differently: field 3 is the amount of code 37 on N41 but the
  // total tax on A79.
  if (priorYears) {
    PutAmount(3, c[37]);
    PutAmount(4, tax);
  } else {
    PutAmount(300, c[37]);
    PutAmount(3, tax);
  }
  PutAmount(10, c[13]);
  PutAmount(11, c[14]);
  PutAmount(13, c[16]);
  PutAmount(14, c[17]);
  PutAmount(18, c[21]);
  PutAmount(80, c[20]);
  PutAmount(214, c[25]);
  PutAmount(87, c[32]);
  PutAmount(88, c[33]);
  PutAmount(89, c[34]);
  PutAmount2(225, 25, firstCredits);
  PutAmountAlways(150, net1);
  PutAmount(12, c[15]);
  PutAmount(100, c[23]);
  PutAmount(20, c[22]);
  PutAmount(15, c[18]);
  PutAmount(74, c[24]);
  PutAmount(21, c[27]);
  PutAmount(16, c[19]);
  PutAmount(23, c[35]);
  PutAmount2(224, 24, secondCredits);
  PutAmountAlways(30, net2);
  PutAmount(32, c[28]);
  PutAmount(33, c[29]);
  PutAmount(34, c[30]);
  if (priorYears) {
    PutAmount(132, c[38]);
    PutAmount(133, insurable);
    PutAmount(134, c[39]);
    PutAmount(135, premiumBase);
    PutAmount2(1370, 137, premium);
  } else {
    // The premium has a page of its own here, and the fields put after this point, down to the
    // quarterly table, follow its start. On N41 the premium stays on the same page.
    BeginPage("A67", 0, 0);
    PutAmount(320, c[38]);
    PutAmount(330, insurable);
    PutAmount(340, c[39]);
    PutAmount(350, premiumBase);
    PutAmount2(370, 3700, premium);
  }
  PutAmount(94, premium + others);
  if (!priorYears) {
    if (farmer) {
      PutAmountAlways(39, nto);
      PutAmountAlways(40, *E);
    } else if (table) {
      for (int i = 0; i < kQuarters; ++i) {
        const auto f = static_cast<uint16_t>(i);
        // The hundreds give the row and the last digit the quarter, counted from 0: D of the
        // second quarter is field 401.
        PutAmountAlways(100 + f, A[i]);
        PutAmountAlways(200 + f, B[i]);
        PutAmountAlways(300 + f, C[i]);
        PutAmountAlways(400 + f, D[i]);
        PutAmountAlways(500 + f, F[i]);
        PutAmountAlways(600 + f, G[i]);
        PutAmountAlways(700 + f, H[i]);
      }
    } else {
      PutAmountAlways(30, nto);
      PutAmountAlways(31, *E);
    }
    return;
  }
  PutAmount(35, nto);
  if (farmer) {
    PutAmount(72, farmerAmount);
    return;
  }
  PutAmount(50, P);
  PutAmount2(38, 66, march);
  PutAmount(67, FloorAtZero(rest));
  PutAmount2(60, 69, FloorAtZero(september));
  PutAmount2(70, 71, currentQuarter);
}

// ---- The instalments ----

struct ReturnSlots {
  int64_t s[kSlots] = {};
};

// Listed in slot order, as is the Quebec table below; CalcPersonInstalments copies slot i to entry
// i.
constexpr int kFedSlotEntries[kSlots] = {kResFedInstalment0, kResFedInstalment1, kResFedInstalment2,
                                         kResFedInstalment3, kResFedInstalment4, kResFedInstalment5};
constexpr int kQueSlotEntries[kSlots] = {kResQueInstalment0, kResQueInstalment1, kResQueInstalment2,
                                         kResQueInstalment3, kResQueInstalment4, kResQueInstalment5};

// Instal-Rec codes: the slot each replaces ({return, slot}); {-1, -1} for
// codes that replace nothing.
struct ReminderSlot {
  int32_t j;
  int32_t slot;
};
// Indexed by the code itself, so entries must keep their positions. Code 7, for example, is {1,
// 1}, the second Quebec instalment. The sixth slots stand apart from the rest, at code 13 for
// federal and code 16 for Quebec.
constexpr ReminderSlot kReminderSlots[] = {
    {-1, -1}, {0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 0}, {1, 1}, {1, 2},
    {1, 3},   {1, 4}, {-1, -1}, {-1, -1}, {0, 5}, {-1, -1}, {-1, -1}, {1, 5},
};

void ApplyReminders(int32_t slot, ReturnSlots (&S)[2]) {
  SectionCtxGuard guard;
  for (int32_t mode = kFieldRestart; GetField(slot, kVarInstalRec, mode) != 0; mode = kFieldNext) {
    const int32_t code = CurrentField.companionChoice;
    if (code < 0 || code >= static_cast<int32_t>(std::size(kReminderSlots))) continue;
    const ReminderSlot& to = kReminderSlots[code];
    // The amount replaces the slot even when it is 0, and a later entry of the same code replaces
    // an earlier one.
    if (to.j >= 0) S[to.j].s[to.slot] = CurrentField.amount;
  }
}

// Payments above the first two instalments lower the later ones, as the
// person chose.
void ApplyExcessPayments(uint32_t choice, int64_t firstPaid, int64_t secondPaid, ReturnSlots& S) {
  // Both excesses are measured before any slot changes. If nothing was due in a slot, the whole
  // payment counts as excess.
  const int64_t X = FloorAtZero(firstPaid - S.s[0]);
  const int64_t Y = FloorAtZero(secondPaid - S.s[1]);
  if (X == 0 && Y == 0) return;
  // With slots of 1000, a first payment of 1300 and a second of 1000, X is 300 and Y is 0. Choices
  // 1 and 11 lower the second slot to 700, choices 2 and 12 lower slots 1 to 3 to 900, and choices
  // 10 and 13 lower slots 2 and 3 to 850. Only the last pair uses Y. The two amounts shown beside
  // the quarters stay as they are.
  switch (choice) {
    case 1: case 11:
      S.s[1] = FloorAtZero(S.s[1] - X);
      break;
    case 2: case 12:
      for (int i = 1; i <= 3; ++i) S.s[i] = FloorAtZero(S.s[i] - X / 3);
      break;
    case 10: case 13:
      for (int i = 2; i <= 3; ++i) S.s[i] = FloorAtZero(S.s[i] - (X + Y) / 2);
      break;
    default:
      break;
  }
}

// Expects slots already rounded and total as their sum per return; a return whose total is 0 gets
// no group.
void WritePage(bool farmer, const ReturnSlots (&S)[2], const int64_t (&total)[2], const int64_t (&paid)[2][2]) {
  BeginPage("N42", 0, 0);
  if (farmer) {
    if (total[kFederal] != 0) {
      BeginGroup(2000);
      PutAmount(14, S[kFederal].s[kDecember]);
      EndGroup(2000);
    }
    if (total[kQuebec] != 0) {
      BeginGroup(2100);
      PutAmount(114, S[kQuebec].s[kDecember]);
      EndGroup(2100);
    }
    return;
  }
  for (int32_t j = kFederal; j <= kQuebec; ++j) {
    if (total[j] == 0) continue;
    const uint16_t base = j == kFederal ? 0 : 100;
    const uint16_t group = j == kFederal ? 1000 : 1100;
    const int64_t* s = S[j].s;
    BeginGroup(group);
    // The federal quarterly fields are 41 to 44, the Quebec ones 101 to 104.
    const uint16_t quarters = j == kFederal ? 41 : 101;
    for (int i = 0; i < kQuarters; ++i) PutAmount(static_cast<uint16_t>(quarters + i), s[i]);
    if (j == kFederal) {
      PutAmount(6, s[4]);
      PutAmount(7, s[5]);
      PutAmount(45, s[0] + s[1] + s[2] + s[3]);
      PutAmount(8, s[4] + s[5]);
    } else {
      PutAmount(106, s[4]);
      PutAmount(107, s[5]);
      PutAmount(105, s[0] + s[1] + s[2] + s[3]);
      PutAmount(108, s[4] + s[5]);
    }
    // Payments are rounded like the slots, so the differences in fields 31 and 32 are whole
    // dollars. They are negative when more was paid than is due, and they are shown only where a
    // payment exists.
    const int64_t first = RoundUpToDollar(paid[j][0]);
    const int64_t second = RoundUpToDollar(paid[j][1]);
    PutAmount(static_cast<uint16_t>(base + 21), first);
    PutAmount(static_cast<uint16_t>(base + 22), second);
    if (paid[j][0] != 0) PutAmount(static_cast<uint16_t>(base + 31), s[0] - first);
    if (paid[j][1] != 0) PutAmount(static_cast<uint16_t>(base + 32), s[1] - second);
    EndGroup(group);
  }
}

void CalcPersonInstalments(int32_t slot) {
  // Must come first: the estimates take their person from the current selection and not from slot.
  SelectPerson(slot);
  PersonRecord& p = PersonSlots[slot];
  int64_t* r = p.results;
  const uint32_t method = p.IdNumbers[kIdValueInstalMethod];
  const bool quebecFiler = p.QuebecReturn != 0;
  const int32_t lastReturn = quebecFiler ? kQuebec : kFederal;

  // Other Quebec credits of codes 2 and 6, and form 25000 line 60.
  int64_t other[kOtherCreditCodes];
  ReadOtherQuebecCredits(slot, other);
  const int64_t otherQuebecCredits = other[2] + other[6] + r[kQueForm25000Line60];

  int64_t E[2] = {0, 0};
  int64_t N[2] = {0, 0};
  if (method != kMethodNone) {
    // The jurisdiction is set to match the return being estimated and goes back to 0 for the steps
    // that follow. CalcInstalments restores the value from before the run.
    ReturnJurisdiction = 0;
    CalcInstalmentEstimate(kFederal, &E[kFederal], &N[kFederal], kEstimatePrint);
    if (quebecFiler) {
      ReturnJurisdiction = 1;
      CalcInstalmentEstimate(kQuebec, &E[kQuebec], &N[kQuebec], kEstimatePrint);
      ReturnJurisdiction = 0;
    }
  }

  const bool farmer = IsFarmer(p);
  const int64_t threshold[2] = {Threshold(p, kFederal), Threshold(p, kQuebec)};

  // This year's tax payable and credits.
  IncomeHistory h = ReadIncomeHistory(slot);
  // Index 0 of the history now takes this year's figures, so that the loop below can treat the
  // years alike; the same figures go into the new history record.
  h.tax[kFederal][0] = FloorAtZero(r[kLine435TotalPayable] - r[kResCopyEmploymentInsuranceRepayment]);
  // Instalments already paid and the overpayments are taken back out of the total credits. Left
  // in, the instalments paid this year would lower the next ones.
  h.deducted[kFederal][0] = FloorAtZero(r[kLine482TotalCredits] - (r[kLine457EmployeeGstHst] +
                                                                   r[kLine476InstalmentsPaid] +
                                                                   r[kLine450EiOverpayment] +
                                                                   r[kLine448CppOverpayment]));
  // Reads the premium that QuebecEstimate stored, so the estimate has to run before this line.
  h.tax[kQuebec][0] = r[kResQueEstimateSelfEmployPremium] - r[kQueLine442FirstAdvAgePers] - r[kQueLine441] -
                      r[kQueLine438TaxYear] + r[kQueLine450Total];
  h.deducted[kQuebec][0] =
      FloorAtZero(r[kQueLine465TotalPaymentsCredits] -
                  (r[kQueLine459] + r[kQueLine453] + r[kQueLine456MemberCleared] + r[kQueLine452QppOverpayment] +
                   r[kQueLine460] + otherQuebecCredits));
  h.pension[kFederal][0] = h.pension[kQuebec][0] = 0;

  // Without last year's record, or for a farmer without both years, method 3 falls back to the
  // current-year calculation below.
  const bool incomplete = !h.present[1] || (farmer && !h.present[2]);

  ReturnSlots S[2];
  int64_t nto[2] = {0, 0};
  // For a person without a Quebec return the Quebec slots and nto stay 0.
  for (int32_t j = kFederal; j <= lastReturn; ++j) {
    nto[j] = h.tax[j][0] - h.pension[j][0] - h.deducted[j][0];
    const int64_t B = FloorAtZero(h.tax[j][0] - h.deducted[j][0]);
    int64_t* s = S[j].s;
    if (method == kMethodCurrentYear || (method == kMethodPriorYears && incomplete)) {
      if (nto[j] > threshold[j]) {
        if (farmer) {
          s[kDecember] = ApplyRate(B, YearParams.FarmerInstalmentShare);
        } else {
          // Nothing falls in the first two quarters here: a B of 200000 gives 100000 in each of
          // the last two and 50000 in each of the two amounts beside them.
          s[2] = s[3] = B / 2;
          s[4] = s[5] = B / 4;
        }
      }
    } else if (method == kMethodPriorYears) {
      const int64_t lastYear = h.tax[j][1] - h.deducted[j][1] - h.pension[j][1];
      if (farmer) {
        // A farmer under method 3 pays only when both this year and last year exceed the
        // threshold.
        if (nto[j] > threshold[j] && lastYear > threshold[j])
          s[kDecember] = ApplyRate(B, YearParams.FarmerInstalmentShare);
      } else {
        // The first two quarters rest on last year and the last two make up the difference. With
        // last year's net tax at 400000 and B at 600000, the slots are 100000, 100000, 200000 and
        // 200000, which add up to B.
        if (h.netTaxOwed[j] > threshold[j]) s[0] = s[1] = h.netTaxOwed[j] / 4;
        if (nto[j] > threshold[j]) {
          s[2] = s[3] = FloorAtZero(B / 2 - s[0]);
          s[4] = s[5] = B / 4;
        }
      }
    }
  }
  // Clears the calculated slots before the reminders are applied, so reminder amounts still count
  // for such a person.
  if (p.status != 0) S[0] = S[1] = ReturnSlots{};
  ApplyReminders(slot, S);

  // Comes after the reminders, so the choice of no instalments overrides them too.
  if (method == kMethodNone) {
    S[0] = S[1] = ReturnSlots{};
  } else if (!farmer) {
    // Each return's own estimate, where it gives one, replaces its slots.
    for (int32_t j = kFederal; j <= kQuebec; ++j) {
      if (E[j] == 0) continue;
      // Fills all six slots, replacing reminder amounts as well. Method 2 needs no threshold test
      // here because an estimate below the threshold leaves E at 0.
      if ((method == kMethodCurrentYear && nto[j] > threshold[j]) || method == kMethodEstimate)
        std::fill(std::begin(S[j].s), std::end(S[j].s), E[j]);
    }
  }
  // Covers the Quebec estimate with unequal quarters, which leaves E at 0 and its amounts in the
  // results; a quarter of the stored net tax goes to the two remaining slots.
  if (E[kQuebec] == 0 && !farmer && (method == kMethodCurrentYear || method == kMethodEstimate)) {
    S[kQuebec].s[0] = r[kResQueQuarterlyInstalment0];
    S[kQuebec].s[1] = r[kResQueQuarterlyInstalment1];
    S[kQuebec].s[2] = r[kResQueQuarterlyInstalment2];
    S[kQuebec].s[3] = r[kResQueQuarterlyInstalment3];
    S[kQuebec].s[4] = S[kQuebec].s[5] = DivideByRate(r[kResQueEstimatedNetTax], kQuarterDivisor);
  }

  // Indexed by return, then by first or second payment.
  const int64_t paid[2][2] = {{r[kResInstalmentsPaidCompanion5], r[kResInstalmentsPaidCompanion8]},
                              {r[kResInstalmentsPaidCompanion7], r[kResInstalmentsPaidCompanion9]}};
  // Runs after the slots have their final source and before rounding, so the excess is measured
  // against the amounts really asked for.
  if (!farmer && (paid[0][0] != 0 || paid[0][1] != 0 || paid[1][0] != 0 || paid[1][1] != 0)) {
    const uint32_t choice = p.IdNumbers[kIdValueInstExceed];
    for (int32_t j = kFederal; j <= kQuebec; ++j) ApplyExcessPayments(choice, paid[j][0], paid[j][1], S[j]);
  }

  int64_t total[2] = {0, 0};
  for (int32_t j = kFederal; j <= kQuebec; ++j) {
    for (int64_t& v : S[j].s) {
      // The total adds the rounded values, so it agrees with the sums that WritePage prints.
      v = RoundUpToDollar(v);
      total[j] += v;
    }
  }
  if (method != kMethodNone && (total[kFederal] != 0 || total[kQuebec] != 0)) WritePage(farmer, S, total, paid);

  for (int i = 0; i < kSlots; ++i) {
    r[kFedSlotEntries[i]] = S[kFederal].s[i];
    r[kQueSlotEntries[i]] = S[kQuebec].s[i];
  }

  // The record of this year in next year's income history.
  AddHistGroup(slot, kSectionIncomeHistory);
  // The items belong to the group opened just above and closed by the call with -1, so additions
  // must stay between the two.
  AddHistInt(slot, kVarIncomeHist, TaxYear);
  AddHistAmount(slot, kVarNetIncomeHist, r[kLine236NetIncome], kSubCodeQuebec, r[kQueLine275NetIncome]);
  AddHistAmount(slot, kVarTaxPayable, h.tax[kFederal][0], kSubCodeQuebec, h.tax[kQuebec][0]);
  AddHistAmount(slot, kVarTaxDeducted, h.deducted[kFederal][0], kSubCodeQuebec, h.deducted[kQuebec][0]);
  // ReadIncomeHistory returns these two amounts as netTaxOwed once the record is a year old, and
  // method 3 bases the first two instalments on them.
  AddHistAmount(slot, kVarNetTaxOwed, N[kFederal], kSubCodeQuebec, N[kQuebec]);
  AddHistInt(slot, kVarProvinceHist, static_cast<int32_t>(p.IdNumbers[kIdValueProvResidence]));
  if (quebecFiler) AddHistAmount(slot, kVarQppPayable, h.pension[kQuebec][0], 0, 0);
  else AddHistAmount(slot, kVarCppPayable, h.pension[kFederal][0], 0, 0);
  AddHistGroup(slot, -1);
}

}  // namespace

// Amounts below 99 cents, negative ones included, become 0; anything else goes up to the next
// whole dollar. So 98 gives 0, 99 gives 100, 12300 stays and 12301 gives 12400.
int64_t RoundUpToDollar(int64_t amount) {
  if (amount < kSmallestInstalment) return 0;
  const int64_t cents = amount % 100;
  return cents == 0 ? amount : amount - cents + 100;
}

// Either pointer may be null when the caller does not need that figure. The kind argument carries
// the print and detail flags, and every mode other than kQuebec runs the federal worksheet.
// Without an estimate the targets may stay untouched, so callers set them to 0 first.
void CalcInstalmentEstimate(int32_t mode, int64_t* amount, int64_t* second, int32_t kind) {
  int64_t unusedE = 0, unusedN = 0;
  int64_t* E = amount ? amount : &unusedE;
  int64_t* N = second ? second : &unusedN;
  PersonRecord& p = CurrentRecord();
  if (p.status == kStatusChanged) return;
  if (mode == kQuebec) QuebecEstimate(p, E, N, kind);
  else FederalEstimate(p, E, N, kind);
}

void CalcInstalments() {
  const int32_t saved = ReturnJurisdiction;
  // The second slot is worked out only for a couple; each pass changes ReturnJurisdiction, hence
  // the saved copy around the loop.
  for (int32_t slot = 0; slot <= (CoupleFlag == 1 ? 1 : 0); ++slot) CalcPersonInstalments(slot);
  ReturnJurisdiction = saved;
}
