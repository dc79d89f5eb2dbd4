// The grammar checker rejects what a filing service rejects, so that its
// approval of the writer's interchanges means something.
#include <gtest/gtest.h>

#include <string>

#include "tests/output/efile/x12_checker.h"

namespace {

// The ISA segment has fixed-width elements, so the blanks that pad them count. Its ISA13,
// 046454286, must match the IEA02 that Interchange writes by default.
const std::string kIsa =
    "ISA*03*015C      *00*          *ZZ*ABCDE          *ZZ*CCRAADRCPR     *051105*1432*U*00401*046454286*0*P*:\r";

// Wraps body in ISA, GS and ST before it and SE, GE and IEA after it. The body must end each of
// its segments with "\r", while se and iea come without one. The default SE01 of 3 counts ST, one
// body segment and SE, so a longer body needs its own se.
std::string Interchange(const std::string& body, const std::string& se = "SE*3*0001",
                        const std::string& iea = "IEA*1*046454286") {
  return kIsa + "GS*TF*ABCDE*GCRCNETFILE*20051105*1432*046454286*X*004010\rST*813*0001\r" + body + se +
         "\rGE*1*046454286\r" + iea + "\r";
}

TEST(X12CheckerTest, AcceptsAWellFormedInterchangeAndRejectsEachFault) {
  ASSERT_EQ(kIsa.size(), 106u);
  EXPECT_EQ(x12check::CheckEnveloped(Interchange("TIA*045*5\r")).error, "");
  // Each case expects the exact error text. ISA, GS and ST come first, so a fault in the body is
  // reported at segment 4. The cut at 200 bytes falls inside GE, after "GE*1*", and the missing
  // terminator is what gets reported.
  const struct {
    std::string bytes;
    std::string error;
  } cases[] = {
      {Interchange("TIA*045*5\r", "SE*4*0001"), "SE01 4 but 3 segments from ST to SE"},
      {Interchange("TIA*045*5\r", "SE*3*0002"), "ST02 differs from SE02"},
      {Interchange("TIA*045*5\r", "SE*3*0001", "IEA*1*000000001"), "ISA13 differs from IEA02"},
      {Interchange("TIA*045*5*\r"), "segment 4 \"TIA*045*5*\": empty or ends with a separator"},
      {Interchange("TIA*045*a\nb\r"), "segment 4 \"TIA*045*a\nb\": control byte 10"},
      {Interchange("TIA*045*a:b\r"), "segment 4 \"TIA*045*a:b\": sub-element separator inside element 2"},
      {Interchange("XYZ*1\r"), "segment 4 \"XYZ*1\": unknown segment identifier"},
      {Interchange("TIA*045*5\rREF*VU*X\r"), "SE01 3 but 4 segments from ST to SE"},
      {Interchange("TIA*045*5\r").substr(1), "segment 1 \"SA*03*015C      *00*          *ZZ*ABCDE          *ZZ*"
                                             "CCRAADRCPR     *051105*1432*U*00401*046454286*0*P*:\": unknown "
                                             "segment identifier"},
      {Interchange("TIA*045*5\r").substr(0, 200), "the bytes do not end with a segment terminator"},
      {"ST*813*0001\rSE*2*0001\r", "too few segments for an interchange"},
  };
  for (const auto& c : cases) EXPECT_EQ(x12check::CheckEnveloped(c.bytes).error, c.error) << c.bytes;
  // CheckBare takes ST to SE without the envelope, which CheckEnveloped refuses as too few
  // segments, yet still checks the SE01 count.
  EXPECT_EQ(x12check::CheckBare("ST*813*0001\rTIA*1*2\rSE*3*0001\r").error, "");
  EXPECT_EQ(x12check::CheckBare("ST*813*0001\rTIA*1*2\rSE*2*0001\r").error, "SE01 2 but 3 segments from ST to SE");
}

}  // namespace
