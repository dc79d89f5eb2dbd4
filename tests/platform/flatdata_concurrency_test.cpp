// Two readers and one writer in separate processes on one store: every read
// sees one whole version of the record, and every store lands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/flatdata/rylflat.h"
#include "tests/support/test_support.h"

namespace {

// The version is stored as the fill byte of the record, so it must stay below 256.
constexpr int kVersions = 60;
constexpr uint32_t kSize = 256 * 1024;

// Each round overwrites record 1 and adds a record under its own key, 101 to 160, so a lost store
// leaves a gap that later rounds cannot hide.
int WriterChild(const std::string& dir) {
  RYLFLAT_Init_t init = testsupport::MakeInitRecord(dir);
  if (RYLFLAT_Init(&init) != RYLFLAT_OK) return 10;
  std::vector<unsigned char> rec(kSize);
  for (int v = 1; v <= kVersions; ++v) {
    std::fill(rec.begin(), rec.end(), static_cast<unsigned char>(v));
    if (RYLFLAT_SetRec(nullptr, 1, 30, 0, rec.data(), kSize) != RYLFLAT_OK) return 11;
    if (RYLFLAT_SetRec(nullptr, 100 + v, 22, 0, rec.data(), 16) != RYLFLAT_OK) return 12;
  }
  RYLFLAT_Close();
  return 0;
}

int ReaderChild(const std::string& dir) {
  RYLFLAT_Init_t init = testsupport::MakeInitRecord(dir);
  if (RYLFLAT_Init(&init) != RYLFLAT_OK) return 20;
  // One byte more than the record, so an overlong record shows up as a wrong length and is not cut
  // to fit.
  std::vector<unsigned char> buf(kSize + 1);
  int last = 0;
  // A reader may use up its 400 reads before version 60 and still succeed; it checks only what it
  // saw.
  for (int i = 0; i < 400 && last < kVersions; ++i) {
    uint32_t got = 0;
    RYLFLAT_GetRec(nullptr, 1, 30, 0, buf.data(), kSize + 1, &got);
    if (got == 0) continue;  // not written yet
    if (got != kSize) return 21;
    int v = buf[0];
    for (uint32_t k = 0; k < kSize; ++k)
      if (buf[k] != v) return 22;  // a torn record
    if (v < last) return 23;        // went back in time
    last = v;
  }
  RYLFLAT_Close();
  return 0;
}

}  // namespace

TEST(FlatDataConcurrency, TwoReadersAndOneWriterLoseNothing) {
  testsupport::TempDir dir;
  {
    RYLFLAT_Init_t init = testsupport::MakeInitRecord(dir.path());
    ASSERT_EQ(RYLFLAT_Init(&init), RYLFLAT_OK);  // creates the database before the race
    // Closed before the fork so that each child opens the store itself and inherits no open
    // database.
    RYLFLAT_Close();
  }
  std::vector<pid_t> children;
  for (int role = 0; role < 3; ++role) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // _exit keeps the child from returning into the test runner and from running the destructor of
    // dir, which the other processes still use.
    if (pid == 0) _exit(role == 0 ? WriterChild(dir.path()) : ReaderChild(dir.path()));
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  RYLFLAT_Init_t init = testsupport::MakeInitRecord(dir.path());
  ASSERT_EQ(RYLFLAT_Init(&init), RYLFLAT_OK);
  for (int v = 1; v <= kVersions; ++v) {
    unsigned char buf[32];
    uint32_t got = 0;
    RYLFLAT_GetRec(nullptr, 100 + v, 22, 0, buf, sizeof buf, &got);
    EXPECT_EQ(got, 16u) << "store " << v << " was lost";
  }
  unsigned char first = 0;
  uint32_t got = 0;
  // A capacity of one byte is enough to read the version of the last store.
  RYLFLAT_GetRec(nullptr, 1, 30, 0, &first, 1, &got);
  EXPECT_EQ(first, kVersions);
  RYLFLAT_Close();
}
