#include "output/yearvalues.h"

#include "engine/settings.h"

namespace {

constexpr int16_t kEditionAlternateA = -52;
constexpr int16_t kEditionAlternateB = -53;

}  // namespace

// PLACEHOLDER of the tax-year parameters (see the header).
int32_t OutputYearSupported() { return TaxYear == 2004 || TaxYear == 2005 ? 1 : 0; }

// PLACEHOLDER of the tax-year parameters (see the header).
const char* CertificationNumberText(int32_t jurisdiction) {
  const bool alternate = EditionCode == kEditionAlternateA || EditionCode == kEditionAlternateB;
  if (TaxYear == 2004) {
    if (jurisdiction == 1) return alternate ? QuebecCertificationAlt2004 : QuebecCertification2004;
    return FederalCertification2004;
  }
  if (TaxYear == 2005) {
    if (jurisdiction == 1) return alternate ? QuebecCertificationAlt2005 : QuebecCertification2005;
    return FederalCertification2005;
  }
  return "         ";
}
