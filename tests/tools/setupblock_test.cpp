#include <gtest/gtest.h>

#include "tools/setupblock.h"

TEST(SetupBlock, FieldsLandAtTheirOffsetsLittleEndian) {
  setupblock::Builder b;
  ASSERT_TRUE(b.Set("TaxYear", "2005"));
  ASSERT_TRUE(b.Set("EditionCode", "-52"));
  ASSERT_TRUE(b.Set("EngineLanguage", "F"));
  ASSERT_TRUE(b.Set("EfileChannel", "5"));
  ASSERT_TRUE(b.Set("InitWord", "305419896"));
  ASSERT_TRUE(b.SetAssignment("LibraryDirectory=/tmp/x"));
  const auto& bytes = b.Bytes();
  EXPECT_EQ(bytes.size(), setupblock::kBlockSize);
  EXPECT_EQ(bytes[2130], 0xD5);
  EXPECT_EQ(bytes[2131], 0x07);
  EXPECT_EQ(bytes[894], 0xCC);
  EXPECT_EQ(bytes[895], 0xFF);
  EXPECT_EQ(bytes[1062], 'F');
  EXPECT_EQ(bytes[890], 5);
  EXPECT_EQ(bytes[5200], 0x78);
  EXPECT_EQ(bytes[5203], 0x12);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[3470])), "/tmp/x");
}

TEST(SetupBlock, RejectsUnknownNamesAndValuesThatDoNotFit) {
  setupblock::Builder b;
  EXPECT_FALSE(b.Set("NoSuchField", "1"));
  EXPECT_FALSE(b.Set("EfileChannel", "256"));
  EXPECT_FALSE(b.Set("EditionCode", "40000"));
  EXPECT_FALSE(b.Set("TaxYear", "-1"));
  EXPECT_FALSE(b.Set("EngineLanguage", "EF"));
  EXPECT_FALSE(b.SetAssignment("TaxYear"));
  // A text is cut to its field and never runs into the next one.
  ASSERT_TRUE(b.Set("StationCode", "ABCDEFG"));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b.Bytes()[980]), 4), "ABCD");
  EXPECT_EQ(b.Bytes()[984], 0);
}
