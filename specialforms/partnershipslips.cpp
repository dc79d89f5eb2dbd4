#include "specialforms/partnershipslips.h"

// PLACEHOLDER of the partnership slip statement (see the header).
void WritePartnershipSlipsFed(int32_t) {}
void WritePartnershipSlipsQc(int32_t) {}
int64_t SumPartnershipSlipAmounts() { return 0; }
void WriteTaxShelterIds(int32_t) {}
