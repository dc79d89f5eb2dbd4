#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/flatdata/flatdata_admin.h"
#include "platform/flatdata/rylflat.h"
#include "tests/support/test_support.h"

using testsupport::MakeInitRecord;
using testsupport::TempDir;
using testsupport::TempStore;

namespace {

std::string Get(int32_t key, int file, int plan, uint32_t capacity = 1 << 20) {
  std::vector<char> buf(capacity ? capacity : 1);
  uint32_t got = 12345;
  RYLFLAT_GetRec(nullptr, key, file, plan, buf.data(), capacity, &got);
  return std::string(buf.data(), got);
}

int Put(int32_t key, int file, int plan, const std::string& bytes) {
  return RYLFLAT_SetRec(nullptr, key, file, plan, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

}  // namespace

TEST(FlatData, RecordsAreKeptWholeByFileKeyAndPlan) {
  TempStore store;
  ASSERT_EQ(store.initResult(), RYLFLAT_OK);
  std::string binary("a\0b\xFF\x00z", 6);
  EXPECT_EQ(Put(7, 22, 0, binary), RYLFLAT_OK);
  EXPECT_EQ(Put(7, 22, 1, "plan one"), RYLFLAT_OK);
  EXPECT_EQ(Put(7, 30, 0, "chunk"), RYLFLAT_OK);
  EXPECT_EQ(Put(8, 22, 0, "other member"), RYLFLAT_OK);
  EXPECT_EQ(Get(7, 22, 0), binary);
  EXPECT_EQ(Get(7, 22, 1), "plan one");
  EXPECT_EQ(Get(7, 30, 0), "chunk");
  EXPECT_EQ(Get(8, 22, 0), "other member");
  // A store replaces the whole record, shorter or longer.
  EXPECT_EQ(Put(7, 22, 0, "x"), RYLFLAT_OK);
  EXPECT_EQ(Get(7, 22, 0), "x");
}

TEST(FlatData, MissingAndEmptyRecordsReadAsZeroBytes) {
  TempStore store;
  EXPECT_EQ(Get(1, 22, 0), "");
  ASSERT_EQ(Put(1, 10, 0, "page"), RYLFLAT_OK);
  ASSERT_EQ(RYLFLAT_SetRec(nullptr, 1, 10, 0, nullptr, 0), RYLFLAT_OK);
  EXPECT_EQ(Get(1, 10, 0), "");
  std::vector<FlatRecordInfo> list;
  ASSERT_EQ(RylFlatListRecords(&list), RYLFLAT_OK);
  EXPECT_TRUE(list.empty()) << "an empty record is not listed";
}

TEST(FlatData, ReadNeverWritesPastTheCapacity) {
  TempStore store;
  ASSERT_EQ(Put(3, 9, 0, "0123456789"), RYLFLAT_OK);
  char buf[8];
  std::memset(buf, '#', sizeof buf);
  uint32_t got = 0;
  RYLFLAT_GetRec(nullptr, 3, 9, 0, buf, 4, &got);
  EXPECT_EQ(got, 4u);
  EXPECT_EQ(std::string(buf, 8), "0123####");
  RYLFLAT_GetRec(nullptr, 3, 9, 0, buf, 0, &got);
  EXPECT_EQ(got, 0u);
}

TEST(FlatData, LargeRecordRoundTrips) {
  TempStore store;
  std::string big(2 * 1024 * 1024 + 17, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7919 % 251);
  ASSERT_EQ(Put(5, 31, 2, big), RYLFLAT_OK);
  EXPECT_EQ(Get(5, 31, 2, 4 * 1024 * 1024), big);
}

TEST(FlatData, BadInitRecordsAreRefused) {
  TempDir dir;
  RYLFLAT_Init_t init = MakeInitRecord(dir.path());
  EXPECT_EQ(RYLFLAT_Init(nullptr), RYLFLAT_BADINIT);
  init.recordSize = 1575;
  EXPECT_EQ(RYLFLAT_Init(&init), RYLFLAT_BADINIT);
  init = MakeInitRecord("");
  EXPECT_EQ(RYLFLAT_Init(&init), RYLFLAT_BADINIT);
  init = MakeInitRecord(dir.path());
  std::memset(init.libraryDirectory, 'a', sizeof init.libraryDirectory);  // no terminator
  EXPECT_EQ(RYLFLAT_Init(&init), RYLFLAT_BADINIT);
  // Without a ready library every access fails cleanly.
  EXPECT_EQ(Put(1, 22, 0, "x"), RYLFLAT_BADINIT);
  EXPECT_EQ(Get(1, 22, 0), "");
}

TEST(FlatData, UnwritableDirectoryIsBadOpen) {
  TempDir dir;
  testsupport::WriteFileBytes(dir.File("plainfile"), "not a folder");
  RYLFLAT_Init_t init = MakeInitRecord(dir.File("plainfile"));
  EXPECT_EQ(RYLFLAT_Init(&init), RYLFLAT_BADOPEN);
  init = MakeInitRecord(dir.File("missing/deeper"));
  EXPECT_EQ(RYLFLAT_Init(&init), RYLFLAT_BADOPEN);
  EXPECT_EQ(RYLFLAT_Close(), 0);
}

TEST(FlatData, FailedStoreKeepsThePreviousRecord) {
  TempStore store;
  ASSERT_EQ(Put(2, 11, 0, "first transmission"), RYLFLAT_OK);
  RylFlatFailNextStores(1);
  EXPECT_EQ(Put(2, 11, 0, "second, never stored"), RYLFLAT_BADWRITE);
  EXPECT_EQ(Get(2, 11, 0), "first transmission");
  EXPECT_EQ(Put(2, 11, 0, "third"), RYLFLAT_OK);
  EXPECT_EQ(Get(2, 11, 0), "third");
}

TEST(FlatData, RecordsSurviveClosingAndReopening) {
  TempDir dir;
  RYLFLAT_Init_t init = MakeInitRecord(dir.path());
  ASSERT_EQ(RYLFLAT_Init(&init), RYLFLAT_OK);
  ASSERT_EQ(Put(9, 23, 0, "history"), RYLFLAT_OK);
  EXPECT_EQ(RYLFLAT_Close(), 1);
  ASSERT_EQ(RYLFLAT_Init(&init), RYLFLAT_OK);
  EXPECT_EQ(Get(9, 23, 0), "history");
  RYLFLAT_Close();
}

TEST(FlatData, ResultVariablesAreKeptPerKeyPlanAndName) {
  TempStore store;
  char buf[256];
  EXPECT_EQ(RYLFLAT_GetVarValue(1, "netf_f", buf, sizeof buf), RYLFLAT_OK);
  EXPECT_STREQ(buf, "") << "a missing variable reads as the empty text";
  RylFlatSetVarPlan(0);
  ASSERT_EQ(RYLFLAT_SetVarValue(1, "rese", "0"), RYLFLAT_OK);
  ASSERT_EQ(RYLFLAT_SetVarValue(1, "netf_f", "5"), RYLFLAT_OK);
  ASSERT_EQ(RYLFLAT_SetVarValue(2, "netf_f", "2"), RYLFLAT_OK);
  ASSERT_EQ(RYLFLAT_SetVarValue(1, "rese", "1"), RYLFLAT_OK);
  // The plan of the last record access selects the variables' plan.
  Get(1, 22, 3);
  ASSERT_EQ(RYLFLAT_SetVarValue(1, "netf_f", "4"), RYLFLAT_OK);

  RylFlatSetVarPlan(0);
  RYLFLAT_GetVarValue(1, "netf_f", buf, sizeof buf);
  EXPECT_STREQ(buf, "5");
  RYLFLAT_GetVarValue(1, "netf_f", buf, 1);
  EXPECT_STREQ(buf, "") << "cut to the buffer, always terminated";
  std::vector<FlatVariable> vars;
  ASSERT_EQ(RylFlatListVars(1, 0, &vars), RYLFLAT_OK);
  ASSERT_EQ(vars.size(), 2u);
  EXPECT_EQ(vars[0].name, "rese");  // first set first, even after an update
  EXPECT_EQ(vars[0].value, "1");
  ASSERT_EQ(RylFlatListVars(1, 3, &vars), RYLFLAT_OK);
  ASSERT_EQ(vars.size(), 1u);
  EXPECT_EQ(vars[0].value, "4");
  // Names and values are data, never SQL.
  ASSERT_EQ(RYLFLAT_SetVarValue(1, "x'); DROP TABLE var; --", "v'"), RYLFLAT_OK);
  RylFlatSetVarPlan(0);
  RYLFLAT_GetVarValue(1, "x'); DROP TABLE var; --", buf, sizeof buf);
  EXPECT_STREQ(buf, "v'");
}

TEST(FlatData, CodeNames) {
  EXPECT_STREQ(RylFlatCodeName(RYLFLAT_BADTXMODE), "BADTXMODE");
  EXPECT_STREQ(RylFlatCodeName(RYLFLAT_BADOPEN), "BADOPEN");
  EXPECT_STREQ(RylFlatCodeName(RYLFLAT_BADOPENTEMP), "BADOPENTEMP");
  EXPECT_STREQ(RylFlatCodeName(0x50000f), "??");
  EXPECT_STREQ(RylFlatCodeName(0), "??");
}

// A batch reaches other readers whole or not at all: a second process (the
// flatdata tool, as the web server would read) sees the records of before
// the batch until it is committed, and nothing of a batch rolled back or
// failed.
TEST(FlatData, ABatchIsSeenWholeOrNotAtAll) {
  TempStore store;
  const auto reader = [&](const char* key) {
    return testsupport::RunProgram(FLATDATA_PATH, {store.path(), "get", "22", key, "0"}).out;
  };
  ASSERT_EQ(Put(1, 22, 0, "old one"), RYLFLAT_OK);
  ASSERT_EQ(Put(2, 22, 0, "old two"), RYLFLAT_OK);

  ASSERT_EQ(RYLFLAT_BeginBatch(), RYLFLAT_OK);
  EXPECT_EQ(RYLFLAT_BeginBatch(), RYLFLAT_BADTXMODE) << "one batch at a time";
  ASSERT_EQ(Put(1, 22, 0, "new one"), RYLFLAT_OK);
  ASSERT_EQ(Put(2, 22, 0, "new two"), RYLFLAT_OK);
  EXPECT_EQ(Get(1, 22, 0), "new one") << "the batch reads its own stores";
  EXPECT_EQ(reader("1"), "old one");
  EXPECT_EQ(RYLFLAT_EndBatch(true), RYLFLAT_OK);
  EXPECT_EQ(reader("1"), "new one");
  EXPECT_EQ(reader("2"), "new two");
  EXPECT_EQ(RYLFLAT_EndBatch(true), RYLFLAT_BADTXMODE) << "no batch open";

  // Rolled back on purpose, and failed by one of its stores: nothing stays.
  ASSERT_EQ(RYLFLAT_BeginBatch(), RYLFLAT_OK);
  ASSERT_EQ(Put(1, 22, 0, "dropped"), RYLFLAT_OK);
  EXPECT_EQ(RYLFLAT_EndBatch(false), RYLFLAT_OK);
  ASSERT_EQ(RYLFLAT_BeginBatch(), RYLFLAT_OK);
  ASSERT_EQ(Put(1, 22, 0, "before the failure"), RYLFLAT_OK);
  RylFlatFailNextStores(1);
  EXPECT_EQ(Put(2, 22, 0, "failed"), RYLFLAT_BADWRITE);
  ASSERT_EQ(Put(2, 22, 0, "after the failure"), RYLFLAT_OK);
  ASSERT_EQ(RYLFLAT_SetVarValue(1, "netf_f", "2"), RYLFLAT_OK);
  EXPECT_EQ(RYLFLAT_EndBatch(true), RYLFLAT_BADWRITE);
  EXPECT_EQ(Get(1, 22, 0), "new one");
  EXPECT_EQ(Get(2, 22, 0), "new two");
  char value[8];
  RYLFLAT_GetVarValue(1, "netf_f", value, sizeof value);
  EXPECT_STREQ(value, "");
  // Closing with a batch open drops it.
  ASSERT_EQ(RYLFLAT_BeginBatch(), RYLFLAT_OK);
  ASSERT_EQ(Put(1, 22, 0, "never committed"), RYLFLAT_OK);
  RYLFLAT_Close();
  EXPECT_EQ(reader("1"), "new one");
}


namespace {

std::string Var(int32_t key, const char* name) {
  char buf[64];
  RYLFLAT_GetVarValue(key, name, buf, sizeof buf);
  return buf;
}

std::vector<std::string> ListedVars(int32_t key, int plan) {
  std::vector<FlatVariable> vars;
  RylFlatListVars(key, plan, &vars);
  std::vector<std::string> out;
  for (const FlatVariable& v : vars) out.push_back(v.name + "=" + v.value);
  return out;
}

}  // namespace

// Inside a batch the variables of a member are read once and then answered
// from a copy: what a batch reads and stores must stay what the database
// holds, in the order the variables were first set, and a later batch must
// see what another process stored in between and nothing of a batch rolled
// back.
TEST(FlatData, VariablesInsideABatchMatchTheDatabase) {
  TempDir dir;
  // The other writer is forked before the library is opened here; it stores
  // when told to through the pipe and answers when it is done.
  int go[2], done[2];
  ASSERT_EQ(pipe(go), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    char c;
    if (read(go[0], &c, 1) != 1) _exit(1);
    RYLFLAT_Init_t init = MakeInitRecord(dir.path());
    if (RYLFLAT_Init(&init) != RYLFLAT_OK) _exit(2);
    RylFlatSetVarPlan(0);
    if (RYLFLAT_SetVarValue(1, "netf_f", "5") != RYLFLAT_OK) _exit(3);
    RYLFLAT_Close();
    _exit(write(done[1], "d", 1) == 1 ? 0 : 4);
  }
  RYLFLAT_Init_t init = MakeInitRecord(dir.path());
  ASSERT_EQ(RYLFLAT_Init(&init), RYLFLAT_OK);
  RylFlatSetVarPlan(0);
  ASSERT_EQ(RYLFLAT_SetVarValue(1, "rese", "0"), RYLFLAT_OK);
  ASSERT_EQ(RYLFLAT_SetVarValue(1, "netf_f", "2"), RYLFLAT_OK);

  ASSERT_EQ(RYLFLAT_BeginBatch(), RYLFLAT_OK);
  EXPECT_EQ(Var(1, "netf_f"), "2");
  EXPECT_EQ(Var(1, "none"), "");
  ASSERT_EQ(RYLFLAT_SetVarValue(1, "brad", "1"), RYLFLAT_OK);    // new: after the two
  ASSERT_EQ(RYLFLAT_SetVarValue(1, "rese", "1"), RYLFLAT_OK);    // changed in place
  ASSERT_EQ(RYLFLAT_SetVarValue(1, "netf_f", "2"), RYLFLAT_OK);  // unchanged
  ASSERT_EQ(RYLFLAT_SetVarValue(1, "resw", "3"), RYLFLAT_OK);
  ASSERT_EQ(RYLFLAT_SetVarValue(1, "brad", "0"), RYLFLAT_OK);    // set again: keeps its place
  EXPECT_EQ(Var(1, "brad"), "0");
  EXPECT_EQ(ListedVars(1, 0), (std::vector<std::string>{"rese=1", "netf_f=2", "brad=0", "resw=3"}));
  ASSERT_EQ(RYLFLAT_SetVarValue(2, "rese", "0"), RYLFLAT_OK);  // a member with none yet
  EXPECT_EQ(Var(2, "rese"), "0");
  Get(1, 22, 3);  // the plan of the next variables
  EXPECT_EQ(Var(1, "rese"), "");
  ASSERT_EQ(RYLFLAT_SetVarValue(1, "rese", "9"), RYLFLAT_OK);
  ASSERT_EQ(RYLFLAT_EndBatch(true), RYLFLAT_OK);
  EXPECT_EQ(ListedVars(1, 0), (std::vector<std::string>{"rese=1", "netf_f=2", "brad=0", "resw=3"}));
  EXPECT_EQ(ListedVars(2, 0), (std::vector<std::string>{"rese=0"}));
  EXPECT_EQ(ListedVars(1, 3), (std::vector<std::string>{"rese=9"}));

  // Another process stores between two batches.
  ASSERT_EQ(write(go[1], "g", 1), 1);
  char c;
  ASSERT_EQ(read(done[0], &c, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  RylFlatSetVarPlan(0);
  ASSERT_EQ(RYLFLAT_BeginBatch(), RYLFLAT_OK);
  EXPECT_EQ(Var(1, "netf_f"), "5");
  ASSERT_EQ(RYLFLAT_SetVarValue(1, "netf_f", "2"), RYLFLAT_OK);
  ASSERT_EQ(RYLFLAT_EndBatch(true), RYLFLAT_OK);
  EXPECT_EQ(ListedVars(1, 0)[1], "netf_f=2");

  // A batch rolled back leaves nothing of its stores, for reads too.
  ASSERT_EQ(RYLFLAT_BeginBatch(), RYLFLAT_OK);
  ASSERT_EQ(RYLFLAT_SetVarValue(1, "netf_f", "7"), RYLFLAT_OK);
  ASSERT_EQ(RYLFLAT_SetVarValue(1, "netf_q", "7"), RYLFLAT_OK);
  EXPECT_EQ(Var(1, "netf_f"), "7");
  ASSERT_EQ(RYLFLAT_EndBatch(false), RYLFLAT_OK);
  ASSERT_EQ(RYLFLAT_BeginBatch(), RYLFLAT_OK);
  EXPECT_EQ(Var(1, "netf_f"), "2");
  EXPECT_EQ(Var(1, "netf_q"), "");
  ASSERT_EQ(RYLFLAT_EndBatch(true), RYLFLAT_OK);
  RYLFLAT_Close();
  close(go[0]);
  close(go[1]);
  close(done[0]);
  close(done[1]);
}
