#include "statements/ccaclasses.h"

// PLACEHOLDER of the business statements (see the header).
void outCcaClassPages(int32_t) {}

// PLACEHOLDER of the business statements (see the header).
void SpreadCcaLimit(int32_t, int64_t, int32_t) {}
void outCcaClassRecords() {}
