// The four output slots.  Everything the engine stores for a client (the
// printed forms of a return, an e-filing transmission, the bar-code data, the
// results analysis page and the errors and warnings page) is built in one of
// them and stored through the flat-data library when the slot is closed.
//
// A print queue that outgrows its buffer is stored chunk by chunk: chunk k as
// record 1100 + k (k = 0..9), each with a record header in front (164 bytes
// for chunk 0, 100 for the others), the continuation byte of each header
// naming the next chunk and the last chunk ending with the byte 0xE2.  Other
// buffers grow in place when they fill.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

// Buffer kinds.
inline constexpr uint32_t kSlotPrintQueue = 0;
inline constexpr uint32_t kSlotEfile = 1;
inline constexpr uint32_t kSlotResultsPage = 2;
inline constexpr uint32_t kSlotErrorsPage = 3;
inline constexpr uint32_t kSlotBarcode = 5;

inline constexpr int32_t kOutputSlotCount = 4;

// Sizes asked for at open, and the least size accepted.
inline constexpr uint32_t kPrintQueueSize = 65535;
inline constexpr uint32_t kPageBufferSize = 24000;  // kinds 1, 2 and 3
inline constexpr uint32_t kSlotMinimumSize = 16384;

// Room kept for the record header in front of the records.
inline constexpr uint32_t kHeaderRoom = 100;
inline constexpr uint32_t kFirstHeaderRoom = 164;  // chunk 0 of a print queue

// Largest sizes a buffer may grow to: buffers stored with a header carry
// their length in 16 bits; the pages stored without one may grow further.
inline constexpr uint32_t kHeaderedBufferLimit = 65535;
inline constexpr uint32_t kPageBufferLimit = 4u << 20;

// Print-record tags that close a page and a print queue.
inline constexpr uint8_t kTagPageEnd = 0xEF;
inline constexpr uint8_t kTagEndOfStream = 0xE2;

// Internal error: a writer was called while no output slot is current.
inline constexpr int32_t kErrorNoOutputSlot = 641;

struct OutputSlot {
  uint32_t clientNumber;    // key of the stored records; 0 marks a free slot
  uint32_t kind;            // kSlot...
  uint32_t writePosition;   // offset of the next byte to write
  uint32_t savedDataStart;  // start of the bytes stored without header
  uint32_t capacity;        // size of the buffer
  uint32_t fileId;          // AccessDB3 file id of the first record
  // Owned; zero-filled when obtained and after every store.  Writers write
  // only below writePosition (appending moves it on), so that the bytes
  // beyond it and the header room are known to be zero.
  uint8_t* buffer;
  char pageCode[4];         // code of the open page and a NUL; first byte 0: none open
  uint8_t chunk;            // print queues: 0..9
  uint8_t overflow;         // set when a print queue has no chunk left
  uint32_t serial;          // which opening the slot holds (see OutputSlotRef)
};
static_assert(std::is_trivially_copyable_v<OutputSlot>, "slots are cleared by zero fill");

extern OutputSlot OutputSlots[kOutputSlotCount];

// Index (0..3) of the slot the writers use; -1 for none.
extern int32_t CurrentOutputSlot;

// Clears all four slots (a buffer still held is released without being
// stored) and sets CurrentOutputSlot to -1; returns 0.
int32_t ClearOutputSlots();

// Takes the first free slot, obtains its buffer and makes it current.  A
// print queue gives a new record writer, an e-file slot its X12 writer, to
// the current person's client context (a person without one gets none).
// Returns the slot index, or -1 when no slot or no memory.
int32_t OpenOutputSlot(uint32_t clientNumber, uint32_t kind, uint32_t fileId);

// Makes slot current (-1 selects none) and points the active-writer
// reference of the current person's client context at the writer the output
// mode uses (the X12 writer in mode 1, else the record writer).  A free slot or an
// index outside 0..3 changes nothing and returns -1.
int32_t SelectOutputSlot(int32_t slot);

// 0 when slot is 0..3 and in use, else 1; an index outside 0..3 is logged as
// "Too many print buffers" when log is not 0.
int32_t CheckOutputSlot(int32_t slot, int32_t log);

// Appends count raw bytes to slot; 0, or 1 when no room could be made.
int32_t AppendOutputBytes(int32_t slot, const void* bytes, uint32_t count);

// Makes room in a full buffer; 1 when the writer may go on, 0 otherwise.  A
// print queue stores its buffer as a continued chunk; past its tenth chunk
// the process ends with -1.  Any other buffer grows to hold at least needed
// more bytes, within its limit.
int32_t ExtendPQ(int32_t slot, uint32_t needed = 0);

// Stores the buffer as one record (final: the record that closes it) and
// empties the buffer; returns 0.
int32_t SaveOutputSlot(int32_t slot, int32_t final);

// Writes the record header into the first 100 bytes of buffer (164 for
// chunk 0 of a print queue), within bufferSize.  0 when written; 1 when the
// client number is neither person's (logged) or the person has no client
// data, or the buffer is too small.
int32_t T1PrintHeader(uint8_t* buffer, uint32_t bufferSize, uint32_t clientNumber, uint16_t recordLength,
                      uint8_t overflow, uint8_t chunk, uint8_t continuation, uint32_t kind);

// With save, completes the buffer (a print queue ends its open page and gets
// 0xE2, a page buffer a NUL) and stores it; then frees the slot.  Afterwards
// no slot is current.  Returns 0.
int32_t CloseOutputSlot(int32_t slot, int32_t save);

// Discards the buffer's contents and stores an empty record in place of what
// an earlier store left (for a print queue the head of its chain, 1100).
// 0, or -1 when the slot is free or invalid.
int32_t EmptySlotRecord(int32_t slot);

// Discards the buffer's contents and starts the print queue again from a
// fresh chunk 0; a head already stored is emptied.  0, or -1 when the slot is
// free or invalid.
int32_t ResetPrintQueue(int32_t slot);

// True when slot is 0..3 and in use (CheckOutputSlot without its log line).
// This and the small accessors below are inline: the writers call them for
// every record.
inline bool OutputSlotInUse(int32_t slot) {
  return slot >= 0 && slot < kOutputSlotCount && OutputSlots[slot].clientNumber != 0 &&
         OutputSlots[slot].buffer != nullptr;
}

// The current slot when one is selected and open; null otherwise.
inline OutputSlot* CurrentSlotOrNull() {
  return OutputSlotInUse(CurrentOutputSlot) ? &OutputSlots[CurrentOutputSlot] : nullptr;
}

// Makes room for margin more bytes behind the write position of slot,
// calling ExtendPQ when they do not fit.  True when they fit afterwards.
// The usual case, room enough, is answered inline: the page writers ask
// before every record.
bool ReserveSlotRoomSlow(int32_t slot, uint32_t margin);
inline bool ReserveSlotRoom(int32_t slot, uint32_t margin) {
  if (OutputSlotInUse(slot) &&
      static_cast<uint64_t>(OutputSlots[slot].writePosition) + margin <= OutputSlots[slot].capacity)
    return true;
  return ReserveSlotRoomSlow(slot, margin);
}

// The room test of the class writers' stream: count more bytes and 20
// spare, making room as ExtendPQ does (with the log lines of the class
// path).  True when they fit afterwards.
bool ReserveStreamRoom(int32_t slot, uint32_t count);

// Copies count bytes at the write position when they fit; false otherwise.
inline bool PutSlotBytes(OutputSlot& s, const void* bytes, uint32_t count) {
  if (!s.buffer || static_cast<uint64_t>(s.writePosition) + count > s.capacity) return false;
  if (count > 0) std::memcpy(s.buffer + s.writePosition, bytes, count);
  s.writePosition += count;
  return true;
}

// A reference to one opening of a slot: it stops resolving once that slot is
// closed, even when the slot is opened again for another buffer.
struct OutputSlotRef {
  int32_t slot;
  uint32_t serial;
};
OutputSlotRef CurrentSlotRef();
inline OutputSlot* ResolveSlotRef(const OutputSlotRef& ref) {
  return OutputSlotInUse(ref.slot) && OutputSlots[ref.slot].serial == ref.serial ? &OutputSlots[ref.slot] : nullptr;
}
