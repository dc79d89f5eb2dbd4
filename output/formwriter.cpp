/*
 * Turns pages, groups and fields into tagged byte records and appends them to one output slot. A
 * writer reserves room for a record, then writes it through its owned stream, which looks up its
 * slot reference at each call, so a slot that was closed takes no more bytes. The slot's page code
 * doubles as the mark of an open page, and openGroup_ does the same for groups; a new page or
 * group first ends the one still open. Two functions at the end find the current person's writers.
 */
#include "output/formwriter.h"

#include <cstring>

#include "clientdata/clientctx.h"
#include "common/eventlog.h"
#include "person/personslots.h"

namespace {

// Low byte first, whatever the machine's own order: 0x1234 is stored as 34 12.
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

constexpr size_t kSinTextLength = 11;

}  // namespace

// ---- cPrintQueueStream ----

cPrintQueueStream::cPrintQueueStream() : slot_(CurrentSlotRef()) {}

namespace {

// The room test of ReserveStreamRoom, answered here when the room is
// already there (nearly always), so that a record costs no call to make
// room it does not need.
inline bool HasStreamRoom(const OutputSlot& s, uint32_t count) {
  // The sum is taken in 64 bits so that it cannot wrap. With capacity 1000 and position 900, a
  // count of 80 just passes (900 + 80 + 20 = 1000) and 81 does not.
  return static_cast<uint64_t>(s.writePosition) + count + 20 <= s.capacity;
}

}  // namespace

bool cPrintQueueStream::Reserve(uint32_t count) {
  // A stream whose slot was closed writes nowhere.
  const OutputSlot* s = ResolveSlotRef(slot_);
  if (!s) {
    LogErrorNumber(kErrorNoOutputSlot);
    return false;
  }
  return HasStreamRoom(*s, count) || ReserveStreamRoom(slot_.slot, count);
}

void cPrintQueueStream::Write(const void* bytes, uint32_t count) {
  OutputSlot* s = ResolveSlotRef(slot_);
  if (s && HasStreamRoom(*s, count)) {
    PutSlotBytes(*s, bytes, count);
    return;
  }
  // Reached when room is short or the slot is closed; Reserve logs the closed slot and refuses,
  // and the bytes are dropped.
  if (!Reserve(count)) return;
  s = ResolveSlotRef(slot_);
  if (s) PutSlotBytes(*s, bytes, count);
}

// ---- cFormWriter ----

cFormWriter::cFormWriter(cOutStream* stream) : stream_(stream), openGroup_(0), pageSlot_(CurrentSlotRef()) {}

cFormWriter::~cFormWriter() { delete stream_; }

char* cFormWriter::PageCode() const {
  OutputSlot* s = ResolveSlotRef(pageSlot_);
  return s ? s->pageCode : nullptr;
}

bool cFormWriter::Reserve(uint32_t count) { return stream_ && stream_->Reserve(count); }

void cFormWriter::Write(const void* bytes, uint32_t count) {
  if (stream_) stream_->Write(bytes, count);
}

void cFormWriter::BeginPage(const char code[3], uint8_t instance1, uint8_t instance2) {
  // Seven bytes cover the end mark of a page still open (1) and the start record (6).
  if (!stream_ || !code || !Reserve(7)) return;
  char* page = PageCode();
  if (!page) return;
  if (page[0] != 0) EndPage();
  // Clearing all four bytes keeps a shorter code from inheriting letters of the last one, and
  // leaves a NUL after three. "T4" goes into the record as T, 4, 0.
  std::memset(page, 0, 4);
  std::memcpy(page, code, strnlen(code, 3));
  const uint8_t r[6] = {kTagPageStart, static_cast<uint8_t>(page[0]), static_cast<uint8_t>(page[1]),
                        static_cast<uint8_t>(page[2]), instance1, instance2};
  Write(r, sizeof r);
}

void cFormWriter::EndPage() {
  char* page = PageCode();
  if (!stream_ || !page || page[0] == 0 || !Reserve(1)) return;
  const uint8_t end = kTagPageEnd;
  Write(&end, 1);
  // Cleared only once room for the end mark was granted; after a refusal the page still counts as
  // open.
  page[0] = 0;
}

int64_t cFormWriter::PutAmountPair(uint16_t firstField, uint16_t secondField, int64_t amount) {
  PutAmount(firstField, amount);
  return PutAmount(secondField, amount);
}

void cFormWriter::PutDouble(uint16_t field, double value) {
  char text[kDecimalTextSize];
  if (stream_ && FormatDecimalText(value, text, sizeof text)) PutText(field, text, 0);
}

void cFormWriter::PutSIN(uint16_t field, const char* sin, char sep) {
  // Looking one character past the expected length tells a longer text from a fitting one without
  // reading further.
  if (!stream_ || !sin || strnlen(sin, kSinTextLength + 1) != kSinTextLength) return;
  if (std::strcmp(sin, "999-999-999") == 0 || std::strcmp(sin, "000-000-000") == 0) return;
  char text[kSinTextLength + 1];
  // Copies 12 bytes, the NUL included. With a blank as sep, "123-456-789" becomes "123 456 789".
  std::memcpy(text, sin, sizeof text);
  text[3] = sep;
  text[7] = sep;
  PutText(field, text, 0);
}

// ---- cRecordWriter ----

cRecordWriter::cRecordWriter() : cFormWriter(new cPrintQueueStream()) {}

void cRecordWriter::BeginGroup(uint32_t group) {
  if (!Reserve(5)) return;
  if (openGroup_ != 0) EndGroup(openGroup_);
  // The bytes not set here stay 0, so the record ends in two zero bytes after the low 16 bits of
  // group.
  uint8_t r[5] = {kTagGroupStart};
  Put16(r + 1, static_cast<uint16_t>(group));
  Write(r, sizeof r);
  openGroup_ = group;
}

// Groups do not nest, so the number is ignored and the mark ends whichever group is open.
void cRecordWriter::EndGroup(uint32_t /*group*/) {
  if (!Reserve(1)) return;
  const uint8_t end = kTagGroupEnd;
  Write(&end, 1);
  openGroup_ = 0;
}

int64_t cRecordWriter::PutAmount(uint16_t field, int64_t amount) {
  if (IsAmountMarker(amount)) return 0;
  uint8_t r[11];
  Put16(r + 1, field);
  if (FitsAmountRecord32(amount)) {
    if (!Reserve(7)) return amount;
    r[0] = kTagAmount32;
    const uint32_t v = static_cast<uint32_t>(static_cast<int32_t>(amount));
    // Low byte first: 300 gives 44, 1, 0, 0, and -2 gives 254, 255, 255, 255.
    for (int i = 0; i < 4; ++i) r[3 + i] = static_cast<uint8_t>(v >> (8 * i));
    Write(r, 7);
  } else {
    if (!Reserve(11)) return amount;
    r[0] = kTagAmount64;
    const uint64_t v = static_cast<uint64_t>(amount);
    for (int i = 0; i < 8; ++i) r[3 + i] = static_cast<uint8_t>(v >> (8 * i));
    Write(r, 11);
  }
  return amount;
}

int64_t cRecordWriter::PutAmountIf(uint16_t field, int64_t amount, uint32_t flags) {
  if (amount == 0 || ((flags & kFlagNegativeAllowed) == 0 && amount <= 0)) return 0;
  return PutAmount(field, amount);
}

int64_t cRecordWriter::PutAmountEx(uint16_t field, int64_t amount, uint32_t /*flags*/, int32_t /*extra*/) {
  return PutAmount(field, amount);
}

uint32_t cRecordWriter::PutText(uint16_t field, const char* text, uint32_t length) {
  if (!text) return 0;
  // Never past the text's end, whatever length was given.
  const size_t n = length == 0 ? std::strlen(text) : strnlen(text, length);
  // The 4 extra bytes are the tag, the field number and the NUL, so "ABC" takes 7. A text above
  // the limit is refused whole, not cut.
  if (n == 0 || n > kHeaderedBufferLimit || !Reserve(static_cast<uint32_t>(n) + 4)) return 0;
  uint8_t head[3] = {kTagText};
  Put16(head + 1, field);
  const uint8_t nul = 0;
  // The room for all three pieces was reserved above, so the record is not left half written.
  Write(head, sizeof head);
  Write(text, static_cast<uint32_t>(n));
  Write(&nul, 1);
  return static_cast<uint32_t>(n);
}

int32_t cRecordWriter::PutInt(uint16_t field, int32_t value) {
  if (!Reserve(5)) return 0;
  uint8_t r[5] = {kTagSmallNumber};
  Put16(r + 1, field);
  // Only the low 16 bits are stored: 70000 is written as 4464, yet the caller gets 70000 back.
  Put16(r + 3, static_cast<uint16_t>(value));
  Write(r, sizeof r);
  return value;
}

void cRecordWriter::PutMark(uint16_t field) {
  if (!Reserve(3)) return;
  uint8_t r[3] = {kTagMark};
  Put16(r + 1, field);
  Write(r, sizeof r);
}

void cRecordWriter::PutCode(uint16_t field, const char* code) {
  if (!Reserve(5)) return;
  // Takes exactly two characters, neither of them blank; any other code writes nothing, though
  // room may already have been made.
  if (!code || strnlen(code, 3) != 2 || code[0] == ' ' || code[1] == ' ') return;
  uint8_t r[5] = {kTagCode};
  Put16(r + 1, field);
  r[3] = static_cast<uint8_t>(code[0]);
  r[4] = static_cast<uint8_t>(code[1]);
  Write(r, sizeof r);
}

// Shared by both coded forms, which differ only in the tag; three 16-bit numbers follow it.
void cRecordWriter::PutCodedRecord(uint8_t tag, uint16_t field, uint16_t list, uint16_t code) {
  if (!Reserve(7)) return;
  uint8_t r[7] = {tag};
  Put16(r + 1, field);
  Put16(r + 3, list);
  Put16(r + 5, code);
  Write(r, sizeof r);
}

void cRecordWriter::PutCoded(uint16_t field, uint16_t list, uint16_t code) {
  PutCodedRecord(kTagCoded, field, list, code);
}

void cRecordWriter::PutCoded2(uint16_t field, uint16_t list, uint16_t code) {
  PutCodedRecord(kTagCoded2, field, list, code);
}

uintptr_t cRecordWriter::SetState(uintptr_t) { return 0; }
uintptr_t cRecordWriter::GetState() { return 0; }
int32_t cRecordWriter::WriteSegment(int32_t, const char* const*, uint32_t) { return 0; }
bool cRecordWriter::WriteTiaText(const char*, const char*, uint32_t) { return false; }
int64_t cRecordWriter::WriteTiaNumber(const char*, int64_t, const char*) { return 0; }
int64_t cRecordWriter::WriteTiaNonZero(const char*, int64_t, const char*) { return 0; }

// ---- The person's class writers ----

cFormWriter* ActiveFormWriter() {
  const cClientCtx* ctx = CurrentRecord().clientCtx;
  // writerSlot points at a writer pointer that is read anew at each call, so a switch of the
  // active writer shows at the next call.
  return ctx && ctx->writerSlot ? *ctx->writerSlot : nullptr;
}

cFormWriter* PersonRecordWriter() {
  const cClientCtx* ctx = CurrentRecord().clientCtx;
  return ctx ? ctx->recordWriter : nullptr;
}
