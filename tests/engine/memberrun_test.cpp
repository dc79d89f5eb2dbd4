// The request loop run in this process, in test mode: families read from a
// list file, so that the engine state between and after requests can be
// looked at.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "calc/checkinput.h"
#include "calc/rounds.h"
#include "clientdata/family.h"
#include "common/enginefile.h"
#include "common/settings.h"
#include "engine/requestloop.h"
#include "output/efile/x12state.h"
#include "person/personslots.h"
#include "tests/calcknobs/calcknobs.h"
#include "tests/engine/family_store.h"
#include "tests/support/engine_harness.h"
#include "tests/support/test_support.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator takes the place of malloc's statistics.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using Records = std::vector<std::pair<char, uint32_t>>;

// Bytes of heap in use.  The sanitizer's allocator counts exactly; malloc's
// statistics move by a few dozen bytes with the blocks it keeps for reuse,
// far less than a single request's documents, streams, contexts and blocks
// would leave behind 200 times over.
#if defined(__SANITIZE_ADDRESS__)
size_t HeapInUse() { return __sanitizer_get_current_allocated_bytes(); }
constexpr size_t kAllocatorSlack = 0;
#else
size_t HeapInUse() { return mallinfo2().uordblks; }
constexpr size_t kAllocatorSlack = 1024;
#endif

// Runs work on a thread of its own and waits for it.  Malloc counts the
// blocks a thread keeps for reuse as in use; they go back when the thread
// ends.  With one arena the thread's blocks are counted with this one's.
void RunOnOwnThread(const std::function<void()>& work) {
  mallopt(M_ARENA_MAX, 1);
  std::thread worker(work);
  worker.join();
}

int g_fedPasses = 0;

// A federal pass whose Quebec capital gains amount moves in the first two
// rounds of each computation and settles in the third.
void ThreeRoundFedPass() {
  ++g_fedPasses;
  const int64_t previous = RoundCarryTable[0][kCarryQueCapitalGains][kCarryPrevious];
  PersonSlots[0].results[kResQueCapGainsSchedule] = previous < 2 ? previous + 1 : 2;
}

class MemberRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(store_.initResult(), RYLFLAT_OK);
    RunMode = 1;
    OutputPipe = -1;
    PlanNumber = 0;
    TestTransmission = 0;
    ListX12Segments = 0;
    SetCalcKnobs(nullptr);
  }
  void TearDown() override {
    SetCalcKnobs(nullptr);
    RestoreRoundSteps();
    RunMode = 0;
  }

  // Runs the requests of a list file as the test mode does.
  void RunList(const std::vector<Records>& requests) {
    std::string list("\x00\x00xx", 4);
    list[0] = static_cast<char>(requests.size());
    for (const Records& r : requests) {
      list.push_back(' ');
      for (const auto& [letter, client] : r) list += testsupport::MemberRecord(letter, 1, client);
    }
    list.push_back('Z');
    testsupport::WriteFileBytes("ZK#L", list);
    ASSERT_EQ(AccessEngineFile(kListFileId, kFileOpen, 0, nullptr, 0), 0);
    unsigned char head[4];
    ASSERT_EQ(AccessEngineFile(kListFileId, kFileRead, -1, head, 4), 0);
    RunRequests();
    AccessEngineFile(kListFileId, kFileClose, -1, nullptr, 0);
    std::remove("ZK#L");
  }

  testsupport::EventLogSandbox sandbox_;
  testsupport::TempStore store_;
};

TEST_F(MemberRunTest, ATestRunMarkerHoldsForItsOwnFamilyOnly) {
  // The applicant's last name carries the marker and a diagnostic word, in
  // any case; whatever the setup stream said of test transmissions holds
  // again after the request.
  struct Case {
    const char* name;
    char setupTestByte;
    std::string last;
    int32_t diagnosticMode;
  } cases[] = {
      {"marker, live setup", 0, "Tremblay TUHGPZPAJMKY WARN2", 4},
      {"marker, test setup", 'T', "Tremblay tuhgpzpajmky anal", 11},
      {"no marker", 0, "Tremblay WARN2", 0},
      {"marker in the street only", 0, "Tremblay", 0},
  };
  for (const Case& c : cases) {
    familystore::PutOpen(familystore::kInputFile, 1, 0,
                         familystore::Markup("Marc", c.last, {}, "12 Main St TUHGPZPAJMKY WARN2"));
    TestTransmission = c.setupTestByte;
    RunList({{{'A', 1}}});
    EXPECT_EQ(DiagnosticMode, c.diagnosticMode) << c.name << ": the marker was seen";
    EXPECT_EQ(TestTransmission, c.setupTestByte) << c.name;
    EXPECT_EQ(ListX12Segments, 0) << c.name;
  }
}

TEST_F(MemberRunTest, ARequestReleasesEverythingItOwned) {
  // A Quebec family: the daughter lives where her parents live.
  familystore::PutOpen(familystore::kInputFile, 1, 0,
                       familystore::Markup("Marc", "Tremblay", {{703, "1"}, {701, "2"}}));
  familystore::PutOpen(familystore::kInputFile, 2, 0, familystore::Markup("Julie", "Roy", {{703, "1"}, {701, "2"}}));
  familystore::PutOpen(familystore::kInputFile, 3, 0, familystore::Markup("Lea", "Tremblay", {{705, "4"}}));
  familystore::PutOpen(familystore::kInputFile, 4, 0, familystore::Markup("Max", "Tremblay", {{705, "3"}}));
  // Several rounds per computation and re-runs of the Quebec children.  The
  // Quebec pass is left out: its minimum tax worksheet writes the amount
  // that the federal pass moves.
  RoundStepTable.fedPass = ThreeRoundFedPass;
  RoundStepTable.quePass = [] {};
  g_fedPasses = 0;
  const Records family = {{'D', 3}, {'D', 4}, {'S', 2}, {'A', 1}};
  // First-use allocations of the libraries and of the threads.
  for (int i = 0; i < 2; ++i) RunOnOwnThread([&] { RunList({family}); });
  const size_t before = HeapInUse();
  RunOnOwnThread([&] { RunList(std::vector<Records>(200, family)); });
  EXPECT_LE(HeapInUse(), before + kAllocatorSlack);
  EXPECT_EQ(MemberBlocks, nullptr);
  EXPECT_EQ(PersonSlots[0].clientCtx, nullptr);
  EXPECT_EQ(PersonSlots[1].clientCtx, nullptr);
  EXPECT_EQ(FamilyTable[0].document, nullptr);
  // The two dependants, the couple, and both children again (Quebec
  // children are re-run): five computations of three rounds each.
  EXPECT_EQ(g_fedPasses, 202 * 5 * 3);
}

TEST_F(MemberRunTest, NoPersonSlotPointsIntoAReleasedFamily) {
  // The streams of a request are freed with it: the person slots that read
  // them are reset too, so that nothing before the next request's loading
  // (an applicant without usable input) reads freed texts.
  familystore::PutOpen(familystore::kInputFile, 1, 0,
                       familystore::Markup("Marc", "Tremblay", {{703, "6"}, {701, "2"}}, "12 Main St"));
  familystore::PutOpen(familystore::kInputFile, 2, 0, familystore::Markup("Julie", "Roy", {{703, "6"}, {701, "2"}}));
  RunList({{{'S', 2}, {'A', 1}}});
  for (int slot = 0; slot < 2; ++slot) {
    const PersonRecord& p = PersonSlots[slot];
    EXPECT_EQ(p.pPersDBRec, nullptr) << slot;
    EXPECT_EQ(p.clientNumber, 0u) << slot;
    EXPECT_EQ(p.printQueueSlot, -1) << slot;
    for (int t = 0; t < kIdTexts; ++t) EXPECT_STREQ(p.IdTexts[t], "") << slot << " text " << t;
  }
}

}  // namespace
