#include "federal/aiptax.h"

#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

constexpr uint32_t kQuebecCode = 1;
constexpr uint16_t kProvinceList = 1;

const char* IdText(const PersonRecord& p, int slot) { return p.IdTexts[slot] ? p.IdTexts[slot] : ""; }

}  // namespace

void CalcRespAipTax(int32_t flags, int32_t mode) {
  PersonRecord& p = CurrentRecord();
  int64_t* r = p.results;
  const YearParameters& y = YearParams;
  const bool quebec = mode == 1;
  const bool print = (flags & 0x01) != 0;
  // The output phase asks every person for the pages: only a person with
  // payments or a transfer gets them.
  const double rate = quebec ? y.AipTaxRateQue : y.AipTaxRateFed;

  const int64_t A = r[kResEducationSavingsPlanPaymentsReceived];
  const int64_t T = r[kResAmountContributedRetirementSavingsPlan];
  const int64_t R = r[kResSecondLimitAipTransferRrsp];
  const int64_t U = r[kExtRespHist];
  const bool both = A != 0 && T != 0;
  const bool any = A != 0 || T != 0;

  int64_t room = 0;
  int64_t deductible = 0;
  int64_t taxable = 0;
  int64_t tax = 0;
  if (both) {
    // What is left of the lifetime limit; transfers entered beyond it leave
    // no room rather than a negative one.
    room = PositiveDiff(y.AipTransferLimit, U);
    deductible = quebec ? MinAmount(3, R, T, room) : MinAmount(2, MinAmount(3, A, R, T), room);
    taxable = PositiveDiff(A, deductible);
    tax = ApplyRate(taxable, rate);
  } else if (A != 0) {
    taxable = A;
    tax = ApplyRate(A, rate);
  }
  // The transfers used against the lifetime limit, for next year's
  // RESP-Hist: also in a year without a transfer, so that the room already
  // used is not lost.
  if (quebec) {
    r[kResAipDeductiblePlus1044] = deductible + U;
  } else {
    r[kResAipDeductiblePlus] = deductible + U;
  }
  const int64_t fullTax = tax;
  const bool reduced = !quebec && p.IdNumbers[kIdValueProvResidence] == kQuebecCode;
  if (reduced) tax = ApplyRate(tax, y.AipQuebecFederalShare);

  if (print && any) {
    if (quebec) {
      BeginPage("AA0", 0, 0);
      p.QueAipPageCount += 1;
      p.SituationFlags[kCountPageAA0] += 1;
      PutText(110, IdText(p, kIdTextStreet));
      PutText(111, IdText(p, kIdTextCity));
      PutCodedValue(112, kProvinceList, static_cast<uint16_t>(p.IdNumbers[kIdValueProvince]));
      PutText(113, IdText(p, kIdTextPostCode));
      PutDateOrToday(200);
    } else {
      BeginPage("SA0", 0, 0);
      p.AipPageCount += 1;
      p.SituationFlags[kCountPageSA0] += 1;
      PutText(201, IdText(p, kIdTextStreet));
      PutText(202, IdText(p, kIdTextCity));
      PutCodedValue(203, kProvinceList, static_cast<uint16_t>(p.IdNumbers[kIdValueProvince]));
      PutText(204, IdText(p, kIdTextPostCode));
      PutText(205, IdText(p, kIdTextCountry));
      PutDateOrToday(300);
    }
    PutText(100, IdText(p, kIdTextFirstName));
    PutText(101, IdText(p, kIdTextLastName));
    PutText(102, IdText(p, kIdTextSin));
  }
  // The e-filing and page amounts; the computation (flags 0) writes none.
  const bool written = flags != 0;
  if (written && A != 0 && T == 0) {
    if (!quebec || print) PutAmount(6828, A);
    if (print) PutAmount(11, fullTax);
  } else if (written && both) {
    // Once: in print mode the flags have no meaning.
    if (!print) PutAmountFlags(6827, A, 0x08);
    if (print) {
      PutAmount(6827, A);
      const int64_t transferable = MinAmount(2, R, T);
      PutAmount(2, transferable);
      if (quebec) {
        PutAmount(30, U);
        PutAmount(3, room);
      } else {
        PutAmount(3, MinAmount(2, transferable, A));
        PutAmount(4, y.AipTransferLimit);
        PutAmount(25, U);
        PutAmount(26, room);
      }
      PutAmount(5, deductible);
      PutAmount(6, taxable);
      PutAmount(8, fullTax);
    }
  }
  if (reduced && print && any) {
    PutAmount(14, fullTax);
    PutAmount(16, tax);
  }

  if (quebec) {
    r[kResAipTax] = tax;
  } else {
    // T1 line 418
    r[kLine418] = tax;
    GetLineOverride(kFormT1, 418, &r[kLine418]);
  }
}
