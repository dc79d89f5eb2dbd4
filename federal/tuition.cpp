#include "federal/tuition.h"

#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personload.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "federal/fedforms.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr int32_t kSectionSchool = 11;
constexpr uint16_t kVarTuitionFees = 13103;  // one item per receipt
constexpr uint16_t kVarSchoolMonths = 16001;  // companion 1 full-time, 3 part-time
constexpr int kSlotTuitionCarryForward = 12;  // Tuition-CF

constexpr int32_t kFullTimeCode = 1;
constexpr int32_t kPartTimeCode = 3;
constexpr int32_t kMonthsInYear = 12;
// A receipt counts, and the fees as a whole count, only above this.
constexpr int64_t kSmallestFees = 100'00;

constexpr uint32_t kPreBankruptReturn = 1;
// Transfer choices: 2 no transfer, 3 to 7 a designated parent or
// grandparent, anything else the spouse.
constexpr int32_t kNoTransfer = 2;
// Relations of a dependant that may transfer its tuition amounts.
constexpr uint32_t kTransferRelations[] = {3, 4, 13, 14};

constexpr int32_t kPrintPage = 0x01;
constexpr int32_t kPrintCallerPage = 0x0c;

bool DesignatesParent(int32_t choice) { return choice >= 3 && choice <= 7; }

bool MayTransfer(const PersonRecord& p) {
  if (p.personType != kPersonFamilyMember) return false;
  for (uint32_t r : kTransferRelations) {
    if (p.IdNumbers[kIdValueRelation] == r) return true;
  }
  return false;
}

// The amount a dependant's member block designates for the transfer: what
// the parents' transfer allocated to the member, once they have run over
// the block, that is when the member is computed again after the couple's
// rounds.  On its first computation the block is fresh and designates
// nothing (-1).
int64_t DesignatedTransfer(const PersonRecord& p) {
  const MemberBlock* b = p.memberBlock;
  if (!b || b->memberId == 0 || b->memberId != p.clientNumber) return -1;
  return b->TuitionAllocated[0];
}

struct SchoolData {
  int64_t fees = 0;
  int64_t carryForward = 0;
  int32_t fullTime = 0;
  int32_t partTime = 0;
};

// Section 11: the fees of every receipt above the smallest amount, the last
// carry-forward given and the school months.  Negative months and
// carry-forward count as 0.
SchoolData ReadSchoolData(int32_t person) {
  SchoolData d;
  for (bool found = GetSection(person, kSectionSchool, kSectionFirst); found;
       found = GetSection(person, kSectionSchool, kSectionNext)) {
    if (SectionValues.amountCounts[kSlotTuitionCarryForward] != 0) {
      d.carryForward = FloorAtZero(SectionValues.amounts[kSlotTuitionCarryForward]);
    }
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kVarTuitionFees, mode) != 0;
         mode = kFieldNext | kFieldInSection) {
      if (CurrentField.amount > kSmallestFees) d.fees += CurrentField.amount;
    }
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(person, kVarSchoolMonths, mode) != 0;
         mode = kFieldNext | kFieldInSection) {
      const int32_t months = CurrentField.integer > 0 ? CurrentField.integer : 0;
      if (CurrentField.companionChoice == kFullTimeCode) d.fullTime += months;
      if (CurrentField.companionChoice == kPartTimeCode) d.partTime += months;
    }
  }
  if (d.fees <= kSmallestFees) d.fees = 0;
  return d;
}

}  // namespace

void CalcTuitionAmounts(int32_t mode, int32_t flags) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = CurResults;
  const YearParameters& y = YearParams;
  const int32_t person = CurrentPerson == 1 ? 1 : 0;

  SchoolData d = ReadSchoolData(person);
  if (d.fullTime + d.partTime > kMonthsInYear) p.WarningCounters[kWarnTotalNumberMonthsAttendanceSchool] += 1;
  if (d.fullTime > kMonthsInYear) d.fullTime = kMonthsInYear;
  if (d.partTime > kMonthsInYear - d.fullTime) d.partTime = kMonthsInYear - d.fullTime;

  // Education amounts; none for a non-resident.
  const bool nonResident = ResidencyTestFailed(p.ResidencyFlags);
  int64_t fullTime = nonResident ? 0 : d.fullTime * y.EducationAmountFullTime;
  int64_t partTime = nonResident ? 0 : d.partTime * y.EducationAmountPartTime;
  int64_t fees = d.fees;
  GetLineOverride(kFormT1, 320, &fees);
  GetLineOverride(kFormT1, 321, &partTime);
  GetLineOverride(kFormT1, 322, &fullTime);

  const int64_t current = fullTime + partTime + fees;
  const int64_t available = current + d.carryForward;
  r[kLine320TuitionFees] = fees;
  r[kLine321EducationAmounts] = fullTime + partTime;

  r[kLine315Caregiver] = outSupportedPerson(0);
  GetLineOverride(kFormT1, 315, &r[kLine315Caregiver]);

  // What the taxable income leaves after the other credit amounts.
  const int64_t others = r[kLine315Caregiver] + r[kLine314PensionIncome] + r[kLine305EligibleDependant] +
                         r[kLine306InfirmDependants] + r[kLine308CppQppContributions] + r[kLine316Disability] +
                         r[kLine318Dependant] + r[kLine303Spouse] + r[kLine301Age] +
                         r[kLine310CppQppContributions] + r[kLine300BasicPersonal] + r[kLine312EiPremiumsAllowed];
  const int64_t room = PositiveDiff(r[kLine400], others);
  // The carry-forward is used first, then the amounts of the year.
  const int64_t usedCarried = MinAmount(2, d.carryForward, room);
  const int64_t roomLeft = PositiveDiff(room, usedCarried);
  const int64_t usedCurrent = MinAmount(2, current, roomLeft);
  r[kLine323TuitionEducationAmounts] = usedCarried + usedCurrent;
  GetLineOverride(kFormT1, 323, &r[kLine323TuitionEducationAmounts]);
  const int64_t claimed = r[kLine323TuitionEducationAmounts];

  const int64_t unclaimed = PositiveDiff(available, claimed);
  const int64_t transferLimit = MinAmount(2, current, y.TuitionTransferMax);
  const int64_t transferable = PositiveDiff(transferLimit, usedCurrent);

  r[kResCopyTuitionFees] = fees;
  const uint32_t province = p.IdNumbers[kIdValueProvResidence];
  if (province == 1 || province == 5 || province == 11) r[kResTransferableTuitionAmount] = transferable;
  const int32_t choice = p.TuitionTransferChoice;
  r[kResTransferableTuitionAmountTransferSteps] =
      DesignatesParent(choice) ? MinAmount(2, transferable, r[kResFedTuitionTransferLimit]) : transferable;

  if (mode == 1) return;

  // Line 327: the part transferred to a parent, grandparent or spouse.
  const bool dependant = p.personType == kPersonFamilyMember;
  const bool mayTransfer = MayTransfer(p);
  int64_t transfer = 0;
  const int64_t designated = dependant ? DesignatedTransfer(p) : -1;
  if (dependant && (!mayTransfer || choice == kNoTransfer)) {
    transfer = 0;
  } else if (dependant && designated >= 0) {
    transfer = designated;
  } else if (dependant || DesignatesParent(choice)) {
    transfer = MinAmount(2, transferable, r[kResFedTuitionTransferLimit]);
  } else {
    transfer = MinAmount(2, transferable, OtherResults[kResSpouseTransferLimitTuition]);
  }
  GetLineOverride(kFormT1, 327, &transfer);
  if (DesignatesParent(choice) && r[kResFedTuitionTransferLimit] != kNotComputed &&
      transfer < r[kResFedTuitionTransferLimit]) {
    p.WarningCounters[kWarnAmountTransferTuitionEducationExpenses] += 1;
  }

  const bool preBankrupt = p.IdNumbers[kIdValueBankruptcy] == kPreBankruptReturn;
  r[kResTuitionEducationAmountCarriedForward] = preBankrupt ? 0 : PositiveDiff(unclaimed, transfer);
  if (mayTransfer) r[kResDependantTuitionTransfer] = transfer;

  // Page S20.
  const bool page = (flags & kPrintPage) != 0;
  if (!page && (flags & kPrintCallerPage) == 0) return;
  if (claimed == 0 && transfer == 0 && r[kResTuitionEducationAmountCarriedForward] == 0) return;
  if (page) {
    BeginPage("S20", 0, 0);
    p.TuitionPageCount += 1;
    PutAmount(1, d.carryForward);
  }
  PutAmount(320, fees);
  PutAmount(321, partTime);
  PutAmount(322, fullTime);
  if (page) {
    PutSmallNumber(60, d.partTime);
    PutSmallNumber(200, d.fullTime);
    PutAmount2(5, 30, current);
    PutAmount(6, available);
    PutAmount(7, r[kLine400]);
    PutAmount(8, others);
    PutAmount(9, room);
    PutAmount2(10, 100, usedCarried);
    PutAmount(11, roomLeft);
    PutAmount(12, usedCurrent);
    PutAmount(13, claimed);
    PutAmount(14, available);
    PutAmount(150, claimed);
    PutAmount(160, unclaimed);
    PutAmount(15, transferLimit);
    PutAmount(16, usedCurrent);
    PutAmount(17, transferable);
  }
  if (unclaimed != 0) {
    PutAmountAlways(327, transfer);
    if (page) PutAmountAlways(19, r[kResTuitionEducationAmountCarriedForward]);
  }
}
