/*
 * Collects gift entries into per-person blocks, one for each jurisdiction and gift kind, and
 * decides how much of them each spouse claims. AddDonationEntry fills the blocks from the instance
 * held in SectionValues and has to run for the entries before CalcDonationCredit. That function
 * normalises the claim choices, derives each person's allowances and room, claims kind by kind
 * either per person or from a common pool, and then writes the result lines. The room comes from
 * kExtCreditRoom in the results; the Quebec run lowers that figure by its credit, the federal run
 * leaves it unchanged.
 */
#include "calc/donations.h"

#include <algorithm>
#include <cmath>

#include "calc/rounds.h"  // LastPass
#include "clientdata/fieldreader.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personload.h"  // ResidencyFlags bits
#include "common/money.h"
#include "common/settings.h"  // TaxYear
#include "common/yearparams.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/queforms.h"  // outQueLine440Details

namespace {

constexpr int kSectionDonations = 101;
// Variables of section 101 and their SectionValues slots.
constexpr uint16_t kVarAmountCF = 13369;  // Amount-CF, its companion the year code
constexpr int kSlotDonationCode = 0;      // Donations (integers)
constexpr int kSlotCarryForward = 1;      // Amount-CF (amounts)
constexpr int kSlotGifts = 3;             // Amount.d
constexpr int kSlotUsNetIncome = 5;       // US-Net-Inc
constexpr int kSlotClaimOverride = 7;     // Claim-OV.d
constexpr int kSlotDeprecProp = 0;        // Deprec-Prop
constexpr int kSlotExchange = 0;          // Exchange.d (numbers)

// Gift codes and kinds with a rule of their own.
constexpr int32_t kCodeUnitedStates = 3;  // gifts to United States charities
constexpr int32_t kCodeQuebecRaised = 6;  // counts 125 % in Quebec
constexpr int32_t kCodeQuebecOnly = 7;
// Kinds index the blocks from 0, while entered codes start at 1: code 3 becomes kind 2. Code 6 has
// no kind of its own and is folded into kind 0.
constexpr int32_t kKindGeneral = 0;
constexpr int32_t kKindUnitedStates = 2;
constexpr int32_t kKindNeverClaimed = 8;
constexpr double kQuebecRaisedRate = 1.25;
constexpr int kClaimedKinds = 8;  // kinds 0 to 7 may be claimed

// Residency bits: no gifts to United States charities; no room for gifts.
constexpr uint8_t kResidencyNoUnitedStatesGifts = 0x1D;
constexpr uint8_t kResidencyNoRoom = 0x04;
constexpr uint32_t kBankruptTrustee = 3;

// Claim choices of the optimiser controls.
constexpr uint8_t kChoiceNone = 0;
constexpr uint8_t kChoiceFixed = 22;
// Claims both spouses' gifts as far as useful, but only while the other has made no choice;
// otherwise it becomes kChoiceUseful.
constexpr uint8_t kChoiceShareLater = 29;
constexpr uint8_t kChoicePooled = 30;
constexpr uint8_t kChoiceUseful = 31;
constexpr uint8_t kChoiceNothing = 32;
// NormaliseChoices writes this on the spouse of a person who claims for both, and turns it back to
// kChoiceNone at the next run so that the pairing is decided afresh.
constexpr uint8_t kChoiceNothingSet = 99;
constexpr uint8_t kChoiceOwnInFull = 101;
// Like kChoiceShareLater, but without the limit to what is useful.
constexpr uint8_t kChoiceAllInFull = 102;

// Room of a tax figure that no gift can exhaust.
constexpr int64_t kUnlimitedRoom = 999'999'999'999;
constexpr int64_t kUnlimitedMargin = 500'00;
constexpr int64_t kRoomMargin = 10;  // 0.10 added to a positive room

PersonRecord& Slot(int32_t slot) { return PersonSlots[slot == 1 ? 1 : 0]; }

bool IsPooledChoice(uint8_t c) { return c == kChoiceNone || c == kChoicePooled; }

int64_t Floor0(int64_t x) { return std::max<int64_t>(x, 0); }

// The gifts still useful to reduce the tax figure t.
int64_t RoomOfTax(int64_t t, int32_t j) {
  // Inverts the credit formula to find the gift whose credit equals t. Federally, with a threshold
  // of 200.00 and rates of 15 % and 29 %, t = 320.00 leaves 290.00 after the low part; 290.00 /
  // 0.29 + 200.00 = 1,200.00, or 1,200.10 with the margin.
  const YearParameters& y = YearParams;
  if (static_cast<double>(t + kUnlimitedMargin) > y.DonationHighRate * static_cast<double>(kUnlimitedRoom)) {
    return kUnlimitedRoom;
  }
  int64_t room;
  if (j == 0) {
    if (t > ApplyRate(y.DonationLowRateThreshold, y.FedCreditRate)) {
      const auto lowCredit = static_cast<int64_t>(static_cast<double>(y.DonationLowRateThreshold) * y.FedCreditRate);
      room = static_cast<int64_t>(static_cast<double>(t - lowCredit) / y.DonationHighRate) + y.DonationLowRateThreshold;
    } else {
      room = DivideByRate(t, y.FedCreditRate);
    }
  } else {
    room = DivideByRate(t, y.QueCreditRate);
    if (room >= y.QueDonationThreshold) {
      // In Quebec room is first an amount at the single credit rate. With a threshold of 200.00, a
      // rate of 20 % and a factor of 1.2, t = 232.00 gives 1,160.00, and (40.00 + 1,160.00) / 1.2
      // = 1,000.00.
      room = DivideByRate(ApplyRate(y.QueDonationThreshold, y.QueCreditRate) + room, y.QueDonationHighRateFactor);
    }
  }
  // A room of 0 stays 0; otherwise the margin makes up for cents lost in the divisions.
  if (room > 0) room += kRoomMargin;
  return room;
}

// Step 1: the claim choices of both persons, normalised in place.
void NormaliseChoices(int32_t j, uint8_t* c[2]) {
  for (int p = 0; p < 2; ++p) {
    if (*c[p] == kChoiceNothingSet) *c[p] = kChoiceNone;
  }
  for (int p = 0; p <= CoupleFlag; ++p) {
    // A claim entered for a kind belongs to one person's block, so that person leaves the pool and
    // claims separately.
    bool overridden = false;
    for (const DonationBlock& b : Slot(p).Donations[j]) overridden = overridden || b.claimOverridePresent != 0;
    if (overridden && IsPooledChoice(*c[p])) *c[p] = kChoiceUseful;
  }
  if (CoupleFlag == 0) {
    if (*c[0] == kChoiceNone || *c[0] == kChoiceShareLater || *c[0] == kChoicePooled) *c[0] = kChoiceUseful;
    if (*c[0] == kChoiceAllInFull) *c[0] = kChoiceOwnInFull;
    return;
  }
  for (int p = 0; p < 2; ++p) {
    uint8_t& mine = *c[p];
    uint8_t& other = *c[1 - p];
    if (mine == kChoicePooled) {
      if (!IsPooledChoice(other) && other != kChoiceFixed) mine = kChoiceUseful;
    } else if (mine == kChoiceAllInFull) {
      if (other != kChoiceNone) mine = kChoiceOwnInFull;
      else other = kChoiceNothingSet;
    } else if (mine == kChoiceShareLater) {
      if (other != kChoiceNone) mine = kChoiceUseful;
      else other = kChoiceNothingSet;
    }
  }
  // After this step neither spouse of a couple is left at kChoiceNone: 0 and 30 become 30 and 30,
  // 0 and 31 become 31 and 31. Next to a federal kChoiceFixed, a spouse without a choice joins the
  // pool; in Quebec that spouse claims separately.
  if (IsPooledChoice(*c[0]) && IsPooledChoice(*c[1])) {
    *c[0] = *c[1] = kChoicePooled;
  } else if (j == 0 && *c[0] == kChoiceNone && *c[1] == kChoiceFixed) {
    *c[0] = kChoicePooled;
  } else if (j == 0 && *c[0] == kChoiceFixed && *c[1] == kChoiceNone) {
    *c[1] = kChoicePooled;
  } else if (*c[0] == kChoiceNone) {
    *c[0] = kChoiceUseful;
  } else if (*c[1] == kChoiceNone) {
    *c[1] = kChoiceUseful;
  }
}

// Step 2: each claimable kind's allowance of person p, from the net income
// limits.
void SetAllowances(int32_t p, int32_t j, int64_t allowance[kDonationKinds]) {
  const YearParameters& y = YearParams;
  PersonRecord& person = Slot(p);
  const int64_t* r = person.results;
  DonationBlock* b = person.Donations[j];
  if (person.IdNumbers[kIdValueBankruptcy] == kBankruptTrustee) {
    for (int k = 0; k < kDonationKinds; ++k) b[k].carryForward = b[k].expiringCarryForward = 0;
  }
  // Without an entered US-Net-Inc, the net income of the foreign income
  // entries of the first country (the United States) limits the gifts.
  if (b[kKindUnitedStates].unitedStatesIncomePresent == 0) {
    b[kKindUnitedStates].unitedStatesIncome =
        Floor0(r[j == 0 ? kResDefaultUnitedStatesIncomeFed : kResDefaultUnitedStatesIncomeQue]);
  }
  int64_t general;
  int64_t full;
  double rate;
  if (j == 0) {
    const int64_t base = Floor0(r[kResNetIncomeFloored0]);
    const int64_t gains = ApplyRate(Floor0(r[kLine337GiftsDepreciableProperty]) + Floor0(r[kLine339GiftedPropertyGains]),
                                    y.DonationGiftedGainsRate);
    rate = person.FedDonationLimitRate;
    general = gains + ApplyRate(base, rate);
    full = gains + base;
  } else {
    const int64_t base = Floor0(r[kResQueNetIncomeFloored0]);
    rate = person.QueDonationLimitRate;
    general = ApplyRate(base, rate);
    full = base;
  }
  // With no gains, a net income of 40,000.00, a rate of 75 % and United States income of
  // 10,000.00, the general allowance is 30,000.00, the full one 40,000.00 and the United States
  // one 7,500.00.
  const int64_t unitedStates = std::min(general, ApplyRate(b[kKindUnitedStates].unitedStatesIncome, rate));
  for (int k = 0; k < kDonationKinds; ++k) {
    switch (k) {
      case 0: case 3: case 6: allowance[k] = general; break;
      case 1: case 4: case 7: allowance[k] = full; break;
      case 2: allowance[k] = unitedStates; break;
      default: allowance[k] = 0; break;
    }
  }
  // Claims from an earlier run must go, since the pooled branch adds to claim; an overridden claim
  // stays.
  for (int k = 0; k < kClaimedKinds; ++k) {
    if (b[k].claimOverridePresent == 0) b[k].claim = 0;
  }
}

// What person p brought forward and gave of kind k.
int64_t GiftsOf(int32_t p, int32_t j, int32_t k) {
  const DonationBlock& b = Slot(p).Donations[j][k];
  return b.carryForward + b.currentGifts;
}

// A claim of kind k lowers the allowances it shares.
void UseAllowance(int64_t allowance[kDonationKinds], int32_t k, int64_t claim) {
  // Gifts to the United States fall under the general limit too, so their claim lowers both
  // allowances, while a general claim leaves the United States one alone. Claims of other kinds
  // lower neither.
  if (k == kKindUnitedStates) {
    allowance[kKindUnitedStates] = Floor0(allowance[kKindUnitedStates] - claim);
    allowance[kKindGeneral] = Floor0(allowance[kKindGeneral] - claim);
  } else if (k == kKindGeneral) {
    allowance[kKindGeneral] = Floor0(allowance[kKindGeneral] - claim);
  }
}

// The last pass notes a claim reduced to what the limits allow, and a claim
// reduced to what is useful.
void NoteLimits(int32_t p, int32_t j, int64_t available, int64_t allowance, int64_t capped, int64_t room) {
  if (LastPass == 0) return;
  PersonRecord& person = Slot(p);
  if (available > allowance) ++person.NoteCounters[j == 0 ? kNoteDonationsFed : kNoteDonationsQue];
  if (capped > room) ++person.OptimizationCounters[j == 0 ? kOptDonationsFedClaimed : kOptDonationsQueClaimed];
}

// Step 9: the lines of the current person.
void WriteDonationLines(int32_t j, bool poolSwitch, bool pooled) {
  const YearParameters& y = YearParams;
  const int32_t p = CurrentPerson;
  const int32_t o = 1 - p;
  const bool spouse = CoupleFlag != 0;
  int64_t* r = CurResults;
  const DonationBlock* b = Slot(p).Donations[j];
  if (j == 0) {
    int64_t available = 0;
    int64_t claimed = 0;
    for (int k = 0; k <= 3; ++k) {
      available += GiftsOf(p, j, k) + (poolSwitch && spouse ? GiftsOf(o, j, k) : 0);
      claimed += b[k].claim;
    }
    r[kResFedDonationsAvailable] = available;
    // T1 line 340: the gifts of kinds 0 to 3 claimed; line 342: kind 4.
    r[kLine340DonationsClaimedKinds] = claimed;
    GetLineOverride(kFormT1, 340, &r[kLine340DonationsClaimedKinds]);
    r[kLine342DonationsClaimedKind] = b[4].claim;
    GetLineOverride(kFormT1, 342, &r[kLine342DonationsClaimedKind]);
    // T1 line 344: the total, 0 when it could not give a cent of credit.
    int64_t total = r[kLine340DonationsClaimedKinds] + r[kLine342DonationsClaimedKind];
    if (total < DivideByRate(1, y.FedCreditRate)) total = 0;
    r[kLine344TotalDonations] = total;
    // T1 lines 345 and 347: the part at the low rate and the rest.
    r[kLine345DonationsLowRate] = std::min(total, y.DonationLowRateThreshold);
    r[kLine347DonationsAboveLow] = Floor0(total - r[kLine345DonationsLowRate]);
    // T1 lines 346 and 348: the credit on each part; line 349 their sum.
    r[kLine346CreditDonationsLow] = ApplyRate(r[kLine345DonationsLowRate], y.FedCreditRate);
    GetLineOverride(kFormT1, 346, &r[kLine346CreditDonationsLow]);
    r[kLine348CreditDonationsHigh] = ApplyRate(r[kLine347DonationsAboveLow], y.DonationHighRate);
    GetLineOverride(kFormT1, 348, &r[kLine348CreditDonationsHigh]);
    r[kLine349Donations] = r[kLine346CreditDonationsLow] + r[kLine348CreditDonationsHigh];
    GetLineOverride(kFormT1, 349, &r[kLine349Donations]);
    return;
  }
  int64_t available = 0;
  for (const int k : {0, 2, 7}) available += GiftsOf(p, j, k) + (poolSwitch && spouse ? GiftsOf(o, j, k) : 0);
  r[kResQueDonationsAvailable] = available;
  int64_t claimed = 0;
  for (int k = 0; k < kClaimedKinds; ++k) claimed += b[k].claim;
  r[kResQueDonationsClaimed] = claimed;
  // TP-1 line 389: the donation credit amount.
  r[kQueLine389DonationCredit] = outQueLine440Details(0);
  GetLineOverride(kFormTP1, 389, &r[kQueLine389DonationCredit]);
  // The line holds the amount on which credit is given, not the credit itself, hence the rate. The
  // user's override is already in it and so affects the room too.
  r[kExtCreditRoom] = Floor0(r[kExtCreditRoom] - ApplyRate(r[kQueLine389DonationCredit], y.QueCreditRate));
  int64_t claims = 0;
  int64_t carried = 0;
  for (const int k : {0, 1, 2, 3, 4, 6, 7}) {
    claims += b[k].claim;
    carried += b[k].carryForward + (pooled && spouse ? Slot(o).Donations[j][k].carryForward : 0);
  }
  r[kResQueDonationsCarryForward] = std::min(claims, carried);
}

}  // namespace

// Codes 6 and 8 (here 5 and 7) share the block of kind 0; other codes in range keep their own
// number, and one outside gives kNoDonationKind.
int32_t FoldDonationKind(int32_t codeLess1) {
  if (codeLess1 < 0 || codeLess1 >= kDonationKinds) return kNoDonationKind;
  return codeLess1 == 5 || codeLess1 == 7 ? kKindGeneral : codeLess1;
}

int32_t GetDonationKindInOrder(int32_t i, int32_t* kind) {
  // Earlier kinds take the room first. Kind 2 has to precede kind 0, because its claim also
  // reduces the general allowance that kind 0 then gets.
  static constexpr int32_t kOrder[] = {2, 0, 7, 1, 3, 4, 6};
  if (i < 0 || i >= static_cast<int32_t>(std::size(kOrder))) return 0;
  *kind = kOrder[i];
  return 1;
}

void ClaimFromPair(int64_t* pool, int64_t room[2], int64_t claim[2], const int64_t limit[2]) {
  *pool = Floor0(*pool);
  int64_t limits[2] = {limit[0], limit[1]};
  for (int p = 0; p < 2; ++p) room[p] = Floor0(room[p]);
  if (CoupleFlag == 0) room[1] = limits[1] = 0;
  // The person with more room goes first, slot 0 on a tie. With rooms of 300.00 and 500.00, limits
  // of 1,000.00 and 400.00 and a pool of 600.00, slot 1 claims 400.00 and slot 0 the remaining
  // 200.00.
  const int first = room[1] > room[0] ? 1 : 0;
  for (const int p : {first, 1 - first}) {
    claim[p] = MinAmount(3, room[p], *pool, limits[p]);
    *pool -= claim[p];
    room[p] -= claim[p];
  }
}

void AddDonationEntry() {
  PersonRecord& p = CurrentRecord();
  if ((p.ResidencyFlags & kResidencyNoUnitedStatesGifts) != 0 &&
      SectionValues.integers[kSlotDonationCode] == kCodeUnitedStates) {
    return;
  }
  const int32_t last = p.QuebecReturn != 0 ? 1 : 0;
  for (int32_t j = 0; j <= last; ++j) {
    ReturnJurisdiction = j;
    // The instance is read again after the jurisdiction changed, and v refers to the shared
    // SectionValues, so the Quebec turn works on that new reading.
    if (j == 1) GetSection(CurrentPerson, kSectionDonations, kSectionCurrent);
    const SectionArea& v = SectionValues;
    const int32_t code = v.integers[kSlotDonationCode];
    if (j == 0 && code == kCodeQuebecOnly) continue;
    // A code beyond the gift kinds names no block: the gift is ignored.
    const int32_t k = FoldDonationKind(code - 1);
    if (k == kNoDonationKind) continue;
    double rate = 1.0;
    // An entered exchange rate counts only if it is finite and above 0; otherwise United States
    // gifts take the year's dollar rate and the rest stay at 1. A gift of 100.00 at 1.30 is
    // recorded as 130.00.
    const double given = v.numbers[kSlotExchange];
    if (v.numberCounts[kSlotExchange] != 0 && std::isfinite(given) && given > 0.0) {
      rate = given;
    } else if (k == kKindUnitedStates) {
      rate = YearParams.UsDollarRate;
    }
    p.results[j == 0 ? kLine337GiftsDepreciableProperty : kResQueGiftsDepreciableProperty] +=
        ApplyRate(v.amounts[kSlotDeprecProp], rate);

    DonationBlock& b = p.Donations[j][k];
    b.carryForward += ApplyRate(v.amounts[kSlotCarryForward], rate);
    int64_t gifts = ApplyRate(v.amounts[kSlotGifts], rate);
    if (j == 1 && code == kCodeQuebecRaised) gifts = ApplyRate(gifts, kQuebecRaisedRate);
    b.currentGifts += gifts;
    b.count = static_cast<uint8_t>(std::min<int>(b.count + v.amountCounts[kSlotGifts], 0xFF));
    if (v.amountCounts[kSlotClaimOverride] != 0) {
      // Unlike the gifts, which add up over the entries, an entered claim replaces the previous
      // one of its kind and is taken without the exchange rate.
      b.claim = v.amounts[kSlotClaimOverride];
      b.claimOverridePresent = 1;
    }
    if (v.amountCounts[kSlotUsNetIncome] != 0) {
      b.unitedStatesIncome = ApplyRate(v.amounts[kSlotUsNetIncome], rate);
      b.unitedStatesIncomePresent = 1;
    }
    // The carry-forward of the oldest year still carried expires now.
    const int32_t expiringYear = TaxYear - 1994;
    // The companion holds a year code: for TaxYear 2003 the loop looks for 2003 - 1994 = 9 and
    // stops at the first match. The amount found is also part of carryForward.
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(CurrentPerson, kVarAmountCF, mode) != 0;
         mode = kFieldInSection) {
      if (CurrentField.companionChoice == expiringYear) {
        b.expiringCarryForward = ApplyRate(CurrentField.amount, rate);
        break;
      }
    }
  }
}

void CalcDonationCredit(int32_t jurisdiction) {
  const int32_t j = jurisdiction == 1 ? 1 : 0;
  const int32_t saved = CurrentPerson;
  const int32_t last = CoupleFlag != 0 ? 1 : 0;
  uint8_t* c[2] = {&Slot(0).optimiserState[j], &Slot(1).optimiserState[j]};
  NormaliseChoices(j, c);

  int64_t allowance[2][kDonationKinds] = {};
  int64_t room[2] = {0, 0};
  bool useful[2] = {false, false};
  bool poolSwitch = false;
  for (int32_t p = 0; p <= last; ++p) {
    SetAllowances(p, j, allowance[p]);
    PersonRecord& person = Slot(p);
    const bool noRoom = (person.ResidencyFlags & kResidencyNoRoom) != 0;
    room[p] = noRoom ? 0 : RoomOfTax(person.results[kExtCreditRoom], j);
    const uint8_t choice = *c[p];
    useful[p] = choice != kChoiceOwnInFull && choice != kChoiceAllInFull;
    // A person who claims nothing leaves the switch as it is, so a spouse claiming for both keeps
    // it on whichever slot comes first, and then draws on both persons' gifts below.
    switch (choice) {
      case kChoiceUseful: case kChoiceOwnInFull: poolSwitch = false; break;
      case kChoiceNothing: case kChoiceNothingSet: break;
      default: poolSwitch = true; break;
    }
    if (choice == kChoiceFixed) {
      if (!noRoom) room[p] = person.ClaimChoiceAmounts[j];
      DonationBlock* b = person.Donations[j];
      // In Quebec the fixed amount becomes an overridden general claim next to a United States
      // claim of 0. The loop below takes it as it stands, which uses up the room, so kinds without
      // an override get nothing.
      if (j == 1) {
        b[kKindGeneral].claim = room[p];
        b[kKindGeneral].claimOverridePresent = 1;
        b[kKindUnitedStates].claimOverridePresent = 1;
      }
      b[kKindUnitedStates].claim = 0;
    }
  }

  const bool pooled = *c[0] == kChoicePooled || (j == 0 && *c[0] == kChoiceFixed);
  int32_t k = 0;
  if (!pooled) {
    for (int32_t p = 0; p <= last; ++p) {
      const int32_t o = 1 - p;
      for (int32_t i = 0; GetDonationKindInOrder(i, &k) != 0; ++i) {
        DonationBlock& b = Slot(p).Donations[j][k];
        if (b.claimOverridePresent == 0) {
          if (*c[p] == kChoiceNothingSet || *c[p] == kChoiceNothing) {
            b.claim = 0;
          } else {
            const int64_t available = GiftsOf(p, j, k) + (poolSwitch && CoupleFlag != 0 ? GiftsOf(o, j, k) : 0);
            const int64_t capped = std::min(available, allowance[p][k]);
            NoteLimits(p, j, available, allowance[p][k], capped, useful[p] ? room[p] : kUnlimitedRoom);
            // With 900.00 available, an allowance of 700.00 and room of 500.00, the useful claim
            // is 500.00 and the claim in full 700.00.
            b.claim = useful[p] ? std::min(capped, room[p]) : capped;
          }
        }
        room[p] = Floor0(room[p] - b.claim);
        if (k == kKindUnitedStates) UseAllowance(allowance[p], k, b.claim);
      }
    }
  } else {
    // -1 means that no fixed amount steers the pool; otherwise that person draws on it first and
    // the spouse gets from the remainder.
    const int32_t fixed = j == 0 && *c[0] == kChoiceFixed ? 0 : (j == 0 && last == 1 && *c[1] == kChoiceFixed ? 1 : -1);
    for (int32_t i = 0; GetDonationKindInOrder(i, &k) != 0; ++i) {
      int64_t expiring = 0;
      int64_t gifts = 0;
      for (int32_t p = 0; p <= last; ++p) {
        expiring += Slot(p).Donations[j][k].expiringCarryForward;
        gifts += GiftsOf(p, j, k);
      }
      // Carry-forwards that expire are offered first, because they cannot wait for a later year.
      // Of gifts of 1,000.00 with 300.00 expiring, the two pools are 300.00 and 700.00.
      for (int step = 0; step < 2; ++step) {
        int64_t pool = step == 0 ? expiring : Floor0(gifts - expiring);
        for (int32_t p = 0; p <= last; ++p) {
          NoteLimits(p, j, pool, allowance[p][k], std::min(pool, allowance[p][k]), room[p]);
        }
        int64_t claim[2] = {0, 0};
        if (fixed >= 0) {
          const int32_t o = 1 - fixed;
          claim[fixed] = MinAmount(3, room[fixed], pool, allowance[fixed][k]);
          pool -= claim[fixed];
          room[fixed] -= claim[fixed];
          if (last == 1) {
            claim[o] = MinAmount(3, pool, room[o], allowance[o][k]);
            pool -= claim[o];
            room[o] -= claim[o];
          }
        } else {
          const int64_t limit[2] = {allowance[0][k], last == 1 ? allowance[1][k] : 0};
          ClaimFromPair(&pool, room, claim, limit);
        }
        for (int32_t p = 0; p <= last; ++p) {
          // Both steps add to the same claim, and the general allowance must shrink between them
          // or the second step could pass the limit.
          Slot(p).Donations[j][k].claim += claim[p];
          UseAllowance(allowance[p], k, claim[p]);
        }
      }
    }
  }

  // Lines are written only after the claims of both persons are settled. WriteDonationLines reads
  // CurrentPerson and CurResults, so each person is selected first, and the caller's selection is
  // restored at the end.
  for (int32_t p = 0; p <= last; ++p) {
    SelectPerson(p);
    WriteDonationLines(j, poolSwitch, pooled);
  }
  SelectPerson(saved);
}
