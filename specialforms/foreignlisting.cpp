#include "specialforms/foreignlisting.h"

// PLACEHOLDER of the foreign listing and block totals (see the header).
void CarryForeignBusCredit(int32_t, int32_t, int32_t, int32_t) {}
void WriteForeignIncomeByCountry(int32_t) {}
void SumForeignCountryBlocks() {}
int64_t ForeignCountryBlockDues(int32_t, int32_t) { return 0; }
