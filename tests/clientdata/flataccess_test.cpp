// The engine's access to the flat client-data library.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "clientdata/flataccess.h"
#include "common/enginefile.h"
#include "common/settings.h"
#include "platform/flatdata/flatdata_admin.h"
#include "tests/support/engine_harness.h"
#include "tests/support/test_support.h"

namespace {

class FlatAccessTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(store_.initResult(), 0); }
  testsupport::EventLogSandbox log_;
  testsupport::TempStore store_;
};

TEST_F(FlatAccessTest, RecordsAreStoredAndReadWholeByFileKeyAndPlan) {
  std::string data = "~VIdentification~/V";
  uint32_t size = static_cast<uint32_t>(data.size());
  ASSERT_TRUE(AccessDB3(kFlatStore, kFileClientInput, data.data(), &size, 7, 3));
  EXPECT_EQ(size, data.size());
  char buf[64];
  size = sizeof buf;
  ASSERT_TRUE(AccessDB3(kFlatRead, kFileClientInput, buf, &size, 7, 3));
  EXPECT_EQ(std::string(buf, size), data);
  // Another plan, key or file holds nothing; a missing record reads as 0 bytes.
  for (auto [file, key, plan] : {std::tuple{kFileClientInput, 7u, 0}, {kFileClientInput, 8u, 3}, {kFileHistory, 7u, 3}}) {
    size = sizeof buf;
    EXPECT_TRUE(AccessDB3(kFlatRead, file, buf, &size, key, plan));
    EXPECT_EQ(size, 0u);
  }
  // A record larger than the buffer is cut to it.
  size = 5;
  ASSERT_TRUE(AccessDB3(kFlatRead, kFileClientInput, buf, &size, 7, 3));
  EXPECT_EQ(std::string(buf, size), "~VIde");
  // Function 4 empties the record.
  size = 99;
  ASSERT_TRUE(AccessDB3(kFlatStoreEmpty, kFileClientInput, nullptr, &size, 7, 3));
  size = sizeof buf;
  ASSERT_TRUE(AccessDB3(kFlatRead, kFileClientInput, buf, &size, 7, 3));
  EXPECT_EQ(size, 0u);
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(FlatAccessTest, FileIdsMapToTheLibrarysFileNumbers) {
  const std::pair<int32_t, int32_t> cases[] = {
      {1002, 0},  {1003, 22}, {1004, 24}, {1006, 23}, {1008, 11}, {1009, 12}, {1010, 9},
      {1011, 10}, {1012, 13}, {1015, 15}, {1100, 30}, {1105, 35}, {1109, 39},
      {1001, -1}, {1005, -1}, {1007, -1}, {1013, -1}, {1110, -1}, {0, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(FlatFileNumber(c.first), c.second) << c.first;
  // A print-queue chunk lands under its file number.
  uint32_t size = 3;
  ASSERT_TRUE(AccessDB3(kFlatStore, 1104, const_cast<char*>("pq4"), &size, 2, 0));
  char buf[8];
  uint32_t got = 0;
  RYLFLAT_GetRec(nullptr, 2, 34, 0, buf, sizeof buf, &got);
  EXPECT_EQ(std::string(buf, got), "pq4");
}

TEST_F(FlatAccessTest, BadCallsAreLoggedAndRefused) {
  char buf[8];
  struct Case {
    int32_t function, fileId, plan;
    const char* message;
  } cases[] = {
      {1, 1003, 0, "AccessDB3 invalid Function"},
      {5, 1003, 0, "AccessDB3 invalid Function"},
      {2, 1007, 0, "AccessDB3 invalid idFile"},
      {3, 1110, 0, "AccessDB3 invalid idFile"},
      {2, 1003, 7, "AccessDB3 invalid iPlan=7"},
      {3, 1003, -1, "AccessDB3 invalid iPlan=-1"},
      {4, 1010, -64, "AccessDB3 invalid iPlan=-64"},
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    uint32_t size = sizeof buf;
    EXPECT_FALSE(AccessDB3(c.function, c.fileId, buf, &size, 1, c.plan)) << c.message;
    expected.push_back(c.message);
  }
  EXPECT_EQ(log_.Messages(), expected);
}

TEST_F(FlatAccessTest, AFailedStoreIsLoggedAndReportsNothingStored) {
  uint32_t size = 4;
  ASSERT_TRUE(AccessDB3(kFlatStore, kFileResultsPage, const_cast<char*>("old!"), &size, 1, 0));
  RylFlatFailNextStores(1);
  size = 4;
  EXPECT_FALSE(AccessDB3(kFlatStore, kFileResultsPage, const_cast<char*>("new!"), &size, 1, 0));
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(log_.Messages(), std::vector<std::string>{"RYL call BADWRITE"});
  char buf[8];
  size = sizeof buf;
  ASSERT_TRUE(AccessDB3(kFlatRead, kFileResultsPage, buf, &size, 1, 0));
  EXPECT_EQ(std::string(buf, size), "old!");
}

// A record is known empty only when the library answered the read: a
// caller that would empty the record otherwise must not leave bytes behind
// because a read failed.
TEST_F(FlatAccessTest, ARecordIsKnownEmptyOnlyWhenTheReadWasAnswered) {
  uint32_t size = 1;
  ASSERT_TRUE(AccessDB3(kFlatStore, kFileQuebecEfile, const_cast<char*>("q"), &size, 2, 0));
  size = 0;
  ASSERT_TRUE(AccessDB3(kFlatStoreEmpty, kFileFederalBarcode, nullptr, &size, 2, 0));
  const struct {
    int32_t fileId;
    uint32_t key;
    int32_t plan;
    bool empty;
  } cases[] = {
      {kFileQuebecEfile, 2, 0, false},     // one byte
      {kFileFederalBarcode, 2, 0, true},   // stored empty
      {kFileFederalEfile, 2, 0, true},     // never stored
      {kFileQuebecEfile, 2, 1, true},      // another plan
      {kFileQuebecEfile, 2, 7, false},     // a plan the library refuses
      {1007, 2, 0, false},                 // a file id without file
  };
  for (const auto& c : cases)
    EXPECT_EQ(StoredRecordEmpty(c.fileId, c.key, c.plan), c.empty) << c.fileId << " plan " << c.plan;
  // Closed, the library answers no read: nothing is known empty.
  RYLFLAT_Close();
  EXPECT_FALSE(StoredRecordEmpty(kFileFederalEfile, 2, 0));
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(FlatAccessTest, LibraryCodesAreLoggedByName) {
  const char* names[] = {"BADTXMODE", "BADINIT",   "BADCOPY",   "DESTEXISTS",   "NOFILES",
                         "BADWRITE",  "BADMALLOC", "NOSECTION", "BADOPEN",      "BADREAD",
                         "BADHEADER", "BADSIGNATURE", "BADSEEK", "BADOPENTEMP"};
  std::vector<std::string> expected;
  for (int i = 0; i < 14; ++i) {
    LogFlatDataError(0x500001 + i);
    expected.push_back(std::string("RYL call ") + names[i]);
  }
  for (int code : {0, 0x500000, 0x50000f, -1}) {
    LogFlatDataError(code);
    expected.push_back("RYL call ??");
  }
  EXPECT_EQ(log_.Messages(), expected);
}

TEST_F(FlatAccessTest, OpenAndCloseKeepTheReadyFlag) {
  RYLFLAT_Close();
  ResetEngineFilesForTesting();  // no setup stream: its bytes stay zero
  testsupport::TempDir dir;
  std::memset(LibraryDirectory, 0, sizeof LibraryDirectory);
  EngineLanguage = 'E';
  EXPECT_FALSE(OpenFlatData()) << "no library folder";
  EXPECT_FALSE(FlatDataReady());
  EXPECT_EQ(log_.Messages(), std::vector<std::string>{"RYL call BADINIT"});

  std::strcpy(LibraryDirectory, dir.path().c_str());
  RYLFLAT_Init_t init;
  MakeFlatDataInit(&init);
  EXPECT_EQ(init.language, 1u);
  EXPECT_EQ(init.setupWord, 0u);
  EXPECT_EQ(init.setupBytes[0], 0);
  EXPECT_TRUE(OpenFlatData());
  EXPECT_TRUE(FlatDataReady());
  std::memset(LibraryDirectory, 0, sizeof LibraryDirectory);
  EXPECT_TRUE(OpenFlatData()) << "already ready: not started again";
  EXPECT_TRUE(CloseFlatData());
  EXPECT_FALSE(FlatDataReady());
  EXPECT_FALSE(CloseFlatData()) << "nothing left to close";
}

// A request's stores go together: one store that fails in the middle drops
// every store of the request, the failure is logged when it happens and when
// the request ends, and the records stay as they were before the request.
TEST_F(FlatAccessTest, AFailedStoreInARequestLeavesEveryRecordAsBefore) {
  RYLFLAT_Close();
  ResetEngineFilesForTesting();
  testsupport::TempDir dir;
  std::strcpy(LibraryDirectory, dir.path().c_str());
  ASSERT_TRUE(OpenFlatData());
  const auto put = [](int32_t fileId, const char* text) {
    uint32_t size = static_cast<uint32_t>(std::strlen(text));
    return AccessDB3(kFlatStore, fileId, const_cast<char*>(text), &size, 1, 0);
  };
  const auto get = [](int32_t fileId) {
    char buf[32];
    uint32_t size = sizeof buf;
    AccessDB3(kFlatRead, fileId, buf, &size, 1, 0);
    return std::string(buf, size);
  };
  ASSERT_TRUE(put(kFileResultsPage, "page of before"));
  ASSERT_TRUE(put(kFileFederalEfile, "efile of before"));

  ASSERT_TRUE(BeginRequestStores());
  EXPECT_TRUE(put(kFileResultsPage, "new page"));
  RylFlatFailNextStores(1);
  EXPECT_FALSE(put(kFileFederalEfile, "new efile"));
  EXPECT_TRUE(put(kFileQuebecEfile, "new quebec efile"));
  EXPECT_FALSE(EndRequestStores(true));
  EXPECT_EQ(log_.Messages(), (std::vector<std::string>{"RYL call BADWRITE", "RYL call BADWRITE"}));
  EXPECT_EQ(get(kFileResultsPage), "page of before");
  EXPECT_EQ(get(kFileFederalEfile), "efile of before");
  EXPECT_EQ(get(kFileQuebecEfile), "");

  // A request without a failure is committed.
  ASSERT_TRUE(BeginRequestStores());
  EXPECT_TRUE(put(kFileResultsPage, "new page"));
  EXPECT_TRUE(EndRequestStores(true));
  EXPECT_EQ(get(kFileResultsPage), "new page");
  EXPECT_TRUE(EndRequestStores(true)) << "no request open: nothing to do";
  CloseFlatData();
}

// A new setup naming the same library keeps it open; another folder closes
// it and opens the other one.
TEST_F(FlatAccessTest, RestartingOnTheSameSetupKeepsTheLibraryOpen) {
  RYLFLAT_Close();
  ResetEngineFilesForTesting();
  testsupport::TempDir first, second;
  std::strcpy(LibraryDirectory, first.path().c_str());
  ASSERT_TRUE(RestartFlatData());
  // A batch left open shows whether the library was closed in between:
  // closing it would drop the batch.
  ASSERT_TRUE(BeginRequestStores());
  uint32_t size = 4;
  ASSERT_TRUE(AccessDB3(kFlatStore, kFileResultsPage, const_cast<char*>("kept"), &size, 1, 0));
  ASSERT_TRUE(RestartFlatData());
  EXPECT_TRUE(EndRequestStores(true)) << "the batch survived: the library stayed open";

  std::strcpy(LibraryDirectory, second.path().c_str());
  ASSERT_TRUE(RestartFlatData());
  char buf[8];
  size = sizeof buf;
  ASSERT_TRUE(AccessDB3(kFlatRead, kFileResultsPage, buf, &size, 1, 0));
  EXPECT_EQ(size, 0u) << "the second folder's library is open";
  std::strcpy(LibraryDirectory, first.path().c_str());
  ASSERT_TRUE(RestartFlatData());
  size = sizeof buf;
  ASSERT_TRUE(AccessDB3(kFlatRead, kFileResultsPage, buf, &size, 1, 0));
  EXPECT_EQ(std::string(buf, size), "kept");
  CloseFlatData();
  EXPECT_TRUE(log_.Lines().empty());
}

}  // namespace
