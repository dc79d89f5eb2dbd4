// The bar-code records: the identification record's fixed part, the section
// records, the items, the directory and lengths read back by a decoder, the
// suspension, and the limits (two sections, 9999 characters, a growing
// buffer, hostile texts).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "clientdata/clientdoc.h"
#include "clientdata/flataccess.h"
#include "common/dates.h"
#include "output/efile/fixedrecord.h"
#include "tests/output/efile/efile_fixture.h"

namespace efiletest {
namespace {

using testsupport::StreamBuilder;

// Identification slots the record reads (client-data dictionary slots).
constexpr int kStatus = 49;
constexpr int kCurrentProv = 12;
constexpr int kFirstNation = 32;
constexpr int kInuit = 29;
constexpr int kCareOf = 8;
constexpr int kPhoneOffice = 7;

// What the decoder reads of bar-code data: the directory and each record it
// points at, or the first thing wrong with them.
struct Decoded {
  std::vector<uint16_t> directory;  // without the closing 0
  std::vector<std::string> records;
  std::string error;
};

Decoded Decode(const std::string& data) {
  Decoded d;
  auto fail = [&d](const std::string& e) {
    d.error = e;
    return d;
  };
  if (data.size() < 8) return fail("no directory");
  size_t i = 0;
  for (;; i += 2) {
    if (i >= 8) return fail("directory without its 0");
    const uint16_t v = static_cast<uint16_t>(static_cast<uint8_t>(data[i]) | static_cast<uint8_t>(data[i + 1]) << 8);
    if (v == 0) break;
    d.directory.push_back(v);
  }
  size_t expected = 8;  // records follow each other from the end of the directory
  for (uint16_t offset : d.directory) {
    if (offset != expected) return fail("record not where the directory says");
    if (offset + 4u > data.size()) return fail("record past the end");
    const std::string digits = data.substr(offset, 4);
    for (char c : digits) {
      if (c < '0' || c > '9') return fail("length not four digits: " + digits);
    }
    const size_t length = std::stoul(digits);
    if (offset + length > data.size()) return fail("length past the end");
    const std::string record = data.substr(offset, length);
    if (record.size() < 9 || record.compare(record.size() - 3, 3, "EOD") != 0) return fail("no EOD");
    if (record.find('\0') != std::string::npos) return fail("NUL inside a record");
    d.records.push_back(record);
    expected = offset + length;
  }
  if (expected != data.size()) return fail("bytes after the last record");
  return d;
}

class FixedRecordTest : public EfileTest {
 protected:
  void SetUp() override {
    EfileTest::SetUp();
    std::strcpy(FixedDateText, "03/04/2006");
    barcode_ = OpenOutputSlot(kClient, kSlotBarcode, 1015);
    ASSERT_GE(barcode_, 0);
    SelectOutputSlot(EfileOutputSlot);
    start_ = OutputSlots[barcode_].writePosition;
  }

  void TearDown() override {
    ClearPeople();
    EfileTest::TearDown();
  }

  // Takes back everything the tests give the two persons.
  static void ClearPeople() {
    for (PersonRecord& p : PersonSlots) {
      for (auto& t : p.IdTexts) t = nullptr;
      std::memset(p.IdNumbers, 0, sizeof p.IdNumbers);
      std::memset(p.idNumberCounts, 0, sizeof p.idNumberCounts);
      for (int e : {kResGstCreditBase, kResSpouseIncomeAmount, kResStatementIncomeTotalType2,
                    kResStatementIncomeTotalFarming}) {
        p.results[e] = 0;
      }
      p.sectionCounts[35] = 0;
      p.GstCreditChoice = 0;
      p.SpouseEnteredMark = 0;
    }
    CoupleFlag = 0;
  }

  std::string Data() const { return Bytes(barcode_, start_); }

  // The identification record of a record holding no items.
  std::string IdentRecord(uint32_t count = 0) {
    cFixedRecord r(barcode_, count);
    r.WriteIdentRecord();
    r.Close();
    r.Release();
    const Decoded d = Decode(Data());
    EXPECT_EQ(d.error, "");
    return d.records.empty() ? std::string() : d.records[0];
  }

  static void Text(int slot, const char* text, int person = 0) { PersonSlots[person].IdTexts[slot] = text; }
  static void Number(int slot, uint32_t value, int person = 0) {
    PersonSlots[person].IdNumbers[slot] = value;
    PersonSlots[person].idNumberCounts[slot] = 1;
  }

  int32_t barcode_ = -1;
  uint32_t start_ = 0;
};

// A person with every field of the identification record given.  Each
// expectation is the field as the record table lays it out.
TEST_F(FixedRecordTest, IdentificationRecordOffsets) {
  Text(kIdTextSin, "046 454 286");
  Text(kIdTextBirthDate, "12-04-1965");
  Number(kIdValueProvResidence, 6);
  Number(kStatus, 2);
  CoupleFlag = 1;
  Text(kIdTextSin, "130 692 544", 1);
  Text(kIdTextFirstName, "Paulette", 1);
  Text(kIdTextFirstName, "  Mary-Ann");
  Text(kIdTextLastName, "O'Brien2");
  Text(kCareOf, "c/o Trust Co");
  Text(kIdTextApartment, "12");
  Text(kIdTextStreet, "345 Main St");
  Text(kIdTextPoBox, "RR 1/2");
  Text(kIdTextCity, "Ottawa 4");
  Number(kIdValueProvince, 6);
  Text(kIdTextPostCode, "K1A 0B1");
  Text(kIdTextPhone, "(613) 555-1234");
  Number(kIdValueLanguage, 1);
  PersonSlots[0].results[kResGstCreditBase] = 1;
  PersonSlots[0].results[kResSpouseIncomeAmount] = 4567899;
  PersonSlots[1].sectionCounts[35] = 1;
  PersonSlots[1].results[kResStatementIncomeTotalType2] = -100;
  Number(kIdValueElections, 2);
  Number(kCurrentProv, 10);

  const std::string r = IdentRecord(3);
  ASSERT_EQ(r.size(), 304u + 3);
  EXPECT_EQ(r.substr(0, 4), "0307");
  const struct {
    size_t offset;
    std::string text;
  } fields[] = {
      {4, "01"},
      {6, "2005"},
      {10, "00000000"},
      {18, "046454286"},
      {27, "19650412"},
      {35, "ON"},
      {37, "ON"},  // no allocated jurisdiction recorded: the residence
      {39, "1"},   // status 2
      {40, "130692544"},
      {49, "Paul"},
      {53, "Mary-Ann                      "},
      {83, "O'Brien                       "},  // the digit is outside the name set
      {113, "c/o Trust Co              "},
      {139, "12-345 Main St RR 1/2" + std::string(39, ' ')},
      {199, "Ottawa 4" + std::string(42, ' ')},
      {249, "ON"},
      {251, "K1A0B1"},
      {257, "6135551234"},
      {267, "1"},
      {268, "1"},          // no choice, a credit base
      {269, "000045678"},  // 45,678.99 in whole dollars
      {278, "03"},
      {280, "015C"},  // channel 3
      {284, "20060403"},
      {292, "1"},  // the spouse's statements and a non-zero total
      {293, "0"},
      {294, "2"},
      {295, "00000"},
      {300, "0"},
      {301, "0"},
      {302, "BC"},
  };
  for (const auto& f : fields) {
    EXPECT_EQ(r.substr(f.offset, f.text.size()), f.text) << "offset " << f.offset;
  }
}

// The fillers of missing data and the coded fields, one change each from a
// person who gave nothing.
TEST_F(FixedRecordTest, FillersAndCodes) {
  const struct Case {
    const char* name;
    std::function<void()> setup;
    size_t offset;
    std::string text;
  } cases[] = {
      {"no SIN", [] {}, 18, "000000000"},
      {"invalid SIN", [] { Text(kIdTextSin, "046 454 287"); }, 18, "000000000"},
      {"no birth date", [] {}, 27, "00000000"},
      {"single: no spouse SIN", [] { Text(kIdTextSin, "130 692 544", 1); }, 40, "000000000"},
      {"single: no spouse name", [] { Text(kIdTextFirstName, "Paul", 1); }, 49, "    "},
      {"spouse recorded", [] { PersonSlots[0].SpouseEnteredMark = 1; Text(kIdTextSin, "130 692 544", 1); }, 40,
       "130692544"},
      {"control bytes in a name", [] { Text(kIdTextFirstName, "\x01Jo\rhn\n"); }, 53, "Jo hn "},
      {"control bytes in the city", [] { Text(kIdTextCity, "Hull\x1B" "2"); }, 199, "Hull 2 "},
      {"no care-of", [] {}, 113, std::string(26, ' ')},
      {"long care-of", [] { Text(kCareOf, "abcdefghijklmnopqrstuvwxyz0123"); }, 113, "abcdefghijklmnopqrstuvwxyz"},
      {"box alone", [] { Text(kIdTextPoBox, "PO Box 9"); }, 139, "PO Box 9 "},
      {"apartment alone", [] { Text(kIdTextApartment, "5"); }, 139, "5 "},
      {"no mailing province", [] {}, 249, "  "},
      {"three-letter province", [] { Number(kIdValueProvince, 15); }, 249, "  "},
      {"no postal code", [] {}, 251, "000000"},
      {"no telephone", [] {}, 257, "0000000000"},
      {"Print-Phone 5", [] { Text(kIdTextPhone, "613-555-1234"); Number(kIdValuePrintPhone, 5); }, 257,
       "0000000000"},
      {"Print-Phone 4: office", [] { Text(kPhoneOffice, "4165550000"); Number(kIdValuePrintPhone, 4); }, 257,
       "4165550000"},
      {"seven digits", [] { Text(kIdTextPhone, "555-1234"); }, 257, "0000000000"},
      {"French", [] { Number(kIdValueLanguage, 2); }, 267, "2"},
      {"credit to the other person", [] { PersonSlots[0].GstCreditChoice = 2; PersonSlots[0].results[kResGstCreditBase] = 1; },
       268, "2"},
      {"credit chosen", [] { PersonSlots[0].GstCreditChoice = 1; }, 268, "1"},
      {"no credit", [] {}, 268, "2"},
      {"negative spouse income", [] { PersonSlots[0].results[kResSpouseIncomeAmount] = -5000; }, 269, "000000000"},
      {"huge spouse income", [] { PersonSlots[0].results[kResSpouseIncomeAmount] = 123456789012LL * 100; }, 269,
       "999999999"},
      {"edition -51", [] { EditionCode = -51; FilingChannel = 1; }, 280, "013C"},
      {"channel 2", [] { FilingChannel = 2; }, 280, "014B"},
      {"no channel, edition -53", [] { FilingChannel = 0; EditionCode = -53; }, 280, "014D"},
      {"no channel", [] { FilingChannel = 0; }, 280, "014C"},
      {"spouse statements all zero", [] { PersonSlots[1].sectionCounts[35] = 1; }, 292, "0"},
      {"spouse totals without statements", [] { PersonSlots[1].results[kResStatementIncomeTotalFarming] = 5; }, 292,
       "0"},
      {"Elections 3", [] { Number(kIdValueElections, 3); }, 294, "0"},
      {"status 7", [] { Number(kStatus, 7); }, 39, "2"},
      {"status 6: the filler", [] { Number(kStatus, 6); }, 39, "6"},
      {"Yukon First Nation 5", [] { Number(kIdValueProvResidence, 11); Number(kFirstNation, 5); }, 295, "11010"},
      {"Yukon First Nation 4", [] { Number(kIdValueProvResidence, 11); Number(kFirstNation, 4); }, 295, "00000"},
      {"First Nation outside Yukon", [] { Number(kIdValueProvResidence, 12); Number(kFirstNation, 5); }, 295, "00000"},
      {"Territories First Nation 14", [] { Number(kIdValueProvResidence, 12); Number(kFirstNation, 14); }, 300, "1"},
      {"Territories First Nation 2", [] { Number(kIdValueProvResidence, 12); Number(kFirstNation, 2); }, 300, "2"},
      {"Inuit 2", [] { Number(kIdValueProvResidence, 2); Number(kInuit, 2); }, 301, "1"},
      {"Inuit 1", [] { Number(kIdValueProvResidence, 2); Number(kInuit, 1); }, 301, "0"},
      {"no Current-Prov", [] {}, 302, "  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearPeople();
    EmptySlotRecord(barcode_);
    FilingChannel = 3;
    EditionCode = 0;
    c.setup();
    const std::string r = IdentRecord();
    ASSERT_EQ(r.size(), 307u);
    EXPECT_EQ(r.substr(c.offset, c.text.size()), c.text);
  }
  EditionCode = 0;
  // A statement-group count keeps its two digits.
  ClearPeople();
  EmptySlotRecord(barcode_);
  EXPECT_EQ(IdentRecord(150).substr(278, 2), "99");
}

TEST_F(FixedRecordTest, ItemsOfTheIdentificationRecord) {
  cFixedRecord r(barcode_, 0);
  r.WriteIdentRecord();
  r.PutAmountItem(150, 4500, false);
  r.PutAmountItem(150, 4500, true);
  r.PutAmountItem(150, -4500, false);  // a signed value keeps its mark
  r.PutAmountItem(1, 0, false);
  r.PutAmountItem(65535, 999999999999LL, false);
  r.PutTextItem(9001, "12345678901234567890123456789");   // 29 characters: written
  r.PutTextItem(9002, "123456789012345678901234567890");  // 30: not written
  r.PutTextItem(9003, "12-34&56\r\n\x01\x7F 7\xE9");        // the item grammar's bytes go
  r.PutTextItem(9004, nullptr);
  EXPECT_EQ(r.Items(), "1504500-150&4500-150&4500-10-65535999999999999-"
                       "900112345678901234567890123456789-"
                       "9003123456 7\xE9-");
  const std::string items = r.Items();
  r.Close();
  r.Release();
  const Decoded d = Decode(Data());
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.directory, (std::vector<uint16_t>{8}));
  ASSERT_EQ(d.records.size(), 1u);
  EXPECT_EQ(d.records[0].size(), 304u + 47 + 34 + 14 + 3);
  EXPECT_EQ(d.records[0].substr(304), items + "EOD");
}

// The length limit counts what is written: a text that loses its dashes
// to 25 characters is written; one that keeps 30 is not.
TEST_F(FixedRecordTest, TextLengthCountsWhatIsWritten) {
  cFixedRecord r(barcode_, 0);
  r.WriteIdentRecord();
  r.PutTextItem(7, "1234-5678-9012-3456-7890-1234-5");  // 26 digits after the dashes
  EXPECT_EQ(r.Items(), "71234567890123456789012345-");
  r.PutTextItem(8, "123456789012345678901234567890&");
  EXPECT_EQ(r.Items(), "71234567890123456789012345-");
}

// The identification record, the employment expenses and meals claims and a
// partnership slip: the third section is refused, its items skipped and the
// identification record kept whole.
TEST_F(FixedRecordTest, SectionsDirectoryAndTheThirdSection) {
  Text(kIdTextSin, "046 454 286");
  cFixedRecord r(barcode_, 2);
  r.WriteIdentRecord();
  r.PutAmountItem(150, 4500, false);
  r.Close();
  r.BeginRecord7(nullptr);
  r.PutAmountItem(9368, 1200, false);
  r.EndRecord();
  r.BeginRecord8(nullptr);
  r.EndRecord();
  const size_t logged = log_.Messages().size();
  r.BeginRecord7(nullptr);
  r.PutAmountItem(9999, 1, false);
  r.PutTextItem(9999, "x");
  r.EndRecord();
  EXPECT_EQ(log_.Messages().size(), logged + 1);
  EXPECT_EQ(log_.Messages().back(), "889");
  r.Release();

  const Decoded d = Decode(Data());
  ASSERT_EQ(d.error, "");
  ASSERT_EQ(d.records.size(), 3u);
  EXPECT_EQ(d.directory, (std::vector<uint16_t>{8, 8 + 315, 8 + 315 + 399}));
  EXPECT_EQ(d.records[0].substr(0, 6), "031501");
  EXPECT_EQ(d.records[0].substr(304), "1504500-EOD");

  // The common section layout: blanks, the zero ranges, the markers.
  std::string layout(387, ' ');
  for (auto [first, last] : {std::pair{90, 105}, {106, 123}, {125, 145}, {222, 236}, {297, 311}, {372, 386}}) {
    layout.replace(first, last - first + 1, last - first + 1, '0');
  }
  layout[124] = layout[146] = '0';
  std::string seven = layout;
  seven.replace(0, 24, "03990301" "7" "000000" "046454286");
  EXPECT_EQ(d.records[1], seven + "93681200-EOD");
  std::string eight = layout;
  eight.replace(0, 24, "03900302" "8" "000000" "046454286");
  EXPECT_EQ(d.records[2], eight + "EOD");
}

// A section begun before the identification record has nowhere to go in
// the directory.
TEST_F(FixedRecordTest, SectionWithoutIdentificationRecordIsRefused) {
  cFixedRecord r(barcode_, 0);
  EXPECT_FALSE(r.BeginSection('0', '0'));
  EXPECT_EQ(log_.Messages().back(), "889");
  r.PutAmountItem(1, 1, false);
  r.EndRecord();
  r.Release();
  EXPECT_EQ(Data(), "");
}

// A type-18 statement is written while the record is suspended: no section,
// no items; the next statement gets sequence 01.  A transmission with too
// many groups suspends them all: the identification record alone.
TEST_F(FixedRecordTest, Suspension) {
  const std::string stream = StreamBuilder()
                                 .Item(9998, "35")
                                 .Item(12002, "18")
                                 .Item(9999, "")
                                 .Item(9998, "35")
                                 .Item(12002, "1")
                                 .Item(9999, "")
                                 .Bytes();
  cClientDoc doc(stream.c_str(), static_cast<uint32_t>(stream.size()));
  {
    cFixedRecord r(barcode_, 2);
    r.WriteIdentRecord();
    r.Close();
    ASSERT_TRUE(doc.FindSection(35, kFindSectionFirst));
    r.SetSuspended(true);
    r.WriteStatementRecord(&doc, nullptr, nullptr, 1.0);
    r.PutAmountItem(8299, 100, false);
    r.SetSuspended(false);
    ASSERT_TRUE(doc.FindSection(35, 0));
    r.WriteStatementRecord(&doc, nullptr, nullptr, 1.0);
    r.PutAmountItem(8299, 200, false);
    r.EndRecord();
    r.Release();
    const Decoded d = Decode(Data());
    ASSERT_EQ(d.error, "");
    ASSERT_EQ(d.records.size(), 2u);
    EXPECT_EQ(d.records[1].substr(4, 5), "03012");
    EXPECT_EQ(d.records[1].substr(387), "8299200-EOD");
  }
  EmptySlotRecord(barcode_);
  {
    cFixedRecord r(barcode_, 5);
    r.WriteIdentRecord();
    r.Close();
    r.SetSuspended(true);
    for (int i = 0; i < 5; ++i) {
      r.BeginRecord7(nullptr);
      r.PutAmountItem(9368, 1, false);
      r.EndRecord();
    }
    r.SetSuspended(false);
    r.Release();
    const Decoded d = Decode(Data());
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.directory, (std::vector<uint16_t>{8}));
    EXPECT_EQ(d.records[0].substr(278, 2), "05");
  }
}

// A business statement's section record.
TEST_F(FixedRecordTest, BusinessStatementRecord) {
  Text(kIdTextSin, "046 454 286");
  Text(kIdTextPostCode, "K1A 0B1");
  const std::string stream = StreamBuilder()
                                 .Item(9998, "35")
                                 .Item(12002, "5")
                                 .Item(13635, "Green Acres Farm")
                                 .Item(14356, "1111")
                                 .Item(14624, "B*2")
                                 .Item(13611, "Rang 4 \xB4Nord")
                                 .Item(13614, "H2X 1Y4")
                                 .Item(13628, "12345")
                                 .Item(13629, "TS1")
                                 .Item(13529, "2")
                                 .Item(13529, "1")
                                 .Item(13617, "R123")
                                 .Item(13636, "100 1")
                                 .Item(13636, "40 4")
                                 .Item(13636, "120 1")
                                 .Item(12302, "50 Brown")
                                 .Item(9988, "105")
                                 .Item(13960, "Paul")
                                 .Item(11038, "130-692-544")  // a blank would end the value
                                 .Item(9989, "")
                                 .Item(12302, "100 White")
                                 .Item(9999, "")
                                 .Bytes();
  cClientDoc doc(stream.c_str(), static_cast<uint32_t>(stream.size()));
  ASSERT_TRUE(doc.FindSection(35, kFindSectionFirst));
  cFixedRecord r(barcode_, 1);
  r.WriteIdentRecord();
  r.Close();
  const DateValue open = DateValue::FromText("01-01-2005");
  const DateValue end = DateValue::FromText("31-12-2005");
  r.WriteStatementRecord(&doc, &open, &end, 0.5);
  r.EndRecord();
  r.Release();
  const Decoded d = Decode(Data());
  ASSERT_EQ(d.error, "");
  ASSERT_EQ(d.records.size(), 2u);
  const std::string s = d.records[1];
  ASSERT_EQ(s.size(), 390u);
  const struct {
    size_t offset;
    std::string text;
  } fields[] = {
      {0, "0390"},
      {4, "0301"},
      {8, "5"},  // type 5
      {9, "001111"},
      {15, "046454286"},
      {24, "Green Acres Farm              "},
      {54, "B 2-Rang 4  Nord              "},  // "*" and the acute accent are not address characters
      {84, "H2X1Y4"},
      {90, "20050101"},
      {98, "20051231"},
      {106, "000000120"},  // the later acres entry replaces the first
      {115, "000000098"},  // 40 hectares: 98.84 acres, truncated
      {124, "2"},
      {125, "000012345"},
      {134, "5000"},
      {138, "TS1     "},
      {146, "1"},  // the first First-Last entry is 2
      {147, "R123           "},
      {162, "Paul" + std::string(26, ' ') + "Brown" + std::string(25, ' ') + "130692544" + "500000"},
      {237, std::string(30, ' ') + "White" + std::string(25, ' ') + "000000000" + "000000"},
      {312, std::string(60, ' ') + "000000000000000"},
  };
  for (const auto& f : fields) {
    EXPECT_EQ(s.substr(f.offset, f.text.size()), f.text) << "offset " << f.offset;
  }
}

// Fillers of a business statement: a whole share, no postal code anywhere,
// a rental statement's default NAICS code.
TEST_F(FixedRecordTest, BusinessStatementFillers) {
  const std::string stream = StreamBuilder().Item(9998, "35").Item(12002, "7").Item(9999, "").Bytes();
  cClientDoc doc(stream.c_str(), static_cast<uint32_t>(stream.size()));
  ASSERT_TRUE(doc.FindSection(35, kFindSectionFirst));
  Text(kIdTextApartment, "3");
  Text(kIdTextStreet, "1 Elm");
  cFixedRecord r(barcode_, 1);
  r.WriteIdentRecord();
  r.Close();
  r.WriteStatementRecord(&doc, nullptr, nullptr, 1.0 - 1e-9);
  r.EndRecord();
  r.Release();
  const Decoded d = Decode(Data());
  ASSERT_EQ(d.error, "");
  const std::string s = d.records.at(1);
  EXPECT_EQ(s.substr(8, 7), "1531111");
  EXPECT_EQ(s.substr(15, 9), "000000000");
  EXPECT_EQ(s.substr(54, 6), "3-1 El");
  EXPECT_EQ(s.substr(84, 6), "      ");
  EXPECT_EQ(s.substr(90, 34), std::string(34, '0'));
  EXPECT_EQ(s.substr(124, 23), "1" + std::string(9, '0') + "0000" + "00000000" + "2");
  EXPECT_EQ(s.substr(147, 15), std::string(15, ' '));
}

// A statement built from a partnership slip.
TEST_F(FixedRecordTest, SlipStatementRecord) {
  Text(kIdTextSin, "046 454 286");
  const std::string stream = StreamBuilder()
                                 .Item(9998, "92")
                                 .Item(14357, "111110")
                                 .Item(12458, "Partners LLP")
                                 .Item(12478, "PIN770001")
                                 .Item(13254, "TS900001")
                                 .Item(14763, "RZ0001")
                                 .Item(9999, "")
                                 .Bytes();
  cClientDoc doc(stream.c_str(), static_cast<uint32_t>(stream.size()));
  ASSERT_TRUE(doc.FindSection(92, kFindSectionFirst));
  cFixedRecord r(barcode_, 2);
  r.WriteIdentRecord();
  r.Close();
  r.WriteSlipStatementRecord(&doc, 5, true, "01-01-2005", "31-12-2005", 0.5);
  r.EndRecord();
  r.WriteSlipStatementRecord(&doc, 6, false, "", "", 0.0);
  r.EndRecord();
  r.Release();
  const Decoded d = Decode(Data());
  ASSERT_EQ(d.error, "");
  ASSERT_EQ(d.records.size(), 3u);
  std::string expected(387, ' ');
  expected.replace(0, 54, "0390" "03" "01" "5" "111110" "046454286" "Partners LLP                  ");
  expected.replace(90, 34, "20050101" "20051231" + std::string(18, '0'));
  expected.replace(124, 38, "2" "PIN770001" "5000" "TS900001" "0" "RZ0001         ");
  for (auto [first, last] : {std::pair{222, 236}, {297, 311}, {372, 386}}) {
    expected.replace(first, last - first + 1, last - first + 1, '0');
  }
  EXPECT_EQ(d.records[1], expected + "EOD");
  const std::string& second = d.records[2];
  EXPECT_EQ(second.substr(6, 3), "020");  // type 6 gives code 0
  EXPECT_EQ(second.substr(90, 48), std::string(34, '0') + "1" + std::string(9, '0') + "0000");  // no PIN asked
}

// The partnership's filer identification number and the tax shelter number
// go into the slip's section only when well formed: one shorter than its 9
// or 8 characters (which refuses the slip's filing) leaves the zeros, a
// longer one gives its first characters.
TEST_F(FixedRecordTest, SlipIdentificationNumbersMustBeWellFormed) {
  Text(kIdTextSin, "046 454 286");
  struct Case {
    const char* pin;
    const char* shelter;
    const char* expected;  // offsets 125 to 145
  } cases[] = {
      {"PIN77", "TS9", "000000000" "0000" "00000000"},
      {"12345678", "1234567", "000000000" "0000" "00000000"},
      {"123456789012", "TS9000012", "123456789" "0000" "TS900001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pin);
    start_ = OutputSlots[barcode_].writePosition;
    const std::string stream = StreamBuilder()
                                   .Item(9998, "92")
                                   .Item(12458, "Partners LLP")
                                   .Item(12478, c.pin)
                                   .Item(13254, c.shelter)
                                   .Item(9999, "")
                                   .Bytes();
    cClientDoc doc(stream.c_str(), static_cast<uint32_t>(stream.size()));
    ASSERT_TRUE(doc.FindSection(92, kFindSectionFirst));
    cFixedRecord r(barcode_, 1);
    r.WriteIdentRecord();
    r.Close();
    r.WriteSlipStatementRecord(&doc, 1, true, "01-01-2005", "31-12-2005", 1.0);
    r.EndRecord();
    r.Release();
    const Decoded d = Decode(Data());
    ASSERT_EQ(d.error, "");
    ASSERT_EQ(d.records.size(), 2u);
    EXPECT_EQ(d.records[1].substr(125, 21), c.expected);
  }
}

// A record that outgrows four length digits drops the person's bar code:
// the slot is emptied, the stored record too, and nothing more is written.
TEST_F(FixedRecordTest, RecordOver9999CharactersDropsTheBarcode) {
  char seed[] = "an earlier bar code";
  uint32_t seedSize = sizeof seed;
  ASSERT_TRUE(AccessDB3(kFlatStore, 1015, seed, &seedSize, kClient, PlanNumber));
  ASSERT_NE(Stored(1015), "");
  cFixedRecord r(barcode_, 0);
  r.WriteIdentRecord();
  const std::string text(28, '7');
  int items = 0;
  while (!r.Dropped() && items < 400) {
    r.PutTextItem(100, text.c_str());  // 32 characters an item
    ++items;
  }
  EXPECT_TRUE(r.Dropped());
  EXPECT_EQ(items, (9999 - 304 - 3) / 32 + 1);
  EXPECT_EQ(log_.Messages().back(), "Barcode data dropped: record over 9999 characters");
  EXPECT_EQ(OutputSlots[barcode_].writePosition, kHeaderRoom);
  EXPECT_EQ(Stored(1015), "");
  r.PutAmountItem(1, 1, false);
  r.Close();
  r.BeginRecord7(nullptr);
  r.Release();
  EXPECT_EQ(Data(), "");
  EXPECT_EQ(OpenFixedRecord, nullptr);
}

// A record of exactly 9999 characters keeps its length.
TEST_F(FixedRecordTest, RecordOf9999Characters) {
  cFixedRecord r(barcode_, 0);
  r.WriteIdentRecord();
  // 9999 - 304 - 3 = 9692 characters of items: 302 items of 32 and one of 28.
  const std::string text(28, '7');
  for (int i = 0; i < 302; ++i) r.PutTextItem(100, text.c_str());
  r.PutTextItem(100, std::string(24, '7').c_str());
  r.Close();
  r.Release();
  ASSERT_FALSE(r.Dropped());
  const Decoded d = Decode(Data());
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.records[0].substr(0, 4), "9999");
}

// The buffer moves while the records grow: the lengths and the directory
// are written through the slot's current buffer.
TEST_F(FixedRecordTest, BufferThatMovesWhileWriting) {
  ClearOutputSlots();
  OpenSlots();
  SetAllocLimitForTesting(17000);
  barcode_ = OpenOutputSlot(kClient, kSlotBarcode, 1015);
  SetAllocLimitForTesting(0);
  SelectOutputSlot(EfileOutputSlot);
  ASSERT_GE(barcode_, 0);
  ASSERT_LT(OutputSlots[barcode_].capacity, 17000u);
  const uint8_t* first = OutputSlots[barcode_].buffer;
  cFixedRecord r(&OutputSlots[barcode_].buffer, &OutputSlots[barcode_].writePosition,
                 OutputSlots[barcode_].capacity, 2);
  r.WriteIdentRecord();
  const std::string text(28, '1');
  for (int i = 0; i < 250; ++i) r.PutTextItem(100, text.c_str());
  r.Close();
  r.BeginRecord7(nullptr);
  for (int i = 0; i < 250; ++i) r.PutTextItem(200, text.c_str());
  r.EndRecord();
  r.BeginRecord8(nullptr);
  r.EndRecord();
  r.Release();
  EXPECT_NE(OutputSlots[barcode_].buffer, first);
  const Decoded d = Decode(Data());
  ASSERT_EQ(d.error, "");
  ASSERT_EQ(d.records.size(), 3u);
  EXPECT_EQ(d.records[0].size(), 304u + 250 * 32 + 3);
  EXPECT_EQ(d.records[1].size(), 387u + 250 * 32 + 3);
}

// A second record while one is open replaces it with internal error 888; the
// first one's end leaves the second open.  Addresses of no slot write nothing.
TEST_F(FixedRecordTest, SecondRecordAndForeignAddresses) {
  auto first = std::make_unique<cFixedRecord>(barcode_, 0);
  cFixedRecord second(barcode_, 0);
  EXPECT_EQ(log_.Messages().back(), "888");
  EXPECT_EQ(OpenFixedRecord, &second);
  first.reset();
  EXPECT_EQ(OpenFixedRecord, &second);
  second.Release();
  EXPECT_EQ(OpenFixedRecord, nullptr);

  uint8_t* buffer = nullptr;
  uint32_t position = 0;
  cFixedRecord stray(&buffer, &position, 100, 0);
  stray.WriteIdentRecord();
  stray.PutAmountItem(1, 1, false);
  stray.Close();
  stray.Release();
  EXPECT_EQ(position, 0u);
  EXPECT_EQ(Data(), "");
}

}  // namespace
}  // namespace efiletest
