#include "specialforms/foreigncredit.h"

// PLACEHOLDER of the foreign tax credits (see the header).
void LoadForeignBusCreditCF() {}
