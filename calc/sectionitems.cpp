// Section routines: income and deduction items and the custom schedule.
//
// Each routine adds what one section instance (or one item) of the person's
// client data holds into the person's results: rent and property tax,
// interest, repaid amounts, income exempt under the Indian Act, the
// Saskatchewan pension plan and the additional deductions; the custom
// schedule is written as a page of the person's print queue while the input
// is loaded.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "calc/codelists.h"
#include "calc/sectionroutines.h"
#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/numtext.h"
#include "common/yearparams.h"
#include "federal/linesources.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

// ---- Client-data variables and their section slots ----

// Section 28: one rented or owned residence.
constexpr int kSlotPropertyTax = 0;  // PropertyTax (amounts)
constexpr int kSlotRentPaid = 1;     // RentPaid (amounts)
constexpr int kSlotSchoolTax = 2;    // SchoolTax (amounts)
constexpr int kSlotResidence = 1;    // Residence (integers)
constexpr int32_t kResidenceFlatCost = 3;
constexpr int64_t kFlatCostResidenceAmount = 25'00;
constexpr int64_t kResidenceTaxBit = 0x02;

// Section 2: one interest entry.
constexpr int kSlotInterestKind = 0;    // Interest (integers)
constexpr int kSlotInterestAmount = 0;  // Amount.int (amounts), its second value after it
constexpr int kSlotInterestSecond = 1;
constexpr int kSlotInterestUs = 2;      // Amount-$US (amounts)

// Section 88: the Saskatchewan pension plan.
constexpr int kSlotSaskKind = 0;    // Sask-PP-Inc (integers)
constexpr int kSlotSaskAmount = 0;  // Amount.spp (amounts)
constexpr int kSlotSaskTax = 1;     // FIT.spp (amounts)
constexpr int32_t kSaskKindTaxed = 3;
constexpr int32_t kLine437 = 437;

// Section 142: additional deductions.
constexpr uint16_t kVarAddDeduction = 14230;
constexpr int32_t kAddDeductionCodeMaximum = 8;
constexpr int32_t kAddDeductionCodeList = 6;

// Section 99: the custom schedule.
constexpr uint16_t kVarText = 12814;
constexpr uint16_t kVarItem = 12817;
constexpr uint16_t kVarField = 12828;
constexpr int kSlotTitle = 0;        // Title.cust (texts)
constexpr int kSlotCustomSched = 1;  // Custom-Sched (integers)
constexpr int32_t kCustomSchedTotalOnly = 3;
constexpr uint16_t kGroupText = 1000;
constexpr uint16_t kGroupItems = 2000;
constexpr uint16_t kFieldTitle = 100;
constexpr uint16_t kFieldTitleCopy = 110;
constexpr uint16_t kFieldTitleShort = 65001;
constexpr uint16_t kFieldItemText = 20;
constexpr uint16_t kFieldItemAmount = 21;
constexpr uint16_t kFieldTotalText = 23;

constexpr int32_t kNone = -1;

int32_t Slot() { return CurrentPerson == 1 ? 1 : 0; }

// Copies at most size - 1 characters of the first length characters of
// text (stopping at a NUL) into dst, NUL-terminated.
void CopyBounded(char* dst, size_t size, const char* text, size_t length) {
  size_t n = 0;
  if (text) {
    const size_t most = length < size - 1 ? length : size - 1;
    while (n < most && text[n] != '\0') ++n;
    if (n) std::memcpy(dst, text, n);
  }
  dst[n] = '\0';
}

// ---- Repaid amounts ----

// Codes from..to send the amount to first (and firstAlso) and the second
// amount to second (and secondAlso), and record listCode on list.
struct RepaidRow {
  int32_t from;
  int32_t to;
  int32_t first;
  int32_t firstAlso;
  int32_t second;
  int32_t secondAlso;
  int32_t list;
  int32_t listCode;
};

constexpr RepaidRow kRepaidRows[] = {
    {3, 3, kResRepaidAmountCode3, kNone, kNone, kNone, 3, 1},
    {4, 4, kResRepaidAmountCode4, kNone, kResRepaidAmountCode4Second, kNone, 0, 13},
    {5, 5, kResRepaidAmountCode5, kNone, kResRepaidAmountCode5Second, kNone, 3, 13},
    {6, 6, kResRepaidAmountCode6, kNone, kNone, kNone, 3, 1},
    {7, 7, kResRepaidAmountCode7, kNone, kResRepaidAmountCode7Second, kNone, 3, 13},
    {11, 11, kResRepaidAmountCode11, kNone, kResRepaidAmountCode11Second, kNone, 0, 13},
    {12, 12, kResRepaidAmountCode12, kNone, kResRepaidAmountCode12Second, kNone, 3, 1},
    {13, 13, kResRepaidAmountCode13, kNone, kResRepaidAmountCode13Second, kNone, 3, 1},
    {14, 14, kResRepaidAmountCode14, kNone, kResRepaidAmountCode14Second, kNone, 3, 1},
    {15, 15, kResRepaidAmountCode15, kNone, kResRepaidAmountCode15Second, kNone, 3, 1},
    {16, 16, kResRepaidAmountCode16, kNone, kResRepaidAmountCode16Second, kNone, 3, 1},
    {17, 17, kResEntry1559, kNone, kResEntry544, kNone, 3, 12},
    {18, 25, kResEntry1559, kNone, kResEntry544, kNone, 3, 13},
    {27, 27, kResRepaidAmountCode27, kNone, kNone, kNone, 3, 1},
    {28, 28, kResRepaidAmountCode28, kNone, kResRepaidAmountCode28Second, kNone, 3, 1},
    {29, 29, kResRepaidAmountCode29, kResRepaidAmountCode291640, kNone, kNone, 3, 1},
    {30, 30, kResRepaidAmountCode30, kNone, kResRepaidAmountCode30Second, kNone, 0, 12},
    {31, 31, kResEntry646, kNone, kResEntry658, kResRepaidAmountCode31Second, 3, 1},
    {32, 32, kResEntry646, kNone, kResEntry658, kNone, 3, 1},
    {33, 33, kResRepaidAmountCode33, kNone, kNone, kNone, 3, 1},
};

// ---- Income exempt under the Indian Act ----

// The exempt-income entry of a code; alsoEntry gets the amount too, and
// counted raises the exempt-employment count.
struct ExemptRow {
  int32_t code;
  int32_t entry;
  int32_t alsoEntry;
  bool counted;
};

constexpr int32_t kExemptCodeReplacesMarker = 4;

constexpr ExemptRow kExemptRows[] = {
    {2, kResIndianExemptIncomeCode2, kNone, false},
    {3, kResIndianExemptIncomeCode3, kNone, false},
    {4, kResIndianExemptCode4, kNone, false},
    {5, kResIndianExemptIncomeCode5, kNone, true},
    {6, kResIndianExemptIncomeCode6, kNone, false},
    {7, kResIndianExemptIncomeCode7, kNone, true},
    {8, kResIndianExemptIncomeCode8, kNone, true},
    {9, kResIndianExemptIncomeCode9, kNone, true},
    {10, kResIndianExemptFishing, kNone, true},
    {11, kResIndianExemptIncomeCode11, kNone, false},
    {12, kResIndianExemptIncomeCode12, kNone, false},
    {15, kResIndianExemptIncomeCode15, kNone, false},
    {16, kResIndianExemptIncomeCode16, kNone, false},
    {17, kResIndianExemptIncomeCode17, kNone, false},
    {18, kResIndianExemptIncomeCode18, kNone, false},
    {19, kResIndianExemptIncomeCode19, kNone, false},
    {20, kResIndianExemptIncomeCode20, kNone, false},
    {21, kResIndianExemptIncomeCode21, kNone, false},
    {22, kResIndianExemptIncomeCode22, kNone, false},
    {23, kResIndianExemptIncomeCode23, kResIndianExemptIncomeCode2, false},
    {24, kResIndianExemptIncomeCode24, kNone, false},
    {25, kResIndianExemptIncomeCode25, kNone, false},
};

// ---- Additional deductions ----

// The federal and Quebec entries of a code, and the code recorded on list 6
// when the Quebec amount is not 0 (0: none).  Code 8 is handled apart.
struct AddDeductionRow {
  int32_t code;
  int32_t federal;
  int32_t quebec;
  int32_t listCode;
};

constexpr AddDeductionRow kAddDeductionRows[] = {
    {1, kResAdditionalDeductionCode1Fed, kResAdditionalDeductionCode1Que, 14},
    {2, kNone, kNone, 0},
    {3, kNone, kResAdditionalDeductionCode3Que, 17},
    {4, kNone, kResAdditionalDeductionCode4Que, 9},
    {5, kNone, kResPartnershipMemberDeduction, 11},
    {6, kNone, kResAdditionalDeductionCode6Que, 10},
    {7, kNone, kResAdditionalDeductionCode7Que, 18},
    {9, kNone, kResAdditionalDeductionCode9Que, 7},
    {10, kNone, kResAdditionalDeductionCode10Que, 18},
};

// The item just decoded, code from its companion text and amount from its
// value text, both put back into CurrentField.
void ReadCodedItem(int32_t& code, int64_t& amount) {
  code = FieldToInt(CurrentField.companion, CurrentField.companionLength);
  amount = ParseAmountText(CurrentField.value, CurrentField.valueLength);
  FieldValue& item = *CurrentFieldToChange();
  item.companionChoice = code;
  item.amount = amount;
}

void AddTo(int64_t* r, int32_t entry, int64_t amount) {
  if (entry != kNone) r[entry] += amount;
}

// ---- Custom schedule ----

// Room for a copied client text and for a formatted field text.
constexpr size_t kTextRoom = kFieldTextCopy;

// Writes the schedule page of jurisdiction j (0 federal S68, 1 Quebec A64).
void WriteCustomSchedulePage(int32_t slot, int32_t j, const char* title, bool fieldGiven, int32_t fieldCode) {
  BeginPage(j == 0 ? "S68" : "A64", 0, 0);
  if (title[0] != '\0') {
    PutText(kFieldTitle, title);
    PutText(kFieldTitleCopy, title);
    char shortTitle[kTextRoom];
    if (j == 0)
      std::snprintf(shortTitle, sizeof shortTitle, "%.35s", title);
    else
      std::snprintf(shortTitle, sizeof shortTitle, "%.30s Qu\xE9", title);
    PutText(kFieldTitleShort, shortTitle);
  }
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(slot, kVarText, mode) != 0;
       mode = kFieldNext | kFieldInSection) {
    BeginGroup(kGroupText);
    EndGroup(kGroupText);
  }
  bool items = false;
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(slot, kVarItem, mode) != 0;
       mode = kFieldNext | kFieldInSection) {
    if (!items) BeginGroup(kGroupItems);
    items = true;
    char description[kTextRoom];
    CopyBounded(description, sizeof description, CurrentField.companion, CurrentField.companionLength);
    PutText(kFieldItemText, description);
    PutAmount(kFieldItemAmount, CurrentField.amount);
  }
  if (!items) return;
  if (fieldGiven) {
    char markup[kTextRoom];
    std::snprintf(markup, sizeof markup, "~DE3 ~E152/%d", static_cast<int>(fieldCode));
    PutText(kFieldTotalText, markup);
  } else {
    PutText(kFieldTotalText, "Total");
  }
  EndGroup(kGroupItems);
}

}  // namespace

void LoadRentPropTaxSect() {
  int64_t* r = PersonSlots[Slot()].results;
  const SectionArea& s = SectionValues;
  const bool propertyTax = s.amountCounts[kSlotPropertyTax] != 0;
  const bool schoolTax = s.amountCounts[kSlotSchoolTax] != 0;
  if (propertyTax || schoolTax) r[kResResidenceFlags] |= kResidenceTaxBit;
  r[kResQuePropertyTax] += s.amounts[kSlotPropertyTax] + s.amounts[kSlotSchoolTax];
  r[kResPropertyTax] += s.amounts[kSlotPropertyTax];
  r[kResSchoolTax] += s.amounts[kSlotSchoolTax];
  // A residence with a flat occupancy cost claims no rent.
  if (s.integers[kSlotResidence] == kResidenceFlatCost)
    r[kResResidenceAmount] = kFlatCostResidenceAmount;
  else
    r[kResRentPaid] += s.amounts[kSlotRentPaid];
}

void AddInterestEntry() {
  PersonRecord& p = PersonSlots[Slot()];
  int64_t* r = p.results;
  const SectionArea& s = SectionValues;
  int64_t federal = 0;
  int64_t second = 0;
  if (s.amountCounts[kSlotInterestUs] != 0) {
    // An exchange rate that is no positive finite number is no rate: which
    // one was meant cannot be told, so the US-dollar amount adds nothing.
    const double rate = p.UsConversionFactor;
    if (std::isfinite(rate) && rate > 0.0) federal = second = ApplyRate(s.amounts[kSlotInterestUs], rate);
  }
  if (s.amountCounts[kSlotInterestAmount] != 0) {
    federal += s.amounts[kSlotInterestAmount];
    second += s.amounts[kSlotInterestSecond];
  }
  switch (s.integers[kSlotInterestKind]) {
    case 1:
      r[kResInterestKind1Fed] += federal;
      r[kResQueSecondInterestTotal] += second;
      break;
    case 2:
      r[kResInterestKind2Fed] += federal;
      r[kResQueSecondInterestTotal] += second;
      break;
    case 4:
      r[kResInterestKind4Fed] += federal;
      r[kResQueSecondInterestTotal] += second;
      break;
    case 5:
      r[kResFedInterestKind5] += federal;
      r[kResQueSecondInterestTotal] += second;
      break;
    case 6:
      r[kResInterestKind6] += federal;
      r[kResQueSecondInterestTotal] += second / 2;
      break;
    case 9:
      r[kResInterestKind9] += federal;
      r[kResQueSecondInterestTotal] += second / 2;
      break;
    case 8:
      r[kResInterestKind8Fed] += federal;
      break;
    default:
      break;
  }
}

void LoadRepaidAmount() {
  const int32_t slot = Slot();
  int64_t* r = PersonSlots[slot].results;
  int32_t code = 0;
  int64_t amount = 0;
  ReadCodedItem(code, amount);
  const int64_t second = CurrentField.secondAmount;
  for (const RepaidRow& row : kRepaidRows) {
    if (code < row.from || code > row.to) continue;
    AddTo(r, row.first, amount);
    AddTo(r, row.firstAlso, amount);
    AddTo(r, row.second, second);
    AddTo(r, row.secondAlso, second);
    AddCode(slot, row.list, row.listCode);
    return;
  }
}

void LoadIndianExemptIncome() {
  int64_t* r = PersonSlots[Slot()].results;
  int32_t code = 0;
  int64_t amount = 0;
  ReadCodedItem(code, amount);
  for (const ExemptRow& row : kExemptRows) {
    if (row.code != code) continue;
    if (code == kExemptCodeReplacesMarker && r[row.entry] == kEmptyAmount)
      r[row.entry] = amount;
    else
      r[row.entry] += amount;
    AddTo(r, row.alsoEntry, amount);
    if (row.counted) r[kResExemptEmploymentCount] += 1;
    return;
  }
  r[kResOtherExemptIncome] += amount;
}

void LoadSaskPensionSect() {
  const int32_t slot = Slot();
  int64_t* r = PersonSlots[slot].results;
  const SectionArea& s = SectionValues;
  const int32_t kind = s.integers[kSlotSaskKind];
  const int64_t amount = s.amounts[kSlotSaskAmount];
  const int64_t tax = s.amounts[kSlotSaskTax];
  switch (kind) {
    case 0:
    case 1: r[kResSaskatchewanPensionPlanIncomeKinds] += amount; break;
    case 2: r[kResSaskatchewanPensionPlanIncomeKind] += amount; break;
    case 3: r[kResSaskatchewanPensionPlanIncomeKind1434] += amount; break;
    default: break;
  }
  // T1 line 437: total income tax deducted
  r[kLine437TotalIncomeTax] += tax;
  if (s.amountCounts[kSlotSaskTax] != 0) {
    if (kind == kSaskKindTaxed) r[kResPensionIncomeTaxDeducted] += amount;
    AddLineSource(slot, 0, kLine437, "ID", 0, 0, tax, 0, 1.0f);
  }
}

void LoadAddDeductionSect() {
  const int32_t slot = Slot();
  PersonRecord& p = PersonSlots[slot];
  int64_t* r = p.results;
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(slot, kVarAddDeduction, mode) != 0;
       mode = kFieldNext | kFieldInSection) {
    const int32_t code = CurrentField.companionChoice;
    const int64_t federal = CurrentField.amount;
    const int64_t quebec = CurrentField.secondAmount;
    if (code == kAddDeductionCodeMaximum) {
      r[kResAdditionalDeductionCode8Fed] += federal;
      r[kResForeignAdjustment8Rated] =
          ApplyRate(YearParams.AddDeductionMaximum, p.ProrationFactor1 * p.ProrationFactor2);
      if (p.QuebecReturn != 0) {
        p.QueAddDeductionCode8Total += quebec;
        r[kResQueAdditionalDeduction8] = p.QueAddDeductionCode8Total;
      }
      continue;
    }
    for (const AddDeductionRow& row : kAddDeductionRows) {
      if (row.code != code) continue;
      AddTo(r, row.federal, federal);
      AddTo(r, row.quebec, quebec);
      if (quebec != 0 && row.listCode != 0) AddCode(slot, kAddDeductionCodeList, row.listCode);
      break;
    }
  }
}

void LoadCustomSchedule() {
  const int32_t slot = Slot();
  const PersonRecord& p = PersonSlots[slot];
  const SectionArea& s = SectionValues;
  char title[kTextRoom];
  CopyBounded(title, sizeof title, s.texts[kSlotTitle], sizeof title - 1);

  // The return line the schedule's total goes to, when the schedule names one.
  const int32_t kind = s.integers[kSlotCustomSched];
  bool fieldGiven = false;
  int32_t fieldCodes[2] = {0, 0};
  if ((kind == 1 || kind == 2) && GetField(slot, kVarField, kFieldRestart | kFieldInSection) != 0 &&
      CurrentField.valueLength != 0) {
    fieldGiven = true;
    fieldCodes[0] = CurrentField.integer;
    fieldCodes[1] = CurrentField.secondInteger;
  }
  fieldGiven = fieldGiven && kind != kCustomSchedTotalOnly;

  const int32_t last = p.QuebecReturn != 0 ? 1 : 0;
  for (int32_t j = 0; j <= last; ++j) {
    ReturnJurisdiction = j;
    WriteCustomSchedulePage(slot, j, title, fieldGiven, fieldCodes[j]);
  }
  ReturnJurisdiction = 0;
}
