/*
 * Checks how markup is cut into tags, sub-tags and parameters, and how its ~V to ~/V blocks become
 * a list of records. The tokenizer is a cursor: NextTag moves to a tag, after which SubTag and
 * repeated NextParameter calls read inside it. The record list parses a whole text at once, and
 * sorting is a separate step after that. The helpers Tags and Records run a text to its end and
 * copy the results out, so the tests compare plain values.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "clientdata/markup.h"

namespace {

struct Tag {
  char letter;
  std::string text;
};

std::vector<Tag> Tags(const std::string& markup) {
  cMarkupTokenizer tok(markup.c_str(), static_cast<uint32_t>(markup.size()));
  std::vector<Tag> tags;
  while (tok.NextTag()) tags.push_back({tok.TagLetter(), tok.TagText()});
  return tags;
}

// Parse must succeed even where no block is complete; such a text gives an empty list. Get answers
// null just past the end and for -1, which is checked for each text that comes through here.
std::vector<InputRecord> Records(const std::string& markup, bool sort = false) {
  cInputRecList list('E', 2005);
  EXPECT_TRUE(list.Parse(markup.c_str(), static_cast<uint32_t>(markup.size())));
  if (sort) list.Sort();
  std::vector<InputRecord> out;
  for (uint32_t i = 0; i < list.Count(); ++i) out.push_back(*list.Get(i));
  EXPECT_EQ(list.Get(list.Count()), nullptr);
  EXPECT_EQ(list.Get(-1), nullptr);
  return out;
}

}  // namespace

TEST(MarkupTokenizer, TagsLettersAndTexts) {
  // Text before the first ~ is dropped. Tag letters come back in upper case, while the tag's text
  // keeps its own case.
  auto tags = Tags("junk~vName~dvalue 1~/K~Z");
  ASSERT_EQ(tags.size(), 3u) << "the last two characters cannot start a tag";
  EXPECT_EQ(tags[0].letter, 'V');
  EXPECT_EQ(tags[0].text, "Name");
  EXPECT_EQ(tags[1].letter, 'D');
  EXPECT_EQ(tags[1].text, "value 1");
  EXPECT_EQ(tags[2].letter, '/');
  EXPECT_EQ(tags[2].text, "K");
  EXPECT_TRUE(Tags("").empty());
  EXPECT_TRUE(Tags("no tags at all").empty());
}

TEST(MarkupTokenizer, OverlongTagTextIsCutAndItsRestSkipped) {
  // Of the 3000 characters 2047 are kept, and the other 953 are passed over up to the next ~.
  std::string markup = "~D" + std::string(3000, 'x') + "~Kabc~/K";
  auto tags = Tags(markup);
  ASSERT_EQ(tags.size(), 3u);
  EXPECT_EQ(tags[0].text.size(), 2047u);
  EXPECT_EQ(tags[1].letter, 'K');
  EXPECT_EQ(tags[1].text, "abc");
}

TEST(MarkupTokenizer, SubTagAndParameters) {
  // A blank or a comma ends a parameter, and empty places between commas give none. B has no value
  // but still counts. The 300 sevens after K exceed the 255 characters a value holds, so the other
  // 45 are read as a further parameter: '7' as its letter and 44 sevens as its value. Numbers too
  // large stop at INT32_MAX, and text that is no number reads as 0.
  std::string markup = "~UR,G12 S3,,Hx,B,K" + std::string(300, '7');
  cMarkupTokenizer tok(markup.c_str(), static_cast<uint32_t>(markup.size()));
  ASSERT_TRUE(tok.NextTag());
  EXPECT_EQ(tok.SubTag(), 'R');
  struct Expect {
    char letter;
    std::string value;
    int32_t number;
  } expected[] = {{'G', "12", 12}, {'S', "3", 3}, {'H', "x", 0}, {'B', "", 0},
                  {'K', std::string(255, '7'), INT32_MAX}, {'7', std::string(44, '7'), INT32_MAX}};
  for (const auto& e : expected) {
    ASSERT_TRUE(tok.NextParameter());
    EXPECT_EQ(tok.ParamLetter(), e.letter);
    EXPECT_EQ(tok.ParamValue(), e.value);
    EXPECT_EQ(tok.ParamNumber(), e.number);
  }
  EXPECT_FALSE(tok.NextParameter());

  // The character after the sub-tag letter is skipped whatever it is.
  std::string lost = "~UTT00key,Tzzother";
  cMarkupTokenizer t2(lost.c_str(), static_cast<uint32_t>(lost.size()));
  ASSERT_TRUE(t2.NextTag());
  EXPECT_EQ(t2.SubTag(), 'T');
  ASSERT_TRUE(t2.NextParameter());
  EXPECT_EQ(t2.ParamLetter(), '0');
  EXPECT_EQ(std::string(t2.ParamValue()), "0key");
}

TEST(InputRecList, OneBlockWithKeyAndNumbers) {
  auto recs = Records("~Vabc~UT,Txx9.1~I3,4~/V");
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_STREQ(recs[0].name, "abc");
  // The two characters after the parameter letter T are not part of the key, so "xx9.1" gives
  // "9.1".
  EXPECT_STREQ(recs[0].sortKey, "9.1");
  // The dot kind is 2 for a dot inside the key, 1 for a dot at its end and 0 without a dot.
  EXPECT_EQ(recs[0].keyDotKind, 2u);
  EXPECT_EQ(recs[0].ordinal, 3);
  EXPECT_EQ(recs[0].instance, 4);
  EXPECT_EQ(recs[0].blockStart, 0u);
  // The block is 23 characters long, but the length stops before the closing V.
  EXPECT_EQ(recs[0].blockLength, 22u);
  EXPECT_EQ(recs[0].incomplete, 0);
}

TEST(InputRecList, BlockCases) {
  // A field runs from ~K to ~/K. ~FM makes it required, and a ~D with text must then follow the
  // flag inside that field, though an empty ~D may come first. ~FX marks the record incomplete
  // even when a value follows. For the nested ~V, the first ~/V closes the outer block and the
  // second adds nothing.
  struct Case {
    const char* name;
    std::string markup;
    size_t count;
    int32_t ordinal, instance;
    uint8_t incomplete;
    uint32_t dotKind;
  } cases[] = {
      {"blank between numbers", "~Vb~I5 7~/V", 1, 5, 7, 0, 0},
      {"comma between numbers", "~Vb~I5,7~/V", 1, 5, 7, 0, 0},
      {"numbers after the first field are ignored", "~Vb~I1,2~K10~/K~I5,7~/V", 1, 1, 2, 0, 0},
      {"required field without value", "~Vb~K10~FM~/K~/V", 1, 0, 0, 1, 0},
      {"required field with a value", "~Vb~K10~Fm~D~D12~/K~/V", 1, 0, 0, 0, 0},
      {"value before the M does not count", "~Vb~K10~D5~FM~/K~/V", 1, 0, 0, 1, 0},
      {"faulty field", "~Vb~K10~FX~D1~/K~/V", 1, 0, 0, 1, 0},
      {"flags outside a field", "~Vb~FMX~K10~/K~FM~/V", 1, 0, 0, 0, 0},
      {"dot as last character", "~Vb~UT,T..AB.~/V", 1, 0, 0, 0, 1},
      {"unclosed block", "~Vb~I1,1~K1~D2~/K", 0, 0, 0, 0, 0},
      {"letter is the last character", "xx~V", 0, 0, 0, 0, 0},
      {"nested ~V is skipped", "~Va~Vb~/V~/V", 1, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto recs = Records(c.markup);
    ASSERT_EQ(recs.size(), c.count);
    if (c.count == 0) continue;
    EXPECT_EQ(recs[0].ordinal, c.ordinal);
    EXPECT_EQ(recs[0].instance, c.instance);
    EXPECT_EQ(recs[0].incomplete, c.incomplete);
    EXPECT_EQ(recs[0].keyDotKind, c.dotKind);
  }
}

TEST(InputRecList, ManyBlocksGrowTheArray) {
  std::string markup;
  for (int i = 0; i < 75; ++i) markup += "~Vn" + std::to_string(i) + "~I" + std::to_string(i) + "~/V";
  auto recs = Records(markup);
  ASSERT_EQ(recs.size(), 75u);
  EXPECT_STREQ(recs[74].name, "n74");
  EXPECT_EQ(recs[74].ordinal, 74);
}

TEST(InputRecList, SortOrder) {
  // Keys B, A.2, a.1 and C, equal ordinals: B, C, then prefix A by instance.
  std::string markup =
      "~V1~UT,TxxB~/V"
      "~V2~UT,TxxA.2~I0,9~/V"
      "~V3~UT,Txxa.1~I0,4~/V"
      "~V4~UT,TxxC~/V";
  auto recs = Records(markup, true);
  ASSERT_EQ(recs.size(), 4u);
  // B and C have no dot and go before the dotted keys, although A is the earlier letter. For a.1
  // and A.2 case does not matter, so instance 4 precedes instance 9.
  EXPECT_STREQ(recs[0].name, "1");
  EXPECT_STREQ(recs[1].name, "4");
  EXPECT_STREQ(recs[2].name, "3");
  EXPECT_STREQ(recs[3].name, "2");

  // Equal keys sort by ordinal, compared not subtracted; full ties keep
  // their markup order.
  std::string ties =
      "~Vlow~UT,TxxK~I-2147483648~/V"
      "~Vhigh~UT,TxxK~I2147483647~/V"
      "~Vfirst~UT,TxxK~I5~/V"
      "~Vsecond~UT,TxxK~I5~/V";
  recs = Records(ties, true);
  ASSERT_EQ(recs.size(), 4u);
  // Subtracting the lowest ordinal from the highest does not fit 32 bits and would wrap to -1,
  // putting "high" before "low".
  EXPECT_STREQ(recs[0].name, "low");
  EXPECT_STREQ(recs[1].name, "first");
  EXPECT_STREQ(recs[2].name, "second");
  EXPECT_STREQ(recs[3].name, "high");
}

TEST(InputRecList, NoMarkup) {
  cInputRecList list('E', 2005);
  EXPECT_FALSE(list.Parse(nullptr, 10));
  EXPECT_EQ(list.Count(), 0u);
}
