// The carry-forward builder: the current person's next-year history record,
// step by step in the order next year's input expects them.
#include "investments/carryforward.h"

#include <cstdint>
#include <cstring>

#include "clientdata/fieldreader.h"
#include "clientdata/recitem.h"
#include "common/dates.h"
#include "common/idtext.h"  // ProvinceSubCode
#include "common/money.h"
#include "common/settings.h"  // TaxYear
#include "investments/capamounts.h"
#include "investments/history.h"
#include "person/capgaintotals.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/schedules/quea39.h"
#include "quebec/schedules/workpremium.h"

namespace {

constexpr uint16_t kVarQuebecValue = 9951;
constexpr int32_t kPeriodBaseYear = 1983;

// Person and status.
constexpr uint16_t kVarProvResidence = 703;
constexpr uint16_t kVarStatus = 701;
constexpr int kIdValueStatusCode = 49;

// Tuition and student loan interest (section 11).
constexpr int32_t kSectionTuition = 11;
constexpr uint16_t kVarTuitionEdu = 14367;
constexpr uint16_t kVarTuitionCf = 13979;
constexpr uint16_t kVarLoanIntCf = 14032;
constexpr uint16_t kVarLoanInterest = 14031;
constexpr int kLoanAges = 15;        // ages 0 to 14
constexpr int kLoanSharedAges = 8;   // ages 0 to 7 are shared out; older ones kept as read
constexpr int32_t kLoanFirstCode = 15;

// Rebates and single amounts.
constexpr uint16_t kVarGstRebateInc = 12768;
constexpr uint16_t kVarQstRebateInc = 12889;
constexpr uint16_t kVarRespHist = 14329;
constexpr uint16_t kVarQDrugInsurCf = 14569;

// Cumulative net investment loss (section 63).
constexpr int32_t kSectionCnil = 63;
constexpr uint16_t kVarCnilExpCf = 12157;
constexpr uint16_t kVarCnilQuebec = 13718;
constexpr uint16_t kVarCnilIncCf = 12158;

// Capital gains reserves (section 40).
constexpr int32_t kSectionReserves = 40;
constexpr uint16_t kVarCapReserves = 12633;
constexpr uint16_t kVarAtOpening = 12224;

// Investment tax credit (sections 58 and 98).
constexpr int32_t kSectionItc = 58;
constexpr uint16_t kVarItcCf = 12106;
constexpr uint16_t kVarAmountItcf = 12107;
constexpr int32_t kSectionResourcePool = 98;
constexpr uint16_t kVarResourcePool = 12522;
constexpr uint16_t kVarItcPriorYr = 14398;
constexpr int kItcAges = 11;        // ages 0 to 10
constexpr int kItcCarriedAges = 10;  // ages 0 to 9 go on to next year

// Death allowance, slips, deferred stock options.
constexpr uint16_t kVarDeathAllow = 13546;
constexpr int32_t kSectionSlip = 92;
constexpr uint16_t kVarTSlip = 12461;
constexpr uint16_t kVarNameT = 12458;
constexpr uint16_t kVarQDefStock = 14619;

constexpr uint32_t kPreBankruptcy = 1;

int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }

// Step 3: unused tuition and student loan interest.
void CarryTuitionAndLoans() {
  const int32_t person = Slot();
  const PersonRecord& p = CurrentRecord();
  const int64_t* r = p.results;
  const uint32_t province = p.IdNumbers[kIdValueProvResidence];
  const bool quebecResident = province == 1;
  const int64_t tf = r[kResTuitionEducationAmountCarriedForward];
  const int64_t tp = quebecResident ? r[kQueForm33000Line40TuitionCarriedForward] : r[kResProvTuitionCarriedForwardNext];
  int64_t lf = r[kResStudentLoanInterestCarriedForward];
  int64_t lq = r[kQueForm33000Line62InterestCarriedForward];

  int64_t loanFed[kLoanAges] = {};
  int64_t loanQue[kLoanAges] = {};
  if (lf != 0 || lq != 0) {
    for (bool found = GetSection(person, kSectionTuition, kSectionFirst); found;
         found = GetSection(person, kSectionTuition, kSectionNext)) {
      if (GetField(person, kVarLoanInterest, kFieldRestart | kFieldInSection) != 0) {
        loanFed[0] = CurrentField.amount;
        loanQue[0] = CurrentField.secondAmount;
      }
      for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kVarLoanIntCf, mode) != 0;
           mode = kFieldNext | kFieldInSection) {
        const int32_t code = CurrentField.companionChoice;
        const int64_t age = static_cast<int64_t>(TaxYear) - kPeriodBaseYear - code;
        if (code < kLoanFirstCode || age < 0 || age >= kLoanAges) continue;
        loanFed[age] = CurrentField.amount;
        loanQue[age] = CurrentField.secondAmount;
      }
    }
    // What is left to carry keeps the newest balances.
    int64_t* f = loanFed;
    CapAmountsByTotal(&lf, {&f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6], &f[7]});
    if (p.QuebecReturn != 0) {
      int64_t* q = loanQue;
      CapAmountsByTotal(&lq, {&q[0], &q[1], &q[2], &q[3], &q[4], &q[5], &q[6], &q[7]});
    }
    static_assert(kLoanSharedAges == 8, "the list above shares ages 0 to 7");
  }
  if (tf == 0 && tp == 0 && r[kResStudentLoanInterestCarriedForward] == 0 &&
      r[kQueForm33000Line62InterestCarriedForward] == 0)
    return;
  AddHistGroup(person, kSectionTuition);
  AddHistInt(person, kVarTuitionEdu, 1);
  if (tf != 0 || tp != 0)
    AddHistAmount(person, kVarTuitionCf, tf, ProvinceSubCode(static_cast<int>(province)), tp);
  for (int age = 0; age < kLoanAges; ++age)
    AddHistAmountInt(person, kVarLoanIntCf, loanFed[age], kVarQuebecValue, loanQue[age],
                     TaxYear - age - kPeriodBaseYear);
  AddHistGroup(person, -1);
}

// Step 4: rebates to report as income and other single amounts.
void CarryRebates() {
  const int32_t person = Slot();
  const PersonRecord& p = CurrentRecord();
  const int64_t* r = p.results;
  const int64_t gst = PositiveDiff(r[kLine457EmployeeGstHst], r[kResEmploymentExpenseRebate]);
  const bool quebecRebate = p.IdNumbers[kIdValueProvResidence] == 1 && r[kResQueGstRebateIncome] != kEmptyAmount;
  if (quebecRebate) AddHistAmount(person, kVarGstRebateInc, gst, kVarQuebecValue, r[kResQueGstRebateIncome]);
  else AddHistAmount(person, kVarGstRebateInc, gst, 0, 0);
  AddHistAmount(person, kVarQstRebateInc, r[kResQstRebateIncome], kVarQuebecValue, r[kResQstRebateIncomeSecond]);
  AddHistAmount(person, kVarRespHist, r[kResRespHistoryFed], kVarQuebecValue, r[kResRespHistoryQue]);
  const int64_t drug = PositiveDiff(r[kQueLine447], r[kResQueDrugInsuranceResidency]);
  if (drug != 0) AddHistAmountInt(person, kVarQDrugInsurCf, drug, 0, 0, 2);
  else AddHistAmountInt(person, kVarQDrugInsurCf, r[kQueLine447], 0, 0, 1);
}

// Step 6: cumulative net investment loss.
void CarryCnil() {
  const int32_t person = Slot();
  const int64_t* r = CurrentRecord().results;
  const int64_t expense = r[kResCnilExpenseTotal];
  const int64_t quebec = r[kResQueCumulativeNetInvestLoss];
  const int64_t income = r[kResCnilIncomeTotal];
  if (expense == 0 && quebec == 0 && income == 0) return;
  AddHistGroup(person, kSectionCnil);
  AddHistAmount(person, kVarCnilExpCf, expense, 0, 0);
  AddHistAmount(person, kVarCnilQuebec, quebec, 0, 0);
  AddHistAmount(person, kVarCnilIncCf, income, 0, 0);
  AddHistGroup(person, -1);
}

// Step 7: capital gains reserves of the kinds next year reads.
void CarryReserves() {
  const int32_t person = Slot();
  const CapGainsArea& a = CurrentRecord().CapArea;
  const struct {
    int32_t kind;
    int slot;
    int position;
  } kReserves[] = {{2, 4, 4}, {3, 1, 1}, {4, 6, 6}, {9, 5, 5}, {12, 3, 3}, {14, 2, 2}};
  for (const auto& k : kReserves) {
    const int64_t federal = a.CapReserveBySlot[0][k.slot] + a.ReserveClosing[0][k.position];
    const int64_t quebec = a.CapReserveBySlot[1][k.slot] + a.ReserveClosing[1][k.position];
    if (federal == 0 && quebec == 0) continue;
    AddHistGroup(person, kSectionReserves);
    AddHistInt(person, kVarCapReserves, k.kind);
    AddHistAmount(person, kVarAtOpening, federal, kVarQuebecValue, quebec);
    AddHistGroup(person, -1);
  }
}

// Step 9: investment tax credit by year and kind, and the credit of earlier
// years that the resource pool carries.
void CarryInvestmentTaxCredit() {
  const int32_t person = Slot();
  int64_t* r = CurrentRecord().results;
  const int32_t year = TaxYear;
  int64_t table[kItcAges][3] = {};  // [age][kind 1 or 2]
  if (r[kResInvestTaxCreditCarriedForward] != 0) {
    for (bool found = GetSection(person, kSectionItc, kSectionFirst); found;
         found = GetSection(person, kSectionItc, kSectionNext)) {
      if (GetField(person, kVarItcCf, kFieldRestart | kFieldInSection) == 0) continue;
      const int64_t age = static_cast<int64_t>(year) - CurrentField.integer;
      if (age < 1 || age > 10) continue;
      for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kVarAmountItcf, mode) != 0;
           mode = kFieldNext | kFieldInSection) {
        const int32_t kind = CurrentField.companionChoice;
        if (kind == 1 || kind == 2) table[age][kind] = CurrentField.amount;
      }
    }
  }
  const int64_t a1 = r[kResItcRefundableA1];
  const int64_t a2 = r[kResItcRefundableA2];
  const int64_t refundable = r[kLine454RefundableItc];
  const int64_t c = r[kResItcCurrentExpenditures];
  int64_t k = r[kResInvestTaxCreditBalanceCarried];
  const int64_t claimed = r[kLine412InvestTaxCredit];

  const int64_t m = c < a2 ? c : a2;
  table[0][2] = PositiveDiff(c, m);
  table[0][1] = PositiveDiff(PositiveDiff(a1, refundable), PositiveDiff(a2, c));
  int64_t s0 = 0;
  for (int age = 0; age < kItcAges; ++age) s0 += table[age][2];

  // The carry-forward keeps the newest credits, kind 1 before kind 2, of
  // the ten years it can still carry; the credit of age 10 stays as read,
  // for the part of it that expires unused.
  for (int age = 0; age < kItcCarriedAges; ++age) CapAmountsByTotal(&k, {&table[age][1], &table[age][2]});

  const int64_t x = PositiveDiff(table[kItcCarriedAges][2], claimed);
  int64_t s1 = 0;
  for (int age = 0; age < kItcCarriedAges; ++age) s1 += table[age][2];
  const int64_t prior = m + PositiveDiff(PositiveDiff(s0, s1), x);

  // What is written for the ten latest years is what the carry-forward
  // entry holds for next year, beside any part the yearly table could not
  // place (the credit of age 10 expires).
  for (int age = 0; age < kItcCarriedAges; ++age) {
    if (table[age][1] == 0 && table[age][2] == 0) continue;
    AddHistGroup(person, kSectionItc);
    AddHistInt(person, kVarItcCf, year - age);
    AddHistAmountInt(person, kVarAmountItcf, table[age][1], 0, 0, 1);
    AddHistAmountInt(person, kVarAmountItcf, table[age][2], 0, 0, 2);
    AddHistGroup(person, -1);
    k += table[age][1] + table[age][2];
  }
  r[kResInvestTaxCreditBalanceCarried] = k;
  if (prior != 0) {
    AddHistGroup(person, kSectionResourcePool);
    AddHistInt(person, kVarResourcePool, 1);
    AddHistAmount(person, kVarItcPriorYr, prior, 0, 0);
    AddHistGroup(person, -1);
  }
}

// Step 16: the names of the slips of kinds 1, 6, 3 and 12.
void CarrySlipNames() {
  const int32_t person = Slot();
  for (bool found = GetSection(person, kSectionSlip, kSectionFirst); found;
       found = GetSection(person, kSectionSlip, kSectionNext)) {
    if (GetField(person, kVarTSlip, kFieldRestart | kFieldInSection) == 0) continue;
    const int32_t kind = CurrentField.integer;
    if (kind != 1 && kind != 6 && kind != 3 && kind != 12) continue;
    char name[kFieldTextCopy] = "";
    if (GetField(person, kVarNameT, kFieldRestart | kFieldInSection) != 0)
      std::memcpy(name, CurrentField.text, sizeof name);
    AddHistGroup(person, kSectionSlip);
    AddHistInt(person, kVarTSlip, kind);
    AddHistRecord(person, kVarNameT, name);
    AddHistGroup(person, -1);
  }
}

}  // namespace

void BuildCarryForwards() {
  const int32_t savedJurisdiction = ReturnJurisdiction;
  const int32_t person = Slot();
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;

  // 1-2. The flagged input, the province and the status.
  CopyHist();
  ReturnJurisdiction = 0;
  AddHistInt(person, kVarProvResidence, static_cast<int32_t>(p.IdNumbers[kIdValueProvResidence]));
  AddHistInt(person, kVarStatus, static_cast<int32_t>(p.IdNumbers[kIdValueStatusCode]));

  // 3-4. Tuition and loans (not for the return before a bankruptcy), rebates.
  if (p.IdNumbers[kIdValueBankruptcy] != kPreBankruptcy) CarryTuitionAndLoans();
  CarryRebates();

  // 5-8. Losses, cumulative net investment loss, reserves.
  CarryNonCapitalLosses(kCarryHistory);
  CarryCnil();
  CarryReserves();
  CarryNetCapitalLosses(kCarryHistory);

  // 9-11. Investment tax credit, Quebec investments, capital gains history.
  CarryInvestmentTaxCredit();
  CarryQuebecInvestments();
  BuildCapGainsHistory();

  // 12. Assets.
  CarryAssets();

  // 13-14. Death allowance; provincial and foreign credits.  The federal
  // allowance left is what line 130 did not use of Death-Allow on this
  // year's death benefits; the Quebec one the Quebec income stage leaves.
  r[kResDeathAllowanceFed] = PositiveDiff(r[kExtDeathAllow], r[kResDeathBenefitAmount]);
  AddHistAmount(person, kVarDeathAllow, r[kResDeathAllowanceFed], kVarQuebecValue, r[kResDeathAllowanceQue]);
  CarryProvincialCredits();

  // 15-16. Vehicles, slip names.
  CarryVehicles();
  CarrySlipNames();

  // 17. Medical expenses of next year's period.
  CarryLateMedicalExpenses();

  // 18. Quebec deferred stock options.
  AddHistAmountInt(person, kVarQDefStock, r[kResQueDeferredStockOption1], 0, 0, 1);
  AddHistAmountInt(person, kVarQDefStock, r[kResQueDeferredStockOption2], 0, 0, 2);

  // The Quebec forms that keep carry-forwards of their own write them on
  // the Quebec figures.
  if (p.QuebecReturn != 0) {
    constexpr uint32_t kHistoryBranch = 0x20;
    ReturnJurisdiction = 1;
    outQueA39(kHistoryBranch);
    if (p.IdNumbers[kIdValueBankruptcy] != kPreBankruptcy) outQueAB0AB1(kHistoryBranch);
  }
  ReturnJurisdiction = savedJurisdiction;
}
