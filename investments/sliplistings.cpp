#include "investments/sliplistings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "clientdata/dictionary.h"
#include "clientdata/fieldreader.h"
#include "common/money.h"
#include "common/numtext.h"
#include "federal/sliplist.h"
#include "investments/incomeslips.h"
#include "investments/slipboxes.h"
#include "output/pagewriter.h"
#include "person/personslots.h"

namespace {

constexpr int32_t kQuebec = 1;
constexpr int32_t kSecuritiesKind = 30;
constexpr int32_t kSpouseHoldsRest = 1;  // Spouse-Share

constexpr uint16_t kSlipIdSecurities = 14484;  // Id-Securities
constexpr uint16_t kSlipIncomeType = 14482;    // Income-Type
constexpr size_t kSecuritiesIdMax = 80;

// Coded-value lists of the slip kinds (federal and Quebec pages) and of the
// disposition income types.
constexpr uint16_t kKindListFederal = 338;
constexpr uint16_t kKindListQuebec = 339;
constexpr uint16_t kIncomeTypeList = 315;

// Groups and fields of the slip listing page.
constexpr uint16_t kGroupSlip = 1000;
constexpr uint16_t kGroupTotals = 1001;
constexpr uint16_t kGroupRate = 1003;

// Rate format codes: the exchange rate with four decimals, the share as a
// percentage.
constexpr int32_t kRateFormatExchange = 9;
constexpr int32_t kRateFormatShare = 1;

// Code of the federal line-listing rows.
constexpr const char* kLineRowCode = "GA";

// Two-letter source codes by slip kind: the slip listing's and the line
// listing's.  A kind not in the table has none in the slip listing and two
// blanks in the line listing (which writes nothing).
struct KindCodes {
  int32_t kind;
  const char* slipListing;
  const char* lineListing;
};
constexpr KindCodes kKindCodes[] = {
    {1, "XC", "XC"},  {6, "XC", "XC"},  {2, "Z3", "Z3"},  {3, "XR", "XR"},  {12, "XR", "XR"}, {4, "CT", "CT"},
    {13, "CT", ""},   {14, "", "CT"},   {5, "CW", "CW"},  {15, "", "CW"},   {7, "AD", "AD"},  {8, "XB", "XB"},
    {9, "XB", "XB"},  {10, "XB", "XB"}, {11, "", "AW"},   {16, "", "B2"},   {17, "XT", "XT"}, {18, "WE", "WE"},
    {19, "Y0", "Y0"}, {22, "Y1", "Y1"}, {23, "", "Y3"},   {24, "Q0", "Q0"}, {25, "QP", "QP"}, {29, "76", "76"},
    {30, "AE", ""},
};

const char* SlipListingCode(int32_t kind) {
  for (const KindCodes& c : kKindCodes)
    if (c.kind == kind) return c.slipListing;
  return "";
}

const char* LineListingCode(int32_t kind) {
  for (const KindCodes& c : kKindCodes)
    if (c.kind == kind) return c.lineListing;
  return "  ";
}

// The rows of one slip kind: the first and one past the last.
struct KindRows {
  const SlipBoxRow* begin = nullptr;
  const SlipBoxRow* end = nullptr;
  size_t size() const { return static_cast<size_t>(end - begin); }
};

// The rows of each slip kind, from the first row of the kind to the first
// row of another kind after it, found once: the listings ask for the rows
// of each slip kind for every return.  One walk of the table takes each
// kind's first run of rows (a later run of the same kind is not its own).
KindRows RowsOfKind(int32_t kind) {
  static const auto byKind = [] {
    std::array<KindRows, 256> rows{};
    const SlipBoxRow* const last = SlipBoxTable + kSlipBoxRows;
    for (const SlipBoxRow* row = SlipBoxTable; row != last;) {
      const SlipBoxRow* runEnd = row;
      while (runEnd != last && runEnd->kind == row->kind) ++runEnd;
      KindRows& own = rows[row->kind];
      if (own.begin == nullptr) {
        own.begin = row;
        own.end = runEnd;
      }
      row = runEnd;
    }
    return rows;
  }();
  return kind >= 0 && kind < 256 ? byKind[static_cast<size_t>(kind)] : KindRows{};
}

// True when no row of the kind before row books the same key (field and
// sub-code): the rows of a kind stand together, from the kind's first row.
bool FirstOfKey(const KindRows& rows, const SlipBoxRow* row) {
  for (const SlipBoxRow* earlier = rows.begin; earlier != row; ++earlier)
    if (earlier->field == row->field && earlier->subCode == row->subCode) return false;
  return true;
}

// The row shows its two-letter code rather than the choice text of its value.
bool ShowsCode(const SlipBoxRow& row) { return row.choiceList == 0 || row.mark == 1; }

// A row with a choice list or a sub-code takes every entry of its sub-code,
// as the distribution books them; any other row the field's first entry.
bool KeyedBySubCode(const SlipBoxRow& row) { return row.choiceList != 0 || row.subCode != 0; }

// Reads of the section-92 slip gathered last.
bool ReadInteger(int32_t owner, uint16_t code, int32_t& value) {
  if (!GetField(owner, code, kFieldRestart | kFieldInSection)) return false;
  value = CurrentField.integer;
  return true;
}

bool ReadNumber(int32_t owner, uint16_t code, double& value) {
  if (!GetField(owner, code, kFieldRestart | kFieldInSection)) return false;
  value = CurrentField.number;
  return true;
}

// Copies the first item of code (at most max characters) into out; empty
// when the slip has none.
void ReadText(int32_t owner, uint16_t code, char* out, size_t size, size_t max) {
  out[0] = 0;
  if (!GetField(owner, code, kFieldRestart | kFieldInSection)) return;
  if (!CurrentField.value) return;
  const size_t n = std::min<size_t>(CurrentField.valueTextLength, std::min(max, size - 1));
  std::memcpy(out, CurrentField.value, n);
  out[n] = 0;
}

// The federal and Quebec amounts of the entry GetField found last.
void EntryAmounts(uint16_t field, double factor, int64_t& f, int64_t& q) {
  const int64_t second = DictCache.GetFlagBit1(field) != 0 ? CurrentField.secondAmount : CurrentField.amount;
  f = ApplyRate(CurrentField.amount, factor);
  q = ApplyRate(second, factor);
}

// Share and exchange rate of the loaded slip for the listing of the current
// person; false when the slip is not listed for this person.
struct SlipFactor {
  int32_t kind = 0;
  double share = 1.0;
  double exchange = 1.0;
  double factor = 1.0;
};

bool ReadSlipFactor(int32_t owner, bool own, bool usKind13, SlipFactor& s) {
  s = SlipFactor{};
  ReadInteger(owner, kSlipKindField, s.kind);
  double ownShare = 0.0;
  const bool hasShare = ReadNumber(owner, kSlipOwnShare, ownShare) && !std::isnan(ownShare);
  if (own) {
    s.share = hasShare ? std::min(std::max(ownShare, 0.0), 1.0) : 1.0;
  } else {
    int32_t spouseShare = 0;
    if (!hasShare || !ReadInteger(owner, kSlipSpouseShare, spouseShare) || spouseShare != kSpouseHoldsRest) return false;
    s.share = 1.0 - ownShare;
    if (!(s.share > 0.0 && s.share < 1.0)) return false;
  }
  double rate = 0.0;
  if (ReadNumber(owner, kSlipExchange, rate) && UsableRate(rate)) {
    s.exchange = rate;
  } else if (s.kind == 6 || s.kind == 12 || (usKind13 && s.kind == 13)) {
    const double us = PersonSlots[owner].UsConversionFactor;
    if (UsableRate(us)) s.exchange = us;
  }
  s.factor = s.share * s.exchange;
  return true;
}

// The person slots whose slips the current person's listings walk: the
// person's own, then the spouse's (shared slips only).
int32_t CurrentSlot() { return CurrentPerson == 1 ? 1 : 0; }

bool HasSlips(int32_t slot) { return PersonSlots[slot].sectionCounts[kIncomeSlipSection] != 0; }

}  // namespace

bool HasSlipsToList() {
  const int32_t current = CurrentSlot();
  return HasSlips(current) || (CoupleFlag == 1 && HasSlips(1 - current));
}

namespace {

// ---- The slip listing ----

struct Listing {
  int32_t kind = 0;
  int32_t jurisdiction = 0;
  int32_t count = 0;
  bool kindHeading = false;
  bool slipHeading = false;
  bool slipGroupOpen = false;
  bool totalsHeading = false;
  bool totalsGroupOpen = false;
  char name[kFieldTextCopy] = {};
  char securitiesId[kSecuritiesIdMax + 1] = {};
  int32_t incomeType = 0;
  const char* sourceCode = "";
};

void PutRowCode(uint16_t field, const SlipBoxRow& row) {
  if (ShowsCode(row)) {
    PutCode(field, row.sourceCode);
  } else {
    PutCodedValue(field, static_cast<uint16_t>(row.choiceList), row.subCode);
  }
}

void PrintSlipRow(Listing& l, const SlipBoxRow& row, int64_t f, int64_t q) {
  BeginSlipListPage(l.jurisdiction);
  const uint16_t kindList = l.jurisdiction == kQuebec ? kKindListQuebec : kKindListFederal;
  if (!l.slipGroupOpen) {
    BeginGroup(kGroupSlip);
    l.slipGroupOpen = true;
  }
  if (l.kindHeading) PutCodedValue(100, kindList, static_cast<uint16_t>(l.kind));
  if (l.slipHeading) {
    PutSmallNumberAlways(101, l.count);
    if (l.kind == kSecuritiesKind) {
      PutText(102, l.securitiesId);
      PutCodedValue(112, kIncomeTypeList, static_cast<uint16_t>(l.incomeType));
    } else {
      PutText(102, l.name);
    }
    if (row.federal != kSlipNoFederalBox) PutCodedValue(103, kindList, static_cast<uint16_t>(l.kind));
    if (l.jurisdiction == kQuebec && l.sourceCode[0] != 0) PutCode(104, l.sourceCode);
    l.slipHeading = false;
  }
  if (f != 0) {
    PutRowCode(105, row);
    if (row.federal != kSlipNoFederalBox) {
      PutText(106, row.federalBox);
      PutAmount(17, f);
    }
  }
  if (q != 0 && row.quebec != kSlipNoQuebecBox) {
    PutText(108, row.quebecBox);
    PutAmount(19, q);
  }
  l.kindHeading = false;
}

// Closes the group of a slip (or a disposition) and writes its rate group.
void EndSlip(Listing& l, double exchange, double share) {
  if (!l.slipGroupOpen) return;
  EndGroup(kGroupSlip);
  l.slipGroupOpen = false;
  if (exchange == 1.0 && share == 1.0) return;
  BeginGroup(kGroupRate);
  if (exchange != 1.0) PutText(55, FormatRate(exchange, kRateFormatExchange));
  if (share > 0.0 && share < 1.0) PutText(56, FormatRate(share, kRateFormatShare));
  EndGroup(kGroupRate);
}

void PrintTotalsRow(Listing& l, const SlipBoxRow& row, int64_t federal, int64_t quebec) {
  BeginSlipListPage(l.jurisdiction);
  if (!l.totalsGroupOpen) {
    BeginGroup(kGroupTotals);
    l.totalsGroupOpen = true;
  }
  if (l.totalsHeading) {
    const uint16_t kindList = l.jurisdiction == kQuebec ? kKindListQuebec : kKindListFederal;
    if (row.federal != kSlipNoFederalBox) PutCodedValue(1, kindList, static_cast<uint16_t>(l.kind));
    if (l.jurisdiction == kQuebec && l.sourceCode[0] != 0) PutCode(2, l.sourceCode);
    l.totalsHeading = false;
  }
  if (federal != 0) {
    PutRowCode(3, row);
    if (row.federal != kSlipNoFederalBox) {
      PutText(4, row.federalBox);
      PutAmount(5, federal);
    }
  }
  // A Quebec total under a two-letter code belongs to the Quebec columns.
  if (quebec != 0 && row.quebec != kSlipNoQuebecBox && (!ShowsCode(row) || l.jurisdiction == kQuebec)) {
    PutText(6, row.quebecBox);
    PutAmount(7, quebec);
  }
}

void EndTotals(Listing& l) {
  if (l.totalsGroupOpen) EndGroup(kGroupTotals);
  l.totalsGroupOpen = false;
}

// The boxes of one slip of an ordinary kind, added to the kind's totals.
void ListSlipBoxes(Listing& l, int32_t owner, const KindRows& rows, double factor, std::vector<int64_t>& fedTotals,
                   std::vector<int64_t>& queTotals) {
  for (const SlipBoxRow* row = rows.begin; row != rows.end; ++row) {
    const size_t at = static_cast<size_t>(row - rows.begin);
    for (int32_t mode = kFieldRestart | kFieldInSection; GetField(owner, row->field, mode);
         mode = kFieldNext | kFieldInSection) {
      const bool keyed = KeyedBySubCode(*row);
      if (keyed && CurrentField.companionChoice != row->subCode) continue;
      int64_t f = 0, q = 0;
      EntryAmounts(row->field, factor, f, q);
      if (f != 0 || q != 0) {
        fedTotals[at] += f;
        if (row->choiceList != 0 || l.jurisdiction == kQuebec) queTotals[at] += q;
        PrintSlipRow(l, *row, f, q);
      }
      if (!keyed) break;
    }
  }
}

// The dispositions of one securities slip, each its own block.
void ListSecuritiesSlip(Listing& l, int32_t owner, const KindRows& rows, double share) {
  ReadText(owner, kSlipIdSecurities, l.securitiesId, sizeof l.securitiesId, kSecuritiesIdMax);
  if (l.securitiesId[0] == 0) std::strcpy(l.securitiesId, " ");
  for (int32_t mode = kFieldRestart | kFieldInSection; GetField(owner, kSlipIncomeType, mode);
       mode = kFieldNext | kFieldInSection) {
    l.incomeType = CurrentField.integer;
    if (!MarkGroup(owner)) continue;
    EndSlip(l, 1.0, 1.0);
    l.slipHeading = true;
    for (const SlipBoxRow* row = rows.begin; row != rows.end; ++row) {
      if (!GetField(owner, row->field, kFieldRestart | kFieldInGroup)) continue;
      int64_t f = 0, q = 0;
      EntryAmounts(row->field, share, f, q);
      if (f != 0 || q != 0) PrintSlipRow(l, *row, f, q);
    }
    EndSlip(l, 1.0, share);
  }
}

// Proceeds, cost and outlays of every disposition the person holds, and
// their totals when there are several dispositions.
void ListSecuritiesTotals(Listing& l, const KindRows& rows) {
  const uint16_t fields[3] = {kSlipProceedsDisp, kSlipCostValue, kSlipOutlaysExpenses};
  int64_t federal[3] = {0, 0, 0}, quebec[3] = {0, 0, 0};
  int32_t groups = 0;
  const int32_t current = CurrentSlot();
  for (int32_t side = 0; side < 2; ++side) {
    const int32_t owner = side == 0 ? current : 1 - current;
    if (side == 1 && CoupleFlag != 1) break;
    if (!HasSlips(owner)) continue;
    for (int32_t smode = kSectionFirst; GetSection(owner, kIncomeSlipSection, smode); smode = kSectionNext) {
      SlipFactor s;
      if (!ReadSlipFactor(owner, side == 0, true, s) || s.kind != kSecuritiesKind) continue;
      for (int32_t mode = kFieldRestart | kFieldInSection; GetField(owner, kSlipIncomeType, mode);
           mode = kFieldNext | kFieldInSection) {
        if (!MarkGroup(owner)) continue;
        ++groups;
        for (int i = 0; i < 3; ++i) {
          if (!GetField(owner, fields[i], kFieldRestart | kFieldInGroup)) continue;
          int64_t f = 0, q = 0;
          EntryAmounts(fields[i], s.share, f, q);
          federal[i] += f;
          if (l.jurisdiction == kQuebec) quebec[i] += q;
        }
      }
    }
  }
  if (groups <= 1) return;
  l.totalsHeading = true;
  l.sourceCode = "AE";
  for (const SlipBoxRow* row = rows.begin; row != rows.end; ++row) {
    for (int i = 0; i < 3; ++i) {
      if (row->field != fields[i] || federal[i] + quebec[i] <= 0) continue;
      PrintTotalsRow(l, *row, federal[i], quebec[i]);
    }
  }
  EndTotals(l);
}

// ---- The line listing ----

// What a box of destination code d with amount a adds to a federal line,
// as the slip distribution books it; listing-only codes (229) add to their
// own line.
int64_t FederalLinePart(int32_t line, int32_t d, int64_t a, int32_t age) {
  const bool senior = age >= 65;
  if (d == 70) d = senior ? 115 : 130;
  if (d == 71) d = senior ? 115 : 121;
  if (d == line && (d == 114 || d == 115 || d == 119 || d == 121 || d == 129 || d == 130 || d == 144 || d == 208 ||
                    d == 229 || d == 232)) {
    return a;
  }
  switch (d) {
    case 76: return line == 130 || line == 208 ? a : 0;
    case 79: return line == 129 || line == 232 ? a : 0;
    case 81: return line == 115 ? a : (line == 130 ? -a : 0);
    case 83: return a > 0 ? (line == 129 ? a : 0) : (line == 232 ? -a : 0);
    case 84: return a > 0 ? (line == 130 ? a : 0) : (line == 232 ? -a : 0);
    default: return 0;
  }
}

// The same for a Quebec line (listing-only code 103 adds to line 103).
int64_t QuebecLinePart(int32_t line, int32_t d, int64_t a) {
  if (d == line && (d == 103 || d == 119 || d == 122 || d == 130 || d == 148 || d == 154 || d == 205 || d == 217 ||
                    d == 250)) {
    return a;
  }
  switch (d) {
    case 78: return line == 154 || line == 217 ? a : 0;
    case 80: return line == 154 || line == 250 ? a : 0;
    case 82: return line == 122 ? a : (line == 154 ? -a : 0);
    case 85:
    case 86: return line == 154 && a > 0 ? a : 0;
    case 87: return line == 154 ? a : 0;
    default: return 0;
  }
}

}  // namespace

int64_t SlipLinePart(int32_t line, int32_t jurisdiction, int32_t destination, int64_t amount, int32_t age) {
  if (amount == 0) return 0;
  return jurisdiction == kQuebec ? QuebecLinePart(line, destination, amount)
                                 : FederalLinePart(line, destination, amount, age);
}

void ListLineSlips(int32_t line, int32_t jurisdiction) {
  const int32_t current = CurrentSlot();
  const int32_t age = PersonSlots[current].age;
  SectionCtxGuard guard;
  for (int32_t side = 0; side < 2; ++side) {
    const int32_t owner = side == 0 ? current : 1 - current;
    if (side == 1 && CoupleFlag != 1) break;
    if (!HasSlips(owner)) continue;
    for (int32_t smode = kSectionFirst; GetSection(owner, kIncomeSlipSection, smode); smode = kSectionNext) {
      SlipFactor s;
      if (!ReadSlipFactor(owner, side == 0, false, s)) continue;
      char name[kFieldTextCopy];
      ReadText(owner, kSlipName, name, sizeof name, sizeof name - 1);
      bool header = false;
      const KindRows rows = RowsOfKind(s.kind);
      for (const SlipBoxRow* row = rows.begin; row != rows.end; ++row) {
        // A key listed twice is booked by its first row only.
        if (!FirstOfKey(rows, row)) continue;
        const int32_t d = jurisdiction == kQuebec ? row->quebec : row->federal;
        for (int32_t mode = kFieldRestart | kFieldInSection; GetField(owner, row->field, mode);
             mode = kFieldNext | kFieldInSection) {
          const bool keyed = KeyedBySubCode(*row);
          if (keyed && CurrentField.companionChoice != row->subCode) continue;
          int64_t f = 0, q = 0;
          EntryAmounts(row->field, s.factor, f, q);
          const int64_t shown = SlipLinePart(line, jurisdiction, d, jurisdiction == kQuebec ? q : f, age);
          if (shown != 0) {
            if (!header) {
              PutFixedSymbol(9081);
              PutText(900, " ");
              PutFixedSymbol(9041);
              if (jurisdiction == kQuebec) {
                PutCode(900, LineListingCode(s.kind));
              } else {
                PutCodedValue(900, kKindListFederal, static_cast<uint16_t>(s.kind));
              }
              PutText(901, name);
              header = true;
            }
            const bool quebec = jurisdiction == kQuebec;
            PutRowCode(quebec ? 702 : 121, *row);
            PutCode(902, kLineRowCode);
            PutText(quebec ? 9031 : 903, quebec ? row->quebecBox : row->federalBox);
            PutAmountAlways(quebec ? 703 : 130, shown);
          }
          if (!keyed) break;
        }
      }
    }
  }
}

void ListSlipSources(int32_t kind, int32_t jurisdiction) {
  const KindRows rows = RowsOfKind(kind);
  if (rows.size() == 0) return;
  Listing l;
  l.kind = kind;
  l.jurisdiction = jurisdiction;
  l.sourceCode = SlipListingCode(kind);
  std::vector<int64_t> fedTotals(rows.size(), 0), queTotals(rows.size(), 0);
  const int32_t current = CurrentSlot();
  SectionCtxGuard guard;
  for (int32_t side = 0; side < 2; ++side) {
    const int32_t owner = side == 0 ? current : 1 - current;
    if (side == 1 && CoupleFlag != 1) break;
    if (!HasSlips(owner)) continue;
    l.kindHeading = true;
    for (int32_t smode = kSectionFirst; GetSection(owner, kIncomeSlipSection, smode); smode = kSectionNext) {
      SlipFactor s;
      if (!ReadSlipFactor(owner, side == 0, true, s) || s.kind != kind) continue;
      ++l.count;
      l.slipHeading = true;
      if (kind == kSecuritiesKind) {
        ListSecuritiesSlip(l, owner, rows, s.share);
        continue;
      }
      ReadText(owner, kSlipName, l.name, sizeof l.name, sizeof l.name - 1);
      ListSlipBoxes(l, owner, rows, s.factor, fedTotals, queTotals);
      EndSlip(l, s.exchange, s.share);
    }
  }
  if (kind == kSecuritiesKind) {
    ListSecuritiesTotals(l, rows);
    return;
  }
  if (l.count <= 1) return;
  l.totalsHeading = true;
  for (size_t at = 0; at < rows.size(); ++at) {
    if (fedTotals[at] == 0 && queTotals[at] == 0) continue;
    PrintTotalsRow(l, rows.begin[at], fedTotals[at], queTotals[at]);
  }
  EndTotals(l);
}
