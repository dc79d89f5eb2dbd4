#include "specialforms/donations.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "calc/donations.h"  // FoldDonationKind, GetDonationKindInOrder
#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/settings.h"  // TaxYear
#include "common/yearparams.h"
#include "investments/capamounts.h"
#include "investments/history.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

// Section 101, a gift record, and its values.
constexpr int32_t kSectionDonations = 101;
constexpr uint16_t kVarDonations = 13367;  // Donations: the kind code (list 40)
constexpr uint16_t kVarAmountD = 13368;    // Amount.d: one gift and its donee
constexpr uint16_t kVarAmountCF = 13369;   // Amount-CF: an earlier year's unused gifts, with a year code (list 62)
constexpr uint16_t kSubCodeQuebec = 9951;
constexpr int kSlotDonationCode = 0;  // Donations (integer)
constexpr int kSlotExchange = 0;      // Exchange.d (number)

// A year code c stands for the year kYearCodeBase + c.
constexpr int32_t kYearCodeBase = 1989;
constexpr uint16_t kListDonationKinds = 40;
constexpr uint16_t kListAdditionalDeductions = 209;
constexpr uint16_t kAdditionalDeductionGifts = 8;
// The employment slip footnote that reports donations.
constexpr uint16_t kListT4Footnotes = 54;
constexpr uint16_t kFootnoteDonations = 2;

constexpr int kKinds = 8;        // kinds 0 to 7 carry forward
constexpr int kYearSlots = 6;    // this year and the five years before it
constexpr int kCarriedSlots = 5; // this year and the four years before it go to next year
constexpr int kExpiringSlot = 5;
constexpr int32_t kKindGeneral = 0;
constexpr int32_t kKindUnitedStates = 2;
constexpr int32_t kKindNoCarryForward = 7;  // carries forward only when pooled
constexpr int32_t kCodeQuebecOnly = 7;
constexpr int32_t kCodeQuebecRaised = 6;

constexpr int32_t kFederal = 0;
constexpr int32_t kQuebec = 1;
constexpr uint32_t kLanguageFrench = 2;

// Optimiser states under which the spouses' gifts may be pooled.
bool PoolingState(uint8_t s) { return s == 0 || s == 22 || s == 29 || s == 30 || s == 102; }
constexpr uint8_t kCoupleLiving = 2;

// The working tables of the request.
struct Tables {
  int64_t read[2][2][kKinds][kYearSlots];  // person, jurisdiction, kind, year slot
  int64_t left[2][2][kKinds][kYearSlots];
  int64_t available[2][2][kKinds];
  double rate[2][kKinds];
  bool pooled[2];
  bool carried[2][2][kKinds];
};

int32_t Last() { return CoupleFlag == 1 ? 1 : 0; }
DonationBlock& Block(int32_t p, int32_t j, int32_t k) { return PersonSlots[p].Donations[j][k]; }

// The default rate of kind k for person p: gifts to United States
// charities are converted at the person's United States dollar rate (the
// year's rate, or 1.0 when the person's amounts are already converted),
// the other kinds are taken as they are.
double DefaultRate(int32_t p, int32_t k) {
  if (k != kKindUnitedStates) return 1.0;
  const double rate = PersonSlots[p].UsConversionFactor;
  return UsableRate(rate) ? rate : 1.0;
}

// The rate of a gift record of person p: its own exchange rate when it is
// a usable one, else the default rate of its kind.
double RecordRate(int32_t p, int32_t k) {
  const SectionArea& v = SectionValues;
  const double given = v.numbers[kSlotExchange];
  if (v.numberCounts[kSlotExchange] != 0 && UsableRate(given)) return given;
  return DefaultRate(p, k);
}

// The rate at which next year's input reads a carried amount of kind k.
// The history record gives no exchange rate, so next year converts it at
// the kind's default: dividing by that default (rather than by the rate of
// this year's record) keeps the carried amount whole when the record had
// a rate of its own.
double NextYearRate(int32_t p, int32_t k) { return DefaultRate(p, k); }

// The kind of the current gift record, or -1 for a record of no kind that
// carries forward.
int32_t RecordKind(int32_t j) {
  const int32_t code = SectionValues.integers[kSlotDonationCode];
  if (j == kFederal && code == kCodeQuebecOnly) return -1;
  const int32_t k = FoldDonationKind(code - 1);
  return k >= 0 && k < kKinds ? k : -1;
}

void ReadPerson(int32_t p, Tables& t) {
  for (int32_t j = kFederal; j <= kQuebec; ++j) {
    for (int32_t k = 0; k < kKinds; ++k) {
      const DonationBlock& b = Block(p, j, k);
      t.left[p][j][k][0] = b.currentGifts;
      t.available[p][j][k] = b.carryForward + b.currentGifts;
    }
  }
  for (double& r : t.rate[p]) r = 1.0;
  SectionCtxGuard guard;
  const int32_t last = PersonSlots[p].QuebecReturn != 0 ? kQuebec : kFederal;
  for (int32_t j = kFederal; j <= last; ++j) {
    ReturnJurisdiction = j;
    for (bool found = GetSection(p, kSectionDonations, kSectionFirst); found;
         found = GetSection(p, kSectionDonations, kSectionNext)) {
      const int32_t k = RecordKind(j);
      if (k < 0) continue;
      const double rate = RecordRate(p, k);
      t.rate[p][k] = rate;
      for (int32_t mode = kFieldRestart | kFieldInSection; GetField(p, kVarAmountCF, mode) != 0;
           mode = kFieldInSection) {
        const int32_t i = TaxYear - kYearCodeBase - CurrentField.companionChoice;
        if (i < 1 || i > kExpiringSlot) continue;
        // Two records of a kind may carry the same year: they add up.
        const int64_t amount = ApplyRate(CurrentField.amount, rate);
        t.read[p][j][k][i] += amount;
        t.left[p][j][k][i] += amount;
      }
    }
  }
}

// True when the year slots of left hold 0 only.  Capping amounts of 0 by
// a total of 0 or more leaves every one of them 0, so the slots of most
// kinds, which hold nothing, are not capped.
bool AllZero(const int64_t (&left)[kYearSlots]) {
  for (const int64_t amount : left)
    if (amount != 0) return false;
  return true;
}

// What remains unclaimed is kept by the most recent years.
void ShareUnclaimed(int32_t j, int32_t k, Tables& t) {
  if (!t.pooled[j]) {
    for (int32_t p = 0; p <= Last(); ++p) {
      if (AllZero(t.left[p][j][k])) continue;
      int64_t unclaimed = k == kKindNoCarryForward ? 0 : FloorAtZero(t.available[p][j][k] - Block(p, j, k).claim);
      int64_t* s = t.left[p][j][k];
      CapAmountsByTotal(&unclaimed, {&s[0], &s[1], &s[2], &s[3], &s[4], &s[5]});
    }
    return;
  }
  if (AllZero(t.left[0][j][k]) && AllZero(t.left[1][j][k])) return;
  int64_t unclaimed = FloorAtZero(t.available[0][j][k] + t.available[1][j][k] - Block(0, j, k).claim -
                                  Block(1, j, k).claim);
  int64_t* a = t.left[0][j][k];
  int64_t* s = t.left[1][j][k];
  CapAmountsByTotal(&unclaimed,
                    {&a[0], &s[0], &a[1], &s[1], &a[2], &s[2], &a[3], &s[3], &a[4], &s[4], &a[5], &s[5]});
}

void WriteHistory(int32_t p, const Tables& t) {
  const int64_t ontarioFund = PersonSlots[p].results[kLine465RefundUp];
  for (int32_t k = 0; k < kKinds; ++k) {
    const bool fund = k == kKindGeneral && ontarioFund != 0;
    if (!t.carried[p][kFederal][k] && !t.carried[p][kQuebec][k] && !fund) continue;
    AddHistGroup(p, kSectionDonations);
    AddHistInt(p, kVarDonations, k + 1);
    const double rate = NextYearRate(p, k);
    for (int32_t i = 0; i < kCarriedSlots; ++i) {
      AddHistAmountInt(p, kVarAmountCF, DivideByRate(t.left[p][kFederal][k][i], rate), kSubCodeQuebec,
                       DivideByRate(t.left[p][kQuebec][k][i], rate), TaxYear - i - kYearCodeBase);
    }
    if (fund) {
      const char* text = PersonSlots[p].IdNumbers[kIdValueLanguage] == kLanguageFrench
                             ? "Fonds ontarien d'initiative"
                             : "Ontario Opportunities Fund";
      AddHistAmountText(p, kVarAmountD, ontarioFund, 0, 0, text);
    }
    AddHistGroup(p, -1);
  }
}

// ---- Pages S27 and A31 ----

// Sums of block amount member over the kinds listed, of person p (or of
// both persons when p is -1; a missing spouse counts 0).
int64_t Sum(int32_t p, int32_t j, int64_t DonationBlock::*member, std::initializer_list<int32_t> kinds) {
  int64_t total = 0;
  for (int32_t q = 0; q <= Last(); ++q) {
    if (p >= 0 && q != p) continue;
    for (const int32_t k : kinds) total += Block(q, j, k).*member;
  }
  return total;
}
// The other person of the couple, -1 for a person alone.
int32_t Other(int32_t p) { return CoupleFlag == 1 ? 1 - p : -1; }

int64_t AvailableOf(const Tables& t, int32_t p, int32_t j, std::initializer_list<int32_t> kinds) {
  int64_t total = 0;
  for (int32_t q = 0; q <= Last(); ++q) {
    if (p >= 0 && q != p) continue;
    for (const int32_t k : kinds) total += t.available[q][j][k];
  }
  return total;
}

// The gifts of person q of kind k (group 333).
void ListGifts(int32_t p, int32_t q, int32_t j, int32_t k) {
  const DonationBlock& b = Block(q, j, k);
  const int64_t kind7 = Block(q, j, kKindNoCarryForward).currentGifts;
  if (!(b.currentGifts > 0 || (k == kKindGeneral && kind7 != 0))) return;
  BeginGroup(333);
  PutCodedValue(49, kListDonationKinds, static_cast<uint16_t>(k + 1));
  PutText(41, PersonSlots[q].displayNames[kDisplayNameFirstLast]);
  {
    SectionCtxGuard guard;
    for (bool found = GetSection(q, kSectionDonations, kSectionFirst); found;
         found = GetSection(q, kSectionDonations, kSectionNext)) {
      if (RecordKind(j) != k) continue;
      const int32_t code = SectionValues.integers[kSlotDonationCode];
      double rate = RecordRate(q, k);
      const bool ownRate = SectionValues.numberCounts[kSlotExchange] != 0 && rate == SectionValues.numbers[kSlotExchange];
      if (j == kQuebec && code == kCodeQuebecRaised && !ownRate) rate = YearParams.QueDonationRaisedRate;
      for (int32_t mode = kFieldRestart | kFieldInSection; GetField(q, kVarAmountD, mode) != 0;
           mode = kFieldInSection) {
        if (CurrentField.companion && CurrentField.companionLength > 0)
          PutTextLimited(30, CurrentField.companion, static_cast<int32_t>(CurrentField.companionLength));
        if (k == kKindUnitedStates) {
          PutAmountAlways(34, CurrentField.amount);
          PutCode(35, "WR");
        }
        PutAmountAlways(31, ApplyRate(CurrentField.amount, rate));
      }
    }
  }
  if (b.slipGifts != 0) PutTextAndAmount(30, 31, "X4", b.slipGifts);
  if (j == kQuebec && k == kKindGeneral) {
    // The listed person's own donations reported in a footnote of the
    // employment slips, then those entered as additional deductions.
    const int64_t footnoted = PersonSlots[p].T4FootnoteCode2Person;
    if (footnoted != 0) {
      PutCodedValue(30, kListT4Footnotes, kFootnoteDonations);
      PutAmountAlways(31, footnoted);
    }
    const int64_t added = PersonSlots[p].QueAddDeductionCode8Total;
    if (added != 0) {
      PutCodedValue(30, kListAdditionalDeductions, kAdditionalDeductionGifts);
      PutAmountAlways(31, added);
    }
  }
  EndGroup(333);
}

void WritePage(int32_t p, int32_t j, const Tables& t) {
  const PersonRecord& me = PersonSlots[p];
  const int64_t* r = me.results;
  const int32_t o = Other(p);
  auto of = [o](auto f) { return o >= 0 ? f(o) : int64_t{0}; };
  BeginFedOrQuePage(j, 40, 42, "S27", "A31", 0);

  int32_t k = 0;
  for (int32_t i = 0; GetDonationKindInOrder(i, &k) != 0; ++i) {
    if (k == kKindNoCarryForward) continue;
    ListGifts(p, p, j, k);
    if (t.pooled[j] && o >= 0) ListGifts(p, o, j, k);
  }

  const auto notUs = {0, 1, 3, 4, 6, 7};
  const int64_t othersAvailable = AvailableOf(t, -1, j, {0, 1, 3, 4, 5, 6, 7});
  if (othersAvailable > 0) {
    BeginGroup(391);
    PutAmount(801, Sum(p, j, &DonationBlock::carryForward, notUs));
    PutAmount(802, of([&](int32_t q) { return Sum(q, j, &DonationBlock::carryForward, notUs); }));
    PutAmount(803, Sum(p, j, &DonationBlock::currentGifts, notUs));
    PutAmount(804, of([&](int32_t q) { return Sum(q, j, &DonationBlock::currentGifts, notUs); }));
    PutAmountAlways(805, othersAvailable);
    EndGroup(391);
  }
  const int64_t usAvailable = AvailableOf(t, -1, j, {kKindUnitedStates});
  const double limitRate = j == kFederal ? me.FedDonationLimitRate : me.QueDonationLimitRate;
  if (usAvailable != 0) {
    BeginGroup(392);
    PutAmount(901, Block(p, j, kKindUnitedStates).carryForward);
    PutAmount(902, of([&](int32_t q) { return Block(q, j, kKindUnitedStates).carryForward; }));
    PutAmount(903, Block(p, j, kKindUnitedStates).currentGifts);
    PutAmount(904, of([&](int32_t q) { return Block(q, j, kKindUnitedStates).currentGifts; }));
    PutAmountAlways(905, usAvailable);
    const int64_t base = Block(p, j, kKindUnitedStates).unitedStatesIncome;
    PutAmount(906, base);
    PutAmount(907, std::min(usAvailable, ApplyRate(base, limitRate)));
    EndGroup(392);
  }

  const uint16_t shift = j == kFederal ? 0 : 20;
  BeginGroup(j == kFederal ? 393 : 394);
  if (j == kFederal) {
    PutAmountAlways(6, ApplyRate(r[kLine236NetIncome], me.FedDonationLimitRate) +
                           ApplyRate(r[kLine339GiftedPropertyGains] + r[kLine337GiftsDepreciableProperty],
                                     YearParams.DonationGiftedGainsRate));
  } else {
    const int64_t base = r[kResQueNetIncomeFloored0];
    PutAmount(726, base);
    PutAmount(727, std::min(AvailableOf(t, -1, j, {0, 1, 2, 3, 4, 5, 6, 7}), ApplyRate(base, limitRate)));
  }
  const auto claimed = {0, 1, 2, 3, 4, 6, 7};
  PutAmountAlways(701 + shift, AvailableOf(t, -1, j, {0, 1, 2, 3, 4, 5, 6, 7}));
  const int64_t myClaims = Sum(p, j, &DonationBlock::claim, claimed);
  const int64_t otherClaims = of([&](int32_t q) { return Sum(q, j, &DonationBlock::claim, claimed); });
  PutAmount(702 + shift, myClaims);
  PutAmount(703 + shift, otherClaims);
  PutAmountAlways(704 + shift, myClaims + otherClaims);
  const int64_t myCarried = Sum(p, j, &DonationBlock::nextYearCarryForward, claimed);
  const int64_t otherCarried = of([&](int32_t q) { return Sum(q, j, &DonationBlock::nextYearCarryForward, claimed); });
  PutAmount(705 + shift, myCarried);
  PutAmount(708 + shift, otherCarried);
  PutAmountAlways(709 + shift, myCarried + otherCarried);
  EndGroup(j == kFederal ? 393 : 394);

  for (int32_t i = 0; GetDonationKindInOrder(i, &k) != 0; ++i) {
    if (!t.carried[p][j][k]) continue;
    BeginGroup(320);
    PutCodedValue(96, kListDonationKinds, static_cast<uint16_t>(k + 1));
    PutSmallNumber(94, TaxYear - 1);
    PutSmallNumber(95, TaxYear + 1);
    int64_t kept = 0;
    for (int32_t slot = kExpiringSlot; slot >= 0; --slot) {
      const int64_t read = t.read[p][j][k][slot];
      const int64_t left = t.left[p][j][k][slot];
      if (read == 0 && left == 0) continue;
      PutSmallNumber(90, TaxYear - slot);
      PutAmount(91, read);
      PutAmountAlways(92, left);
      if (slot == kExpiringSlot && left != 0) PutCode(93, "TA");
    }
    for (int32_t slot = 0; slot < kCarriedSlots; ++slot) kept += t.left[p][j][k][slot];
    PutAmount(98, kept);
    EndGroup(320);
  }
}

bool PageWanted(int32_t p, int32_t j) {
  for (const int32_t k : {0, 1, 2, 3, 4, 6}) {
    const DonationBlock& b = Block(p, j, k);
    if (b.carryForward != 0 || b.currentGifts != 0 || b.claim != 0) return true;
  }
  return Block(p, j, kKindNoCarryForward).currentGifts != 0;
}

}  // namespace

void CalcFamilyDonations() {
  static Tables t;
  std::memset(&t, 0, sizeof t);
  const int32_t saved = CurrentPerson;

  // Pooling, by jurisdiction.
  for (int32_t j = kFederal; j <= kQuebec; ++j) {
    t.pooled[j] = CoupleFlag == 1 && PersonSlots[0].coupleCategory == kCoupleLiving &&
                  PoolingState(PersonSlots[0].optimiserState[j]) && PoolingState(PersonSlots[1].optimiserState[j]);
  }
  for (int32_t p = 0; p <= Last(); ++p) {
    SelectPerson(p);
    ReadPerson(p, t);
  }
  for (int32_t j = kFederal; j <= kQuebec; ++j)
    for (int32_t k = 0; k < kKinds; ++k) ShareUnclaimed(j, k, t);

  for (int32_t p = 0; p <= Last(); ++p) {
    for (int32_t j = kFederal; j <= kQuebec; ++j) {
      for (int32_t k = 0; k < kKinds; ++k) {
        const int64_t* left = t.left[p][j][k];
        DonationBlock& b = Block(p, j, k);
        b.nextYearCarryForward = left[0] + left[1] + left[2] + left[3] + left[4];
        b.expiringCarryForward = left[kExpiringSlot];
        bool any = false;
        for (int32_t i = 0; i < kCarriedSlots; ++i) any = any || left[i] != 0;
        t.carried[p][j][k] = any;
      }
    }
    WriteHistory(p, t);
  }

  for (int32_t p = 0; p <= Last(); ++p) {
    SelectPerson(p);
    const int32_t last = PersonSlots[p].QuebecReturn != 0 ? kQuebec : kFederal;
    for (int32_t j = kFederal; j <= last; ++j) {
      ReturnJurisdiction = j;
      if (PageWanted(p, j)) WritePage(p, j, t);
    }
  }
  SelectPerson(saved);
}
