// E-filing through the real engine: a test-mode run with federal electronic
// filing set up computes the family, writes each return's transmission and
// bar-code data, and the test reads back what the store holds: the federal
// e-file record (file 1008), the bar-code record (file 1015), the result
// variables and the errors and warnings page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "clientdata/flataccess.h"
#include "output/printrecord_reader.h"
#include "outputphase/pages/coverpage.h"
#include "person/diagcounters.h"
#include "tests/engine/family_store.h"
#include "tests/engine/testmode_run.h"
#include "tests/output/efile/x12_checker.h"
#include "tests/output/web/page_checker.h"
#include "tests/support/engine_harness.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/test_support.h"

using testsupport::EngineProcess;

namespace {

constexpr size_t kHeaderSize = 100;        // the print header in front of a stored record
constexpr size_t kIdentFixedEnd = 304;     // end of the identification record's fixed part

// What a bar-code record holds: the directory (without its closing 0) and
// the records it points at, or the first thing wrong with them.
struct Barcode {
  std::vector<uint16_t> directory;
  std::vector<std::string> records;
  std::string error;
};

Barcode ReadBarcode(const std::string& data) {
  Barcode b;
  if (data.size() < 8) {
    b.error = "no directory";
    return b;
  }
  for (size_t i = 0; i < 8; i += 2) {
    const uint16_t v = static_cast<uint16_t>(static_cast<uint8_t>(data[i]) | static_cast<uint8_t>(data[i + 1]) << 8);
    if (v == 0) break;
    b.directory.push_back(v);
  }
  size_t expected = 8;
  for (uint16_t offset : b.directory) {
    if (offset != expected || offset + 4u > data.size()) {
      b.error = "record " + std::to_string(offset) + " not where it follows";
      return b;
    }
    const std::string digits = data.substr(offset, 4);
    if (digits.find_first_not_of("0123456789") != std::string::npos) {
      b.error = "length not four digits: " + digits;
      return b;
    }
    const size_t length = std::stoul(digits);
    if (offset + length > data.size() || data.compare(offset + length - 3, 3, "EOD") != 0) {
      b.error = "record at " + std::to_string(offset) + " does not end with EOD at its length";
      return b;
    }
    b.records.push_back(data.substr(offset, length));
    expected = offset + length;
  }
  if (expected != data.size()) b.error = "bytes after the last record";
  return b;
}

std::string Join(const std::vector<std::string>& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) out += (i ? "*" : "") + s[i];
  return out;
}

// A segment's identifier with its first element where that names its row
// ("DTM*222", "TIA*MRS"), the identifier alone for the address segments.
std::string RowName(const x12check::Segment& s) {
  static const char* kBare[] = {"BTI", "N2", "N3", "N4"};
  for (const char* id : kBare)
    if (s[0] == id) return s[0];
  return s[0] + "*" + x12check::Element(s, 1);
}

bool IsDigits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// The value of a TIA amount segment: TIA02, or TIA03 for a whole number.
std::string TiaValue(const x12check::Segment& s) {
  return x12check::Element(s, 2).empty() ? x12check::Element(s, 3) : x12check::Element(s, 2);
}

// The bar-code items that repeat the numeric TIA codes of segs from index
// first on: the field number without leading zeros, "&" before the
// magnitude of a negative value, then the value and "-".
std::string ItemsOf(const std::vector<x12check::Segment>& segs, size_t first) {
  std::string items;
  for (size_t i = first; i < segs.size(); ++i) {
    const auto& s = segs[i];
    if (s[0] != "TIA" || !IsDigits(s[1])) continue;
    const std::string value = TiaValue(s);
    const std::string field = std::to_string(std::stoul(s[1]));
    items += value[0] == '-' ? field + "&" + value.substr(1) + "-" : field + value + "-";
  }
  return items;
}

class EfileRunTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }

  // A new engine folder and test folder (with its "log").
  void Fresh() {
    work_ = std::make_unique<testsupport::TempDir>();
    dir_ = std::make_unique<testsupport::TempDir>();
    std::filesystem::create_directories(dir_->path() + "/log");
  }

  // Test transmissions of federal returns on channel, each return asked for
  // (default choice 1) unless the person chooses otherwise.
  void WriteSetup(int channel) {
    setupblock::Builder b = testsupport::ServerSetup(dir_->path());
    testmoderun::SetFederalEfiling(b, "1", channel);
    ASSERT_TRUE(b.WriteFile(dir_->File("ZK#SETUP")));
  }

  void LoadMembers(const std::string& folder, int members) {
    testmoderun::LoadMembers(dir_->path(), folder, members);
  }

  // Runs the engine in test mode on the members given, on a day when the
  // filing services of 2005 are open.
  int Run(const std::vector<std::string>& members) {
    EngineProcess engine(work_->path());
    std::vector<std::string> args = {"TEST", dir_->path()};
    args.insert(args.end(), members.begin(), members.end());
    EXPECT_TRUE(engine.StartArgs(args, {{"CALCENGINE_NOW", "2006-03-01T10:00:07"},
                                        {"CALCENGINE_EFILE_TRANSMITTER_ID", "TRX003"},
                                        {"CALCENGINE_EFILE_FEDERAL_CHANNEL5_ID", "FC50006"},
                                        {"CALCENGINE_EFILE_QUEBEC_MODE5_ID", "QM5007"},
                                        {"CALCENGINE_EFILE_QUEBEC_MODE5_SENDER", "QM5008"}}));
    const int code = engine.WaitExit(30000);
    const std::string err = engine.StdErr();
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
    EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
    return code;
  }

  std::string Stored(int32_t fileId, uint32_t key) {
    familystore::Store store(dir_->path());
    return store.Get(FlatFileNumber(fileId), key, 0);
  }

  std::string Vars(uint32_t key) {
    const testsupport::ProgramResult r =
        testsupport::RunProgram(FLATDATA_PATH, {dir_->path(), "vars", std::to_string(key), "0"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
  }

  // The federal e-filing state the record header carries.
  static int HeaderFederalState(const std::string& record) {
    PrintHeaderFields h{};
    if (!ReadPrintHeader(reinterpret_cast<const uint8_t*>(record.data()), static_cast<uint32_t>(record.size()), &h))
      return -1;
    return h.federalEfileState;
  }

  std::unique_ptr<testsupport::TempDir> work_;  // the engine's current folder
  std::unique_ptr<testsupport::TempDir> dir_;   // the store and the setup file
};

// A single Ontario employee aged 40 with one T4 of 45,000.00 (maximum CPP
// and EI, 7,000.00 of tax deducted) and a valid SIN asks for a test
// transmission.  Lines 101, 150, 236 and 260 are the 45,000.00 of the slip
// (line 236 goes out as SNI, not as a line of its own).  Line 435 is the
// federal tax plus the Ontario tax.  Federal (as in
// tests/federal/fedreturn_test.cpp): 5,339 + (45,000 - 35,595) x 22% =
// 7,408.10 less the credits (8,648 + 1,861.20 + 760.50) x 15% = 1,690.46,
// that is 5,717.64.  Ontario (line 428): 2,058 + (45,000 - 34,010) x 9.15%
// = 3,063.585 -> 3,063.59 less the credits (8,196 + 1,861.20 + 760.50) x
// 6.05% = 654.47085 -> 654.47, that is 2,409.12; no surtax (below
// 3,929.00); reduction 2 x 190.00 = 380.00 < 2,409.12: 0; health premium
// 300 + 6% x (45,000 - 36,000) capped at 450.00; 2,409.12 + 450.00 =
// 2,859.12.  Line 435 = 5,717.64 + 2,859.12 = 8,576.76.  No Ontario
// property and sales tax credit: 100.00 less 2% x (45,000 - 4,000) is
// below 0.  The return writes lines 101, 150 and 260 in whole dollars and
// line 435 in cents.
TEST_F(EfileRunTest, AnEmployeeIsTransmittedWithItsBarcode) {
  struct Case {
    int channel;
    bool envelope;  // ISA, GS, GE, IEA around the transaction set
    std::vector<std::string> rows;
  } cases[] = {
      {1,
       false,
       {"BTI", "DTM*222", "DTM*168", "TIA*INR", "REF*VU", "REF*BT", "REF*FN", "N1*TP", "N2", "IN2*05", "IN2*02", "N3",
        "N4", "PER*TP", "TFS*T6", "FGS*FX", "TIA*MRS", "TIA*GST", "TIA*SSE", "TIA*COR", "TIA*AAA", "TIA*PCM", "TIA*SNI",
        "FGS*FF"}},
      {3,
       true,
       {"BTI", "DTM*168", "TIA*INR", "N1*TP", "N4", "PER*TP", "TFS*T6", "FGS*FX", "TIA*MRS", "TIA*GST", "TIA*SSE",
        "TIA*COR", "TIA*SNI", "FGS*FF"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("channel " + std::to_string(c.channel));
    Fresh();
    WriteSetup(c.channel);
    LoadMembers("efile/employee", 1);
    ASSERT_EQ(Run({"1"}), 0);

    // Channel 1 stores the transmission behind the print header; channel 3
    // stores the interchange alone.
    const std::string efile = Stored(kFileFederalEfile, 1);
    ASSERT_FALSE(efile.empty()) << "the federal e-file record is stored";
    std::string x12 = efile;
    if (!c.envelope) {
      EXPECT_EQ(HeaderFederalState(efile), 1) << "transmission written";
      x12 = efile.substr(kHeaderSize);
    }
    const x12check::Interchange x = c.envelope ? x12check::CheckEnveloped(x12) : x12check::CheckBare(x12);
    ASSERT_TRUE(x.ok()) << x.error << "\n" << x12;  // SE01 counts ST to SE
    const auto& segs = x.segments;

    // The opening rows, in order, right after ST.
    size_t st = 0;
    while (st < segs.size() && segs[st][0] != "ST") ++st;
    ASSERT_LT(st + c.rows.size(), segs.size());
    std::vector<std::string> rows;
    for (size_t i = st + 1; i <= st + c.rows.size(); ++i) rows.push_back(RowName(segs[i]));
    EXPECT_EQ(rows, c.rows);
    std::map<std::string, std::string> row;
    for (size_t i = st + 1; i <= st + c.rows.size(); ++i) row[RowName(segs[i])] = Join(segs[i]);
    EXPECT_EQ(row["N1*TP"], "N1*TP**34*130692544");
    EXPECT_EQ(row["TIA*MRS"], "TIA*MRS**6");
    EXPECT_EQ(row["TIA*SNI"], "TIA*SNI*45000");
    if (c.channel == 1) {
      EXPECT_EQ(row["DTM*222"], "DTM*222*19650314");
      EXPECT_EQ(row["N4"], "N4**ON*M5H2N2**TX*ON");
      EXPECT_EQ(row["BTI"].rfind("BTI*T6*T1*47*RCCET*20060301**45*SF002", 0), 0u) << row["BTI"];
    } else {
      EXPECT_EQ(row["N4"], "N4******TX*ON");
      EXPECT_EQ(row["BTI"], "BTI*T6*T1*47*RCCET*20060301****46*TRX003*94");
    }

    // The return's amounts: every numeric TIA code after the opening, in
    // order, as the bar-code items should repeat them.
    std::map<std::string, std::string> amounts;
    for (size_t i = st + c.rows.size() + 1; i < segs.size(); ++i)
      if (segs[i][0] == "TIA" && IsDigits(segs[i][1])) amounts[segs[i][1]] = TiaValue(segs[i]);
    const std::string items = ItemsOf(segs, st + c.rows.size() + 1);
    EXPECT_EQ(amounts["101"], "45000");
    EXPECT_EQ(amounts["150"], "45000");
    EXPECT_EQ(amounts["260"], "45000");
    EXPECT_EQ(amounts["428"], "285912");
    EXPECT_EQ(amounts["435"], "857676");

    EXPECT_EQ(Vars(1).find("netf_f=4\n") != std::string::npos, true) << Vars(1);

    // The bar-code record: directory {8, 0}, one identification record whose
    // length runs through its EOD, the person's fixed part, then the
    // transmission's amounts as items.
    const std::string barcode = Stored(kFileFederalBarcode, 1);
    ASSERT_GT(barcode.size(), kHeaderSize) << "the bar-code record is stored";
    EXPECT_EQ(HeaderFederalState(barcode), 1);
    const Barcode b = ReadBarcode(barcode.substr(kHeaderSize));
    ASSERT_EQ(b.error, "");
    ASSERT_EQ(b.directory, std::vector<uint16_t>{8});
    const std::string& ident = b.records[0];
    ASSERT_GT(ident.size(), kIdentFixedEnd + 3);
    EXPECT_EQ(ident.substr(4, 2), "01");
    EXPECT_EQ(ident.substr(6, 4), "2005");
    EXPECT_EQ(ident.substr(18, 9), "130692544");
    EXPECT_EQ(ident.substr(27, 8), "19650314");
    EXPECT_EQ(ident.substr(35, 2), "ON");
    EXPECT_EQ(ident.substr(39, 1), "6");
    EXPECT_EQ(ident.substr(257, 12), "000000000012") << "no telephone, English, no GST/HST credit asked";
    EXPECT_EQ(ident.substr(278, 2), "00") << "no statement groups";
    EXPECT_EQ(ident.substr(280, 4), c.channel == 1 ? "015D" : "015C");
    EXPECT_EQ(ident.substr(kIdentFixedEnd, ident.size() - 3 - kIdentFixedEnd), items);
    for (const char* item : {"10145000-", "15045000-", "26045000-", "435857676-"})
      EXPECT_NE(ident.find(item, kIdentFixedEnd), std::string::npos) << item;
  }
}

// The sample family's applicant has a valid SIN that begins with 0: the
// federal return is refused by that reason.  His e-file record keeps the
// return's data without the opening and the trailer, and reason 17 keeps
// the return off the bar code.
TEST_F(EfileRunTest, ASinBeginningWithZeroIsRefused) {
  WriteSetup(1);
  LoadMembers("sample/family1", 3);
  ASSERT_EQ(Run({"1", "2", "3"}), 0);

  const std::string efile = Stored(kFileFederalEfile, 1);
  ASSERT_GT(efile.size(), kHeaderSize);
  EXPECT_EQ(HeaderFederalState(efile), 10) << "filing refused";
  const x12check::Interchange x = x12check::ReadSegments(efile.substr(kHeaderSize));
  ASSERT_TRUE(x.ok()) << x.error;
  ASSERT_FALSE(x.segments.empty());
  EXPECT_EQ(x.segments[0][0], "ST");
  for (const auto& s : x.segments) {
    EXPECT_NE(s[0], "BTI");
    EXPECT_NE(s[0], "SE");
  }
  EXPECT_EQ(Stored(kFileFederalBarcode, 1), "");
  EXPECT_NE(Vars(1).find("netf_f=3\n"), std::string::npos) << Vars(1);

  familystore::Store store(dir_->path());
  const pagecheck::PageCheck page = pagecheck::CheckPage(pagecheck::PageText(store.Get(FlatFileNumber(kFileErrorsPage), 1, 0)));
  EXPECT_NE(page.text.find("You entered a SIN (social insurance number) which begins with 0."), std::string::npos)
      << page.text;
  EXPECT_EQ(page.text.find("Your SIN (social insurance number) is missing or invalid."), std::string::npos)
      << "the number itself is valid";

  // The spouse's valid SIN passes: her return is transmitted from the
  // second person slot, with the applicant as her spouse (N1 SY), and her
  // bar-code record is complete.
  const std::string spouse = Stored(kFileFederalEfile, 2);
  ASSERT_GT(spouse.size(), kHeaderSize);
  EXPECT_EQ(HeaderFederalState(spouse), 1);
  const x12check::Interchange sx = x12check::CheckBare(spouse.substr(kHeaderSize));
  ASSERT_TRUE(sx.ok()) << sx.error;
  std::vector<std::string> spouseRows;
  for (const auto& s : sx.segments) spouseRows.push_back(Join(s));
  EXPECT_NE(std::find(spouseRows.begin(), spouseRows.end(), "N1*SY*MARC*34*046454286"), spouseRows.end());
  EXPECT_NE(std::find(spouseRows.begin(), spouseRows.end(), "TIA*MRS**1"), spouseRows.end());
  const std::string spouseBarcode = Stored(kFileFederalBarcode, 2);
  ASSERT_GT(spouseBarcode.size(), kHeaderSize);
  EXPECT_EQ(HeaderFederalState(spouseBarcode), 1);
  const Barcode sb = ReadBarcode(spouseBarcode.substr(kHeaderSize));
  ASSERT_EQ(sb.error, "");
  // The identification record, then the section record of her business
  // statement (Atelier Julie).
  ASSERT_EQ(sb.directory.size(), 2u);
  EXPECT_EQ(sb.directory[0], 8);
  EXPECT_EQ(sb.records[0].substr(39, 14), "1046454286Marc") << "status, the spouse's SIN and first name";
}

// A refusal outside the bar-code gate (a city name with a "/": reason 102)
// leaves the transmission without its opening and trailer, while the
// bar-code record is written whole, with the same items as the return's
// data.  (A missing address, reason 21, no longer reaches the e-filing:
// the input checks refuse the whole request first.)  Line 435 is the
// employee's 5,717.64 federal + 2,859.12 Ontario = 8,576.76 (computed at
// AnEmployeeIsTransmittedWithItsBarcode).
TEST_F(EfileRunTest, ARefusalOutsideTheBarcodeGateKeepsTheBarcode) {
  WriteSetup(1);
  std::string markup = testsupport::ReadFileBytes(std::string(FIXTURES_DIR) + "/efile/employee/member1.markup");
  const std::string city = "~K1017~DToronto~/K";
  const size_t at = markup.find(city);
  ASSERT_NE(at, std::string::npos);
  markup.replace(at, city.size(), "~K1017~DToronto/York~/K");
  familystore::Store(dir_->path()).PutMember(1, 0, markup);
  ASSERT_EQ(Run({"1"}), 0);

  const std::string efile = Stored(kFileFederalEfile, 1);
  ASSERT_GT(efile.size(), kHeaderSize);
  EXPECT_EQ(HeaderFederalState(efile), 10);
  const x12check::Interchange x = x12check::ReadSegments(efile.substr(kHeaderSize));
  ASSERT_TRUE(x.ok()) << x.error;
  ASSERT_FALSE(x.segments.empty());
  EXPECT_EQ(x.segments[0][0], "ST");
  for (const auto& s : x.segments) {
    EXPECT_NE(s[0], "BTI");
    EXPECT_NE(s[0], "SE");
  }
  EXPECT_NE(Vars(1).find("netf_f=3\n"), std::string::npos) << Vars(1);

  const std::string barcode = Stored(kFileFederalBarcode, 1);
  ASSERT_GT(barcode.size(), kHeaderSize);
  EXPECT_EQ(HeaderFederalState(barcode), 10);
  const Barcode b = ReadBarcode(barcode.substr(kHeaderSize));
  ASSERT_EQ(b.error, "");
  ASSERT_EQ(b.directory, std::vector<uint16_t>{8});
  const std::string& ident = b.records[0];
  ASSERT_GT(ident.size(), kIdentFixedEnd + 3);
  EXPECT_EQ(ident.substr(18, 9), "130692544");
  EXPECT_EQ(ident.substr(kIdentFixedEnd, ident.size() - 3 - kIdentFixedEnd), ItemsOf(x.segments, 1));
  EXPECT_NE(ident.find("435857676-", kIdentFixedEnd), std::string::npos);
}

// ---- Quebec e-filing through the engine ----

// The segments of a stored e-file record: behind the print header unless
// the record begins with the interchange or the transaction set, checked
// as an interchange when it has ISA in front, else as a bare transaction
// set.  *enveloped tells which.
x12check::Interchange CheckStored(const std::string& record, bool* enveloped) {
  std::string x12 = record;
  if (x12.rfind("ISA*", 0) != 0 && x12.rfind("ST*", 0) != 0 && x12.size() > kHeaderSize) x12 = x12.substr(kHeaderSize);
  *enveloped = x12.rfind("ISA*", 0) == 0;
  return *enveloped ? x12check::CheckEnveloped(x12) : x12check::CheckBare(x12);
}

// The first form group of the transaction whose FGS holds nothing before
// the next FGS, TFS or SE: "" when every group holds something.  The
// return's data group FGS DR is left aside: the TP-1 pages fill it.
std::string EmptyGroup(const std::vector<x12check::Segment>& segs) {
  for (size_t i = 0; i + 1 < segs.size(); ++i) {
    if (segs[i][0] != "FGS" || x12check::Element(segs[i], 1) == "DR") continue;
    const std::string& next = segs[i + 1][0];
    if (next == "FGS" || next == "TFS" || next == "SE") return Join(segs[i]);
  }
  return "";
}

class QuebecEfileRunTest : public EfileRunTest {
 protected:
  // Test transmissions of federal and Quebec returns on channel (Quebec
  // mode 5 for channels 2 and 5, else 1), both asked for by default.
  void WriteQuebecSetup(int channel) {
    setupblock::Builder b = testsupport::ServerSetup(dir_->path());
    testmoderun::SetFederalEfiling(b, "129", channel);  // e-filing offered, Quebec filing too
    ASSERT_TRUE(b.Set("QuebecEfileSetUp", "1"));
    ASSERT_TRUE(b.Set("DefaultQuebecFiling", "1"));
    ASSERT_TRUE(b.Set("QuebecSenderId", "QS0004"));
    ASSERT_TRUE(b.Set("SecondQuebecId", "QC0005"));
    ASSERT_TRUE(b.WriteFile(dir_->File("ZK#SETUP")));
  }

  // The member's print queue as stored.
  testsupport::DecodedQueue Queue(uint32_t key) {
    familystore::Store store(dir_->path());
    return testsupport::DecodeStoredPrintQueue(key, 0);
  }

  static bool HasPage(const testsupport::DecodedQueue& q, const std::string& page) {
    for (const auto& r : q.records)
      if (r.page == page) return true;
    return false;
  }

  // The e-filing reason codes of the cover page's Quebec group 5001.
  static std::vector<std::string> QuebecReasonCodes(const testsupport::DecodedQueue& q) {
    std::vector<std::string> codes;
    bool inQuebecReasons = false;
    for (const auto& l : q.Lines()) {
      if (l.rfind("group ", 0) == 0) inQuebecReasons = l == "group 5001";
      if (inQuebecReasons && l.rfind("code 510 ", 0) == 0) codes.push_back(l.substr(9));
    }
    return codes;
  }

  int32_t QuebecState(uint32_t key) {
    const testsupport::DecodedQueue q = Queue(key);
    EXPECT_TRUE(q.ok()) << q.Error();
    return q.headers.empty() ? -1 : q.headers[0].quebecEfileState;
  }
};

// A Quebec employee (province of residence Quebec, a T4 with its RL-1
// amounts, a small business, a valid SIN, an address and a home phone, which
// the Quebec service asks for on mode 5) asks for both returns on channel 1
// (Quebec mode 1: no envelope on either side) and channel 5 (Quebec mode
// 5: both records in ISA/GS..GE/IEA).  Each record passes the X12 checks
// (SE01 counts ST to SE, ST02 = SE02, ISA13 = IEA02, GS06 = GE02), the
// Quebec return opens with its own BTI and no group of it is empty, the
// Quebec state is 1 and the cover page N30 is printed.
TEST_F(QuebecEfileRunTest, AQuebecEmployeeIsTransmittedToBothServices) {
  struct Case {
    int channel;
    bool enveloped;  // both records, federal and Quebec
    const char* e9;  // REF E9 of the Quebec opening
  } cases[] = {{1, false, "REF*E9*60"}, {5, true, "REF*E9*56"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("channel " + std::to_string(c.channel));
    Fresh();
    WriteQuebecSetup(c.channel);
    LoadMembers("efile/quebec", 1);
    ASSERT_EQ(Run({"1"}), 0);

    bool enveloped = false;
    const std::string federal = Stored(kFileFederalEfile, 1);
    ASSERT_FALSE(federal.empty()) << "the federal e-file record is stored";
    const x12check::Interchange fx = CheckStored(federal, &enveloped);
    ASSERT_TRUE(fx.ok()) << fx.error << "\n" << federal;
    EXPECT_EQ(enveloped, c.enveloped);

    const std::string quebec = Stored(kFileQuebecEfile, 1);
    ASSERT_FALSE(quebec.empty()) << "the Quebec e-file record is stored";
    const x12check::Interchange qx = CheckStored(quebec, &enveloped);
    ASSERT_TRUE(qx.ok()) << qx.error << "\n" << quebec;
    EXPECT_EQ(enveloped, c.enveloped);
    const auto& segs = qx.segments;
    size_t st = 0;
    while (st < segs.size() && segs[st][0] != "ST") ++st;
    ASSERT_LT(st + 1, segs.size());
    EXPECT_EQ(Join(segs[st + 1]).rfind("BTI*T6*TP105*47*MRQ*20060301**45*", 0), 0u) << Join(segs[st + 1]);
    std::vector<std::string> rows;
    for (const auto& s : segs) rows.push_back(Join(s));
    for (const char* row : {"N1*TP**34*193456787", "TFS*T2*TP1", "FGS*PI", "TIA*MRS**1", "FGS*DR", c.e9})
      EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row;
    EXPECT_EQ(std::find(rows.begin(), rows.end(), "TIA*PRO**HD"), rows.end()) << "a Quebec resident";
    EXPECT_EQ(EmptyGroup(segs), "") << "an empty group: TIA NIL missing";
    if (c.enveloped) {
      EXPECT_EQ(segs[0][0], "ISA");
      EXPECT_NE(federal.substr(0, 106), quebec.substr(0, 106)) << "each service its own ISA";
    }

    EXPECT_EQ(QuebecState(1), 1) << "Quebec transmission written";
    const std::string vars = Vars(1);
    EXPECT_NE(vars.find("netf_f=4\n"), std::string::npos) << vars;
    EXPECT_NE(vars.find("netf_q=4\n"), std::string::npos) << vars;
    const testsupport::DecodedQueue q = Queue(1);
    EXPECT_TRUE(HasPage(q, "N30")) << "the cover page is printed";
  }
}

// Names, notes, the e-mail address, the employer and a business name
// holding "*", ":", CR and LF: no separator and no control byte reaches an
// element of either record of either member, on both Quebec modes, and no
// segment goes out without an element.
TEST_F(QuebecEfileRunTest, HostileTextsStayInsideTheirElements) {
  for (const int channel : {1, 5}) {
    SCOPED_TRACE("channel " + std::to_string(channel));
    Fresh();
    WriteQuebecSetup(channel);
    LoadMembers("efile/hostile", 2);
    ASSERT_EQ(Run({"1", "2"}), 0);
    std::map<uint32_t, std::map<int32_t, std::vector<x12check::Segment>>> rows;
    for (uint32_t key : {1u, 2u}) {
      for (const int32_t file : {kFileFederalEfile, kFileQuebecEfile}) {
        SCOPED_TRACE("member " + std::to_string(key) + " file " + std::to_string(file));
        const std::string record = Stored(file, key);
        ASSERT_FALSE(record.empty());
        // A refused federal return keeps its data without the trailer: the
        // grammar of its segments is checked, the whole set when complete.
        const size_t start = record.rfind("ISA*", 0) == 0 || record.rfind("ST*", 0) == 0 ? 0 : kHeaderSize;
        const x12check::Interchange grammar = x12check::ReadSegments(record.substr(start));
        ASSERT_TRUE(grammar.ok()) << grammar.error;
        rows[key][file] = grammar.segments;
        if (file == kFileQuebecEfile) {
          EXPECT_EQ(EmptyGroup(grammar.segments), "") << "the spouse's group CON";
        }
        for (const auto& seg : grammar.segments) EXPECT_GT(seg.size(), 1u) << seg[0] << " without an element";
        const std::string last = grammar.segments.back()[0];
        if (last == "SE" || last == "IEA") {
          bool enveloped = false;
          const x12check::Interchange x = CheckStored(record, &enveloped);
          EXPECT_TRUE(x.ok()) << x.error;
        }
      }
    }
    // The texts went out blanked: the names, the notes (channel 1; the
    // second note is nothing but separators and a line end) and the e-mail
    // address (channel 5) of the applicant's Quebec return.
    std::map<std::string, std::string> quebec;
    std::vector<std::string> notes;
    for (const auto& seg : rows[1][kFileQuebecEfile]) {
      quebec.emplace(RowName(seg), Join(seg));  // the first of each row: the filer's
      if (seg[0] == "MSG") notes.push_back(Join(seg));
    }
    EXPECT_EQ(quebec["IN2"], "");
    EXPECT_EQ(quebec["IN2*05"], "IN2*05*Tre mb lay  X");
    EXPECT_EQ(quebec["IN2*02"], "IN2*02*Lo u is ");
    if (channel == 1) {
      EXPECT_EQ(notes, std::vector<std::string>{"MSG*Note un   deux"});
    } else {
      EXPECT_TRUE(notes.empty());
      EXPECT_EQ(quebec["REF*G5"], "REF*G5**louis x y@ex.ca  ");
    }
  }
}

// Ten establishments on the Quebec employee's registration (section 196):
// the Quebec return carries nine FGS*ETA groups, reason 162 is counted
// once, and the return is refused (state 10); the federal return is still
// written.
TEST_F(QuebecEfileRunTest, TenEstablishmentsRefuseTheQuebecReturn) {
  WriteQuebecSetup(1);
  LoadMembers("efile/registration", 1);
  ASSERT_EQ(Run({"1"}), 0);

  const std::string quebec = Stored(kFileQuebecEfile, 1);
  ASSERT_FALSE(quebec.empty());
  bool enveloped = false;
  const x12check::Interchange qx = CheckStored(quebec, &enveloped);
  ASSERT_TRUE(qx.ok()) << qx.error;
  int eta = 0;
  for (const auto& s : qx.segments) eta += Join(s) == "FGS*ETA" ? 1 : 0;
  EXPECT_EQ(eta, 9);
  EXPECT_EQ(QuebecState(1), 10) << "Quebec filing refused";

  const std::string federal = Stored(kFileFederalEfile, 1);
  ASSERT_GT(federal.size(), kHeaderSize);
  EXPECT_EQ(HeaderFederalState(federal), 1);

  // The cover page names that reason alone, in the Quebec group 5001, and
  // the errors page gives its message once.
  const testsupport::DecodedQueue q = Queue(1);
  ASSERT_TRUE(q.ok()) << q.Error();
  std::vector<std::string> codes;
  bool inQuebecReasons = false;
  for (const auto& l : q.Lines()) {
    if (l.rfind("group ", 0) == 0) inQuebecReasons = l == "group 5001";
    if (inQuebecReasons && l.rfind("code 510 ", 0) == 0) codes.push_back(l.substr(9));
  }
  EXPECT_EQ(codes, std::vector<std::string>{EfileReasonCodes[kReasonMadeMore9PartD]});

  familystore::Store store(dir_->path());
  const pagecheck::PageCheck page = pagecheck::CheckPage(pagecheck::PageText(store.Get(FlatFileNumber(kFileErrorsPage), 1, 0)));
  const std::string message = "You made more than 9 entries in Part D or E of Schedule O.";
  const size_t at = page.text.find(message);
  ASSERT_NE(at, std::string::npos) << page.text;
  EXPECT_EQ(page.text.find(message, at + 1), std::string::npos) << "once";
}

}  // namespace

// ---- Families with dependants ----

// A single Quebec parent (the employee of AQuebecEmployeeIsTransmittedToBothServices)
// with seven adult children aged 18 to 24 living at home (no address of
// their own), each a full-time student for eight months with tuition, a
// valid SIN each and no income, and a son of 4 with 4,000.00 of child
// care: on both Quebec modes both records are stored and pass the checks,
// no group of the Quebec record is empty, and the federal return is
// written.  The seven are claimed as students (form 21000 line 27), each
// in a group of the first kind (EMA); the seventh is one beyond the six the
// Quebec service takes, so reason 27 is counted and the Quebec return is
// refused (state 10) while the federal return stays written.
TEST_F(QuebecEfileRunTest, SevenAdultDependantsAndChildCare) {
  const std::vector<std::string> family = {"1", "0", "2", "3", "4", "5", "6", "7", "8", "9"};
  for (const int channel : {1, 5}) {
    SCOPED_TRACE("channel " + std::to_string(channel));
    Fresh();
    WriteQuebecSetup(channel);
    LoadMembers("efile/adultdependants", 9);
    ASSERT_EQ(Run(family), 0);

    bool enveloped = false;
    const std::string federal = Stored(kFileFederalEfile, 1);
    ASSERT_FALSE(federal.empty());
    const x12check::Interchange fx = CheckStored(federal, &enveloped);
    ASSERT_TRUE(fx.ok()) << fx.error << "\n" << federal;
    EXPECT_EQ(enveloped, channel == 5);

    const std::string quebec = Stored(kFileQuebecEfile, 1);
    ASSERT_FALSE(quebec.empty());
    const x12check::Interchange qx = CheckStored(quebec, &enveloped);
    ASSERT_TRUE(qx.ok()) << qx.error << "\n" << quebec;
    EXPECT_EQ(enveloped, channel == 5);
    EXPECT_EQ(EmptyGroup(qx.segments), "") << "an empty group: TIA NIL missing";

    // The federal return is written: the applicant deducts the child care
    // paid, min(4,000.00, 7,000.00 for a child under 7, 2/3 x 41,000.00 of
    // earned income) = 4,000.00 (line 214), and claims the son as eligible
    // dependant, 7,344.00 less his income of 0 (line 305).
    std::map<std::string, std::string> amounts;
    for (const auto& s : fx.segments)
      if (s[0] == "TIA" && IsDigits(s[1])) amounts[s[1]] = TiaValue(s);
    EXPECT_EQ(amounts["214"], "4000");
    EXPECT_EQ(amounts["305"], "7344");
    const std::string vars = Vars(1);
    EXPECT_NE(vars.find("netf_f=4\n"), std::string::npos) << vars;

    // The Quebec claims, by hand from the 2005 figures of form 21000: eight
    // months of full-time school are two terms of (6,365.00 - 2,805.00) / 2
    // = 1,780.00, a studies amount of 3,560.00 (code 18), so each student
    // is worth 2,585.00 + 3,560.00 - income 0 = 6,145.00.  Anne turned 18
    // in July: her 7 months as a child at 215.41 (the monthly figure of the
    // form), 1,507.87 (code 21), come off: 4,637.13.  The son of 4 is a
    // child of the Quebec child assistance, so no student takes the
    // first-child amount of line 17 or the single-parent amount of line
    // 19.  Line 27 = 6 x 6,145.00 + 4,637.13 = 41,507.13, all the parent's
    // (share 1, code 25 each).
    std::vector<std::string> rows;
    for (const auto& seg : qx.segments) rows.push_back(Join(seg));
    EXPECT_NE(std::find(rows.begin(), rows.end(), "TIA*A27*4150713"), rows.end());
    const struct {
      const char* firstName;
      const char* birth;
      const char* sin;
      std::vector<std::string> amounts;
    } children[] = {
        {"Marie", "19810115", "271834103", {"TIA*A18*356000", "TIA*A25*614500"}},
        {"Paul", "19820215", "284561107", {"TIA*A18*356000", "TIA*A25*614500"}},
        {"Sophie", "19830315", "315278101", {"TIA*A18*356000", "TIA*A25*614500"}},
        {"Jean", "19840415", "342916103", {"TIA*A18*356000", "TIA*A25*614500"}},
        {"Claire", "19850515", "356129106", {"TIA*A18*356000", "TIA*A25*614500"}},
        {"Luc", "19860615", "378452106", {"TIA*A18*356000", "TIA*A25*614500"}},
        {"Anne", "19870715", "412587107", {"TIA*A18*356000", "TIA*A21*150787", "TIA*A25*463713"}},
    };
    auto at = rows.begin();
    for (const auto& c : children) {
      SCOPED_TRACE(c.firstName);
      at = std::find(at, rows.end(), "TFS*T2*EMA");
      ASSERT_NE(at, rows.end());
      // A son or daughter (REF 49 "1"); no claimant of section 3, so no EM1.
      std::vector<std::string> expected = {"TFS*T2*EMA", "REF*49*1", std::string("DTM*222*") + c.birth,
                                           std::string("N1*03**34*") + c.sin, "IN2*05*Tremblay",
                                           std::string("IN2*02*") + c.firstName, "FGS*EMA"};
      expected.insert(expected.end(), c.amounts.begin(), c.amounts.end());
      ASSERT_LE(expected.size(), static_cast<size_t>(rows.end() - at));
      EXPECT_EQ(std::vector<std::string>(at, at + static_cast<std::ptrdiff_t>(expected.size())), expected);
      ++at;
    }
    EXPECT_EQ(std::find(at, rows.end(), "TFS*T2*EMA"), rows.end()) << "seven groups";
    for (const char* other : {"TFS*T2*EMI", "TFS*T2*EM1", "TFS*T2*AUT"})
      EXPECT_EQ(std::count(rows.begin(), rows.end(), other), 0) << other;

    // The seventh group refuses the Quebec return, the federal one stays
    // written; the cover page's Quebec group 5001 names reason 27 alone.
    const testsupport::DecodedQueue q = Queue(1);
    ASSERT_TRUE(q.ok()) << q.Error();
    ASSERT_FALSE(q.headers.empty());
    EXPECT_EQ(q.headers[0].quebecEfileState, 10) << "Quebec filing refused";
    EXPECT_EQ(q.headers[0].federalEfileState, 1);
    EXPECT_EQ(QuebecReasonCodes(q), std::vector<std::string>{EfileReasonCodes[kReasonAmountMore6ChildrenClaimed]});
  }
}

// The Ontario employee of AnEmployeeIsTransmittedWithItsBarcode with a
// T5013 slip (section 92, kind 4) of a partnership in business (Bus-Code
// 2): a partner who is not a limited partner (Member-Code 2), the
// partnership's PIN, NAICS 541110, a 25% share, gross income 40,000.00 and
// net income 12,000.00.  The slip raises the federal statement count to 1
// (TIA SFD in the opening, "01" statement groups on the bar code) and goes
// out as a slip statement: TFS 1Z, its FGS X2 opening (PIN, NAICS, the
// fiscal period, the partnership's name, business codes BTC 2 and ACM 1,
// the share in hundredths of a percent) and its FGS F2 with the gross and
// net income.  By hand, the return: line 162 = 40,000, line 135 = 12,000,
// line 150 = 45,000 + 12,000 = 57,000 (CPP already at its maximum on the
// T4); federal tax on 57,000.00 = 5,339 + (57,000 - 35,595) x 22% =
// 10,048.10 less (8,648 + 1,861.20 + 760.50) x 15% = 1,690.46, that is
// 8,357.64; Ontario tax (line 428): 2,058 + (57,000 - 34,010) x 9.15% =
// 4,161.585 -> 4,161.59 less (8,196 + 1,861.20 + 760.50) x 6.05% = 654.47,
// that is 3,507.12 (below 3,929.00: no surtax; reduction 380.00 - 3,507.12:
// 0) plus the health premium of the 48,000 to 72,000 band, 450 + 25% x
// 9,000 capped at 600.00: 4,107.12 (no property and sales tax credit at
// this income).  Line 435 = 8,357.64 + 4,107.12 = 12,464.76, and
// 12,464.76 - 7,000.00 deducted = 5,464.76 owing (line 485).
// The slip writes no Quebec statement: it is not a Quebec filer's.
TEST_F(EfileRunTest, APartnershipSlipIsTransmittedAsASlipStatement) {
  WriteSetup(1);
  LoadMembers("efile/partnership", 1);
  ASSERT_EQ(Run({"1"}), 0);
  const std::string efile = Stored(kFileFederalEfile, 1);
  ASSERT_GT(efile.size(), kHeaderSize);
  EXPECT_EQ(HeaderFederalState(efile), 1);
  const x12check::Interchange x = x12check::CheckBare(efile.substr(kHeaderSize));
  ASSERT_TRUE(x.ok()) << x.error << "\n" << efile;
  const auto& segs = x.segments;

  std::vector<std::string> rows;
  for (const auto& s : segs) rows.push_back(Join(s));
  EXPECT_NE(std::find(rows.begin(), rows.end(), "TIA*SFD**1"), rows.end()) << "one statement announced";
  const auto tfs = std::find(rows.begin(), rows.end(), "TFS*1Z*SFD*55*1");
  ASSERT_NE(tfs, rows.end());
  const std::vector<std::string> statement(tfs, rows.end() - 1);  // up to SE
  EXPECT_EQ(statement, (std::vector<std::string>{
                           "TFS*1Z*SFD*55*1", "FGS*X2", "REF*M8*PA0012345", "REF*IJ*541110", "DTM*193*20050101",
                           "DTM*194*20051231", "N1*DH*RIVERSIDE PARTNERS", "TIA*BTC**2", "TIA*PSB*****2500",
                           "TIA*ACM**1", "FGS*F2", "TIA*8299*40000", "TIA*9946*12000"}));
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "TFS*1Z*SFD*55*1"), 1);

  std::map<std::string, std::string> amounts;
  for (auto it = segs.begin(); it != segs.end() && Join(*it) != "TFS*1Z*SFD*55*1"; ++it)
    if ((*it)[0] == "TIA" && IsDigits((*it)[1])) amounts[(*it)[1]] = TiaValue(*it);
  EXPECT_EQ(amounts["162"], "40000");
  EXPECT_EQ(amounts["135"], "12000");
  EXPECT_EQ(amounts["150"], "57000");
  EXPECT_EQ(amounts["428"], "410712");
  EXPECT_EQ(amounts["435"], "1246476");
  EXPECT_EQ(amounts["485"], "546476");

  // The bar code: the identification record announces one statement group,
  // and the slip's own record follows it with the NAICS code, the name and
  // the same gross and net income items.
  const std::string barcode = Stored(kFileFederalBarcode, 1);
  ASSERT_GT(barcode.size(), kHeaderSize);
  const Barcode b = ReadBarcode(barcode.substr(kHeaderSize));
  ASSERT_EQ(b.error, "");
  ASSERT_EQ(b.records.size(), 2u);
  ASSERT_GT(b.records[0].size(), kIdentFixedEnd);
  EXPECT_EQ(b.records[0].substr(278, 2), "01");
  for (const char* part : {"541110", "Riverside Partners", "829940000-994612000-EOD"})
    EXPECT_NE(b.records[1].find(part), std::string::npos) << part << "\n" << b.records[1];
  EXPECT_EQ(Stored(kFileQuebecEfile, 1), "");
}

// A single Ontario parent whose only income is 3,000.00 of interest pays
// 3,000.00 of child care for her son of 4: with no earned income she
// deducts nothing on line 214, and the cover page tells her why (note
// 1127: no spouse, children with child care, no deduction), which needs
// the son computed into his member block before her round.
TEST_F(QuebecEfileRunTest, ChildCareWithoutEarnedIncomeGetsTheCoverNote) {
  WriteSetup(1);
  LoadMembers("efile/childcarenote", 2);
  ASSERT_EQ(Run({"1", "0", "2"}), 0);
  const testsupport::DecodedQueue q = Queue(1);
  ASSERT_TRUE(q.ok()) << q.Error();
  bool onCover = false, note = false;
  std::string lines;
  for (const auto& l : q.Lines()) {
    if (l.rfind("page ", 0) == 0) onCover = l.rfind("page N30 ", 0) == 0;
    if (onCover) lines += l + "\n";
    if (onCover && l == "group 1127") note = true;
  }
  EXPECT_TRUE(note) << lines;
}

// A Quebec resident's business shared with two partners (25 % each) travels
// in both transmissions as one statement group: her half of the
// 50,000.00 - 20,000.00 net income, 15,000.00, on T1 line 135.
TEST_F(QuebecEfileRunTest, ABusinessWithTwoPartnersIsFiledInBothReturns) {
  WriteQuebecSetup(5);
  LoadMembers("efile/partners", 1);
  ASSERT_EQ(Run({"1"}), 0);
  for (int32_t file : {kFileFederalEfile, kFileQuebecEfile}) {
    SCOPED_TRACE(file == kFileFederalEfile ? "federal" : "Quebec");
    bool enveloped = false;
    const std::string stored = Stored(file, 1);
    const x12check::Interchange x = CheckStored(stored, &enveloped);
    ASSERT_TRUE(x.ok()) << x.error;
    EXPECT_TRUE(enveloped);
    EXPECT_EQ(EmptyGroup(x.segments), "");
    std::vector<std::string> rows;
    for (const auto& s : x.segments) rows.push_back(Join(s));
    auto at = [&rows](const std::string& row) {
      return static_cast<size_t>(std::find(rows.begin(), rows.end(), row) - rows.begin());
    };
    if (file == kFileFederalEfile) {
      // The statement numbered 1 of 1, opened by X2 and closed by F2, with
      // both partners at 25 % (six digits) and the person's 50 % kept apart.
      const std::vector<std::string> order = {"TIA*SFD**1",       "TFS*1Z*SFD*55*1", "FGS*X2",
                                              "TIA*PSB*****5000", "FGS*P1",          "IN2*05*PIERRE ROY",
                                              "TIA*POP*****250000", "FGS*P2",        "IN2*05*MARIE ROY",
                                              "FGS*F2"};
      for (size_t i = 1; i < order.size(); ++i) EXPECT_LT(at(order[i - 1]), at(order[i])) << order[i];
      EXPECT_LT(at("FGS*F2"), rows.size());
      EXPECT_EQ(at("FGS*P3"), rows.size());
      EXPECT_LT(at("TIA*135*15000"), rows.size()) << "line 135: half of 30,000.00, in dollars";
    } else {
      // The Quebec form: statement 1 of 1 under its own form code, the
      // partners' shares in four digits and their parts of the 30,000.00.
      const std::vector<std::string> order = {"TFS*T3*FXB*55*1", "TIA*QP1*2500", "TIA*PA1*750000",
                                              "TIA*QP2*2500",    "TIA*PA2*750000", "FGS*FXB"};
      for (size_t i = 1; i < order.size(); ++i) EXPECT_LT(at(order[i - 1]), at(order[i])) << order[i];
      EXPECT_LT(at("FGS*FXB"), rows.size());
    }
  }
  EXPECT_EQ(QuebecState(1), 1) << "Quebec transmission written";
}
