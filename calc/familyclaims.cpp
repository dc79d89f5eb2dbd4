#include "calc/familyclaims.h"

#include "engine/memberblock.h"
#include "engine/requestloop.h"

// PLACEHOLDER of the family claims (see the header).
void TransferChildTuition(int32_t) {}

// PLACEHOLDER of the child tuition transfer (see the header).
int64_t TransferredChildTuition(int32_t member, int32_t* parent) {
  if (parent) *parent = -1;
  if (MemberBlocks == nullptr || member < 0 || member >= MemberCount) return 0;
  const MemberBlock& b = MemberBlocks[member];
  if (b.TuitionDesignation != 0 && b.TuitionDesignation != 1) return 0;
  if (b.TuitionTransferAmounts[0] == 0) return 0;
  if (parent) *parent = b.TuitionDesignation;
  return b.TuitionTransferAmounts[0];
}
