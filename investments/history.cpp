#include "investments/history.h"

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>

#include "clientdata/recitem.h"
#include "common/memfile.h"
#include "common/settings.h"  // PlanNumber
#include "person/personslots.h"

int32_t CurrentHistBuffer = 0;
int32_t& SelectedHistBuffer = CurrentHistBuffer;

namespace {

constexpr const char kEndMark[] = "\x7F";
constexpr uint8_t kBankruptAfter = 2;  // the return after a bankruptcy
constexpr size_t kPairTextCut = 60;

// The decimal text of value ("%d") in text, which holds 16 characters;
// to_chars instead of a formatted print, as entries are added by the
// hundred.
const char* DecimalText(int32_t value, char (&text)[16]) {
  *std::to_chars(text, text + sizeof text - 1, value).ptr = '\0';
  return text;
}

bool ValidPerson(int32_t person) { return person == 0 || person == 1; }

// Under a plan other than 0 only a return after a bankruptcy adds to the
// next-year record (buffer 0); the other buffers are always written.
bool HistoryRefused(int32_t person) {
  return PlanNumber != 0 && CurrentHistBuffer == 0 && PersonSlots[person].bankruptcyStatus != kBankruptAfter;
}

// The bytes of the entries of one write: on the stack while they fit, as
// the entries are added by the hundred and most of them are short.
class EntryBytes {
 public:
  void Append(std::string_view part) {
    if (part.empty()) return;
    if (!onHeap_ && size_ + part.size() <= sizeof stack_) {
      std::memcpy(stack_ + size_, part.data(), part.size());
    } else {
      if (!onHeap_) heap_.assign(stack_, size_);
      onHeap_ = true;
      heap_.append(part);
    }
    size_ += part.size();
  }
  const char* Data() const { return onHeap_ ? heap_.data() : stack_; }
  size_t Size() const { return size_; }

 private:
  char stack_[256];
  size_t size_ = 0;
  bool onHeap_ = false;
  std::string heap_;
};

// One entry: the code, its text (the parts one after the other, none
// holding a NUL) and the NUL.
void AppendEntry(EntryBytes& bytes, uint16_t code, std::initializer_list<std::string_view> text) {
  const char codeBytes[2] = {static_cast<char>(code & 0xFF), static_cast<char>(code >> 8)};
  bytes.Append(std::string_view(codeBytes, 2));
  for (const std::string_view part : text) bytes.Append(part);
  bytes.Append(std::string_view("", 1));
}

// Appends the entries in one write, so that the buffer takes all of them or
// none.  Returns the bytes written.
int32_t AppendEntries(int32_t person, const EntryBytes& bytes) {
  if (!ValidPerson(person) || bytes.Size() == 0 || HistoryRefused(person)) return 0;
  cMemFile* file = HistBuffer(person, true);
  if (!file) return 0;
  const int32_t n = static_cast<int32_t>(bytes.Size());
  return file->Write(bytes.Data(), cMemFile::kAtEnd, static_cast<uint32_t>(n)) == n ? n : 0;
}

// The amount entries shared by AddHistAmount, AddHistAmountInt and
// AddHistAmountText: the first entry's text is the amount text followed by
// the tail's two parts (may be empty, hold no NUL), then the sub-code entry
// when its amount differs.  Both go in one write, so that an amount never
// stands without its companion.
int32_t WriteAmountEntries(int32_t person, uint16_t code, int64_t amount, uint16_t subCode, int64_t subAmount,
                           std::string_view tail, std::string_view tailMore) {
  if (!ValidPerson(person)) return 0;
  if (subCode == kItemFirstJurisdiction && PersonSlots[person].QuebecReturn == 0) subCode = 0;
  if (subCode == 0) subAmount = 0;
  if (amount == 0 && subAmount == 0) return 0;
  char text[32];
  HistAmountText(amount, text, sizeof text);
  EntryBytes bytes;
  AppendEntry(bytes, code, {text, tail, tailMore});
  size_t last = bytes.Size();
  if (subCode != 0 && subAmount != amount) {
    HistAmountText(subAmount, text, sizeof text);
    AppendEntry(bytes, subCode, {text});
    last = bytes.Size() - last;
  }
  // The size of the last entry, as AddHistRecord gives it.
  return AppendEntries(person, bytes) != 0 ? static_cast<int32_t>(last) : 0;
}

}  // namespace

void HistAmountText(int64_t cents, char* out, uint32_t size) {
  if (!out || size == 0) return;
  const uint64_t magnitude = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
  // Built by hand (this runs for every amount of the history): the sign,
  // the digits of at least three with the point before the last two, and
  // "^"; cut to the size as snprintf would.
  char digits[24];
  size_t n = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
  if (n < 3) {
    std::memmove(digits + 3 - n, digits, n);
    std::memset(digits, '0', 3 - n);
    n = 3;
  }
  char text[32];
  size_t k = 0;
  if (cents < 0) text[k++] = '-';
  std::memcpy(text + k, digits, n - 2);
  k += n - 2;
  text[k++] = '.';
  text[k++] = digits[n - 2];
  text[k++] = digits[n - 1];
  text[k++] = '^';
  if (k > size - 1) k = size - 1;
  std::memcpy(out, text, k);
  out[k] = '\0';
}

void HistRateText(double fraction, char* out, uint32_t size) {
  if (!out || size == 0) return;
  const double percent = fraction * 100.0;
  char text[64];
  if (percent >= 0.1 && percent < 10000000.0) {
    int decimals = 7;
    if (percent >= 1.0) {
      int integerDigits = 0;
      for (double whole = std::floor(percent); whole >= 1.0; whole = std::floor(whole / 10.0)) ++integerDigits;
      decimals = 7 - integerDigits;
    }
    std::snprintf(text, sizeof text, "%#.*f", decimals, percent);
    size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == '0') text[--n] = 0;
  } else {
    // Mantissa with the point and without trailing zeros, then the exponent
    // with its sign and three digits.
    char mantissa[48];
    std::snprintf(mantissa, sizeof mantissa, "%#.6e", percent);
    char* e = std::strchr(mantissa, 'e');
    int exponent = 0;
    if (e) {
      exponent = std::atoi(e + 1);
      *e = 0;
    }
    size_t n = std::strlen(mantissa);
    while (n > 0 && mantissa[n - 1] == '0') mantissa[--n] = 0;
    std::snprintf(text, sizeof text, "%se%c%03d", mantissa, exponent < 0 ? '-' : '+', std::abs(exponent));
  }
  std::snprintf(out, size, "%s", text);
}

void SelectHistBuffer(int32_t index) {
  if (index < 0) index = 0;
  if (index >= kHistoryBuffers) index = kHistoryBuffers - 1;
  CurrentHistBuffer = index;
}

cMemFile* HistBuffer(int32_t person, bool make) {
  if (!ValidPerson(person)) return nullptr;
  PersonRecord& p = PersonSlots[person];
  const int32_t index = CurrentHistBuffer < 0 ? 0 : CurrentHistBuffer >= kHistoryBuffers ? kHistoryBuffers - 1
                                                                                          : CurrentHistBuffer;
  cMemFile*& file = index == 0 ? p.ownedFiles[0] : p.moreHistoryBuffers[index - 1];
  if (!file && make) {
    file = new (std::nothrow) cMemFile;
    if (file && file->Open(kHistoryBufferSize) == 0) {
      delete file;
      file = nullptr;
    }
  }
  return file;
}

int32_t AddHistRecord(int32_t person, uint16_t code, const char* text) {
  if (!text || !*text) return 0;
  EntryBytes bytes;
  AppendEntry(bytes, code, {text});
  return AppendEntries(person, bytes);
}

int32_t AddHistTextPair(int32_t person, uint16_t code, const char* text1, const char* text2) {
  if (!text1 || !*text1 || !text2 || !*text2) return 0;
  EntryBytes bytes;
  AppendEntry(bytes, code,
              {std::string_view(text1, strnlen(text1, kPairTextCut)), " ",
               std::string_view(text2, strnlen(text2, kPairTextCut))});
  return AppendEntries(person, bytes);
}

int32_t AddHistInt(int32_t person, uint16_t code, int32_t value) {
  if (value == 0) return 0;
  char text[16];
  return AddHistRecord(person, code, DecimalText(value, text));
}

int32_t AddHistAmount(int32_t person, uint16_t code, int64_t amount, uint16_t subCode, int64_t subAmount) {
  return WriteAmountEntries(person, code, amount, subCode, subAmount, {}, {});
}

int32_t AddHistAmountInt(int32_t person, uint16_t code, int64_t amount, uint16_t subCode, int64_t subAmount,
                         int32_t value) {
  char digits[16];
  return WriteAmountEntries(person, code, amount, subCode, subAmount, " ", DecimalText(value, digits));
}

int32_t AddHistAmountText(int32_t person, uint16_t code, int64_t amount, uint16_t subCode, int64_t subAmount,
                          const char* text) {
  if (text && *text) return WriteAmountEntries(person, code, amount, subCode, subAmount, " ", text);
  return WriteAmountEntries(person, code, amount, subCode, subAmount, {}, {});
}

int32_t AddHistRate(int32_t person, uint16_t code, double fraction) {
  if (!(fraction > 0.0000001) || !std::isfinite(fraction)) return 0;
  char text[64];
  HistRateText(fraction, text, sizeof text);
  return AddHistRecord(person, code, text);
}

int32_t AddHistGroup(int32_t person, int32_t number) {
  if (number < 1) return AddHistRecord(person, kItemSectionEnd, kEndMark);
  char text[16];
  return AddHistRecord(person, kItemSectionStart, DecimalText(number, text));
}

int32_t AddHistSubGroup(int32_t person, int32_t number) {
  if (number < 1) return AddHistRecord(person, kItemGroupEnd, kEndMark);
  char text[16];
  return AddHistRecord(person, kItemGroupStart, DecimalText(number, text));
}
