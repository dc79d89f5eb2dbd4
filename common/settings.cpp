/*
 * Defines the process-wide state of the engine with its startup values, and the routines that fill
 * part of it. LoadEngineSettings copies environment variables into fixed-size texts and keeps the
 * launch password private to this unit, where MatchesLaunchPassword compares against it; until it
 * has run, no text matches. SetRunDateTime overwrites the shared clock reading and both of its
 * texts in place, so readers see the latest call.
 */
#include "common/settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int32_t RunMode = 0;
bool SummaryMode = false;
std::atomic<int32_t> QuitFlag{0};
bool ErrorsFlag = false;
int32_t DiagnosticMode = 0;

int EventHandle = -1;
int InputPipe = -1;
int OutputPipe = -1;
uint32_t ParentProcessId = 0;

int16_t PendingRecords = 0;
int32_t PlanNumber = 0;

os::LocalTime RunClock{};
// The slashes stand only until the first SetRunDateTime, which writes hyphens at the same width.
char RunDateText[11] = "00/00/0000";
char RunTimeText[9] = "00:00:00";
char VersionText[16] = {0};

char EngineLanguage = 'E';
int32_t TaxYear = 2005;
uint8_t EfileChannel = 0;
int32_t QuebecEfileMode = 1;
int16_t EditionCode = 4;
int16_t LayoutCode = 4;
uint16_t SetupFlags = 0;
char TestTransmission = 0;
char StationCode[5] = {0};
int16_t VersionNumber = 0;
char FilerNumberText[kFilerNumberTextSize] = {0};
char LogDirectory[kDirectorySize] = {0};
char LibraryDirectory[kDirectorySize] = {0};
char FederalInfoText[kFederalInfoTextSize] = {0};

uint8_t SetupOptionArea[kSetupOptionAreaSize] = {0};
int32_t SetupOptions[kSetupOptionCount] = {0};
char SetupOptionText[kSetupOptionTextSize] = {0};

char FederalTransmitterId[7] = {0};
char SecondFederalId[7] = {0};
char ThirdFederalId[9] = {0};
char QuebecSenderId[7] = {0};
char SecondQuebecId[7] = {0};
uint8_t DefaultFederalFiling = 0;
uint8_t DefaultQuebecFiling = 0;
uint8_t FederalEfileSetUp = 0;
uint8_t QuebecEfileSetUp = 0;

uint8_t TitlesValueByte = 0;
char TitlesValueChar = 0;
char FixedDateText[11] = {0};

char TransmitterIdSetting[7] = {0};
char FederalChannel5IdSetting[8] = {0};
char QuebecMode5IdSetting[7] = {0};
char QuebecMode5SenderSetting[7] = {0};
// LoadEngineSettings repeats this default as its fallback, so change both together. Its ten
// characters and the NUL fill the array.
char BatchIdSetting[11] = "KERVO00000";
char FederalCertification2004[10] = {0};
char FederalCertification2005[10] = {0};
char QuebecCertification2004[10] = {0};
char QuebecCertification2005[10] = {0};
char QuebecCertificationAlt2004[10] = {0};
char QuebecCertificationAlt2005[10] = {0};

namespace {

// Kept out of every log and every output; only compared.
std::string g_launchPassword;

template <size_t N>
void LoadText(const char* name, char (&target)[N], const char* fallback = "") {
  const char* value = std::getenv(name);
  // Only an unset variable takes the fallback; one set to nothing gives an empty text.
  if (!value) value = fallback;
  std::memset(target, 0, N);
  // N comes from the array itself. A char[7] target keeps six characters, so "12345678" becomes
  // "123456", and the cleared last byte ends it.
  std::memcpy(target, value, strnlen(value, N - 1));
}

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

void LoadEngineSettings() {
  const char* password = std::getenv("CALCENGINE_LAUNCH_PASSWORD");
  g_launchPassword = password ? password : "";
  LoadText("CALCENGINE_EFILE_TRANSMITTER_ID", TransmitterIdSetting);
  LoadText("CALCENGINE_EFILE_FEDERAL_CHANNEL5_ID", FederalChannel5IdSetting);
  LoadText("CALCENGINE_EFILE_QUEBEC_MODE5_ID", QuebecMode5IdSetting);
  LoadText("CALCENGINE_EFILE_QUEBEC_MODE5_SENDER", QuebecMode5SenderSetting);
  LoadText("CALCENGINE_EFILE_BATCH_ID", BatchIdSetting, "KERVO00000");
  LoadText("CALCENGINE_CERT_FEDERAL_2004", FederalCertification2004);
  LoadText("CALCENGINE_CERT_FEDERAL_2005", FederalCertification2005);
  LoadText("CALCENGINE_CERT_QUEBEC_2004", QuebecCertification2004);
  LoadText("CALCENGINE_CERT_QUEBEC_2005", QuebecCertification2005);
  LoadText("CALCENGINE_CERT_QUEBEC_ALT_2004", QuebecCertificationAlt2004);
  LoadText("CALCENGINE_CERT_QUEBEC_ALT_2005", QuebecCertificationAlt2005);
}

bool MatchesLaunchPassword(const char* text) {
  // Without the empty test, an empty text would equal an unset password.
  if (!text || g_launchPassword.empty()) return false;
  size_t n = g_launchPassword.size();
  // Equal lengths keep the loop below inside both texts.
  if (std::strlen(text) != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (AsciiUpper(text[i]) != AsciiUpper(g_launchPassword[i])) return false;
  return true;
}

void SetRunDateTime() {
  // One reading feeds both texts, so date and time belong to the same moment.
  RunClock = os::Now();
  // The texts are put together digit by digit ("%02u", "%04u" of each part
  // cut to its digits): the clock is read every round.
  auto digits = [](char* out, int value, unsigned limit) {
    // limit is ten to the number of digits wanted, so the remainder drops higher digits: 12345
    // with limit 10000 leaves 2345.
    unsigned v = static_cast<unsigned>(value) % limit;
    // Starting at the highest place yields the leading zeros: 7 with limit 100 gives '0', then
    // '7'.
    for (unsigned place = limit / 10; place > 0; place /= 10) {
      *out++ = static_cast<char>('0' + v / place);
      v %= place;
    }
    return out;
  };
  // The digits are written without a bounds check; 2+1+2+1+4 and 2+1+2+1+2 characters, each with a
  // NUL, fill the arrays exactly.
  static_assert(sizeof RunDateText == 11 && sizeof RunTimeText == 9);
  char* d = digits(RunDateText, RunClock.day, 100);
  *d++ = '-';
  d = digits(d, RunClock.month, 100);
  *d++ = '-';
  *digits(d, RunClock.year, 10000) = '\0';
  char* t = digits(RunTimeText, RunClock.hour, 100);
  *t++ = ':';
  t = digits(t, RunClock.minute, 100);
  *t++ = ':';
  *digits(t, RunClock.second, 100) = '\0';
}
