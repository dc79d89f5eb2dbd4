#include "engine/requestloop.h"

#include "clientdata/family.h"
#include "engine/protocol.h"

MemberBlock* MemberBlocks = nullptr;
int32_t MemberCount = 0;

// PLACEHOLDER of the request loop (see the header).
void RunRequests() {
  while (ReadRequest() != 0) {
    SendReturnDoneFrame(FamilyTable[0].clientNumber);
    if (FamilyTable[1].clientNumber > 0) SendReturnDoneFrame(FamilyTable[1].clientNumber);
    for (uint32_t i = 0; i < DependantCount; ++i) SendReturnDoneFrame(FamilyTable[2 + i].clientNumber);
    SendEndOfRequest(false);
  }
}
