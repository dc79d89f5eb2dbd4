/*
 * Works out, for each instance of the moving section, what a move cost, what reimbursements reduce
 * it and how much of the remainder the income at the new work place can absorb. CalcMovingExpenses
 * drives both phases: for each side it selects the instance, lets ReadSide gather the items into a
 * MoveSide, then fills in income, net and deduction itself. The calculation phase adds these
 * figures to the result lines, while the print phase recomputes them from the same client data and
 * hands them to the page writers. The readers share the global CurrentField and
 * ReturnJurisdiction, so the section and jurisdiction must be set before they run. Address groups
 * are read through a marked group, which has to be marked again for each address.
 */
#include "calc/moving.h"

#include <algorithm>
#include <cstring>

#include "clientdata/fieldreader.h"
#include "clientdata/recitem.h"
#include "common/money.h"
#include "common/yearparams.h"
#include "investments/history.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"

namespace {

// Variables of the moving-expense section.
constexpr uint16_t kVarMoverCost = 13294;
constexpr uint16_t kVarTransInfo = 13295;
constexpr uint16_t kVarTransCost = 13296;
constexpr uint16_t kVarLivingAccom = 13297;
constexpr uint16_t kVarMealsCost = 13298;
constexpr uint16_t kVarSellingCost = 13302;
constexpr uint16_t kVarPurchaseExp = 13303;
constexpr uint16_t kVarAllowance = 13304;
constexpr uint16_t kVarIncome = 13306;
constexpr uint16_t kVarTotalExpOv = 13310;
constexpr uint16_t kVarMovingCf = 13312;
constexpr uint16_t kVarDistance = 13313;
constexpr uint16_t kVarMovingDate = 13314;
constexpr uint16_t kVarLodgingCost = 13319;
constexpr uint16_t kVarMoving = 13320;
constexpr uint16_t kVarAddressMove = 13321;
constexpr uint16_t kVarPriorClaim = 13387;
constexpr uint16_t kVarLeaseCost = 13554;
constexpr uint16_t kVarAllowInfo = 13889;
constexpr uint16_t kVarOtherCost = 14091;
constexpr uint16_t kVarSellingDate = 14092;
constexpr uint16_t kVarIncomeQue = 14346;
// Variables of the address groups.
constexpr uint16_t kVarStreet = 11029;
constexpr uint16_t kVarCity = 11030;
constexpr uint16_t kVarProvince = 11031;
constexpr uint16_t kVarPostCode = 11032;
constexpr uint16_t kVarName = 13421;
constexpr uint16_t kVarCountry = 13422;
constexpr uint16_t kVarPhone = 13664;
constexpr uint16_t kVarTitle = 13888;

// Value of the Moving item for a move that only brings forward an earlier balance. AddMoveHistory
// writes this same value, so the record it leaves is read back through the carry-forward branches.
constexpr int32_t kModeCarryForwardOnly = 2;
constexpr int32_t kAllowInfoNoDetail = 6;
// Limits only the number of days printed; the meal amount itself is not reduced by it.
constexpr int32_t kMealDaysPrinted = 15;
constexpr uint16_t kListProvinces = 1;
constexpr uint16_t kListSellingKinds = 169;
// The two sides serve both as values of ReturnJurisdiction and as indexes into the unused, claimed
// and carried arrays, so they must stay 0 and 1.
constexpr int32_t kSideFederal = 0;
constexpr int32_t kSideQuebec = 1;

// Puts ReturnJurisdiction back on every way out.
class JurisdictionGuard {
 public:
  JurisdictionGuard() : saved_(ReturnJurisdiction) {}
  ~JurisdictionGuard() { ReturnJurisdiction = saved_; }
  // A copy would put the saved value back a second time, at the end of its own lifetime, so
  // copying is ruled out.
  JurisdictionGuard(const JurisdictionGuard&) = delete;
  JurisdictionGuard& operator=(const JurisdictionGuard&) = delete;

 private:
  int32_t saved_;
};

// Calls f with CurrentField for each item of code in the current instance.
template <typename F>
void EachItem(int32_t person, uint16_t code, F f) {
  // The first call restarts the scan and the later ones continue it until GetField returns 0. The
  // callback gets a reference to the shared CurrentField, so its contents hold only until the next
  // GetField call.
  for (int32_t m = kFieldRestart | kFieldInSection; GetField(person, code, m) != 0; m = kFieldInSection) f(CurrentField);
}

// The text the user gave with a choice item: its label, else its note.
const char* ItemText(const FieldValue& f) {
  // Null and empty texts are treated alike and the result is never null, so callers can test its
  // first character directly.
  if (f.label && *f.label) return f.label;
  if (f.note && *f.note) return f.note;
  return "";
}

// What one side (federal or Quebec) of one move reads and computes.
struct MoveSide {
  int64_t lease = 0;
  int64_t mover = 0;
  // The arrays by kind are one longer than the highest kind, so that the kind is the index; slot 0
  // stays unused.
  int64_t transport[4] = {};  // by kind 1 to 3
  int64_t lodging = 0;
  int64_t meals = 0;
  int64_t otherCapped = 0;    // kind 1, each item capped
  int64_t otherKind2 = 0;
  int64_t selling[7] = {};    // by kind 1 to 6
  int64_t purchase[5] = {};   // by kind 1 to 4
  int64_t allowance = 0;      // A: subtracted from the expenses
  // Leaves out kind 1, which only the first sum takes. With 1000 of kind 1, 500 of kind 2 and 200
  // of kind 4, allowance is 1300 and allowanceB is 300.
  int64_t allowanceB = 0;
  int64_t allowanceDetail[5] = {};  // by kind 2 to 4
  int64_t carryForward = 0;   // Moving-CF
  int64_t totalOverride = 0;
  // Tells an override entered as 0 from no override at all; the amount alone could not.
  bool totalOverrideGiven = false;
  int64_t priorClaim = 0;
  int32_t transInfo[5] = {};  // by kind 1 to 4
  int32_t livingDays = 0;
  int32_t mealDays = 0;
  bool allowanceDetailStopped = false;
  const char* otherText = "";
  const char* sellingKind5Text = "";
  // Computed.
  int64_t total = 0;
  int64_t income = 0;
  int64_t net = 0;
  int64_t deduction = 0;
};

// Reads the selected instance under the current ReturnJurisdiction. Income, net and deduction are
// left at 0 for the caller to fill in, and the total is the itemised sum, before any override or
// carry-forward replaces it.
MoveSide ReadSide(int32_t person, int32_t side) {
  const YearParameters& y = YearParams;
  MoveSide s;
  EachItem(person, kVarLeaseCost, [&](const FieldValue& f) { s.lease += f.amount; });
  EachItem(person, kVarMoverCost, [&](const FieldValue& f) { s.mover += f.amount; });
  EachItem(person, kVarTransInfo, [&](const FieldValue& f) {
    // Assigns rather than adds, so the last item of a kind wins. The range check keeps the index
    // inside the array.
    if (f.companionChoice >= 1 && f.companionChoice <= 4) s.transInfo[f.companionChoice] = f.integer;
  });
  EachItem(person, kVarTransCost, [&](const FieldValue& f) {
    if (f.companionChoice >= 1 && f.companionChoice <= 3) s.transport[f.companionChoice] += f.amount;
  });
  int32_t livingItems = 0;
  EachItem(person, kVarLivingAccom, [&](const FieldValue& f) {
    // The counter advances on every item, so only the first two add their days: items of 3, 4 and
    // 5 days give 7.
    if (livingItems++ < 2) s.livingDays += f.integer;
  });
  EachItem(person, kVarLodgingCost, [&](const FieldValue& f) {
    if (f.companionChoice == 1 || f.companionChoice == 2) s.lodging += f.amount;
  });
  EachItem(person, kVarMealsCost, [&](const FieldValue& f) {
    s.meals += f.amount;
    s.mealDays += f.companionInteger;
  });
  EachItem(person, kVarSellingCost, [&](const FieldValue& f) {
    if (f.companionChoice < 1 || f.companionChoice > 6) return;
    s.selling[f.companionChoice] += f.amount;
    // Only the first non-empty text of a kind 5 item is kept, since the page has one field for it.
    if (f.companionChoice == 5 && !*s.sellingKind5Text) s.sellingKind5Text = ItemText(f);
  });
  EachItem(person, kVarOtherCost, [&](const FieldValue& f) {
    if (f.companionChoice == 1) {
      // The cap applies to each item before adding, so two items that both exceed it count as
      // twice the cap, not once.
      s.otherCapped += std::min(f.amount, y.MovingOtherCostItemMax);
    } else if (f.companionChoice == 2) {
      s.otherKind2 += f.amount;
      if (!*s.otherText) s.otherText = ItemText(f);
    }
  });
  EachItem(person, kVarPurchaseExp, [&](const FieldValue& f) {
    if (f.companionChoice >= 1 && f.companionChoice <= 4) s.purchase[f.companionChoice] += f.amount;
  });
  EachItem(person, kVarAllowance, [&](const FieldValue& f) {
    const int32_t kind = f.companionChoice;
    if (kind == 1) {
      s.allowance += f.amount;
    } else if (kind == 2 || kind == 3) {
      s.allowance += f.amount;
      s.allowanceB += f.amount;
      s.allowanceDetail[kind] += f.amount;
    } else if (kind == 4) {
      // Kind 4 lowers both sums, which raises the net expenses, but its detail is kept as a
      // positive figure for its own line on the page.
      s.allowance -= f.amount;
      s.allowanceB -= f.amount;
      s.allowanceDetail[kind] += f.amount;
    }
  });
  EachItem(person, kVarAllowInfo, [&](const FieldValue& f) {
    // Affects only the printed detail on the Quebec page; the amounts still count in the
    // allowance.
    if (side == kSideQuebec && f.integer == kAllowInfoNoDetail) s.allowanceDetailStopped = true;
  });
  EachItem(person, kVarMovingCf, [&](const FieldValue& f) { s.carryForward += f.amount; });
  EachItem(person, kVarTotalExpOv, [&](const FieldValue& f) {
    s.totalOverride += f.amount;
    s.totalOverrideGiven = true;
  });
  EachItem(person, kVarPriorClaim, [&](const FieldValue& f) { s.priorClaim += f.amount; });
  // The Quebec side subtracts only the allowances of the second sum.
  if (side == kSideQuebec) s.allowance = s.allowanceB;

  // Kinds 1 of the selling and purchase costs are shown, not added.
  s.total = s.lease + s.mover + s.transport[1] + s.transport[2] + s.transport[3] + s.lodging + s.meals +
            s.selling[2] + s.selling[3] + s.selling[4] + (s.selling[5] + s.selling[6]) + s.otherCapped +
            s.otherKind2 + s.purchase[2] + s.purchase[3] + s.purchase[4];
  return s;
}

// The income earned at the new work location, floored at 0: the Quebec
// side takes Income-Que when given.
int64_t ReadIncome(int32_t person, int32_t side) {
  // Whether a Quebec item exists decides the source, not its amount: a Quebec income entered as 0
  // gives 0 and does not fall back to the general income item.
  int64_t income = 0;
  bool quebecGiven = false;
  if (side == kSideQuebec) {
    EachItem(person, kVarIncomeQue, [&](const FieldValue& f) {
      income += f.amount;
      quebecGiven = true;
    });
  }
  if (!quebecGiven) EachItem(person, kVarIncome, [&](const FieldValue& f) { income += f.amount; });
  // A negative sum becomes 0; otherwise the smaller of net and income could turn into a negative
  // deduction.
  return FloorAtZero(income);
}

// The distances of the move to the work place (km): before and after.
struct Distances {
  int32_t before = 0;
  int32_t after = 0;
  // Going from 60 km to 10 km gives 50; a move that ends farther away gives a negative figure,
  // which fails any positive minimum.
  int32_t closer() const { return before - after; }
};

// A distance that was not entered stays 0, so a move with neither distance is 0 km closer. On
// repeated items of one kind the last one counts.
Distances ReadDistances(int32_t person) {
  Distances d;
  EachItem(person, kVarDistance, [&](const FieldValue& f) {
    if (f.companionChoice == 1) d.before = f.integer;
    if (f.companionChoice == 2) d.after = f.integer;
  });
  return d;
}

// Without an item the mode is 0, which is handled as an ordinary move of the year; the last of
// several items wins.
int32_t ReadMode(int32_t person) {
  int32_t mode = 0;
  EachItem(person, kVarMoving, [&](const FieldValue& f) { mode = f.integer; });
  return mode;
}

// ---- Pages ----

const char* PersonText(int32_t index) {
  const char* t = CurrentRecord().IdTexts[index];
  return t ? t : "";
}

// Finds, from the start of the instance, the n-th (from 1) Address.move
// item; true with CurrentField holding it.
bool FindAddressItem(int32_t person, uint32_t n) {
  // Each call scans again from the start instead of continuing, because the reads inside an
  // address group use the same field scan and would lose the place.
  int32_t mode = kFieldRestart | kFieldInSection;
  for (uint32_t i = 0; i < n; ++i, mode = kFieldInSection)
    if (GetField(person, kVarAddressMove, mode) == 0) return false;
  return true;
}

// The first item of code in the marked group, as a text copy ("" none).
void GroupText(int32_t person, uint16_t code, char (&out)[kFieldTextCopy]) {
  // The text is emptied first so that a missing item gives an empty string and not the previous
  // group's text. The copy takes the full buffer size whatever the text length.
  out[0] = 0;
  if (GetField(person, code, kFieldRestart | kFieldInGroup) != 0) std::memcpy(out, CurrentField.text, sizeof out);
}

// The address group of one Address.move item, written from fields
// base + first (name, street, city, coded province, postal code, country).
void WriteAddressGroup(int32_t person, uint16_t base, uint16_t first) {
  char text[kFieldTextCopy];
  // With base 100 and first 100 the name goes to field 200, the street to 201, the city to 202,
  // the province to 203, the postal code to 204 and the country to 205.
  const uint16_t f = static_cast<uint16_t>(base + first);
  GroupText(person, kVarName, text);
  PutText(f, text);
  GroupText(person, kVarStreet, text);
  PutText(static_cast<uint16_t>(f + 1), text);
  GroupText(person, kVarCity, text);
  PutText(static_cast<uint16_t>(f + 2), text);
  // The province is a number into a list, not text, so a missing or zero choice leaves its field
  // unwritten.
  if (GetField(person, kVarProvince, kFieldRestart | kFieldInGroup) != 0 && CurrentField.integer > 0)
    PutCodedValue(static_cast<uint16_t>(f + 3), kListProvinces, static_cast<uint16_t>(CurrentField.integer));
  GroupText(person, kVarPostCode, text);
  PutText(static_cast<uint16_t>(f + 4), text);
  GroupText(person, kVarCountry, text);
  PutText(static_cast<uint16_t>(f + 5), text);
}

// Walks the address groups of the instance; for each of kinds 3, 4, 6 and
// 8 calls write(kind) with its group marked.
template <typename F>
void EachAddressGroup(int32_t person, F write) {
  for (uint32_t n = 1; FindAddressItem(person, n); ++n) {
    // Copied out at once, since the group reads made by the callback replace CurrentField.
    const int32_t kind = CurrentField.integer;
    if (kind != 3 && kind != 4 && kind != 6 && kind != 8) continue;
    // GroupText reads within the marked group, so an address whose group cannot be marked is
    // skipped rather than filled from another one.
    if (!MarkGroup(person)) continue;
    write(kind);
  }
}

// The move's dates: the first at dateField, the second at secondField (0:
// only the first is written).
void WriteMoveDates(int32_t person, uint16_t dateField, uint16_t secondField) {
  int32_t n = 0;
  EachItem(person, kVarMovingDate, [&](const FieldValue& f) {
    // Every date after the first goes to the second field; when that is 0, those dates are
    // dropped.
    const uint16_t field = n == 0 ? dateField : secondField;
    ++n;
    if (field != 0) PutTextLimited(field, f.text, static_cast<int32_t>(f.valueLength));
  });
}

void WriteS32(int32_t person, int32_t mode, const Distances& d) {
  PutText(100, PersonText(kIdTextLastName));
  PutText(107, PersonText(kIdTextFirstName));
  PutSinText(108, PersonText(kIdTextSin));
  EachAddressGroup(person, [&](int32_t kind) {
    // Kinds 6 and 8 share the same block of fields, and marks 110 and 111 tell which of them was
    // written.
    const uint16_t base = kind == 3 ? 0 : (kind == 4 ? 100 : 300);
    if (kind == 6) PutMark(110);
    if (kind == 8) PutMark(111);
    WriteAddressGroup(person, base, 100);
  });
  WriteMoveDates(person, 220, 106);
  // A carry-forward-only move is not put to the distance test, so its distances are left off the
  // page.
  if (mode != kModeCarryForwardOnly) {
    PutSmallNumber(120, d.before);
    PutSmallNumber(121, d.after);
    PutSmallNumber(122, d.closer());
  }
}

// The expense items shared by "S33" and "A71".
void WriteExpenseItems(const MoveSide& s, bool quebec) {
  PutAmount(400, s.mover);
  PutSmallNumber(1301, s.transInfo[1]);
  PutSmallNumber(3301, s.transInfo[2]);
  PutSmallNumber(302, s.transInfo[3]);
  PutSmallNumber(303, s.transInfo[4]);
  PutAmount(401, s.transport[1]);
  PutAmount(402, s.transport[2]);
  PutAmount(403, s.transport[3]);
  PutSmallNumber(quebec ? 5304 : 6304, s.livingDays);
  PutAmount(404, s.lodging);
  // 20 days of meals print as 15, while the amount in field 406 still covers all of them.
  PutSmallNumber(1306, std::min(s.mealDays, kMealDaysPrinted));
  PutAmount(406, s.meals);
  PutAmount(407, s.lease);
  PutAmount(430, s.otherCapped);
  PutAmount(431, s.otherKind2);
  // A cost without any description still needs an entry in the text field, so the code stands in
  // for it.
  if (s.otherKind2 != 0) {
    if (*s.otherText) PutText(2430, s.otherText);
    else PutCode(2430, "98");
  }
  // Printed although the total leaves it out, so the lines on the page need not add up to field
  // 414.
  PutAmount(308, s.selling[1]);
  PutAmount(408, s.selling[2]);
  PutAmount(409, s.selling[3]);
  PutAmount(410, s.selling[4]);
  if (quebec) {
    PutAmount(411, s.selling[5]);
    PutAmount(422, s.selling[6]);
  } else {
    // The federal page has a single line for kinds 5 and 6, the Quebec page one for each; the
    // total takes both kinds either way.
    PutAmount(411, s.selling[5] + s.selling[6]);
  }
  if (s.selling[5] != 0 || s.selling[6] != 0) {
    // On the federal page a kind 6 amount takes the description field ahead of any kind 5 text. On
    // the Quebec page the kind 5 text is used, or the code when there is none.
    if (!quebec && s.selling[6] != 0) PutCodedValue(311, kListSellingKinds, 6);
    else if (*s.sellingKind5Text) PutText(311, s.sellingKind5Text);
    else PutCode(311, "98");
  }
  PutAmount(312, s.purchase[1]);
  PutAmount(412, s.purchase[2]);
  if (quebec) {
    PutAmount(413, s.purchase[3]);
    PutAmount(420, s.purchase[4]);
  } else {
    PutAmount(413, s.purchase[3] + s.purchase[4]);
  }
  // By now the caller may have replaced the itemised sum with the user's override, which is then
  // also shown in field 419.
  PutAmount(414, s.total);
  PutAmount(415, s.allowance);
  PutAmount(416, s.net);
  PutAmount(417, s.income);
  PutAmount(418, s.deduction);
  if (s.totalOverrideGiven) PutAmount(419, s.totalOverride);
}

void WriteS33(int32_t mode, const MoveSide& s) {
  // Such a move has no expense items of its own to list: its total is the amount brought forward,
  // so the item lines are skipped.
  if (mode == kModeCarryForwardOnly) {
    PutAmount(420, s.carryForward);
    PutAmount(414, s.carryForward);
    PutAmount(415, s.allowance);
    PutAmount(416, s.net);
    PutAmount(417, s.income);
    PutAmount(418, s.deduction);
    return;
  }
  WriteExpenseItems(s, false);
}

void WriteA70(int32_t person, const MoveSide& s, const Distances& d) {
  PutText(1, PersonText(kIdTextLastName));
  PutText(2, PersonText(kIdTextFirstName));
  PutSinText(3, PersonText(kIdTextSin));
  EachAddressGroup(person, [&](int32_t kind) {
    // Each of the four kinds has its own block here, starting at base + 3, so the name of a kind 4
    // address goes to field 203.
    const uint16_t base = kind == 3 ? 100 : (kind == 4 ? 200 : (kind == 6 ? 300 : 400));
    WriteAddressGroup(person, base, 3);
    if (kind == 6) {
      // The group of the new employer: its signatory's title, telephone and
      // the date of signature.
      PutMark(216);
      char text[kFieldTextCopy];
      GroupText(person, kVarTitle, text);
      PutText(137, text);
      GroupText(person, kVarPhone, text);
      PutText(136, text);
      PutDateOrToday(138);
    }
    if (kind == 8) PutMark(217);
  });
  WriteMoveDates(person, 106, 0);
  PutSmallNumberAlways(120, d.before);
  PutSmallNumberAlways(121, d.after);
  PutSmallNumberAlways(122, d.closer());
  // Drops just the three detail lines; the allowance subtracted on the next page is unchanged.
  if (!s.allowanceDetailStopped) {
    PutAmount(130, s.allowanceDetail[2]);
    PutAmount(131, s.allowanceDetail[3]);
    PutAmount(132, s.allowanceDetail[4]);
  }
}

void WriteA71(int32_t person, int32_t mode, const MoveSide& s) {
  if (mode == kModeCarryForwardOnly) {
    PutAmount(414, s.priorClaim);
    PutAmount(421, s.priorClaim);
    PutAmount(423, s.priorClaim);
    PutAmount(2423, s.priorClaim);
    PutAmount(415, s.allowance);
    PutAmountAlways(416, s.net);
    PutAmountAlways(417, s.income);
    return;
  }
  WriteExpenseItems(s, true);
  // Only the first selling date is printed, and only for a move of the year, as the carry-forward
  // branch has already returned.
  if (GetField(person, kVarSellingDate, kFieldRestart | kFieldInSection) != 0)
    PutTextLimited(309, CurrentField.text, static_cast<int32_t>(CurrentField.valueLength));
  // On the Quebec side this is the allowance without kind 1, since ReadSide has replaced the first
  // sum by the second.
  PutAmount(2423, s.allowance);
  PutAmount(423, s.allowance);
}

// The next-year record of a move whose expenses were not all deducted: a
// carry-forward-only move with the unused and claimed amounts (federal and
// Quebec) and the move's dates.
void AddMoveHistory(int32_t person, const int64_t unused[2], const int64_t claimed[2]) {
  // The records that follow belong to this group until the call with -1 closes it, so nothing
  // unrelated may be added in between.
  AddHistGroup(person, kMovingSection);
  AddHistInt(person, kVarMoving, kModeCarryForwardOnly);
  AddHistAmount(person, kVarMovingCf, unused[kSideFederal], kItemFirstJurisdiction, unused[kSideQuebec]);
  AddHistAmount(person, kVarPriorClaim, claimed[kSideFederal], kItemFirstJurisdiction, claimed[kSideQuebec]);
  EachItem(person, kVarMovingDate, [&](const FieldValue& f) {
    char text[kFieldTextCopy];
    // The value is copied by its length and cut to leave room for the terminating zero, so an
    // overlong date is shortened instead of overrunning the buffer.
    const uint32_t n = std::min<uint32_t>(f.valueTextLength, kFieldTextCopy - 1);
    std::memcpy(text, f.value, n);
    text[n] = 0;
    AddHistRecord(person, kVarMovingDate, text);
  });
  AddHistGroup(person, -1);
}

}  // namespace

void CalcMovingExpenses(int32_t print) {
  JurisdictionGuard guard;
  // Any value other than 1 selects slot 0, which keeps the index within the two person slots.
  const int32_t person = CurrentPerson == 1 ? 1 : 0;
  PersonRecord& p = PersonSlots[person];
  int64_t* r = p.results;
  const int32_t sides = p.QuebecReturn != 0 ? 2 : 1;
  // Sums over all moves, unlike unused and claimed, which start again for each move. The Quebec
  // entry stays 0 for a person without a Quebec return.
  int64_t carried[2] = {0, 0};
  int32_t move = 0;
  for (int32_t find = kSectionFirst;; find = kSectionNext, ++move) {
    // The Quebec side of the previous move may have left this at 1; finding the next move and
    // reading its mode and distances are done at 0.
    ReturnJurisdiction = 0;
    if (!GetSection(person, kMovingSection, find)) break;
    const int32_t mode = ReadMode(person);
    const bool carryForwardOnly = mode == kModeCarryForwardOnly;
    const Distances distances = ReadDistances(person);
    // A move of the year deducts only when it brought the person close
    // enough to the new work place.
    const bool tooShort = !carryForwardOnly && distances.closer() < YearParams.MovingMinDistanceKm;
    int64_t unused[2] = {0, 0};
    int64_t claimed[2] = {0, 0};
    MoveSide s;
    for (int32_t side = kSideFederal; side < sides; ++side) {
      ReturnJurisdiction = side;
      // Selects the same instance again now that the jurisdiction has changed, before the Quebec
      // items are read.
      if (side == kSideQuebec) GetSection(person, kMovingSection, kSectionCurrent);
      s = ReadSide(person, side);
      if (carryForwardOnly) s.total = s.carryForward;
      s.income = ReadIncome(person, side);
      // The override replaces the itemised sum before the allowance is subtracted, and it is
      // ignored for a carry-forward-only move.
      if (!carryForwardOnly && s.totalOverrideGiven) s.total = s.totalOverride;
      // An allowance larger than the expenses gives 0, not a negative net that would reduce other
      // deductions.
      s.net = FloorAtZero(s.total - s.allowance);
      // With a total of 5000, an allowance of 1000 and an income of 3000, net is 4000, the
      // deduction 3000 and the unused part 1000.
      s.deduction = std::min(s.net, s.income);
      if (!carryForwardOnly) {
        unused[side] = FloorAtZero(s.net - s.deduction);
        claimed[side] = s.deduction;
        // Only a qualifying move leaves expenses to carry forward.
        if (!tooShort) carried[side] += unused[side];
      }
      // Cleared only after the unused part is worked out, so a move that fails the distance test
      // does not show its whole net as unused.
      if (tooShort) s.deduction = 0;
      if (print == 0) {
        // Adds to the line because several moves share it; the print phase skips this, or each
        // deduction would be counted twice.
        r[side == kSideFederal ? kLine219MovingExpenses : kQueLine228MovingExpenses] += s.deduction;
        if (tooShort) r[kResMarkMovingDistanceUnder40] = 1;
        continue;
      }
      const uint8_t instance = static_cast<uint8_t>(move);
      const uint8_t mark = tooShort ? 1 : 0;
      // Counts two pages for each side, so a qualifying move of a Quebec filer adds 4.
      if (mark == 0) p.MovingPageCount += 2;
      if (side == kSideFederal) {
        BeginPage("S32", instance, mark);
        WriteS32(person, mode, distances);
        BeginPage("S33", instance, mark);
        WriteS33(mode, s);
      } else {
        BeginPage("A70", instance, mark);
        WriteA70(person, s, distances);
        BeginPage("A71", instance, mark);
        WriteA71(person, mode, s);
      }
    }
    if (print != 0 && !carryForwardOnly && !tooShort && s.income < s.net) {
      // AddMoveHistory reads the dates from the selected instance, so the move is selected again
      // at jurisdiction 0 after the side loop.
      ReturnJurisdiction = 0;
      GetSection(person, kMovingSection, kSectionCurrent);
      AddMoveHistory(person, unused, claimed);
    }
  }
  if (print == 0) {
    // These results hold the expenses left over from the qualifying moves, not the amounts
    // deducted. They are assigned once after the last move, so a repeated calculation replaces
    // them.
    r[kResFedMovingExpensesDeducted] = carried[kSideFederal];
    r[kResQueMovingExpensesDeducted] = carried[kSideQuebec];
  }
}
