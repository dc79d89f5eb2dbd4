// The work-space groups of form TP-59: the Quebec pass of the employment
// work space written as print groups 7000, 8000 and 9000 (flags 0x08) or as
// the "X" elements of the Quebec transmission (flags 0x20).  Amounts are
// cents; personal parts are rounded half away from zero; every expectation
// is worked out by hand in the comments.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "clientdata/clientctx.h"
#include "clientdata/clientdoc.h"
#include "common/yearparams.h"
#include "output/efile/x12segment.h"
#include "output/formwriter.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "clientdata/statementdata.h"
#include "statements/workspace/emplworkspace.h"
#include "tests/support/stream_builder.h"

namespace {

using testsupport::StreamBuilder;
using Items = std::vector<std::pair<uint16_t, std::string>>;
using Log = std::vector<std::string>;

constexpr uint16_t kHomeExpens = 14197;
constexpr uint16_t kHomeOtherQu = 14198;
constexpr uint16_t kHomeOwnUse = 14199;
constexpr uint16_t kHomeCf = 14200;
constexpr uint16_t kExpenses = 14191;
constexpr uint16_t kAllowance = 14372;
constexpr uint16_t kAssistName = 14381;
constexpr uint16_t kAssistSin = 14383;
constexpr uint16_t kSectionStart = 9998;
constexpr uint16_t kSectionEnd = 9999;
constexpr uint16_t kGroupStart = 9988;
constexpr uint16_t kGroupEnd = 9989;
constexpr uint32_t kPrint = 0x08;
constexpr uint32_t kEfile = 0x20;

// A writer that keeps every write as one line: "G7000"/"E7000" groups,
// "field=amount", "T1101=text", "C1101=code", "K1101=list/code"; e-file
// elements "N<prefix><tag>=value", descriptions "D<prefix><code>=text" cut
// as the X12 writer cuts them (size - 1 characters) and segments as the
// composer makes them.
class Recorder : public cFormWriter {
 public:
  Recorder() : cFormWriter(nullptr) {}
  Log log;

  void BeginGroup(uint32_t group) override { log.push_back("G" + std::to_string(group)); }
  void EndGroup(uint32_t group) override { log.push_back("E" + std::to_string(group)); }
  int64_t PutAmount(uint16_t field, int64_t amount) override {
    log.push_back(Prefix() + std::to_string(field) + "=" + std::to_string(amount));
    return amount;
  }
  int64_t PutAmountIf(uint16_t field, int64_t amount, uint32_t) override { return PutAmount(field, amount); }
  int64_t PutAmountEx(uint16_t field, int64_t amount, uint32_t, int32_t) override { return PutAmount(field, amount); }
  uint32_t PutText(uint16_t field, const char* text, uint32_t length) override {
    const std::string t = length ? std::string(text, length) : std::string(text);
    log.push_back("T" + std::to_string(field) + "=" + t);
    return static_cast<uint32_t>(t.size());
  }
  int32_t PutInt(uint16_t, int32_t value) override { return value; }
  void PutMark(uint16_t field) override { log.push_back("M" + std::to_string(field)); }
  void PutCode(uint16_t field, const char* code) override { log.push_back("C" + std::to_string(field) + "=" + code); }
  void PutCoded(uint16_t field, uint16_t list, uint16_t code) override {
    log.push_back("K" + std::to_string(field) + "=" + std::to_string(list) + "/" + std::to_string(code));
  }
  void PutCoded2(uint16_t field, uint16_t list, uint16_t code) override { PutCoded(field, list, code); }
  uintptr_t SetState(uintptr_t state) override {
    const uintptr_t before = state_;
    state_ = state;
    return before;
  }
  uintptr_t GetState() override { return state_; }
  int32_t WriteSegment(int32_t segment, const char* const* elements, uint32_t count) override {
    std::string text;
    if (!ComposeX12Segment(segment, elements, count, &text)) return 1;
    log.push_back(text);
    return 0;
  }
  bool WriteTiaText(const char* code, const char* text, uint32_t size) override {
    log.push_back("D" + Prefix() + code + "=" + std::string(text).substr(0, size ? size - 1 : 0));
    return true;
  }
  int64_t WriteTiaNumber(const char* code, int64_t value, const char*) override {
    log.push_back("N" + Prefix() + code + "=" + std::to_string(value));
    return value;
  }
  int64_t WriteTiaNonZero(const char* code, int64_t value, const char* extra) override {
    return value == 0 ? 0 : WriteTiaNumber(code, value, extra);
  }

  std::string Prefix() const { return state_ ? reinterpret_cast<const char*>(state_) : ""; }
  // The lines that begin with start.
  Log Starting(const std::string& start) const {
    Log out;
    for (const auto& l : log)
      if (l.rfind(start, 0) == 0) out.push_back(l);
    return out;
  }

 private:
  uintptr_t state_ = 0;
};

class Tp59WorkSpaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitYearParameters(2005);
    SelectPerson(0);
    for (auto& t : tables_) t.fill(0);
    for (int entry : {kQueLine101EmploymentIncome, kResOtherQueEmploymentDeductionGathered,
                      kResRepaidAmountCode30Second, kResQueWorkSpaceCarryForward})
      CurResults[entry] = 0;
  }

  void Load(const Items& items) {
    ctx_.reset();
    doc_.reset();
    StreamBuilder b;
    b.Item(kSectionStart, "141");
    for (const auto& [code, text] : items) b.Item(code, text);
    stream_ = b.Item(kSectionEnd, "").Bytes();
    doc_ = std::make_unique<cClientDoc>(stream_.c_str(), static_cast<uint32_t>(stream_.size()));
    ctx_ = std::make_unique<cClientCtx>(0, 2005, doc_.get());
    int32_t* const tables[kContextCounterTables] = {tables_[0].data(), tables_[1].data(), tables_[2].data(),
                                                    tables_[3].data(), tables_[4].data(), tables_[5].data(),
                                                    tables_[6].data()};
    ctx_->BindCounters(tables);
    writer_.log.clear();
    slot_ = &writer_;
    ctx_->writerSlot = &slot_;
    ASSERT_TRUE(doc_->FindSection(141, kFindSectionFirst));
    ctx_->SetQuebecMode(1);
  }

  // The Quebec pass in employment mode with the caller's flags; the e-file
  // call runs under the form's prefix "X", as TP-59 sets it.
  EmplHomeBlock Quebec(uint32_t flags, int64_t base = 0, int64_t claimBefore = 0, int64_t restriction = 0) {
    static const char kPrefix[] = "X";
    const uintptr_t before = flags & kEfile ? writer_.SetState(reinterpret_cast<uintptr_t>(kPrefix)) : 0;
    EmplHomeBlock block{};
    EmplWorkSpace(ctx_.get(), false, false, flags, 0, true, 0, &block, nullptr, base, claimBefore, restriction);
    if (flags & kEfile) writer_.SetState(before);
    return block;
  }

  Recorder writer_;
  cFormWriter* slot_ = nullptr;
  std::string stream_;
  std::unique_ptr<cClientDoc> doc_;
  std::unique_ptr<cClientCtx> ctx_;
  std::array<std::array<int32_t, 200>, kContextCounterTables> tables_{};
};

// Own use 25 %: flooring 500.00 (54), heating 1,000.00 (37), insurance
// 200.00 (9), other 100.00 (26, no description); Quebec carry-forward of
// code 2, 50.00; allowances 30.00 (code 5) and 40.00 (code 2); expenses
// 100.00 (14), 200.00 (18), 300.00 (20), 400.00 (21), 50.00 (32).  TP-1
// line 101 4,000.00, other Quebec employment deductions 1,000.00; the claim
// before the work space 500.00 and the commission restriction 250.00.
//   QB = 200 + 100 + 1,000 + 500 = 1,800.00; QP = 25 % = 450.00;
//   QH = 1,800 - 450 + 50 - 30 = 1,370.00;
//   QS = 100 + 200 + 300 + 400 + 50 - 40 = 1,010.00;
//   R2 = 4,000 - (1,000 + 1,010 + 500 + 250) = 1,240.00;
//   limited = min(1,370.00, 1,240.00) = 1,240.00; amount 0 = 2,250.00;
//   amount 3 = 130.00 carried forward.
Items FullHome() {
  return {{kHomeOwnUse, "25"},       {kHomeExpens, "500.00 54"}, {kHomeExpens, "1000.00 37"},
          {kHomeExpens, "200.00 9"}, {kHomeExpens, "100.00 26"}, {kHomeCf, "50.00 2"},
          {kAllowance, "30.00 5"},   {kAllowance, "40.00 2"},    {kExpenses, "100.00 14"},
          {kExpenses, "200.00 18"},  {kExpenses, "300.00 20"},   {kExpenses, "400.00 21"},
          {kExpenses, "50.00 32"}};
}

TEST_F(Tp59WorkSpaceTest, PrintGroupsFollowTheQuebecPass) {
  Load(FullHome());
  CurResults[kQueLine101EmploymentIncome] = 4'000'00;
  CurResults[kResOtherQueEmploymentDeductionGathered] = 1'000'00;
  const EmplHomeBlock computed = Quebec(0, 10'000'00, 500'00, 250'00);
  EXPECT_EQ(computed.amount[0], 2'250'00);
  EXPECT_EQ(computed.amount[3], 130'00);
  EXPECT_TRUE(writer_.log.empty());
  const EmplHomeBlock written = Quebec(kPrint, 10'000'00, 500'00, 250'00);
  for (int i = 0; i < kEmplHomeBlockAmounts; ++i) EXPECT_EQ(written.amount[i], computed.amount[i]) << i;
  const Log want = {
      "G7000",
      "106=50000", "107=100000", "109=20000",  // 108: no electricity
      "112=12500", "113=25000", "115=5000",    // 25 % of each
      "C1101=98", "110=10000", "116=2500",     // the undescribed other cost
      "111=180000", "117=45000", "118=135000",
      "119=3000", "120=132000",  // 1,350.00 - 30.00
      "121=5000", "123=137000",
      "E7000",
      "G8000",
      "7=40000", "8=20000", "9=30000", "10=15000",  // 14 + 32
      "12=105000", "13=4000", "141=101000",
      "E8000",
      "G9000",
      "124=400000", "125=50000", "126=25000", "1119=101000", "120=100000",
      "1281=276000", "128=276000",  // 1,000 + 1,010 + 500 + 250
      "1291=124000", "129=124000",
      "1122=124000", "132=225000", "1124=137000", "1125=124000", "130=13000",
      "E9000",
  };
  EXPECT_EQ(writer_.log, want);
}

TEST_F(Tp59WorkSpaceTest, EfileElementsCarryTheSameAmounts) {
  Load(FullHome());
  CurResults[kQueLine101EmploymentIncome] = 4'000'00;
  CurResults[kResOtherQueEmploymentDeductionGathered] = 1'000'00;
  Quebec(kEfile, 10'000'00, 500'00, 250'00);
  // 100E = H[21] + H[26] = 100.00, 102E its 25 %; the print-only figures
  // (QB, QP, QH, the sums of groups 8000 and 9000) are not filed.
  const Log want = {
      "NX100A=50000", "NX100B=100000", "NX100D=20000",
      "NX102A=12500", "NX102B=25000", "NX102D=5000",
      "DX1001=AUTRE",  // the first category-26 entry has no description
      "NX100E=10000", "NX102E=2500",
      "X107=3000", "X105=5000",
      "X111=40000", "X109=20000", "X110=30000", "X112=15000", "X114=4000",
      "X116=400000", "X118=25000", "X120=100000", "X123=124000", "X127=13000",
  };
  EXPECT_EQ(writer_.log, want);
}

TEST_F(Tp59WorkSpaceTest, NothingButTheAlwaysWrittenLineWhenTheHomeCostsNothing) {
  Load({{kHomeOwnUse, "50"}});
  EXPECT_EQ(Quebec(kPrint).amount[0], 0);
  EXPECT_EQ(writer_.log, (Log{"G7000", "E7000", "G8000", "E8000", "G9000", "1291=0", "129=0", "E9000"}));
  writer_.log.clear();
  Quebec(kEfile);
  EXPECT_TRUE(writer_.log.empty());
}

// The one "1001" description of the filed other costs: the first
// category-26 description (at most 69 characters filed), "AUTRE" for one
// without, "TELEPHONE" for a telephone alone, else the first Home-OtherQu
// text (at most 29 characters) or "AUTRE".
TEST_F(Tp59WorkSpaceTest, OtherCostsDescription) {
  const std::string longText(80, 'a');
  const struct {
    const char* name;
    Items items;
    Log want;   // the D lines of the e-file call
    Log print;  // the 1101 lines of the print call
  } rows[] = {
      {"first description only",
       {{kHomeExpens, "100.00 26\xF1  Bureau"}, {kHomeExpens, "50.00 26\xF1  Second"}, {kHomeExpens, "20.00 21"}},
       {"DX1001=Bureau"},
       {"T1101=Bureau", "T1101=Second", "K1101=74/21"}},
      {"none described",
       {{kHomeExpens, "100.00 26"}, {kHomeExpens, "20.00 21"}},
       {"DX1001=AUTRE"},
       {"C1101=98", "K1101=74/21"}},
      {"telephone first", {{kHomeExpens, "20.00 21"}, {kHomeOtherQu, "10.00 Taxes"}}, {"DX1001=TELEPHONE"},
       {"K1101=74/21", "T1101=Taxes"}},
      {"other Quebec cost", {{kHomeOtherQu, "0.00 Rien"}, {kHomeOtherQu, "10.00 Taxes d'eau"}},
       {"DX1001=Taxes d'eau"}, {"T1101=Taxes d'eau"}},
      {"other Quebec cost without text", {{kHomeOtherQu, "10.00"}}, {"DX1001=AUTRE"}, {}},
      {"long description",
       {{kHomeExpens, "100.00 26\xF1  " + longText}},
       {"DX1001=" + longText.substr(0, 69)},
       {"T1101=" + longText}},
      {"long other Quebec cost", {{kHomeOtherQu, "10.00 " + longText}}, {"DX1001=" + longText.substr(0, 29)},
       {"T1101=" + longText}},
      {"no other cost", {{kHomeExpens, "100.00 37"}}, {}, {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Load(r.items);
    Quebec(kEfile);
    EXPECT_EQ(writer_.Starting("D"), r.want);
    writer_.log.clear();
    Quebec(kPrint);
    Log print = writer_.Starting("T1101");
    for (const char* start : {"C1101", "K1101"})
      for (const auto& l : writer_.Starting(start)) print.push_back(l);
    Log want = r.print;
    std::sort(print.begin(), print.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(print, want);
  }
}

// The assistant's segments: the name cut to 30 characters and guarded, the
// number only when it is a valid social insurance number, as nine digits.
TEST_F(Tp59WorkSpaceTest, AssistantSegments) {
  const auto assistant = [](const std::string& name, const std::string& sin) {
    Items items{{kAssistName, name}};
    if (!sin.empty()) {
      items.push_back({kGroupStart, "160"});
      items.push_back({kAssistSin, sin});
      items.push_back({kGroupEnd, ""});
    }
    return items;
  };
  const struct {
    const char* name;
    Items items;
    Log want;
  } rows[] = {
      {"valid number", assistant("Marc Roy", "046 454 286"), {"TIA*X1102**Marc Roy", "TIA*X1101**046454286"}},
      {"wrong check digit", assistant("Marc Roy", "046 454 287"), {"TIA*X1102**Marc Roy"}},
      {"no number", assistant("Marc Roy", ""), {"TIA*X1102**Marc Roy"}},
      {"separators in the name", assistant("Roy*Marc:Jr", "046 454 286"),
       {"TIA*X1102**Roy Marc Jr", "TIA*X1101**046454286"}},
      {"long name", assistant(std::string(40, 'b'), ""), {"TIA*X1102**" + std::string(30, 'b')}},
      {"two assistants",
       [&] {
         Items two = assistant("Marc Roy", "046 454 286");
         const Items second = assistant("Lise Roy", "");
         two.insert(two.end(), second.begin(), second.end());
         return two;
       }(),
       {"TIA*X1102**Marc Roy", "TIA*X1101**046454286", "TIA*X1102**Lise Roy"}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Load(r.items);
    Quebec(kEfile);
    EXPECT_EQ(writer_.Starting("TIA"), r.want);
  }
  // On the page: the name and the number as given, in group 8000.
  Load(assistant("Marc Roy", "046 454 287"));
  Quebec(kPrint);
  EXPECT_EQ(writer_.log, (Log{"G7000", "E7000", "G8000", "T92=Marc Roy", "T91=046 454 287", "E8000", "G9000",
                              "1291=0", "129=0", "E9000"}));
}

}  // namespace
