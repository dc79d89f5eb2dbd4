#include "output/efile/transmissions.h"

// PLACEHOLDER of the e-filing driver (see the header).
void WriteTransmissions(uint8_t*, uint8_t*) {}

// PLACEHOLDER of the filing information pages (see the header).
void PrintFilingPages() {}
void PrintQuebecFilingPages() {}
