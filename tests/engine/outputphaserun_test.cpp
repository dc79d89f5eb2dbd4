// The output phase of a couple with a child through the real engine, with
// test transmissions of the federal returns on channel 1: the spouse's
// result variables are those of its own decided returns, a dependant
// without a return of its own keeps only its identification page, and the
// GST/HST credit answer of the optimiser record reaches the transmission
// and the bar-code record.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "clientdata/flataccess.h"
#include "output/printrecord_reader.h"
#include "tests/engine/family_store.h"
#include "tests/engine/testmode_run.h"
#include "tests/output/efile/x12_checker.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/test_support.h"

namespace {

constexpr size_t kGstOffset = 268;  // the GST/HST credit byte of the identification record

class OutputPhaseRunTest : public testmoderun::TestModeRun {
 protected:
  std::set<std::string> Pages(uint32_t member) {
    familystore::Store store(dir_.path());  // the store the decoder reads
    const testsupport::DecodedQueue q = testsupport::DecodeStoredPrintQueue(member, static_cast<int32_t>(plan_));
    EXPECT_TRUE(q.ok()) << q.Error();
    std::set<std::string> pages;
    for (const auto& r : q.records)
      if (!r.page.empty()) pages.insert(r.page);
    return pages;
  }

  // The variables of member as the flatdata tool lists them.
  std::string Vars(uint32_t member) {
    const testsupport::ProgramResult r =
        testsupport::RunProgram(FLATDATA_PATH, {dir_.path(), "vars", std::to_string(member), "0"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
  }

  // The federal e-filing state the print header of a stored record carries.
  static int HeaderFederalState(const std::string& record) {
    PrintHeaderFields h{};
    if (!ReadPrintHeader(reinterpret_cast<const uint8_t*>(record.data()), static_cast<uint32_t>(record.size()), &h))
      return -1;
    return h.federalEfileState;
  }

  // The element of TIA code in member's federal transmission ("" when the
  // segment is not there).
  std::string TiaOf(uint32_t member, const std::string& code) {
    const std::string efile = Stored(kFileFederalEfile, member);
    if (efile.size() <= testmoderun::kHeaderSize) return "";
    const x12check::Interchange x = x12check::CheckBare(efile.substr(testmoderun::kHeaderSize));
    for (const auto& s : x.segments)
      if (x12check::Element(s, 0) == "TIA" && x12check::Element(s, 1) == code) return x12check::Element(s, 3);
    return "";
  }

  // The GST/HST credit byte of member's bar-code identification record (the
  // first record the directory names).
  std::string BarcodeGst(uint32_t member) {
    const std::string barcode = Stored(kFileFederalBarcode, member);
    if (barcode.size() < testmoderun::kHeaderSize + 2) return "";
    const std::string data = barcode.substr(testmoderun::kHeaderSize);
    const size_t first = static_cast<uint8_t>(data[0]) | static_cast<size_t>(static_cast<uint8_t>(data[1])) << 8;
    if (first + kGstOffset >= data.size()) return "";
    return data.substr(first + kGstOffset, 1);
  }
};

// The couple of Ontario and their son of 4 (tests/fixtures/couplepages):
// both spouses' federal returns are due (the applicant's tax deducted,
// the spouse's child care claim) and transmitted.  Each member's stored
// federal record says "written" (1) in its header, and so does each one's
// "netf_f": 4, the transmission written, for the spouse as well, whose
// variables are stored once its own returns are decided.  The son has no
// return: his print queue keeps the identification page F99 alone, without
// the checklist N22.  The applicant's optimiser record answers the GST/HST
// credit question with control 44 (apply), the spouse's with 45 (decline):
// TIA GST "1" and "2", and the same at offset 268 of each bar-code
// identification record; no input check refuses them.
TEST_F(OutputPhaseRunTest, TheSpousesVariablesFollowItsOwnReturns) {
  WriteSetup();
  LoadMembers("couplepages", 3);
  ASSERT_EQ(Run({"1", "2", "3"}), 0);

  for (uint32_t member : {1u, 2u}) {
    SCOPED_TRACE(member);
    const std::string efile = Stored(kFileFederalEfile, member);
    ASSERT_GT(efile.size(), testmoderun::kHeaderSize);
    EXPECT_EQ(HeaderFederalState(efile), 1);
    const std::string vars = Vars(member);
    EXPECT_NE(vars.find("netf_f=4\n"), std::string::npos) << vars;
  }

  const std::set<std::string> child = Pages(3);
  EXPECT_EQ(child, std::set<std::string>{"F99"});
  EXPECT_FALSE(Pages(1).empty());
  EXPECT_TRUE(Pages(1).count("N22"));

  EXPECT_EQ(TiaOf(1, "GST"), "1");
  EXPECT_EQ(TiaOf(2, "GST"), "2");
  EXPECT_EQ(BarcodeGst(1), "1");
  EXPECT_EQ(BarcodeGst(2), "2");
}

}  // namespace
