#include "investments/history.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <new>

#include "clientdata/recitem.h"
#include "common/memfile.h"
#include "person/personslots.h"

int32_t SelectedHistBuffer = 0;

namespace {

constexpr uint32_t kHistoryStep = 8192;
constexpr const char kEndMark[] = "\x7F";

// The text of an amount of cents as dollars and cents ("-12.34").
void AmountText(int64_t cents, char* out, size_t size) {
  uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
  std::snprintf(out, size, "%s%" PRIu64 ".%02" PRIu64, cents < 0 ? "-" : "", magnitude / 100, magnitude % 100);
}

int32_t AppendItem(int32_t person, uint16_t code, const char* text, uint16_t subCode, const char* subText) {
  cMemFile* file = HistBuffer(person, true);
  if (!file) return 0;
  unsigned char head[2] = {static_cast<unsigned char>(code & 0xFF), static_cast<unsigned char>(code >> 8)};
  const uint32_t n = static_cast<uint32_t>(std::strlen(text)) + 1;
  int32_t written = 0;
  if (file->Write(head, cMemFile::kAtEnd, 2) == 2 && file->Write(text, cMemFile::kAtEnd, n) == static_cast<int32_t>(n))
    written = static_cast<int32_t>(2 + n);
  if (written && subText) {
    unsigned char sub[2] = {static_cast<unsigned char>(subCode & 0xFF), static_cast<unsigned char>(subCode >> 8)};
    const uint32_t m = static_cast<uint32_t>(std::strlen(subText)) + 1;
    if (file->Write(sub, cMemFile::kAtEnd, 2) == 2 && file->Write(subText, cMemFile::kAtEnd, m) == static_cast<int32_t>(m))
      written += static_cast<int32_t>(2 + m);
  }
  return written;
}

}  // namespace

void SelectHistBuffer(int32_t index) {
  if (index < 0) index = 0;
  if (index >= kHistoryBuffers) index = kHistoryBuffers - 1;
  SelectedHistBuffer = index;
}

cMemFile* HistBuffer(int32_t person, bool make) {
  if (person != 0 && person != 1) return nullptr;
  PersonRecord& p = PersonSlots[person];
  cMemFile*& file = SelectedHistBuffer == 0 ? p.ownedFiles[0] : p.moreHistoryBuffers[SelectedHistBuffer - 1];
  if (!file && make) {
    file = new (std::nothrow) cMemFile;
    if (file && file->Open(kHistoryStep) == 0) {
      delete file;
      file = nullptr;
    }
  }
  return file;
}

int32_t AddHistRecord(int32_t person, uint16_t code, const char* text) {
  if (!text || !*text) return 0;
  return AppendItem(person, code, text, 0, nullptr);
}

int32_t AddHistInt(int32_t person, uint16_t code, int32_t value) {
  if (value == 0) return 0;
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return AddHistRecord(person, code, text);
}

int32_t AddHistAmountInt(int32_t person, uint16_t code, int64_t amount, uint16_t subCode, int64_t subAmount,
                         int32_t value) {
  if (amount == 0 && subAmount == 0) return 0;
  char text[48], amountText[32], subText[32];
  AmountText(amount, amountText, sizeof amountText);
  std::snprintf(text, sizeof text, "%s %d", amountText, value);
  const bool quebecOnly = subCode == kItemFirstJurisdiction;
  const bool withSub = subCode != 0 && (!quebecOnly || (person >= 0 && person <= 1 && PersonSlots[person].QuebecReturn));
  AmountText(subAmount, subText, sizeof subText);
  return AppendItem(person, code, text, subCode, withSub ? subText : nullptr);
}

int32_t AddHistGroup(int32_t person, int32_t number) {
  if (number < 1) return AppendItem(person, kItemSectionEnd, kEndMark, 0, nullptr);
  char text[16];
  std::snprintf(text, sizeof text, "%d", number);
  return AppendItem(person, kItemSectionStart, text, 0, nullptr);
}

int32_t AddHistSubGroup(int32_t person, int32_t number) {
  if (number < 1) return AppendItem(person, kItemGroupEnd, kEndMark, 0, nullptr);
  char text[16];
  std::snprintf(text, sizeof text, "%d", number);
  return AppendItem(person, kItemGroupStart, text, 0, nullptr);
}

// PLACEHOLDER of the next-year history (see the header).
void SaveHistBuffer() {}

// PLACEHOLDER of the next-year history writers (see the header).
int32_t AddHistAmount(int32_t person, uint16_t code, int64_t amount, uint16_t subCode, int64_t subAmount) {
  const bool quebecOnly = subCode == kItemFirstJurisdiction;
  const bool withSub = subCode != 0 && (!quebecOnly || (person >= 0 && person <= 1 && PersonSlots[person].QuebecReturn));
  if (amount == 0 && (!withSub || subAmount == 0)) return 0;
  char amountText[32], subText[32];
  AmountText(amount, amountText, sizeof amountText);
  AmountText(subAmount, subText, sizeof subText);
  return AppendItem(person, code, amountText, subCode, withSub ? subText : nullptr);
}

// PLACEHOLDER of the next-year history writers (see the header).
int32_t AddHistRate(int32_t person, uint16_t code, double fraction) {
  if (fraction < 1e-7) return 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", fraction * 100.0);
  return AddHistRecord(person, code, text);
}
