/*
 * Turns amounts, whole numbers, rates and group marks into text and appends them as coded records
 * to a memory file. The Add methods do the formatting and leave out values not worth a record;
 * AddRecord alone writes, and applies the plan rule. Without a memory file the list still works as
 * an object, but adds nothing.
 */
#include "output/valuelist.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "common/memfile.h"
#include "common/numtext.h"
#include "common/settings.h"

namespace {

constexpr uint32_t kListSize = 1024;
constexpr double kSmallestRate = 0.0000001;
// Must not be empty, since AddRecord drops a record without text and the closing mark would be
// lost.
constexpr char kGroupCloseText[] = "\x7F";

// The amount text of the lists: dollars, cents and '^'.
std::string AmountText(int64_t amount) {
  char text[40];
  uint32_t length = sizeof text;
  // length goes in as the room in text and comes back as the length used for the string.
  FormatCents(amount, text, &length, 0, 1, '^', '-');
  return std::string(text, length);
}

}  // namespace

cValueList::cValueList(uint32_t keepForPlans) : file_(new (std::nothrow) cMemFile()), keepForPlans_(keepForPlans) {
  // Open gives 0 on failure. The file is then dropped, so a file_ that is not null is also open,
  // which the destructor relies on.
  if (file_ && file_->Open(kListSize) == 0) {
    delete file_;
    file_ = nullptr;
  }
}

cValueList::~cValueList() {
  if (file_) {
    file_->Close();
    delete file_;
  }
}

int32_t cValueList::AddRecord(uint16_t code, const char* text) {
  if (!file_ || !text || text[0] == 0) return 0;
  if (keepForPlans_ == 0 && PlanNumber != 0) return 0;
  // Low byte first on any host: 9998 (0x270E) is stored as 0E 27.
  const uint8_t codeBytes[2] = {static_cast<uint8_t>(code), static_cast<uint8_t>(code >> 8)};
  if (file_->Write(codeBytes, cMemFile::kAtPosition, 2) != 2) return 0;
  const size_t length = std::strlen(text);
  // Keeps both n and the returned length + 3 within int32_t.
  if (length + 1 > INT32_MAX - 2) return 2;
  const uint32_t n = static_cast<uint32_t>(length + 1);
  if (file_->Write(text, cMemFile::kAtPosition, n) != static_cast<int32_t>(n)) return 2;
  return static_cast<int32_t>(length + 3);
}

void cValueList::AddAmountWith(uint16_t code, int64_t amount, uint16_t subcode, int64_t amount2,
                               const char* tail) {
  // Without a sub-code amount2 has nowhere to go, so it must not keep a zero amount from being
  // skipped below.
  if (subcode == 0) amount2 = 0;
  if (amount == 0 && amount2 == 0) return;
  std::string first = AmountText(amount);
  if (tail && tail[0] != 0) {
    first += ' ';
    first += tail;
  }
  if (AddRecord(code, first.c_str()) <= 0) return;
  // Equal amounts are stored once: 500 and 500 give one record, 500 and 300 give two.
  if (subcode != 0 && amount2 != amount) AddRecord(subcode, AmountText(amount2).c_str());
}

void cValueList::AddAmount(uint16_t code, int64_t amount, uint16_t subcode, int64_t amount2) {
  AddAmountWith(code, amount, subcode, amount2, nullptr);
}

void cValueList::AddInt(uint16_t code, int32_t value) {
  if (value == 0) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  AddRecord(code, text);
}

void cValueList::AddAmountInt(uint16_t code, int64_t amount, uint16_t subcode, int64_t amount2, int32_t n) {
  char number[16];
  std::snprintf(number, sizeof number, "%d", static_cast<int>(n));
  AddAmountWith(code, amount, subcode, amount2, number);
}

void cValueList::AddAmountText(uint16_t code, int64_t amount, uint16_t subcode, int64_t amount2,
                               const char* text) {
  AddAmountWith(code, amount, subcode, amount2, text);
}

void cValueList::AddRate(uint16_t code, double value) {
  // Written as a negated comparison so that NaN is left out along with zero and negative rates.
  if (!(value > kSmallestRate)) return;
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", value * 100.0);
  AddRecord(code, text);
}

void cValueList::AddGroup(int32_t n) {
  if (n >= 1) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(n));
    AddRecord(kValueGroupOpen, text);
  } else {
    AddRecord(kValueGroupClose, kGroupCloseText);
  }
}

void cValueList::AddSubGroup(int32_t n) {
  if (n >= 1) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(n));
    AddRecord(kValueSubGroupOpen, text);
  } else {
    AddRecord(kValueSubGroupClose, kGroupCloseText);
  }
}
