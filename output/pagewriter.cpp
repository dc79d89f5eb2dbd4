#include "output/pagewriter.h"

#include "clientdata/lineoverride.h"

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/engineprocess.h"
#include "common/eventlog.h"
#include "common/settings.h"
#include "common/textbuf.h"
#include "output/efile/tiafields.h"
#include "output/idfields.h"
#include "output/outputmode.h"
#include "output/outputslots.h"
#include "output/web/webresults.h"
#include "output/yearvalues.h"
#include "person/personslots.h"

uint32_t OpenGroupId = 0;

namespace {

// Room asked before each record: the record and spare bytes, which leave
// room for the page end, group end and end-of-stream bytes written without
// a check.
constexpr uint32_t kMarginAmount = 26;
constexpr uint32_t kMarginText = 32;  // plus the text's length
constexpr uint32_t kMarginCode = 24;
constexpr uint32_t kMarginMark = 22;
constexpr uint32_t kMarginSmallNumber = 24;
constexpr uint32_t kMarginCoded = 27;
constexpr uint32_t kMarginGroupStart = 25;
constexpr uint32_t kMarginPageStart = 14;
constexpr uint32_t kMarginPageStartLFI = 77;  // the closing page, written whole
constexpr uint32_t kMarginSpare = 20;

// The page whose zero amounts are written although its code begins with K.
constexpr char kZeroAmountPage[] = "K01";
constexpr uint16_t kZeroAmountField = 51;

constexpr int64_t kCentsTextLowest = -999999999LL;
constexpr int64_t kCentsTextHighest = 9999999999LL;
constexpr double kDecimalLimit = 2e10;
constexpr size_t kSpacedTextLongest = 47;
constexpr size_t kSinTextLength = 11;
constexpr size_t kDateTextLength = 10;
// The date choice of the setup that leaves a missing date empty.
constexpr char kNoRunDate = '2';

enum class Target { kNone, kPrint, kX12, kWeb };

Target ModeTarget() {
  switch (OutputMode) {
    case kModePrint: return Target::kPrint;
    case kModeWebFirst:
    case kModeWebSecond: return Target::kWeb;
    case kModeErrorsPage:
    case kModeMessages: return Target::kNone;
    default: return Target::kX12;
  }
}

uint32_t WebFlags(uint32_t flags) { return OutputMode == kModeWebSecond ? flags | kFlagSecondAmount : flags; }

// The current slot, or null with internal error 641 logged.
inline OutputSlot* WriterSlot() {
  OutputSlot* s = CurrentSlotOrNull();
  if (!s) LogErrorNumber(kErrorNoOutputSlot);
  return s;
}

// The writers' path when the current slot is missing or short of room: logs
// internal error 641 for a missing slot, or makes room for margin bytes and
// writes the record when it then fits.  Out of line, so that the usual path
// below stays a few instructions in every writer.
[[gnu::noinline]] bool WriteRecordSlow(uint32_t margin, const uint8_t* record, uint32_t n) {
  OutputSlot* s = WriterSlot();
  if (!s) return false;
  if (static_cast<uint64_t>(s->writePosition) + margin <= s->capacity) return PutSlotBytes(*s, record, n);
  if (!ReserveSlotRoom(CurrentOutputSlot, margin)) return false;
  return PutSlotBytes(OutputSlots[CurrentOutputSlot], record, n);
}

// Makes room for margin bytes in the current slot and writes the N-byte
// record that encode(at) puts at its pointer, when it fits.  The room is
// nearly always there already: then encode writes the record's bytes
// straight into the buffer (an open slot has its buffer, and every margin
// is at least its record's size), and only a missing slot or a full buffer
// takes the call above, with the record encoded on the stack.  Encoding in
// place saves building the record on the stack and reading it back whole,
// a read the processor cannot serve from the byte writes still pending and
// so waits for.
template <uint32_t N, typename Encode>
inline bool WriteRecord(uint32_t margin, Encode encode) {
  OutputSlot* s = CurrentSlotOrNull();
  if (s && margin >= N && static_cast<uint64_t>(s->writePosition) + margin <= s->capacity) {
    const uint32_t at = s->writePosition;
    encode(s->buffer + at);
    s->writePosition = at + N;
    return true;
  }
  uint8_t record[N];
  encode(record);
  return WriteRecordSlow(margin, record, N);
}

void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

void Put64(uint8_t* p, uint64_t v) {
  Put32(p, static_cast<uint32_t>(v));
  Put32(p + 4, static_cast<uint32_t>(v >> 32));
}

// PutSlotBytes of the N-byte record that encode(at) puts at its pointer,
// encoded in place for the reason WriteRecord gives.
template <uint32_t N, typename Encode>
inline bool PutEncoded(OutputSlot& s, Encode encode) {
  if (!s.buffer || static_cast<uint64_t>(s.writePosition) + N > s.capacity) return false;
  const uint32_t at = s.writePosition;
  encode(s.buffer + at);
  s.writePosition = at + N;
  return true;
}

int PersonIndex() { return CurrentPerson == 1 ? 1 : 0; }

// The current person's override of a form line, if the user set one.
bool FindLineOverride(uint32_t form, uint16_t line, int64_t* amount) {
  return GetLineOverride(static_cast<int32_t>(form), line, amount, -1);
}

// Whether a record of the kind the field writers skip would still be
// written for a zero amount on the person's current page.
bool ZeroWrittenOnPage(uint16_t field) {
  const char* page = PersonSlots[PersonIndex()].pageCode;
  if (page[0] != 'K' && page[0] != 'C') return true;
  return field == kZeroAmountField && std::strncmp(page, kZeroAmountPage, 4) == 0;
}

int64_t AmountToTarget(uint16_t field, int64_t amount, uint32_t flags, uint32_t index) {
  switch (ModeTarget()) {
    case Target::kPrint: return WriteAmountRecord(field, amount);
    case Target::kX12: return PutTiaAmount(field, amount, flags);
    case Target::kWeb: return SaveWebAmount(field, amount, WebFlags(flags), index);
    case Target::kNone: break;
  }
  return 0;
}

void SmallNumberToTarget(uint16_t field, int32_t value, uint32_t flags) {
  switch (ModeTarget()) {
    case Target::kPrint: WriteSmallNumberRecord(field, value); break;
    case Target::kX12: PutTiaAmount(field, value, flags | kFlagWholeNumber); break;
    default: break;
  }
}

// Record 0x04 of the first length characters of text and a NUL; the length,
// or 0 when nothing was written.
uint32_t WriteTextRecord(uint16_t field, const char* text, size_t length) {
  if (length == 0 || length > kHeaderedBufferLimit) return 0;  // longer than any buffer
  const uint32_t n = static_cast<uint32_t>(length);
  OutputSlot* slot = WriterSlot();
  if (!slot) return 0;
  // As in WriteRecord: the call that makes room only when it is missing.
  if (static_cast<uint64_t>(slot->writePosition) + n + kMarginText > slot->capacity &&
      !ReserveSlotRoom(CurrentOutputSlot, n + kMarginText))
    return 0;
  OutputSlot& s = OutputSlots[CurrentOutputSlot];
  // The room was made for the whole record, and more (its margin is above
  // its n + 4 bytes): the head, the text and the NUL go in together.
  uint8_t* at = s.buffer + s.writePosition;
  at[0] = kTagText;
  Put16(at + 1, field);
  std::memcpy(at + 3, text, n);
  at[3 + n] = 0;
  s.writePosition += n + 4;
  return n;
}

void CodedRecord(uint8_t tag, uint16_t field, uint16_t list, uint16_t code) {
  if (ModeTarget() != Target::kPrint) return;
  WriteRecord<7>(kMarginCoded, [=](uint8_t* r) {
    r[0] = tag;
    Put16(r + 1, field);
    Put16(r + 3, list);
    Put16(r + 5, code);
  });
}

}  // namespace

// ---- The person's current page ----

const char* CurrentPageCode() { return PersonSlots[PersonIndex()].pageCode; }
uint32_t CurrentPageCount() { return PersonSlots[PersonIndex()].pageCount; }

void ResetPersonPages() {
  const int p = PersonIndex();
  std::memset(PersonSlots[p].pageCode, 0, sizeof PersonSlots[p].pageCode);
  PersonSlots[p].pageCount = 0;
}

// ---- Pages ----

void BeginPage(const char code[3], uint8_t instance1, uint8_t instance2) {
  // Every page start is a stop checkpoint.
  if (QuitFlag.load() != 0) ExitEngine(kExitQuit);
  if (!code) return;
  OutputSlot* s = WriterSlot();
  if (!s) return;
  // The code's first three characters up to its end, and NULs.
  char page[4] = {0, 0, 0, 0};
  for (int i = 0; i < 3 && code[i] != '\0'; ++i) page[i] = code[i];
  if (ModeTarget() == Target::kX12) {
    // A transmission is text: pages leave no record in it, they are only
    // followed (the slot's and the person's page code and count).
    std::memcpy(s->pageCode, page, sizeof page);
    const int p = PersonIndex();
    std::memcpy(PersonSlots[p].pageCode, page, sizeof page);
    ++PersonSlots[p].pageCount;
    return;
  }
  const bool closingPage = page[0] == 'L' && page[1] == 'F' && page[2] == 'I';  // page[3] is NUL
  const uint32_t needed = closingPage ? kMarginPageStartLFI : kMarginPageStart;
  if (!ReserveSlotRoom(CurrentOutputSlot, needed + kMarginSpare)) return;
  if (s->pageCode[0] != 0) EndPage();
  std::memcpy(s->pageCode, page, sizeof page);
  PutEncoded<6>(*s, [&](uint8_t* r) {
    r[0] = kTagPageStart;
    r[1] = static_cast<uint8_t>(page[0]);
    r[2] = static_cast<uint8_t>(page[1]);
    r[3] = static_cast<uint8_t>(page[2]);
    r[4] = instance1;
    r[5] = instance2;
  });
  const int p = PersonIndex();
  std::memcpy(PersonSlots[p].pageCode, page, sizeof page);
  ++PersonSlots[p].pageCount;
}

void EndPage() {
  OutputSlot* s = WriterSlot();
  if (!s || s->pageCode[0] == 0) return;
  if (ModeTarget() == Target::kX12) {
    s->pageCode[0] = 0;
    return;
  }
  const uint8_t end = kTagPageEnd;
  if (PutSlotBytes(*s, &end, 1)) s->pageCode[0] = 0;
}

void BeginFedOrQuePage(int32_t jurisdiction, uint16_t firstField, uint16_t secondField, const char* federalCode,
                       const char* quebecCode, uint8_t instance2) {
  const bool quebec = jurisdiction == 1;
  BeginPage(quebec ? quebecCode : federalCode, 0, instance2);
  const char* mark = quebec ? "34" : "14";
  if (firstField != 0) PutCode(firstField, mark);
  if (secondField != 0) PutCode(secondField, mark);
}

// ---- Amounts ----

bool IsAmountMarker(int64_t amount) {
  return amount == kNotComputed || amount == -kNotComputed || amount == kEmptyAmount || amount == -kEmptyAmount;
}

int64_t WriteAmountRecord(uint16_t field, int64_t amount) {
  // The markers all lie outside the 32-bit record's range, so an amount in
  // it, nearly every one, is tested for zero alone.
  static_assert(!FitsAmountRecord32(kNotComputed) && !FitsAmountRecord32(-kNotComputed) &&
                !FitsAmountRecord32(kEmptyAmount) && !FitsAmountRecord32(-kEmptyAmount));
  if (FitsAmountRecord32(amount)) {
    if (amount == 0 && !ZeroWrittenOnPage(field)) return 0;
    const uint32_t v = static_cast<uint32_t>(static_cast<int32_t>(amount));
    return WriteRecord<7>(kMarginAmount,
                          [=](uint8_t* r) {
                            r[0] = kTagAmount32;
                            Put16(r + 1, field);
                            Put32(r + 3, v);
                          })
               ? amount
               : 0;
  }
  if (IsAmountMarker(amount)) return 0;
  const uint64_t v = static_cast<uint64_t>(amount);
  return WriteRecord<11>(kMarginAmount,
                         [=](uint8_t* r) {
                           r[0] = kTagAmount64;
                           Put16(r + 1, field);
                           Put64(r + 3, v);
                         })
             ? amount
             : 0;
}

int64_t PutAmountAlways(uint16_t field, int64_t amount) { return AmountToTarget(field, amount, 0, kNoWebIndex); }

int64_t PutAmountIndexed(uint16_t field, int64_t amount, uint32_t flags, int32_t index) {
  return AmountToTarget(field, amount, flags, static_cast<uint32_t>(index));
}

int64_t PutAmount2Always(uint16_t firstField, uint16_t secondField, int64_t amount) {
  switch (ModeTarget()) {
    case Target::kPrint:
      PutAmountAlways(firstField, amount);
      return PutAmountAlways(secondField, amount);
    case Target::kX12: return PutTiaAmount(firstField, amount, 0);
    default: return 0;
  }
}

int64_t PutTextAndAmount(uint16_t codeField, uint16_t amountField, const char* code, int64_t amount) {
  if (amount == 0 || ModeTarget() == Target::kNone) return 0;
  PutCode(codeField, code);
  return PutAmountAlways(amountField, amount);
}

// ---- Small numbers and marks ----

void WriteSmallNumberRecord(uint16_t field, int32_t value) {
  WriteRecord<5>(kMarginSmallNumber, [=](uint8_t* r) {
    r[0] = kTagSmallNumber;
    Put16(r + 1, field);
    Put16(r + 3, static_cast<uint16_t>(value));
  });
}

void PutSmallNumberAlways(uint16_t field, int32_t value) { SmallNumberToTarget(field, value, kFlagWholeNumber); }

void PutSmallNumberFlags(uint16_t field, int32_t value, uint32_t flags) { SmallNumberToTarget(field, value, flags); }

void PutMark(uint16_t field) {
  switch (ModeTarget()) {
    case Target::kPrint: {
      WriteRecord<3>(kMarginMark, [=](uint8_t* r) {
        r[0] = kTagMark;
        Put16(r + 1, field);
      });
      break;
    }
    case Target::kX12: PutTiaAmount(field, 1, kFlagWholeNumber); break;
    default: break;
  }
}

int32_t PutMarkByOverride(uint16_t field, uint32_t form, int32_t defaultMark) {
  int64_t amount = 0;
  if (form != 0 && FindLineOverride(form, field, &amount)) {
    if (amount > 0) {
      PutMark(field);
      return 1;
    }
    return 0;
  }
  if (defaultMark != 0) PutMark(field);
  return defaultMark;
}

// ---- Texts, codes and groups ----

uint32_t PutText(uint16_t field, const char* text) {
  if (ModeTarget() != Target::kPrint || !text) return 0;
  return WriteTextRecord(field, text, std::strlen(text));
}

int32_t PutTextLimited(uint16_t field, const char* text, int32_t max) {
  if (ModeTarget() != Target::kPrint) return 0;
  const int n = TrimmedLength(text, max);
  if (n <= 0) return 0;
  return static_cast<int32_t>(WriteTextRecord(field, text, static_cast<size_t>(n)));
}

void PutCode(uint16_t field, const char* code) {
  if (ModeTarget() != Target::kPrint || !code) return;
  if (strnlen(code, 3) != 2 || code[0] == ' ' || code[1] == ' ') return;
  const uint8_t first = static_cast<uint8_t>(code[0]);
  const uint8_t second = static_cast<uint8_t>(code[1]);
  WriteRecord<5>(kMarginCode, [=](uint8_t* r) {
    r[0] = kTagCode;
    Put16(r + 1, field);
    r[3] = first;
    r[4] = second;
  });
}

void PutCodedValue(uint16_t field, uint16_t list, uint16_t code) { CodedRecord(kTagCoded, field, list, code); }

void PutCodedValue2(uint16_t field, uint16_t list, uint16_t code) { CodedRecord(kTagCoded2, field, list, code); }

void BeginGroup(uint16_t group) {
  if (ModeTarget() != Target::kPrint) return;
  if (!WriterSlot() || !ReserveSlotRoom(CurrentOutputSlot, kMarginGroupStart)) return;
  if (OpenGroupId != 0) EndGroup(static_cast<uint16_t>(OpenGroupId));
  const bool written = PutEncoded<5>(OutputSlots[CurrentOutputSlot], [=](uint8_t* r) {
    r[0] = kTagGroupStart;
    Put16(r + 1, group);
    Put16(r + 3, 0);
  });
  if (written) OpenGroupId = group;
}

void EndGroup(uint16_t /*group*/) {
  if (ModeTarget() != Target::kPrint) return;
  OutputSlot* s = WriterSlot();
  if (!s) return;
  const uint8_t end = kTagGroupEnd;
  if (PutSlotBytes(*s, &end, 1)) OpenGroupId = 0;
}

void PutEmptyGroup(uint16_t group) {
  BeginGroup(group);
  EndGroup(group);
}

// ---- Text formatters ----

void PutSinText(uint16_t field, const char* sin) {
  if (!sin || strnlen(sin, kSinTextLength + 1) != kSinTextLength) return;
  if (std::strcmp(sin, "999-999-999") == 0 || std::strcmp(sin, "000-000-000") == 0) return;
  char text[kSinTextLength + 1];
  std::memcpy(text, sin, sizeof text);
  const char sep = ReturnJurisdiction == 0 ? '-' : ' ';
  text[3] = sep;
  text[7] = sep;
  PutText(field, text);
}

uint32_t PutCentsText(uint16_t field, int64_t cents) {
  if (cents == 0 || cents < kCentsTextLowest || cents > kCentsTextHighest) return 0;
  const bool negative = cents < 0;
  const int64_t magnitude = negative ? -cents : cents;
  char text[32];
  std::snprintf(text, sizeof text, "%s%" PRId64 ".%02d", negative ? "-" : "", magnitude / 100,
                static_cast<int>(magnitude % 100));
  return PutText(field, text);
}

bool FormatDecimalText(double value, char* dst, uint32_t size) {
  if (!dst || !std::isfinite(value) || std::fabs(value) >= kDecimalLimit) return false;
  char text[kDecimalTextSize];
  const int n = std::snprintf(text, sizeof text, "%.8f", value);
  if (n <= 0 || static_cast<uint32_t>(n) >= sizeof text) return false;
  size_t length = static_cast<size_t>(n);
  while (length > 1 && text[length - 1] == '0' && text[length - 2] == '0') --length;
  if (length + 1 > size) return false;
  std::memcpy(dst, text, length);
  dst[length] = 0;
  return true;
}

void PutDecimal(uint16_t field, double value) {
  char text[kDecimalTextSize];
  if (FormatDecimalText(value, text, sizeof text)) PutText(field, text);
}

void PutSpacedText(uint16_t field, const char* text, char sep) {
  if (!text) return;
  const size_t length = strnlen(text, kSpacedTextLongest + 1);
  if (length == 0 || length > kSpacedTextLongest) return;
  char spaced[2 * kSpacedTextLongest];
  size_t n = 0;
  for (size_t i = 0; i < length; ++i) {
    if (i > 0) spaced[n++] = sep;
    spaced[n++] = text[i];
  }
  spaced[n] = 0;
  PutText(field, spaced);
}

void PutMarkupNumber(uint16_t field, int32_t n) {
  if (n < 1) return;
  // "|M" and the digits, without a format parsed.
  char text[16] = "|M";
  *std::to_chars(text + 2, text + sizeof text - 1, n).ptr = '\0';
  PutText(field, text);
}

void PutFixedSymbol(uint16_t field) { PutText(field, "\x91"); }

void PutDateOrToday(uint16_t field) {
  const char* date = CurIdTexts ? CurIdTexts[kIdTextSignDate] : nullptr;
  if (date && strnlen(date, kDateTextLength + 1) == kDateTextLength) {
    PutText(field, date);
  } else if (TitlesValueChar != kNoRunDate) {
    PutText(field, RunDateText);
  }
}

void PutCertificationNumber(uint16_t field, int32_t jurisdiction) {
  PutText(field, CertificationNumberText(jurisdiction));
}
