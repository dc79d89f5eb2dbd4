// Quebec line-detail calculations: the security options of line 297, the
// replacement income of line 358, the line 250 limit and the line 424
// credit with its unused amounts and next-year history.  The client data is
// loaded through the real input loading; expectations are worked by hand
// from the 2005 figures (replacement income 80 % and $23.005 a day over 365
// days; line 424 at 20 % up to $1,000, 15 % up to $750 on the part up to
// $5,000, 15 % on the rest up to $5,000, the credit at most $750; line 250
// allowance $50,000).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "calc/rounds.h"
#include "common/memfile.h"
#include "investments/history.h"
#include "output/outputslots.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "quebec/stages/quelinedetails.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/section_load.h"

namespace {

using testsupport::ItemWithQuebec;
using testsupport::SectionInstance;
using testsupport::StreamItem;

std::string TpOverride(const char* amount, int line) {
  return StreamItem(14208, std::string(amount) + " " + std::to_string(20000 + line));
}
// A slip (section 92) of kind with items.
std::string Slip(int kind, const std::string& items) {
  return SectionInstance(92, StreamItem(12461, std::to_string(kind)) + items);
}

class QueLineDetails : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::ResetForSectionLoad();
    CoupleFlag = 0;
    ReturnJurisdiction = 1;
  }
  void TearDown() override {
    testsupport::ReleaseSectionLoad();
    ReturnJurisdiction = 0;
  }
  // A Quebec resident of age whose client data holds items.
  PersonRecord& Load(const std::string& items, int32_t age = 40) {
    testsupport::ResetForSectionLoad();
    PersonRecord& p = testsupport::LoadApplicantSections(StreamItem(703, "1") + items);
    p.age = age;
    p.QuebecReturn = 1;
    return p;
  }
  int64_t& R(int entry) { return CurResults[entry]; }
  std::string History() const {
    SelectHistBuffer(0);
    cMemFile* f = HistBuffer(0, false);
    if (!f || f->Size() == 0) return "";
    std::string bytes(f->Size(), '\0');
    f->Read(bytes.data(), 0, f->Size(), f->Size());
    return bytes;
  }
  // The three bases of line 424 giving r1 200, r2 300 and r3 150.
  void Line424Bases(int64_t cap1191) {
    R(kResEntry368) = 1'000'00;   // r1 = 1,000 x 0.2 = 200
    R(kResEntry546) = 2'000'00;   // X' = min(2,000, 5,000 - 1,000) -> r2 = 300
    R(kResEntry1138) = 1'000'00;  // Z' = min(1,000, 5,000 - 3,000) -> r3 = 150
    R(kResEntry1191) = cap1191;
  }
};

std::string FstqHistory(const std::string& amounts) {
  return StreamItem(9998, "92") + StreamItem(12461, "21") + amounts + StreamItem(9999, "\x7F");
}

TEST_F(QueLineDetails, Line424CreditUnusedAmountsAndHistory) {
  struct Case {
    const char* name;
    int32_t age;
    int64_t cap1191;
    const char* override424;
    int64_t line424;
    std::string history;
  };
  const Case cases[] = {
      // 200 + 300 + 150 = 650, under both caps; every base is used up.
      {"all used", 40, 10'000'00, nullptr, 650'00, ""},
      // Capped at 400 by result 1191: u1 200, u2 min(300, 200) = 200, so
      // A2 = 2,000 - 200 / 0.15 (1,333.33) = 666.67 and A3 = all of Z.
      {"capped by 1191", 40, 400'00, nullptr, 400'00,
       FstqHistory(StreamItem(13537, "666.67^ 10") + StreamItem(13537, "1000.00^ 8"))},
      // At 65 the credit is 0 and every base stays unused.
      {"aged 65", 65, 10'000'00, nullptr, 0,
       FstqHistory(StreamItem(13537, "1000.00^ 9") + StreamItem(13537, "2000.00^ 10") +
                   StreamItem(13537, "1000.00^ 8"))},
      // At 65 with the line overridden to 100: u1 = min(200, 100) = 100 uses
      // 500 of the first base; the other two follow the computed credit 0.
      {"aged 65 overridden", 65, 10'000'00, "100.00", 100'00,
       FstqHistory(StreamItem(13537, "500.00^ 9") + StreamItem(13537, "2000.00^ 10") +
                   StreamItem(13537, "1000.00^ 8"))},
  };
  for (const Case& c : cases) {
    Load(c.override424 ? TpOverride(c.override424, 424) : std::string(), c.age);
    Line424Bases(c.cap1191);
    outQueLine424Details(0);
    EXPECT_EQ(R(kQueLine424Credit), c.line424) << c.name;
    EXPECT_EQ(History(), "") << c.name;  // only the 0x20 call writes history
    outQueLine424Details(0x20);
    EXPECT_EQ(R(kQueLine424Credit), c.line424) << c.name;  // override once, not twice
    EXPECT_EQ(History(), c.history) << c.name;
  }
}

TEST_F(QueLineDetails, Line424RepaymentsReduceTheSlipBases) {
  // Designated HBP repayment 1,200 against 708 = 1,000: a = 0 and the 200
  // above it comes off 715 (500 -> 300).  LLP repayment 500 against
  // 711 = 400: b = 0, the 100 above comes off 720 (600 -> 500).
  // Z = S1 (0) + S2 (300 + 500) = 800; r3 = 120.00, the credit.
  Load(SectionInstance(16, StreamItem(12688, "1200.00")) + SectionInstance(137, StreamItem(14176, "500.00")));
  R(kResCreditAmountA1) = 1'000'00;
  R(kResCreditAmountA2) = 400'00;
  R(kResCreditAmountA3) = 500'00;
  R(kResCreditAmountA4) = 600'00;
  R(kResEntry1191) = 10'000'00;
  outQueLine424Details(0);
  EXPECT_EQ(R(kQueLine424Credit), 120'00);

  // Without the repayment sections the four amounts count whole:
  // Z = 1,000 + 400 + 500 + 600 = 2,500 -> 375.00.
  Load("");
  R(kResCreditAmountA1) = 1'000'00;
  R(kResCreditAmountA2) = 400'00;
  R(kResCreditAmountA3) = 500'00;
  R(kResCreditAmountA4) = 600'00;
  R(kResEntry1191) = 10'000'00;
  outQueLine424Details(0);
  EXPECT_EQ(R(kQueLine424Credit), 375'00);
}

TEST_F(QueLineDetails, Line402ReplacementIncome) {
  struct Case {
    const char* name;
    std::string data;
    int64_t line95;
    int64_t expected;
  };
  const Case cases[] = {
      // 10,000 x 0.8 = 8,000; 100 days x 23.005 = 2,300.50: the lesser.
      {"days limit", Slip(31, StreamItem(12008, "10000.00") + StreamItem(14578, "100")), 0, 2'300'50},
      // A slip of another kind counts nothing; the federal section adds
      // 1,000 and 10 days: 11,000 x 0.8 = 8,800 vs 110 x 23.005 = 2,530.55.
      {"federal section",
       Slip(31, StreamItem(12008, "10000.00") + StreamItem(14578, "100")) +
           Slip(1, StreamItem(12008, "5000.00") + StreamItem(14578, "50")) +
           SectionInstance(195, StreamItem(14715, "1000.00") + StreamItem(14716, "10")),
       0, 2'530'55},
      // 400 days are capped at 365: 365 x 2,300.5 cents = 839,682.5 ->
      // 8,396.83, which also caps result 95 + m.
      {"year cap", Slip(31, StreamItem(12008, "20000.00") + StreamItem(14578, "400")), 1'000'00, 8'396'83},
      // Days without income: m = 0, so result 95 as it is.
      {"no income", Slip(31, StreamItem(14578, "100")), 1'234'00, 1'234'00},
  };
  for (const Case& c : cases) {
    Load(c.data);
    R(kResReplacementIncomeAmountAddedLine) = c.line95;
    EXPECT_EQ(CalcQueLine402(0), c.expected) << c.name;
  }
}

TEST_F(QueLineDetails, Line250Limit) {
  struct Case {
    int64_t claim342, copyright340, reduced1778, expected;
  };
  const Case cases[] = {
      {5'000'00, 60'000'00, 8'000'00, 2'000'00},  // 60,000 - 58,000 = 2,000 < 5,000
      {1'500'00, 60'000'00, 8'000'00, 1'500'00},  // the claim is smaller
      {5'000'00, 50'000'00, 8'000'00, 0},         // below 58,000: floored
  };
  for (const Case& c : cases) {
    Load("");
    R(kResAnnuityAveraging) = c.claim342;
    R(kResCopyrightDeduction) = c.copyright340;
    R(kResReducedCopyrightAmount) = c.reduced1778;
    EXPECT_EQ(CalcQueLine250Limit(0), c.expected) << c.claim342 << " " << c.copyright340;
  }
}

TEST_F(QueLineDetails, SecurityOptions) {
  // Footnotes: code 10 at 1,000 without a Quebec value counts half (500),
  // code 10 with a Quebec value of 800 counts 800 -> A = 1,300; code 27 at
  // 600 -> B = 300; code 5 is ignored.  Stock options: X = 10,000,
  // Y = 12,000, K1 = 3,000, K2 = 4,000: m1 = 3,000, m2 = 4,000,
  // m3 = min(3,000, 5,000) = 3,000; P = 750 + result 371 (100).
  // Total = 1,300 + 300 + 1,500 + 1,500 + 850 = 5,450.
  Load(SectionInstance(1, StreamItem(12512, "1000.00 10") + ItemWithQuebec(12512, "900.00 10", "800.00") +
                              StreamItem(12512, "600.00 27") + StreamItem(12512, "700.00 5")) +
       SectionInstance(154, StreamItem(14312, "10000.00") + StreamItem(14311, "12000.00") +
                                StreamItem(14619, "3000.00 1") + StreamItem(14619, "4000.00 2")));
  R(kResEntry371) = 100'00;
  outQueLine378Details(0);
  EXPECT_EQ(R(kResQueSecurityOptionsDeduction), 5'450'00);
  EXPECT_EQ(R(kResSecurityOptionsAmount), 0);
  EXPECT_EQ(R(kResSecurityOptionsAmount593), 0);

  // K1 12,000 above X 10,000: m1 = 10,000 and 2,000 goes to result 578;
  // m2 = 0 and all of K2 (4,000) to result 593; m3 = 0.
  // Total = 5,000 + 100 (result 371).
  Load(SectionInstance(154, StreamItem(14312, "10000.00") + StreamItem(14311, "12000.00") +
                                StreamItem(14619, "12000.00 1") + StreamItem(14619, "4000.00 2")));
  R(kResEntry371) = 100'00;
  outQueLine378Details(0);
  EXPECT_EQ(R(kResQueSecurityOptionsDeduction), 5'100'00);
  EXPECT_EQ(R(kResSecurityOptionsAmount), 2'000'00);
  EXPECT_EQ(R(kResSecurityOptionsAmount593), 4'000'00);
  // The section routine clears the two sums before adding: a second round
  // gives the same amounts.
  CalcSections();
  CalcSections();
  EXPECT_EQ(R(kResSecurityOptionsAmount), 2'000'00);
  EXPECT_EQ(R(kResSecurityOptionsAmount593), 4'000'00);
}

// The detail groups written by a print call: page code, then group id
// (0 outside a group) and its fields.
using FieldMap = std::map<uint16_t, int64_t>;
struct Written {
  std::vector<std::string> pages;
  std::map<uint16_t, FieldMap> groups;
};

class QueLineDetailPages : public QueLineDetails {
 protected:
  void Open(const std::string& items, int32_t age = 40) {
    PersonRecord& p = Load(items, age);
    p.IdNumbers[kIdValueProvResidence] = 1;
    queue_ = OpenOutputSlot(p.clientNumber, kSlotPrintQueue, 1100);
    p.printQueueSlot = queue_;
    SelectPerson(0);
  }
  Written Capture(const std::function<void()>& call) {
    const OutputSlot& s = OutputSlots[queue_];
    const uint32_t from = s.writePosition;
    call();
    std::string error;
    const std::string bytes(reinterpret_cast<const char*>(s.buffer) + from, s.writePosition - from);
    Written w;
    uint16_t group = 0;
    for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
      if (r.tag == kTagPageStart) w.pages.push_back(r.page);
      else if (r.tag == kTagGroupStart) group = static_cast<uint16_t>(r.number);
      else if (r.tag == kTagGroupEnd) group = 0;
      else if (r.tag == kTagAmount32 || r.tag == kTagAmount64) w.groups[group][r.field] = r.amount;
    }
    EXPECT_EQ(error, "");
    return w;
  }
  int32_t queue_ = -1;
};

TEST_F(QueLineDetailPages, Line424GroupAndUnusedFields) {
  // Capped at 400 by result 1191 (see the table above): S1 = S2 = 0,
  // Z' = 1,000, r3 = 150, C = 400; unused 0, 666.67 and 1,000.
  Open("");
  Line424Bases(400'00);
  const Written w = Capture([] { outQueLine424Details(0x21); });
  EXPECT_EQ(w.pages, std::vector<std::string>{"A54"});
  EXPECT_EQ(w.groups.at(424), (FieldMap{{929, 1'000'00}, {919, 1'000'00}, {907, 150'00}, {908, 400'00}}));
  EXPECT_EQ(w.groups.at(0), (FieldMap{{31, 666'67}, {32, 1'000'00}}));
}

TEST_F(QueLineDetailPages, Line402WritesOnlyWithDaysAndIncome) {
  // Days without income: nothing written, and 0 returned when printing.
  Open(Slip(31, StreamItem(14578, "100")));
  R(kResReplacementIncomeAmountAddedLine) = 500'00;
  int64_t printed = -1;
  Written w = Capture([&] { printed = CalcQueLine402(1); });
  EXPECT_EQ(printed, 0);
  EXPECT_TRUE(w.pages.empty());
  EXPECT_TRUE(w.groups.empty());
  // 10,000 and 100 days: r1 8,000, r2 2,300.50 (the days written as 100
  // cents).
  Open(Slip(31, StreamItem(12008, "10000.00") + StreamItem(14578, "100")));
  w = Capture([] { CalcQueLine402(1); });
  EXPECT_EQ(w.groups.at(402),
            (FieldMap{{4207, 10'000'00}, {4201, 100}, {4209, 8'000'00}, {4203, 2'300'50}, {4216, 2'300'50}}));
}

TEST_F(QueLineDetailPages, Line250Group) {
  // 60,000 - (8,000 + 50,000) = 2,000 against a claim of 5,000.
  Open("");
  R(kResAnnuityAveraging) = 5'000'00;
  R(kResCopyrightDeduction) = 60'000'00;
  R(kResReducedCopyrightAmount) = 8'000'00;
  const Written w = Capture([] { EXPECT_EQ(CalcQueLine250Limit(1), 2'000'00); });
  EXPECT_EQ(w.groups.at(2500), (FieldMap{{2501, 5'000'00}, {2502, 60'000'00}, {2504, 8'000'00}, {2505, 58'000'00},
                                         {2595, 58'000'00}, {2506, 2'000'00}, {2507, 2'000'00}}));
}

TEST_F(QueLineDetails, GiftsBase) {
  // 3,000 claimed: 2,000 at the first tier, 1,000 x 1.2 = 1,200; 3,200.
  // Under the tier the claim itself.
  Load("");
  R(kResQueDonationsClaimed) = 3'000'00;
  EXPECT_EQ(outQueLine440Details(0), 3'200'00);
  R(kResQueDonationsClaimed) = 1'500'00;
  EXPECT_EQ(outQueLine440Details(0), 1'500'00);
}

TEST_F(QueLineDetails, Line252) {
  // 607 5,000 less (594 1,000 + 599 500) = 3,500, at most 293.
  Load("");
  R(kQueForm34000Line36InvestIncome) = 5'000'00;
  R(kQueForm34000Line18InvestExpenses) = 1'000'00;
  R(kQueForm34000Line54) = 500'00;
  R(kResCarChargeCarryForwardCompanion293) = 4'000'00;
  EXPECT_EQ(CalcQueLine252(0), 3'500'00);
  R(kResCarChargeCarryForwardCompanion293) = 2'000'00;
  EXPECT_EQ(CalcQueLine252(0), 2'000'00);
}

}  // namespace
