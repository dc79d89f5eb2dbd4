// The provincial and territorial credits carried to next year (section 76,
// one instance per province and credit), the foreign business credits and
// the pre-bankruptcy amounts.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"  // PreBankruptAmount
#include "common/memfile.h"
#include "common/money.h"
#include "common/settings.h"  // TaxYear
#include "investments/carryforward.h"
#include "investments/history.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/lsvc.h"
#include "provincial/provinces/britishcolumbia.h"
#include "provincial/provinces/manitoba.h"
#include "provincial/provstate.h"
#include "quebec/schedules/workpremium.h"
#include "specialforms/foreignlisting.h"

namespace {

constexpr int32_t kSectionProvCredit = 76;
constexpr uint16_t kVarProvCredit = 14284;
constexpr uint16_t kVarEquityCrCf = 14306;
constexpr uint16_t kVarEmployeeCf = 14269;
constexpr uint16_t kVarVentCapCf = 14274;
constexpr uint16_t kVarEquityCreditCf = 14276;
constexpr uint16_t kVarLogTaxCf = 14271;
constexpr uint16_t kVarSbItcCf = 14275;
constexpr uint16_t kVarPostSecCf = 14294;
constexpr uint16_t kVarSspProvCf = 14273;
constexpr uint16_t kVarRoyaltyRebCf = 14272;

constexpr uint32_t kHistoryMode = 0x20;
constexpr int32_t kForeignBlocks = 13;
constexpr int32_t kPeriodBaseYear = 1983;
constexpr int32_t kFirstYearCode = 15;
constexpr int kYukonAges = 5;  // ages 0 to 4
constexpr int32_t kMostPriorYears = 7;  // the longest carry-forward by year (Northwest Territories)
constexpr uint32_t kPreBankruptcy = 1;
constexpr int32_t kPreBankruptcyBuffer = 2;
constexpr int32_t kQuebec = 1;
// The amounts the return before a bankruptcy keeps for the return after it
// (PreBankruptAmount information and line codes).
constexpr int32_t kAddStored = 1;
constexpr int32_t kFederalMedicalInfo = 15;
constexpr int32_t kQuebecMedicalInfo = 16;
constexpr int32_t kMedicalExpensesLine = 85;
constexpr int32_t kWorkIncomeLine = 95;
constexpr int32_t kClosingInfo = -1;

int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }
int64_t R(int entry) { return CurrentRecord().results[entry]; }

struct CreditAmount {
  uint16_t variable;
  int entry;
};

// One instance of a province: ProvCredit and each amount that is not 0
// with the tax year; nothing when all are 0.
void WriteInstance(int32_t province, std::initializer_list<CreditAmount> amounts) {
  bool any = false;
  for (const CreditAmount& a : amounts) any = any || R(a.entry) != 0;
  if (!any) return;
  const int32_t person = Slot();
  AddHistGroup(person, kSectionProvCredit);
  AddHistInt(person, kVarProvCredit, province);
  for (const CreditAmount& a : amounts) AddHistAmountInt(person, a.variable, R(a.entry), 0, 0, TaxYear);
  AddHistGroup(person, -1);
}

// A credit kept by year of origin.  The balances of the prior years come
// from the province's own instances (an instance without a province code
// is the residence's; the same variable holds other provinces' balances,
// which those provinces carry); this year's credit takes the slot of the
// tax year; what was used this year comes off the oldest first.  The
// balances left form one instance of the province, written only when one
// remains.  A balance of a year before the prior years, or of a later
// year, is not read.
void WriteAgedInstance(int32_t province, uint16_t variable, int entryCurrent, int entryUsed, int32_t priorYears) {
  const int32_t person = Slot();
  const int32_t n = std::clamp(priorYears, 0, kMostPriorYears);
  const int32_t firstYear = TaxYear - n;  // slot i holds the year firstYear + i, slot n the tax year
  int64_t byYear[kMostPriorYears + 1] = {};
  provstate::ForEachCreditSection([&](int32_t jurisdiction) {
    if (jurisdiction != province) return;
    provstate::ForEachSectionItem(variable, [&](const FieldValue& f) {
      const int64_t slot = static_cast<int64_t>(f.companionInteger) - firstYear;
      if (slot >= 0 && slot <= n) byYear[slot] += f.amount;
    });
  });
  byYear[n] = R(entryCurrent);

  int64_t used = R(entryUsed);
  bool remains = false;
  for (int32_t i = 0; i <= n; ++i) {
    const int64_t part = std::min(byYear[i], used);
    byYear[i] = PositiveDiff(byYear[i], part);
    used = PositiveDiff(used, part);
    remains = remains || byYear[i] != 0;
  }
  if (!remains) return;
  AddHistGroup(person, kSectionProvCredit);
  AddHistInt(person, kVarProvCredit, province);
  for (int32_t i = 0; i <= n; ++i)
    if (byYear[i] != 0) AddHistAmountInt(person, variable, byYear[i], 0, 0, firstYear + i);
  AddHistGroup(person, -1);
}

// The records that PreBankruptAmount collected in its own buffer (section
// 15, which the return after the bankruptcy starts from) join the record
// that is stored, entry by entry and in their order.
void JoinPreBankruptcyRecord() {
  const int32_t person = Slot();
  const int32_t selected = CurrentHistBuffer;
  SelectHistBuffer(kPreBankruptcyBuffer);
  cMemFile* file = HistBuffer(person, false);
  std::vector<unsigned char> bytes;
  if (file && file->Size() != 0) {
    bytes.resize(file->Size());
    const int32_t got = file->Read(bytes.data(), 0, file->Size(), file->Size());
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
  }
  SelectHistBuffer(0);
  std::string text;
  for (size_t i = 0; i + 2 < bytes.size();) {
    const uint16_t code = static_cast<uint16_t>(bytes[i] | bytes[i + 1] << 8);
    size_t end = i + 2;
    while (end < bytes.size() && bytes[end] != 0) ++end;
    if (end == bytes.size()) break;  // an entry without its NUL is not copied
    text.assign(reinterpret_cast<const char*>(bytes.data()) + i + 2, end - i - 2);
    AddHistRecord(person, code, text.c_str());
    i = end + 1;
  }
  SelectHistBuffer(selected);
}

void OpenProvince(int32_t province) {
  AddHistGroup(Slot(), kSectionProvCredit);
  AddHistInt(Slot(), kVarProvCredit, province);
}

}  // namespace

void CarryYukonSmallBusinessCredit() {
  constexpr int32_t kYukon = 11;
  const int32_t person = Slot();
  int64_t* r = CurrentRecord().results;
  const int64_t available = r[kResYukonSmallBusinessCreditTotal];
  int64_t claimed = r[kResYukonSmallBusinessCreditPlus];
  const int64_t brought = r[kResYukonSmallBusinessItcCarried];
  int64_t d = PositiveDiff(available, claimed);
  const int32_t yearCode = TaxYear - kPeriodBaseYear;

  if (brought == 0) {
    if (d != 0) {
      OpenProvince(kYukon);
      AddHistAmountInt(person, kVarSbItcCf, d, 0, 0, yearCode);
      AddHistGroup(person, -1);
    }
    r[kResYukonSmallBusinessCreditNewCarry] = d;
    r[kResProvCode11CreditRecords] = d;
    return;
  }

  // The balances by age from the instances of province 11 (or of none).
  int64_t byAge[kYukonAges] = {};
  for (bool found = GetSection(person, kSectionProvCredit, kSectionFirst); found;
       found = GetSection(person, kSectionProvCredit, kSectionNext)) {
    if (GetField(person, kVarProvCredit, kFieldRestart | kFieldInSection) != 0 && CurrentField.integer != kYukon)
      continue;
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kVarSbItcCf, mode) != 0;
         mode = kFieldNext | kFieldInSection) {
      const int32_t code = CurrentField.companionChoice;
      const int64_t age = static_cast<int64_t>(yearCode) - code;
      if (code < kFirstYearCode || age < 1 || age >= kYukonAges) continue;
      byAge[age] = CurrentField.amount;
    }
  }
  // The claim uses the old balances oldest first; this year's amount then
  // carries only what the old balances left do not already carry.
  for (int age = kYukonAges - 1; age >= 1 && claimed != 0; --age) {
    const int64_t part = std::min(byAge[age], claimed);
    byAge[age] = PositiveDiff(byAge[age], part);
    claimed = PositiveDiff(claimed, part);
  }
  for (int age = kYukonAges - 1; age >= 1; --age) d = PositiveDiff(d, std::min(d, byAge[age]));
  byAge[0] = d;

  // The total of the records is what the return's summary shows as carried.
  int64_t total = 0;
  OpenProvince(kYukon);
  for (int age = kYukonAges - 1; age >= 0; --age) {
    if (byAge[age] == 0) continue;
    AddHistAmountInt(person, kVarSbItcCf, byAge[age], 0, 0, yearCode - age);
    total += byAge[age];
  }
  AddHistGroup(person, -1);
  r[kResYukonSmallBusinessCreditNewCarry] = d;
  r[kResProvCode11CreditRecords] = total;
}

void CarryProvincialCredits() {
  const int32_t person = Slot();
  PersonRecord& p = CurrentRecord();

  // Quebec.
  WriteInstance(1, {{kVarLogTaxCf, kResQueLoggingTaxCarry}});
  // Newfoundland and Labrador.
  WriteAgedInstance(2, kVarEquityCrCf, kResNewfoundlandEquityCreditCarry, kResNewfoundlandEquityCreditUsed, 3);
  WriteInstance(2, {{kVarVentCapCf, kResVentureCapCreditCarriedForward}});
  // Prince Edward Island and Nova Scotia share the equity credit.
  WriteInstance(3, {{kVarEquityCreditCf, kResEquityCreditCarriedForward}});
  WriteInstance(4, {{kVarEquityCreditCf, kResEquityCreditCarriedForward}});
  // New Brunswick.
  if (R(kResNewBrunswickInvestorCreditLeft) != 0) {
    OpenProvince(5);
    CalcProvInvestorCredit(kHistoryMode, 5);
    AddHistGroup(person, -1);
  }
  WriteInstance(5, {{kVarSbItcCf, kResSmallBusinessItcCarriedForward}});
  // Ontario.
  WriteAgedInstance(6, kVarEmployeeCf, kResOntarioEmployeeCreditCarry, kResOntarioEmployeeCreditUsed, 5);
  // Manitoba.
  const bool mining7 = R(kResManitobaMiningCreditLeftAfter) != 0;
  const bool investor7 = R(kResProvInvestorCreditAmountProv) != 0;
  if (mining7 || investor7) {
    OpenProvince(7);
    if (mining7) CalcMiningCreditProv7(kHistoryMode);
    if (investor7) CalcProvInvestorCredit(kHistoryMode, 7);
    AddHistGroup(person, -1);
  }
  // Saskatchewan.
  WriteInstance(8, {{kVarPostSecCf, kResSaskatchewanPostSecondaryCarry}});
  // Alberta: the savings plan amount is plain, the royalty rebate has its year.
  if (R(kResAlbertaSavingsCreditLeft) != 0 || R(kResAlbertaRoyaltyRebateCarriedForward) != 0) {
    OpenProvince(9);
    AddHistAmount(person, kVarSspProvCf, R(kResAlbertaSavingsCreditLeft), 0, 0);
    AddHistAmountInt(person, kVarRoyaltyRebCf, R(kResAlbertaRoyaltyRebateCarriedForward), 0, 0, TaxYear);
    AddHistGroup(person, -1);
  }
  // British Columbia.
  if (R(kResBritishColumbiaMiningCreditLeft) != 0) {
    OpenProvince(10);
    CalcMiningCreditProv10(kHistoryMode);
    AddHistGroup(person, -1);
  }
  WriteInstance(10, {{kVarVentCapCf, kResBcVentureCapAmountsAbove}, {kVarLogTaxCf, kResLoggingTaxLeftNextYear}});
  // Yukon, the Northwest Territories and Nunavut.
  CarryYukonSmallBusinessCredit();
  WriteAgedInstance(12, kVarVentCapCf, kResNwtVentureCapitalCarry, kResNwtVentureCapitalUsed, 7);
  WriteInstance(18, {{kVarVentCapCf, kResNunavutVentureCapitalCarry}});

  // The foreign business credits of every country block.
  for (int32_t block = 0; block < kForeignBlocks; ++block) CarryForeignBusCredit(block, 0, 0, 1);

  // The return before a bankruptcy leaves its amounts for the return after
  // it: the medical expenses above the threshold (T1 line 332) of both
  // persons and the earned income of the refundable medical expense
  // supplement; the Quebec medical expenses of both persons and the work
  // income of the Quebec refundable medical credit.  The Quebec amount is
  // the couple's own medical expenses before any threshold, as the return
  // after the bankruptcy adds it to the person's own expenses and shares
  // the claim between the spouses again.  The records go to the record
  // that is stored once section 15 is closed.
  if (p.IdNumbers[kIdValueBankruptcy] == kPreBankruptcy) {
    const int64_t* r = p.results;
    const int64_t* o = PersonSlots[1 - person].results;
    const bool couple = CoupleFlag == 1;
    int64_t amount = r[kLine332MedicalExpenses] + (couple ? o[kLine332MedicalExpenses] : 0);
    PreBankruptAmount(0, kAddStored, kFederalMedicalInfo, kMedicalExpensesLine, &amount, 1);
    amount = r[kResEarnedIncomeMedicalSupplement];
    PreBankruptAmount(0, kAddStored, kFederalMedicalInfo, kWorkIncomeLine, &amount, 1);
    amount = r[kResOwnMedicalQue] + (couple ? o[kResOwnMedicalQue] : 0);
    PreBankruptAmount(0, kAddStored, kQuebecMedicalInfo, kMedicalExpensesLine, &amount, 1);
    amount = r[kResWorkIncomeBeforeBankruptcyStep];
    PreBankruptAmount(0, kAddStored, kQuebecMedicalInfo, kWorkIncomeLine, &amount, 1);
    if (p.IdNumbers[kIdValueProvResidence] == kQuebec) outQueAB0AB1(kHistoryMode);
    int64_t none = 0;
    PreBankruptAmount(0, 0, kClosingInfo, 0, &none, 1);
    JoinPreBankruptcyRecord();
  }
}
