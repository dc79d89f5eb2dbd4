// Form 21000 amounts of an 18-year-old dependant (student statement and
// other dependants).  Expectations are worked by hand from the 2005 figures:
// $215.41 a month for the child, $18.33 extra and $116.67 of studies for the
// designated dependant, the studies amount at most $1,400.00, $315.00 a
// month more for an infirm child; 2004 has no monthly amounts and a cap of
// $1,380.00.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "common/yearparams.h"
#include "output/outputslots.h"
#include "output/pagewriter.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/queforms.h"
#include "quebec/stages/queline22.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/section_load.h"

namespace {

using testsupport::SectionInstance;
using testsupport::StreamItem;

// A marital status change (section 51) of the applicant.
std::string Change(const std::string& items) { return SectionInstance(51, items); }
std::string SingleParent(const std::string& more) { return Change(StreamItem(13481, "1") + more); }
std::string Kind(int kind, const char* date) {
  return SingleParent(StreamItem(12100, std::to_string(kind)) + StreamItem(12101, date));
}

class QueLine22 : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetForSectionLoad();
    std::memset(blocks_, 0, sizeof blocks_);
    MemberBlocks = blocks_;
    MemberCount = 1;
    QueDesignatedDependant = 0;
    QueDependantCount = 0;
  }
  void TearDown() override {
    MemberBlocks = nullptr;
    MemberCount = 0;
    QueDesignatedDependant = -1;
    QueDependantCount = 0;
    testsupport::ReleaseSectionLoad();
    InitYearParameters(2005);
  }
  PersonRecord& Load(const std::string& items, int32_t couple = 1) {
    PersonRecord& p = testsupport::LoadApplicantSections(StreamItem(703, "1") + items);
    p.coupleCategory = static_cast<uint8_t>(couple);
    SelectPerson(0);
    MemberBlocks = blocks_;
    MemberCount = 1;
    return p;
  }
  // Member 0: 18 at the end of the year, born in April, a student whose
  // studies amount was computed.
  MemberBlock& Child(int32_t age = 18) {
    MemberBlock& b = blocks_[0];
    b.AgeYears = age;
    b.StudentFlag = 1;
    b.QueMarks = 0x01;
    std::strcpy(b.birthDate, "15-04-1987");
    std::strcpy(b.firstName, "Lea");
    std::strcpy(b.lastName, "Roy");
    return b;
  }
  MemberBlock blocks_[2];
};

TEST_F(QueLine22, PartAByDesignation) {
  Load("");
  Child();
  CurResults[kQueForm21000Line19] = 1'500'00;
  // Designated, alone, line 19: (215.41 + 116.67 + 18.33) x 4 = 1,401.64.
  EXPECT_EQ(outQueLine22Details(0, 1, 0), 1'401'64);
  // Another member counted: no extra, no studies: 215.41 x 4 = 861.64.
  QueDependantCount = 1;
  EXPECT_EQ(outQueLine22Details(0, 1, 0), 861'64);
  QueDependantCount = 0;
  // Designated without line 19: (215.41 + 18.33) x 4 = 934.96.
  CurResults[kQueForm21000Line19] = 0;
  EXPECT_EQ(outQueLine22Details(0, 1, 0), 934'96);
  // Not a student, not 18, or outside the member blocks: nothing.
  blocks_[0].StudentFlag = 0;
  EXPECT_EQ(outQueLine22Details(0, 1, 0), 0);
  Child(19);
  EXPECT_EQ(outQueLine22Details(0, 0, 0), 0);
  Child();
  blocks_[1] = blocks_[0];  // a block past MemberCount is never read
  EXPECT_EQ(outQueLine22Details(1, 0, 0), 0);
  EXPECT_EQ(outQueLine22Details(-1, 0, 0), 0);
  EXPECT_EQ(outQueLine22Other(1, 0), 0);
}

TEST_F(QueLine22, PartBMonths) {
  // Part A does not apply (aged 20): M = 1,400 / 12 = 116.67; the amount is
  // n x 116.67, at most 1,400.00.
  struct Case {
    const char* what;
    std::string items;
    int32_t couple;
    int64_t expected;
  };
  const Case cases[] = {
      {"single-months override 3: 9 months", SingleParent(StreamItem(14712, "3")), 1, 9 * 116'67},
      {"override 12 ends", SingleParent(StreamItem(14712, "12")), 1, 0},
      {"kind 6 in January: 11 months", Kind(6, "15-01-2005"), 1, 11 * 116'67},
      {"kind 2 in January: 0 months", Kind(2, "10-01-2005"), 1, 0},
      {"kind 3 in July: 6 months", Kind(3, "10-07-2005"), 1, 6 * 116'67},
      {"kind 11 counts 12 months, capped", Kind(11, "10-01-2005"), 1, 1'400'00},
      {"kind 5 ends", Kind(5, "10-07-2005"), 1, 0},
      {"change date of another year keeps 0", Kind(6, "15-01-2004"), 1, 0},
      {"not a single parent", Change(StreamItem(12100, "6")), 1, 0},
      {"no status change", "", 1, 0},
      {"couple without the change flag", SingleParent(StreamItem(14712, "3")), 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::ResetForSectionLoad();
    Load(c.items, c.couple);
    Child(20);
    EXPECT_EQ(outQueLine22Details(0, 1, 0), c.expected);
    // Only the designated dependant, alone, with its studies amount counts.
    EXPECT_EQ(outQueLine22Details(0, 0, 0), 0);
    blocks_[0].QueMarks = 0;
    EXPECT_EQ(outQueLine22Details(0, 1, 0), 0);
  }
}

TEST_F(QueLine22, PartsAAndBTogether) {
  // Part A 1,401.64 (see above); M = (1,400 - 116.67 x 4) / 12 = 77.78;
  // 9 months: 700.02; total 2,101.66.  A couple whose change flag is set
  // starts at 12 months: 12 x 77.78 = 933.36 -> 2,335.00.
  PersonRecord& p = Load(SingleParent(StreamItem(14712, "3")));
  Child();
  CurResults[kQueForm21000Line19] = 1'500'00;
  EXPECT_EQ(outQueLine22Details(0, 1, 0), 2'101'66);
  testsupport::ResetForSectionLoad();
  PersonRecord& q = Load(Change(StreamItem(12100, "1")), 2);
  q.StatusChangeFlag = 1;
  Child();
  CurResults[kQueForm21000Line19] = 1'500'00;
  EXPECT_EQ(outQueLine22Details(0, 1, 0), 1'401'64 + 933'36);
  (void)p;
}

TEST_F(QueLine22, Year2004HasOnlyTheStudiesAmount) {
  // No monthly amounts: Part A 0; M = 1,380 / 12 = 115.00; 9 months 1,035.00.
  InitYearParameters(2004);
  Load(SingleParent(StreamItem(14712, "3")));
  Child();
  CurResults[kQueForm21000Line19] = 1'500'00;
  EXPECT_EQ(outQueLine22Details(0, 1, 0), 1'035'00);
  EXPECT_EQ(outQueLine22Other(0, 0), 0);
}

TEST_F(QueLine22, OtherDependant) {
  Load("");
  Child();
  // Infirm: (215.41 + 315.00) x 4 = 2,121.64; not infirm 861.64; aged 19: 0.
  blocks_[0].QueInfirmityFlag = 1;
  EXPECT_EQ(outQueLine22Other(0, 0), 2'121'64);
  blocks_[0].QueInfirmityFlag = 0;
  EXPECT_EQ(outQueLine22Other(0, 0), 861'64);
  Child(19);
  EXPECT_EQ(outQueLine22Other(0, 0), 0);
}

// The printed detail groups.
using FieldMap = std::map<uint16_t, int64_t>;

class QueLine22Pages : public QueLine22 {
 protected:
  void Open(const std::string& items) {
    PersonRecord& p = Load(items);
    p.IdNumbers[kIdValueProvResidence] = 1;
    queue_ = OpenOutputSlot(p.clientNumber, kSlotPrintQueue, 1100);
    p.printQueueSlot = queue_;
    SelectPerson(0);
  }
  std::map<uint16_t, FieldMap> Capture(const std::function<void()>& call) {
    const OutputSlot& s = OutputSlots[queue_];
    const uint32_t from = s.writePosition;
    call();
    std::string error;
    const std::string bytes(reinterpret_cast<const char*>(s.buffer) + from, s.writePosition - from);
    std::map<uint16_t, FieldMap> groups;
    uint16_t group = 0;
    for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
      if (r.tag == kTagGroupStart) group = static_cast<uint16_t>(r.number);
      else if (r.tag == kTagGroupEnd) group = 0;
      else if (r.tag == kTagAmount32 || r.tag == kTagAmount64) groups[group][r.field] = r.amount;
    }
    EXPECT_EQ(error, "");
    return groups;
  }
  int32_t queue_ = -1;
};

TEST_F(QueLine22Pages, Groups) {
  Open(SingleParent(StreamItem(14712, "3")));
  Child();
  CurResults[kQueForm21000Line19] = 1'500'00;
  int64_t amount = 0;
  auto g = Capture([&] { amount = outQueLine22Details(0, 1, 1); });
  EXPECT_EQ(amount, 2'101'66);
  EXPECT_EQ(g.at(3671), (FieldMap{{213, 18'33}, {214, 116'67}, {215, 350'41}, {217, 1'401'64}}));
  EXPECT_EQ(g.at(3672), (FieldMap{{201, 77'78}, {219, 700'02}}));
  blocks_[0].QueInfirmityFlag = 1;
  g = Capture([] { outQueLine22Other(0, 1); });
  EXPECT_EQ(g.at(3673), (FieldMap{{403, 315'00}, {404, 530'41}, {406, 2'121'64}}));
}

}  // namespace
