// The class form of the page and field writers, for code that holds a writer
// object instead of calling the global routines (the business statements and
// the e-filing bodies): cFormWriter over an owned byte sink (cOutStream),
// cRecordWriter for print records, and cPrintQueueStream, the sink bound to
// one output slot.
//
// Differences from the global writers, kept on purpose: BeginPage does not
// test the quit flag, reserves no extra room for page "LFI" and leaves the
// person's page code and count alone; PutAmount writes zero on every page;
// the writers do not look at the output mode.
#pragma once

#include <cstdint>

#include "output/outputslots.h"
#include "output/pagewriter.h"

// A byte sink.
class cOutStream {
 public:
  virtual ~cOutStream() = default;
  // Appends count bytes (dropped when Reserve refuses them).
  virtual void Write(const void* bytes, uint32_t count) = 0;
  // True when count more bytes may be written.
  virtual bool Reserve(uint32_t count) = 0;
};

// The sink of one opening of an output slot: the slot current when it is
// made.  Once that slot is closed the stream refuses every byte.
class cPrintQueueStream : public cOutStream {
 public:
  cPrintQueueStream();
  void Write(const void* bytes, uint32_t count) override;
  // True when the write position + count + 20 is not above the capacity,
  // after storing a full print queue as a continued chunk (or growing any
  // other buffer).  Past the tenth chunk the process ends with -1.
  bool Reserve(uint32_t count) override;

 private:
  OutputSlotRef slot_;
};

class cFormWriter {
 public:
  // Takes stream (may be null: every operation then does nothing) and the
  // page code of the slot current now.
  explicit cFormWriter(cOutStream* stream);
  virtual ~cFormWriter();
  cFormWriter(const cFormWriter&) = delete;
  cFormWriter& operator=(const cFormWriter&) = delete;

  virtual void BeginPage(const char code[3], uint8_t instance1, uint8_t instance2);
  virtual void EndPage();
  virtual void BeginGroup(uint32_t group) = 0;
  virtual void EndGroup(uint32_t group) = 0;
  // PutAmount under each field; returns the second result.
  virtual int64_t PutAmountPair(uint16_t firstField, uint16_t secondField, int64_t amount);
  virtual int64_t PutAmount(uint16_t field, int64_t amount) = 0;
  virtual int64_t PutAmountIf(uint16_t field, int64_t amount, uint32_t flags) = 0;
  virtual int64_t PutAmountEx(uint16_t field, int64_t amount, uint32_t flags, int32_t extra) = 0;
  // length 0: the text's own length.
  virtual uint32_t PutText(uint16_t field, const char* text, uint32_t length) = 0;
  virtual int32_t PutInt(uint16_t field, int32_t value) = 0;
  // The value as "%.8f" with the trailing-zero rule of PutDecimal, through
  // PutText; nothing for a magnitude of 2e10 or more or a value that is not
  // a number.
  virtual void PutDouble(uint16_t field, double value);
  virtual void PutMark(uint16_t field) = 0;
  virtual void PutCode(uint16_t field, const char* code) = 0;
  virtual void PutCoded(uint16_t field, uint16_t list, uint16_t code) = 0;
  virtual void PutCoded2(uint16_t field, uint16_t list, uint16_t code) = 0;
  // An 11-character number other than "999-999-999" and "000-000-000", its
  // characters 3 and 7 replaced by sep, through PutText.
  virtual void PutSIN(uint16_t field, const char* sin, char sep);
  // The X12 writer's state, segments and TIA elements; the record writer
  // has none of them.
  virtual uintptr_t SetState(uintptr_t state) = 0;
  virtual uintptr_t GetState() = 0;
  virtual int32_t WriteSegment(int32_t segment, const char* const* elements, uint32_t count) = 0;
  virtual bool WriteTiaText(const char* code, const char* text, uint32_t size) = 0;
  virtual int64_t WriteTiaNumber(const char* code, int64_t value, const char* extra) = 0;
  virtual int64_t WriteTiaNonZero(const char* code, int64_t value, const char* extra) = 0;

 protected:
  // The page code of the slot the writer was made on; null once it closed.
  char* PageCode() const;
  // stream_->Reserve(count); false without a stream.
  bool Reserve(uint32_t count);
  void Write(const void* bytes, uint32_t count);

  cOutStream* stream_;  // owned
  uint32_t openGroup_;  // 0 when no group is open
  OutputSlotRef pageSlot_;
};

// Writes the tagged print records into the print queue it was made for,
// whatever slot is current later.
class cRecordWriter : public cFormWriter {
 public:
  // Made on the current slot, right after OpenOutputSlot selected it.
  cRecordWriter();

  void BeginGroup(uint32_t group) override;
  void EndGroup(uint32_t group) override;
  // The four marker values write nothing and give 0; any other amount is
  // written (zero too) and returned, also when the room was refused.
  int64_t PutAmount(uint16_t field, int64_t amount) override;
  // 0 without writing for 0, and for an amount not above 0 unless the flags
  // hold 0x2; else PutAmount.
  int64_t PutAmountIf(uint16_t field, int64_t amount, uint32_t flags) override;
  int64_t PutAmountEx(uint16_t field, int64_t amount, uint32_t flags, int32_t extra) override;
  // At most length characters, never past the text's end; the length
  // written, 0 when nothing was.
  uint32_t PutText(uint16_t field, const char* text, uint32_t length) override;
  // The value cut to 16 bits; returns the value, 0 when refused.
  int32_t PutInt(uint16_t field, int32_t value) override;
  void PutMark(uint16_t field) override;
  void PutCode(uint16_t field, const char* code) override;
  void PutCoded(uint16_t field, uint16_t list, uint16_t code) override;
  void PutCoded2(uint16_t field, uint16_t list, uint16_t code) override;
  uintptr_t SetState(uintptr_t state) override;
  uintptr_t GetState() override;
  int32_t WriteSegment(int32_t segment, const char* const* elements, uint32_t count) override;
  bool WriteTiaText(const char* code, const char* text, uint32_t size) override;
  int64_t WriteTiaNumber(const char* code, int64_t value, const char* extra) override;
  int64_t WriteTiaNonZero(const char* code, int64_t value, const char* extra) override;

 private:
  void PutCodedRecord(uint8_t tag, uint16_t field, uint16_t list, uint16_t code);
};

// ---- The person's class writers ----
//
// The current person's client context owns its record writer and X12
// writer; OpenOutputSlot gives them to it and SelectOutputSlot points its
// active-writer reference at the one the output mode uses.

// The current person's active writer; null when it has none (or no context).
cFormWriter* ActiveFormWriter();
// The current person's record writer; null when it has none.
cFormWriter* PersonRecordWriter();

// The X12 writer of an e-file slot (federal: file id 1008), made on the
// current slot for the current person's client context
// (output/efile/x12writer.h).
cFormWriter* MakeX12Writer(bool federal);
