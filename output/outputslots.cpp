#include "output/outputslots.h"

#include <cstdio>
#include <cstring>

#include "clientdata/clientctx.h"
#include "clientdata/family.h"
#include "clientdata/flataccess.h"
#include "common/engineprocess.h"
#include "common/eventlog.h"
#include "common/settings.h"
#include "output/efile/x12state.h"
#include "output/formwriter.h"
#include "output/idfields.h"
#include "output/outputmode.h"
#include "output/pagewriter.h"
#include "output/yearvalues.h"
#include "person/personslots.h"

OutputSlot OutputSlots[kOutputSlotCount];
int32_t CurrentOutputSlot = -1;

namespace {

// Each opening gets a new serial, so that a reference to an earlier opening
// of the same slot no longer resolves.
uint32_t g_lastSerial = 0;

// Header fields (offsets in the stored record).
constexpr uint32_t kHdrClient = 0;
constexpr uint32_t kHdrLastName = 8;
constexpr uint32_t kHdrLastNameSize = 30;
constexpr uint32_t kHdrFirstName = 38;
constexpr uint32_t kHdrFirstNameSize = 28;
constexpr uint32_t kHdrFlags = 70;
constexpr uint32_t kHdrLength = 72;
constexpr uint32_t kHdrQuebecState = 74;
constexpr uint32_t kHdrFederalState = 75;
constexpr uint32_t kHdrVersion = 76;
constexpr uint32_t kHdrSin = 78;
constexpr uint32_t kHdrSinSize = 11;
constexpr uint32_t kHdrLanguage = 89;
constexpr uint32_t kHdrRunClock = 90;
constexpr uint32_t kHdrPlanLetter = 94;
constexpr uint32_t kHdrOverflow = 95;
constexpr uint32_t kHdrRecordLength = 96;
constexpr uint32_t kHdrContinuation = 98;
constexpr uint32_t kHdrPlanTitle = 100;
constexpr uint32_t kHdrPlanTitleSize = 40;
constexpr uint32_t kHdrClientCode = 140;
constexpr uint32_t kHdrClientCodeSize = 22;
constexpr uint32_t kHdrEdition = 162;

constexpr uint16_t kHeaderAlways = 0x10;
constexpr uint16_t kHeaderYearNotSupported = 0x08;
constexpr uint16_t kHeaderStatusOrBankrupt = 0x04;
constexpr uint32_t kStatusChanged = 2;

// A buffer whose write position is not beyond its threshold and three more
// bytes holds nothing worth storing: 100 for most buffers, 167 for chunk 0
// of a print queue, so that a queue of its header and the end-of-stream byte
// (165 bytes) is not stored while one empty page (172 bytes) is.
constexpr uint32_t kStoreThresholdSlack = 3;
constexpr uint32_t kFirstChunkThreshold = 167;

void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Copies at most size bytes of text (a null text is empty); the rest stays 0.
void PutField(uint8_t* p, const char* text, uint32_t size) {
  if (!text) return;
  std::memcpy(p, text, strnlen(text, size));
}

bool IsPrintQueue(const OutputSlot& s) { return s.fileId == static_cast<uint32_t>(kFilePrintQueue); }

// Page buffers stored without header from their start mark.
bool IsPageBuffer(const OutputSlot& s) {
  return s.fileId == static_cast<uint32_t>(kFileResultsPage) || s.fileId == static_cast<uint32_t>(kFileErrorsPage);
}

bool StoredWithoutHeader(const OutputSlot& s) {
  if (IsPageBuffer(s)) return true;
  const bool efile =
      s.fileId == static_cast<uint32_t>(kFileFederalEfile) || s.fileId == static_cast<uint32_t>(kFileQuebecEfile);
  return efile && (FilingChannel == 3 || FilingChannel == 5);
}

uint32_t FreshWritePosition(const OutputSlot& s) {
  return s.kind == kSlotPrintQueue ? kFirstHeaderRoom : kHeaderRoom;
}

bool Usable(int32_t slot) { return OutputSlotInUse(slot); }

// The bytes of the buffer that may be nonzero: the writers write only below
// the write position, which grows until the buffer is emptied, and the record
// header takes at most the first 164 bytes; everything beyond is still zero.
uint32_t UsedExtent(const OutputSlot& s) {
  const uint32_t used = s.writePosition > kFirstHeaderRoom ? s.writePosition : kFirstHeaderRoom;
  return used < s.capacity ? used : s.capacity;
}

// Empties the buffer by clearing only the part that was used (saves clearing
// up to 64 kB after every store).
void ClearUsed(OutputSlot& s) { std::memset(s.buffer, 0, UsedExtent(s)); }

// Gives the slot's block up.  A block no larger than an opening asks for is
// kept for the next opening of its size (which then takes it without a
// calloc clearing all of it); a page grown beyond that is freed, so that no
// large block is held for nothing.
void ReleaseBuffer(OutputSlot& s) {
  if (s.capacity <= kPrintQueueSize) {
    RecycleBlock(s.buffer, s.capacity, UsedExtent(s));
  } else {
    FreeBlock(s.buffer);
  }
}

// Points the current person's active-writer reference at the writer the
// output mode uses: the X12 writer in mode 1, the record writer otherwise.
void BindActiveWriter() {
  cClientCtx* ctx = CurrentRecord().clientCtx;
  if (ctx) ctx->writerSlot = OutputMode == kModeX12 ? &ctx->x12Writer : &ctx->recordWriter;
}

void LogExtend(uint32_t fileId, const char* outcome, bool throughErrorLog) {
  char line[48];
  std::snprintf(line, sizeof line, "ExtendPQ-%d-%s", static_cast<int>(fileId), outcome);
  if (throughErrorLog) {
    GetErrorLog()->Log(line);
  } else {
    EventLog(line);
  }
}

// Grows a buffer other than a print queue so that needed more bytes fit
// behind the write position, doubling it where its limit allows.
bool GrowBuffer(OutputSlot& s, uint32_t needed) {
  const uint64_t limit = IsPageBuffer(s) ? kPageBufferLimit : kHeaderedBufferLimit;
  const uint64_t least = static_cast<uint64_t>(s.writePosition) + needed;
  if (least > limit || least <= s.capacity) return least <= s.capacity;
  uint64_t size = static_cast<uint64_t>(s.capacity) * 2;
  if (size < least) size = least;
  if (size > limit) size = limit;
  uint32_t obtained = 0;
  auto* block = static_cast<uint8_t*>(
      AllocBlock(static_cast<uint32_t>(size), static_cast<uint32_t>(least), &obtained, 0));
  if (!block) return false;
  std::memcpy(block, s.buffer, s.writePosition);
  ReleaseBuffer(s);
  s.buffer = block;
  s.capacity = obtained;
  return true;
}

// Stores the slot's buffer as one record and empties it.  logHeader: a
// refused header is also logged as "Unable to create print header".
void StoreBuffer(OutputSlot& s, bool final, bool logHeader) {
  const uint32_t threshold = IsPrintQueue(s) && s.chunk == 0 ? kFirstChunkThreshold : kHeaderRoom;
  // Every chunk of a split print queue is stored, however little it holds:
  // a continued chunk (the head too, when a record too long for the room
  // behind its header split the queue) names the next one, and the last is
  // named by the one before it.
  const bool chainLink = IsPrintQueue(s) && (s.chunk > 0 || !final);
  if (s.writePosition > threshold + kStoreThresholdSlack || chainLink) {
    const uint8_t continuation = final ? 0 : static_cast<uint8_t>(s.chunk + 1);
    const int32_t recordId = static_cast<int32_t>(s.fileId + s.chunk);
    if (StoredWithoutHeader(s)) {
      if (s.writePosition > s.savedDataStart) {
        uint32_t size = s.writePosition - s.savedDataStart;
        AccessDB3(kFlatStore, recordId, s.buffer + s.savedDataStart, &size, s.clientNumber, PlanNumber);
      }
    } else {
      if (T1PrintHeader(s.buffer, s.capacity, s.clientNumber, static_cast<uint16_t>(s.writePosition), s.overflow,
                        s.chunk, continuation, s.kind) != 0) {
        // The header room stays zero: the writers never write there.
        if (logHeader) EventLog("Unable to create print header");
      }
      uint32_t size = s.writePosition;
      AccessDB3(kFlatStore, recordId, s.buffer, &size, s.clientNumber, PlanNumber);
    }
  }
  ClearUsed(s);
  s.writePosition = kHeaderRoom;
}

// Makes room in slot s for needed bytes; the two growth paths differ only in
// their log lines.  Ends the process when a print queue has no chunk left.
bool Extend(int32_t slot, uint32_t needed, bool classPath) {
  OutputSlot& s = OutputSlots[slot];
  const char* fail = classPath ? "Fail" : "fail";
  if (IsPrintQueue(s)) {
    // A record that cannot fit even an empty chunk is dropped without
    // splitting the queue for nothing.
    if (static_cast<uint64_t>(kHeaderRoom) + needed > s.capacity) return false;
    if (s.chunk < kPrintQueueChunks - 1) {
      StoreBuffer(s, false, !classPath);
      ++s.chunk;
      LogExtend(s.fileId, "OK", classPath);
      return true;
    }
    s.overflow = 1;
    LogExtend(s.fileId, fail, classPath);
    ExitEngine(kExitFailure);
  }
  if (GrowBuffer(s, needed)) return true;
  LogExtend(s.fileId, fail, classPath);
  return false;
}

}  // namespace

int32_t ClearOutputSlots() {
  for (OutputSlot& s : OutputSlots) {
    FreeBlock(s.buffer);
    std::memset(&s, 0, sizeof s);
  }
  CurrentOutputSlot = -1;
  return 0;
}

int32_t CheckOutputSlot(int32_t slot, int32_t log) {
  if (slot < 0 || slot >= kOutputSlotCount) {
    if (log != 0) EventLog("Too many print buffers");
    return 1;
  }
  return OutputSlots[slot].clientNumber != 0 && OutputSlots[slot].buffer ? 0 : 1;
}

int32_t SelectOutputSlot(int32_t slot) {
  if (slot != -1 && CheckOutputSlot(slot, 1) != 0) return -1;
  CurrentOutputSlot = slot;
  if (slot != -1) BindActiveWriter();
  return CurrentOutputSlot;
}

int32_t OpenOutputSlot(uint32_t clientNumber, uint32_t kind, uint32_t fileId) {
  int32_t slot = -1;
  for (int32_t i = 0; i < kOutputSlotCount; ++i) {
    if (OutputSlots[i].clientNumber == 0) {
      slot = i;
      break;
    }
  }
  // A client number of 0 would leave the slot looking free.
  if (slot < 0 || clientNumber == 0) return -1;
  const bool page = kind == kSlotEfile || kind == kSlotResultsPage || kind == kSlotErrorsPage;
  uint32_t obtained = 0;
  auto* block = static_cast<uint8_t*>(AllocBlock(page ? kPageBufferSize : kPrintQueueSize, kSlotMinimumSize,
                                                 &obtained, 0));
  if (!block) return -1;
  OutputSlot& s = OutputSlots[slot];
  std::memset(&s, 0, sizeof s);
  s.buffer = block;
  s.capacity = obtained;
  s.clientNumber = clientNumber;
  s.kind = kind;
  s.fileId = fileId;
  s.serial = ++g_lastSerial;
  s.writePosition = FreshWritePosition(s);
  const int32_t selected = SelectOutputSlot(slot);
  // The writer of the new slot belongs to the current person's client
  // context; a person without one gets none.
  cClientCtx* ctx = CurrentRecord().clientCtx;
  if (kind == kSlotPrintQueue) {
    ResetPersonPages();
    if (ctx) ctx->SetRecordWriter(new cRecordWriter());
  } else if (kind == kSlotEfile && ctx) {
    ctx->SetX12Writer(MakeX12Writer(fileId == static_cast<uint32_t>(kFileFederalEfile)));
  }
  return selected;
}

int32_t AppendOutputBytes(int32_t slot, const void* bytes, uint32_t count) {
  if (!Usable(slot)) {
    LogErrorNumber(kErrorNoOutputSlot);
    return 1;
  }
  if (!ReserveSlotRoom(slot, count + 20u < count ? count : count + 20u)) return 1;
  return PutSlotBytes(OutputSlots[slot], bytes, count) ? 0 : 1;
}

int32_t ExtendPQ(int32_t slot, uint32_t needed) {
  if (!Usable(slot)) return 0;
  return Extend(slot, needed, false) ? 1 : 0;
}

int32_t SaveOutputSlot(int32_t slot, int32_t final) {
  if (!Usable(slot)) return 0;
  OutputSlot& s = OutputSlots[slot];
  StoreBuffer(s, final != 0, true);
  // The slot goes on in the same chunk: the head of a print queue keeps the
  // room of its longer header, which its next store writes over.
  if (IsPrintQueue(s) && s.chunk == 0) s.writePosition = kFirstHeaderRoom;
  return 0;
}

int32_t T1PrintHeader(uint8_t* buffer, uint32_t bufferSize, uint32_t clientNumber, uint16_t recordLength,
                      uint8_t overflow, uint8_t chunk, uint8_t continuation, uint32_t kind) {
  int person = -1;
  if (clientNumber == PersonSlots[0].clientNumber) {
    person = 0;
  } else if (CoupleFlag != 0 && clientNumber == PersonSlots[1].clientNumber) {
    person = 1;
  }
  if (person < 0) {
    char line[96];
    std::snprintf(line, sizeof line, "T1PrintHeader CliNum=[%d]  icli=[%d][%d]", static_cast<int>(clientNumber),
                  static_cast<int>(PersonSlots[0].clientNumber), static_cast<int>(PersonSlots[1].clientNumber));
    EventLog(line);
    return 1;
  }
  const PersonRecord& p = PersonSlots[person];
  if (!p.pPersDBRec || !p.pPersDBRec->stream) return 1;
  const bool extended = kind == kSlotPrintQueue && chunk == 0;
  const uint32_t length = extended ? kFirstHeaderRoom : kHeaderRoom;
  if (!buffer || bufferSize < length) return 1;

  std::memset(buffer, 0, length);
  Put32(buffer + kHdrClient, clientNumber);
  PutField(buffer + kHdrLastName, PersonIdText(person, kIdTextLastName), kHdrLastNameSize);
  PutField(buffer + kHdrFirstName, PersonIdText(person, kIdTextFirstName), kHdrFirstNameSize);
  uint16_t flags = kHeaderAlways;
  if (OutputYearSupported() == 0) {
    flags |= kHeaderYearNotSupported;
    if (p.status == kStatusChanged || p.IdNumbers[kIdValueBankruptcy] != 0) flags |= kHeaderStatusOrBankrupt;
  }
  Put16(buffer + kHdrFlags, flags);
  Put16(buffer + kHdrLength, static_cast<uint16_t>(length));
  buffer[kHdrQuebecState] = p.EfileState[1];
  buffer[kHdrFederalState] = p.EfileState[0];
  Put16(buffer + kHdrVersion, static_cast<uint16_t>(VersionNumber));
  // The number as eleven characters, blanks when none was given.
  std::memset(buffer + kHdrSin, ' ', kHdrSinSize);
  PutField(buffer + kHdrSin, PersonIdText(person, kIdTextSin), kHdrSinSize);
  buffer[kHdrLanguage] = p.IdNumbers[kIdValueLanguage] == kLanguageFrench ? 'F' : 'E';
  Put32(buffer + kHdrRunClock, static_cast<uint32_t>(RunClock.epochSeconds));
  buffer[kHdrPlanLetter] = static_cast<uint8_t>(PlanLetter != 0 ? PlanLetter : ' ');
  buffer[kHdrOverflow] = overflow != 0 ? 'X' : 0;
  Put16(buffer + kHdrRecordLength, recordLength);
  buffer[kHdrContinuation] = continuation;
  if (extended) {
    // A title that does not fit 39 characters keeps 36 of them and "...".
    const char* title = PersonIdText(person, kIdTextPlanTitle);
    const size_t titleLength = strnlen(title, kHdrPlanTitleSize);
    if (titleLength <= kHdrPlanTitleSize - 1) {
      PutField(buffer + kHdrPlanTitle, title, kHdrPlanTitleSize - 1);
    } else {
      PutField(buffer + kHdrPlanTitle, title, 36);
      std::memcpy(buffer + kHdrPlanTitle + 36, "...", 3);
    }
    // A longer client code is cut to 21 characters and its NUL.
    PutField(buffer + kHdrClientCode, PersonIdText(person, kIdTextClientCode), kHdrClientCodeSize - 1);
    Put16(buffer + kHdrEdition, static_cast<uint16_t>(EditionCode));
  }
  return 0;
}

int32_t CloseOutputSlot(int32_t slot, int32_t save) {
  if (SelectOutputSlot(slot) < 0 || !Usable(slot)) {
    CurrentOutputSlot = -1;
    return 0;
  }
  OutputSlot& s = OutputSlots[slot];
  if (save != 0) {
    if (s.writePosition > kHeaderRoom || s.chunk != 0) {
      if (IsPrintQueue(s)) {
        if (s.pageCode[0] != 0) {
          const uint8_t end = kTagPageEnd;
          if (PutSlotBytes(s, &end, 1)) s.pageCode[0] = 0;
        }
        const uint8_t eos = kTagEndOfStream;
        PutSlotBytes(s, &eos, 1);
      } else if (IsPageBuffer(s)) {
        const uint8_t nul = 0;
        if (!PutSlotBytes(s, &nul, 1) && GrowBuffer(s, 1)) PutSlotBytes(s, &nul, 1);
      }
    }
    StoreBuffer(s, true, true);
  }
  ReleaseBuffer(s);
  std::memset(&s, 0, sizeof s);
  CurrentOutputSlot = -1;
  return 0;
}

int32_t EmptySlotRecord(int32_t slot) {
  if (!Usable(slot)) return -1;
  OutputSlot& s = OutputSlots[slot];
  ClearUsed(s);
  int32_t recordId = static_cast<int32_t>(s.fileId + s.chunk);
  if (IsPrintQueue(s)) {
    // The whole chain goes: the queue starts again from its head.
    recordId = kFilePrintQueue;
    s.chunk = 0;
    s.overflow = 0;
    s.pageCode[0] = 0;
  }
  s.writePosition = FreshWritePosition(s);
  uint32_t size = 0;
  AccessDB3(kFlatStoreEmpty, recordId, nullptr, &size, s.clientNumber, PlanNumber);
  return 0;
}

int32_t ResetPrintQueue(int32_t slot) {
  if (!Usable(slot)) return -1;
  OutputSlot& s = OutputSlots[slot];
  if (IsPrintQueue(s) && s.chunk > 0) {
    // Chunks already stored hold pages now dropped: the head no longer
    // leads to them, and the close rewrites the chain from 1100.
    uint32_t size = 0;
    AccessDB3(kFlatStoreEmpty, kFilePrintQueue, nullptr, &size, s.clientNumber, PlanNumber);
  }
  ClearUsed(s);
  s.chunk = 0;
  s.overflow = 0;
  s.pageCode[0] = 0;
  s.writePosition = FreshWritePosition(s);
  return 0;
}

bool ReserveSlotRoomSlow(int32_t slot, uint32_t margin) {
  if (!Usable(slot)) return false;
  OutputSlot& s = OutputSlots[slot];
  if (static_cast<uint64_t>(s.writePosition) + margin <= s.capacity) return true;
  if (ExtendPQ(slot, margin) == 0) return false;
  return static_cast<uint64_t>(s.writePosition) + margin <= s.capacity;
}

bool ReserveStreamRoom(int32_t slot, uint32_t count) {
  if (!Usable(slot)) return false;
  OutputSlot& s = OutputSlots[slot];
  const uint64_t margin = static_cast<uint64_t>(count) + 20;
  if (s.writePosition + margin <= s.capacity) return true;
  if (margin > UINT32_MAX || !Extend(slot, static_cast<uint32_t>(margin), true)) return false;
  return s.writePosition + margin <= s.capacity;
}

OutputSlotRef CurrentSlotRef() {
  if (!Usable(CurrentOutputSlot)) return OutputSlotRef{-1, 0};
  return OutputSlotRef{CurrentOutputSlot, OutputSlots[CurrentOutputSlot].serial};
}


namespace {

// Selecting a person makes its print queue the current output slot.
void SelectPersonQueue(PersonRecord& person, PersonRecord&) { SelectOutputSlot(person.printQueueSlot); }
const bool kPersonQueueHooked = (SelectPersonOutputHook = SelectPersonQueue, true);

}  // namespace
