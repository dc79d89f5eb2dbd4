#include "specialforms/spousetransfer.h"

// PLACEHOLDER of the spouse transfer (see the header).
void CalcSpouseTransfer(int32_t) {}
void CalcQueForm21000Line52() {}
