#include "statements/heading.h"

#include "output/pagewriter.h"

// PLACEHOLDER of the statement heading (see the header).
void WriteStatementHeading(cStatementSet*, int32_t, const char*, uint32_t, double, const char*, uint8_t) {}

// PLACEHOLDER of the partner list (see the header).
void WritePartnerList(cStatementSet*, int64_t, int32_t) {}

void PutCertificationField(cFormWriter*, uint16_t field, int32_t jurisdiction) {
  PutCertificationNumber(field, jurisdiction);
}
