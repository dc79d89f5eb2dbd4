/*
 * Starts and ends an engine process. For a test run the command line is turned into a small binary
 * list file, which must exist before the session start opens it to take the record count.
 * ExitEngine settles the exit code, says why a test run failed, and releases the store, the family
 * and, in server mode, the pipes. Two flags link these steps: one keeps a refusal from being
 * explained twice, the other tells whether the store's state can explain the ending.
 */
#include "engine/start.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "clientdata/family.h"
#include "clientdata/flataccess.h"
#include "clientdata/lineoverride.h"
#include "clientdata/personstate.h"
#include "common/enginefile.h"
#include "common/eventlog.h"
#include "common/settings.h"
#include "engine/familyload.h"
#include "engine/protocol.h"
#include "engine/setup.h"
#include "output/efile/x12state.h"
#include "output/outputmode.h"
#include "output/outputslots.h"
#include "person/familystate.h"
#include "person/personslots.h"
#include "platform/os/os.h"
#include "specialforms/foreignblocks.h"

namespace {

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// A command-line number read as a decimal long: blanks, a sign, digits; what
// follows is ignored and a text without digits reads as 0.  Saturates at
// the 32-bit limits.
int32_t ArgumentNumber(const char* text) {
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
  bool negative = false;
  if (*text == '-' || *text == '+') negative = *text++ == '-';
  int64_t value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    // The limit is tested after each digit, so the 64-bit value cannot overflow. For a negative
    // number it stops at 2147483648, which the negation below turns into exactly INT32_MIN.
    if (value > INT32_MAX) {
      value = negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
      break;
    }
  }
  return static_cast<int32_t>(negative ? -value : value);
}

// Stores v lowest byte first whatever the machine's own byte order: 258 becomes 2, 1, 0, 0.
void PutU32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Set once a line was said for the end of the engine, so that one end says
// one line.
bool g_endSaid = false;
// Set when InitSession has run: the store of the run has been opened.
bool g_sessionStarted = false;

bool IsFolder(const std::string& path) {
  // With the error code overload, a path that cannot be examined counts as no folder instead of
  // throwing while the engine is ending.
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

// Why a test run ends with code (the code asked for: requested), and what to
// do about it, for the person who started it.
std::string TestEndText(int32_t requested, int32_t code) {
  const std::string dir = LibraryDirectory;
  const std::string plan = std::to_string(PlanNumber);
  if (code == kExitQuit) return "the run was stopped by a quit request before it ended; run it again";
  if (g_sessionStarted && !FlatDataReady())
    return "no store in " + dir + " (" + FlatDataOpenFailure() +
           "); make sure the folder exists and can be written, then load the family with: flatdata " + dir +
           " put 22 KEY PLAN FILE";
  // Tests the requested code, not the final one: an orderly end that ErrorsFlag turned into
  // kExitErrorsListed belongs to the errors page case further down.
  if (requested == kExitErrorsListed && FamilyTable[0].streamSize < kMinApplicantStreamSize) {
    if (PlanNumber < kLowestPlan || PlanNumber > kHighestPlan)
      return "the plan letter asks for plan " + plan +
             "; the store keeps plans 0 to 6: TEST for plan 0, TESTA to TESTF for plans 1 to 6";
    const std::string applicant = std::to_string(FamilyTable[0].clientNumber);
    return "applicant " + applicant + " has no stored input in " + dir + " (plan " + plan +
           "); load it with: flatdata " + dir + " put 22 " + applicant + " " + plan + " FILE";
  }
  if (requested == kExitDone && code == kExitErrorsListed)
    return "the errors and warnings page lists an error; read it with: flatdata " + dir + " get 10 1 " + plan;
  // The event log is written only where its folder exists.
  const std::string logDir = LogDirectory;
  // The mask shows the code as a shell reports it: -1 reads as 255.
  std::string text = "the run ended on an internal error (exit " + std::to_string(code & 0xFF) + "); ";
  if (IsFolder(logDir + "/log")) return text + "the event log " + logDir + "/log/ZK#EVENT.TXT says which";
  if (IsFolder("log")) return text + "the event log log/ZK#EVENT.TXT says which";
  return text + "make the folder " + logDir + "/log and run again: its event log will say which";
}

}  // namespace

void SayOnTerminal(const char* text) {
  std::string line = "calcengine: ";
  for (const char* p = text ? text : ""; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    // Control characters would break the message over several lines or disturb the terminal; bytes
    // above 0x7F pass, so accented folder names survive.
    line += (c < 0x20 || c == 0x7F) ? '?' : static_cast<char>(c);
  }
  line += '\n';
  // Flushed first, so that earlier standard output appears before this line when both streams
  // share a terminal.
  std::fflush(stdout);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

void RefuseAndExit(int32_t code, const char* text) {
  SayOnTerminal(text);
  // Set before ExitEngine, which would otherwise add its own explanation in test mode.
  g_endSaid = true;
  ExitEngine(code);
}

bool IsTestModeArgument(const char* firstArgument) {
  if (!firstArgument) return false;
  static const char kWord[] = "TEST";
  for (int i = 0; i < 4; ++i)
    if (AsciiUpper(firstArgument[i]) != kWord[i]) return false;  // stops at the NUL too
  return true;
}

// Trailing text is ignored, so "12abc" is accepted as 12, while "abc" reads as 0 and is rejected.
bool IsClientNumberArgument(const char* text) { return text && ArgumentNumber(text) >= 1; }

// The letter follows the four of the test word: "testb" gives 'B', and a bare "TEST" gives a
// blank.
char TestPlanLetter(const char* firstArgument) {
  if (!firstArgument || std::strlen(firstArgument) <= 4) return ' ';
  return AsciiUpper(firstArgument[4]);
}

// Needs at least four arguments, since argv[3], the applicant, is read unconditionally; argv[4] is
// the spouse, 0 for none, and dependants follow. The file holds a two-byte count, "xx", the plan
// letter, nine-byte records and a closing 'Z'. Applicant 1, spouse 2 and dependant 3 give count 3,
// then D(1,3), S(1,2), A(1,1): 5 + 27 + 1 = 33 bytes.
void WriteListFile(int argc, char** argv) {
  std::string bytes;
  auto putRecord = [&bytes](char letter, uint32_t firstKey, uint32_t clientNumber) {
    unsigned char record[9];
    record[0] = static_cast<unsigned char>(letter);
    PutU32(record + 1, firstKey);
    PutU32(record + 5, clientNumber);
    bytes.append(reinterpret_cast<const char*>(record), sizeof record);
  };
  PendingRecords = static_cast<int16_t>(argc - 3);
  uint16_t pending = static_cast<uint16_t>(PendingRecords);
  bytes.push_back(static_cast<char>(pending & 0xFF));
  bytes.push_back(static_cast<char>(pending >> 8));
  bytes += "xx";
  bytes.push_back(TestPlanLetter(argv[1]));
  uint32_t applicant = static_cast<uint32_t>(ArgumentNumber(argv[3]));
  uint32_t spouse = 0;
  if (PendingRecords >= 2) {
    spouse = static_cast<uint32_t>(ArgumentNumber(argv[4]));
    // At most 30 dependants are written, which with the couple makes 32 members, as many as
    // kLastMemberKey allows.
    for (int i = 5; i < argc && i - 5 < 30; ++i)
      putRecord('D', applicant, static_cast<uint32_t>(ArgumentNumber(argv[i])));
  }
  if (spouse != 0) putRecord('S', applicant, spouse);
  putRecord('A', applicant, applicant);
  bytes.push_back('Z');

  FILE* f = std::fopen("ZK#L", "wb");
  bool whole = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Buffered bytes may reach the disk only at the close, so a failed close also counts as a failed
  // write.
  if (f && std::fclose(f) != 0) whole = false;
  if (!whole) {
    std::printf("Trouble creating the list file - review command line arguments\a\n");
    std::fflush(stdout);
    RefuseAndExit(kExitFailure,
                  "cannot write the list file ZK#L in the current folder; run the engine from a folder you can "
                  "write to");
  }
}

// Must run before any request allocates something: the member block pointer and the person slots
// are overwritten here without being freed. The result is 0 in every case; trouble with the setup
// or list file is only logged.
int32_t InitSession() {
  for (int32_t person = 0; person < 2; ++person) {
    FreeForeignCountryBlocks(person, false);
    SetupLineOV(person, 0);
  }
  OutputMode = 0;
  TiaCodePrefix = "";
  if (ReadSetup() != 0) LogErrorNumber(396);
  ClearOutputSlots();
  MemberBlocks = nullptr;
  std::memset(PersonSlots, 0, sizeof PersonSlots);
  if (RunMode == 1) {
    AccessEngineFile(kListFileId, kFileOpen, 0, nullptr, 0);
    unsigned char count[2];
    // A failed read leaves PendingRecords at its earlier value.
    if (AccessEngineFile(kListFileId, kFileRead, -1, count, 2) == kFileDone)
      PendingRecords = static_cast<int16_t>(static_cast<uint16_t>(count[0] | count[1] << 8));
    unsigned char filler[2];
    AccessEngineFile(kListFileId, kFileRead, -1, filler, 2);
    if (AccessEngineFile(kListFileId, kFileErrorTotal, -1, nullptr, 0) != 0) LogErrorNumber(323);
  }
  // Comes after ReadSetup, which supplies VersionNumber: 1012 gives "2005.12".
  std::snprintf(VersionText, sizeof VersionText, "%d.%d", 2005, static_cast<int>(VersionNumber) - 1000);
  g_sessionStarted = true;
  return 0;
}

// Does not return. The order matters: the explanation consults the flat-data library and the
// family table, so it is given before either is closed or reset.
void ExitEngine(int32_t code) {
  const int32_t requested = code;
  // Only an orderly end is changed by ErrorsFlag; a failure or quit code stays as requested.
  if (code == kExitDone && ErrorsFlag) code = kExitErrorsListed;
  if (RunMode == 1 && code != kExitDone && !g_endSaid) {
    g_endSaid = true;
    SayOnTerminal(TestEndText(requested, code).c_str());
  }
  CloseFlatData();
  ResetFamilyState(true);
  ResetPersonSlot(0);
  ResetPersonSlot(1);
  if (RunMode == 0) {
    // Frames a request sent before the end still reach the web server.
    FlushFrames();
    os::CloseDescriptor(InputPipe);
    // The descriptors are set to -1 once closed, so that a stale number is not left behind for
    // code that runs during the exit.
    InputPipe = -1;
    os::CloseDescriptor(OutputPipe);
    OutputPipe = -1;
    os::ResetEvent(EventHandle);
  }
  std::exit(code);
}
