/*
 * Reads and writes two files by descriptor, keeping for each a position and a running sum of
 * result codes. AccessEngineFile picks the record by id, opens it when needed and passes it to
 * Operate, which positions and transfers. The setup stream has to be opened explicitly, while the
 * list file opens on first use. PeekSetupStream reads past this bookkeeping and leaves it
 * unchanged.
 */
#include "common/enginefile.h"

#include <cstring>

#include "platform/os/os.h"

namespace {

struct EngineFile {
  int handle = -1;
  int64_t position = 0;  // where the file stands
  int32_t errorTotal = 0;
};

// The setup stream's descriptor (SetupHandle) and the list file's.
EngineFile g_setup;
EngineFile g_list;

constexpr const char* kListFileName = "ZK#L";

void CloseListFile() {
  os::CloseDescriptor(g_list.handle);
  g_list.handle = -1;
  g_list.position = 0;
  g_list.errorTotal = 0;
}

// The decimal value of a descriptor number text, at most its first 20
// characters; -1 when it is not a number.
int DescriptorFromText(const void* buf, uint32_t size) {
  if (!buf) return -1;
  // The source need not end in a NUL, so the copy keeps one place for it after the 20 characters.
  char text[21];
  uint32_t n = size < 20 ? size : 20;
  std::memcpy(text, buf, n);
  text[n] = 0;
  int32_t value = -1;
  return os::ParseDecimal(text, &value) ? value : -1;
}

int32_t Operate(EngineFile& file, int32_t id, int32_t op, int32_t offset, void* buf, uint32_t size,
                bool justOpened) {
  if (file.handle == -1) return kFileNotOpen;
  // An opening call must name its offset: -1 is refused here, though later it means continuing
  // from position.
  if (justOpened || op == kFileOpen) {
    if (offset < 0 || !os::CanSeek(file.handle)) return kFileSeekFailed;
    file.position = offset;
  }
  if (offset != -1) {
    if (offset < 0 || !os::CanSeek(file.handle)) return kFileSeekFailed;
    file.position = offset;
  }
  int32_t result = kFileDone;
  if (buf && size > 0) {
    if (op == kFileRead) {
      long got = os::ReadAt(file.handle, file.position, buf, size);
      if (got < 0) return kFileReadFailed;
      // Only what arrived moves the position: 100 bytes asked at 50 with 30 obtained leave it at
      // 80 and give kFileShortRead.
      file.position += got;
      if (static_cast<uint32_t>(got) < size) result = kFileShortRead;
    } else if (op == kFileWrite) {
      long put = os::WriteAt(file.handle, file.position, buf, size);
      if (put < 0) return kFileWriteFailed;
      file.position += put;
      if (static_cast<uint32_t>(put) < size) result = kFileShortWrite;
    }
  }
  if (op == kFileReset && id == kSetupFileId) file.errorTotal = 0;
  if ((op == kFileReset && id == kListFileId) || op == kFileClose) CloseListFile();
  return result;
}

}  // namespace

int32_t AccessEngineFile(int32_t id, int32_t op, int32_t offset, void* buf, uint32_t size) {
  EngineFile* file;
  bool justOpened = false;
  if (id == kSetupFileId) {
    file = &g_setup;
    if (file->handle == -1 && op == kFileOpen) {
      file->handle = DescriptorFromText(buf, size);
      justOpened = true;
      // The open's text is not data to read.
      buf = nullptr;
      size = 0;
    }
  } else if (id == kListFileId) {
    file = &g_list;
    if (file->handle == -1) {
      // Read-only, and unlinked at once, so that it is gone when the process ends.
      file->handle = os::OpenDeleteOnClose(kListFileName);
      file->position = 0;
      justOpened = true;
    }
  } else {
    return kFileNotOpen;
  }
  int32_t result = Operate(*file, id, op, offset, buf, size, justOpened);
  // Codes are summed as numbers: two short reads make 12, and kFileNotOpen takes 1 off. Asking for
  // the total also goes through Operate first, so that call's own result is included.
  file->errorTotal += result;
  return op == kFileErrorTotal ? file->errorTotal : result;
}

long PeekSetupStream(int32_t offset, void* buf, uint32_t size) {
  if (g_setup.handle == -1 || offset < 0 || !buf || !os::CanSeek(g_setup.handle)) return -1;
  return os::ReadAt(g_setup.handle, offset, buf, size);
}

void ResetEngineFilesForTesting() {
  CloseListFile();
  // This only forgets the setup descriptor, which stays open.
  g_setup = EngineFile{};
}
