// The donation carry-forward: what is left unclaimed of each kind of gift,
// aged by year (year code c is the year 1989 + c), next year's records
// (section 101) and the carry-forward statement of page S27.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/memfile.h"
#include "investments/history.h"
#include "person/personslots.h"
#include "specialforms/donations.h"
#include "tests/output/output_fixture.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamItem;

std::string Gift(const char* code, const std::string& items) {
  return StreamItem(9998, "101") + StreamItem(13367, code) + items + StreamItem(9999, "");
}
std::string CarriedFrom(const char* amount, int yearCode) {
  return StreamItem(13369, std::string(amount) + " " + std::to_string(yearCode));
}
// One next-year record entry of Amount-CF: the amount and the year code.
std::string CarriedEntry(const char* amount, int yearCode) {
  return StreamItem(13369, std::string(amount) + "^ " + std::to_string(yearCode));
}

class FamilyDonations : public outputtest::OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    SelectPerson(0);
    ASSERT_GE(OpenQueue(), 0);
  }
  void TearDown() override {
    FreeApplicantStream();
    OutputTest::TearDown();
  }
  void Give(const std::string& records) {
    SetApplicantStream(records);
    PersonSlots[0].sectionCounts[101] = 1;
    SelectPerson(0);
  }
  DonationBlock& B(int p, int k) { return PersonSlots[p].Donations[0][k]; }
  std::string History(int p) {
    SelectHistBuffer(0);
    cMemFile* f = HistBuffer(p, false);
    if (!f || f->Size() == 0) return "";
    std::string bytes(f->Size(), '\0');
    f->Read(bytes.data(), 0, f->Size(), f->Size());
    return bytes;
  }
  std::string Run() { return Written([] { CalcFamilyDonations(); }); }
};

TEST_F(FamilyDonations, TheUnclaimedAmountStaysWithTheMostRecentYear) {
  // 1,000.00 given in 2005, 300.00 carried from 2003 (code 14), 500.00
  // claimed: 800.00 unclaimed, all of it kept by 2005; 2003 is used first.
  // Entries of the current year (16) and of 1999 (10, six years back) are
  // not carried.
  Give(Gift("1", StreamItem(13368, "1000.00 Red Cross") + CarriedFrom("300.00", 14) + CarriedFrom("50.00", 16) +
                     CarriedFrom("70.00", 10)));
  B(0, 0) = DonationBlock{};
  B(0, 0).carryForward = 300'00;
  B(0, 0).currentGifts = 1'000'00;
  B(0, 0).claim = 500'00;
  const std::string bytes = Run();
  EXPECT_EQ(B(0, 0).nextYearCarryForward, 800'00);
  EXPECT_EQ(B(0, 0).expiringCarryForward, 0);
  const std::string h = History(0);
  EXPECT_EQ(h, StreamItem(9998, "101") + StreamItem(13367, "1") + CarriedEntry("800.00", 16) +
                   StreamItem(9999, "\x7F"));

  // The statement: group 320 with the years 2003 (300.00 brought in, 0
  // left) and 2005 (nothing brought in: this year's gifts; 800.00 left),
  // and 800.00 carried.
  std::string error;
  std::map<uint16_t, std::vector<int64_t>> fields;
  bool in320 = false;
  for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
    if (r.tag == kTagGroupStart) in320 = r.number == 320;
    if (in320 && (r.tag == 0x02 || r.tag == 0x03 || r.tag == 0x08)) fields[r.field].push_back(r.tag == 0x08 ? r.number : r.amount);
  }
  EXPECT_EQ(error, "");
  EXPECT_EQ(fields[90], (std::vector<int64_t>{2003, 2005}));
  EXPECT_EQ(fields[91], (std::vector<int64_t>{300'00}));
  EXPECT_EQ(fields[92], (std::vector<int64_t>{0, 800'00}));
  EXPECT_EQ(fields[98], (std::vector<int64_t>{800'00}));
}

TEST_F(FamilyDonations, NextYearReadsTheRecordAtTheRateOfTheKind) {
  // A kind-0 record in another currency (rate 1.3) carrying 100.00 from
  // 2004: 130.00 of Canadian dollars are unclaimed.  Next year's record
  // carries no exchange rate, so it stores the Canadian amount.
  Give(Gift("1", CarriedFrom("100.00", 15) + StreamItem(13373, "1.3")));
  B(0, 0) = DonationBlock{};
  B(0, 0).carryForward = 130'00;
  Run();
  EXPECT_EQ(History(0), StreamItem(9998, "101") + StreamItem(13367, "1") + CarriedEntry("130.00", 15) +
                            StreamItem(9999, "\x7F"));
  // An exchange rate that is not a usable number is the default rate 1.0.
  Give(Gift("1", CarriedFrom("100.00", 15) + StreamItem(13373, "-2")));
  B(0, 0) = DonationBlock{};
  B(0, 0).carryForward = 100'00;
  Run();
  EXPECT_EQ(B(0, 0).nextYearCarryForward, 100'00);
}

// Gifts to United States charities (kind 2, code 3) without a rate of
// their own are converted at the person's United States dollar rate: 100.00
// carried from 2004 is 121.16 at the 2005 rate of 1.2116, or 100.00 when
// the person's amounts are already in Canadian dollars (rate 1.0).  Next
// year's record is divided back by the same rate.
TEST_F(FamilyDonations, UnitedStatesGiftsTakeThePersonsDollarRate) {
  const struct {
    double personRate;
    int64_t unclaimed;
  } cases[] = {{1.2116, 121'16}, {1.0, 100'00}};
  for (const auto& c : cases) {
    Give(Gift("3", CarriedFrom("100.00", 15)));
    PersonSlots[0].UsConversionFactor = c.personRate;
    B(0, 2) = DonationBlock{};
    B(0, 2).carryForward = c.unclaimed;
    Run();
    EXPECT_EQ(B(0, 2).nextYearCarryForward, c.unclaimed) << c.personRate;
    // Each run adds its record to the history buffer: the last one is this
    // run's.
    const std::string record =
        StreamItem(9998, "101") + StreamItem(13367, "3") + CarriedEntry("100.00", 15) + StreamItem(9999, "\x7F");
    const std::string history = History(0);
    ASSERT_GE(history.size(), record.size()) << c.personRate;
    EXPECT_EQ(history.substr(history.size() - record.size()), record) << c.personRate;
  }
}

TEST_F(FamilyDonations, KindSevenAndPooledSpouses) {
  // Kind 7 unpooled carries nothing.
  Give("");
  B(0, 7) = DonationBlock{};
  B(0, 7).currentGifts = 200'00;
  Run();
  EXPECT_EQ(B(0, 7).nextYearCarryForward, 0);

  // Pooled spouses: the applicant gave 1,000.00 this year and carries
  // 400.00 from 2004, the spouse gave 300.00; 900.00 was claimed.  The
  // 800.00 unclaimed goes to the applicant's 2005 slot first.
  CoupleFlag = 1;
  PersonSlots[0].coupleCategory = 2;
  Give(Gift("1", CarriedFrom("400.00", 15)));
  B(0, 0) = DonationBlock{};
  B(0, 0).carryForward = 400'00;
  B(0, 0).currentGifts = 1'000'00;
  B(0, 0).claim = 900'00;
  B(1, 0) = DonationBlock{};
  B(1, 0).currentGifts = 300'00;
  B(0, 7) = DonationBlock{};
  B(0, 7).currentGifts = 200'00;
  Run();
  EXPECT_EQ(B(0, 0).nextYearCarryForward, 800'00);
  EXPECT_EQ(B(1, 0).nextYearCarryForward, 0);
  // Kind 7, nothing claimed: carried when pooled.
  EXPECT_EQ(B(0, 7).nextYearCarryForward, 200'00);
  // With 500.00 claimed, 1,200.00 is unclaimed: 1,000.00 fills the
  // applicant's 2005 slot, the spouse's 2005 slot gets the other 200.00,
  // and nothing is left for the 2004 slot.
  B(0, 0).claim = 500'00;
  Run();
  EXPECT_EQ(B(0, 0).nextYearCarryForward, 1'000'00);
  EXPECT_EQ(B(1, 0).nextYearCarryForward, 200'00);
}

// The Quebec gift list shows, among the person's general gifts, the
// donations reported in footnote 2 of the employment slips (coded value
// list 54, 2) with their amount.
TEST_F(FamilyDonations, TheQuebecListShowsTheDonationsOfTheEmploymentSlipFootnote) {
  Give("");
  PersonSlots[0].QuebecReturn = 1;
  B(0, 0) = DonationBlock{};
  PersonSlots[0].Donations[1][0] = DonationBlock{};
  PersonSlots[0].Donations[1][0].currentGifts = 500'00;
  PersonSlots[0].T4FootnoteCode2Person = 120'00;
  const std::string bytes = Run();
  std::string error;
  bool inQuebecPage = false, footnoteRow = false;
  int64_t footnoteAmount = 0;
  for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
    if (r.tag == kTagPageStart) inQuebecPage = r.page == "A31";
    if (!inQuebecPage) continue;
    if (r.tag == kTagCoded && r.field == 30) footnoteRow = r.list == 54 && r.code == 2;
    else if (footnoteRow && r.field == 31) {
      footnoteAmount = r.amount;
      footnoteRow = false;
    }
  }
  EXPECT_EQ(error, "");
  EXPECT_EQ(footnoteAmount, 120'00);
  PersonSlots[0].T4FootnoteCode2Person = 0;
  PersonSlots[0].QuebecReturn = 0;
}

}  // namespace
