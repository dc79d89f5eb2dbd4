// Page A52: residence in a northern village and the certificate of a person
// living alone; the e-filed postal code of the village.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/settings.h"
#include "person/diagcounters.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/resultlines.h"
#include "quebec/pages/quea52.h"
#include "tests/output/efile/efile_fixture.h"
#include "tests/provincial/provincial_fixture.h"

namespace {

using provtest::Section;
using testsupport::StreamItem;

// Builds one section 68 entry for both fixtures. Item 14040 is fixed at 7, the value the
// dependants test reads back as the spouse's months. The default of "0" dependants leaves the
// count to the claimed member blocks.
std::string Village(const char* index, const char* dependants = "0", const char* months = "12") {
  return Section(68, StreamItem(14423, index) + StreamItem(14041, dependants) + StreamItem(14039, months) +
                         StreamItem(14040, "7"));
}

TEST(NorthernVillage, PostCodesByIndex) {
  const struct {
    int32_t index;
    // The cases take both ends of the range 1 to 14, the first index beyond each end and a
    // negative one; a null code means the lookup must return null.
    const char* code;
  } cases[] = {{1, "J0M1V0"}, {5, "J0M1N0"}, {14, "J0M1Y0"}, {0, nullptr}, {15, nullptr}, {-1, nullptr}};
  for (const auto& c : cases) {
    const char* code = NorthernVillagePostCode(c.index);
    if (c.code == nullptr)
      EXPECT_EQ(code, nullptr) << c.index;
    else
      EXPECT_STREQ(code, c.code) << c.index;
  }
}

class QueA52 : public provtest::ProvincialTest {
 protected:
  // MemberBlocks may point into blocks_, which dies with the fixture, so the global pointer and
  // its count are cleared before the base class tears down.
  void TearDown() override {
    MemberBlocks = nullptr;
    MemberCount = 0;
    ProvincialTest::TearDown();
  }
  MemberBlock blocks_[4] = {};
};

TEST_F(QueA52, WithoutVillageOrCertificateOnlyTheCertificationNumber) {
  std::strcpy(QuebecCertification2005, "QC0000001");
  InitYearParameters(2005);
  Give(0, "", {});
  const auto pages = PagesOf([] { outQueA52(1); });
  ASSERT_EQ(pages.count("A52"), 1u);
  EXPECT_TRUE(pages.at("A52").amounts.empty());
  EXPECT_TRUE(pages.at("A52").numbers.empty());
  ASSERT_EQ(pages.at("A52").texts.size(), 1u);
  EXPECT_EQ(pages.at("A52").texts.at(7000), "QC0000001");
  EXPECT_TRUE(PagesOf([] { outQueA52(0); }).empty());
  QuebecCertification2005[0] = 0;
  InitYearParameters(2005);
}

TEST_F(QueA52, ClaimedDependantsCountedAndThreeListed) {
  for (int i = 0; i < 4; ++i) {
    blocks_[i].claimMarker = 1;
    // The last digit of each number is the block's index, so the texts checked below show which
    // blocks were listed and in what order.
    std::snprintf(blocks_[i].Sin, sizeof blocks_[i].Sin, "12345678%d", i);
  }
  blocks_[1].claimMarker = 0;  // not claimed: skipped
  MemberBlocks = blocks_;
  MemberCount = 4;
  Give(0, Village("5"), {{68, 1}});
  const auto pages = PagesOf([] { outQueA52(1); });
  const auto& page = pages.at("A52");
  EXPECT_EQ(page.numbers.at(21), 12);
  EXPECT_EQ(page.numbers.at(23), 3);  // North-Dep-OV 0: the claimed blocks
  // Blocks 0, 2 and 3 fill fields 530 to 532 without a gap: a skipped block uses up no field.
  EXPECT_EQ(page.texts.at(530), "123456780");
  EXPECT_EQ(page.texts.at(531), "123456782");
  EXPECT_EQ(page.texts.at(532), "123456783");
  EXPECT_EQ(CurResults[kResSpouseMonthsNorthernVillage], 7);
  // Bit 0x10 marks a block that was listed on the page, so the unclaimed block 1 must stay without
  // it.
  EXPECT_EQ(blocks_[1].pageFlags & 0x10, 0);
  EXPECT_EQ(blocks_[3].pageFlags & 0x10, 0x10);

  // Four claimed: still three listed, the fourth not marked.
  blocks_[1].claimMarker = 1;
  // Block 3 still carries 0x10 from the first run, which would make the last flag check below
  // fail.
  for (auto& b : blocks_) b.pageFlags = 0;
  const auto four = PagesOf([] { outQueA52(1); });
  // The count is not cut to the three listed.
  EXPECT_EQ(four.at("A52").numbers.at(23), 4);
  EXPECT_EQ(four.at("A52").texts.count(533), 0u);
  EXPECT_EQ(blocks_[2].pageFlags & 0x10, 0x10);
  EXPECT_EQ(blocks_[3].pageFlags & 0x10, 0);

  // North-Dep-OV given: it wins; the cover summary moves the fields by 900.
  Give(0, Village("5", "2"), {});
  // Field 23 becomes 23 + 900 = 923, under an empty page name. The given 2 replaces the 4 blocks
  // still claimed.
  EXPECT_EQ(PagesOf([] { outQueA52(4); }).at("").numbers.at(923), 2);
}

TEST_F(QueA52, LivingAloneCertificate) {
  Give(0, Section(173, StreamItem(13560, "Cert A")) + Section(173, StreamItem(13560, "Cert B")), {});
  CurrentRecord().IdTexts[kIdTextStreet] = "1 rue Principale";
  CurrentRecord().IdTexts[kIdTextCity] = "Kuujjuaq";
  CurrentRecord().IdTexts[kIdTextPostCode] = "J0M 1C0";
  // Province 1 is what prints as "QC" at the end of the address line.
  CurrentRecord().IdNumbers[kIdValueProvince] = 1;
  CurResults[kQueForm22000Line20PersonLivingAlone] = 1'130'00;
  const auto pages = PagesOf([] { outQueA52(1); });
  const auto& t = pages.at("A52").texts;
  // Street, city and province share one field, joined by blanks; the postal code has its own and
  // keeps its blank.
  EXPECT_EQ(t.at(3), "1 rue Principale Kuujjuaq QC");
  EXPECT_EQ(t.at(5), "J0M 1C0");
  EXPECT_EQ(t.at(6), "Cert A");
  EXPECT_EQ(t.at(7), "Cert B");
  EXPECT_EQ(CurrentRecord().SituationFlags[kCountLivingAlonePage], 1);
}

class QueA52Efile : public efiletest::EfileTest {
 protected:
  // The jurisdiction is a global that must be 1 while the page is filed, so the segments are kept
  // in a local until it is back at 0 for the next call.
  std::vector<std::string> Filed(const char* index) {
    LoadClientData(StreamItem(100, "7") + Village(index), {68}, 1009);
    ReturnJurisdiction = 1;
    auto segments = SegmentsOf([] { outQueA52(8); });
    ReturnJurisdiction = 0;
    return segments;
  }
  static bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  }
};

TEST_F(QueA52Efile, VillagePostalCodeSegment) {
  EXPECT_TRUE(Has(Filed("5"), "TIA*I3**J0M1N0"));
  EXPECT_TRUE(Has(Filed("14"), "TIA*I3**J0M1Y0"));
  // An index outside 1 to 14 files no segment at all (not an empty code).
  for (const char* index : {"15", "0"}) {
    // Searching backwards from position 0 can match only at the start, so this rejects every
    // segment beginning with the I3 code, whatever text follows.
    for (const auto& s : Filed(index)) EXPECT_EQ(s.rfind("TIA*I3*", 0), std::string::npos) << index << ": " << s;
  }
  // The prefix is shared by all filed pages and must be empty again, here after a run that filed
  // no village code.
  EXPECT_STREQ(TiaCodePrefix, "");
}

}  // namespace
