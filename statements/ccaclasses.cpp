#include "statements/ccaclasses.h"

// PLACEHOLDER of the business statements (see the header).
void outCcaClassPages(int32_t) {}
void outCcaClassRecords() {}
