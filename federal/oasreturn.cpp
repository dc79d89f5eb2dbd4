// The non-resident's return of world income for the OAS recovery tax.
// Each income kind starts from the person's Canadian T1 lines plus the
// world income entered in the non-resident section; the amounts of the
// OAS-return record replace them kind by kind.
#include "federal/oasreturn.h"

#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kSectionNonResident = 79;
constexpr int32_t kSectionOasReturn = 128;
constexpr int32_t kSectionStatusChanges = 51;
constexpr uint16_t kVarNonResident = 12174;
constexpr uint16_t kVarWorldInc = 13945;
constexpr uint16_t kVarAmountNr = 13849;
constexpr uint16_t kVarOasReturn = 14050;
constexpr uint16_t kVarOasNumber = 14051;
constexpr uint16_t kVarCountryRes = 14052;
constexpr uint16_t kVarTaxAcct = 14053;
constexpr uint16_t kVarAmountsOas = 14054;
constexpr uint16_t kVarRecoveryTax = 14055;
constexpr int kSlotStatusChange = 5;  // StatusChange
constexpr int kSlotChangeDate = 0;    // Change-Date

// Identification texts and values read here beyond those the person record
// names.
constexpr int kIdTextCareOf = 8;
constexpr int kIdTextTitle = 51;
constexpr int kIdTextEmigrationDate = 20;
constexpr int kIdValueMaritalStatus = 49;
constexpr uint32_t kRelationNoSpouse = 15;
constexpr uint16_t kListProvinces = 1;
constexpr uint8_t kResidencyArrived = 0x20;
constexpr uint8_t kResidencyLeft = 0x40;

// Both the gate in IsNonResOasReturn and the later search in outOasReturn reach this test through
// FindQualifyingRecord, so they accept the same two choices.
bool QualifyingChoice(int32_t choice) { return choice == 1 || choice == 5; }

const char* Text(const char* const* texts, int position) {
  const char* t = texts[position];
  return t ? t : "";
}
bool Empty(const char* t) { return t == nullptr || *t == '\0'; }

// The world income amounts by kind of every World-Inc value of the current
// section-79 instance.  Each World-Inc item is found afresh from the start
// of the instance so that the walk of its group never leaves the instance.
struct WorldIncome {
  // Indexed by the choice code that comes with each amount. DefaultIncome uses kinds 3, 4, 6, 7, 9
  // and 11.
  int64_t byKind[13] = {};
};
// The reader must already stand on the wanted section-79 instance, as FindQualifyingRecord leaves
// it; the searches below are relative to that instance.
WorldIncome SumWorldIncome(int32_t person) {
  WorldIncome w;
  for (uint32_t n = 1;; ++n) {
    bool found = false;
    // Round n restarts at the head of the instance and takes n items, so for n = 3 there is one
    // restart and two further steps. The first round that runs short ends the sum.
    int32_t mode = kFieldRestart | kFieldInSection;
    for (uint32_t i = 0; i < n; ++i, mode = kFieldInSection) {
      found = GetField(person, kVarWorldInc, mode) != 0;
      if (!found) break;
    }
    if (!found) break;
    // An item whose group cannot be marked adds nothing, but the count still moves on, so the
    // items after it are reached.
    if (!MarkGroup(person)) continue;
    for (int32_t m = kFieldRestart | kFieldInGroup; GetField(person, kVarAmountNr, m) != 0;
         m = kFieldNext | kFieldInGroup) {
      // Codes outside 0 to 12 are dropped to keep the index inside the array; several amounts of
      // one kind add up.
      const int32_t kind = CurrentField.companionChoice;
      if (kind >= 0 && kind < 13) w.byKind[kind] += CurrentField.amount;
    }
  }
  return w;
}

// Positions on the section-79 instance of the first qualifying Non-Resident
// value; false when none.  Only that instance counts: a second qualifying
// value would add the world income twice.
bool FindQualifyingRecord(int32_t person) {
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionNonResident, mode); mode = kSectionNext) {
    for (int32_t m = kFieldRestart | kFieldInSection; GetField(person, kVarNonResident, m) != 0;
         m = kFieldInSection) {
      // Returning at once leaves the reader on this instance, which SumWorldIncome depends on.
      if (QualifyingChoice(CurrentField.integer)) return true;
    }
  }
  return false;
}

// The amounts of the return.
struct OasFigures {
  // Numbered like the record's amount kinds so that ApplyOasRecord can store by kind directly;
  // element 0 stays zero.
  int64_t k[9] = {};  // k[1] .. k[8]
  int64_t other = 0;
  int64_t deductions = 0;
  int64_t withheld = 0;
  int64_t repayment = 0;
  // Tells a repayment entered as zero from one that was not entered, which the pension cap in
  // outOasReturn treats differently.
  bool hasRepayment = false;
  const char* otherText = nullptr;      // positive kind-10 description
  const char* deductionText = nullptr;  // negative kind-10 description
  // The texts here are pointers, not copies, so what they point to has to last until outOasReturn
  // has written them.
  const char* oasNumber = nullptr;
  const char* country = nullptr;
  const char* taxAccount = nullptr;
};

// Must run before ApplyOasRecord, which overwrites or adds to these sums; run the other way round,
// the record's amounts would be lost.
void DefaultIncome(const int64_t* r, const WorldIncome& w, OasFigures& f) {
  const int64_t* W = w.byKind;
  f.k[1] = r[kLine113OldAgeSecurity] + r[kLine146NetSupplements];
  f.k[2] = r[kLine114CppQppBenefits];
  f.k[3] = r[kLine115OtherPensions] + W[7];
  f.k[4] = r[kLine127TaxableCapitalGains] + r[kLine120TaxableDividends] + r[kLine121InterestIncome] + W[3] + W[9];
  f.k[5] = r[kLine126NetRentalIncome] + W[4];
  f.k[6] = r[kLine129RrspIncome];
  f.other = r[kLine101EmploymentIncome] + r[kLine104OtherEmploymentIncome] + r[kLine119] +
            r[kLine122PartnershipIncome] + r[kLine128SupportPaymentsReceived] +
            r[kLine144WorkersCompensationBenefits] + r[kLine145SocialAssistancePayments] + W[6];
  f.k[7] = r[kLine135NetBusinessIncome] + r[kLine137NetProfessionalIncome] + r[kLine139NetCommissionIncome] +
           r[kLine141NetFarmingIncome] + r[kLine143NetFishingIncome] + W[11];
  f.k[8] = r[kLine221CarryingCharges];
  f.deductions = r[kLine220SupportPaymentsDeducted] + r[kResRepaidAmountCode3] + r[kLine224ResourceDeductions] +
                 r[kLine208] + r[kLine207] + r[kLine212UnionDues] + r[kLine128SupportPaymentsReceived];
}

// The OAS-return record (the first section-128 instance): the tax withheld,
// its numbers and the amounts that replace the defaults, in input order.
void ApplyOasRecord(int32_t person, OasFigures& f) {
  // Without such a record the defaults stand, nothing is withheld and no repayment is noted.
  if (!GetSection(person, kSectionOasReturn, kSectionFirst)) return;
  if (GetField(person, kVarRecoveryTax, kFieldRestart | kFieldInSection) != 0) f.withheld = CurrentField.amount;
  if (GetField(person, kVarOasNumber, kFieldRestart | kFieldInSection) != 0) f.oasNumber = CurrentField.value;
  if (GetField(person, kVarCountryRes, kFieldRestart | kFieldInSection) != 0) f.country = CurrentField.value;
  if (GetField(person, kVarTaxAcct, kFieldRestart | kFieldInSection) != 0) f.taxAccount = CurrentField.value;
  // These flags note whether a kind-10 amount of each sign has been seen. The first positive one
  // replaces the default and later ones add: 100.00 then 50.00 gives 150.00, whatever the T1 lines
  // held.
  bool otherReplaced = false;
  bool negativeOther = false;
  for (int32_t m = kFieldRestart | kFieldInSection; GetField(person, kVarAmountsOas, m) != 0; m = kFieldInSection) {
    const int64_t a = CurrentField.amount;
    const int32_t kind = CurrentField.companionChoice;
    const char* note = CurrentField.noteLength != 0 ? CurrentField.note : nullptr;
    if (kind >= 1 && kind <= 8) {
      // A repeated kind keeps its last amount, and a zero also replaces the default.
      f.k[kind] = a;
    } else if (kind == 9) {
      // Kind 9 and negative kind 10 share the deductions, and whichever comes first discards the
      // default. One repayment of 500.00 and one kind-10 amount of -200.00 give 700.00 in either
      // order.
      f.deductions = negativeOther ? f.deductions + a : a;
      f.repayment = a;
      f.hasRepayment = true;
    } else if (kind == 10 && a > 0) {
      f.other = otherReplaced ? f.other + a : a;
      otherReplaced = true;
      if (note) f.otherText = note;
    } else if (kind == 10 && a < 0) {
      // The amount is negative, so subtracting it raises the deductions. A zero kind-10 amount
      // meets neither branch and changes nothing.
      f.deductions = (f.hasRepayment || negativeOther) ? f.deductions - a : -a;
      negativeOther = true;
      if (note) f.deductionText = note;
    }
  }
}

void IdentificationFields(const PersonRecord& p, const char* const* texts, const uint32_t* values) {
  PutText(8, Text(texts, kIdTextTitle));
  PutText(9, Text(texts, kIdTextFirstName));
  PutText(10, Text(texts, kIdTextLastName));
  if (!Empty(Text(texts, kIdTextCareOf))) {
    PutCode(11, "43");
    PutText(12, Text(texts, kIdTextCareOf));
  }
  PutText(13, Text(texts, kIdTextStreet));
  PutText(14, Text(texts, kIdTextCity));
  // Field 15 takes the country text when there is one and the province otherwise.
  if (!Empty(Text(texts, kIdTextCountry))) {
    PutText(15, Text(texts, kIdTextCountry));
  } else {
    PutCodedValue(15, kListProvinces, static_cast<uint16_t>(values[kIdValueProvince]));
  }
  PutText(16, Text(texts, kIdTextPostCode));
  PutText(22, Text(texts, kIdTextSin));
  PutText(51, Text(texts, kIdTextSin));
  PutText(28, Text(texts, kIdTextBirthDate));
  PutMark(values[kIdValueLanguage] == 1 ? 46 : 47);
  if ((p.ResidencyFlags & kResidencyArrived) != 0) PutText(32, Text(texts, kIdTextImmigrationDate));
  if ((p.ResidencyFlags & kResidencyLeft) != 0) PutText(33, Text(texts, kIdTextEmigrationDate));
}

void MaritalStatus(int32_t person, const uint32_t* values) {
  const PersonRecord& other = PersonSlots[person == 1 ? 0 : 1];
  const uint32_t status = values[kIdValueMaritalStatus];
  uint16_t mark = 27;
  // Relation 15 on either side of a couple outranks the status code. Status codes with no case
  // below keep mark 27.
  if (values[kIdValueRelation] == kRelationNoSpouse ||
      (CoupleFlag == 1 && other.IdNumbers[kIdValueRelation] == kRelationNoSpouse)) {
    mark = 31;
  } else {
    switch (status) {
      case 2: mark = 23; break;
      case 3: mark = 26; break;
      case 4: mark = 25; break;
      case 5: mark = 24; break;
      case 7: mark = 31; break;
      default: break;
    }
  }
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionStatusChanges, mode); mode = kSectionNext) {
    const int32_t kind = SectionValues.integers[kSlotStatusChange];
    // A change of kind 8 overrides the mark chosen above, so the mark is written only after the
    // walk. Kind 4 supplies a date and leaves the mark alone.
    if (kind == 8) mark = 31;
    if (kind == 4) PutText(34, SectionValues.texts[kSlotChangeDate]);
  }
  PutMark(mark);
  if ((status == 2 || status == 7) && CoupleFlag == 1) {
    PutText(37, other.IdTexts[kIdTextSin] ? other.IdTexts[kIdTextSin] : "");
    PutText(38, other.IdTexts[kIdTextLastName] ? other.IdTexts[kIdTextLastName] : "");
  }
}

}  // namespace

bool IsNonResOasReturn() {
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  // Restarting without the section limit takes the person's first OAS-Return value; if that is not
  // 1, later values are not tried.
  if (GetField(person, kVarOasReturn, kFieldRestart) == 0 || CurrentField.integer != 1) return false;
  return FindQualifyingRecord(person);
}

void outOasReturn(int32_t flags) {
  if ((flags & 0x01) == 0 || !IsNonResOasReturn()) return;
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  PersonRecord& p = PersonSlots[person];
  int64_t* r = p.results;
  const char* const* texts = p.IdTexts;
  const uint32_t* values = p.IdNumbers;

  BeginPage("S85", 0, 0);
  p.OasReturnPageCount += 1;
  p.SituationFlags[kCountPageS85] += 1;
  IdentificationFields(p, texts, values);
  MaritalStatus(person, values);

  OasFigures f;
  // MaritalStatus has moved the reader to section 51, so the section-79 instance has to be found
  // again before its world income is summed.
  if (FindQualifyingRecord(person)) DefaultIncome(r, SumWorldIncome(person), f);
  ApplyOasRecord(person, f);
  PutText(50, f.oasNumber ? f.oasNumber : "");
  PutText(29, f.country ? f.country : Text(texts, kIdTextCountry));
  PutText(52, f.taxAccount ? f.taxAccount : "");
  if (f.otherText) PutText(69, f.otherText);
  if (f.deductionText) PutText(514, f.deductionText);

  const int64_t total = f.k[7] + f.other + f.k[6] + f.k[5] + f.k[4] + f.k[3] + f.k[2] + f.k[1];
  const int64_t net = PositiveDiff(total, f.deductions + f.k[8]);
  const YearParameters& y = YearParams;
  int64_t recovery = 0;
  // The recovery is the smaller of the rated excess and the pension left after repayment, then
  // scaled by the share. With a rated excess of 1,500.00 and 1,200.00 of pension left, 1,200.00
  // goes on. At or below the threshold it stays zero.
  if (net > y.OasRecoveryThreshold) {
    const int64_t excess = ApplyRate(net - y.OasRecoveryThreshold, y.OasRecoveryRate);
    // A repayment from the record wins over the T1 result, even when it is zero.
    const int64_t pension = PositiveDiff(f.k[1], f.hasRepayment ? f.repayment : r[kResRepaidAmountCode3]);
    recovery = ApplyRate(MinAmount(2, excess, pension), y.OasRecoveryShare);
  }
  const int64_t balance = recovery - f.withheld;

  PutAmount(113, f.k[1]);
  PutAmount(114, f.k[2]);
  PutAmount(115, f.k[3]);
  PutAmount(121, f.k[4]);
  PutAmount(126, f.k[5]);
  PutAmount(129, f.k[6]);
  PutAmount(130, f.other);
  PutAmount(135, f.k[7]);
  PutAmount(150, total);
  PutAmount(221, f.k[8]);
  PutAmount(232, f.deductions);
  PutAmount2(233, 2233, f.deductions + f.k[8]);
  PutAmount(242, net);

  BeginPage("S86", 0, 0);
  r[kResCountPagesS86] += 1;
  PutAmountAlways(235, recovery);
  PutAmountAlways(56, balance);
  PutAmount(437, f.withheld);
  // With 300.00 of recovery and 500.00 withheld the balance is -200.00, and field 484 shows
  // 200.00. A zero balance takes the other branch.
  if (balance < 0) {
    PutAmount(484, -balance);
  } else {
    PutAmount2(485, 486, balance);
  }
  PutDateOrToday(41);
  PutText(39, Text(texts, kIdTextPhone));
}
