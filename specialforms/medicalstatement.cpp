// The statement of medical expenses of both returns.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "common/dates.h"
#include "common/memfile.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "specialforms/statementpages.h"

namespace {

constexpr int32_t kQuebec = 1;

constexpr uint16_t kVarMedical = 14561;          // Medical: an amount, the date as companion
constexpr uint16_t kVarMedicalM = 15053;         // Medical.m
constexpr uint16_t kVarMedLastDate = 11002;      // Med-LastDate: two dates
constexpr uint16_t kVarDrugInsuranceCF = 14569;  // QDrugInsurCF.m, its companion a code
constexpr uint16_t kVarMedicalOutQ = 12153;      // Medical-OutQ
constexpr uint16_t kMedSpecificList = 287;  // the categories of Med-Specific
constexpr int32_t kMedicalCategories = 6;

// Bankruptcy return types: the return before the bankruptcy, the one after.
constexpr uint32_t kBankruptBefore = 1;
constexpr uint32_t kBankruptAfter = 2;
// The stored pre-bankruptcy medical amount.
constexpr int32_t kPreBankruptMedicalInfo = 16;
constexpr int32_t kPreBankruptMedicalLine = 85;
constexpr int32_t kPreBankruptReplace = 4;

// Dependants of the federal statement: children and grandchildren under 18.
constexpr int32_t kRelationChild = 3;
constexpr int32_t kRelationGrandchild = 4;
constexpr int32_t kAdultAge = 18;

// The medical record file of a dependant: a name, then records of a label
// (a text, or "$" and a two-character code) and two amounts.
constexpr uint32_t kRecordText = 61;
constexpr uint32_t kRecordAmounts = 16;

int32_t CurrentSlot() { return CurrentPerson == 1 ? 1 : 0; }

int64_t Le64(const uint8_t* b) {
  uint64_t u = 0;
  for (int i = 7; i >= 0; --i) u = (u << 8) | b[i];
  return static_cast<int64_t>(u);
}

// Reads the medical record file of a member block: the name first, then
// each record in turn.  A short read ends the file.
class MedicalFileReader {
 public:
  explicit MedicalFileReader(cMemFile* file) : file_(file) {}
  bool Name(char* out, size_t size) { return Text(out, size); }
  bool Amounts(int64_t amounts[2]) {
    uint8_t b[kRecordAmounts];
    if (!Read(b, kRecordAmounts)) return false;
    amounts[0] = Le64(b);
    amounts[1] = Le64(b + 8);
    return true;
  }
  bool Text(char* out, size_t size) {
    uint8_t b[kRecordText];
    if (!Read(b, kRecordText)) return false;
    // A label fills its 61 bytes without a terminating zero when it is that long.
    const size_t n = std::min<size_t>(strnlen(reinterpret_cast<const char*>(b), kRecordText), size - 1);
    std::memcpy(out, b, n);
    out[n] = 0;
    return true;
  }

 private:
  bool Read(uint8_t* b, uint32_t count) {
    if (!file_ || !file_->IsOpen()) return false;
    if (file_->Read(b, static_cast<int32_t>(offset_), count, count) != static_cast<int32_t>(count)) return false;
    offset_ += count;
    return true;
  }
  cMemFile* file_;
  uint32_t offset_ = 0;
};

// The label of a record: a code after "$", else the text.
void PutRecordLabel(uint16_t field, const char* label) {
  if (label[0] == '$') {
    PutCode(field, label + 1);
  } else {
    PutText(field, label);
  }
}

// The records after the name and the first record of a member's file, each
// a row of fields 101 and 103 at the return's amount.  Returns their total.
int64_t WriteRecordRows(MedicalFileReader& reader, int32_t jurisdiction) {
  int64_t total = 0;
  char label[kRecordText + 1];
  int64_t amounts[2];
  while (reader.Text(label, sizeof label) && reader.Amounts(amounts)) {
    PutRecordLabel(101, label);
    PutAmountAlways(103, amounts[jurisdiction]);
    total += amounts[jurisdiction];
  }
  return total;
}

int32_t Members() { return MemberBlocks != nullptr && MemberCount > 0 ? MemberCount : 0; }

// The Med-Specific totals of a category on this return.
int64_t CategoryAmount(const int64_t* r, int32_t category, bool quebec) {
  switch (category) {
    case 1: return quebec ? r[kResQueSpecificMedicalExpensesMed902] : r[kResFedMedicalSpecific1];
    case 2: return quebec ? r[kResQueSpecificMedicalExpensesMed888] : r[kResFedMedicalSpecific2];
    case 3: return quebec ? r[kResQueSpecificMedicalExpensesMed871] : r[kResFedMedicalSpecific3];
    case 4: return quebec ? r[kResQueSpecificMedicalExpensesMed] : r[kResFedSpecificMedicalExpensesMed];
    case 5: return quebec ? r[kResQueSpecificMedicalExpensesMed993] : r[kResFedSpecificMedicalExpensesMed989];
    case 6: return quebec ? 0 : r[kResFedSpecificMedicalExpensesMed1154];
    default: return 0;
  }
}

// The person's own medical amounts: "AZ" the amounts gathered from slips
// and entries, "GH" the drug insurance premiums.
int64_t OwnMedicalAmount(const int64_t* r, bool quebec) {
  return quebec ? r[kResQueMedicalTotal1815] + r[kResQueMedicalTotal1207] + r[kResQueMedicalTotal]
                : r[kResFedMedicalExpenseAmountSlips];
}

// The Quebec return's "GG" amount: the premium of the Quebec drug insurance
// plan (form 31000 line 98), which the Quebec medical expenses count and no
// other row shows.  The federal page has no such row.
int64_t QuebecDrugPlanPremium(const int64_t* r, bool quebec) { return quebec ? r[kResDrugInsurancePremium] : 0; }

int64_t DrugInsuranceAmount(int32_t person, bool quebec) {
  int64_t total = 0;
  for (int32_t mode = kFieldRestart; GetField(person, kVarDrugInsuranceCF, mode); mode = kFieldNext) {
    const int32_t code = CurrentField.companionChoice;
    if (code == 2 || (!quebec && code == 1)) total += CurrentField.amount;
  }
  return total;
}

bool HasEntry(int32_t person, uint16_t variable) { return GetField(person, variable, kFieldRestart) != 0; }

// The group of one person; returns the total it shows (0 and no group when
// the person has nothing to show).
int64_t WritePersonGroup(int32_t person, bool quebec, int64_t preBankrupt) {
  const int64_t* r = PersonSlots[person].results;
  const int64_t own = OwnMedicalAmount(r, quebec);
  const int64_t plan = QuebecDrugPlanPremium(r, quebec);
  const int64_t drugs = DrugInsuranceAmount(person, quebec);
  bool any = own != 0 || plan != 0 || drugs != 0 || preBankrupt != 0 || HasEntry(person, kVarMedical) ||
             HasEntry(person, kVarMedicalM) || (!quebec && HasEntry(person, kVarMedicalOutQ));
  for (int32_t c = 1; c <= kMedicalCategories; ++c) any = any || CategoryAmount(r, c, quebec) != 0;
  if (!any) return 0;

  int64_t total = 0;
  BeginGroup(1000);
  PutText(100, PersonSlots[person].displayNames[kDisplayNameFirstLast]);
  if (own != 0) {
    PutCode(101, "AZ");
    PutAmount(103, own);
    total += own;
  }
  if (plan != 0) {
    PutCode(101, "GG");
    PutAmount(103, plan);
    total += plan;
  }
  total += WriteDatedMedicalRows(person, 101, 103);
  if (drugs != 0) {
    PutCode(101, "GH");
    PutAmount(103, drugs);
    total += drugs;
  }
  for (int32_t c = 1; c <= kMedicalCategories; ++c) {
    const int64_t amount = CategoryAmount(r, c, quebec);
    if (amount == 0) continue;
    PutCodedValue(101, kMedSpecificList, static_cast<uint16_t>(c));
    PutAmount(103, amount);
    total += amount;
  }
  if (!quebec) total += WriteEntryRows(person, 101, 103, kVarMedicalOutQ, "");
  if (preBankrupt != 0) {
    PutCode(101, "QN");
    PutAmount(103, preBankrupt);
    total += preBankrupt;
  }
  EndGroup(1000);
  return total;
}

}  // namespace

OtherDependantMedical ComputeOtherDependantMedical(int64_t expenses, int64_t netIncome) {
  OtherDependantMedical m{};
  m.incomePart = ApplyRate(netIncome, YearParams.DependantMedicalThresholdRate);
  m.reduction = std::min(m.incomePart, YearParams.MedicalThresholdMax);
  m.excess = std::max<int64_t>(expenses - m.reduction, 0);
  m.allowed = std::min(m.excess, YearParams.DependantMedicalMax);
  return m;
}

int64_t WriteDatedMedicalRows(int32_t person, uint16_t textField, uint16_t amountField) {
  if (person < 0 || person > 1) return 0;
  const PersonRecord& p = PersonSlots[person];
  const int32_t jurisdiction = ReturnJurisdiction == kQuebec ? kQuebec : 0;
  DateValue end = DateValue::FromText(p.MedicalPeriodDates[jurisdiction]);
  if (GetField(person, kVarMedLastDate, kFieldRestart)) {
    char first[kDateTextSize] = {};
    std::memcpy(first, CurrentField.value, std::min<size_t>(CurrentField.valueTextLength, kDateTextSize - 1));
    end = DateValue::FromText(first);
  }
  int64_t total = 0;
  auto row = [&] {
    char text[kDateTextSize] = {};
    if (CurrentField.companion) {
      std::memcpy(text, CurrentField.companion, std::min<size_t>(CurrentField.companionLength, kDateTextSize - 1));
    }
    const DateValue date = DateValue::FromText(text);
    // An undated entry counts; a dated one when it lies within the twelve
    // months that end on the end date.
    if (date.IsValid() && end.IsValid()) {
      if (date.dayNumber > end.dayNumber) return;
      if (static_cast<int64_t>(end.dayNumber) - date.dayNumber > YearParams.DaysInYear) return;
    }
    PutText(textField, text);
    PutAmountAlways(amountField, CurrentField.amount);
    total += CurrentField.amount;
  };
  if (GetField(person, kVarMedical, kFieldRestart)) row();
  for (int32_t mode = kFieldRestart; GetField(person, kVarMedicalM, mode); mode = kFieldNext) row();
  return total;
}

void WriteOtherDependantsMedical() {
  const int32_t supporter = CurrentSlot() + 1;
  struct Listed {
    const MemberBlock* member;
    int64_t expenses;
  };
  std::vector<Listed> listed;
  char name[kRecordText + 1];
  for (int32_t i = 0; i < Members(); ++i) {
    const MemberBlock& m = MemberBlocks[i];
    if (m.parentIndicator != supporter || !m.MemberMedicalFile) continue;
    MedicalFileReader reader(m.MemberMedicalFile);
    if (!reader.Name(name, sizeof name)) continue;
    int64_t first[2];
    if (!reader.Amounts(first)) continue;
    BeginGroup(1500);
    PutText(100, name);
    const int64_t sum = WriteRecordRows(reader, 0);
    EndGroup(1500);
    listed.push_back({&m, sum});
  }
  if (listed.empty()) return;
  BeginGroup(3000);
  for (const Listed& d : listed) {
    if (d.expenses == 0) continue;
    const MemberBlock& m = *d.member;
    const OtherDependantMedical c = ComputeOtherDependantMedical(d.expenses, m.NetIncome);
    MedicalFileReader reader(m.MemberMedicalFile);
    reader.Name(name, sizeof name);
    PutText(300, name);
    PutAmountAlways(100, d.expenses);
    PutAmountAlways(150, m.NetIncome);
    PutAmountAlways(101, c.incomePart);
    PutAmountAlways(102, c.incomePart);
    PutAmountAlways(103, c.reduction);
    PutAmountAlways(104, c.excess);
    PutAmountAlways(153, c.allowed);
  }
  EndGroup(3000);
}

void WriteMedicalExpenseStatement(int32_t jurisdiction) {
  const int32_t saved = ReturnJurisdiction;
  const bool quebec = jurisdiction == kQuebec;
  ReturnJurisdiction = quebec ? kQuebec : 0;
  const int32_t self = CurrentSlot();
  PersonRecord& p = PersonSlots[self];
  const int64_t* r = p.results;

  const int64_t claimed = quebec ? r[kResQueMedicalExpenses] : r[kLine332MedicalExpenses];
  BeginFedOrQuePage(jurisdiction, 0, 0, "S12", "A15", claimed == 0 ? 1 : 0);
  if (GetField(self, kVarMedLastDate, kFieldRestart)) {
    char first[kDateTextSize] = {};
    std::memcpy(first, CurrentField.value, std::min<size_t>(CurrentField.valueTextLength, kDateTextSize - 1));
    PutText(2, first);
  }

  const uint32_t bankruptcy = p.IdNumbers[kIdValueBankruptcy];
  int64_t preBankrupt = 0;
  if (quebec && bankruptcy == kBankruptAfter) {
    PreBankruptAmount(0, kPreBankruptReplace, kPreBankruptMedicalInfo, kPreBankruptMedicalLine, &preBankrupt, 0);
  }
  int64_t total = WritePersonGroup(self, quebec, preBankrupt);
  const bool spouseListed =
      CoupleFlag == 1 && !(quebec && (bankruptcy == kBankruptBefore || p.jointClaim == 0));
  if (spouseListed) total += WritePersonGroup(1 - self, quebec, 0);

  if (quebec && bankruptcy == kBankruptBefore) {
    ReturnJurisdiction = saved;
    return;
  }

  char name[kRecordText + 1];
  for (int32_t i = 0; i < Members(); ++i) {
    const MemberBlock& m = MemberBlocks[i];
    if (m.MedicalTransferPair[quebec ? 1 : 0] == 0 || !m.MemberMedicalFile) continue;
    if (!quebec && !((m.Relationship == kRelationChild || m.Relationship == kRelationGrandchild) &&
                     m.AgeYears < kAdultAge)) {
      continue;
    }
    MedicalFileReader reader(m.MemberMedicalFile);
    int64_t first[2];
    if (!reader.Name(name, sizeof name) || !reader.Amounts(first)) continue;
    BeginGroup(1000);
    PutText(100, name);
    PutCode(101, "AZ");
    PutAmount(103, first[quebec ? 1 : 0]);
    total += first[quebec ? 1 : 0];
    total += WriteRecordRows(reader, quebec ? 1 : 0);
    EndGroup(1000);
  }

  BeginGroup(2000);
  PutAmountAlways(200, total);
  PutAmountAlways(202, quebec ? r[kResQueMedicalExpenseAmount] : r[kLine330MedicalExpensesClaimed]);
  EndGroup(2000);

  if (!quebec) {
    WriteOtherDependantsMedical();
    if (r[kResSpecificMedicalAmountsAboveFed] > 0) {
      BeginGroup(9000);
      PutAmount(911, r[kResSpecificMedicalAmountsAboveFed]);
      EndGroup(9000);
    }
  }
  ReturnJurisdiction = saved;
}
