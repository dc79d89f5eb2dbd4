/*
 * Passes on YearParams fields uncached, so answers follow its current contents.
 */
#include "output/yearvalues.h"

#include "common/yearparams.h"

int32_t OutputYearSupported() { return YearParams.YearSupported; }

const char* CertificationNumberText(int32_t jurisdiction) {
  // Jurisdiction 0 also gets federal.
  return jurisdiction == 1 ? YearParams.QuebecCertificationText : YearParams.FederalCertificationText;
}
