// A list of (code, text) records in a memory file, in the record form of the
// next-year history buffer: a u16 code (little-endian) and a NUL-terminated
// text.  The statement routines add amounts, numbers, rates and group marks
// to the two lists of a client context; nothing reads the lists back.
#pragma once

#include <cstdint>

class cMemFile;

// Group marks.
inline constexpr uint16_t kValueGroupOpen = 9998;
inline constexpr uint16_t kValueGroupClose = 9999;
inline constexpr uint16_t kValueSubGroupOpen = 9988;
inline constexpr uint16_t kValueSubGroupClose = 9989;

class cValueList {
 public:
  // keepForPlans 0: nothing is added while the request's plan is not 0.
  explicit cValueList(uint32_t keepForPlans);
  ~cValueList();
  cValueList(const cValueList&) = delete;
  cValueList& operator=(const cValueList&) = delete;

  // Appends one record: text length + 3, 2 when only the code could be
  // written, 0 when nothing was added (null or empty text, no file, the plan
  // rule).
  int32_t AddRecord(uint16_t code, const char* text);
  // Nothing when amount and (with a sub-code) amount2 are all 0; else the
  // amount text ("1234.56^") under code and, when that was added, a sub-code
  // is given and amount2 differs, amount2's text under the sub-code.
  void AddAmount(uint16_t code, int64_t amount, uint16_t subcode, int64_t amount2);
  // Nothing for 0; else the decimal text.
  void AddInt(uint16_t code, int32_t value);
  // As AddAmount; the first record is the amount text, a blank and n.
  void AddAmountInt(uint16_t code, int64_t amount, uint16_t subcode, int64_t amount2, int32_t n);
  // As AddAmount; the first record is the amount text and, when text is not
  // empty, a blank and text.
  void AddAmountText(uint16_t code, int64_t amount, uint16_t subcode, int64_t amount2, const char* text);
  // Nothing for 0.0000001 or less; else the value times 100 with seven
  // significant digits ("7.5" for 0.075).
  void AddRate(uint16_t code, double value);
  // n of 1 or more opens group n (9998), else closes it (9999, text 0x7F).
  void AddGroup(int32_t n);
  // The same with 9988 and 9989.
  void AddSubGroup(int32_t n);

  // The memory file (null when it could not be made).
  cMemFile* File() const { return file_; }

 private:
  void AddAmountWith(uint16_t code, int64_t amount, uint16_t subcode, int64_t amount2, const char* tail);

  cMemFile* file_;
  uint32_t keepForPlans_;
};
