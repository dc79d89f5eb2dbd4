#include "output/efile/x12writer.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "person/personslots.h"
#include "common/eventlog.h"
#include "output/efile/fixedrecord.h"
#include "output/efile/tiafields.h"
#include "output/efile/x12segment.h"
#include "output/efile/x12state.h"

namespace {

constexpr int32_t kFederalCodeDigits = 3;
constexpr int32_t kUnpadded = 0;

// The segment edit records in a client document (see x12segment.cpp).
constexpr int32_t kSectionEditRecords = 19;
constexpr uint16_t kVarEditAction = 14228;
constexpr int kSlotEfileOV = 1;
constexpr int kSlotEditData = 0;

// The characters an element of WriteTiaText keeps: visible ASCII but "*",
// "^" and "`", and the Latin-1 letters and signs from 161 but a few marks.
bool KeptInTiaText(unsigned char c) {
  if (c >= 33 && c <= 126) return c != '*' && c != '^' && c != '`';
  if (c >= 161) return c != 168 && c != 170 && c != 172 && c != 173 && c != 180 && c != 183 && c != 184;
  return false;
}

const char* Prefix() { return TiaCodePrefix ? TiaCodePrefix : ""; }

// The person record whose client context is context, or null.
const PersonRecord* PersonOfContext(const cClientCtx* context) {
  for (const PersonRecord& p : PersonSlots)
    if (context && p.clientCtx == context) return &p;
  return nullptr;
}

}  // namespace

// The writer's document, listing writer and stream as an emission target.
class cX12Writer::Target : public cX12Target {
 public:
  explicit Target(cX12Writer& writer) : w_(writer) {}
  void ReadEditRecords(int64_t number, std::vector<X12EditRecord>* records) override;
  uint32_t Store(uint32_t number, const char* text, bool store, bool listText, bool listNumber,
                 const char* tag) override;

 private:
  // Converts the length characters of text (which has room for one more)
  // as the stored copy, ends them with the terminator and stores them.
  uint32_t StoreConverted(char* text, size_t length);
  // Appends size bytes to the stream; the stored size, or 0 when there was
  // no room (the transmission then fails).
  uint32_t StoreText(const char* text, size_t size);

  cX12Writer& w_;
};

void cX12Writer::Target::ReadEditRecords(int64_t number, std::vector<X12EditRecord>* records) {
  cClientDocBase* doc = w_.context_ ? w_.context_->document : nullptr;
  if (!doc) return;
  // The input loading counted the person's sections: a person without edit
  // records is not searched at every segment.
  const PersonRecord* person = PersonOfContext(w_.context_);
  if (person && person->sectionCounts[kSectionEditRecords] == 0) return;
  // The records are read in a frame of their own, so that the caller's
  // position in the document and its current item stay as they were.
  const FieldValue item = *doc->CurrentItem();
  const bool pushed = doc->PushFrame();
  for (int32_t mode = kFindSectionFirst; doc->FindSection(kSectionEditRecords, mode); mode = 0) {
    const int32_t* integers = doc->SectionIntegers();
    const char** texts = doc->SectionTexts();
    if (!integers || !texts || !EditRecordApplies(integers[kSlotEfileOV], w_.federal_)) continue;
    const char* data = texts[kSlotEditData];
    if (!doc->FindField(kVarEditAction, kFindRestart | kFindInSection)) continue;
    const FieldValue* action = doc->CurrentItem();
    if (action->integer != number) continue;
    X12EditRecord r{action->companionInteger, data ? data : ""};
    CleanEditRecordText(r.data);
    records->push_back(std::move(r));
  }
  if (pushed) doc->PopFrame();
  *doc->CurrentItem() = item;
}

uint32_t cX12Writer::Target::Store(uint32_t number, const char* text, bool store, bool listText, bool listNumber,
                                   const char* tag) {
  if (!text) text = "";
  cFormWriter* listing = w_.context_ ? w_.context_->recordWriter : nullptr;
  if (ListX12Segments == 0 || !listing) {
    // Nothing is listed: only the stored copy is made and converted, on the
    // stack when it is a composed segment (an edit record's text may be
    // longer), with room for the terminator.
    if (!store || X12StoreFailed != 0) return 0;
    const size_t length = std::strlen(text);
    if (length < kX12ComposedRoom) {
      char local[kX12ComposedRoom + 1];
      std::memcpy(local, text, length + 1);
      return StoreConverted(local, length);
    }
    std::string copy(text, length + 1);
    return StoreConverted(copy.data(), length);
  }
  std::string stored = text;
  {
    std::string listed = stored;
    ConvertX12Copies(w_.federal_, &listed, &stored);
    if (listNumber) listing->PutInt(kListFieldNumber, static_cast<int32_t>(number + 1));
    if (listText) {
      const uint16_t field = ListFieldOfTag(tag);
      if (ListedAsCode(listed)) {
        listing->PutCode(field, "BY");
      } else {
        listing->PutText(field, listed.c_str(), 0);
      }
    }
    if (tag) listing->PutCode(kListFieldTag, tag);
  }
  if (!store || X12StoreFailed != 0) return 0;
  stored.push_back(kX12SegmentTerminator);
  return StoreText(stored.data(), stored.size());
}

uint32_t cX12Writer::Target::StoreConverted(char* text, size_t length) {
  ConvertStoredX12Text(w_.federal_, text, length);
  text[length] = kX12SegmentTerminator;
  return StoreText(text, length + 1);
}

uint32_t cX12Writer::Target::StoreText(const char* text, size_t size) { return w_.StoreBytes(text, size); }

uint32_t cX12Writer::StoreBytes(const char* text, size_t size) {
  const auto n = static_cast<uint32_t>(size);
  if (!Reserve(n)) {
    X12StoreFailed = 1;
    EventLog("X12 segment not stored: transmission failed");
    return 0;
  }
  Write(text, n);
  return n;
}

cX12Writer::cX12Writer(cClientCtx* context, bool federal)
    : cFormWriter(new cPrintQueueStream()), context_(context), federal_(federal), code_{} {}

void cX12Writer::BeginPage(const char code[3], uint8_t, uint8_t) {
  char* page = PageCode();
  if (!code || !page) return;
  std::memset(page, 0, 4);
  std::memcpy(page, code, strnlen(code, 3));
}

void cX12Writer::EndPage() {
  if (char* page = PageCode()) page[0] = 0;
}

void cX12Writer::BeginGroup(uint32_t) {}
void cX12Writer::EndGroup(uint32_t) {}

int64_t cX12Writer::AmountElement(uint16_t field, int64_t value, uint32_t flags) {
  const TiaAmountValue a = MakeTiaAmountValue(value, flags, federal_);
  switch (a.outcome) {
    case TiaAmountValue::kLeftOut: return 0;
    case TiaAmountValue::kNegativeRefused:
      if (context_) context_->AddCount(kContextFederalReasons, kEfileReasonNegativeAmount);
      return 0;
    case TiaAmountValue::kOverWidth: GetErrorLog()->LogNumber(kErrorTiaWidth); return 0;
    case TiaAmountValue::kWrite: break;
  }
  const char* prefix = (flags & kFlagPrefixT) ? "T" : Prefix();
  char segment[kTiaAmountSegmentRoom];
  const int length = ComposeTiaAmountSegment(segment, prefix, field, federal_, a);
  if (length >= 0) {
    WritePlainSegment(segment, static_cast<size_t>(length));
  } else {
    FormatTiaCode(code_, sizeof code_, prefix, field, federal_ ? kFederalCodeDigits : kUnpadded);
    if (federal_) {
      const char* elements[] = {code_, a.amountText, a.wholeText};
      WriteSegment(kSegTIA, elements, 3);
    } else {
      const char* elements[] = {code_, a.whole ? a.wholeText : a.amountText};
      WriteSegment(kSegTIA, elements, 2);
    }
  }
  if (OpenFixedRecord && !OpenFixedRecord->Suspended()) OpenFixedRecord->PutAmountItem(field, a.units, a.negative);
  return a.result;
}

int64_t cX12Writer::PutAmountPair(uint16_t firstField, uint16_t, int64_t amount) { return PutAmount(firstField, amount); }

int64_t cX12Writer::PutAmount(uint16_t field, int64_t amount) { return AmountElement(field, amount, 0); }

int64_t cX12Writer::PutAmountIf(uint16_t field, int64_t amount, uint32_t flags) {
  if (amount == 0 || (amount < 0 && (flags & kFlagNegativeAllowed) == 0)) return 0;
  return AmountElement(field, amount, flags);
}

int64_t cX12Writer::PutAmountEx(uint16_t field, int64_t amount, uint32_t flags, int32_t) {
  return AmountElement(field, amount, flags);
}

uint32_t cX12Writer::PutText(uint16_t, const char*, uint32_t) { return 0; }

int32_t cX12Writer::PutInt(uint16_t field, int32_t value) {
  return static_cast<int32_t>(AmountElement(field, value, kFlagWholeNumber));
}

void cX12Writer::PutMark(uint16_t field) { AmountElement(field, 1, kFlagWholeNumber); }

void cX12Writer::PutCode(uint16_t, const char*) {}
void cX12Writer::PutCoded(uint16_t, uint16_t, uint16_t) {}
void cX12Writer::PutCoded2(uint16_t, uint16_t, uint16_t) {}

uintptr_t cX12Writer::SetState(uintptr_t state) {
  const uintptr_t previous = GetState();
  TiaCodePrefix = reinterpret_cast<const char*>(state);
  return previous;
}

uintptr_t cX12Writer::GetState() { return reinterpret_cast<uintptr_t>(TiaCodePrefix); }

int32_t cX12Writer::WriteSegment(int32_t segment, const char* const* elements, uint32_t count) {
  // Composed on the stack: a segment is short, and its emission copies it.
  char text[kX12ComposedRoom];
  if (!stream_ || ComposeX12SegmentInto(segment, elements, count, text) < 0) return 1;
  Target target(*this);
  EmitX12SegmentTo(target, &X12SegmentCount, text, kEmitEditRecords | kEmitStore);
  return X12StoreFailed != 0 ? 1 : 0;
}

int32_t cX12Writer::WritePlainSegment(char* text, size_t length) {
  if (!stream_) return 1;
  const PersonRecord* person = PersonOfContext(context_);
  const bool noDocument = !context_ || !context_->document;
  const bool listed = ListX12Segments != 0 && context_ && context_->recordWriter;
  if (listed || !(noDocument || (person && person->sectionCounts[kSectionEditRecords] == 0))) {
    Target target(*this);
    EmitX12SegmentTo(target, &X12SegmentCount, text, kEmitEditRecords | kEmitStore);
    return X12StoreFailed != 0 ? 1 : 0;
  }
  // Neither listed nor aimed at by an edit record: the emission comes down
  // to the store, and a plain text needs no conversion, so it is stored
  // where it was composed.  (The channels that number every segment start
  // the envelope's count again, as the emission does.)
  if (FilingChannel == 1 || FilingChannel == 4) EnvelopeSegmentCount = 0;
  if (X12StoreFailed != 0) return 1;
  text[length] = kX12SegmentTerminator;
  if (StoreBytes(text, length + 1) != 0) ++X12SegmentCount;
  return X12StoreFailed != 0 ? 1 : 0;
}

bool cX12Writer::WriteTiaText(const char* code, const char* text, uint32_t size) {
  // Size 0 leaves no room even for the NUL: nothing to write.
  if (!code || !text || code[0] == 0 || text[0] == 0 || size == 0) return false;
  std::string cleaned(text, strnlen(text, size - 1));
  for (char& c : cleaned)
    if (!KeptInTiaText(static_cast<unsigned char>(c))) c = ' ';
  const std::string tia01 = std::string(Prefix()) + code;
  const char* elements[] = {tia01.c_str(), "", cleaned.c_str()};
  return WriteSegment(kSegTIA, elements, 3) == 0;
}

int64_t cX12Writer::WriteTiaNumber(const char* code, int64_t value, const char* extra) {
  const std::string tia01 = std::string(Prefix()) + (code ? code : "");
  char number[24] = "";
  if (value != 0) std::snprintf(number, sizeof number, "%" PRId64, value);
  const char* elements[] = {tia01.c_str(), number, extra ? extra : ""};
  WriteSegment(kSegTIA, elements, 3);
  return value;
}

int64_t cX12Writer::WriteTiaNonZero(const char* code, int64_t value, const char* extra) {
  return value == 0 ? 0 : WriteTiaNumber(code, value, extra);
}

// ---- The person's X12 writer ----

cFormWriter* MakeX12Writer(bool federal) { return new cX12Writer(CurrentRecord().clientCtx, federal); }
