#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clientdata/recitem.h"
#include "clientdata/translator.h"

namespace {

// The stream as "code:text" items separated by '|'; a 0xF1 byte shows as '#'.
std::string Decode(const unsigned char* data, uint32_t n) {
  std::string out;
  uint32_t i = 0;
  while (i + 2 <= n) {
    uint16_t code = ReadU16(data + i);
    i += 2;
    std::string text;
    while (i < n && data[i] != 0) text.push_back(data[i] == 0xF1 ? '#' : static_cast<char>(data[i])), ++i;
    ++i;
    if (!out.empty()) out += '|';
    out += std::to_string(code) + ":" + text;
  }
  return out;
}

std::string Translate(const std::string& markup, bool* ok = nullptr, uint32_t capacity = 48175,
                      uint32_t client = 7) {
  std::vector<unsigned char> out(capacity + 1, 0xEE);
  uint32_t n = 12345;
  cInputTranslator tr('E', 2005);
  bool result = tr.Translate(client, markup.c_str(), static_cast<uint32_t>(markup.size()), out.data(), capacity, &n);
  if (ok) *ok = result;
  EXPECT_LE(n, capacity);
  EXPECT_EQ(out[capacity], 0xEE) << "nothing past the capacity";
  return Decode(out.data(), n);
}

std::string Block(const std::string& key, const std::string& numbers, const std::string& placement,
                  const std::string& body) {
  return "~Vb~UT,Txx" + key + "~I" + numbers + (placement.empty() ? "" : "~UR," + placement) + body + "~/V";
}

}  // namespace

TEST(Translator, EmptyMarkupIsTheClientNumberAlone) {
  bool ok = false;
  EXPECT_EQ(Translate("", &ok), "100:7");
  EXPECT_TRUE(ok);
}

TEST(Translator, FieldCases) {
  struct Case {
    const char* name;
    std::string markup;
    std::string stream;
  } cases[] = {
      {"plain field", Block("A", "1,1", "", "~K12302~D50.00~/K"), "100:7|12302:50.00"},
      {"empty value writes nothing", Block("A", "1,1", "", "~K12302~D~/K"), "100:7"},
      {"choice with number", Block("A", "1,1", "", "~K14208E57~D123.45~/K"), "100:7|14208:123.45 57"},
      {"choice with number, A part", Block("A", "1,1", "", "~K14208E57A~D123.45~/K"), "100:7|14208:57 123.45"},
      {"choice table", Block("A", "1,1", "", "~YT~K701E1~D0~/K~K701E2~D1~/K~K701E3~D0~/K~/Y"), "100:7|701:2"},
      {"label", Block("A", "1,1", "", "~K500U3~DOntario~/K"), "100:7|500:3#  Ontario"},
      {"quebec value joins the field", Block("A", "1,1", "", "~K12345~D100~/K~K12345Q~D90~/K"),
       "100:7|12345:100|9951:90"},
      {"quebec value alone", Block("A", "1,1", "", "~K12345Q~D90~/K"), "100:7|12345:|9951:90"},
      {"quebec transfer code", Block("A", "1,1", "", "~K14604J~D5~/K"), "100:7|14604:-1.00|9951:5"},
      {"quebec value with number", Block("A", "1,1", "", "~K600E4Q~D5~/K"), "100:7|600:0 4|9951:5"},
      {"A then B", Block("A", "1,1", "", "~K300A~Dfirst~/K~K300B~Dsecond~/K"), "100:7|300:second first"},
      {"C then D", Block("A", "1,1", "", "~K300C~Dfirst~/K~K300D~Dsecond~/K"), "100:7|300:first second"},
      {"C with label then D", Block("A", "1,1", "", "~K300CU12~Dfirst~/K~K300D~Dsecond~/K"),
       "100:7|300:first 12#  second"},
      {"B alone", Block("A", "1,1", "", "~K300B~Dalone~/K"), "100:7|300:alone"},
      {"D alone is dropped", Block("A", "1,1", "", "~K300D~Dalone~/K"), "100:7"},
      // What each field text tells goes with that text: the field before,
      // the pending part of another field and the block before count only
      // as themselves.
      {"quebec value of another number", Block("A", "1,1", "", "~K500U3~Dx~/K~K500U4Q~D9~/K"),
       "100:7|500:3#  x|500:0 4|9951:9"},
      {"quebec value after a field of another code", Block("A", "1,1", "", "~K500~Dx~/K~K501Q~D9~/K"),
       "100:7|500:x|501:|9951:9"},
      {"A of another field is no pair", Block("A", "1,1", "", "~K300A~Dfirst~/K~K301B~Dsecond~/K"),
       "100:7|301:second"},
      {"letters of the field before", Block("A", "1,1", "", "~K300A~Dfirst~/K~K300~Dplain~/K~K300B~Dlast~/K"),
       "100:7|300:plain|300:last"},
      {"A counts before C, letters in any case", Block("A", "1,1", "", "~K300ca~Dfirst~/K~K300b~Dsecond~/K"),
       "100:7|300:second first"},
      {"choice number before label number", Block("A", "1,1", "", "~K500U3E2~D1~/K"), "100:7|500:1 2"},
      {"negative choice number", Block("A", "1,1", "", "~K14208E-5~D1.00~/K"), "100:7|14208:1.00 -5"},
      {"label text cut at 100 characters", Block("A", "1,1", "", "~K500U12~D" + std::string(120, 'x') + "~/K"),
       "100:7|500:12#  " + std::string(100, 'x')},
      {"next block starts without the field", Block("A", "1,1", "", "~K500U3~Dx~/K") + Block("B", "1,1", "", "~D5"),
       "100:7|500:3#  x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Translate(c.markup), c.stream);
  }
}

TEST(Translator, SectionsAndGroups) {
  // Same section, keys X.1 and X.2, same instance: one section around both.
  std::string same = Block("X.1", "1,5", "G20", "~K10~Da~/K") + Block("X.2", "2,5", "G20", "~K11~Db~/K");
  EXPECT_EQ(Translate(same), "100:7|9998:20|10:a|11:b|9999:");
  // Different instances: a section instance each.
  std::string apart = Block("X.1", "1,5", "G20", "~K10~Da~/K") + Block("X.2", "2,6", "G20", "~K11~Db~/K");
  EXPECT_EQ(Translate(apart), "100:7|9998:20|10:a|9999:|9998:20|11:b|9999:");
  // Group key field first: section start, the key item, group start.
  std::string keyFirst = Block("A", "1,1", "G30 S4 B13999 K2", "~K13999~D2~/K~K14000~Dv~/K");
  EXPECT_EQ(Translate(keyFirst), "100:7|9998:30|13999:2|9988:4|14000:v|9989:|9999:");
  // Another field first: the key item is written before the group start.
  std::string otherFirst = Block("A", "1,1", "G30 S4 B13999 K2", "~K14000~Dv~/K");
  EXPECT_EQ(Translate(otherFirst), "100:7|9998:30|13999:2|9988:4|14000:v|9989:|9999:");
  // Sort keys whose prefixes differ only in case belong to two instances:
  // the prefixes are compared byte for byte, though the sort ignores case.
  std::string cased = Block("A.1", "1,5", "G20", "~K10~Da~/K") + Block("a.2", "2,5", "G20", "~K11~Db~/K");
  EXPECT_EQ(Translate(cased), "100:7|9998:20|10:a|9999:|9998:20|11:b|9999:");
  // Section key item.
  std::string sectionKey = Block("A", "1,1", "G40 H15000 I3", "~K15001~Dw~/K");
  EXPECT_EQ(Translate(sectionKey), "100:7|9998:40|15000:3|15001:w|9999:");
}

TEST(Translator, IncompleteBlocksAddDiagnosticsAtTheEnd) {
  std::string markup = "~VFirst~UT,TxxA~I2,3~K10~FM~/K~/V~VSecond~UT,TxxB~I4,5~K11~FX~D1~/K~/V";
  EXPECT_EQ(Translate(markup), "100:7|11:1|9995:851 ~L~PFirst~I2,3~/L|9995:851 ~L~PSecond~I4,5~/L");
}

TEST(Translator, StructuralFieldCodesAreNeverWritten) {
  for (const char* code : {"100", "9942", "9951", "9962", "9968", "9988", "9995", "9999", "0", "65536", "-3", "x"}) {
    SCOPED_TRACE(code);
    std::string markup = Block("A", "1,1", "", std::string("~K") + code + "~Dinjected~/K~K12~Dok~/K");
    EXPECT_EQ(Translate(markup), "100:7|12:ok");
  }
  EXPECT_EQ(Translate(Block("A", "1,1", "G30 S4 B9998 K2", "~K14000~Dv~/K")), "100:7|9998:30|9988:4|14000:v|9989:|9999:");
  EXPECT_FALSE(IsFieldCodeAllowed(9990));
  EXPECT_TRUE(IsFieldCodeAllowed(9987));
  EXPECT_TRUE(IsFieldCodeAllowed(65535));
  EXPECT_TRUE(IsFieldCodeAllowed(10005));
}

TEST(Translator, AValueBeforeAnyFieldOfItsBlockIsSkipped) {
  // Each block starts without a field: a ~D before its first ~K writes
  // nothing, in the first block as in a later one.
  EXPECT_EQ(Translate(Block("A", "1,1", "", "~Dorphan~K102~DRoy~/K")), "100:7|102:Roy");
  EXPECT_EQ(Translate(Block("A", "1,1", "", "~K102~DRoy~/K") + Block("B", "2,1", "", "~Dorphan~K103~DMarc~/K")),
            "100:7|102:Roy|103:Marc");
}

TEST(Translator, ALabelledPairNeverWritesPastItsText) {
  // An empty first part with label 7, then a second part whose text fills
  // the pair's 256 bytes: the label is written only when it fits whole with
  // the terminator.
  struct Case {
    size_t length;
    std::string tail;  // what follows the letters
  } cases[] = {
      {249, " 7#  "},
      {250, " 7#  "},
      {251, " "},
      {252, " "},
      {253, " "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string letters(c.length, 'x');
    bool ok = false;
    EXPECT_EQ(Translate(Block("A", "1,1", "", "~K500AU7~D~/K~K500B~D" + letters + "~/K"), &ok),
              "100:7|500:" + letters + c.tail);
    EXPECT_TRUE(ok);
  }
  // With a label of several digits the same rule holds.
  const std::string letters(249, 'y');
  EXPECT_EQ(Translate(Block("A", "1,1", "", "~K500AU123~D~/K~K500B~D" + letters + "~/K")),
            "100:7|500:" + letters + " ");
  // A first part of 254 letters is too long with the blank: the pair fails.
  bool ok = true;
  EXPECT_EQ(Translate(Block("A", "1,1", "", "~K500AU7~D~/K~K500B~D" + std::string(254, 'z') + "~/K"), &ok), "100:7");
  EXPECT_FALSE(ok);
}

TEST(Translator, OutputFullDropsItemsAndFails) {
  std::string markup = Block("A", "1,1", "", "~K12302~D" + std::string(40, 'x') + "~/K~K12~Dy~/K");
  bool ok = true;
  EXPECT_EQ(Translate(markup, &ok, 20), "100:7|12:y") << "the large item is dropped, a later small one fits";
  EXPECT_FALSE(ok);
  // A pair whose texts are too long together fails the translation.
  std::string pair = Block("A", "1,1", "", "~K300A~D" + std::string(127, 'a') + "~/K~K300B~D" + std::string(130, 'b') +
                                               "~/K");
  EXPECT_EQ(Translate(pair, &ok), "100:7");
  EXPECT_FALSE(ok);
}
