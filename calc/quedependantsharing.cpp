// The Quebec dependant-sharing step (see the header).  Every member index
// it keeps is checked against the member blocks in use, so that the
// schedules that read it never look outside them.
#include "calc/quedependantsharing.h"

#include "calc/familyclaims.h"
#include "person/familystate.h"
#include "person/memberblock.h"

int32_t QueDesignatedDependant = -1;
int32_t QueDependantCount = 0;
int32_t QueChildCount = 0;
int32_t QueSharesGiven = 0;
int32_t QueWorkPremiumChild = -1;

namespace {

constexpr double kNoResidenceFactor = 0.001;

int32_t MembersInUse() { return MemberBlocks != nullptr && MemberCount > 0 ? MemberCount : 0; }

bool InUse(int32_t member) { return member >= 0 && member < MembersInUse(); }

// A share the client gave: within 0 and 1.  A share outside them (or none,
// kept negative) is no share.
bool ShareGiven(double share) { return share >= 0.0 && share <= 1.0; }

}  // namespace

void ResetQueDependantSharing() {
  QueDesignatedDependant = -1;
  QueDependantCount = 0;
  QueChildCount = 0;
  QueSharesGiven = 0;
  QueWorkPremiumChild = -1;
}

bool IsQueFamilyChild(const MemberBlock& block) {
  return block.RelatedChildFlag != 0 && block.ResidenceFactor > kNoResidenceFactor && block.QueDependantFlag != 0;
}

void CountQueFamilyChildren() {
  QueDependantCount = 0;
  QueChildCount = 0;
  QueWorkPremiumChild = -1;
  int64_t leastIncome = 0;
  for (int32_t m = 0; m < MembersInUse(); ++m) {
    const MemberBlock& block = MemberBlocks[m];
    if (!IsQueFamilyChild(block)) continue;
    ++QueChildCount;
    if (block.QueMinorFlag != 0) ++QueDependantCount;
    // The work premium takes one child: the premium falls as the child's
    // net income (form 36000 line 56) rises and is the same for any child
    // otherwise, so trying each child comes to taking the one with the
    // least net income; the first (the oldest) of equal incomes.
    const int64_t income = block.QueNetIncome > 0 ? block.QueNetIncome : 0;
    if (QueWorkPremiumChild < 0 || income < leastIncome) {
      QueWorkPremiumChild = m;
      leastIncome = income;
    }
  }
}

void DesignateQueDependant() {
  // The student the Quebec amounts chose for lines 17 and 19, while it is
  // a member in use still claimed on line 27.  Two students both asked for
  // by a claim were settled there: the later one stands.
  const int32_t student = QueListCursorB;
  QueDesignatedDependant =
      InUse(student) && MemberBlocks[student].QueStudentTransferFlag != 0 ? student : -1;

  QueSharesGiven = 0;
  for (int32_t m = 0; m < MembersInUse(); ++m) {
    const MemberBlock& block = MemberBlocks[m];
    if (ShareGiven(block.SharePair1[0]) || ShareGiven(block.SharePair1[1])) QueSharesGiven = 1;
  }
}
