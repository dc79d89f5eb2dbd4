// cX12Writer: the X12 member of the form-writer family.  Code that holds a
// writer object (the business statements, some return bodies) writes TIA
// elements and segments through it, as the global TIA output does, with
// these differences: it writes to its own stream (the e-file slot it was
// made on), whatever the output mode; it lists the segments through the
// person's record writer; it reads the segment edit records from the
// person's client document; it serves the federal or the Quebec
// transmission by its own flag; and it keeps no per-person byte count.
#pragma once

#include <cstddef>
#include <cstdint>

#include "output/formwriter.h"

class cClientCtx;

class cX12Writer final : public cFormWriter {
 public:
  // On the current slot (an e-file slot just opened), for the client
  // context context (its record writer lists, its document holds the edit
  // records, its counters take the refused negative amounts).
  cX12Writer(cClientCtx* context, bool federal);

  // Pages leave no bytes in a transmission: only the page code is kept.
  void BeginPage(const char code[3], uint8_t instance1, uint8_t instance2) override;
  void EndPage() override;
  void BeginGroup(uint32_t group) override;
  void EndGroup(uint32_t group) override;
  // The amount under firstField only.
  int64_t PutAmountPair(uint16_t firstField, uint16_t secondField, int64_t amount) override;
  int64_t PutAmount(uint16_t field, int64_t amount) override;
  // Nothing for 0, nor for a negative amount without kFlagNegativeAllowed.
  int64_t PutAmountIf(uint16_t field, int64_t amount, uint32_t flags) override;
  int64_t PutAmountEx(uint16_t field, int64_t amount, uint32_t flags, int32_t extra) override;
  uint32_t PutText(uint16_t field, const char* text, uint32_t length) override;
  // The value as a whole number.
  int32_t PutInt(uint16_t field, int32_t value) override;
  // The whole number 1.
  void PutMark(uint16_t field) override;
  void PutCode(uint16_t field, const char* code) override;
  void PutCoded(uint16_t field, uint16_t list, uint16_t code) override;
  void PutCoded2(uint16_t field, uint16_t list, uint16_t code) override;
  // The state is TiaCodePrefix (a text pointer): SetState sets it and
  // returns the one before.
  uintptr_t SetState(uintptr_t state) override;
  uintptr_t GetState() override;
  // Composes a segment as WriteX12Segment does and emits it through this
  // writer: 0 when stored, 1 otherwise.
  int32_t WriteSegment(int32_t segment, const char* const* elements, uint32_t count) override;
  // When code and text are not empty: TIA01 prefix + code, TIA02 empty,
  // TIA03 at most size - 1 characters of text, every character outside the
  // visible ASCII and Latin-1 letters and signs blanked.  Size 0 writes
  // nothing.  True when written.
  bool WriteTiaText(const char* code, const char* text, uint32_t size) override;
  int64_t WriteTiaNumber(const char* code, int64_t value, const char* extra) override;
  int64_t WriteTiaNonZero(const char* code, int64_t value, const char* extra) override;

  bool Federal() const { return federal_; }

 private:
  class Target;
  // The TIA amount element of value with flags.
  int64_t AmountElement(uint16_t field, int64_t value, uint32_t flags);
  // Emits a plain composed segment (see WritePlainX12Segment), length
  // characters with room for one more, as WriteSegment emits what it
  // composes; returns as it does.
  int32_t WritePlainSegment(char* text, size_t length);
  // Appends size bytes to the stream: the size stored, or 0 when there was
  // no room (the transmission then fails).
  uint32_t StoreBytes(const char* text, size_t size);

  cClientCtx* context_;  // not owned; owns this writer
  bool federal_;
  char code_[50];  // the TIA code built last by the general composer
};
