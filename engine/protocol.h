// The pipe protocol with the web server: the request reader that fills
// FamilyTable from the input pipe (or, in test mode, from the list file) and
// the routines that write reply frames on the output pipe.
//
// Input: batches.  A batch header is an i16: 0 stop, -3 hello, -1 and -2
// nothing; any other value is followed by two filler bytes, makes the engine
// re-read its setup stream and, when positive, counts the member records of
// the batch.  A request is a plan letter and 9-byte member records (letter,
// u32 first key, u32 client number) ending with the applicant's 'A' record.
// Output: frames of a u16 length (payload + 2), a u16 code and a payload of
// at most 1024 bytes.  Everything is little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/engineprocess.h"

inline constexpr uint16_t kFrameProgress = 2;
inline constexpr uint16_t kFrameReturnDone = 3;
inline constexpr uint16_t kFrameSummary = 4;
inline constexpr uint16_t kFrameEndOfRequest = 98;
inline constexpr uint16_t kFrameRefused = 99;
inline constexpr uint16_t kFrameHelloFirst = 100;  // 100 to 104
inline constexpr uint32_t kMaxFramePayload = 1024;

inline constexpr int16_t kHeaderStop = 0;
inline constexpr int16_t kHeaderIgnored1 = -1;
inline constexpr int16_t kHeaderIgnored2 = -2;
inline constexpr int16_t kHeaderHello = -3;

// Reads the next request into FamilyTable, DependantCount, PlanLetter and
// PlanNumber; returns the number of counted records (at least 1 when the
// request ended with 'A'), or 0 when a read failed.  Server mode reads the
// input pipe: a header 0 ends the engine with 0, and the end of the input
// pipe (the web server is gone) with -1.  Test mode reads the list file.
int32_t ReadRequest();

// What the server-mode reader reads from and does on the headers that ask
// for an action.  The pipe in the engine; a buffer in tests.
class RequestInput {
 public:
  virtual ~RequestInput() = default;
  // Reads exactly n bytes; false at the end of the input or on a failure.
  virtual bool Read(void* buf, size_t n) = 0;
  // Header -3.
  virtual void Hello() = 0;
  // A header other than 0, -1, -2 and -3, after its filler bytes.
  virtual void BatchHeader() = 0;
};

// How the server-mode reader ended.
enum class RequestEnd { kRequest, kStopHeader, kInputGone };

// The server-mode reader over in; *end tells how it ended (a request was
// read, a header 0 came, or the input ended).  Returns the request's
// counted records (0 unless *end is kRequest).
int32_t ReadServerRequest(RequestInput& in, RequestEnd* end);

// Adds one frame to those waiting for the output pipe when OutputPipe is
// open; payloads beyond 1024 bytes are cut.  The frames go out at
// FlushFrames, which the end of a request, the hello frames and every wait
// for input call, and whenever 16 kB of them wait.
void SendFrame(uint16_t code, const void* payload, uint32_t size);

// Writes the waiting frames on the output pipe in one write, in the order
// they were sent, and forgets them.  The result of the write is not
// checked: a web server that is gone shows at the next read.
void FlushFrames();

// Frame 2 when show is set, text is not empty, the engine runs in server
// mode and SummaryMode is off.
void SendProgressText(bool show, int32_t unused, const char* text);

// SendSummaryText, frame 4 under the same conditions but only with
// SummaryMode on, is declared in common/engineprocess.h for the rounds.

// Frame 3 with the client number of a computed return.
void SendReturnDoneFrame(uint32_t clientNumber);

// Frames 100 to 104 with the values 1, 2005, 1, 0, 1.
void SendHelloFrames();

// Nothing in test mode.  Refused: drains what the web server already wrote
// of the batch, forgets the batch, clears the output slots and sends frame
// 99.  Otherwise frame 98 when no member records of the batch are pending.
// Then the request's frames go out.
void SendEndOfRequest(bool refused);
