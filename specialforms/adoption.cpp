#include "specialforms/adoption.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kAdoptionSection = 13;
constexpr uint16_t kVarAdoption = 13835;         // Adoption: the child's name
constexpr uint16_t kVarExpensesA = 13836;        // Expenses.a (amount, code of list 28)
constexpr uint16_t kVarShareQueCredit = 13837;   // Share-QueCredit
constexpr uint16_t kVarShareFedExpense = 14719;  // Share-FedExpense

constexpr int32_t kInfertilitySection = 153;
constexpr uint16_t kVarExpensesInf = 14299;  // Expenses.inf (amount, code of list 28)
constexpr uint16_t kVarShareCrInf = 14300;   // Share-Cr.inf

// Bankruptcy return types (identification value Bankruptcy).
constexpr uint32_t kPreBankruptcyReturn = 1;
constexpr uint32_t kPostBankruptcyReturn = 2;

constexpr uint8_t kCoupleLiving = 2;
constexpr int32_t kQuebec = 1;

// Expense codes of list 28 shown on their own rows.
constexpr int32_t kAdoptionCodeFirst = 1;
constexpr int32_t kAdoptionCodeLast = 7;
constexpr int32_t kAdoptionCodeOther = 13;
constexpr int32_t kInfertilityCodeFirst = 8;
constexpr int32_t kInfertilityCodeLast = 12;

int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }
int32_t LastSlot() { return CoupleFlag == 1 ? 1 : 0; }

bool HasSection(int32_t slot, int32_t section) { return PersonSlots[slot].sectionCounts[section] != 0; }

// The first amount of variable code in the loaded section instance, 0 when
// there is none.
int64_t SectionAmount(int32_t slot, uint16_t code) {
  return GetField(slot, code, kFieldRestart | kFieldInSection) != 0 ? CurrentField.amount : 0;
}

// One adopted child's expenses as the return reads them.
struct ChildExpenses {
  int64_t byCode[kAdoptionCodeLast + 1];  // E1 to E7 at their code
  int64_t other;                          // E13
  int64_t total;                          // E: every entry, whatever its code
  int64_t claim;                          // C: the limited amount
  int64_t share;                          // H: the part given to the spouse
  char name[kFieldTextCopy];
};

// Reads the section-13 instance loaded for slot and limits it for the
// return of jurisdiction.
ChildExpenses ReadChild(int32_t slot, int32_t jurisdiction) {
  ChildExpenses c{};
  if (GetField(slot, kVarAdoption, kFieldRestart | kFieldInSection) != 0) {
    // The whole name, blanks included, up to the NUL that ends it.
    const size_t n = std::min<size_t>(CurrentField.valueTextLength, sizeof c.name - 1);
    if (n != 0) std::memcpy(c.name, CurrentField.value, n);
    c.name[n] = 0;
  }
  for (int32_t m = kFieldRestart | kFieldInSection; GetField(slot, kVarExpensesA, m) != 0;
       m = kFieldNext | kFieldInSection) {
    const int64_t amount = CurrentField.amount;
    const int32_t code = CurrentField.companionChoice;
    c.total += amount;
    if (code >= kAdoptionCodeFirst && code <= kAdoptionCodeLast) c.byCode[code] += amount;
    if (code == kAdoptionCodeOther) c.other += amount;
  }
  // A negative total of expenses claims nothing.
  const int64_t expenses = std::max<int64_t>(c.total, 0);
  const YearParameters& y = YearParams;
  if (jurisdiction == kQuebec) {
    c.claim = std::min(ApplyRate(expenses, y.QueAdoptionCreditRate), y.QueAdoptionCreditMax);
    c.share = SectionAmount(slot, kVarShareQueCredit);
  } else {
    c.claim = std::min(expenses, y.FedAdoptionExpenseMax);
    c.share = SectionAmount(slot, kVarShareFedExpense);
  }
  return c;
}

void WriteAdoptionPage(int32_t jurisdiction, const ChildExpenses& c, int64_t mine, int64_t other) {
  PersonRecord& p = CurrentRecord();
  const bool nothing = mine <= 0;
  BeginPage(jurisdiction == kQuebec ? "A75" : "SC2", nothing ? 1 : 0, 0);
  if (!nothing) p.AdoptionPageCount[jurisdiction == kQuebec ? 1 : 0] += 1;
  PutText(21, p.IdTexts[kIdTextFirstName]);
  PutText(20, p.IdTexts[kIdTextLastName]);
  PutText(22, p.IdTexts[kIdTextSin]);
  PutText(23, c.name);
  if (p.coupleCategory == kCoupleLiving && CoupleFlag == 1) {
    const PersonRecord& spouse = PersonSlots[1 - Slot()];
    PutText(16, spouse.IdTexts[kIdTextSin]);
    char name[2 * kFieldTextCopy + 2];
    const char* last = spouse.IdTexts[kIdTextLastName];
    const char* first = spouse.IdTexts[kIdTextFirstName];
    std::snprintf(name, sizeof name, "%s, %s", last != nullptr ? last : "", first != nullptr ? first : "");
    PutText(15, name);
  }
  for (int32_t code = kAdoptionCodeFirst; code <= kAdoptionCodeLast; ++code)
    PutAmount(static_cast<uint16_t>(code), c.byCode[code]);
  PutAmount(13, c.other);
  PutAmount(8, c.total);
  PutAmount(9, c.claim);
  PutAmount(10, other);
  PutAmountAlways(11, mine);
}

}  // namespace

SharedParts SplitSharedAmount(int64_t amount, int64_t share) {
  const int64_t given = std::max<int64_t>(share, 0);
  SharedParts parts;
  parts.owner = std::max<int64_t>(amount - given, 0);
  parts.other = amount - parts.owner;
  return parts;
}

void CalcAdoptionExpenses(int32_t print) {
  const int32_t me = Slot();
  PersonRecord& p = PersonSlots[me];
  const int32_t jurisdiction = ReturnJurisdiction == kQuebec ? kQuebec : 0;
  const bool pages = (print & kAdoptionWritePages) != 0;
  int64_t* r = p.results;

  // The amounts are set afresh on every calculation call, so that a
  // repeated pass neither adds them twice nor prorates them again.
  if (!pages) {
    if (jurisdiction == kQuebec) {
      r[kResQueAdoptionCredit] = 0;
      r[kResQueAdoptionExpenses] = 0;
    } else {
      r[kLine313AdoptionExpenses] = 0;
    }
  }
  const bool any = HasSection(me, kAdoptionSection) || (CoupleFlag == 1 && HasSection(1 - me, kAdoptionSection));
  const uint32_t bankruptcy = p.IdNumbers[kIdValueBankruptcy];
  if (!any || (bankruptcy != 0 && bankruptcy != kPostBankruptcyReturn)) return;

  SectionCtxGuard keepReading;
  int64_t amount = 0;
  int64_t expenses = 0;
  for (int32_t slot = 0; slot <= LastSlot(); ++slot) {
    for (int32_t mode = kSectionFirst; GetSection(slot, kAdoptionSection, mode); mode = kSectionNext) {
      const ChildExpenses c = ReadChild(slot, jurisdiction);
      const SharedParts parts = SplitSharedAmount(c.claim, c.share);
      const int64_t mine = slot == me ? parts.owner : parts.other;
      if (pages) {
        WriteAdoptionPage(jurisdiction, c, mine, c.claim - mine);
        continue;
      }
      amount += mine;
      expenses += c.total;
    }
  }
  if (pages) return;

  if (jurisdiction == kQuebec) {
    r[kResQueAdoptionCredit] = amount;
    r[kResQueAdoptionExpenses] = expenses;
    return;
  }
  // T1 line 313: the adoption expenses, cleared when the residency test
  // failed and otherwise prorated for the part of the year the return
  // covers.
  r[kLine313AdoptionExpenses] =
      ResidencyTestFailed(p.ResidencyFlags) ? 0 : ApplyRate(amount, p.ProrationFactor2 * p.ProrationFactor1);
}

void CalcInfertilityCredit() {
  const int32_t me = Slot();
  PersonRecord& p = PersonSlots[me];
  if (p.IdNumbers[kIdValueBankruptcy] == kPreBankruptcyReturn) return;
  if (!GetSection(me, kInfertilitySection, kSectionFirst)) return;

  // The credit is a Quebec one: its amounts are read as the Quebec return
  // gives them.
  const int32_t savedJurisdiction = ReturnJurisdiction;
  ReturnJurisdiction = kQuebec;
  SectionCtxGuard keepReading;

  int64_t parts[kInfertilityCodeLast + 1] = {};
  int64_t total = 0;
  for (int32_t m = kFieldRestart | kFieldInSection; GetField(me, kVarExpensesInf, m) != 0;
       m = kFieldNext | kFieldInSection) {
    const int32_t code = CurrentField.companionChoice;
    if (code < kInfertilityCodeFirst || code > kInfertilityCodeLast) continue;
    parts[code] += CurrentField.amount;
    total += CurrentField.amount;
  }
  const YearParameters& y = YearParams;
  const int64_t credit =
      std::min(ApplyRate(std::max<int64_t>(total, 0), y.QueInfertilityCreditRate), y.QueInfertilityCreditMax);
  // A part given to a spouse who files apart from this request is the
  // spouse's to claim there: the person keeps only the rest, as with the
  // adoption amount.
  const SharedParts split = SplitSharedAmount(credit, SectionAmount(me, kVarShareCrInf));
  p.results[kResQueInfertilityCredit] += split.owner;
  if (CoupleFlag == 1) PersonSlots[1 - me].results[kResQueInfertilityCredit] += split.other;

  const bool livesWithSpouse = p.coupleCategory == kCoupleLiving && CoupleFlag == 1;
  for (int32_t slot = 0; slot <= LastSlot(); ++slot) {
    SelectPerson(slot);
    PersonRecord& q = PersonSlots[slot];
    const PersonRecord& other = PersonSlots[1 - slot];
    const int64_t mine = slot == me ? split.owner : split.other;
    const bool nothing = mine <= 0;
    BeginPage("A88", nothing ? 1 : 0, 0);
    if (!nothing) q.InfertilityPageCount += 1;
    PutText(20, q.IdTexts[kIdTextLastName]);
    PutText(21, q.IdTexts[kIdTextFirstName]);
    PutSinText(22, q.IdTexts[kIdTextSin]);
    if (livesWithSpouse) {
      PutText(24, other.IdTexts[kIdTextLastName]);
      PutText(25, other.IdTexts[kIdTextFirstName]);
      PutSinText(26, other.IdTexts[kIdTextSin]);
    }
    PutAmount(1, parts[8]);
    PutAmount(2, parts[9]);
    PutAmount(33, parts[11]);
    PutAmount(44, parts[12]);
    PutAmount(3, parts[10]);
    PutAmount(4, total);
    PutAmount(5, credit);
    PutAmount(6, credit - mine);
    PutAmount(7, mine);
  }
  SelectPerson(me);
  ReturnJurisdiction = savedJurisdiction;
}
