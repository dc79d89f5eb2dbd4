// Carry-forward steps that copy input instances to next year: assets
// (section 10) and the medical expenses dated after this year's period.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "clientdata/fieldreader.h"
#include "common/dates.h"
#include "investments/carryforward.h"
#include "investments/history.h"
#include "person/personslots.h"

namespace {

constexpr uint16_t kVarQuebecValue = 9951;
constexpr int32_t kSectionAsset = 10;
constexpr uint16_t kVarAsset = 13772;
constexpr uint16_t kVarDateAcq = 13773;
constexpr uint16_t kVarCcaClass = 13774;
constexpr uint16_t kVarBusinessName = 13775;
constexpr uint16_t kVarNumShares = 13776;
constexpr uint16_t kVarFaceValue = 13777;
constexpr uint16_t kVarDateMaturity = 13778;
constexpr uint16_t kVarBusPortion = 13780;
constexpr uint16_t kVarMedical = 14561;
constexpr uint16_t kVarMedicalM = 15053;

int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }

// The text after the value of the item just read, as a C string.
void CompanionText(char* out, size_t size) {
  const size_t n = CurrentField.companion ? std::min<size_t>(CurrentField.companionLength, size - 1) : 0;
  if (n != 0) std::memcpy(out, CurrentField.companion, n);
  out[n] = '\0';
}

// The whole text of the item just read (its value and what follows it up
// to the end of the item), as a C string.
const char* WholeText(char* out, size_t size) {
  const size_t n = CurrentField.value ? std::min<size_t>(CurrentField.valueTextLength, size - 1) : 0;
  if (n != 0) std::memcpy(out, CurrentField.value, n);
  out[n] = '\0';
  return out;
}

bool First(uint16_t variable) {
  return GetField(Slot(), variable, kFieldRestart | kFieldInSection) != 0;
}

}  // namespace

void CarryAssets() {
  const int32_t person = Slot();
  for (bool found = GetSection(person, kSectionAsset, kSectionFirst); found;
       found = GetSection(person, kSectionAsset, kSectionNext)) {
    AddHistGroup(person, kSectionAsset);
    if (First(kVarAsset)) {
      char text[kFieldTextCopy];
      CompanionText(text, sizeof text);  // the text after the amount
      AddHistAmountText(person, kVarAsset, CurrentField.amount, kVarQuebecValue, CurrentField.secondAmount, text);
    }
    char text[kFieldTextCopy];
    if (First(kVarDateAcq)) AddHistRecord(person, kVarDateAcq, WholeText(text, sizeof text));
    if (First(kVarBusinessName)) AddHistRecord(person, kVarBusinessName, WholeText(text, sizeof text));
    if (First(kVarBusPortion)) AddHistRate(person, kVarBusPortion, CurrentField.number);
    if (First(kVarCcaClass)) AddHistInt(person, kVarCcaClass, CurrentField.integer);
    // The number of shares in the percentage's number form, not scaled.
    if (First(kVarNumShares)) AddHistRate(person, kVarNumShares, CurrentField.number / 100.0);
    if (First(kVarFaceValue)) AddHistAmount(person, kVarFaceValue, CurrentField.amount, 0, 0);
    if (First(kVarDateMaturity)) AddHistRecord(person, kVarDateMaturity, WholeText(text, sizeof text));
    AddHistGroup(person, -1);
  }
}

void CarryLateMedicalExpenses() {
  const int32_t person = Slot();
  const DateValue end = DateValue::FromText(CurrentRecord().MedicalPeriodDates[0]);
  if (!end.IsValid()) return;  // no period: nothing is kept for next year
  const auto carry = [&] {
    char date[kFieldTextCopy];
    CompanionText(date, sizeof date);
    const DateValue when = DateValue::FromText(date);
    if (!when.IsValid() || when.dayNumber <= end.dayNumber) return;
    AddHistAmountText(person, kVarMedicalM, CurrentField.amount, kVarQuebecValue, CurrentField.secondAmount, date);
  };
  if (GetField(person, kVarMedical, kFieldRestart) != 0) carry();
  for (int32_t mode = kFieldRestart; GetField(person, kVarMedicalM, mode) != 0; mode = kFieldNext) carry();
}

namespace {

constexpr int32_t kSectionEmploymentExpenses = 141;
constexpr int32_t kSubSectionVehicle = 109;
constexpr uint16_t kVarEmploymentExp = 14187;
constexpr uint16_t kVarVehicleExp = 14195;
constexpr uint16_t kVarAcbCca = 13932;
constexpr uint16_t kVarTypeVehicle = 14473;
constexpr uint16_t kVarLeasingDate = 14205;
constexpr uint16_t kVarListPrice = 14206;
constexpr uint16_t kVarDeemedInt = 14471;
constexpr uint16_t kVarLeasingReimb = 14472;

// Positions on the n-th (1-based) Vehicle-Exp. of the current instance and
// marks its sub-section; false when there is no such vehicle.
bool FindVehicle(int32_t person, uint32_t n, int32_t* number, bool* marked) {
  int32_t mode = kFieldRestart | kFieldInSection;
  for (uint32_t i = 0; i < n; ++i, mode = kFieldInSection)
    if (GetField(person, kVarVehicleExp, mode) == 0) return false;
  *number = CurrentField.integer;
  *marked = MarkGroup(person);
  return true;
}

// The sum of the amounts of variable in the marked sub-section whose
// choice is 1 or 2.
int64_t ChoiceSum(int32_t person, uint16_t variable) {
  int64_t sum = 0;
  for (int32_t m = kFieldRestart | kFieldInGroup; GetField(person, variable, m) != 0; m = kFieldNext | kFieldInGroup)
    if (CurrentField.companionChoice == 1 || CurrentField.companionChoice == 2) sum += CurrentField.amount;
  return sum;
}

}  // namespace

void CarryVehicles() {
  const int32_t person = Slot();
  for (bool found = GetSection(person, kSectionEmploymentExpenses, kSectionFirst); found;
       found = GetSection(person, kSectionEmploymentExpenses, kSectionNext)) {
    const int32_t employment = First(kVarEmploymentExp) ? CurrentField.integer : 0;
    bool open = false;
    int32_t number = 0;
    bool marked = false;
    for (uint32_t n = 1; FindVehicle(person, n, &number, &marked); ++n) {
      if (!marked) continue;
      const int64_t listPrice =
          GetField(person, kVarListPrice, kFieldRestart | kFieldInGroup) != 0 ? CurrentField.amount : 0;
      const int64_t deemed = ChoiceSum(person, kVarDeemedInt);
      const int64_t reimbursed = ChoiceSum(person, kVarLeasingReimb);
      if (listPrice == 0 && deemed == 0 && reimbursed == 0) continue;
      if (!open) {
        AddHistGroup(person, kSectionEmploymentExpenses);
        AddHistInt(person, kVarEmploymentExp, employment);
        open = true;
      }
      AddHistInt(person, kVarVehicleExp, number);
      AddHistSubGroup(person, kSubSectionVehicle);
      if (GetField(person, kVarAcbCca, kFieldRestart | kFieldInGroup) != 0)
        AddHistAmount(person, kVarAcbCca, CurrentField.amount, 0, 0);
      if (GetField(person, kVarTypeVehicle, kFieldRestart | kFieldInGroup) != 0)
        AddHistInt(person, kVarTypeVehicle, CurrentField.integer);
      for (int32_t m = kFieldRestart | kFieldInGroup; GetField(person, kVarLeasingDate, m) != 0;
           m = kFieldNext | kFieldInGroup)
        AddHistRecord(person, kVarLeasingDate, CurrentField.text);  // the date alone
      AddHistAmount(person, kVarListPrice, listPrice, 0, 0);
      AddHistAmountInt(person, kVarDeemedInt, deemed, 0, 0, 2);
      AddHistAmountInt(person, kVarLeasingReimb, reimbursed, 0, 0, 2);
      AddHistSubGroup(person, -1);
    }
    if (open) AddHistGroup(person, -1);
  }
}
