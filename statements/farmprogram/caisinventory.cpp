// The inventory sections of a T1273 statement: crops (page SH7, group
// "CR"), livestock (page SH8, groups "LV" and "AL"), and the purchased
// inputs, deferred income and accounts payable (page SH9, groups "PI", "DI"
// and "AP").
//
// Acres and quantities are kept in thousandths read straight from their
// texts, so that what is printed, summed and filed is the same exact
// number; a value that is not a number or is out of range is left out
// before any conversion.
#include <cstdio>
#include <limits>
#include <string>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/eventlog.h"
#include "output/formwriter.h"
#include "person/diagcounters.h"
#include "statements/docentries.h"
#include "statements/farmprogram/caiscodes.h"
#include "statements/farmprogram/caissections.h"
#include "statements/farmprogram/caisstatements.h"
#include "statements/netincome.h"

namespace {

// The one statement type for which the crop and livestock rows get their market value columns; for
// other types the quantities are still written but no price or value is.
constexpr int32_t kTypeWithMarketValue = 23;

// Crop section variables.
constexpr uint16_t kVarInsurContract = 14793;
constexpr uint16_t kVarCropDisaster = 14794;
constexpr uint16_t kVarCropA = 14791;
constexpr uint16_t kVarCropB = 14822;
constexpr uint16_t kVarOtherAcres = 14804;
constexpr uint16_t kVarUnits = 14795;
constexpr uint16_t kVarAcres = 14796;
constexpr uint16_t kVarCropMarketValue = 14803;

// Livestock section variables.
constexpr uint16_t kVarLivestockDisaster = 14827;
constexpr uint16_t kVarLivestockA = 14792;
constexpr uint16_t kVarLivestockB = 14823;
constexpr uint16_t kVarAddLivestock = 14813;
constexpr uint16_t kVarOtherLivestockA = 14814;
constexpr uint16_t kVarOtherLivestockB = 14828;
constexpr uint16_t kVarLivestockMarketValue = 14812;

// These numbers go to the writer as the list to print a code from, and CodesOf also uses them to
// choose the table a code is checked against.
constexpr uint16_t kListKindA = 371;
constexpr uint16_t kListKindB = 372;
constexpr uint16_t kListUnits = 373;
constexpr int32_t kYes = 1;
constexpr int32_t kMaxRowCode = 99;

struct Kind {
  uint16_t variable;
  uint16_t list;
  const CaisCode* codes;
  const size_t* count;
};

// The count is held by address and read only when a row's code is checked, so this table does not
// need its value at start-up. The order matters: rows are numbered through both kinds, A first.
const Kind kCropKinds[2] = {{kVarCropA, kListKindA, nullptr, &CaisInventoryCodeCountA},
                            {kVarCropB, kListKindB, nullptr, &CaisInventoryCodeCountB}};
const Kind kLivestockKinds[2] = {{kVarLivestockA, kListKindA, nullptr, &CaisInventoryCodeCountA},
                                 {kVarLivestockB, kListKindB, nullptr, &CaisInventoryCodeCountB}};

// The list number decides the table, so a list other than kListKindA gets the B codes.
const CaisCode* CodesOf(const Kind& k) { return k.list == kListKindA ? CaisInventoryCodesA : CaisInventoryCodesB; }

// Also moves the document: on success the entry found is the current item, which the disaster
// lines read straight after the call.
bool InSection(cClientDoc* doc, uint16_t code) { return stmtread::First(doc, code); }

// The search restarts within the group each time, so the fields of a row can be asked for in any
// order. It moves the document, so a caller that is walking entries must save its position first
// and seek back afterwards. Null when the group lacks the field.
const FieldValue* InRecord(cClientDoc* doc, uint16_t code) {
  return doc->FindField(code, kFindRestart | kFindInGroup) ? doc->CurrentItem() : nullptr;
}

// The number of an item in thousandths (its first value's text); none when
// it is not a number or out of range.
std::optional<int64_t> Thousandths(const FieldValue* v) {
  return v && v->value ? ParseCaisThousandths(v->value, v->valueLength) : std::nullopt;
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  // Two numbers can overflow only when they have the same sign, so the sign of b alone tells which
  // limit was passed.
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

// Clamps instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
int32_t ToInt32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// The print side of a section: every call does nothing without a writer.
struct Printer {
  // Null unless the caller asked for printing. A run that only files therefore takes the same
  // path, with the same row numbers and checks, and just prints nothing.
  cFormWriter* w;
  void Text(uint16_t field, const std::string& t) const {
    // An empty text leaves the field untouched.
    if (w && !t.empty()) w->PutText(field, t.c_str(), static_cast<uint32_t>(t.size()));
  }
  void Int(uint16_t field, int64_t v) const { PutCaisInt(w, field, ToInt32(v)); }
  void Amount(uint16_t field, int64_t cents) const {
    if (w) w->PutAmount(field, cents);
  }
  void Mark(uint16_t field) const {
    if (w) w->PutMark(field);
  }
  void Coded(uint16_t field, uint16_t list, int32_t code) const {
    // The code is narrowed to 16 bits here, so callers must pass one that fits.
    if (w) w->PutCoded(field, list, static_cast<uint16_t>(code));
  }
  void Coded2(uint16_t field, uint16_t list, int32_t code) const {
    if (w) w->PutCoded2(field, list, static_cast<uint16_t>(code));
  }
  void Double(uint16_t field, double v) const {
    if (w) w->PutDouble(field, v);
  }
  void Begin(uint32_t group) const {
    if (w) w->BeginGroup(group);
  }
  void End(uint32_t group) const {
    if (w) w->EndGroup(group);
  }
};

// The element code of row r and suffix, or empty when the row cannot be
// named (rows above 99 are printed, not filed; the first such row of a
// section is logged).
std::string RowCode(int32_t row, const char* suffix, bool* logged) {
  // The flag belongs to the calling section, which keeps the log to one line per section. Callers
  // ask for the row's code even above row 99, so that this line is reached, and then use the
  // result only when the row is filed.
  if (row > kMaxRowCode && !*logged) {
    *logged = true;
    EventLog("T1273 inventory rows above 99 are printed but not filed");
  }
  return CaisRowElementCode(row, suffix);
}

// W = value x change / 1000 (change in thousandths), rounded half away
// from zero, saturated at the 64-bit limits.
int64_t ValueOfChange(int64_t cents, int64_t changeThousandths) {
  // The product is made in 128 bits because two 64-bit factors can exceed 64 bits before the
  // division brings the result back down.
  const __int128 product = static_cast<__int128>(cents) * changeThousandths;
  // Division drops the fraction toward zero, so half the divisor is first added away from zero:
  // 333 cents x 1,500 = 499,500, plus 500 is 500,000, giving 500; with a change of -1,500 the
  // result is -500.
  const __int128 rounded = (product + (product < 0 ? -500 : 500)) / 1000;
  if (rounded > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
  if (rounded < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(rounded);
}

void CountRowLimit(cClientCtx* ctx, int32_t rows) {
  // Called once after both kinds are walked, so a section over the limit adds one count however
  // many rows are too many. It does not depend on the print or file flag.
  if (rows > CaisInventoryRowLimit()) ctx->AddCount(kCounterEfileFederal, kReasonFilingT1273FormMore8);
}

}  // namespace

// ---- Crops ----

void WriteCaisCropInventory(cStatementSet* set, uint32_t flags, int32_t statementIndex, int32_t statementNumber,
                            const char* pin) {
  cClientDoc* doc = DocumentOf(set);
  cClientCtx* ctx = set ? set->context : nullptr;
  // A null set leaves ctx null, so this return also guards the later reads through set.
  if (!doc || !ctx) return;
  const Printer p{(flags & kCaisPrint) ? WriterOf(set) : nullptr};
  const bool filing = (flags & kCaisFile) != 0;
  const bool withValue = CaisStatementType(set, statementIndex) == kTypeWithMarketValue;
  CaisSegments segments;

  if (pin) p.Text(120, pin);
  p.Int(83, statementNumber);
  p.Int(93, set->programFarmingCount);
  // Comes before the test for an empty section, so the group is held even when no entry follows.
  if (filing) segments.HoldGroup("CR");

  // With none of the five markers present the section is marked as empty, its three print groups
  // are opened and closed without content, and no element, not even the disaster answer, is filed.
  if (!InSection(doc, kVarInsurContract) && !InSection(doc, kVarCropDisaster) && !InSection(doc, kVarCropA) &&
      !InSection(doc, kVarCropB) && !InSection(doc, kVarOtherAcres)) {
    p.Mark(700);
    for (uint32_t g : {7000u, 7100u, 7200u}) {
      p.Begin(g);
      p.End(g);
    }
    return;
  }

  // Crop insurance contracts: three printed, six filed.
  p.Begin(7000);
  int32_t contract = 0;
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarInsurContract, mode);
       mode = kFindNext | kFindInSection) {
    ++contract;
    const FieldValue* v = doc->CurrentItem();
    const std::string text = v->value ? std::string(v->value, v->valueTextLength) : "";
    // Contracts 1 to 3 go to fields 7010, 7020 and 7030; contracts 1 to 6 are filed as A1PC to
    // A6PC. Later ones are walked without effect.
    if (contract <= 3) p.Text(static_cast<uint16_t>(7000 + 10 * contract), text);
    if (filing && contract <= 6) segments.Text("A" + std::to_string(contract) + "PC", text, true);
  }
  p.End(7000);

  // Production disaster.
  p.Begin(7100);
  // The current item is valid only because InSection has just succeeded; a missing answer counts
  // as no and is filed as 2.
  const bool disaster = InSection(doc, kVarCropDisaster) && doc->CurrentItem()->integer == kYes;
  p.Mark(disaster ? 7110 : 7120);
  if (filing) segments.Integer("PCOD", disaster ? 1 : 2);
  p.End(7100);

  // Inventory rows, kind A then kind B.
  p.Begin(7200);
  // Collects the acres of the rows and then the other acres further down; the total is printed
  // only after both.
  int64_t acres = 0;  // thousandths
  int64_t values = 0;
  int32_t row = 0;
  bool logged = false;
  // One quantity column: its variable, print field, filed suffix, and whether it raises or lowers
  // the closing quantity.
  struct Quantity {
    uint16_t variable;
    uint16_t field;
    const char* suffix;
    int sign;
  };
  static const Quantity kQuantities[6] = {{14797, 105, "SI", 1},  {14798, 106, "QP", 1},  {14799, 107, "QU", 1},
                                          {14800, 108, "QS", -1}, {14801, 109, "QF", -1}, {14802, 110, "QE", -1}};
  for (const Kind& kind : kCropKinds) {
    for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kind.variable, mode);
         mode = kFindNext | kFindInSection) {
      const int32_t code = doc->CurrentItem()->integer;
      // Skipped before the row number is raised, so an unaccepted code leaves no gap in the
      // numbering.
      if (!FindCodeFlags(code, CodesOf(kind), *kind.count, kCaisAnyList)) continue;
      // Saved before any InRecord call moves the document; the seek at the end of the row depends
      // on it.
      const uint32_t at = doc->LastItemPosition();
      ++row;
      // Rows above 99 are still printed and added to the totals; only their elements are held
      // back.
      const bool fileRow = filing && row <= kMaxRowCode;
      p.Int(101, code);
      p.Coded2(102, kind.list, code);
      if (filing) {
        const std::string c = RowCode(row, "CD", &logged);
        if (fileRow) segments.Integer(c, code);
      }
      // An entry that starts no group has just its code written: no quantities and no closing
      // figure.
      if (doc->IsGroupStart()) {
        if (const FieldValue* units = InRecord(doc, kVarUnits)) {
          p.Coded(103, kListUnits, units->integer);
          if (fileRow) {
            char text[16];
            // Padded to two digits, so 7 is filed as "07".
            std::snprintf(text, sizeof text, "%02d", units->integer);
            segments.Tia({CaisRowElementCode(row, "UN"), "", "", text});
          }
        }
        // Acres that cannot be read are neither printed, filed nor summed, which keeps the three
        // in agreement.
        if (const auto a = Thousandths(InRecord(doc, kVarAcres))) {
          acres = SaturatingAdd(acres, *a);
          p.Text(104, FormatCaisThousandths(*a));
          if (fileRow) segments.Quantity(CaisRowElementCode(row, "AC"), *a);
        }
        int64_t closing = 0;
        int64_t start = 0;
        for (const Quantity& q : kQuantities) {
          const auto v = Thousandths(InRecord(doc, q.variable));
          // A missing or unreadable quantity counts as zero in the closing figure.
          if (!v) continue;
          if (q.sign > 0 && q.field == 105) start = *v;
          // In thousandths, a start of 100,000 with 50,500 added and 30,000 taken off closes at
          // 120,500.
          closing = SaturatingAdd(closing, q.sign > 0 ? *v : -*v);
          p.Text(q.field, FormatCaisThousandths(*v));
          if (fileRow) segments.Quantity(CaisRowElementCode(row, q.suffix), *v);
        }
        p.Text(111, FormatCaisThousandths(closing));
        if (withValue) {
          const FieldValue* market = InRecord(doc, kVarCropMarketValue);
          if (market && market->amount > 0) {
            // The value is that of the change over the year's start, not of the whole closing
            // stock. With a start of 100,000 and a closing of 120,500 the change is 20,500; at
            // 1,250 cents a unit that makes 25,625 cents. A fall in stock gives a negative value
            // and lowers the total.
            const int64_t change = SaturatingAdd(closing, -start);
            const int64_t value = ValueOfChange(market->amount, change);
            values = SaturatingAdd(values, value);
            p.Text(112, FormatCaisThousandths(change));
            p.Amount(113, market->amount);
            p.Amount(114, value);
            if (fileRow) segments.Amount(CaisRowElementCode(row, "MV"), market->amount);
          }
        }
      }
      // Puts the document back on the row's own entry, so that the next find goes on from there
      // and not from the last field looked up.
      doc->Seek(at);
    }
  }
  CountRowLimit(ctx, row);

  // Other acres by their companion code.
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarOtherAcres, mode);
       mode = kFindNext | kFindInSection) {
    const FieldValue* v = doc->CurrentItem();
    const auto a = Thousandths(v);
    if (!a) continue;
    // Added before the companion code is tested, so acres under a code other than 16 to 19 still
    // count in the total although they get no line of their own.
    acres = SaturatingAdd(acres, *a);
    const int32_t kindCode = v->companionChoice;
    // The range also guards the index into kCodes: code 18 prints in field 180 and is filed as
    // NOPA.
    if (kindCode < 16 || kindCode > 19) continue;
    static const char* const kCodes[4] = {"NOUA", "NOSA", "NOPA", "NOWA"};
    p.Text(static_cast<uint16_t>(kindCode * 10), FormatCaisThousandths(*a));
    if (filing) segments.Quantity(kCodes[kindCode - 16], *a);
  }
  p.Text(200, FormatCaisThousandths(acres));
  p.Amount(260, values);
  p.End(7200);
}

// ---- Livestock ----

void WriteCaisLivestockInventory(cStatementSet* set, uint32_t flags, int32_t statementIndex, int32_t statementNumber) {
  cClientDoc* doc = DocumentOf(set);
  cClientCtx* ctx = set ? set->context : nullptr;
  if (!doc || !ctx) return;
  const Printer p{(flags & kCaisPrint) ? WriterOf(set) : nullptr};
  const bool filing = (flags & kCaisFile) != 0;
  const bool withValue = CaisStatementType(set, statementIndex) == kTypeWithMarketValue;
  CaisSegments segments;

  p.Int(84, statementNumber);
  p.Int(94, set->programFarmingCount);
  // Only "LV" is held here; "AL" is held further down, so a section that is empty never reaches
  // it.
  if (filing) segments.HoldGroup("LV");

  if (!InSection(doc, kVarLivestockDisaster) && !InSection(doc, kVarLivestockA) && !InSection(doc, kVarLivestockB) &&
      !InSection(doc, kVarAddLivestock) && !InSection(doc, kVarOtherLivestockA) &&
      !InSection(doc, kVarOtherLivestockB)) {
    p.Mark(800);
    for (uint32_t g : {8100u, 8200u, 8300u, 8400u}) {
      p.Begin(g);
      p.End(g);
    }
    return;
  }

  p.Begin(8100);
  // As with crops, no entry means no disaster, filed as 2.
  const bool disaster = InSection(doc, kVarLivestockDisaster) && doc->CurrentItem()->integer == kYes;
  p.Mark(disaster ? 8110 : 8120);
  if (filing) segments.Integer("PCOD", disaster ? 1 : 2);
  p.End(8100);

  // Inventory rows, kind A then kind B.
  struct Count {
    uint16_t variable;
    uint16_t field;
    const char* suffix;
    int sign;
    bool always;  // printed when present, 0 included
  };
  // Head counts are whole numbers, so these rows use the integer and not the thousandths text. The
  // signs build the closing count, and the last two entries also feed the transfer totals.
  static const Count kCounts[7] = {{14805, 8203, "SIH", 1, true},  {14806, 8204, "BRH", 1, false},
                                   {14807, 8205, "PRH", 1, false}, {14808, 8206, "SOH", -1, false},
                                   {14809, 8207, "DEH", -1, false}, {14810, 8208, "THI", 1, true},
                                   {14811, 8209, "THO", -1, true}};
  p.Begin(8200);
  int32_t row = 0;
  int64_t transfersIn = 0;
  int64_t transfersOut = 0;
  int64_t values = 0;
  bool logged = false;
  for (const Kind& kind : kLivestockKinds) {
    for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kind.variable, mode);
         mode = kFindNext | kFindInSection) {
      const int32_t code = doc->CurrentItem()->integer;
      if (!FindCodeFlags(code, CodesOf(kind), *kind.count, kCaisAnyList)) continue;
      const uint32_t at = doc->LastItemPosition();
      ++row;
      const bool fileRow = filing && row <= kMaxRowCode;
      p.Int(8201, code);
      p.Coded2(8202, kind.list, code);
      if (filing) {
        const std::string c = RowCode(row, "TCD", &logged);
        if (fileRow) segments.Integer(c, code);
      }
      if (doc->IsGroupStart()) {
        int64_t start = 0;
        int64_t closing = 0;
        for (const Count& c : kCounts) {
          const FieldValue* v = InRecord(doc, c.variable);
          if (!v) continue;
          const int64_t n = v->integer;
          // Columns are recognised by their print field here and for the transfers below, so
          // renumbering a field in kCounts means changing these tests too.
          if (c.field == 8203) start = n;
          closing += c.sign * n;
          if (c.field == 8208) transfersIn += n;
          if (c.field == 8209) transfersOut += n;
          // A zero is left blank except in the columns flagged as always.
          if (c.always || n != 0) p.Int(c.field, n);
          // Quantities are filed in thousandths, so 25 head are passed as 25,000.
          if (fileRow) segments.Quantity(CaisRowElementCode(row, c.suffix), n * 1000);
        }
        if (closing != 0) p.Int(8210, closing);
        const int64_t change = closing - start;
        if (withValue) {
          const FieldValue* market = InRecord(doc, kVarLivestockMarketValue);
          if (market && market->amount > 0) {
            // The change is in whole heads, so unlike crops nothing is divided by 1000: 120,000
            // cents x -3 is -360,000 cents.
            const int64_t value = SaturatingProduct(market->amount, change);
            values = SaturatingAdd(values, value);
            p.Int(8211, change);
            p.Amount(8212, market->amount);
            p.Amount(8213, value);
            if (fileRow) segments.Amount(CaisRowElementCode(row, "FMV"), market->amount);
          }
        }
      }
      doc->Seek(at);
    }
  }
  CountRowLimit(ctx, row);
  // The section's transfers in and out are expected to balance over all rows together, not row by
  // row; a difference adds one warning.
  if (transfersIn != transfersOut) ctx->AddCount(kCounterWarnings, kWarnT1273Section8ColumnH);
  if (transfersIn != 0) p.Int(8258, transfersIn);
  if (transfersOut != 0) p.Int(8259, transfersOut);
  if (values != 0) p.Amount(8263, values);
  p.End(8200);

  // Additional livestock, summed by companion code: the printed sum keeps
  // every decimal, the filed one is exact in billionths, cut to thousandths.
  static const int32_t kAdditional[15] = {104, 123, 145, 105, 106, 125, 124, 141, 142, 113, 108, 109, 143, 144, 128};
  double printed[15] = {};
  int64_t exact[15] = {};
  for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, kVarAddLivestock, mode);
       mode = kFindNext | kFindInSection) {
    const FieldValue* v = doc->CurrentItem();
    for (int i = 0; i < 15; ++i) {
      if (kAdditional[i] != v->companionChoice) continue;
      const auto b = v->value ? ParseCaisBillionths(v->value, v->valueLength) : std::nullopt;
      // An unreadable text is left out of both sums, so the printed and filed figures cover the
      // same entries.
      if (!b) break;
      printed[i] += v->number;
      exact[i] = SaturatingAdd(exact[i], *b);
      break;
    }
  }
  if (filing) segments.HoldGroup("AL");
  p.Begin(8300);
  for (int i = 0; i < 15; ++i) {
    // Index 9, code 113, is the first of the second group. Group 8400 stays open after this loop
    // because the other livestock entries print in it too.
    if (i == 9) {
      p.End(8300);
      p.Begin(8400);
    }
    p.Double(static_cast<uint16_t>(kAdditional[i]), printed[i]);
    // Cut only after summing: two entries of 0.0006 make 1,200,000 billionths, filed as 1
    // thousandth, where cutting each one first would file 0.
    if (filing) segments.Quantity(std::to_string(kAdditional[i]), exact[i] / 1000000);
  }

  // Other livestock entries, kind A then kind B.
  int32_t others = 0;
  for (const auto& [variable, list] : {std::pair<uint16_t, uint16_t>{kVarOtherLivestockA, kListKindA},
                                       std::pair<uint16_t, uint16_t>{kVarOtherLivestockB, kListKindB}}) {
    for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, variable, mode);
         mode = kFindNext | kFindInSection) {
      const uint32_t at = doc->LastItemPosition();
      // Copied because looking up the units changes the current item, while the number and
      // companion code are still needed after it.
      const FieldValue item = *doc->CurrentItem();
      // Counts once for each entry past the fourth, so six entries add two, unlike the row limit,
      // which adds one per section.
      if (++others > 4) ctx->AddCount(kCounterEfileFederal, kReasonMadeMore4AdditionalLivestock);
      const auto b = item.value ? ParseCaisBillionths(item.value, item.valueLength) : std::nullopt;
      p.Int(1010, item.companionChoice);
      p.Coded(1020, list, item.companionChoice);
      if (doc->IsGroupStart())
        if (const FieldValue* units = InRecord(doc, kVarUnits)) p.Coded(1030, kListUnits, units->integer);
      if (b) p.Double(1040, item.number);
      const int64_t thousandths = b ? *b / 1000000 : 0;
      // An entry under one thousandth, such as 0.0004, is printed but comes to 0 here and is not
      // filed.
      if (filing && thousandths != 0)
        segments.Tia({"OTH", "", std::to_string(item.companionChoice), std::to_string(thousandths)});
      doc->Seek(at);
    }
  }
  p.End(8400);
}

// ---- Purchased inputs, deferred income and accounts payable ----

void WriteCaisInputsAndPayables(cStatementSet* set, uint32_t flags, int32_t statementNumber, const char* pin) {
  cClientDoc* doc = DocumentOf(set);
  cClientCtx* ctx = set ? set->context : nullptr;
  if (!doc || !ctx) return;
  const Printer p{(flags & kCaisPrint) ? WriterOf(set) : nullptr};
  const bool filing = (flags & kCaisFile) != 0;
  CaisSegments segments;

  if (pin) p.Text(120, pin);
  p.Int(85, statementNumber);
  p.Int(95, set->programFarmingCount);

  struct List {
    uint16_t variable;
    uint16_t choiceList;
    bool program;  // CaisProgramCodes with the deferred income mask, else CaisInputCodes
    uint16_t opening;
    uint16_t closing;
    const char* code;
    uint32_t group;
    uint16_t noEntry;
  };
  // "PI" and "AP" read the same opening and closing variables; what keeps them apart is the marker
  // variable whose group is searched.
  static const List kLists[3] = {{14815, 374, false, 14816, 14817, "PI", 9100, 910},
                                 {14818, 181, true, 14819, 14820, "DI", 9200, 920},
                                 {14821, 374, false, 14816, 14817, "AP", 9300, 930}};
  constexpr int32_t kFiledEntries = 8;
  for (const List& list : kLists) {
    if (filing) segments.HoldGroup(list.code);
    p.Begin(list.group);
    int32_t entries = 0;
    int64_t openingSum = 0;
    int64_t closingSum = 0;
    // An empty list gets its mark and still goes on to print a net amount of zero and close its
    // group.
    if (!InSection(doc, list.variable)) p.Mark(list.noEntry);
    for (int32_t mode = kFindRestart | kFindInSection; stmtread::Find(doc, list.variable, mode);
         mode = kFindNext | kFindInSection) {
      const int32_t code = doc->CurrentItem()->integer;
      const bool accepted = list.program
                                ? FindCodeFlags(code, CaisProgramCodes, CaisProgramCodeCount, kCaisDeferredList)
                                : FindCodeFlags(code, CaisInputCodes, CaisInputCodeCount, kCaisAnyList);
      if (!accepted) continue;
      // Only accepted entries count toward the eight. When filing, the ninth adds one count and
      // ends the list; otherwise each further entry adds a count and is still printed and summed.
      if (++entries > kFiledEntries) {
        ctx->AddCount(kCounterEfileFederal, kReasonMadeMore8EitherOne);
        if (filing) break;  // the transmission takes eight entries a list
      }
      const uint32_t at = doc->LastItemPosition();
      // Both stay zero when the entry starts no group or the group lacks the field.
      int64_t opening = 0;
      int64_t closing = 0;
      if (doc->IsGroupStart()) {
        if (const FieldValue* v = InRecord(doc, list.opening)) opening = v->integer;
        if (const FieldValue* v = InRecord(doc, list.closing)) closing = v->integer;
      }
      doc->Seek(at);
      // The entries hold whole dollars: 1,200 is printed and summed as 120,000 cents, while the
      // filed text below stays "1200".
      openingSum += opening * 100;
      closingSum += closing * 100;
      const uint32_t g = list.group;
      // Fields are offsets from the group number, so list 9100 uses 9110 to 9140 for its entries
      // and 9150 for the net.
      p.Int(static_cast<uint16_t>(g + 10), code);
      p.Coded2(static_cast<uint16_t>(g + 20), list.choiceList, code);
      p.Amount(static_cast<uint16_t>(g + 30), opening * 100);
      p.Amount(static_cast<uint16_t>(g + 40), closing * 100);
      if (filing) {
        char codeText[16] = "";
        // Padded to three digits, so 46 becomes "046"; code 0 leaves the text empty.
        if (code != 0) std::snprintf(codeText, sizeof codeText, "%03u", static_cast<unsigned>(code));
        segments.Tia({"E" + std::to_string(entries) + list.code, std::to_string(opening), codeText, "", "",
                      std::to_string(closing)});
      }
    }
    // Closing less opening, negative when the balance fell: 1,000 dollars at the start and 1,500
    // at the end print as 50,000 cents.
    p.Amount(static_cast<uint16_t>(list.group + 50), closingSum - openingSum);
    p.End(list.group);
  }
}
