/*
 * Writes a province's worksheet page and works out three amounts that appear on it: the two
 * territorial cost-of-living credits and the Ontario health premium. OutProvWorksheet drives the
 * order: spouse transfer, tuition, the credit-line worksheets, then the groups of single
 * provinces. Groups ask BeginProvWorksheetPage for their page, which opens it only if it isn't
 * already current, so whichever group comes first starts it. The cost-of-living and premium
 * functions return their amount with flags 0 and also print their lines with other flags; the
 * political rows are print only, from contributions and credits already in the person record.
 */
#include "provincial/provworksheet.h"

#include <cstring>

#include "clientdata/lineoverride.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "provincial/lsvc.h"
#include "provincial/provforms.h"
#include "provincial/provstate.h"

using namespace provstate;

namespace {

// Worksheet page of each province code (empty: none).
const char* WorksheetPage(int32_t province) {
  switch (province) {
    case kNewfoundland: return "P54";
    case kPrinceEdwardIsland: return "P57";
    case kNovaScotia: return "P55";
    case kNewBrunswick: return "P59";
    case kOntario: return "P56";
    case kManitoba: return "P53";
    case kSaskatchewan: return "P58";
    case kAlberta: return "P51";
    case kBritishColumbia: return "P52";
    case kYukon: return "P62";
    case kNorthwestTerritories: return "P60";
    case kNunavut: return "P61";
    default: return "";
  }
}

// Worksheet groups that may open the page: the credit lines 5808 to 5876
// and these.
constexpr int32_t kFirstCreditLine = 5808;
constexpr int32_t kLastCreditLine = 5876;
// A group missing from this list and outside the line range can't open a page through
// BeginProvWorksheetPage, so a new worksheet group needs an entry here.
constexpr int32_t kWorksheetGroups[] = {2000, 1400, 1416, 2479, 6264, 6300, 6390, 6250, 8000};

bool OpensWorksheet(int32_t line) {
  if (line >= kFirstCreditLine && line <= kLastCreditLine) return true;
  for (int32_t g : kWorksheetGroups)
    if (g == line) return true;
  return false;
}

// Groups of the worksheet.
constexpr uint16_t kGroupPolitical = 2000;
constexpr uint16_t kGroupTerritoryPolitical = 8000;
constexpr uint16_t kGroupNwtCostOfLiving = 6250;
constexpr uint16_t kGroupNuCostOfLiving = 6390;
constexpr uint16_t kGroupNwtAmounts = 2479;
constexpr uint16_t kGroupSaskatchewan = 6264;
constexpr uint16_t kGroupNovaScotia = 1416;
constexpr uint16_t kGroupBritishColumbia = 1400;
constexpr int32_t kHealthPremiumLine = 5873;
constexpr uint16_t kGroupHealthPremium = 15872;

// Political credit row fields: 11, 12 or 13 by tier, moved by 900 in the
// multi-jurisdiction layout.
constexpr uint16_t kPoliticalLayoutOffset = 900;
// A second-tier row starts at field 12, or at 912 in the multi-jurisdiction layout, and its other
// fields follow at 22, 32, 52, 62 and 72 (922 and so on).
constexpr uint16_t kPoliticalRowTier1 = 11;

// Flag bits.
constexpr uint32_t kPrint = 0x001;
constexpr uint32_t kHeader = 0x002;
constexpr uint32_t kOtherOutput = 0x004;
constexpr uint32_t kEfile = 0x008;
constexpr uint32_t kLayout = 0x400;
constexpr uint32_t kPageFields = kPrint | kLayout;
constexpr uint32_t kRows = kHeader | kLayout;

// The political credit rows of province p for contributions c, credit
// credit and the credit's form line (Alberta writes a second row with its
// second contribution amount and line).
void PoliticalRows(uint32_t flags, int32_t p, int64_t c, int64_t credit, uint32_t formLine) {
  const PoliticalCreditRow& row = YearParams.PoliticalCreditTable[p];
  // Yukon opens its page through group 1400, whatever the flags, and the call below then finds it
  // current.
  if (p == kYukon) BeginProvWorksheetPage(kYukon, kGroupBritishColumbia);
  const uint16_t o = (flags & kLayout) != 0 ? kPoliticalLayoutOffset : 0;
  const PersonRecord& person = Cur();

  if (p != kNorthwestTerritories && p != kNunavut) {
    if (p == kOntario && (person.ResidencyFlags & kResidencyMask1d) != 0) return;
    if ((flags & kHeader) != 0) {
      BeginProvWorksheetPage(p, kGroupPolitical);
      BeginGroup(kGroupPolitical);
      PutSmallNumber(1000, static_cast<int32_t>(formLine));
      PutSmallNumber(2000, static_cast<int32_t>(formLine));
      PutAmount2(2500, 3000, row.limit1);
      // width2 is the width of the second tier, not its end, so the end is limit1 plus width2.
      PutAmount2(3100, 4000, row.limit1 + row.width2);
      PutAmount2(4100, 5000, row.maximumReachedAt);
      PutAmount(5100, row.maximumCredit);
      PutSmallNumber(5200, static_cast<int32_t>(formLine));
      PutSmallNumber(5300, static_cast<int32_t>(formLine));
    }
    bool picked = false;
    uint16_t k = 0;
    int64_t lower = 0, fixed = 0, marginal = 0;
    // A contribution of 0 or less, or above maximumReachedAt, picks no row: only the header, if
    // asked for, is printed.
    if (c > 0 && c <= row.maximumReachedAt) {
      picked = true;
      if (c <= row.limit1) {
        k = kPoliticalRowTier1;
        marginal = ApplyRate(c, row.rate1);
      } else if (c <= row.limit1 + row.width2) {
        // For example, a limit1 of 400 at 75% and a second tier at 50% turn 600 into lower 400,
        // fixed 300 and marginal 100.
        k = kPoliticalRowTier1 + 1;
        lower = row.limit1;
        fixed = ApplyRate(row.limit1, row.rate1);
        marginal = ApplyRate(c - row.limit1, row.rate2);
      } else {
        k = kPoliticalRowTier1 + 2;
        lower = row.limit1 + row.width2;
        fixed = ApplyRate(row.limit1, row.rate1) + ApplyRate(row.width2, row.rate2);
        marginal = ApplyRate(c - lower, row.rate3);
      }
    }
    if ((flags & kRows) != 0 && picked) {
      const uint16_t f = static_cast<uint16_t>(k + o);
      PutAmount(f, c);
      PutAmount(static_cast<uint16_t>(f + 10), lower);
      PutAmountAlways(static_cast<uint16_t>(f + 20), c - lower);
      PutAmount(static_cast<uint16_t>(f + 40), marginal);
      PutAmount(static_cast<uint16_t>(f + 50), fixed);
      PutAmount(static_cast<uint16_t>(f + 60), credit);
    }
    if ((flags & kHeader) != 0) EndGroup(kGroupPolitical);
    return;
  }

  // The territories: the contributions up to the first tier in full, rate
  // 3 above it, at most the maximum.
  int64_t territorial;
  // Works from c alone and leaves the credit argument aside. With a limit1 of 100 and a rate3 of
  // 50%, 300 gives 100 plus 100, or 200, unless the maximum is lower.
  if (c <= row.limit1) territorial = c;
  else if (c > row.maximumReachedAt) territorial = row.maximumCredit;
  else territorial = MinAmount(2, row.limit1 + ApplyRate(c - row.limit1, row.rate3), row.maximumCredit);
  if ((flags & kHeader) != 0) {
    BeginProvWorksheetPage(p, kGroupTerritoryPolitical);
    BeginGroup(kGroupTerritoryPolitical);
    PutSmallNumberAlways(2000, p == kNunavut ? 8 : 16);
    PutSmallNumberAlways(2001, 7);
    PutSmallNumberAlways(2002, 7);
    PutAmount(10, c);
    if (c > row.limit1) {
      PutAmount(30, c - row.limit1);
      PutAmount(50, ApplyRate(c - row.limit1, row.rate3));
    }
    PutAmount(70, territorial);
    EndGroup(kGroupTerritoryPolitical);
  }
}

int64_t Contributions(const PersonRecord& p, int32_t province) {
  return p.results[kExtPoliticalByJurisdiction + province];
}

// The income of a cost-of-living credit: a negative income (an override of
// the line) counts as 0.
int64_t CostOfLivingIncome(const PersonRecord& p) { return FloorAtZero(p.results[kProvForm52000Line6005ReducedIncome]); }

bool NotBankrupt(const PersonRecord& p) {
  const uint32_t b = Bankruptcy(p);
  return b != kBankruptcyBefore && b != kBankruptcyThird;
}

}  // namespace

void BeginProvWorksheetPage(int32_t province, int32_t line) {
  if (!OpensWorksheet(line)) return;
  const char* code = WorksheetPage(province);
  if (code[0] == '\0') return;
  // Compares the three characters of the code, so repeated calls from group after group stay on
  // one page.
  if (std::strncmp(CurrentPageCode(), code, 3) == 0) return;
  BeginPage(code, 0, 0);
}

void CalcProvPoliticalCredit(uint32_t flags, int32_t province) {
  // Comes before anything else because province indexes the results, PoliticalCredits and the
  // parameter table.
  if (province < 0 || province >= kJurisdictionSlots) return;
  const PersonRecord& p = Cur();
  PoliticalRows(flags, province, Contributions(p, province), p.PoliticalCredits[province],
                YearParams.PoliticalCreditTable[province].formLine);
}

// Finds the band of the income and applies that band's rate to the part above its lower bound,
// plus a fixed base in the upper two. Anyone who isn't resident, has a flag of the residency mask
// set or is in a barred bankruptcy state gets 0, and no page is opened.
int64_t CalcNwtCostOfLivingCredit(int32_t person, uint32_t flags) {
  const PersonRecord& p = PersonSlots[person == 1 ? 1 : 0];
  if (Residence(p) != kNorthwestTerritories || (p.ResidencyFlags & kResidencyMask1d) != 0 || !NotBankrupt(p)) return 0;
  const YearParameters& y = YearParams;
  const int64_t i = CostOfLivingIncome(p);
  if (flags != 0) {
    BeginProvWorksheetPage(kNorthwestTerritories, kGroupNwtCostOfLiving);
    BeginGroup(kGroupNwtCostOfLiving);
  }
  int64_t credit;
  if (i <= y.NwtCostOfLivingLow) {
    credit = ApplyRate(i, y.NwtCostOfLivingRate1);
    if (flags != 0) {
      PutAmount2(200, 201, i);
      PutAmount2(202, 203, credit);
    }
  } else if (i <= y.NwtCostOfLivingMiddle) {
    const int64_t part = ApplyRate(i - y.NwtCostOfLivingLow, y.NwtCostOfLivingRate2);
    credit = part + y.NwtCostOfLivingBase2;
    if (flags != 0) {
      PutAmount(210, i);
      PutAmount(211, i - y.NwtCostOfLivingLow);
      PutAmount(212, part);
      PutAmount(213, credit);
    }
  } else {
    const int64_t part = ApplyRate(i - y.NwtCostOfLivingMiddle, y.NwtCostOfLivingRate3);
    credit = MinAmount(2, part + y.NwtCostOfLivingBase3, y.NwtCostOfLivingMax);
    if (flags != 0) {
      PutAmount(220, i);
      PutAmount(221, i - y.NwtCostOfLivingMiddle);
      PutAmount(222, part);
      PutAmount(223, credit);
    }
  }
  if (flags != 0) EndGroup(kGroupNwtCostOfLiving);
  // Caps the two lower bands; the top band was capped before its field was written.
  return MinAmount(2, credit, y.NwtCostOfLivingMax);
}

// Follows the same plan with two bands and a different residency mask. Each band caps its credit
// before printing, so the page shows the raw part and the capped credit, and the return needs no
// cap of its own.
int64_t CalcNunavutCostOfLivingCredit(int32_t person, uint32_t flags) {
  const PersonRecord& p = PersonSlots[person == 1 ? 1 : 0];
  if (Residence(p) != kNunavut || (p.ResidencyFlags & kResidencyMaskdd) != 0 || !NotBankrupt(p)) return 0;
  const YearParameters& y = YearParams;
  const int64_t i = CostOfLivingIncome(p);
  if (flags != 0) {
    BeginProvWorksheetPage(kNunavut, kGroupNuCostOfLiving);
    BeginGroup(kGroupNuCostOfLiving);
  }
  int64_t credit;
  if (i <= y.NuCostOfLivingLow) {
    const int64_t part = ApplyRate(i, y.NuCostOfLivingRate1);
    credit = MinAmount(2, part, y.NuCostOfLivingMax);
    if (flags != 0) {
      PutAmount2(210, 211, i);
      PutAmount(212, part);
      PutAmount(213, credit);
    }
  } else {
    const int64_t part = ApplyRate(i - y.NuCostOfLivingLow, y.NuCostOfLivingRate2);
    credit = MinAmount(2, part + y.NuCostOfLivingBase2, y.NuCostOfLivingMax);
    if (flags != 0) {
      PutAmount(220, i);
      PutAmount(221, i - y.NuCostOfLivingLow);
      PutAmount(222, part);
      PutAmount(223, credit);
    }
  }
  if (flags != 0) EndGroup(kGroupNuCostOfLiving);
  return credit;
}

// Unlike the two credits above it works on the current person, not a slot, so that person must be
// selected.
int64_t CalcOntarioHealthPremium(uint32_t flags) {
  const PersonRecord& p = Cur();
  if (Residence(p) != kOntario || (p.ResidencyFlags & kResidencyMask1d) != 0) return 0;
  const YearParameters& y = YearParams;

  // The taxable income, with the part kept from a pre-bankruptcy return.
  constexpr int32_t kPreBankruptInfo = 13;
  constexpr int32_t kPreBankruptLine = 18;
  int64_t income = p.results[kLine400];
  // Passes income by address because the call may change it, so the band tests have to come after.
  PreBankruptAmount(0, 1, kPreBankruptInfo, kPreBankruptLine, &income, 0);

  constexpr uint8_t kBankruptBefore = 1;
  constexpr uint8_t kBankruptBeforeProposal = 6;
  if (p.bankruptcyStatus == kBankruptBefore || p.bankruptcyStatus == kBankruptBeforeProposal) return 0;
  if (income <= y.OnHealthPremiumLimits[0]) return 0;
  if (income > y.OnHealthPremiumLimits[kHealthPremiumBands - 1]) return y.OnHealthPremiumFlat[kHealthPremiumKinds - 1];

  // Both ends are settled above, so the search stops at the band with Limits[b - 1] below the
  // income and Limits[b] at or above it. An income equal to a limit belongs to the lower band.
  int b = 1;
  while (b < kHealthPremiumBands - 1 && y.OnHealthPremiumLimits[b] < income) ++b;
  // The sign of kind picks the method: 2 charges Rates[2] on the excess and adds Flat[1], while -2
  // takes Flat[2] as it is.
  const int32_t kind = y.OnHealthPremiumKinds[b];
  int64_t excess = 0, part = 0, premium;
  if (kind > 0) {
    excess = income - y.OnHealthPremiumLimits[b - 1];
    part = ApplyRate(excess, y.OnHealthPremiumRates[kind]);
    premium = part + y.OnHealthPremiumFlat[kind - 1];
  } else {
    premium = y.OnHealthPremiumFlat[-kind];
  }

  if (flags != 0) {
    BeginProvWorksheetPage(kOntario, kHealthPremiumLine);
    BeginGroup(kGroupHealthPremium);
    PutAmountAlways(1, income);
    // Band b owns the fields from 10 * b: band 3 writes 32, 34, 36 and 38. In a flat band the
    // first three print 0.
    const uint16_t base = static_cast<uint16_t>(10 * b);
    PutAmountAlways(static_cast<uint16_t>(base + 2), kind > 0 ? income : 0);
    PutAmountAlways(static_cast<uint16_t>(base + 4), excess);
    PutAmountAlways(static_cast<uint16_t>(base + 6), part);
    PutAmountAlways(static_cast<uint16_t>(base + 8), premium);
    EndGroup(kGroupHealthPremium);
  }
  return premium;
}

// Begins its group but no page; the caller opens the page first.
void OutNwtCreditAmounts() {
  const int64_t* r = Cur().results;
  BeginGroup(kGroupNwtAmounts);
  PutAmount(301, r[kResEntry1844]);
  PutAmount(302, r[kResNunavutCarriedCredit]);
  PutAmount(303, r[kResEntry134]);
  EndGroup(kGroupNwtAmounts);
}

// Prints for the current person. flags must not be 0: the spouse and tuition schedules would then
// compute and store rather than print.
void OutProvWorksheet(int32_t p, uint32_t flags) {
  PersonRecord& person = Cur();
  const int64_t* r = person.results;
  const int32_t residence = Residence(person);
  const bool isResidence = p == residence;

  // 1. The spouse-transfer schedule.
  if ((flags & (kOtherOutput | kEfile)) != 0) {
    // For these outputs the schedule runs only when a transfer is stored; the pages also show it
    // for a couple whose transfer is 0.
    if (r[kResProvSpouseTransfer] != 0) CalcProvSpouseTransfer(p, flags);
  } else if (CoupleFlag == 1 || r[kResProvSpouseTransfer] != 0) {
    CalcProvSpouseTransfer(p, flags);
  }
  // 2. The tuition schedule.
  CalcProvTuition(p, 1, flags);

  // 3. The credit-line worksheets.
  bool layoutDone = false;
  if ((flags & kPageFields) != 0) {
    if (p != kYukon) CalcProvAgeAmount(p, 1);
    // The eligible dependant result is an input of the infirm dependants worksheet, so it has to
    // run first.
    const int64_t eligible = CalcProvEligDependant(p, 1);
    CalcProvInfirmDependants(p, 1, eligible);
    if ((flags & kPrint) != 0) CalcProvPensionAmount(p, 1);
    CalcProvCaregiverAmount(p, 1);
    CalcProvDisabilityAmount(p, 1);
    if ((flags & kPrint) != 0) {
      CalcProvDisabilityTransfer(p, 1);
      CalcProvOtherDependantsMedical(p, 1);
    } else {
      if ((p == kOntario || p == kAlberta) && isResidence) CalcProvPensionAmount(p, 1);
      const bool residenceOnly = p == kNewfoundland || p == kPrinceEdwardIsland || p == kNovaScotia;
      const bool always = p == kNewBrunswick || p == kOntario || p == kSaskatchewan || p == kAlberta ||
                          p == kBritishColumbia || p == kNorthwestTerritories || p == kNunavut;
      // Three provinces show the transfer to their residents alone and seven to everyone; Manitoba
      // and Yukon fall in neither set and leave it out of this layout.
      if ((residenceOnly && isResidence) || always) CalcProvDisabilityTransfer(p, 1);
      CalcProvSpouseAmount(p, static_cast<int32_t>(kLayout));
      if (p == kManitoba || p == kNewBrunswick) {
        CalcProvInvestorCredit(kLayout, p);
        layoutDone = true;
      }
    }
    if (!layoutDone) {
      if (p == kNorthwestTerritories && isResidence) {
        CalcNwtCostOfLivingCredit(Slot(), 1);
        if (r[kResEntry134] != 0) {
          // Asks for the page again because the credit above may have returned 0 without opening
          // it.
          BeginProvWorksheetPage(kNorthwestTerritories, kGroupNwtAmounts);
          OutNwtCreditAmounts();
        }
      }
      if (p == kNunavut && isResidence) CalcNunavutCostOfLivingCredit(Slot(), 1);
    }
  }

  const bool print = (flags & kPrint) != 0;
  if (print && !layoutDone) {
    // 5. Saskatchewan and Nova Scotia groups.
    if (p == kSaskatchewan) {
      // The group appears only when the first amount exceeds the second: 500 against 300 prints
      // 500, 300 and 200, while 300 against 300 prints nothing.
      const int64_t d = r[kResSaskatchewanExplorationCreditAvailable] - r[kResSaskatchewanTaxLeftExplorationCredit];
      if (d > 0) {
        BeginProvWorksheetPage(kSaskatchewan, kGroupSaskatchewan);
        BeginGroup(kGroupSaskatchewan);
        PutAmount(1, r[kResSaskatchewanExplorationCreditAvailable]);
        PutAmount(2, r[kResSaskatchewanTaxLeftExplorationCredit]);
        PutAmount(3, d);
        EndGroup(kGroupSaskatchewan);
      }
    }
    if (p == kNovaScotia && r[kResNovaScotiaEquityTaxCredit1196] != 0) {
      const int64_t sum = r[kResNovaScotiaEquityCreditCarried] + r[kResNovaScotiaEquityTaxCredit];
      BeginProvWorksheetPage(kNovaScotia, kGroupNovaScotia);
      BeginGroup(kGroupNovaScotia);
      PutAmount(1, sum);
      PutAmount(2, PositiveDiff(sum, r[kResNovaScotiaEquityTaxCredit1196]));
      PutAmount(3, r[kResNovaScotiaEquityTaxCredit1196]);
      EndGroup(kGroupNovaScotia);
    }
  }

  // 6. The political contribution credit (Ontario's is on its credit form).
  if (p != kOntario && (flags & (kPrint | kLayout)) != 0 && p >= 0 && p < kJurisdictionSlots &&
      Contributions(person, p) > 0)
    CalcProvPoliticalCredit(kHeader, p);
  // Everything below belongs to the print page alone, while the political table above also goes
  // out with the layout flag.
  if (!print) return;

  // 7. Alberta's second contribution amount, on the table's second line.
  if (p == kAlberta && r[kResAlbertaPoliticalContribution] != 0)
    PoliticalRows(kHeader, kAlberta, r[kResAlbertaPoliticalContribution], r[kResProvLabourSponsoredCreditJurisdiction],
                  YearParams.PoliticalCreditTable[kAlberta].secondFormLine);

  // 8. British Columbia: the overseas employment credit share.
  if (p == kBritishColumbia) {
    // x is the divisor of the share below, so the group is skipped when it is 0.
    const int64_t x = FloorAtZero(r[kResFedBracketTax] - (r[kLine350NonRefundableCredits] + r[kLine425DividendTaxCredit]));
    const int64_t bcTax = r[kResBcTaxAfterDividendNon];
    const int64_t overseas = r[kLine426OverseasEmploymentTax];
    if (x != 0 && bcTax != 0 && overseas != 0) {
      BeginProvWorksheetPage(kBritishColumbia, kGroupBritishColumbia);
      BeginGroup(kGroupBritishColumbia);
      PutAmount(421, bcTax);
      PutAmount(422, x);
      PutAmount(423, overseas);
      // The share is taken as a double, since whole-number division would lose it: 2,000 over
      // 8,000 is 0.25, which turns 400 into 100.
      PutAmount(4200, ApplyRate(overseas, static_cast<double>(bcTax) / static_cast<double>(x)));
      EndGroup(kGroupBritishColumbia);
    }
  }

  // 9. The Ontario health premium.
  if (p == kOntario && isResidence) CalcOntarioHealthPremium(1);
}
