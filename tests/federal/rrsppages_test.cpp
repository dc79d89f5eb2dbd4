// The pages and next-year history records of the RRSP deduction's output
// call.  Expected amounts are computed by hand from the 2005 rules: new
// room 18% of earned income up to $18,000.00 less the pension adjustment;
// the SPP deduction within the room left; an HBP is repaid over 15 years
// from the second year after the withdrawal; LLP withdrawals count up to
// $10,000.00 a year; past service before 1990 while not a contributor is
// deducted up to $3,500.00 ($5,500.00 for Quebec).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "calc/rounds.h"
#include "clientdata/fieldreader.h"
#include "common/memfile.h"
#include "federal/rrsp.h"
#include "federal/rrsppages.h"
#include "investments/history.h"
#include "output/outputslots.h"
#include "output/pagewriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/section_load.h"

namespace {

using testsupport::ItemWithQuebec;
using testsupport::SectionInstance;
using testsupport::StreamItem;

constexpr int kIdValueMaritalStatus = 49;

std::string Limit(const std::string& items) { return SectionInstance(107, StreamItem(13404, "5") + items); }
std::string Room(const char* amount) { return StreamItem(13351, std::string(amount) + " 22"); }
std::string OwnPlan(const std::string& items) { return SectionInstance(107, StreamItem(13404, "1") + items); }
std::string Contrib(const char* amount, int period) {
  return StreamItem(13405, std::string(amount) + " " + std::to_string(period));
}
std::string Hbp(int code, const std::string& items) {
  return SectionInstance(16, StreamItem(14246, std::to_string(code)) + items);
}
std::string Llp(const std::string& items) { return SectionInstance(137, StreamItem(14170, "1") + items); }
std::string Override(const char* amount, int key) {
  return StreamItem(14208, std::string(amount) + " " + std::to_string(key));
}
// A history group as the history writers close it.
std::string HistGroup(int section, const std::string& items) {
  return StreamItem(9998, std::to_string(section)) + items + StreamItem(9999, "\x7F");
}

// One group (id 0: the fields outside any group): field -> value, a mark
// as 1.
struct Group {
  uint16_t id = 0;
  std::map<uint16_t, int64_t> fields;
};
using Page = std::vector<Group>;

class RrspPages : public ::testing::Test {
 protected:
  void SetUp() override {
    CoupleFlag = 0;
    ReturnJurisdiction = 0;
  }
  void TearDown() override {
    CoupleFlag = 0;
    ReturnJurisdiction = 0;
    testsupport::ReleaseSectionLoad();
  }
  // A resident of the province (6 Ontario, 1 Quebec) of 45 whose client
  // data holds items, with an open print queue.
  PersonRecord& Load(const std::string& items, int province = 6) {
    testsupport::ResetForSectionLoad();
    PersonRecord& p =
        testsupport::LoadApplicantSections(StreamItem(703, std::to_string(province)) + items);
    p.age = 45;
    p.IdNumbers[kIdValueMaritalStatus] = 1;
    p.IdNumbers[kIdValueProvResidence] = static_cast<uint32_t>(province);
    queue_ = OpenOutputSlot(p.clientNumber, kSlotPrintQueue, 1100);
    p.printQueueSlot = queue_;
    SelectPerson(0);
    return p;
  }
  // The output call; the pages it wrote by code, in order.
  std::map<std::string, Page> Output() {
    const OutputSlot& s = OutputSlots[queue_];
    const uint32_t from = s.writePosition;
    CalcRrspDeduction(0, 1);
    std::string error;
    const std::string bytes(reinterpret_cast<const char*>(s.buffer) + from, s.writePosition - from);
    std::map<std::string, Page> pages;
    Page* page = nullptr;
    order_.clear();
    for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
      if (r.tag == kTagPageStart) {
        order_.push_back(r.page);
        page = &pages[r.page];
        page->push_back(Group{});
      } else if (!page) {
        continue;
      } else if (r.tag == kTagGroupStart) {
        page->push_back(Group{r.number, {}});
      } else if (r.tag == kTagGroupEnd) {
        page->push_back(Group{});
      } else if (r.tag == kTagAmount32 || r.tag == kTagAmount64) {
        page->back().fields[r.field] = r.amount;
      } else if (r.tag == kTagSmallNumber) {
        page->back().fields[r.field] = r.number;
      } else if (r.tag == kTagMark) {
        page->back().fields[r.field] = 1;
      }
    }
    EXPECT_EQ(error, "");
    // Drop the empty stretches between groups.
    for (auto& [code, groups] : pages) {
      Page kept;
      for (const Group& g : groups)
        if (g.id != 0 || !g.fields.empty()) kept.push_back(g);
      groups = kept;
    }
    return pages;
  }
  static std::vector<uint16_t> GroupIds(const Page& page) {
    std::vector<uint16_t> ids;
    for (const Group& g : page) ids.push_back(g.id);
    return ids;
  }
  static const std::map<uint16_t, int64_t>& Fields(const Page& page, uint16_t id) {
    static const std::map<uint16_t, int64_t> none;
    for (const Group& g : page)
      if (g.id == id) return g.fields;
    return none;
  }
  static std::string History() {
    SelectHistBuffer(0);
    cMemFile* f = HistBuffer(0, false);
    if (!f || f->Size() == 0) return "";
    std::string bytes(f->Size(), '\0');
    f->Read(bytes.data(), 0, f->Size(), f->Size());
    return bytes;
  }
  int32_t queue_ = -1;
  std::vector<std::string> order_;
};

using FieldMap = std::map<uint16_t, int64_t>;

// Nothing entered: page N03 with the groups of the limit, the deduction
// and next year's limit, each holding only the fields written even when 0;
// the room group only without a status change.  No other page, no history,
// also for a Quebec resident.
TEST_F(RrspPages, NothingEnteredGivesTheBareWorkingPage) {
  struct Case {
    const char* name;
    int province;
    uint32_t status;
    std::vector<uint16_t> groups;
  } cases[] = {
      {"Ontario", 6, 0, {1200, 1201, 1600, 1700}},
      {"status change", 6, 1, {1200, 1201, 1700}},
      {"Quebec", 1, 0, {1200, 1201, 1600, 1700}},
  };
  for (const Case& c : cases) {
    PersonRecord& p = Load("", c.province);
    p.status = c.status;
    const auto pages = Output();
    EXPECT_EQ(order_, std::vector<std::string>{"N03"}) << c.name;
    const Page& n03 = pages.at("N03");
    EXPECT_EQ(GroupIds(n03), c.groups) << c.name;
    EXPECT_EQ(Fields(n03, 1200), FieldMap{}) << c.name;
    EXPECT_EQ(Fields(n03, 1201), (FieldMap{{336, 0}})) << c.name;
    EXPECT_EQ(Fields(n03, 1700), (FieldMap{{320, 0}, {322, 0}})) << c.name;
    if (c.status == 0) {
      EXPECT_EQ(Fields(n03, 1600), (FieldMap{{304, 0}, {310, 0}})) << c.name;
    }
    EXPECT_EQ(History(), "") << c.name;
  }
}

// An HBP withdrawal of 10,000.00 in 2005 (code 15): nothing due before
// 2007, so no repayment years this year (no field 90); the balance is the
// whole withdrawal.  Only the first withdrawal line sets mark 259.
TEST_F(RrspPages, HomeBuyersPlanWithdrawalOfTheYear) {
  struct Case {
    const char* name;
    int entry;
    bool mark259;
  } cases[] = {{"first line", kResHbpWithdrawalA, true}, {"second line", kResHbpWithdrawalB, false}};
  for (const Case& c : cases) {
    Load("");
    CurResults[c.entry] = 10'000'00;
    const auto pages = Output();
    const Page& n03 = pages.at("N03");
    EXPECT_EQ(Fields(n03, 1400), (FieldMap{{80, 2005}, {81, 10'000'00}, {89, 10'000'00}, {85, 10'000'00}}))
        << c.name;
    ASSERT_EQ(pages.count("S09"), 1u) << c.name;
    FieldMap s09{{9, 0}, {247, 10'000'00}};
    if (c.mark259) s09[259] = 1;
    EXPECT_EQ(Fields(pages.at("S09"), 0), s09) << c.name;
    // Carried: code 15, the withdrawal and the balance.
    EXPECT_EQ(History(), HistGroup(16, StreamItem(14246, "15") + StreamItem(12686, "10000.00^") +
                                           StreamItem(12689, "10000.00^")))
        << c.name;
  }
}

// Withdrawn in 2003 (code 13), 15,000.00 outstanding, 3,000.00 contributed,
// limit 10,000.00: R = 15,000 / 15 = 1,000.00, designated (line 246), so
// 2,000.00 is deducted (line 208) and 14,000.00 left over 14 years.
// S09: S22 = 3,000, S4 = S3 = 3,000, S26 = 1,000, S5 = 2,000, S6 =
// min(10,000, 3,000) = 3,000 = S80, S8 = min(2,000, 3,000) = 2,000, S9 = 0.
// A53 for the Quebec resident: Q1 = Q5 = Q10 = 3,000; HBP due R =
// 1,000.00, paid; a non-resident owes the whole 15,000.00 (line 246 =
// 3,000.00 of contributions, 12,000.00 short).
TEST_F(RrspPages, HomeBuyersPlanRepaymentSchedules) {
  const std::string data =
      Limit(Room("10000.00")) + OwnPlan(Contrib("3000.00", 3)) + Hbp(13, StreamItem(12689, "15000.00"));
  PersonRecord& p = Load(data, 1);
  CalcRrspDeduction(0, 0);  // a calculation call counts nothing
  auto pages = Output();
  // The form statistics: pages N03, S09 and A53 and the one contribution
  // item, once for the output call.
  EXPECT_EQ(p.RrspWorkPageCount, 1u);
  EXPECT_EQ(p.RrspSchedulePageCount, 1u);
  EXPECT_EQ(p.QuePlanRepaymentPageCount, 1u);
  EXPECT_EQ(p.RrspContributionItemCount, 1u);
  EXPECT_EQ(Fields(pages.at("N03"), 1400),
            (FieldMap{{80, 2003}, {81, 15'000'00}, {89, 15'000'00}, {90, 15}, {82, 1'000'00}, {83, 1'000'00},
                      {85, 14'000'00}, {86, 14}, {87, 1'000'00}}));
  EXPECT_EQ(Fields(pages.at("S09"), 0),
            (FieldMap{{22, 3'000'00}, {245, 3'000'00}, {4, 3'000'00}, {3, 3'000'00}, {246, 1'000'00},
                      {26, 1'000'00}, {25, 1'000'00}, {5, 2'000'00}, {6, 3'000'00}, {80, 3'000'00},
                      {8, 2'000'00}, {9, 0}}));
  EXPECT_EQ(CurResults[kLine208], 2'000'00);
  EXPECT_EQ(Fields(pages.at("A53"), 0), (FieldMap{{1, 3'000'00},
                                                  {5, 3'000'00},
                                                  {10, 3'000'00},
                                                  {211, 15'000'00},
                                                  {212, 1'000'00},
                                                  {214, 1'000'00},
                                                  {215, 1'000'00}}));
  // Next year: 14,000.00 outstanding, 1,000.00 to designate; the history
  // of the plans comes before the limit information.
  const std::string hbp =
      HistGroup(16, StreamItem(14246, "13") + StreamItem(12689, "14000.00^") + StreamItem(12688, "1000.00^"));
  EXPECT_EQ(History().substr(0, hbp.size()), hbp);

  PersonRecord& emigrant = Load(data, 1);
  emigrant.ResidencyFlags = 0x40;
  pages = Output();
  const FieldMap& a53 = Fields(pages.at("A53"), 0);
  EXPECT_EQ(a53.at(212), 3'000'00);
  EXPECT_EQ(a53.at(214), 15'000'00);
  EXPECT_EQ(a53.at(216), 12'000'00);
  // An Ontario resident gets no A53.
  Load(data);
  EXPECT_EQ(Output().count("A53"), 0u);
}

// The special case (code 1): the required repayment as given, 500.00 of a
// 2,000.00 balance, designated from the contributions; 1,500.00 left, no
// repayment years.
TEST_F(RrspPages, HomeBuyersPlanSpecialCase) {
  Load(Limit(Room("10000.00")) + OwnPlan(Contrib("3000.00", 3)) +
       Hbp(1, StreamItem(14296, "500.00") + StreamItem(12689, "2000.00")));
  const Page n03 = Output().at("N03");
  EXPECT_EQ(Fields(n03, 1400), FieldMap{});
  EXPECT_EQ(Fields(n03, 2400), (FieldMap{{1081, 2'000'00}, {1082, 500'00}, {1083, 500'00}, {1085, 1'500'00}}));
  const std::string hbp = HistGroup(16, StreamItem(14246, "1") + StreamItem(12689, "1500.00^"));
  EXPECT_EQ(History().substr(0, hbp.size()), hbp);
}

// The limit information carried to next year, fed back as next year's
// client data, gives next year's deduction limit shown this year.  Limit
// 10,000.00, 3,000.00 deducted, SPP contributions of 500.00 (deducted:
// 7,000.00 of room left), a past-service adjustment of 1,000.00 this year,
// earned income 45,000.00: new room 8,100.00; year-end room 10,000 - 3,000
// - 500 - 1,000 = 5,500.00; next year's limit 13,600.00.  Carried: new
// room 8,100.00 (code 8), unused room 7,000 - 500 = 6,500.00 (code 22),
// the adjustment 1,000.00 (code 16); next year 6,500 - 1,000 + 8,100 =
// 13,600.00.  (Carrying the room before the SPP deduction would give
// 14,100.00.)
TEST_F(RrspPages, CarriedLimitInformationGivesNextYearsLimit) {
  Load(Limit(Room("10000.00") + StreamItem(13352, "1000.00 1")) + OwnPlan(Contrib("3000.00", 3)));
  CurResults[kExtSaskPenPlan] = 500'00;
  CurResults[kResEmploymentIncomeTotal] = 45'000'00;
  const auto pages = Output();
  EXPECT_EQ(CurResults[kLine209], 500'00);
  EXPECT_EQ(CurResults[kResRrspRoomEndYear], 5'500'00);
  ASSERT_EQ(CurResults[kResNextYearRrspDeductionLimit], 13'600'00);
  const Page& n03 = pages.at("N03");
  EXPECT_EQ(Fields(n03, 1600), (FieldMap{{300, 10'000'00},
                                         {301, 3'000'00},
                                         {312, 500'00},
                                         {19, 1'000'00},
                                         {304, 5'500'00},
                                         {303, 8'100'00},
                                         {310, 13'600'00}}));
  EXPECT_EQ(Fields(n03, 1810), (FieldMap{{782, 45'000'00}, {751, 8'100'00}, {753, 8'100'00}, {756, 8'100'00}}));
  EXPECT_EQ(Fields(n03, 1800).at(773), 45'000'00);
  EXPECT_EQ(Fields(n03, 1800).at(781), 45'000'00);
  const std::string history = History();
  EXPECT_EQ(history, HistGroup(107, StreamItem(13404, "5") + StreamItem(13351, "8100.00^ 8") +
                                        StreamItem(13351, "6500.00^ 22") + StreamItem(13352, "1000.00^ 16")));

  // Next year: the history is the client data.
  Load(history);
  CalcRrspDeduction(0, 0);
  EXPECT_EQ(CurResults[kResRrspDeductionLimit], 13'600'00);
}

// 12,000.00 contributed in the first period and 2,000.00 in the second
// against a limit of 5,000.00: 9,000.00 undeducted, the second-period
// 2,000.00 and 7,000.00 of the rest carried as unused contributions.
// Pension plan slips: 10,000.00 of contributions, 8,000.00 of them past
// service before 1990 while not a contributor: current service 2,000.00;
// federal 3,500.00 of the past service (line 207 = 5,500.00), 4,500.00
// carried; Quebec 5,500.00 (TP-1 line 205 = 7,500.00), 2,500.00 carried.
// A replacing override of line 207 does not change the worksheet.
TEST_F(RrspPages, UnusedContributionsAndPensionPlans) {
  PersonRecord& p = Load(Limit(Room("5000.00")) + OwnPlan(Contrib("12000.00", 3) + Contrib("2000.00", 4)) +
                         Override("6000.00", 207));
  p.QuebecReturn = 1;
  CalcSections();
  CurResults[kResRppCurrentA] = 10'000'00;
  CurResults[kResRppPastBefore1990] = 8'000'00;
  CurResults[kLine206PensionAdjustment] = 3'000'00;
  const auto pages = Output();
  EXPECT_EQ(CurResults[kLine207], 6'000'00);
  EXPECT_EQ(order_, (std::vector<std::string>{"N03", "S09", "S65", "A07"}));
  const FieldMap worksheet{{1, 10'000'00}, {2, 8'000'00}, {3, 2'000'00}, {5, 8'000'00}, {6, 8'000'00},
                           {14, 2'000'00}, {19, 2'000'00}};
  const FieldMap& s65 = Fields(pages.at("S65"), 0);
  const FieldMap& a07 = Fields(pages.at("A07"), 0);
  for (const auto& [field, amount] : worksheet) {
    EXPECT_EQ(s65.at(field), amount) << field;
    EXPECT_EQ(a07.at(field), amount) << field;
  }
  EXPECT_EQ(s65.count(8), 0u);  // no cap given
  EXPECT_EQ(s65.at(9), 3'500'00);
  EXPECT_EQ(s65.at(160), 5'500'00);
  EXPECT_EQ(s65.at(23), 5'500'00);
  EXPECT_EQ(s65.at(26), 4'500'00);
  EXPECT_EQ(s65.count(17), 0u);  // no room left for past service while a contributor
  EXPECT_EQ(a07.at(9), 5'500'00);
  EXPECT_EQ(a07.at(23), 7'500'00);
  EXPECT_EQ(a07.at(26), 2'500'00);

  // N03: 14,000.00 available, 5,000.00 deducted, 9,000.00 left.
  const FieldMap& own = Fields(pages.at("N03"), 1000);
  EXPECT_EQ(own.at(101), 12'000'00);
  EXPECT_EQ(own.at(102), 2'000'00);
  EXPECT_EQ(own.at(4), 14'000'00);
  EXPECT_EQ(own.at(113), 14'000'00);
  EXPECT_EQ(own.at(213), 0);
  const FieldMap& left = Fields(pages.at("N03"), 1500);
  EXPECT_EQ(left.at(27), 9'000'00);
  EXPECT_EQ(left.at(729), 2'000'00);
  EXPECT_EQ(left.at(728), 7'000'00);
  EXPECT_EQ(Fields(pages.at("N03"), 1700), (FieldMap{{320, -3'000'00}, {321, 9'000'00}, {322, 0}}));

  // Pension amounts first (federal with the Quebec sub-value), then the
  // unused contributions of the own plan; no room is left to carry but the
  // negative new room of -3,000.00 (no earned income, a pension adjustment
  // of 3,000.00).
  EXPECT_EQ(History(), ItemWithQuebec(13567, "4500.00^ 15", "2500.00^") +
                           HistGroup(107, StreamItem(13404, "1") + StreamItem(13406, "7000.00^ 1") +
                                              StreamItem(13406, "2000.00^ 2")) +
                           HistGroup(107, StreamItem(13404, "5") + StreamItem(13351, "-3000.00^ 8")));
}

// 12,000.00 withdrawn under the LLP with 3,000.00 withdrawn before:
// 2,000.00 above the yearly allowance, 13,000.00 toward the total; 800.00
// required of a 4,000.00 balance, 1,000.00 paid: 3,000.00 left.  The
// history of the plan is written once, by the output call.
TEST_F(RrspPages, LifelongLearningGroups) {
  Load(Limit(Room("10000.00")) + OwnPlan(Contrib("3000.00", 3)) +
       Llp(StreamItem(14171, "3000.00") + StreamItem(14172, "4000.00") + StreamItem(14176, "1000.00") +
           StreamItem(14297, "800.00")));
  CurResults[kLine263LlpWithdrawalsYear] = 12'000'00;
  CalcRrspDeduction(0, 0);
  const auto pages = Output();
  const Page& n03 = pages.at("N03");
  EXPECT_EQ(Fields(n03, 1900), (FieldMap{{400, 12'000'00}, {401, 10'000'00}, {402, 2'000'00}}));
  EXPECT_EQ(Fields(n03, 1950), FieldMap{});
  EXPECT_EQ(Fields(n03, 1955), (FieldMap{{410, 4'000'00},
                                         {412, 4'000'00},
                                         {414, 800'00},
                                         {415, 1'000'00},
                                         {417, 4'000'00},
                                         {418, 1'000'00},
                                         {419, 3'000'00}}));
  EXPECT_EQ(pages.at("S09").at(0).fields.at(263), 12'000'00);
  const std::string llp = HistGroup(137, StreamItem(14170, "1") + StreamItem(14171, "13000.00^") +
                                             StreamItem(14172, "3000.00^"));
  const std::string history = History();
  EXPECT_EQ(history.substr(0, llp.size()), llp);
  EXPECT_EQ(history.find(llp, 1), std::string::npos);
}

}  // namespace
