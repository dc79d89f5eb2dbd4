// Throughput of one engine process fed through its pipes, as the web server
// feeds it: the sample family (applicant, spouse and child, plan 0) sent
// 1,000 times in one batch and in 1,000 batches of one request.  It reports
// families per second and the engine's peak memory, then the same store
// traffic alone (each member's input read and its print queue written, as
// the engine does for one family), so that the engine's time can be set
// against its storage floor.  For comparison it also times every record and
// result variable the engine left in the store, stored again family by family
// in one transaction each, as the engine stores a request's outputs.  Last,
// the time of one family in test mode, the engine started for each family as
// a developer runs it.
//
// Usage: bench_enginepipe [requests [only]]   (1,000 requests by default;
// only = "batch" or "single" runs just that way of sending, for a profile)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/flatdata/flatdata_admin.h"
#include "platform/flatdata/rylflat.h"
#include "tests/engine/family_store.h"
#include "tests/support/engine_harness.h"
#include "tests/support/test_support.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kMembers[] = {1, 2, 3};
constexpr int kPrintQueueFile = 30;  // the library's file of chunk 0 of a print queue

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The processor time (user and system) that process pid has used, in
// seconds (0 when unknown).
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The fields after the command name, which is in parentheses and may
  // hold blanks: state is field 3, utime 14 and stime 15.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int n = 3; n <= 15 && fields >> field; ++n) {
    if (n == 14) utime = std::stoull(field);
    if (n == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The peak resident size of process pid, in kB (0 when unknown).
long PeakKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

std::string FamilyRequest() { return testsupport::RequestBytes(' ', {{'D', 3}, {'S', 2}, {'A', 1}}); }

// Waits for count batch ends (frame 98); false when a frame did not come.
bool AwaitBatchEnds(testsupport::EngineProcess& engine, int count) {
  testsupport::Frame frame;
  for (int ends = 0; ends < count;) {
    if (!engine.ReadFrame(&frame, 60000)) return false;
    if (frame.code == 98) ++ends;
  }
  return true;
}

struct RunResult {
  double seconds = 0;
  long peakKb = 0;
  double cpuSeconds = 0;  // the engine's processor time over the run
  bool ok = false;
};

RunResult RunEngine(const std::string& work, const std::string& setup, int requests, bool oneBatch) {
  RunResult r;
  testsupport::EngineProcess engine(work);
  if (!engine.StartServer(setup)) return r;
  const double cpuBefore = CpuSeconds(engine.pid());
  const auto start = Clock::now();
  if (oneBatch) {
    std::string bytes = testsupport::BatchBytes(static_cast<int16_t>(3 * requests));
    for (int i = 0; i < requests; ++i) bytes += FamilyRequest();
    // The engine answers while the batch is still coming: the batch is sent
    // from a thread of its own, so that neither side waits on a full pipe.
    bool sent = false;
    std::thread sender([&] { sent = engine.Send(bytes); });
    const bool ended = AwaitBatchEnds(engine, 1);
    sender.join();
    if (!sent || !ended) return r;
  } else {
    for (int i = 0; i < requests; ++i) {
      if (!engine.Send(testsupport::BatchBytes(3) + FamilyRequest()) || !AwaitBatchEnds(engine, 1)) return r;
    }
  }
  r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  r.peakKb = PeakKb(engine.pid());
  r.cpuSeconds = CpuSeconds(engine.pid()) - cpuBefore;
  engine.Send(testsupport::HeaderBytes(0));
  r.ok = engine.WaitExit(60000) == 0;
  return r;
}

// The mean time of one run of the engine in test mode on the family (the
// engine started for each run), over runs runs; negative when a run failed.
double TestModeRun(const std::string& store, const std::string& work, int runs) {
  const auto start = Clock::now();
  for (int i = 0; i < runs; ++i) {
    testsupport::EngineProcess engine(work);
    if (!engine.StartArgs({"TEST", store, "1", "2", "3"}, {{"CALCENGINE_NOW", "2006-03-01T10:00:07"}})) return -1;
    if (engine.WaitExit(60000) != 0) return -1;
  }
  return std::chrono::duration<double>(Clock::now() - start).count() / runs;
}

// The store traffic of one family, repeated: each member's input read and
// its print queue (of the size the engine stored) written.
double StoreAlone(const std::string& dir, int families) {
  RYLFLAT_Init_t init;
  if (!RylFlatInitRecord(dir, &init) || RYLFLAT_Init(&init) != 0) return -1;
  std::vector<std::string> queues;
  for (uint32_t key : kMembers) {
    std::string q = familystore::GetOpen(kPrintQueueFile, key, 0);
    queues.push_back(q.empty() ? std::string(1000, 'x') : q);
  }
  std::vector<char> buffer(200000);
  const auto start = Clock::now();
  for (int f = 0; f < families; ++f) {
    for (size_t m = 0; m < std::size(kMembers); ++m) {
      uint32_t got = 0;
      RYLFLAT_GetRec(nullptr, static_cast<int32_t>(kMembers[m]), familystore::kInputFile, 0, buffer.data(),
                     static_cast<uint32_t>(buffer.size()), &got);
      RYLFLAT_SetRec(nullptr, static_cast<int32_t>(kMembers[m]), kPrintQueueFile, 0, queues[m].data(),
                     static_cast<uint32_t>(queues[m].size()));
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  RYLFLAT_Close();
  return seconds;
}

// Every output the engine stores for one family, repeated: each member's
// input read, then every record (other than the inputs) and every result
// variable the engine left in the store, written in one transaction a
// family.  Records the engine emptied are not in the store and are not
// written again.  Negative when the store did not open or a batch failed.
double AllOutputsAlone(const std::string& dir, int families) {
  RYLFLAT_Init_t init;
  if (!RylFlatInitRecord(dir, &init) || RYLFLAT_Init(&init) != 0) return -1;
  struct Stored {
    FlatRecordInfo info;
    std::string bytes;
  };
  std::vector<Stored> records;
  std::vector<FlatRecordInfo> listed;
  RylFlatListRecords(&listed);
  for (const FlatRecordInfo& r : listed)
    if (r.fileNumber != familystore::kInputFile)
      records.push_back({r, familystore::GetOpen(r.fileNumber, static_cast<uint32_t>(r.key), r.plan)});
  std::vector<std::pair<int32_t, FlatVariable>> variables;
  RylFlatSetVarPlan(0);
  for (uint32_t key : kMembers) {
    std::vector<FlatVariable> vars;
    RylFlatListVars(static_cast<int32_t>(key), 0, &vars);
    for (FlatVariable& v : vars) variables.emplace_back(static_cast<int32_t>(key), std::move(v));
  }
  std::vector<char> buffer(200000);
  bool ok = true;
  const auto start = Clock::now();
  for (int f = 0; f < families && ok; ++f) {
    ok = RYLFLAT_BeginBatch() == 0;
    for (uint32_t key : kMembers) {
      uint32_t got = 0;
      RYLFLAT_GetRec(nullptr, static_cast<int32_t>(key), familystore::kInputFile, 0, buffer.data(),
                     static_cast<uint32_t>(buffer.size()), &got);
    }
    for (const Stored& r : records)
      RYLFLAT_SetRec(nullptr, r.info.key, r.info.fileNumber, r.info.plan, r.bytes.data(),
                     static_cast<uint32_t>(r.bytes.size()));
    for (const auto& [key, v] : variables) RYLFLAT_SetVarValue(key, v.name.c_str(), v.value.c_str());
    ok = ok && RYLFLAT_EndBatch(true) == 0;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("%-22s %8.1f families/s  %8.3f s  (%zu records and %zu result variables a family, one transaction)\n",
              "all outputs alone:", families / seconds, seconds, records.size(), variables.size());
  RYLFLAT_Close();
  return ok ? seconds : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const int requests = argc > 1 ? std::atoi(argv[1]) : 1000;
  const std::string only = argc > 2 ? argv[2] : "";
  if (requests < 1 || 3 * requests > 32767) {
    std::fprintf(stderr, "requests: 1 to 10922\n");
    return 2;
  }
  testsupport::TempDir store;
  testsupport::TempDir work;
  std::filesystem::create_directories(store.path() + "/log");
  const std::string setup = work.File("setup.bin");
  if (!testsupport::ServerSetup(store.path()).WriteFile(setup)) return 1;
  {
    familystore::Store s(store.path());
    const std::string family = std::string(FIXTURES_DIR) + "/sample/family1/member";
    for (uint32_t key : kMembers) s.PutMember(key, 0, ReadFile(family + std::to_string(key) + ".markup"));
  }

  std::printf("sample family 1 (3 members), %d requests\n", requests);
  double engineSeconds[2] = {0, 0};
  for (bool oneBatch : {true, false}) {
    if ((only == "batch" && !oneBatch) || (only == "single" && oneBatch)) continue;
    const RunResult r = RunEngine(work.path(), setup, requests, oneBatch);
    if (!r.ok) {
      std::fprintf(stderr, "the engine run failed\n");
      return 1;
    }
    std::printf("%-22s %8.1f families/s  %8.3f s  peak memory %ld kB  engine processor time %.3f s\n",
                oneBatch ? "one batch:" : "one request a batch:", requests / r.seconds, r.seconds, r.peakKb,
                r.cpuSeconds);
    engineSeconds[oneBatch ? 0 : 1] = r.seconds;
  }
  const double alone = StoreAlone(store.path(), requests);
  if (alone < 0) {
    std::fprintf(stderr, "the store did not open\n");
    return 1;
  }
  std::printf("%-22s %8.1f families/s  %8.3f s  (each member's input read, its print queue written)\n",
              "store traffic alone:", requests / alone, alone);
  std::printf("engine time / store floor: %.1f (one batch), %.1f (one request a batch)\n", engineSeconds[0] / alone,
              engineSeconds[1] / alone);
  const double allOutputs = AllOutputsAlone(store.path(), requests);
  if (allOutputs < 0) {
    std::fprintf(stderr, "storing the outputs again failed\n");
    return 1;
  }
  std::printf("engine time / all outputs alone: %.1f (one batch), %.1f (one request a batch)\n",
              engineSeconds[0] / allOutputs, engineSeconds[1] / allOutputs);

  constexpr int kTestModeRuns = 20;
  if (!only.empty()) return 0;  // a profile of one way of sending wants nothing more
  if (!testsupport::ServerSetup(store.path()).WriteFile(store.File("ZK#SETUP"))) return 1;
  const double oneFamily = TestModeRun(store.path(), work.path(), kTestModeRuns);
  if (oneFamily < 0) {
    std::fprintf(stderr, "the test-mode run failed\n");
    return 1;
  }
  std::printf("%-22s %8.1f ms a family (engine started for each, mean of %d)\n", "test mode:", oneFamily * 1000,
              kTestModeRuns);
  return 0;
}
