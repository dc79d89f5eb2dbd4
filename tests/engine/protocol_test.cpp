// The request reader and the reply frames, in-process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "clientdata/family.h"
#include "common/enginefile.h"
#include "common/settings.h"
#include "engine/protocol.h"
#include "output/outputslots.h"
#include "platform/os/os.h"
#include "tests/support/engine_harness.h"
#include "tests/support/test_support.h"

using testsupport::BatchBytes;
using testsupport::HeaderBytes;
using testsupport::MemberRecord;
using testsupport::RequestBytes;

namespace {

// The web server's bytes from a buffer.
class BufferInput : public RequestInput {
 public:
  explicit BufferInput(std::string bytes) : bytes_(std::move(bytes)) {}
  bool Read(void* buf, size_t n) override {
    // pos_ never passes the size, so the subtraction cannot wrap. A read that asks for more than
    // is left copies nothing and uses up the rest, which stands in for the web server going away
    // in the middle of a record.
    if (bytes_.size() - pos_ < n) {
      pos_ = bytes_.size();
      return false;
    }
    std::memcpy(buf, bytes_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  void Hello() override { ++hellos; }
  void BatchHeader() override { ++batchHeaders; }
  // Proves that the reader took the last byte of its request. It is also true after a failed Read,
  // so it means something only together with the expected count and end.
  bool AtEnd() const { return pos_ == bytes_.size(); }
  int hellos = 0;
  int batchHeaders = 0;

 private:
  std::string bytes_;
  size_t pos_ = 0;
};

// The reader and the frame senders keep their state in globals (RunMode, SummaryMode,
// PendingRecords, the two pipes), so each test starts from live mode with no batch open. A count
// left in PendingRecords would make the next read expect a request where a header stands.
class ProtocolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunMode = 0;
    SummaryMode = false;
    PendingRecords = 0;
  }
  void TearDown() override {
    // The globals own the engine's ends of the pipes and are closed here; a test closes the web
    // server's ends itself. Resetting them to -1 keeps the next test from using a closed
    // descriptor number.
    for (int* fd : {&InputPipe, &OutputPipe}) {
      os::CloseDescriptor(*fd);
      *fd = -1;
    }
  }

  // The request reader on bytes: the counted records, how it ended.
  int32_t Read(BufferInput& in, RequestEnd* end) { return ReadServerRequest(in, end); }

  // Points OutputPipe at a fresh pipe; returns its read end.
  int OpenOutput() {
    int p[2];
    EXPECT_EQ(pipe(p), 0);
    OutputPipe = p[1];
    // The write end stays open in this same process, so a blocking read of an empty pipe would
    // hang Drain; non-blocking, it fails at once and ends the loop.
    fcntl(p[0], F_SETFL, O_NONBLOCK);
    return p[0];
  }

  // Everything written so far on the output pipe.
  static std::string Drain(int fd) {
    std::string out;
    char buf[4096];
    for (;;) {
      ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    return out;
  }

  testsupport::EventLogSandbox log_;
};

// The slot follows the record's letter and not its place in the request: the applicant is put in
// slot 0, the spouse in slot 1 and dependants from slot 2 on, though they arrive here in the
// opposite order.
TEST_F(ProtocolTest, ABatchOfDependantSpouseAndApplicantFillsTheFamilyTable) {
  BufferInput in(BatchBytes(3) + RequestBytes(' ', {{'D', 30}, {'S', 20}, {'A', 10}}));
  RequestEnd end;
  EXPECT_EQ(Read(in, &end), 3);
  EXPECT_EQ(end, RequestEnd::kRequest);
  EXPECT_EQ(FamilyTable[0].clientNumber, 10u);
  EXPECT_EQ(FamilyTable[1].clientNumber, 20u);
  EXPECT_EQ(FamilyTable[2].clientNumber, 30u);
  EXPECT_EQ(FamilyTable[2].state, 3u);
  EXPECT_EQ(FamilyTable[0].state, 0u);
  EXPECT_EQ(DependantCount, 1u);
  EXPECT_EQ(PlanLetter, ' ');
  EXPECT_EQ(PlanNumber, 0);
  EXPECT_EQ(PendingRecords, 0);
  EXPECT_EQ(in.batchHeaders, 1);
  EXPECT_TRUE(in.AtEnd());
}

TEST_F(ProtocolTest, HeadersBetweenBatches) {
  // -3 hello, -1 and -2 nothing, -5 fillers and a setup read, then a batch.
  BufferInput in(HeaderBytes(-3) + HeaderBytes(-1) + HeaderBytes(-2) + BatchBytes(-5) + BatchBytes(1) +
                 RequestBytes('B', {{'A', 7}}));
  RequestEnd end;
  EXPECT_EQ(Read(in, &end), 1);
  EXPECT_EQ(in.hellos, 1);
  // The -5 header and the header of the real batch each call BatchHeader; -3, -1 and -2 do not.
  EXPECT_EQ(in.batchHeaders, 2);
  EXPECT_EQ(PlanNumber, 2);
  EXPECT_EQ(PendingRecords, 0);
  EXPECT_TRUE(in.AtEnd());

  // A header of 0 ends the reading with no records counted, and its own end value tells it from an
  // input that broke off.
  BufferInput stop(HeaderBytes(0) + "rest");
  EXPECT_EQ(Read(stop, &end), 0);
  EXPECT_EQ(end, RequestEnd::kStopHeader);
}

TEST_F(ProtocolTest, RequestsOfOneBatchAndTheRecordsThatDoNotCount) {
  // The second request follows without a header; E and Z are read and
  // skipped; N is a dependant like D.
  BufferInput in(BatchBytes(4) + RequestBytes(' ', {{'A', 1}}) +
                 RequestBytes('F', {{'E', 9}, {'N', 4}, {'Z', 9}, {'S', 2}, {'A', 5}}));
  RequestEnd end;
  EXPECT_EQ(Read(in, &end), 1);
  // 4 announced less the 1 read. As this is not zero, the next Read goes straight to a request
  // without looking for a header.
  EXPECT_EQ(PendingRecords, 3);
  EXPECT_EQ(Read(in, &end), 3);
  EXPECT_EQ(PendingRecords, 0);
  EXPECT_EQ(PlanNumber, 6);
  EXPECT_EQ(FamilyTable[0].clientNumber, 5u);
  EXPECT_EQ(FamilyTable[1].clientNumber, 2u);
  EXPECT_EQ(FamilyTable[2].clientNumber, 4u);
  EXPECT_EQ(DependantCount, 1u);
  EXPECT_EQ(in.batchHeaders, 1);
}

TEST_F(ProtocolTest, PlanLetters) {
  // A letter gives its place in the alphabet, so 'F' is 6; the blank and '@', the character just
  // before 'A', both give 0.
  const std::pair<char, int32_t> cases[] = {{' ', 0}, {'A', 1}, {'F', 6}, {'G', 7}, {'@', 0}};
  for (const auto& c : cases) {
    BufferInput in(BatchBytes(1) + RequestBytes(c.first, {{'A', 1}}));
    RequestEnd end;
    EXPECT_EQ(Read(in, &end), 1);
    EXPECT_EQ(PlanNumber, c.second) << c.first;
  }
}

TEST_F(ProtocolTest, AnUnknownLetterIsLoggedAndForgetsTheCounts) {
  BufferInput in(BatchBytes(6) + RequestBytes(' ', {{'D', 3}, {'x', 4}, {'S', 2}, {'A', 1}}));
  RequestEnd end;
  EXPECT_EQ(Read(in, &end), 2);  // S and A after the bad record
  // The bad record sets both counts back to zero: D had brought the 6 down to 5, x makes it 0, and
  // S and A then take it to -2. The count returned starts again in the same way, hence 2 and not
  // 3.
  EXPECT_EQ(PendingRecords, -2);
  EXPECT_EQ(DependantCount, 1u) << "what was entered stays";
  EXPECT_EQ(log_.Messages(), std::vector<std::string>{"322"});
}

TEST_F(ProtocolTest, DependantsBeyondThirtyAreCountedButNeverWrittenPastTheTable) {
  std::vector<std::pair<char, uint32_t>> records;
  for (uint32_t i = 0; i < 40; ++i) records.emplace_back(i % 2 ? 'N' : 'D', 100 + i);
  records.emplace_back('A', 1);
  BufferInput in(BatchBytes(41) + RequestBytes(' ', records));
  RequestEnd end;
  EXPECT_EQ(Read(in, &end), 41);
  EXPECT_EQ(PendingRecords, 0);
  EXPECT_EQ(DependantCount, 30u);
  // Dependants fill slots 2 to 31, so the last slot holds the thirtieth, 100 + 29 = 129. The ten
  // after it are still read and counted, which keeps PendingRecords in step with the batch: 41 -
  // 41 = 0.
  EXPECT_EQ(FamilyTable[31].clientNumber, 129u);
  EXPECT_EQ(FamilyTable[0].clientNumber, 1u);
}

TEST_F(ProtocolTest, TheEndOfTheInputAnywhereIsReported) {
  const std::string bytes = BatchBytes(2) + RequestBytes(' ', {{'S', 2}, {'A', 1}});
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    // A cut inside the request can leave records pending, and the next round would then read its
    // header as a request.
    PendingRecords = 0;
    BufferInput in(bytes.substr(0, cut));
    RequestEnd end;
    // A request broken off counts as nothing, even when the spouse's record had already come in
    // whole.
    EXPECT_EQ(Read(in, &end), 0) << cut;
    EXPECT_EQ(end, RequestEnd::kInputGone) << cut;
  }
}

TEST_F(ProtocolTest, FramesAreWrittenByteForByte) {
  int out = OpenOutput();
  SendHelloFrames();
  SendReturnDoneFrame(0x01020304u);
  PendingRecords = 0;
  SendEndOfRequest(false);
  PendingRecords = 2;
  SendEndOfRequest(false);  // members still pending: no frame
  // A frame is a two-byte length, a two-byte frame number and the data, low byte first. The length
  // covers the number and the data but not itself: 2 + 4 = 6 with a 32-bit value, 2 for a bare
  // frame 98 (0x62). The size is given because the bytes contain zeros: 6 x 8 + 4 = 52.
  const std::string expected = std::string(
      "\x06\x00\x64\x00\x01\x00\x00\x00"
      "\x06\x00\x65\x00\xD5\x07\x00\x00"
      "\x06\x00\x66\x00\x01\x00\x00\x00"
      "\x06\x00\x67\x00\x00\x00\x00\x00"
      "\x06\x00\x68\x00\x01\x00\x00\x00"
      "\x06\x00\x03\x00\x04\x03\x02\x01"
      "\x02\x00\x62\x00",
      52);
  EXPECT_EQ(Drain(out), expected);
  close(out);
}

TEST_F(ProtocolTest, ProgressAndSummaryTextsGoOutOnlyWhenTheirModeAsks) {
  int out = OpenOutput();
  struct Case {
    int32_t runMode;
    bool summary;
    bool show;
    const char* text;
    std::string progress;  // bytes of SendProgressText
    // The two kinds of text exclude each other: SummaryMode picks which one goes out, and test
    // mode, a text not to be shown, an empty one or a null pointer sends neither. The length is 2
    // + 7 = 9 for "Ann Lee" and 2 + 5 = 7 for "App:1".
    std::string summaryFrame;
  } cases[] = {
      {0, false, true, "Ann Lee", std::string("\x09\x00\x02\x00", 4) + "Ann Lee", ""},
      {0, true, true, "App:1", "", std::string("\x07\x00\x04\x00", 4) + "App:1"},
      {0, false, false, "Ann Lee", "", ""},
      {0, false, true, "", "", ""},
      {0, false, true, nullptr, "", ""},
      {1, false, true, "Ann Lee", "", ""},
      {1, true, true, "App:1", "", ""},
  };
  for (const auto& c : cases) {
    RunMode = c.runMode;
    SummaryMode = c.summary;
    SendProgressText(c.show, 0, c.text);
    // Frames are held back until the request ends, so without this the pipe would still be empty.
    FlushFrames();
    EXPECT_EQ(Drain(out), c.progress) << (c.text ? c.text : "null");
    SendSummaryText(c.show, 0, c.text);
    FlushFrames();
    EXPECT_EQ(Drain(out), c.summaryFrame) << (c.text ? c.text : "null");
  }
  // A text is cut to the 1024 bytes a frame carries.
  RunMode = 0;
  SummaryMode = false;
  std::string longText(2000, 'n');
  SendProgressText(true, 0, longText.c_str());
  FlushFrames();
  std::string frame = Drain(out);
  ASSERT_EQ(frame.size(), 1028u);
  // The length field is computed from the cut text: 2 + 1,024 = 1,026 = 0x0402, and with the
  // field's own two bytes the frame has 1,028.
  EXPECT_EQ(frame.substr(0, 4), std::string("\x02\x04\x02\x00", 4));
  close(out);
}

TEST_F(ProtocolTest, ARequestsFramesWaitForItsEndAndGoOutInOneWrite) {
  int out = OpenOutput();
  RunMode = 0;
  SummaryMode = false;
  SendProgressText(true, 0, "Ann Lee");
  SendReturnDoneFrame(7);
  EXPECT_EQ(Drain(out), "");  // nothing yet: the request goes on
  PendingRecords = 2;          // more requests in the batch: no frame 98
  // The end of a request sends the waiting frames even when it adds no frame of its own.
  SendEndOfRequest(false);
  const std::string frames = std::string("\x09\x00\x02\x00", 4) + "Ann Lee" +
                             std::string("\x06\x00\x03\x00\x07\x00\x00\x00", 8);
  char buf[256];
  // One read takes the request's frames whole: they went out in one write.
  EXPECT_EQ(read(out, buf, sizeof buf), static_cast<ssize_t>(frames.size()));
  EXPECT_EQ(std::string(buf, frames.size()), frames);

  // A long request does not hold its frames without bound: past 16 kB
  // they go out before its end.
  std::string text(1000, 'p');
  for (int i = 0; i < 17; ++i) SendProgressText(true, 0, text.c_str());
  // Each frame is 4 + 1,000 = 1,004 bytes: sixteen make 16,064 and the seventeenth brings them to
  // 17,068. All of them are out with neither a flush nor an end of request.
  EXPECT_EQ(Drain(out).size(), 17u * 1004u);
  close(out);
}

TEST_F(ProtocolTest, NoFrameWithoutAnOutputPipe) {
  // The web server's pipe stays open, but the engine has no output pipe:
  // nothing reaches it.  Once the pipe is the output, the same calls write
  // their frames.
  const int out = OpenOutput();
  // Kept so that the same pipe can be put back; TearDown then closes it through OutputPipe.
  const int pipeEnd = OutputPipe;
  OutputPipe = -1;
  SendHelloFrames();
  SendReturnDoneFrame(1);
  SendProgressText(true, 0, "Ann Lee");
  SendEndOfRequest(false);
  SendEndOfRequest(true);
  EXPECT_EQ(Drain(out), "");
  OutputPipe = pipeEnd;
  SendReturnDoneFrame(1);
  SendEndOfRequest(false);
  // Just the two later frames: what was sent without a pipe was dropped, not saved up for when one
  // appears.
  EXPECT_EQ(Drain(out), std::string("\x06\x00\x03\x00\x01\x00\x00\x00\x02\x00\x62\x00", 12));
  close(out);
}

TEST_F(ProtocolTest, ARefusedRequestDrainsTheInputAndEndsWithFrame99) {
  int in[2];
  ASSERT_EQ(pipe(in), 0);
  InputPipe = in[0];
  std::string rest(3000, 'r');  // more than one drain step
  ASSERT_TRUE(os::WriteAll(in[1], rest.data(), rest.size()));
  int out = OpenOutput();
  PendingRecords = 5;
  CurrentOutputSlot = 2;
  SendEndOfRequest(true);
  // The write end is still open, so the drain has to stop when nothing more is waiting; reading on
  // to the end of the input would block.
  EXPECT_EQ(os::BytesAvailable(InputPipe), 0);
  EXPECT_EQ(PendingRecords, 0);
  EXPECT_EQ(CurrentOutputSlot, -1);
  EXPECT_EQ(Drain(out), std::string("\x02\x00\x63\x00", 4));

  // Test mode answers nothing.
  RunMode = 1;
  SendEndOfRequest(true);
  SendEndOfRequest(false);
  EXPECT_EQ(Drain(out), "");
  close(in[1]);
  close(out);
}

TEST_F(ProtocolTest, TheInputPipeIsReadAheadAndARefusalDropsWhatWasReadAhead) {
  int in[2];
  ASSERT_EQ(pipe(in), 0);
  InputPipe = in[0];
  const int out = OpenOutput();
  // Two requests of a batch in one write: the first read takes both in,
  // and each request still comes whole.
  PendingRecords = 3;
  const std::string two = RequestBytes(' ', {{'A', 11}}) + RequestBytes('B', {{'S', 22}, {'A', 21}});
  ASSERT_TRUE(os::WriteAll(in[1], two.data(), two.size()));
  EXPECT_EQ(ReadRequest(), 1);
  EXPECT_EQ(FamilyTable[0].clientNumber, 11u);
  // The pipe is empty although the second request has not been asked for; the next call has to
  // serve it from memory.
  EXPECT_EQ(os::BytesAvailable(InputPipe), 0);
  EXPECT_EQ(ReadRequest(), 2);
  EXPECT_EQ(FamilyTable[0].clientNumber, 21u);
  EXPECT_EQ(FamilyTable[1].clientNumber, 22u);
  EXPECT_EQ(PlanLetter, 'B');

  // A refused request drops the rest of its batch, the part read ahead too.
  PendingRecords = 2;
  const std::string batch = RequestBytes(' ', {{'A', 31}}) + RequestBytes(' ', {{'A', 32}});
  ASSERT_TRUE(os::WriteAll(in[1], batch.data(), batch.size()));
  EXPECT_EQ(ReadRequest(), 1);
  EXPECT_EQ(FamilyTable[0].clientNumber, 31u);
  SendEndOfRequest(true);
  // The refusal set the count to zero. The next read must give client 33: a 32 would be the
  // refused batch's leftover from the read-ahead.
  PendingRecords = 1;
  const std::string next = RequestBytes(' ', {{'A', 33}});
  ASSERT_TRUE(os::WriteAll(in[1], next.data(), next.size()));
  EXPECT_EQ(ReadRequest(), 1);
  EXPECT_EQ(FamilyTable[0].clientNumber, 33u);
  close(in[1]);
  close(out);
}

TEST_F(ProtocolTest, TestModeReadsTheListFile) {
  RunMode = 1;
  struct Case {
    const char* name;
    std::string list;  // after the count and filler
    std::vector<int32_t> counts;
    std::vector<std::string> messages;
  } cases[] = {
      {"dependants, spouse, applicant",
       "C" + MemberRecord('D', 1, 3) + MemberRecord('D', 1, 4) + MemberRecord('S', 1, 2) + MemberRecord('A', 1, 1) + "Z",
       {3 + 1, 0},
       {}},
      {"E ends a request", " " + MemberRecord('S', 1, 2) + MemberRecord('E', 0, 0), {1}, {}},
      {"unknown letter", " " + MemberRecord('D', 1, 3) + MemberRecord('q', 1, 2), {0}, {"322"}},
  };
  for (const auto& c : cases) {
    testsupport::WriteFileBytes("ZK#L", std::string("\x07\x00xx", 4) + c.list);
    ResetEngineFilesForTesting();
    ASSERT_EQ(AccessEngineFile(kListFileId, kFileOpen, 0, nullptr, 0), 0);
    // The count and filler are taken off first, because ReadRequest expects the file to stand at
    // the plan letter.
    char head[4];
    ASSERT_EQ(AccessEngineFile(kListFileId, kFileRead, -1, head, 4), 0);
    PendingRecords = 7;
    for (int32_t expected : c.counts) EXPECT_EQ(ReadRequest(), expected) << c.name;
    EXPECT_EQ(PendingRecords, 7) << "the test-mode reader leaves the count alone";
    EXPECT_EQ(log_.Messages(), c.messages) << c.name;
    AccessEngineFile(kListFileId, kFileClose, -1, nullptr, 0);
    std::remove("ZK#L");
  }
  // The first case's family.
  testsupport::WriteFileBytes("ZK#L", std::string("\x00\x00xxC", 5) + MemberRecord('D', 1, 3) +
                                          MemberRecord('S', 1, 2) + MemberRecord('A', 1, 1));
  ResetEngineFilesForTesting();
  AccessEngineFile(kListFileId, kFileRead, 0, nullptr, 0);
  char head[4];
  ASSERT_EQ(AccessEngineFile(kListFileId, kFileRead, 0, head, 4), 0);
  // The count in the file is 0 here and three members still come back: ReadRequest goes by the
  // records and ends at the applicant.
  EXPECT_EQ(ReadRequest(), 3);
  EXPECT_EQ(PlanNumber, 3);
  EXPECT_EQ(FamilyTable[0].clientNumber, 1u);
  EXPECT_EQ(FamilyTable[1].clientNumber, 2u);
  EXPECT_EQ(FamilyTable[2].clientNumber, 3u);
  EXPECT_EQ(DependantCount, 1u);
  ResetEngineFilesForTesting();
}

}  // namespace
