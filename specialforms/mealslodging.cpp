// Meals and lodging claims of transport employees.  A section-24 record is
// one claim: itemised by trips (kinds 1 to 3) or given as two totals (kind
// 4), with the employer's repayments and the employer entries that certify
// it.  The record is read whole first, then computed and written.
#include "specialforms/mealslodging.h"

#include <string>
#include <vector>

#include "calc/codelists.h"
#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "output/efile/fixedrecord.h"
#include "output/efile/x12segment.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kSectionMealsLodging = 24;

// Section 24.
constexpr uint16_t kVarKind = 13814;         // Meal&Lodging (list 199)
constexpr uint16_t kVarStartDate = 13815;    // Start-Date.m
constexpr uint16_t kVarEndDate = 13816;      // End-Date.m
constexpr uint16_t kVarTrip = 13817;         // Trip, opens a group 34
constexpr uint16_t kVarEmployment = 13823;   // Employment (list 197), opens a group 30
constexpr uint16_t kVarRepayments = 13838;   // Repayments (amount, code of list 196)
constexpr uint16_t kVarMealsTotal = 14517;   // Cost-Meals.tl2
constexpr uint16_t kVarLodgingTotal = 14518; // Cost-Lodg.tl2
// Trip group.
constexpr uint16_t kVarNumDays = 13818;
constexpr uint16_t kVarNumTrips = 13819;
constexpr uint16_t kVarAverageHours = 13820;
constexpr uint16_t kVarCostMeals = 13822;
constexpr uint16_t kVarCostLodging = 13824;
constexpr uint16_t kVarHomeTerminal = 13825;
constexpr uint16_t kVarServices = 13828;     // list 198
// Employer group.
constexpr uint16_t kVarEmployerName = 13827;
constexpr uint16_t kVarAgreement = 13829;
constexpr uint16_t kVarSubsMeals = 13830;
constexpr uint16_t kVarAllowance = 13831;    // amount, code of list 196
constexpr uint16_t kVarPhoneOffice = 13934;
constexpr uint16_t kVarDuties = 13940;       // list 198
constexpr uint16_t kVarOfficer = 13947;
constexpr uint16_t kVarPosition = 13948;
constexpr uint16_t kVarAddress = 14461;
constexpr uint16_t kVarPostalCode = 14462;
constexpr uint16_t kVarQstNumber = 14463;
constexpr uint16_t kVarEmployeeAway = 14732;

constexpr uint16_t kListServices = 198;
constexpr int32_t kServicesOwnText = 11;     // Services and Duties: the value carries its text
constexpr char kNoTextCode[] = "98";
constexpr int32_t kKindTotals = 4;
constexpr int32_t kRepaidMeals = 1;
constexpr int32_t kRepaidLodging = 2;
constexpr int32_t kAllowanceFirst = 3;       // codes 3 to 6: A3 to A6
constexpr int32_t kAllowanceLast = 6;
constexpr int32_t kEmploymentKindThree = 3;
constexpr int32_t kDutiesCounted = 4;
constexpr int32_t kListEmploymentDeductions = 0;  // the TP-1 code list of the employment deductions
constexpr int32_t kCodeMealsLodging = 2;
constexpr int kIdTextPhoneOffice = 7;        // Phone-office among the identification texts

// Print groups.
constexpr uint16_t kGroupIdentity = 1000;
constexpr uint16_t kGroupTrips = 1001;
constexpr uint16_t kGroupClaim = 1002;
constexpr uint16_t kGroupDeclaration = 1003;
constexpr uint16_t kGroupEmployers = 1004;

struct Trip {
  std::string text, homeTerminal, servicesText;
  bool hasDays = false, hasTrips = false, hasHours = false, hasServices = false;
  bool hasMeals = false, hasLodging = false;
  int32_t days = 0, trips = 0, hours = 0, services = 0;
  int32_t mealsNumber = 0, lodgingNumber = 0;
  int64_t meals = 0, lodging = 0;
};

struct Employer {
  int32_t employment = 0;
  std::string officer, position, agreement, phone, name, address, postalCode, qstNumber, dutiesText;
  bool hasOfficer = false, hasPosition = false, hasSubsMeals = false;
  int64_t subsMeals = 0;
  int32_t away = 0;
  int32_t duties = 0;
  int64_t allowance[kAllowanceLast + 1] = {};  // A3 to A6 by code
};

struct Claim {
  int32_t kind = 0;
  std::string startDate, endDate;
  int64_t meals = 0, lodging = 0;              // M and L
  int64_t mealsRepaid = 0, lodgingRepaid = 0;  // Rm and Rl
  int64_t claim = 0;                           // C
  std::vector<Trip> trips;
  std::vector<Employer> employers;
};

// Sums of amounts stay within the amounts the writers take, however many
// trips a record holds.
int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return a > 0 ? kSaturatedAmount : -kSaturatedAmount;
  if (sum > kSaturatedAmount) return kSaturatedAmount;
  if (sum < -kSaturatedAmount) return -kSaturatedAmount;
  return sum;
}

// The whole text of the item read last.
std::string ItemText() {
  const FieldValue& f = CurrentField;
  return f.value ? std::string(f.value, f.valueTextLength) : std::string(f.text);
}

// A choice's own text (its label), empty when it has none.
std::string LabelText() {
  const char* label = CurrentField.label;
  return label ? std::string(label) : std::string();
}

bool ReadInGroup(int32_t person, uint16_t code) {
  return GetField(person, code, kFieldRestart | kFieldInGroup) != 0;
}

Trip ReadTrip(int32_t person) {
  Trip t;
  t.text = ItemText();
  if (!MarkGroup(person)) return t;
  if ((t.hasDays = ReadInGroup(person, kVarNumDays))) t.days = CurrentField.integer;
  if ((t.hasTrips = ReadInGroup(person, kVarNumTrips))) t.trips = CurrentField.integer;
  if ((t.hasHours = ReadInGroup(person, kVarAverageHours))) t.hours = CurrentField.integer;
  if (ReadInGroup(person, kVarHomeTerminal)) t.homeTerminal = ItemText();
  if ((t.hasServices = ReadInGroup(person, kVarServices))) {
    t.services = CurrentField.integer;
    t.servicesText = LabelText();
  }
  // Only the trip's first meals and lodging amounts count.
  if ((t.hasMeals = ReadInGroup(person, kVarCostMeals))) {
    t.meals = CurrentField.amount;
    t.mealsNumber = CurrentField.companionInteger;
  }
  if ((t.hasLodging = ReadInGroup(person, kVarCostLodging))) {
    t.lodging = CurrentField.amount;
    t.lodgingNumber = CurrentField.companionInteger;
  }
  return t;
}

Employer ReadEmployer(int32_t person) {
  Employer e;
  e.employment = CurrentField.integer;
  if (!MarkGroup(person)) return e;
  if ((e.hasOfficer = ReadInGroup(person, kVarOfficer))) e.officer = ItemText();
  if ((e.hasPosition = ReadInGroup(person, kVarPosition))) e.position = ItemText();
  if (ReadInGroup(person, kVarAgreement)) e.agreement = ItemText();
  if (ReadInGroup(person, kVarPhoneOffice)) e.phone = ItemText();
  if (ReadInGroup(person, kVarEmployerName)) e.name = ItemText();
  if (ReadInGroup(person, kVarAddress)) e.address = ItemText();
  if (ReadInGroup(person, kVarPostalCode)) e.postalCode = ItemText();
  if (ReadInGroup(person, kVarQstNumber)) e.qstNumber = ItemText();
  if ((e.hasSubsMeals = ReadInGroup(person, kVarSubsMeals))) e.subsMeals = CurrentField.amount;
  if (ReadInGroup(person, kVarEmployeeAway)) e.away = CurrentField.integer;
  if (ReadInGroup(person, kVarDuties)) {
    e.duties = CurrentField.integer;
    e.dutiesText = LabelText();
  }
  // Of several allowances with one code, the last one counts.
  for (int32_t m = kFieldRestart | kFieldInGroup; GetField(person, kVarAllowance, m); m = kFieldNext | kFieldInGroup) {
    const int32_t code = CurrentField.companionChoice;
    if (code >= kAllowanceFirst && code <= kAllowanceLast) e.allowance[code] = CurrentField.amount;
  }
  return e;
}

// Reads the record the reader stands on (GetSection done).
Claim ReadClaim(int32_t person) {
  Claim c;
  if (GetField(person, kVarKind, kFieldRestart | kFieldInSection)) c.kind = CurrentField.integer;
  if (GetField(person, kVarStartDate, kFieldRestart | kFieldInSection)) c.startDate = ItemText();
  if (GetField(person, kVarEndDate, kFieldRestart | kFieldInSection)) c.endDate = ItemText();
  // Of several repayments with one code, the last one counts.
  for (int32_t m = kFieldRestart | kFieldInSection; GetField(person, kVarRepayments, m);
       m = kFieldNext | kFieldInSection) {
    const int32_t code = CurrentField.companionChoice;
    if (code == kRepaidMeals) c.mealsRepaid = CurrentField.amount;
    if (code == kRepaidLodging) c.lodgingRepaid = CurrentField.amount;
  }
  if (c.kind == kKindTotals) {
    if (GetField(person, kVarMealsTotal, kFieldRestart | kFieldInSection)) c.meals = CurrentField.amount;
    if (GetField(person, kVarLodgingTotal, kFieldRestart | kFieldInSection)) c.lodging = CurrentField.amount;
  } else {
    for (int32_t m = kFieldRestart | kFieldInSection; GetField(person, kVarTrip, m); m = kFieldNext | kFieldInSection)
      c.trips.push_back(ReadTrip(person));
    for (const Trip& t : c.trips) {
      c.meals = SaturatingAdd(c.meals, t.meals);
      c.lodging = SaturatingAdd(c.lodging, t.lodging);
    }
  }
  for (int32_t m = kFieldRestart | kFieldInSection; GetField(person, kVarEmployment, m);
       m = kFieldNext | kFieldInSection)
    c.employers.push_back(ReadEmployer(person));
  c.claim = MealsLodgingClaim(c.meals, c.mealsRepaid, c.lodging, c.lodgingRepaid);
  return c;
}

const char* IdText(const PersonRecord& p, int index) {
  const char* t = p.IdTexts[index];
  return t ? t : "";
}

void PutOwnText(uint16_t field, const std::string& text) {
  if (text.empty())
    PutCode(field, kNoTextCode);
  else
    PutText(field, text.c_str());
}

// Group 1000 (identity, period, kind) of pages S80 and A80.
void WriteIdentity(const PersonRecord& p, const Claim& c, bool withPeriod) {
  BeginGroup(kGroupIdentity);
  PutText(1, IdText(p, kIdTextLastName));
  PutText(2, IdText(p, kIdTextFirstName));
  PutText(3, IdText(p, kIdTextSin));
  PutSmallNumberAlways(100, TaxYear);
  if (withPeriod) {
    PutText(101, c.startDate.c_str());
    PutText(102, c.endDate.c_str());
  }
  if (c.kind >= 1 && c.kind <= 3) PutMark(static_cast<uint16_t>(299 + c.kind));
  EndGroup(kGroupIdentity);
}

// The trip rows of group 1001 (opened by the caller), then M and L.
void WriteTrips(const Claim& c) {
  for (const Trip& t : c.trips) {
    if (t.hasDays) PutSmallNumberAlways(4, t.days);
    if (t.hasTrips) PutSmallNumberAlways(5, t.trips);
    if (t.hasHours) PutSmallNumberAlways(6, t.hours);
    PutText(200, t.homeTerminal.c_str());
    PutText(201, t.text.c_str());
    if (t.hasServices) {
      if (t.services == kServicesOwnText)
        PutOwnText(202, t.servicesText);
      else
        PutCodedValue(202, kListServices, static_cast<uint16_t>(t.services));
    }
    if (t.hasMeals) {
      PutSmallNumberAlways(7, t.mealsNumber);
      PutAmount(11, t.meals);
    }
    if (t.hasLodging) {
      PutSmallNumberAlways(8, t.lodgingNumber);
      PutAmount(12, t.lodging);
    }
  }
  PutAmount(9, c.meals);
  PutAmount(10, c.lodging);
}

// The employer entry rows of page S80 (group 1004).
void WriteFederalEmployer(const Claim& c, const Employer& e) {
  PutMark(e.employment == kEmploymentKindThree ? 60 : 61);
  if (e.hasOfficer) PutText(106, e.officer.c_str());
  PutText(104, e.agreement.c_str());
  if (e.hasSubsMeals) {
    PutMark(62);
    PutAmountAlways(44, e.subsMeals);
  } else {
    PutMark(63);
  }
  PutMark(e.away == 1 ? 81 : 82);
  int64_t a3 = e.allowance[3];
  int64_t a4 = e.allowance[4];
  // Without meals or lodging allowances, the repayments stand for them.
  if (a3 == 0 && a4 == 0) {
    a3 = c.mealsRepaid;
    a4 = c.lodgingRepaid;
  }
  PutAmountAlways(45, a3);
  PutAmountAlways(46, a4);
  PutAmountAlways(47, SaturatingAdd(e.allowance[5], e.allowance[6]));
  PutMark(a3 != 0 ? 64 : 65);
  PutMark(a4 != 0 ? 66 : 67);
  PutText(108, e.phone.c_str());
  PutText(105, e.name.c_str());
}

void WriteS80(PersonRecord& p, const Claim& c) {
  BeginPage("S80", 0, c.claim <= 0 ? 1 : 0);
  if (c.claim > 0) p.SituationFlags[kCountPageS80] += 1;
  WriteIdentity(p, c, true);
  BeginGroup(kGroupTrips);
  WriteTrips(c);
  EndGroup(kGroupTrips);

  const int64_t mealsLeft = PositiveDiff(c.meals, c.mealsRepaid);
  const int64_t lodgingLeft = PositiveDiff(c.lodging, c.lodgingRepaid);
  BeginGroup(kGroupClaim);
  PutAmountAlways(30, c.meals);
  PutAmountAlways(31, c.mealsRepaid);
  PutAmountAlways(32, mealsLeft);
  PutAmountAlways(33, ApplyRate(mealsLeft, YearParams.TransportMealsShare));
  PutAmountAlways(41, c.lodgingRepaid);
  PutAmountAlways(42, lodgingLeft);
  PutAmountAlways(50, lodgingLeft);
  PutAmount(40, c.lodging);
  PutAmountAlways(43, c.claim);
  EndGroup(kGroupClaim);

  BeginGroup(kGroupDeclaration);
  PutSmallNumberAlways(109, TaxYear);
  PutDateOrToday(103);
  EndGroup(kGroupDeclaration);

  BeginGroup(kGroupEmployers);
  for (const Employer& e : c.employers) WriteFederalEmployer(c, e);
  PutDateOrToday(107);
  EndGroup(kGroupEmployers);
}

// The head of one statement group of the federal electronic return.
void WriteStatementHead(uint32_t* counter) {
  std::string number = "1";
  if (counter) number = std::to_string(++*counter);
  WriteX12Segment(kSegTFS, "ZZ", "EXC", "55", number.c_str(), nullptr);
  WriteX12Segment(kSegFGS, "X3", nullptr);
  WriteX12Segment(kSegTIA, "EOC", "", "8", nullptr);
  WriteX12Segment(kSegFGS, "F3", nullptr);
}

// The employer entry rows of page A81.
void WriteQuebecEmployer(const Claim& c, const Employer& e, int64_t* dutyFourCount) {
  if (e.employment >= 1 && e.employment <= 4) PutMark(static_cast<uint16_t>(12 + e.employment));
  if (e.duties >= 1 && e.duties <= 10) {
    PutMark(static_cast<uint16_t>(e.duties));
    if (e.duties == kDutiesCounted) *dutyFourCount += 1;
  }
  if (e.duties == kServicesOwnText && e.employment == 2) {
    PutMark(20);
    PutOwnText(100, e.dutiesText);
  }
  if (e.duties == kServicesOwnText && e.employment == kEmploymentKindThree) {
    PutMark(30);
    PutOwnText(101, e.dutiesText);
  }
  if (e.hasPosition) PutText(106, e.position.c_str());
  if (e.hasSubsMeals) {
    PutMark(62);
    PutAmountAlways(44, e.subsMeals);
  } else {
    PutMark(63);
  }
  PutAmountAlways(45, e.allowance[3]);
  PutAmountAlways(46, e.allowance[4]);
  PutAmountAlways(47, SaturatingAdd(e.allowance[5], e.allowance[6]));
  PutText(108, e.phone.c_str());
  PutText(105, e.name.c_str());
  PutText(200, e.address.c_str());
  PutText(201, e.postalCode.c_str());
  PutText(202, e.qstNumber.c_str());
  PutText(1010, c.startDate.c_str());
  PutText(1020, c.endDate.c_str());
  const bool repaid = c.mealsRepaid > 0 || c.lodgingRepaid > 0 || e.allowance[3] > 0 || e.allowance[4] > 0 ||
                      e.allowance[5] > 0 || e.allowance[6] > 0;
  PutMark(repaid ? 64 : 66);
  PutAmount(402, c.mealsRepaid);
  PutAmount(502, c.lodgingRepaid);
  PutAmount(403, e.allowance[5]);
  PutAmount(503, e.allowance[6]);
}

void WriteA80A81(PersonRecord& p, const Claim& c) {
  BeginPage("A80", 0, 0);
  p.SituationFlags[kCountPageA80] += 1;
  WriteIdentity(p, c, false);

  const int64_t mealsLeft = PositiveDiff(c.meals, c.mealsRepaid);
  const int64_t half = ApplyRate(mealsLeft, YearParams.TransportMealsShare);
  BeginGroup(kGroupTrips);
  WriteTrips(c);
  PutAmountAlways(31, c.mealsRepaid);
  PutAmountAlways(32, mealsLeft);
  PutAmountAlways(33, half);
  PutAmountAlways(50, half);
  PutAmountAlways(41, c.lodgingRepaid);
  PutAmountAlways(42, PositiveDiff(c.lodging, c.lodgingRepaid));
  PutAmountAlways(43, c.claim);
  EndGroup(kGroupTrips);

  BeginGroup(kGroupDeclaration);
  const uint32_t printPhone = p.IdNumbers[kIdValuePrintPhone];
  if (printPhone == 1 || printPhone == 3 || printPhone == 4) PutText(208, IdText(p, kIdTextPhone));
  bool officePhone = false;
  for (const Employer& e : c.employers) {
    if (e.phone.empty()) continue;
    PutText(209, e.phone.c_str());
    officePhone = true;
  }
  if (!officePhone && (printPhone == 2 || printPhone == 3 || printPhone == 4))
    PutText(209, IdText(p, kIdTextPhoneOffice));
  PutDateOrToday(103);
  EndGroup(kGroupDeclaration);

  BeginPage("A81", 0, 0);
  for (const Employer& e : c.employers) WriteQuebecEmployer(c, e, &p.results[kResQcDutyFourCount]);
  PutDateOrToday(107);
}

}  // namespace

int64_t MealsLodgingClaim(int64_t meals, int64_t mealsRepaid, int64_t lodging, int64_t lodgingRepaid) {
  return SaturatingAdd(ApplyRate(PositiveDiff(meals, mealsRepaid), YearParams.TransportMealsShare),
                       PositiveDiff(lodging, lodgingRepaid));
}

void CalcMealsLodgingTL2(int32_t store, int32_t flags, uint32_t* counter) {
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  PersonRecord& p = PersonSlots[person];
  const bool print = (flags & kMealsPrint) != 0;
  const bool file = (flags & kMealsFile) != 0;
  const int64_t fileMinimum = YearParams.TransportClaimFileMinimum;
  int64_t total = 0;
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionMealsLodging, mode); mode = kSectionNext) {
    cFixedRecord* record = file ? OpenFixedRecord : nullptr;
    if (record && p.clientCtx && p.clientCtx->document) p.clientCtx->document->Resync();
    const Claim c = ReadClaim(person);
    const bool filed = c.claim >= fileMinimum;
    if (store != 0 && filed) p.StatementCounts[0] += 1;

    // The bar-code data gets a section for a filed claim; for any other
    // claim it is switched off while the claim is handled (and left as it
    // was found afterwards).
    const bool wasSuspended = record && record->Suspended();
    if (record) {
      if (filed)
        record->BeginRecord8(p.clientCtx ? p.clientCtx->document : nullptr);
      else
        record->SetSuspended(true);
    }
    if (print && c.kind != kKindTotals) WriteS80(p, c);
    if (file && filed) {
      WriteStatementHead(counter);
      // Federal amounts 8523 (meals) and 9200 (lodging), copied into the
      // bar-code section as well.
      PutAmount(8523, c.meals);
      PutAmount(9200, c.lodging);
    }
    total = SaturatingAdd(total, c.claim);
    // T1 line 229: other employment expenses take the total.
    if (store != 0) p.results[kResMealsLodgingClaimTotal] = total;
    if (record && OpenFixedRecord == record) {
      if (filed)
        record->EndRecord();
      else
        record->SetSuspended(wasSuspended);
    }
  }
}

void CalcMealsLodgingQc(int32_t store, int32_t flags) {
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  PersonRecord& p = PersonSlots[person];
  ReturnJurisdiction = 1;
  const bool print = (flags & kMealsPrint) != 0;
  int64_t total = 0;
  for (int32_t mode = kSectionFirst; GetSection(person, kSectionMealsLodging, mode); mode = kSectionNext) {
    const Claim c = ReadClaim(person);
    if (c.kind == kKindTotals) {
      total = SaturatingAdd(total, c.claim);
    } else if (print) {
      WriteA80A81(p, c);
      total = SaturatingAdd(total, c.claim);
    }
    if (store != 0) {
      // TP-1 line 207: employment deductions take the total.
      p.results[kResQcMealsLodgingClaimTotal] = total;
      if (total != 0) AddCode(person, kListEmploymentDeductions, kCodeMealsLodging);
    }
  }
}
