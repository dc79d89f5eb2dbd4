/*
 * Computes the tax steps that come before the share of income on a territory's form, and writes
 * the lines and closing pages that go with them. CalcTerritoryTaxBase fills a TerritoryTaxBase
 * from the current person's results. PutTerritoryCreditLines writes four of its amounts, and
 * WriteTerritoryClosingPages ends the form once the caller has the foreign tax credit and the tax
 * before the split-income minimum. A line belongs to the page begun before it, so the order of
 * calls matters.
 */
#include "provincial/provinces/territorytax.h"

#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/provforms.h"
#include "provincial/provstate.h"
#include "specialforms/specialpages.h"

using namespace provstate;

namespace {
constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kLayout = 0x400;
constexpr uint32_t kSummary = 0x004;
constexpr uint32_t kEfile = 0x008;
constexpr uint32_t kChannelFlags = kPrint | kSummary | kEfile;
constexpr uint32_t kLineFlags = 0x200;
constexpr uint32_t kStatusChangeInYear = 2;
constexpr int32_t kSplitIncomeSection = 155;
}  // namespace

TerritoryTaxBase CalcTerritoryTaxBase(int32_t code, int32_t formBase, const char* printPage, const char* secondPage,
                                      const char* layoutPage, uint32_t flags) {
  PersonRecord& p = Cur();
  const int64_t* r = p.results;
  const YearParameters& y = YearParams;
  // The one factor turns three federal amounts into territorial ones: the overseas employment
  // credit, the minimum tax carry-over and the minimum tax base.
  const double federalShare = y.JurisdictionRates[code].factor;
  const bool print = (flags & kPrint) != 0;
  TerritoryTaxBase b{};

  // Page.
  if (print) {
    BeginPage(printPage, 0, 0);
    RaiseProvTaxFormCount(p);
  } else if ((flags & kLayout) != 0) {
    BeginPage(layoutPage, 0, 0);
  }

  // Bracket tax and credits.
  CalcProvBracketTax(code, r[kLine400], &b.bracketTax, flags);
  CalcProvCredits(code, &b.credits, flags);
  if ((p.ResidencyFlags & kResidencyMask18) != 0) CalcProvNonResCreditLimit(code, &b.credits, 0);
  // Begun only now because the bracket tax and credit calls above still write to the first page.
  if (print) BeginPage(secondPage, 0, 0);

  // Split income; dividend, overseas employment and minimum tax carry-over
  // credits; additional tax for minimum tax purposes.
  ProvSplitIncomeTax(&b.splitTax, code, 0);
  // Each override is applied before the sums below, so a user's amount flows into the totals.
  GetLineOverride(formBase, 6151, &b.splitTax);
  b.taxWithSplit = b.splitTax + b.bracketTax;
  b.dividendCredit = ApplyRate(r[kLine120TaxableDividends], y.ProvDividendCreditRate[code]);
  GetLineOverride(formBase, 6152, &b.dividendCredit);
  b.overseasCredit = ApplyRate(r[kLine426OverseasEmploymentTax], federalShare);
  GetLineOverride(formBase, 6153, &b.overseasCredit);
  b.carryOverCredit = ApplyRate(r[kLine427], federalShare);
  GetLineOverride(formBase, 6154, &b.carryOverCredit);
  b.totalCredits = b.carryOverCredit + b.overseasCredit + b.dividendCredit + b.credits;
  b.taxAfterCredits = PositiveDiff(b.taxWithSplit, b.totalCredits);
  b.minTaxBase = p.status == kStatusChangeInYear ? 0 : r[kForm15000Line129];
  b.addedMinTax = ApplyRate(b.minTaxBase, federalShare);
  // Added after the credits, which therefore cannot absorb it: tax 500, credits 800 and added tax
  // 120 leave 120.
  b.taxBeforeShare = b.taxAfterCredits + b.addedMinTax;
  return b;
}

void PutTerritoryCreditLines(const TerritoryTaxBase& base, bool multi, uint32_t flags) {
  if ((!multi && (flags & kChannelFlags) != 0) || (flags & kLayout) != 0) {
    PutAmountFlags(6151, base.splitTax, kLineFlags);
    PutAmountFlags(6152, base.dividendCredit, kLineFlags);
    PutAmountFlags(6154, base.carryOverCredit, kLineFlags);
  }
  if ((!multi && (flags & (kPrint | kSummary)) != 0) || (flags & kLayout) != 0) PutAmount(6153, base.overseasCredit);
}

void WriteTerritoryClosingPages(int32_t code, bool resident, bool multi, int64_t share, int64_t splitTax,
                                int64_t foreignCredit, int64_t beforeMinimum, int64_t* result, uint32_t flags) {
  const bool splitPages = Cur().sectionCounts[kSplitIncomeSection] != 0;
  if (multi && (flags & kLayout) != 0) {
    // These calls get kPrint instead of flags because the split-income routines write their page
    // on the print bit and would write nothing for the layout bit alone.
    if (resident) CalcProvForeignTaxCredit(share, kPrint);
    if (splitPages) {
      ProvSplitIncomeTax(&splitTax, code, kPrint);
      // Must follow ProvSplitIncomeTax, which begins the page these lines go on. It sets *result
      // afresh from beforeMinimum, so a repeated call does not raise the tax twice.
      ProvSplitIncomeMinimum(result, code, splitTax, foreignCredit, beforeMinimum, kPrint);
    }
  }
  if ((flags & kChannelFlags) != 0 && resident) CalcProvForeignTaxCredit(share, flags);
  if ((flags & kPrint) != 0 && splitPages) {
    ProvSplitIncomeTax(&splitTax, code, flags);
    ProvSplitIncomeMinimum(result, code, splitTax, foreignCredit, beforeMinimum, flags);
  }
}
