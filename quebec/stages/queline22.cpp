#include "quebec/stages/queline22.h"

#include <algorithm>

#include "clientdata/fieldreader.h"
#include "common/dates.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/textbuf.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/queforms.h"

namespace {

constexpr int32_t kChildAge = 18;
constexpr int32_t kLine22 = 22;
constexpr uint16_t kGroupStudent = 3671;
constexpr uint16_t kGroupStudentMonths = 3672;
constexpr uint16_t kGroupOther = 3673;
constexpr uint32_t kNameWidth = 60;
constexpr uint8_t kMarkStudentAmount = 0x01;  // QueMarks bit 0
constexpr int32_t kCoupleLiving = 2;
constexpr int32_t kMonthsInYear = 12;
constexpr double kMonths = 12.0;
// Marital status change (section 51).
constexpr int kSectionStatusChange = 51;
constexpr int kSlotChangeKind = 5;      // StatusChange
constexpr int kSlotSingleParent = 4;    // SingleParent
constexpr int kSlotMonthsSingleOv = 0;  // Months-Single-OV
constexpr int kSlotChangeDate = 0;      // Change-Date (text)

// The member block of index member, or null outside 0 .. MemberCount - 1.
const MemberBlock* Member(int32_t member) {
  if (MemberBlocks == nullptr || member < 0 || member >= MemberCount) return nullptr;
  return &MemberBlocks[member];
}

// Month (1 to 12) of the member's birth date, 0 when it cannot be read.
int32_t BirthMonth(const MemberBlock& block) {
  const DateTextInfo* birth = ParseDateText(block.birthDate);
  return birth->valid != 0 ? birth->month : 0;
}

// The member's identification fields: "first, last" in one 60-character
// line, the SIN text and the birth-date text.
void PutMemberTexts(const MemberBlock& block, uint16_t nameField) {
  cTextLines name(kNameWidth, 1);
  name.Append(block.firstName, 0, ' ').Append(", ", 0, ' ').Append(block.lastName, 0, ' ');
  name.TrimEnd();
  PutText(nameField, name.FirstLine());
  PutText(static_cast<uint16_t>(nameField + 1), block.Sin);
  PutText(static_cast<uint16_t>(nameField + 2), block.birthDate);
}

// Months of the year the designated dependant's studies amount counts for
// (Part B), or 0 when it does not count.
int32_t StudiesMonths() {
  const PersonRecord& me = CurrentRecord();
  if (me.coupleCategory == kCoupleLiving && me.StatusChangeFlag == 0) return 0;
  if (!GetSection(CurrentPerson, kSectionStatusChange, kSectionFirst)) return 0;
  int32_t n = me.coupleCategory == kCoupleLiving ? kMonthsInYear : 0;
  if (SectionValues.integers[kSlotSingleParent] != 1) return n;
  if (SectionValues.integerCounts[kSlotMonthsSingleOv] != 0) {
    const int32_t single = SectionValues.integers[kSlotMonthsSingleOv];
    if (single > kMonthsInYear - 1) return 0;
    return kMonthsInYear - single;
  }
  const DateTextInfo* change = ParseDateText(SectionValues.texts[kSlotChangeDate]);
  if (change->valid == 0 || change->year != TaxYear) return n;
  switch (SectionValues.integers[kSlotChangeKind]) {
    case 2:
    case 3:
    case 9:
    case 13:
      return change->month - 1;
    case 6:
    case 8:
    case 14:
      return kMonthsInYear - change->month;
    case 5:
      return 0;
    case 11:
      return kMonthsInYear;
    default:
      return n;
  }
}

}  // namespace

int64_t outQueLine22Details(int32_t member, uint8_t designated, uint8_t print) {
  const MemberBlock* block = Member(member);
  if (block == nullptr) return 0;
  const YearParameters& y = YearParams;
  const bool designatedAlone = designated != 0 && QueDependantCount == 0;

  int64_t result = 0;
  int64_t monthly = y.QueStudentMonthlyAmount;
  if (block->AgeYears == kChildAge && block->StudentFlag != 0) {
    const int64_t extra = designatedAlone ? y.QueChildMonthlyExtra : 0;
    const int64_t studies =
        designatedAlone && CurResults[kQueForm21000Line19] != 0 ? y.QueStudentMonthlyAmount : 0;
    const int64_t total = y.QueChildMonthlyAmount + studies + extra;
    const int32_t m = BirthMonth(*block);
    result = total * m;
    monthly = DivideByRate(y.QueStudentAnnualAmount - studies * m, kMonths);
    if (print != 0) {
      BeginQueLinePage(kLine22);
      BeginGroup(kGroupStudent);
      PutMemberTexts(*block, 210);
      PutAmount(213, extra);
      PutAmount(214, studies);
      PutAmount(215, total);
      PutSmallNumberAlways(216, m);
      PutAmount(217, result);
      EndGroup(kGroupStudent);
    }
  }

  if (!designatedAlone || (block->QueMarks & kMarkStudentAmount) == 0) return result;
  const int32_t n = StudiesMonths();
  if (n <= 0) return result;
  const int64_t amount = std::min(monthly * n, y.QueStudentAnnualAmount);
  if (print != 0) {
    BeginQueLinePage(kLine22);
    BeginGroup(kGroupStudentMonths);
    PutAmountAlways(201, monthly);
    PutSmallNumberAlways(218, n);
    PutAmountAlways(219, amount);
    EndGroup(kGroupStudentMonths);
  }
  return result + amount;
}

int64_t outQueLine22Other(int32_t member, uint8_t print) {
  const MemberBlock* block = Member(member);
  if (block == nullptr || block->AgeYears != kChildAge) return 0;
  const YearParameters& y = YearParams;
  const int64_t infirm = block->QueInfirmityFlag != 0 ? y.QueInfirmChildMonthly : 0;
  const int64_t total = y.QueChildMonthlyAmount + infirm;
  const int32_t m = BirthMonth(*block);
  const int64_t result = total * m;
  if (print != 0) {
    BeginQueLinePage(kLine22);
    BeginGroup(kGroupOther);
    PutMemberTexts(*block, 400);
    PutAmount(403, infirm);
    PutAmount(404, total);
    PutSmallNumberAlways(405, m);
    PutAmount(406, result);
    EndGroup(kGroupOther);
  }
  return result;
}
