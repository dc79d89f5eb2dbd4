/*
 * Prints and files the farming program statements of a client, on forms T1163 and T1273. Printing
 * walks the section-35 instances of the document, matches each program statement to its entry in
 * the set by position, and writes its pages in order, each between a heading and EndPage. Filing
 * handles one statement: a computing pass gives the totals, then the same section writers run
 * again with the filing flag. Both paths read from the section the document stands on, so lookups
 * that move it must put it back. The parsing, formatting and segment helpers are shared with the
 * section writers.
 */
#include "statements/farmprogram/caisstatements.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/eventlog.h"
#include "common/settings.h"
#include "output/formwriter.h"
#include "person/diagcounters.h"
#include "person/personslots.h"
#include "statements/docentries.h"
#include "statements/farmprogram/caispages.h"
#include "statements/farmprogram/caissections.h"
#include "clientdata/statementdata.h"
#include "statements/netincome.h"

// PutCaisInt reads this switch on each call: true sends an integer through PutText, false through
// PutInt.
bool CaisIntegersAsText = false;

namespace {

constexpr int32_t kSectionStatements = 35;
constexpr int32_t kFindSectionNext = 0x04;
constexpr int kSlotIdentifier = 0;  // Business-Id (texts)
constexpr int kSlotBusiness = 2;    // Business (integers)
// Section-35 instances the statement set does not hold: they take no
// statement position.
constexpr int32_t kTypeNotAStatement = 6;

constexpr uint16_t kVarBusinessId = 13635;  // Business-Id: the identification record follows it
constexpr uint16_t kVarCaisPin = 13740;     // CAIS-PIN
constexpr uint16_t kVarFarmstead = 13641;   // Farmstead

// Print fields of the pages.
constexpr uint16_t kFieldTitle = 65001;
constexpr uint16_t kFieldIdentifier = 9991;
constexpr uint16_t kFieldIdentifierAgain = 9992;
constexpr uint16_t kFieldSummaryNumber = 82;
constexpr uint16_t kFieldSummaryCount = 92;
constexpr uint16_t kFieldProgramId = 120;
// Filing fields of the income and expense totals.
constexpr uint16_t kFieldIncomeTotal = 9950;
constexpr uint16_t kFieldExpenseTotal = 9960;

// The program amounts of the statement entry the pages pass on.
enum ProgramAmount : int {
  kAmount0 = 0,
  kAmount1 = 1,
  kAmount2 = 2,
  kAmount3 = 3,
  kAmount4 = 4,
  kAmount10 = 10,
  kAmount11 = 11,
  kAmount15 = 15,
  kAmount16 = 16,
};

// Puts back the document view of the context on every way out.
class ViewScope {
 public:
  // The old view is read before the new one is set. With a null context both the constructor and
  // the destructor do nothing.
  ViewScope(cClientCtx* context, int32_t view) : context_(context), previous_(context ? context->quebecMode : 0) {
    if (context_) context_->SetQuebecMode(view);
  }
  ~ViewScope() {
    if (context_) context_->SetQuebecMode(static_cast<int32_t>(previous_));
  }
  ViewScope(const ViewScope&) = delete;
  ViewScope& operator=(const ViewScope&) = delete;

 private:
  cClientCtx* context_;
  uint32_t previous_;
};

// Reads the section the document stands on, so the caller has to place it first. The pointer
// refers to the document's own texts.
const char* SectionIdentifier(cClientDoc* doc) {
  const char** texts = doc ? doc->SectionTexts() : nullptr;
  return texts && texts[kSlotIdentifier] ? texts[kSlotIdentifier] : "";
}

// A section without integers reads as type 0.
int32_t SectionType(cClientDoc* doc) {
  const int32_t* integers = doc ? doc->SectionIntegers() : nullptr;
  return integers ? integers[kSlotBusiness] : 0;
}

// The entry the per-statement method claimed for the statement at
// position (its index among the statements the set holds); -1 when none.
int32_t EntryOfPosition(const cStatementSet* set, int32_t position) {
  // claimedBy counts from 1, so position 0 looks for 1. An entry whose claimedBy is 0 can
  // therefore never match.
  if (!set || !set->list || position < 0) return -1;
  for (uint32_t i = 0; i < set->entryCount; ++i)
    if (set->list[i].claimedBy == position + 1) return static_cast<int32_t>(i);
  return -1;
}

// Places the document on section-35 instance k (from 0); false when there
// are fewer.
bool OnSectionInstance(cClientDoc* doc, int32_t k) {
  // Starts over from the first section every time, so the result does not depend on where the
  // document was left: k = 2 means the first section and two steps on.
  if (!doc->FindSection(kSectionStatements, kFindSectionFirst)) return false;
  for (int32_t i = 0; i < k; ++i)
    if (!doc->FindSection(kSectionStatements, kFindSectionNext)) return false;
  return true;
}

// The farm's province: Farmstead of the statement, else the province of
// residence.
int32_t FarmProvince(cClientDoc* doc, const cClientCtx* ctx) {
  if (stmtread::First(doc, kVarFarmstead)) return doc->CurrentItem()->integer;
  return static_cast<int32_t>(ctx->province);
}

PersonRecord* PersonOf(const cClientCtx* ctx) {
  // Returns the slot itself, not a copy, because the caller raises its form counters.
  for (PersonRecord& p : PersonSlots)
    if (ctx && p.clientCtx == ctx) return &p;
  return nullptr;
}

// The two province sets do not overlap, and a province in neither, such as 1, is counted for both
// forms. WriteCaisStatements tests the context's province here, not the farm's.
bool T1163Province(uint32_t province) { return province == 3 || province == 6 || province == 9; }
bool T1273Province(uint32_t province) {
  switch (province) {
    case 2:
    case 4:
    case 5:
    case 7:
    case 8:
    case 10:
    case 11: return true;
    default: return false;
  }
}

void EndPage(cFormWriter* w) {
  if (w) w->EndPage();
}

// The position of the statement the document stands on among the
// statements the set holds; -1 when it is not found.  The document's
// reading state and current item are kept.
int32_t CurrentPosition(cClientDoc* doc) {
  // The section start identifies the current statement. The item is copied by value because the
  // search below changes the current item.
  const uint32_t here = doc->SectionStart();
  const FieldValue item = *doc->CurrentItem();
  if (!doc->PushFrame()) return -1;
  int32_t position = -1;
  int32_t found = -1;
  for (int32_t mode = kFindSectionFirst; doc->FindSection(kSectionStatements, mode); mode = kFindSectionNext) {
    // Counts exactly as WriteCaisStatements does, so that EntryOfPosition gives the same entry for
    // printing and filing. With instance types 6, x, 6, y, where x and y are not 6, y has position
    // 1.
    if (SectionType(doc) != kTypeNotAStatement) ++position;
    if (doc->SectionStart() == here) {
      found = position;
      break;
    }
  }
  doc->PopFrame();
  *doc->CurrentItem() = item;
  return found;
}

}  // namespace

// ---- Shared by the program's writers ----

const StatementEntry* CaisEntryAt(cStatementSet* set, int32_t index) {
  // The negative test comes before the cast to unsigned. The -1 that EntryOfPosition returns for
  // no entry thus ends as null here.
  if (!set || !set->list || index < 0 || static_cast<uint32_t>(index) >= set->entryCount) return nullptr;
  return &set->list[index];
}

int32_t CaisStatementType(cStatementSet* set, int32_t index) {
  const StatementEntry* e = CaisEntryAt(set, index);
  return e ? e->type : 0;
}

std::string CaisProgramIdentifier(cClientDoc* doc) {
  if (!doc || !stmtread::First(doc, kVarBusinessId)) return "";
  // The search inside the record moves the document, so the position is kept and restored. A
  // missing record, item or value gives an empty identifier.
  const uint32_t at = doc->LastItemPosition();
  std::string pin;
  if (doc->IsGroupStart() && doc->FindField(kVarCaisPin, kFindRestart | kFindInGroup)) {
    const FieldValue* v = doc->CurrentItem();
    if (v->value) pin.assign(v->value, v->valueTextLength);
  }
  doc->Seek(at);
  return pin;
}

// The limit is 8 rows on filing channels 2 and 5, and 50 on the others.
int32_t CaisInventoryRowLimit() { return EfileChannel == 2 || EfileChannel == 5 ? 8 : 50; }

std::string CaisRowElementCode(int32_t row, const char* suffix) {
  // The code has room for two digits, so other rows give an empty code. Row 7 with suffix "A"
  // gives "E07A"; a suffix is cut after 8 characters.
  if (row < 1 || row > 99) return "";
  char code[16];
  std::snprintf(code, sizeof code, "E%02d%.8s", row, suffix ? suffix : "");
  return code;
}

namespace {

// Reads an optionally signed decimal text (blanks around it allowed) into
// units of 10^-decimals, further digits dropped; none when not a number or
// when the magnitude reaches limit.
std::optional<int64_t> ParseScaled(const char* text, size_t length, int decimals, int64_t limit) {
  if (!text) return std::nullopt;
  // Reading stops at length or at a null character, whichever comes first.
  size_t i = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (i < length && text[i] && blank(text[i])) ++i;
  bool negative = false;
  if (i < length && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t whole = 0;
  int64_t fraction = 0;
  int digits = 0;
  int fractionDigits = 0;
  bool point = false;
  for (; i < length && text[i]; ++i) {
    const char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    // Digits on both sides of the point are counted, so ".5" and "5." are numbers but "." and "-"
    // are not.
    ++digits;
    if (!point) {
      // Tested before the multiplication, so whole cannot overflow: with the larger limit of 10^18
      // it is at most 10^17 here.
      if (whole > limit / 10) return std::nullopt;
      whole = whole * 10 + (c - '0');
    } else if (fractionDigits < decimals) {
      fraction = fraction * 10 + (c - '0');
      ++fractionDigits;
    }
  }
  while (i < length && text[i] && blank(text[i])) ++i;
  // Only blanks may follow the number: "12 " is accepted, "12 kg" and "1.2.3" are refused.
  if (digits == 0 || (i < length && text[i])) return std::nullopt;
  // Missing decimals are filled up: "1.5" with three decimals has fraction 5, which becomes 500,
  // and the value is 1500.
  for (; fractionDigits < decimals; ++fractionDigits) fraction *= 10;
  int64_t scale = 1;
  for (int d = 0; d < decimals; ++d) scale *= 10;
  // Dividing the limit avoids an overflow in the product below. Since fraction is less than scale,
  // the value then stays under the limit.
  if (whole >= limit / scale) return std::nullopt;
  const int64_t value = whole * scale + fraction;
  return negative ? -value : value;
}

}  // namespace

// "12.3456" gives 12345; the largest value accepted is 999999999999.999.
std::optional<int64_t> ParseCaisThousandths(const char* text, size_t length) {
  return ParseScaled(text, length, 3, 1000000000000000LL);  // 10^12 units of 1000
}

// "0.5" gives 500000000; a whole part of 10^9 or more is refused.
std::optional<int64_t> ParseCaisBillionths(const char* text, size_t length) {
  return ParseScaled(text, length, 9, 1000000000000000000LL);  // 10^9 units of 10^9
}

std::string FormatCaisThousandths(int64_t thousandths) {
  // Zero gives an empty text, not "0.000", so callers can treat it as nothing to write.
  if (thousandths == 0) return "";
  const bool negative = thousandths < 0;
  // The negation is done in unsigned arithmetic because the smallest int64_t has no positive
  // counterpart. The value -1005 gives "-1.005".
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(thousandths) : static_cast<uint64_t>(thousandths);
  char text[40];
  std::snprintf(text, sizeof text, "%s%llu.%03llu", negative ? "-" : "",
                static_cast<unsigned long long>(magnitude / 1000), static_cast<unsigned long long>(magnitude % 1000));
  return text;
}

int64_t SaturatingProduct(int64_t a, int64_t b) {
  int64_t product = 0;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  // An overflow rules out a zero factor, so the signs of the factors alone decide which end of the
  // range is returned.
  return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

void PutCaisInt(cFormWriter* writer, uint16_t field, int32_t value) {
  if (!writer) return;
  if (CaisIntegersAsText) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    writer->PutText(field, text, 0);
  } else {
    writer->PutInt(field, value);
  }
}

// ---- Segments ----

void CaisSegments::HoldGroup(const char* code) {
  // The group header is only set on pending_, not emitted. Segment and Tia emit through the same
  // object.
  cX12Segment s(kSegFGS, true);
  s.AddText(code);
  pending_.Set(s.Text());
}

void CaisSegments::Segment(int32_t id, std::initializer_list<const char*> elements) {
  cX12Segment s(id, true);
  // A null element is added as an empty one, so the elements after it keep their places.
  for (const char* e : elements) s.AddText(e ? e : "");
  pending_.Emit(s.Text());
}

void CaisSegments::Tia(std::initializer_list<std::string> elements) {
  cX12Segment s(kSegTIA, true);
  for (const std::string& e : elements) s.AddText(e.c_str());
  pending_.Emit(s.Text());
}

void CaisSegments::Integer(const std::string& code, int64_t value) {
  // The value is the third element, and zero is filed too, unlike in Quantity and Amount. The
  // empty strings in these calls hold the places of unused elements.
  Tia({code, "", std::to_string(value)});
}

void CaisSegments::Text(const std::string& code, const std::string& text, bool always) {
  // Pass always when the segment itself has a meaning even without a text.
  if (text.empty() && !always) return;
  Tia({code, "", text});
}

void CaisSegments::Quantity(const std::string& code, int64_t thousandths) {
  // The fourth element takes the thousandths as a plain integer, 1500 for 1.5. Negative quantities
  // are filed; only zero is left out.
  if (thousandths == 0) return;
  Tia({code, "", "", std::to_string(thousandths)});
}

void CaisSegments::Amount(const std::string& code, int64_t cents) {
  // The seventh element takes the cents. Negative amounts are left out as well as zero.
  if (cents <= 0) return;
  Tia({code, "", "", "", "", "", std::to_string(cents)});
}

// ---- Pages ----

void WriteCaisPageHeading(cStatementSet* set, const char* form, const char* pageCode, int32_t pageNumber,
                          int32_t statementIndex) {
  cFormWriter* w = WriterOf(set);
  if (!w || !pageCode) return;
  const char* id = SectionIdentifier(DocumentOf(set));
  w->BeginPage(pageCode, static_cast<uint8_t>(statementIndex), 0);
  char title[64];
  // The identifier is cut to 18 characters in the title only; the identifier fields get it whole.
  std::snprintf(title, sizeof title, "%s p%d - %.18s", form ? form : "", pageNumber, id);
  w->PutText(kFieldTitle, title, 0);
  w->PutText(kFieldIdentifier, id, 0);
  if (pageNumber > 1) w->PutText(kFieldIdentifierAgain, id, 0);
}

void outCaisSN3SH5(cStatementSet* set, uint32_t flags, int32_t statementIndex, int32_t statementNumber) {
  const bool print = (flags & kCaisPrint) != 0;
  cFormWriter* w = WriterOf(set);
  // The identifier comes from the entry here, while the page heading takes it from the document's
  // section. The statement number is used only in this print part, so the filing call passes 0.
  if (print && w) {
    const StatementEntry* e = CaisEntryAt(set, statementIndex);
    const char* id = e && e->identifier ? e->identifier : "";
    w->PutText(kFieldIdentifier, id, 0);
    w->PutText(kFieldIdentifierAgain, id, 0);
    PutCaisInt(w, kFieldSummaryNumber, statementNumber);
    PutCaisInt(w, kFieldSummaryCount, static_cast<int32_t>(set->programFarmingCount));
    if (IsT1273Type(CaisStatementType(set, statementIndex))) {
      const std::string pin = CaisProgramIdentifier(DocumentOf(set));
      if (!pin.empty()) w->PutText(kFieldProgramId, pin.c_str(), 0);
    }
  }
  // With flags 0 nothing is written, and there is no total to return.
  if (flags & (kCaisPrint | kCaisFile)) WriteCaisIncomeSummary(set, flags, statementIndex);
  if (print) WriteCaisPartners(set, flags);
}

void WriteCaisInventorySections(cStatementSet* set, uint32_t flags, const char* form, int32_t statementIndex,
                                int32_t statementNumber, int32_t sequence) {
  const bool print = (flags & kCaisPrint) != 0;
  cFormWriter* w = print ? WriterOf(set) : nullptr;
  const std::string pin = CaisProgramIdentifier(DocumentOf(set));
  // Points into pin, which therefore has to live until the last section writer has run.
  const char* pinText = pin.empty() ? nullptr : pin.c_str();

  if (print) {
    // This page consists of its heading alone, as does SH0 at the end.
    WriteCaisPageHeading(set, form, "SH6", 6, statementIndex);
    EndPage(w);
  }
  if (flags & kCaisFile) {
    // The program header of the T1273, emitted at once.
    CaisSegments segments;
    // A named string, because the segment's element list holds only a pointer into it. The
    // sequence matters only for filing; the print call passes 0.
    const std::string number = std::to_string(sequence);
    segments.Segment(kSegTFS, {"DD", "CASU", "55", number.c_str()});
    segments.Segment(kSegFGS, {"X4"});
    segments.Integer("CAH", 9);
  }

  // Stays in force until the function returns, so it covers all three section writers below, for
  // print and for filing.
  const CaisIntegersAsTextScope integersAsText(flags != 0);
  if (print) WriteCaisPageHeading(set, form, "SH7", 7, statementIndex);
  // Each section writer runs between its page's heading and EndPage. When only filing, the page
  // calls drop out and the order of the segments remains.
  WriteCaisCropInventory(set, flags, statementIndex, statementNumber, pinText);
  if (print) {
    EndPage(w);
    WriteCaisPageHeading(set, form, "SH8", 8, statementIndex);
  }
  WriteCaisLivestockInventory(set, flags, statementIndex, statementNumber);
  if (print) {
    EndPage(w);
    WriteCaisPageHeading(set, form, "SH9", 9, statementIndex);
  }
  WriteCaisInputsAndPayables(set, flags, statementNumber, pinText);
  if (print) {
    EndPage(w);
    WriteCaisPageHeading(set, form, "SH0", 10, statementIndex);
    EndPage(w);
  }
}

void WriteCaisStatements(cStatementSet* set) {
  cClientDoc* doc = DocumentOf(set);
  cClientCtx* ctx = set ? set->context : nullptr;
  if (!doc || !ctx) return;
  cFormWriter* w = WriterOf(set);
  // The whole walk runs in view 0, and the earlier view comes back when the function returns.
  const ViewScope view(ctx, 0);
  PersonRecord* person = PersonOf(ctx);

  int32_t n = 1;
  // position counts every statement the set holds, n only the program statements written.
  // Instances of type 6, T1163, another type and T1273 give the two program statements positions 0
  // and 2 but numbers 1 and 2.
  int32_t position = -1;
  for (int32_t k = 0; OnSectionInstance(doc, k); ++k) {
    const int32_t type = SectionType(doc);
    // Must come before the program type test, or statements of other types would shift the later
    // positions.
    if (type != kTypeNotAStatement) ++position;
    if (!IsCaisType(type)) continue;
    // The entry of this statement's position: a statement without one is
    // left out, the later ones are still written.
    const int32_t index = EntryOfPosition(set, position);
    const StatementEntry* entry = CaisEntryAt(set, index);
    if (!entry) {
      GetErrorLog()->LogNumber(kErrorNoCaisEntry);
      continue;
    }
    const bool harmonized = IsT1273Type(type);
    const char* form = harmonized ? "T1273" : "T1163";
    if (person) {
      if (harmonized) person->CaisT1273FormCount += 1;
      else person->CaisT1163FormCount += 1;
    }
    // Read while the document still stands on this statement's section. It is passed to the
    // writers, while the tests below use the context's province.
    const int32_t province = FarmProvince(doc, ctx);
    if (harmonized && !T1273Province(ctx->province))
      ctx->AddCount(kCounterEfileFederal, kReasonT1273HarmonizedCaisStatementFarming);
    else if (!harmonized && !T1163Province(ctx->province))
      ctx->AddCount(kCounterEfileFederal, kReasonT1163CaisStatementFarmingActivities);

    const int64_t* a = entry->programAmounts;
    WriteCaisPageHeading(set, form, harmonized ? "SH1" : "SN0", 1, index);
    WriteCaisParticipant(set, kCaisPrint, province, index);
    EndPage(w);
    // The T1273 has the extra page SH2, so its income page is page 3 and that of the T1163 is page
    // 2. Its summary page is then 5, and the inventory pages go on from 6.
    int32_t page = 2;
    if (harmonized) {
      WriteCaisPageHeading(set, form, "SH2", page++, index);
      EndPage(w);
    }
    WriteCaisPageHeading(set, form, harmonized ? "SH3" : "SN1", page++, index);
    // The returned totals are not needed, since the page writers print them themselves.
    outCaisSN1SH3(set, kCaisPrint, province, a[kAmount2], a[kAmount3], index, n);
    EndPage(w);
    WriteCaisPageHeading(set, form, harmonized ? "SH4" : "SN2", page++, index);
    // The amounts go by position, in the order 0, 1, 4, 11, 10, 15, 16; note that 11 comes before
    // 10. FileCaisStatement passes them in the same order.
    outCaisSN2SH4(set, kCaisPrint, province, a[kAmount0], a[kAmount1], a[kAmount4], a[kAmount11], a[kAmount10],
                  a[kAmount15], a[kAmount16], n);
    EndPage(w);
    WriteCaisPageHeading(set, form, harmonized ? "SH5" : "SN3", page++, index);
    outCaisSN3SH5(set, kCaisPrint, index, n);
    EndPage(w);
    if (harmonized) WriteCaisInventorySections(set, kCaisPrint, form, index, n, 0);
    // Reached only by statements that were written, so one without an entry leaves no gap in the
    // numbers.
    ++n;
  }
}

// ---- Filing ----

void FileCaisStatement(cStatementSet* set, int32_t farmProvince, uint32_t* counter, int32_t entryIndex) {
  const StatementEntry* entry = CaisEntryAt(set, entryIndex);
  if (!entry) {
    GetErrorLog()->LogNumber(kErrorNoCaisEntry);
    return;
  }
  cFormWriter* w = WriterOf(set);
  const int32_t p = farmProvince;

  // A computing pass gives the income and expense totals, which are filed
  // before the items that make them up.
  const int64_t income = WriteCaisCommodityItems(set, 2, p, 0, 0) + WriteCaisProgramPayments(set, 2, p, 0);
  const int64_t expenses = WriteCaisCommodityPurchases(set, p, 0) + WriteCaisCommodityItems(set, 3, p, 0, 0) +
                           WriteCaisProgramPayments(set, 3, p, 0);
  // A zero total is not filed, but the item writers below still run.
  if (income != 0 && w) w->PutAmount(kFieldIncomeTotal, income);
  WriteCaisCommodityItems(set, 2, p, 0, kCaisFile);
  WriteCaisProgramPayments(set, 2, p, kCaisFile);
  if (expenses != 0 && w) w->PutAmount(kFieldExpenseTotal, expenses);
  WriteCaisCommodityPurchases(set, p, kCaisFile);
  WriteCaisCommodityItems(set, 3, p, 0, kCaisFile);
  WriteCaisProgramPayments(set, 3, p, kCaisFile);

  const int64_t* a = entry->programAmounts;
  WriteCaisOtherIncome(set, kCaisFile, a[kAmount2], a[kAmount3]);
  WriteCaisFarmExpenses(set, kCaisFile);
  WriteCaisOtherExpenses(set, kCaisFile, a[kAmount0], a[kAmount1], a[kAmount4], a[kAmount11], a[kAmount10],
                         a[kAmount15], a[kAmount16]);
  outCaisSN3SH5(set, kCaisFile, entryIndex, 0);
  WriteCaisParticipant(set, kCaisFile, p, entryIndex);
  if (IsT1273Type(entry->type)) {
    // Without a counter the sequence is 1. With one, each T1273 raises it, so successive
    // statements get successive numbers in their headers.
    uint32_t local = 0;
    uint32_t* sequence = counter ? counter : &local;
    *sequence += 1;
    WriteCaisInventorySections(set, kCaisFile, nullptr, entryIndex, 0, static_cast<int32_t>(*sequence));
  }
}

void FileCaisStatement(cStatementSet* set, int32_t farmProvince, uint32_t* counter) {
  cClientDoc* doc = DocumentOf(set);
  // The document must stand on the statement to be filed. If its position or entry is not found,
  // the -1 goes through to the call below, which logs the error and files nothing.
  const int32_t position = doc ? CurrentPosition(doc) : -1;
  FileCaisStatement(set, farmProvince, counter, EntryOfPosition(set, position));
}
