#include "engine/setup.h"

#include <cstring>

#include "clientdata/flataccess.h"
#include "common/enginefile.h"
#include "common/settings.h"
#include "common/yearparams.h"

namespace {

char g_testDirectory[kDirectorySize] = {0};
bool g_hasTestDirectory = false;

// The setup stream's bytes up to the end of its last field, read once for
// each setup read: got of them (0 when the stream could not be read so).
constexpr int32_t kSetupImageSize = 8344;  // the filer number ends there
struct SetupImage {
  unsigned char bytes[kSetupImageSize];
  long got = 0;
};
SetupImage g_image;

// Reads size bytes at offset into target; on any failure target keeps its
// value.  A field inside the bytes read at the start comes from them.
bool ReadBytes(int32_t offset, void* target, uint32_t size) {
  if (offset >= 0 && static_cast<long>(offset) + static_cast<long>(size) <= g_image.got) {
    std::memcpy(target, g_image.bytes + offset, size);
    return true;
  }
  unsigned char buf[kFederalInfoTextSize];
  if (size > sizeof buf) return false;
  if (AccessEngineFile(kSetupFileId, kFileRead, offset, buf, size) != kFileDone) return false;
  std::memcpy(target, buf, size);
  return true;
}

// A text field of size bytes into a target of size + 1: always terminated.
template <size_t N>
void ReadText(int32_t offset, char (&target)[N]) {
  char buf[N];
  if (!ReadBytes(offset, buf, N - 1)) return;
  buf[N - 1] = 0;
  std::memcpy(target, buf, N);
}

void ReadI16(int32_t offset, int16_t* target) {
  unsigned char b[2];
  if (ReadBytes(offset, b, 2)) *target = static_cast<int16_t>(static_cast<uint16_t>(b[0] | b[1] << 8));
}

void ReadU16(int32_t offset, uint16_t* target) {
  unsigned char b[2];
  if (ReadBytes(offset, b, 2)) *target = static_cast<uint16_t>(b[0] | b[1] << 8);
}

void ReadByte(int32_t offset, uint8_t* target) { ReadBytes(offset, target, 1); }

void ReadChar(int32_t offset, char* target) { ReadBytes(offset, target, 1); }

// The decimal value of the digits at the start of text (at most width
// characters); 0 when it does not start with a digit.
int32_t DigitsValue(const uint8_t* text, int width) {
  int32_t value = 0;
  for (int i = 0; i < width && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

// The integer a text starts with, as the usual text-to-integer conversion
// reads it (blanks, a sign, digits); saturates instead of overflowing.
int64_t LeadingInteger(const char* text) {
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
  bool negative = false;
  if (*text == '-' || *text == '+') negative = *text++ == '-';
  int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text)
    if (value < 100000000000LL) value = value * 10 + (*text - '0');
  return negative ? -value : value;
}

// Where each option stands in the option area and how wide it is, in the
// order the options are numbered.
struct OptionPlace {
  int position;
  int width;
};
constexpr OptionPlace kOptionPlaces[kSetupOptionCount] = {
    {1, 1},  {2, 1},  {3, 1},  {0, 1},  {4, 1},  {5, 1},  {6, 1},  {7, 1},  {8, 1},
    {18, 2}, {20, 2}, {9, 1},  {10, 1}, {11, 1}, {12, 1}, {22, 2}, {13, 1},
};
constexpr int kOptionTextPosition = 24;

// Options that every read sets to a fixed value (option number, value).
constexpr int32_t kFixedOptions[][2] = {{1, 3}, {2, 1}, {3, 2}, {5, 3},  {6, 2}, {7, 1},
                                        {8, 0}, {9, 1}, {10, 3}, {11, 1}, {12, 1}};

template <size_t N, size_t M>
void CopySetting(char (&target)[N], const char (&setting)[M]) {
  std::memset(target, 0, N);
  std::memcpy(target, setting, strnlen(setting, N - 1 < M ? N - 1 : M));
}

}  // namespace

bool SetTestDirectory(const char* dir) {
  if (!dir || std::strlen(dir) > kDirectorySize - 1) return false;
  std::strcpy(g_testDirectory, dir);
  g_hasTestDirectory = true;
  std::strcpy(LogDirectory, dir);
  std::strcpy(LibraryDirectory, dir);
  return true;
}

int32_t ReadSetup() {
  g_image.got = PeekSetupStream(0, g_image.bytes, sizeof g_image.bytes);
  if (g_image.got < 0) g_image.got = 0;
  ReadText(5764, SecondFederalId);
  ReadText(7954, SecondQuebecId);
  ReadText(5756, FederalTransmitterId);
  ReadText(7042, QuebecSenderId);
  ReadText(5772, ThirdFederalId);
  ReadByte(5786, &DefaultFederalFiling);
  ReadByte(5782, &DefaultQuebecFiling);
  ReadByte(5784, &FederalEfileSetUp);
  ReadByte(5785, &QuebecEfileSetUp);
  ReadByte(890, &EfileChannel);
  QuebecEfileMode = (EfileChannel == 2 || EfileChannel == 5) ? 5 : 1;
  ReadText(3470, LibraryDirectory);
  ReadText(2847, LogDirectory);
  ReadI16(780, &LayoutCode);
  ReadI16(894, &EditionCode);
  ReadChar(1062, &EngineLanguage);
  ReadText(8293, FilerNumberText);
  ReadText(980, StationCode);
  ReadI16(984, &VersionNumber);
  ReadChar(992, &TestTransmission);
  uint16_t year = static_cast<uint16_t>(TaxYear);
  ReadU16(2130, &year);
  TaxYear = year;
  ReadU16(1012, &SetupFlags);
  std::memset(FederalInfoText, 0, sizeof FederalInfoText);
  ReadBytes(2302, FederalInfoText, 41);
  ReadBytes(830, SetupOptionArea, sizeof SetupOptionArea);

  if (RunMode == 1) {
    TaxYear = 2005;
    if (g_hasTestDirectory) {
      std::strcpy(LogDirectory, g_testDirectory);
      std::strcpy(LibraryDirectory, g_testDirectory);
    }
  }

  InitYearParameters(TaxYear);

  for (int i = 0; i < kSetupOptionCount; ++i)
    SetupOptions[i] = DigitsValue(SetupOptionArea + kOptionPlaces[i].position, kOptionPlaces[i].width);
  std::memset(SetupOptionText, 0, sizeof SetupOptionText);
  for (int i = 0; i < kSetupOptionTextSize - 1 && SetupOptionArea[kOptionTextPosition + i]; ++i)
    SetupOptionText[i] = static_cast<char>(SetupOptionArea[kOptionTextPosition + i]);
  StationCode[4] = 0;

  // The library starts again on the new directories, language and year (a
  // setup that names the same ones keeps it open).
  RestartFlatData();

  // Identifiers the tax authorities give the product replace those of the
  // stream for the channels that use them.
  if (EfileChannel == 2 || EfileChannel == 3 || EfileChannel == 5) CopySetting(FederalTransmitterId, TransmitterIdSetting);
  if (EfileChannel == 3 || EfileChannel == 5) CopySetting(SecondFederalId, TransmitterIdSetting);
  if (EfileChannel == 5) CopySetting(ThirdFederalId, FederalChannel5IdSetting);
  if (QuebecEfileMode == 5) {
    CopySetting(SecondQuebecId, QuebecMode5IdSetting);
    CopySetting(QuebecSenderId, QuebecMode5SenderSetting);
  }

  for (const auto& fixed : kFixedOptions) SetupOptions[fixed[0] - 1] = fixed[1];
  TitlesValueByte = 1;
  TitlesValueChar = '2';
  std::strcpy(FixedDateText, "03/04/2006");

  if (FilerNumberText[0] == 0 || LeadingInteger(FilerNumberText) < 1) std::strcpy(FilerNumberText, "33333");

  return AccessEngineFile(kSetupFileId, kFileErrorTotal, -1, nullptr, 0);
}
