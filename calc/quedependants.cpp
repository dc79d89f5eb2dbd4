// The Quebec amounts the parents may claim for their dependants (form
// 21000): the amount for a student (line 27) or for another adult dependant
// (line 45), the member's transferable person amount, lines 17 and 19, the
// members the Quebec income test looks at first and the two ordered member
// lists of that test.  Runs at every member ordering with slot 0 selected.
#include <algorithm>
#include <cstring>
#include <map>

#include "calc/familyclaims.h"
#include "calc/quedependantsharing.h"
#include "clientdata/lineoverride.h"
#include "clientdata/recitem.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/queforms.h"

namespace {

constexpr int32_t kForm21000 = 21000;
constexpr int32_t kCoupleLiving = 2;
constexpr int32_t kMinorAge = 17;  // a member above it may move to line 45
constexpr double kNoResidenceFactor = 0.001;
constexpr int64_t kBestIncomeStart = 999'999'999'999;
constexpr int64_t kBestTotalStart = -999'999'999'999;
// TransferRefusalBits: claim kind 20 answered yes, and a refusal.
constexpr uint8_t kHeadsListA = 0x01;
constexpr uint8_t kRefusesListA = 0x02;
// QueMarks.
constexpr uint8_t kMarkStudentAmount = 0x01;
constexpr uint8_t kMarkListAHead = 0x10;
// Output flags of the member amount and its fields (column added).
constexpr uint32_t kWriteColumn = 0x01;
constexpr uint32_t kWriteAmountOnly = 0x04;
constexpr uint16_t kFieldOwnAmounts = 1780;
constexpr uint16_t kFieldOwnTotal = 1800;
constexpr uint16_t kFieldCredit = 1820;
constexpr uint16_t kFieldLine401 = 1830;
constexpr uint16_t kFieldSpare = 1850;
constexpr uint16_t kFieldPersonAmount = 1870;

int32_t MembersInUse() { return MemberBlocks != nullptr && MemberCount > 0 ? MemberCount : 0; }

// The member's income for the Quebec amounts.
int64_t MemberIncome(const MemberBlock& block) {
  return FloorAtZero(block.QueIncomeSum != 0 ? block.QueIncomeSum : block.QueNetIncome);
}

bool ShareOrAmountGiven(const double shares[2], const int64_t amounts[2]) {
  return shares[0] >= 0.0 || shares[1] >= 0.0 || amounts[0] >= 0 || amounts[1] >= 0;
}

// Form 21000 lines 17 and 19 of the current person, for the student who
// takes them.  Both are 0 while the family has a child under 18 for whom
// the child assistance is paid (QueDependantCount): that child is then the
// family's first child, and the assistance carries its amounts.
void SetStudentLines(const MemberBlock& block) {
  const YearParameters& y = YearParams;
  const PersonRecord& me = CurrentRecord();
  int64_t* r = CurResults;
  const bool firstChild = QueDependantCount == 0;
  r[kQueForm21000Line17] = firstChild ? y.QueTermAmountBase - y.QueDependantBaseAmount : 0;
  GetLineOverride(kForm21000, 17, &r[kQueForm21000Line17]);
  const bool singleParent = firstChild && block.SingleParentMark != 0 &&
                            !(me.coupleCategory == kCoupleLiving && me.StatusChangeKind6Mark == 0);
  r[kQueForm21000Line19] = singleParent ? y.QueSingleParentAmount : 0;
  GetLineOverride(kForm21000, 19, &r[kQueForm21000Line19]);
}

// Puts the members of a map into a list, in the map's order (ascending) or
// reversed; the places left over stay free.
template <typename Map>
void FillList(unsigned char* list, const Map& map, bool descending) {
  uint32_t k = 0;
  auto put = [&](int32_t m) {
    if (m >= 0 && m < kNoMemberIndex) list[k] = static_cast<unsigned char>(m);
    ++k;
  };
  if (descending) {
    for (auto it = map.rbegin(); it != map.rend(); ++it) put(it->second);
  } else {
    for (const auto& entry : map) put(entry.second);
  }
}

// Sizes the request's member lists for n members, every place free.  The
// lists stay empty when the buffers cannot be had.
bool PrepareLists(BufferPair* pair, uint32_t n) {
  if (pair->size != n || pair->first == nullptr || pair->second == nullptr) {
    ReleaseBufferPair(pair);
    ScratchPair = pair;
    if (!AllocBufferPair(pair, n)) return false;
  }
  if (n == 0) return false;
  std::memset(pair->first, kNoMemberIndex, n);
  std::memset(pair->second, kNoMemberIndex, n);
  return true;
}

}  // namespace

int64_t CalcQueStudentTransfer(int32_t member, bool first) {
  if (member < 0 || member >= MembersInUse()) return 0;
  const YearParameters& y = YearParams;
  const MemberBlock& block = MemberBlocks[member];
  const int64_t extra = first ? CurResults[kQueForm21000Line17] + CurResults[kQueForm21000Line19] : 0;
  const int64_t line22 = outQueLine22Details(member, first ? 1 : 0, 0);
  return PositiveDiff(y.QueDependantBaseAmount + block.QueStudentAmount + extra, MemberIncome(block) + line22);
}

int64_t CalcQueOtherDependantAmount(int32_t member) {
  if (member < 0 || member >= MembersInUse()) return 0;
  const YearParameters& y = YearParams;
  const MemberBlock& block = MemberBlocks[member];
  const int64_t supplement = block.QueInfirmityFlag != 0 ? y.QueInfirmSupplement : 0;
  return PositiveDiff(y.QueDependantBaseAmount + supplement, MemberIncome(block) + outQueLine22Other(member, 0));
}

void CalcQueMemberAmount(int32_t member, uint32_t flags, int32_t column) {
  if (member < 0 || member >= MembersInUse()) return;
  const YearParameters& y = YearParams;
  MemberBlock& block = MemberBlocks[member];
  const int64_t own = block.QueLine376 + block.QueLine359 + block.QueOwnAmounts;
  const int64_t credit = ApplyRate(own, y.QueCreditRate);
  const int64_t spare = PositiveDiff(credit, block.QueLine401);
  const int64_t back = std::min(ApplyRate(spare, y.QueMemberMultiplier), y.QueImpairmentAmount);
  block.QuePersonAmount = ApplyRate(back, CurrentRecord().ProrationFactor1);

  const uint16_t k = static_cast<uint16_t>(column);
  if ((flags & kWriteColumn) != 0) {
    PutAmount(kFieldOwnAmounts + k, block.QueOwnAmounts);
    PutAmount(kFieldOwnTotal + k, own);
    PutAmount(kFieldCredit + k, credit);
    PutAmount(kFieldLine401 + k, block.QueLine401);
    PutAmount(kFieldSpare + k, spare);
    PutAmount(kFieldPersonAmount + k, block.QuePersonAmount);
  } else if ((flags & kWriteAmountOnly) != 0) {
    PutAmount(kFieldPersonAmount + k, block.QuePersonAmount);
  }
}

void CalcQueChildAmounts() {
  const int32_t count = MembersInUse();
  // The family's Quebec children first: lines 17 and 19 read their count.
  CountQueFamilyChildren();
  QueListCursorA = -1;
  QueListCursorB = -1;
  QueStudentCount = 0;
  QueDependantShareMode = 0;
  QuePersonShareMode = 0;
  QueAmountMemberCount = 0;
  for (int32_t m = 0; m < count; ++m) {
    const MemberBlock& block = MemberBlocks[m];
    if (ShareOrAmountGiven(block.SharePair1, block.AmountPair1)) QueDependantShareMode = 1;
    if (ShareOrAmountGiven(block.SharePair2, block.AmountPair3)) QuePersonShareMode = 1;
    if (block.QueStudentTransferFlag != 0 && block.StudentCountExclusion == 0) ++QueStudentCount;
  }

  // Members by income (list A) and students by their total amount (list
  // B); an amount already present keeps the member met first.
  std::map<int64_t, int32_t> byIncome;
  std::map<int64_t, int32_t> byTotal;
  int64_t bestIncome = kBestIncomeStart;
  int64_t bestTotal = kBestTotalStart;
  bool headChosen = false;      // a member asked to head list A
  bool studentChosen = false;   // a student of a kind-1 claim takes lines 17 and 19
  int32_t linesStudent = -1;    // the student lines 17 and 19 were computed for
  for (int32_t m = 0; m < count; ++m) {
    MemberBlock& block = MemberBlocks[m];
    block.QueDependantAmount = 0;
    block.QueMarks &= static_cast<uint8_t>(~(kMarkStudentAmount | kMarkListAHead));
    const int64_t income = MemberIncome(block);

    // The head of list A: the member asked for, else the one with the
    // least income (the younger on equal incomes).
    if ((block.TransferRefusalBits & kHeadsListA) != 0) {
      QueListCursorA = m;
      headChosen = true;
    } else if (!headChosen && block.QueDependantFlag != 0 && (block.TransferRefusalBits & kRefusesListA) == 0 &&
               (income < bestIncome || (income == bestIncome && QueListCursorA >= 0 &&
                                        block.AgeYears < MemberBlocks[QueListCursorA].AgeYears))) {
      QueListCursorA = m;
      bestIncome = income;
    }

    if (block.QueStudentTransferFlag == 0) continue;
    if (block.ClaimKind1Seen != 0) {
      QueListCursorB = m;
      studentChosen = true;
      continue;
    }
    // Lines 17 and 19 are computed once, for the first student met.
    if (linesStudent < 0) {
      SetStudentLines(block);
      linesStudent = m;
    }
    if (block.AgeYears <= kMinorAge) continue;
    const int64_t studentAmount = CalcQueStudentTransfer(m, m == linesStudent);
    if (studentAmount < CalcQueOtherDependantAmount(m)) {
      // The member is better off on line 45.
      block.QueStudentTransferFlag = 0;
      block.QueAdultTransferFlag = 1;
      continue;
    }
    int64_t total = 0;
    for (int32_t j = 0; j < count; ++j) {
      if (MemberBlocks[j].QueStudentTransferFlag != 0) total += CalcQueStudentTransfer(j, j == m);
    }
    if (!ShareOrAmountGiven(block.SharePair1, block.AmountPair1)) {
      byIncome.emplace(income, m);
      byTotal.emplace(total, m);
    }
    if (!studentChosen && total >= bestTotal) {
      QueListCursorB = m;
      bestTotal = total;
    }
  }

  // The member lists: list A by ascending income, list B by descending
  // total, both as long as the longer of the two.
  if (ScratchPair != nullptr) {
    const uint32_t n = static_cast<uint32_t>(std::max(byIncome.size(), byTotal.size()));
    BufferPair* pair = ScratchPair;
    if (PrepareLists(pair, n)) {
      FillList(pair->first, byIncome, false);
      FillList(pair->second, byTotal, true);
    }
  }

  if (QueListCursorB >= 0 && linesStudent < 0) SetStudentLines(MemberBlocks[QueListCursorB]);
  if (CoupleFlag != 0) {
    PersonSlots[CurrentPerson == 1 ? 0 : 1].results[kResEntry964] = CurResults[kQueForm21000Line17];
  }

  for (int32_t m = 0; m < count; ++m) {
    MemberBlock& block = MemberBlocks[m];
    if (block.QueMinorFlag != 0 && block.QueDependantFlag != 0) ++QueAmountMemberCount;
    if (block.QueStudentTransferFlag != 0 && block.StudentFlag != 0) {
      block.QueMarks |= kMarkStudentAmount;
      block.QueDependantAmount = block.QueMinorFlag != 0
                                     ? PositiveDiff(block.QueStudentAmount, MemberIncome(block))
                                     : CalcQueStudentTransfer(m, m == QueListCursorB);
      if (block.QueDependantAmount > 0) ++QueAmountMemberCount;
    } else if (block.QueAdultTransferFlag != 0) {
      block.QueDependantAmount = CalcQueOtherDependantAmount(m);
    }
    if (block.ResidenceFactor < kNoResidenceFactor) block.QueDependantAmount = 0;
    if (block.QueDisabilityFlag != 0) CalcQueMemberAmount(m, 0, 0);
  }
  if (QueListCursorA >= 0) MemberBlocks[QueListCursorA].QueMarks |= kMarkListAHead;
  DesignateQueDependant();
}
