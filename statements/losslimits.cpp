/*
 * Holds separate helpers for the business statements: naming a statement's vessel or business in
 * filtered text, checking a participant number, splitting a farm loss into a deductible and a
 * restricted part, and limiting an entry's Quebec reconciliation base. They do not call one
 * another. The first moves the document's position within the statement. The last two read the
 * shared YearParams and CurResults, which must hold the figures of the year and person at hand
 * before the call.
 */
#include "statements/losslimits.h"

#include <cstring>
#include <string>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/money.h"
#include "common/textbuf.h"
#include "common/yearparams.h"
#include "output/formwriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "clientdata/statementdata.h"
#include "statements/netincome.h"

namespace {

constexpr int32_t kFishingStatement = 4;
constexpr int kSlotBusinessId = 0;
constexpr uint16_t kVarFishBoat = 13619;    // Fish-Boat
constexpr uint16_t kVarCfvLicence = 13620;  // CFV-Licence
constexpr int kClientCodeHobbyFarm = 47;    // Hobby-Farm
constexpr int32_t kHobbyFarmYes = 1;
constexpr int kPinDigits = 8;

// The characters a vessel or business name keeps, as cCharFilter's set.
struct NameCharSet {
  uint32_t words[8];
};

// Each run of 64 characters fills a 64-bit number from its highest bit down, stored with the low
// half first: 'A' is 65, so it is bit 62 of set[1], which is bit 30 of words[3].
constexpr NameCharSet MakeNameCharSet() {
  bool allowed[256] = {};
  for (unsigned char c : {' ', '\'', '-', '.'}) allowed[c] = true;
  for (int c = '0'; c <= '9'; ++c) allowed[c] = true;
  for (int c = 'A'; c <= 'Z'; ++c) allowed[c] = true;
  for (int c = 'a'; c <= 'z'; ++c) allowed[c] = true;
  for (int c : {0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F}) allowed[c] = true;
  for (int c = 0xC0; c <= 0xF7; ++c) allowed[c] = true;
  for (int c = 0xFA; c <= 0xFE; ++c) allowed[c] = true;
  uint64_t set[4] = {};
  for (int c = 0; c < 256; ++c)
    if (allowed[c]) set[c / 64] |= uint64_t{1} << (63 - c % 64);
  NameCharSet s{};
  for (int w = 0; w < 4; ++w) {
    s.words[2 * w] = static_cast<uint32_t>(set[w]);
    s.words[2 * w + 1] = static_cast<uint32_t>(set[w] >> 32);
  }
  return s;
}

constexpr NameCharSet kNameChars = MakeNameCharSet();

void AppendFiltered(cTextLines& lines, const cCharFilter& filter, const std::string& text) {
  // Made as long as text beforehand, as Replace is given only a pointer to write through and
  // cannot enlarge the string.
  std::string out(text.size(), ' ');
  filter.Replace(out.data(), text.c_str(), 0);
  lines.Append(out.c_str(), 0, ' ');
}

// The first entry of code in the statement section, or the empty text.
std::string FirstText(cClientDocBase* doc, uint16_t code) {
  if (!stmtread::First(doc, code)) return std::string();
  const FieldValue* v = doc->CurrentItem();
  return v->value ? std::string(v->value, v->valueTextLength) : std::string();
}

}  // namespace

void outFishingVessel(cClientDocBase* doc, int32_t statementType, cTextLines& lines, char replacement) {
  if (!doc) return;
  const cCharFilter filter(kNameChars.words, replacement);
  const char** texts = doc->SectionTexts();
  // Copied before the searches in FirstText move the document.
  const std::string id = texts && texts[kSlotBusinessId] ? texts[kSlotBusinessId] : "";
  if (statementType != kFishingStatement) {
    if (!id.empty()) AppendFiltered(lines, filter, id);
    return;
  }
  const std::string boat = FirstText(doc, kVarFishBoat);
  const std::string licence = FirstText(doc, kVarCfvLicence);
  if (!boat.empty()) {
    AppendFiltered(lines, filter, boat);
    // The blank goes through the filter too and stays, being one of the kept characters.
    if (!licence.empty()) AppendFiltered(lines, filter, " " + licence);
  } else if (!licence.empty()) {
    AppendFiltered(lines, filter, licence);
  } else if (!id.empty()) {
    AppendFiltered(lines, filter, id);
  }
}

bool IsValidCaisPin(const char* text) {
  if (!text) return false;
  const int n = static_cast<int>(strnlen(text, kPinDigits));
  if (n == 0) return false;
  // A letter would otherwise count as a digit of some value.
  for (int i = 0; i < n; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  // Luhn: every second digit, counted leftwards from the check digit, is
  // doubled and its digits added.
  int sum = 0;
  for (int i = 0; i < n - 1; ++i) {
    int d = text[i] - '0';
    // Which indexes are doubled depends on the length: 6, 4, 2 and 0 with 8 digits, but 5, 3 and 1
    // with 7.
    if ((i + (n - 1) % 2) % 2 == 1) d *= 2;
    sum += d % 10 + d / 10;
  }
  // The outer remainder turns 10 into 0 when the sum ends in 0. For "18" the 1 is doubled, the sum
  // is 2 and the check digit 8 fits. A single digit has nothing before it, so only "0" passes.
  return (10 - sum % 10) % 10 == text[n - 1] - '0';
}

void CalcRestrictedFarmLoss(cStatementSet* set, int64_t limit, int64_t amount, int64_t* restricted,
                            int64_t* result, int64_t* limited, int32_t printFlag) {
  int64_t restrictedPart = 0;
  int64_t line = amount;
  int64_t limitedPart = 0;
  cClientCtx* ctx = set ? set->context : nullptr;
  cClientDoc* doc = ctx ? ctx->document : nullptr;
  const bool hobbyFarm = doc && doc->PersonIntegers() && doc->PersonIntegers()[kClientCodeHobbyFarm] == kHobbyFarmYes;
  if (amount > 0) {
    // A negative limit is no loss to claim (as the returns' rule).
    limitedPart = MinAmount(2, amount, FloorAtZero(limit));
  } else if (hobbyFarm) {
    const YearParameters& y = YearParams;
    const int64_t loss = -amount;
    // With a base of 2500 and an extra of 6250, say, a loss of 10000 gives half = 7500 / 2 = 3750,
    // deductible = 6250, line = -6250 and a restricted part of 3750. The integer division drops an
    // odd unit.
    const int64_t half = PositiveDiff(loss, y.Cnil6808CapBase) / 2;
    const int64_t deductible = MinAmount(2, half, y.Cnil6808CapExtra) + y.Cnil6808CapBase;
    // Keeps a small loss from being deducted beyond its size: with the same base a loss of 2000
    // has a deductible of 2500, but line stays at -2000 and nothing is restricted.
    line = amount > -deductible ? amount : -deductible;
    restrictedPart = PositiveDiff(loss, -line);
    // ctx cannot be null here, since hobbyFarm is true only with a document taken from it.
    cFormWriter* writer = ctx->writerSlot ? *ctx->writerSlot : nullptr;
    if (printFlag == 1 && writer) {
      writer->PutAmountPair(7200, 7201, loss);
      writer->PutAmount(7202, half);
      writer->PutAmount(7203, deductible);
      writer->PutAmount(7204, -line);
      writer->PutAmount(7205, restrictedPart);
    }
  }
  if (restricted) *restricted = restrictedPart;
  if (result) *result = line;
  if (limited) *limited = limitedPart;
}

void LimitQuebecReconciliationBase(cStatementSet* set, uint32_t index) {
  if (!set || !set->list || index >= set->entryCount) return;
  StatementEntry& e = set->list[index];
  const int64_t* r = CurResults;
  const int64_t s = r[kResHalfQppContributionsPayable] - r[kResPageA66AmountPreviousCall] -
                    r[kQueLine254TotalDeductions] + r[kResOasRepaymentInLine235] + r[kResQueReconciliationAddition] +
                    r[kQueLine236ResidencePeriodDeduction] + r[kQueForm32000Line29LimitedPartnershipIncome] +
                    r[kQueForm32000Line26BusinessIncome] + r[kQueForm32000Line25BusinessIncome] +
                    r[kQueForm32000Line23BusinessIncome] + r[kQueForm32000Line28FootnoteCodeAmounts] +
                    r[kResTotalIncomeBeforeTp1] + r[kQueForm32000Line24BusinessIncome] + e.reserveSum[1];
  // The order matters, as the base is taken from the new working value. With s = 9000, earlier
  // bases of 6000 and an addition of 4000, working becomes 3000 and so does the base. earlierBase
  // must therefore be up to date before the call.
  e.working[1] = PositiveDiff(s, e.earlierBase[1]);
  e.reconciliationBase[1] = MinAmount(2, e.working[1], e.reconciliationAddition[1]);
}
