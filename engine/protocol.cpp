#include "engine/protocol.h"

#include <cstring>
#include <vector>

#include "clientdata/family.h"
#include "common/enginefile.h"
#include "common/eventlog.h"
#include "common/settings.h"
#include "engine/setup.h"
#include "engine/start.h"
#include "output/outputslots.h"
#include "platform/os/os.h"

namespace {

// The frames sent since the last flush.  A request's frames go out in one
// write when it ends (and before the engine waits for input), so that the
// web server wakes once a request rather than once a frame.  Past this
// size the frames go out at once, so the buffer never grows with a long
// request.
std::vector<unsigned char> g_pendingFrames;
constexpr size_t kFrameFlushSize = 16384;

// The bytes read from the input pipe and not yet taken.  The requests are
// read a few bytes at a time; the pipe is read a buffer at a time, which
// may take in part of the next request (or the next batch) too.
struct InputBuffer {
  unsigned char bytes[4096];
  size_t at = 0;
  size_t end = 0;
};
InputBuffer g_input;

// Takes n bytes of the input pipe; false when it ends or fails first.
// The frames sent so far go out before the engine waits for input.
bool ReadInput(void* buf, size_t n) {
  auto* out = static_cast<unsigned char*>(buf);
  while (n > 0) {
    if (g_input.at == g_input.end) {
      if (InputPipe < 0) return false;
      FlushFrames();
      const long got = os::ReadSome(InputPipe, g_input.bytes, sizeof g_input.bytes);
      if (got <= 0) return false;
      g_input.at = 0;
      g_input.end = static_cast<size_t>(got);
    }
    const size_t take = n < g_input.end - g_input.at ? n : g_input.end - g_input.at;
    std::memcpy(out, g_input.bytes + g_input.at, take);
    g_input.at += take;
    out += take;
    n -= take;
  }
  return true;
}

uint32_t GetU32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void PutU16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

void PutU32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

void ClearRequest() {
  std::memset(FamilyTable, 0, sizeof FamilyTable);
  DependantCount = 0;
  PlanLetter = 0;
}

void SetPlan(char letter) {
  PlanLetter = letter;
  PlanNumber = letter == ' ' ? 0 : static_cast<unsigned char>(letter) - 64;
}

// Enters a counted member record ('S', 'D' or 'N') in the family table.  A
// request holds at most 30 dependants; further ones are counted, so that the
// batch's pending count stays right, but not stored.
void EnterMember(char letter, uint32_t clientNumber) {
  if (letter == 'S') {
    FamilyTable[1].clientNumber = clientNumber;
  } else if (DependantCount < kMaxDependants) {
    PersDBRec& entry = FamilyTable[2 + DependantCount];
    entry.clientNumber = clientNumber;
    entry.state = 3;
    ++DependantCount;
  }
}

// The input pipe of the web server.
class PipeInput : public RequestInput {
 public:
  bool Read(void* buf, size_t n) override { return ReadInput(buf, n); }
  void Hello() override { SendHelloFrames(); }
  void BatchHeader() override { ReadSetup(); }
};

int32_t ReadTestRequest() {
  ClearRequest();
  unsigned char plan;
  if (AccessEngineFile(kListFileId, kFileRead, -1, &plan, 1) != kFileDone) return 0;
  SetPlan(static_cast<char>(plan));
  int32_t count = 0;
  for (;;) {
    unsigned char record[9];
    if (AccessEngineFile(kListFileId, kFileRead, -1, record, 1) != kFileDone ||
        AccessEngineFile(kListFileId, kFileRead, -1, record + 1, 4) != kFileDone ||
        AccessEngineFile(kListFileId, kFileRead, -1, record + 5, 4) != kFileDone)
      return 0;
    char letter = static_cast<char>(record[0]);
    uint32_t clientNumber = GetU32(record + 5);
    switch (letter) {
      case 'A':
        FamilyTable[0].clientNumber = clientNumber;
        return count + 1;
      case 'S':
      case 'D':
      case 'N':
        EnterMember(letter, clientNumber);
        ++count;
        break;
      case 'E':
      case 'Z':
        return count;
      default:
        LogErrorNumber(322);
        return 0;
    }
  }
}

}  // namespace

int32_t ReadServerRequest(RequestInput& in, RequestEnd* end) {
  *end = RequestEnd::kInputGone;
  ClearRequest();
  while (PendingRecords <= 0) {
    unsigned char header[2];
    if (!in.Read(header, 2)) return 0;
    PendingRecords = static_cast<int16_t>(static_cast<uint16_t>(header[0] | header[1] << 8));
    switch (PendingRecords) {
      case kHeaderStop:
        *end = RequestEnd::kStopHeader;
        return 0;
      case kHeaderHello:
        in.Hello();
        break;
      case kHeaderIgnored1:
      case kHeaderIgnored2:
        break;
      default: {
        unsigned char filler;
        if (!in.Read(&filler, 1) || !in.Read(&filler, 1)) return 0;
        in.BatchHeader();
        break;
      }
    }
  }
  unsigned char plan;
  if (!in.Read(&plan, 1)) return 0;
  SetPlan(static_cast<char>(plan));
  int32_t count = 0;
  for (;;) {
    unsigned char record[9];
    if (!in.Read(record, 1) || !in.Read(record + 1, 4) || !in.Read(record + 5, 4)) return 0;
    char letter = static_cast<char>(record[0]);
    uint32_t clientNumber = GetU32(record + 5);
    switch (letter) {
      case 'A':
        FamilyTable[0].clientNumber = clientNumber;
        ++count;
        PendingRecords = static_cast<int16_t>(PendingRecords - count);
        *end = RequestEnd::kRequest;
        return count;
      case 'S':
      case 'D':
      case 'N':
        EnterMember(letter, clientNumber);
        ++count;
        break;
      case 'E':
      case 'Z':
        break;
      default:
        // The rest of the batch can no longer be counted: the next request
        // ends it.
        LogErrorNumber(322);
        PendingRecords = 0;
        count = 0;
        break;
    }
  }
}

int32_t ReadRequest() {
  if (RunMode == 1) return ReadTestRequest();
  PipeInput pipe;
  RequestEnd end;
  int32_t count = ReadServerRequest(pipe, &end);
  if (end == RequestEnd::kStopHeader) ExitEngine(0);
  // The input pipe ended or failed: the web server is gone.  Reading again
  // would only find the same end.
  if (end == RequestEnd::kInputGone) ExitEngine(-1);
  return count;
}

void SendFrame(uint16_t code, const void* payload, uint32_t size) {
  if (OutputPipe == -1) return;
  if (size > kMaxFramePayload) size = kMaxFramePayload;
  if (size == 0 || !payload) size = 0;
  unsigned char head[4];
  PutU16(head, static_cast<uint16_t>(size + 2));
  PutU16(head + 2, code);
  g_pendingFrames.insert(g_pendingFrames.end(), head, head + 4);
  const auto* bytes = static_cast<const unsigned char*>(payload);
  if (size > 0) g_pendingFrames.insert(g_pendingFrames.end(), bytes, bytes + size);
  if (g_pendingFrames.size() >= kFrameFlushSize) FlushFrames();
}

void FlushFrames() {
  if (g_pendingFrames.empty()) return;
  if (OutputPipe != -1) os::WriteAll(OutputPipe, g_pendingFrames.data(), g_pendingFrames.size());
  g_pendingFrames.clear();
}

namespace {

void SendTextFrame(uint16_t code, const char* text) {
  size_t n = strnlen(text, kMaxFramePayload);
  SendFrame(code, text, static_cast<uint32_t>(n));
}

}  // namespace

void SendProgressText(bool show, int32_t, const char* text) {
  if (show && text && *text && RunMode == 0 && !SummaryMode) SendTextFrame(kFrameProgress, text);
}

void SendSummaryText(bool show, int32_t, const char* text) {
  if (show && text && *text && RunMode == 0 && SummaryMode) SendTextFrame(kFrameSummary, text);
}

void SendReturnDoneFrame(uint32_t clientNumber) {
  unsigned char payload[4];
  PutU32(payload, clientNumber);
  SendFrame(kFrameReturnDone, payload, sizeof payload);
}

void SendHelloFrames() {
  static const uint32_t kValues[5] = {1, 2005, 1, 0, 1};
  for (int i = 0; i < 5; ++i) {
    unsigned char payload[4];
    PutU32(payload, kValues[i]);
    SendFrame(static_cast<uint16_t>(kFrameHelloFirst + i), payload, sizeof payload);
  }
  FlushFrames();
}

void SendEndOfRequest(bool refused) {
  if (RunMode == 1) return;
  if (refused) {
    // What was read ahead of the refused request goes with the rest.
    g_input.at = g_input.end = 0;
    unsigned char buf[kMaxFramePayload];
    for (;;) {
      long available = InputPipe >= 0 ? os::BytesAvailable(InputPipe) : -1;
      if (available <= 0) break;
      size_t n = available < static_cast<long>(sizeof buf) ? static_cast<size_t>(available) : sizeof buf;
      if (os::ReadExact(InputPipe, buf, n) <= 0) break;
    }
    PendingRecords = 0;
    ClearOutputSlots();
    SendFrame(kFrameRefused, nullptr, 0);
    FlushFrames();
    return;
  }
  if (PendingRecords <= 0) SendFrame(kFrameEndOfRequest, nullptr, 0);
  FlushFrames();
}
