/*
 * Opens, restarts and closes the flat client-data library and passes whole-record reads and stores
 * to it. An engine file id is turned into the library's file number, and function and plan are
 * checked before a call goes out. Two flags carry the shared state, one for a ready library and
 * one for an open batch, and closing clears both. The init record of the last successful opening
 * is kept so that a restart can tell whether the settings changed.
 */
#include "clientdata/flataccess.h"

#include <cstdio>
#include <cstring>

#include "common/enginefile.h"
#include "common/eventlog.h"
#include "common/settings.h"
#include "platform/flatdata/flatdata_admin.h"

namespace {

bool g_ready = false;
// The init record the library was opened on, while it is ready.
RYLFLAT_Init_t g_openedOn;
// The library's name for why the last open failed; empty before any failure.
const char* g_openFailure = "";
bool g_requestStores = false;  // a request's batch is open

struct FileMapping {
  int32_t fileId;
  int32_t fileNumber;
};

constexpr FileMapping kFileTable[] = {
    {1002, 0},  {kFileClientInput, 22}, {1004, 24},
    {kFileHistory, 23},        {kFileFederalEfile, 11}, {kFileQuebecEfile, 12},
    {kFileResultsPage, 9},     {kFileErrorsPage, 10},   {1012, 13},
    {kFileFederalBarcode, 15},
};

// The zero fill supplies the terminator when dir has size - 1 or more characters, since strncpy
// then writes none; a longer path is cut.
void CopyDirectory(char* target, size_t size, const char* dir) {
  std::memset(target, 0, size);
  std::strncpy(target, dir, size - 1);
}

}  // namespace

void MakeFlatDataInit(RYLFLAT_Init_t* init) {
  // The whole record is cleared, padding included, because RestartFlatData compares two such
  // records with memcmp.
  std::memset(init, 0, sizeof *init);
  init->recordSize = sizeof(RYLFLAT_Init_t);
  init->language = EngineLanguage == 'F' ? 2 : 1;
  init->one = 1;
  init->taxYear = static_cast<uint32_t>(TaxYear);
  init->zero = 0;
  // Handed on from the setup stream as they are; a failed read leaves zeros.
  unsigned char word[4];
  // The four bytes are joined lowest first whatever the host's byte order: 01 02 00 00 gives 513.
  if (AccessEngineFile(kSetupFileId, kFileRead, 5200, word, sizeof word) == kFileDone)
    init->setupWord = static_cast<uint32_t>(word[0]) | static_cast<uint32_t>(word[1]) << 8 |
                      static_cast<uint32_t>(word[2]) << 16 | static_cast<uint32_t>(word[3]) << 24;
  unsigned char bytes[sizeof init->setupBytes];
  if (AccessEngineFile(kSetupFileId, kFileRead, 5204, bytes, sizeof bytes) == kFileDone)
    std::memcpy(init->setupBytes, bytes, sizeof bytes);
  CopyDirectory(init->libraryDirectory, sizeof init->libraryDirectory, LibraryDirectory);
  CopyDirectory(init->logDirectory, sizeof init->logDirectory, LogDirectory);
}

bool OpenFlatData() {
  if (g_ready) return true;
  RYLFLAT_Init_t init;
  MakeFlatDataInit(&init);
  int result = RYLFLAT_Init(&init);
  if (result == RYLFLAT_OK) {
    g_ready = true;
    g_openedOn = init;
    return true;
  }
  g_openFailure = FlatDataCodeName(result);
  LogFlatDataError(result);
  return false;
}

const char* FlatDataOpenFailure() { return g_openFailure; }

bool CloseFlatData() {
  g_ready = false;
  g_requestStores = false;
  return RYLFLAT_Close() != 0;
}

bool FlatDataReady() { return g_ready; }

bool RestartFlatData() {
  if (g_ready) {
    RYLFLAT_Init_t init;
    MakeFlatDataInit(&init);
    if (std::memcmp(&init, &g_openedOn, sizeof init) == 0) {
      // The same library: re-opening it would only cost a checkpoint.  As
      // after an opening, the result variables take plan 0 until the next
      // record access.
      RylFlatSetVarPlan(0);
      return true;
    }
  }
  // Closing clears g_ready; without that OpenFlatData would return at once and the library would
  // stay on the old settings.
  CloseFlatData();
  return OpenFlatData();
}

bool BeginRequestStores() {
  // Batches do not nest: a second call while one is open joins it and gives true, and the first
  // EndRequestStores ends it for both.
  if (!g_ready || g_requestStores) return g_ready;
  const int result = RYLFLAT_BeginBatch();
  if (result != RYLFLAT_OK) {
    // The stores then go one by one, each in its own transaction.
    LogFlatDataError(result);
    return false;
  }
  g_requestStores = true;
  return true;
}

bool EndRequestStores(bool commit) {
  if (!g_ready || !g_requestStores) return true;
  // Cleared before the call, so that a failed commit leaves no batch marked open and the next
  // request can begin its own.
  g_requestStores = false;
  const int result = RYLFLAT_EndBatch(commit);
  if (result == RYLFLAT_OK) return true;
  LogFlatDataError(result);
  return false;
}

const char* FlatDataCodeName(int code) {
  // Indexed by the distance from RYLFLAT_BADTXMODE, so the names must stay in the order of the
  // library's codes.
  static const char* const kNames[] = {"BADTXMODE", "BADINIT",   "BADCOPY",      "DESTEXISTS", "NOFILES",
                                       "BADWRITE",  "BADMALLOC", "NOSECTION",    "BADOPEN",    "BADREAD",
                                       "BADHEADER", "BADSIGNATURE", "BADSEEK",   "BADOPENTEMP"};
  if (code >= RYLFLAT_BADTXMODE && code <= RYLFLAT_BADOPENTEMP) return kNames[code - RYLFLAT_BADTXMODE];
  return "??";
}

void LogFlatDataError(int code) {
  char text[64];
  std::snprintf(text, sizeof text, "RYL call %s", FlatDataCodeName(code));
  EventLog(text);
}

int32_t FlatFileNumber(int32_t fileId) {
  for (const FileMapping& m : kFileTable)
    if (m.fileId == fileId) return m.fileNumber;
  // The print-queue chunks map in one run to 30 and up: id 1103 gives file number 33.
  if (fileId >= kFilePrintQueue && fileId < kFilePrintQueue + kPrintQueueChunks)
    return 30 + (fileId - kFilePrintQueue);
  return -1;
}

bool AccessDB3(int32_t function, int32_t fileId, void* buffer, uint32_t* size, uint32_t key, int32_t plan) {
  if (function < kFlatRead || function > kFlatStoreEmpty) {
    EventLog("AccessDB3 invalid Function");
    return false;
  }
  int32_t fileNumber = FlatFileNumber(fileId);
  // File number 0 is valid (id 1002 has it), so only a negative one is refused.
  if (fileNumber < 0) {
    EventLog("AccessDB3 invalid idFile");
    return false;
  }
  return AccessFlatFile(fileNumber, function, buffer, size, key, plan);
}

bool StoredRecordEmpty(int32_t fileId, uint32_t key, int32_t plan) {
  const int32_t fileNumber = FlatFileNumber(fileId);
  if (fileNumber < 0 || plan < kLowestPlan || plan > kHighestPlan) return false;
  uint8_t first = 0;
  uint32_t bytesRead = 0;
  // One byte of room is enough, as only the count read matters and not the content.
  const int result =
      RYLFLAT_GetRec(nullptr, static_cast<int32_t>(key), fileNumber, plan, &first, sizeof first, &bytesRead);
  return result == RYLFLAT_OK && bytesRead == 0;
}

bool AccessFlatFile(int32_t fileNumber, int32_t function, void* buffer, uint32_t* size, uint32_t key,
                    int32_t plan) {
  if (plan < kLowestPlan || plan > kHighestPlan) {
    char text[64];
    std::snprintf(text, sizeof text, "AccessDB3 invalid iPlan=%d", static_cast<int>(plan));
    EventLog(text);
    return false;
  }
  // Both directions need size: a read takes its capacity there and returns its count, a store
  // takes its length.
  if (!size) return false;
  int32_t libraryKey = static_cast<int32_t>(key);
  if (function == kFlatRead) {
    uint32_t bytesRead = 0;
    // A read that brings nothing shows as a count of 0, so callers must look at *size and not at
    // the return value. A null buffer is passed with capacity 0.
    RYLFLAT_GetRec(nullptr, libraryKey, fileNumber, plan, buffer, buffer ? *size : 0, &bytesRead);
    *size = bytesRead;
    return true;
  }
  if (function == kFlatStore || function == kFlatStoreEmpty) {
    // For an empty store the caller's *size is ignored and length 0 goes to the library.
    uint32_t storeSize = function == kFlatStore ? *size : 0;
    int result = RYLFLAT_SetRec(nullptr, libraryKey, fileNumber, plan, buffer, storeSize);
    if (result != RYLFLAT_OK) {
      LogFlatDataError(result);
      *size = 0;
      return false;
    }
    return true;
  }
  return false;
}
