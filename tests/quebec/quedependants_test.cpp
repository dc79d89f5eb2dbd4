// Quebec schedules A (pages A01/A02, the dependants) and C (pages A05/A06,
// child care) written from member blocks, and the name filter of their
// fixed-width name fields.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calc/childcare.h"
#include "calc/memberorder.h"
#include "calc/rounds.h"
#include "clientdata/family.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "quebec/queforms.h"
#include "tests/federal/fedpage_fixture.h"

namespace {

using fedpage::Page;

// The length limit counts the characters kept, not those read: "L'Abri-Soleil Enr." with 13 gives
// "LAbriSoleilEn", so the apostrophe, hyphen and space take no room and only the final "r" is cut.
TEST(FilterNameChars, KeepsLettersAndDigits) {
  const struct {
    const char* text;
    int32_t max;
    const char* out;
  } cases[] = {
      {"L'Abri-Soleil Enr.", 13, "LAbriSoleilEn"},
      {"O'Neil-Roy Ltd.", 31, "ONeilRoyLtd"},
      {"Garderie #12 (Laval) & fils", 31, "Garderie12Lavalfils"},
      {"", 13, ""},
      {"Anything", 0, ""},
      // Only the first 39 characters are looked at.
      {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA B C", 40, "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"},
  };
  for (const auto& c : cases) {
    char out[41];
    // The buffer starts full of letters the filter would keep, so a case passes only if the
    // function writes its own terminator, also for a limit of 0. The 41 bytes hold the largest
    // limit, 40, and that terminator.
    std::memset(out, 'z', sizeof out);
    FilterNameChars(out, c.max, c.text);
    EXPECT_STREQ(out, c.out) << c.text;
  }
}

class QueDependantPages : public fedpage::FedPageTest {
 protected:
  void SetUp() override {
    FedPageTest::SetUp();
    savedBlocks_ = MemberBlocks;
    savedCount_ = MemberCount;
    savedDependants_ = DependantCount;
    // The eight blocks are allocated once and MemberBlocks points straight into them. Growing the
    // vector later would leave that pointer, and the references Add returns, dangling.
    blocks_.assign(8, MemberBlock{});
    MemberBlocks = blocks_.data();
    MemberCount = 0;
    QueDesignatedDependant = -1;
    ReturnJurisdiction = 1;  // the Quebec output
  }
  void TearDown() override {
    // The global pointer goes back before the fixture and its vector are destroyed. The child care
    // tables are not saved but zeroed, so no provider row reaches the next test.
    MemberBlocks = savedBlocks_;
    MemberCount = savedCount_;
    DependantCount = savedDependants_;
    ChildCareRowCount = 0;
    std::memset(FamilyChildCareTable, 0, sizeof FamilyChildCareTable);
    std::memset(ChildCareProviderTable, 0, sizeof ChildCareProviderTable);
    ReturnJurisdiction = 0;
    FedPageTest::TearDown();
  }
  // Takes the next block and hands it back for the test to set flags and amounts on. There is no
  // bounds check, so a test can add at most eight members.
  MemberBlock& Add(const char* first, int32_t age) {
    MemberBlock& b = blocks_[static_cast<size_t>(MemberCount++)];
    b = MemberBlock{};
    std::snprintf(b.firstName, sizeof b.firstName, "%s", first);
    std::snprintf(b.lastName, sizeof b.lastName, "Roy");
    std::snprintf(b.Sin, sizeof b.Sin, "046 454 286");
    b.AgeYears = age;
    b.SharePair1[0] = b.SharePair1[1] = -1.0;
    // MemberCount has already been raised here, so the first member gets 11, the second 12. The
    // numbers differ, which lets child care rows name their child.
    b.ClientNumber = static_cast<uint32_t>(10 + MemberCount);
    return b;
  }
  // Comparing the list of codes checks the number of pages and their order in one assertion.
  static std::vector<std::string> Codes(const std::vector<Page>& pages) {
    std::vector<std::string> out;
    for (const Page& p : pages) out.push_back(p.code);
    return out;
  }

  std::vector<MemberBlock> blocks_;
  MemberBlock* savedBlocks_ = nullptr;
  int32_t savedCount_ = 0;
  uint32_t savedDependants_ = 0;
};

// The totals come from the result lines, so both pages must open and carry them even with
// MemberCount at 0.
TEST_F(QueDependantPages, NoMembersStillOpensBothPages) {
  Person();
  R(kQueForm21000Line27) = 300'00;
  R(kQueForm21000Line45) = 200'00;
  R(kQueLine386) = 100'00;
  R(kQueForm21000Line17) = 50'00;
  const auto pages = Print([] { outQueA01A02(1); });
  ASSERT_EQ(Codes(pages), (std::vector<std::string>{"A01", "A02"}));
  EXPECT_EQ(pages[0].At(27), 300'00);
  EXPECT_EQ(pages[1].At(45), 200'00);
  EXPECT_EQ(pages[1].At(90), 100'00);
  EXPECT_FALSE(pages[1].Has(171));
  EXPECT_FALSE(pages[1].Has(191));
}

TEST_F(QueDependantPages, FourthMinorGoesToAContinuationPage) {
  Person();
  // Amounts are in cents, with the last separator before them. This total matches the four members
  // below: 4 x 250.00 = 1,000.00.
  R(kQueForm21000Line27) = 1'000'00;
  for (const char* name : {"Ann", "Ben", "Cy", "Dan"}) {
    MemberBlock& b = Add(name, 12);
    b.QueStudentTransferFlag = 1;
    b.QueMinorFlag = 1;
    b.QueDependantAmount = 250'00;
  }
  const auto pages = Print([] { outQueA01A02(1); });
  // Stops the test before pages[1] is indexed when too few pages came out.
  ASSERT_GE(pages.size(), 3u);
  EXPECT_EQ(pages[0].code, "A01");
  EXPECT_EQ(pages[1].code, "A01");
  // Rows 1 to 3 of the first page, row 1 of the continuation.
  EXPECT_EQ(pages[0].Text(1121), "Ann");
  EXPECT_EQ(pages[0].Text(1123), "Cy");
  // A page has three rows, so the fourth member starts again at row 1, under the same field number
  // 1121 that Ann has on the first page.
  EXPECT_EQ(pages[1].Text(1121), "Dan");
  EXPECT_EQ(pages[1].At(1251), 250'00);  // the whole amount: the person alone claims
  EXPECT_EQ(P().QueSchedulePageCount, 3);  // A01, its continuation, A02
}

TEST_F(QueDependantPages, CoverWritesThreeListBRowsAndCountsTheRest) {
  Person();
  R(kQueForm21000Line45) = 500'00;
  for (const char* name : {"Ann", "Ben", "Cy", "Dan", "Eve"}) {
    MemberBlock& b = Add(name, 30);
    b.QueAdultTransferFlag = 1;
    b.QueDependantAmount = 100'00;
  }
  const auto pages = Print([] {
    // With 4 the function writes onto the page already open and opens none itself, so the test
    // must begin one first. The page list then holds K03 alone.
    BeginPage("K03", 0, 0);
    outQueA01A02(4);
  });
  ASSERT_EQ(Codes(pages), (std::vector<std::string>{"K03"}));
  EXPECT_EQ(pages[0].At(1451), 100'00);
  EXPECT_EQ(pages[0].At(1453), 100'00);
  EXPECT_FALSE(pages[0].Has(1454));
  // Five members less three rows leaves two unwritten, yet the counter rises by one: it records
  // that the case occurred, not how many members were left.
  EXPECT_EQ(P().EfileReasons[kEfileQuebec][kReasonClaimingMore3OtherDependants], 1);
}

TEST_F(QueDependantPages, ChildCareProviders) {
  Person();
  DependantCount = 1;
  R(kQueLine455ChildCare) = 600'00;
  R(kQueForm23000Line41) = 3'000'00;
  MemberBlock& child = Add("Lea", 4);
  child.ChildFlag = 1;
  child.QueChildCareTotal = 3'000'00;
  std::snprintf(child.birthDate, sizeof child.birthDate, "02-05-2001");
  // Two providers: one named, one with a number only.
  ChildCareRowCount = 2;
  // Row i of this table and row i of ChildCareProviderTable describe the same provider. The client
  // number ties the row to the child, and the two amounts, 2,000.00 and 1,000.00, add up to the
  // child's total.
  FamilyChildCareTable[0][kChildCareQueAmount] = 2'000'00;
  FamilyChildCareTable[0][kChildCareClient] = child.ClientNumber;
  std::snprintf(ChildCareProviderTable[0].name, kProviderNameSize, "L'Abri-Soleil Enr.");
  FamilyChildCareTable[1][kChildCareQueAmount] = 1'000'00;
  FamilyChildCareTable[1][kChildCareClient] = child.ClientNumber;
  std::snprintf(ChildCareProviderTable[1].sin, kProviderSinSize, "046 454 286");
  const auto pages = Print([] { outQueA05A06(1); });
  const Page* a05 = fedpage::Find(pages, "A05");
  ASSERT_NE(a05, nullptr);
  EXPECT_EQ(a05->Text(2111), "Roy, Lea");
  EXPECT_EQ(a05->At(3001), 2'000'00);
  EXPECT_EQ(a05->Text(3002), "LAbriSoleilEn");
  EXPECT_EQ(a05->At(3011), 1'000'00);
  // The second provider has no name, so its number takes the name's place. Its spaces survive,
  // unlike those of the name above, which went through the filter. Each provider's fields lie ten
  // above the previous one's.
  EXPECT_EQ(a05->Text(3012), "046 454 286");
  EXPECT_NE(fedpage::Find(pages, "A06"), nullptr);
}

}  // namespace
