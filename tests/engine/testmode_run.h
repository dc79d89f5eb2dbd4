// Families through the real engine in its test mode: the family's members
// are stored as markup, the engine runs on them with federal e-filing set
// up (test transmissions on channel 1), and the tests read the filers'
// federal transmissions and print queues back from the store.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "clientdata/flataccess.h"
#include "common/enginefile.h"
#include "output/pagewriter.h"
#include "tests/engine/family_store.h"
#include "tests/output/efile/x12_checker.h"
#include "tests/support/engine_harness.h"
#include "tests/support/printrecord_decoder.h"
#include "tests/support/test_support.h"

namespace testmoderun {

inline constexpr size_t kHeaderSize = 100;  // the print header in front of a stored record

inline bool IsDigits(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// The setup of federal test transmissions on channel, with the setup flags
// given.
inline void SetFederalEfiling(setupblock::Builder& b, const char* setupFlags, int channel) {
  ASSERT_TRUE(b.Set("SetupFlags", setupFlags));
  ASSERT_TRUE(b.Set("EfileChannel", std::to_string(channel)));
  ASSERT_TRUE(b.Set("TestTransmission", "T"));
  ASSERT_TRUE(b.Set("FederalEfileSetUp", "1"));
  ASSERT_TRUE(b.Set("DefaultFederalFiling", "1"));
  ASSERT_TRUE(b.Set("FederalTransmitterId", "FT001"));
  ASSERT_TRUE(b.Set("SecondFederalId", "SF002"));
  ASSERT_TRUE(b.Set("ThirdFederalId", "TF000003"));
  ASSERT_TRUE(b.Set("FilerNumberText", "00123"));
}

// Stores members 1 to members of tests/fixtures/<folder> (member1.markup
// ...) in the store of storeDir under their member numbers.
inline void LoadMembers(const std::string& storeDir, const std::string& folder, int members, uint32_t plan = 0) {
  familystore::Store store(storeDir);
  for (int member = 1; member <= members; ++member) {
    const std::string path = std::string(FIXTURES_DIR) + "/" + folder + "/member" + std::to_string(member) + ".markup";
    const std::string markup = testsupport::ReadFileBytes(path);
    ASSERT_FALSE(markup.empty()) << path;
    store.PutMember(static_cast<uint32_t>(member), plan, markup);
  }
}

// Expects each line of expected in lines (a line left out reads as ""); who
// names the filer in the failure message.
inline void ExpectLines(const std::map<std::string, std::string>& lines,
                        const std::map<std::string, std::string>& expected, const char* who) {
  for (const auto& [line, value] : expected) {
    const auto it = lines.find(line);
    EXPECT_EQ(it == lines.end() ? "" : it->second, value) << who << ", line " << line;
  }
}

class TestModeRun : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(dir_.path() + "/log"); }

  // Test transmissions of federal returns on channel 1.
  void WriteSetup() {
    setupblock::Builder b = testsupport::ServerSetup(dir_.path());
    SetFederalEfiling(b, "1", 1);
    ASSERT_TRUE(b.WriteFile(dir_.File("ZK#SETUP")));
  }

  // Test transmissions of both returns on channel 1.
  void WriteQuebecSetup() {
    setupblock::Builder b = testsupport::ServerSetup(dir_.path());
    SetFederalEfiling(b, "129", 1);  // e-filing offered, Quebec filing too
    ASSERT_TRUE(b.Set("QuebecEfileSetUp", "1"));
    ASSERT_TRUE(b.Set("DefaultQuebecFiling", "1"));
    ASSERT_TRUE(b.Set("QuebecSenderId", "QS0004"));
    ASSERT_TRUE(b.Set("SecondQuebecId", "QC0005"));
    ASSERT_TRUE(b.WriteFile(dir_.File("ZK#SETUP")));
  }

  // Members 1 to members of tests/fixtures/<folder>, stored under their
  // member numbers.
  void LoadMembers(const std::string& folder, int members) {
    testmoderun::LoadMembers(dir_.path(), folder, members, plan_);
  }

  // Runs the engine in test mode on the family given (applicant, spouse or
  // "0" for none, dependants), on a day when the 2005 filing is open (now,
  // the engine's clock, by default 1 March 2006).
  int Run(const std::vector<std::string>& members, const std::string& now = "2006-03-01T10:00:07") {
    testsupport::EngineProcess engine(work_.path());
    std::string mode = "TEST";
    if (plan_ != 0) mode += static_cast<char>('A' + plan_ - 1);
    std::vector<std::string> args = {mode, dir_.path()};
    args.insert(args.end(), members.begin(), members.end());
    EXPECT_TRUE(engine.StartArgs(args, {{"CALCENGINE_NOW", now}}));
    const int code = engine.WaitExit(30000);
    const std::string err = engine.StdErr();
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
    EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
    return code;
  }

  std::string Stored(int32_t fileId, uint32_t key) {
    familystore::Store store(dir_.path());
    return store.Get(FlatFileNumber(fileId), key, plan_);
  }

  // The numeric TIA amounts of member's federal transmission by line, and
  // the net income (SNI).  A return that may not be e-filed is written
  // without its envelope: enveloped false reads it all the same.
  std::map<std::string, std::string> TransmittedLines(uint32_t member, bool enveloped = true) {
    std::map<std::string, std::string> lines;
    const std::string efile = Stored(kFileFederalEfile, member);
    EXPECT_GT(efile.size(), kHeaderSize) << "the federal e-file record of member " << member << " is stored";
    if (efile.size() <= kHeaderSize) return lines;
    const x12check::Interchange x = x12check::CheckBare(efile.substr(kHeaderSize));
    if (enveloped) {
      EXPECT_TRUE(x.ok()) << x.error;
    }
    for (const auto& s : x.segments) {
      const std::string code = x12check::Element(s, 1);
      if (s[0] != "TIA" || (!IsDigits(code) && code != "SNI")) continue;
      const std::string value = x12check::Element(s, 2).empty() ? x12check::Element(s, 3) : x12check::Element(s, 2);
      lines[code] = value;
    }
    return lines;
  }

  // The texts of page code of member's printed return, by field.
  std::map<uint16_t, std::string> PageTexts(uint32_t member, const std::string& code) {
    familystore::Store store(dir_.path());
    const testsupport::DecodedQueue q = testsupport::DecodeStoredPrintQueue(member, plan_);
    EXPECT_TRUE(q.ok()) << q.Error();
    std::map<uint16_t, std::string> texts;
    bool inPage = false;
    for (const auto& r : q.records) {
      if (!r.page.empty()) inPage = r.page == code;
      else if (inPage && r.field != 0 && !r.text.empty()) texts[r.field] = r.text;
    }
    return texts;
  }

  // The amounts of page code of member's printed return, by field.
  std::map<uint16_t, int64_t> PageAmounts(uint32_t member, const std::string& code) {
    familystore::Store store(dir_.path());
    const testsupport::DecodedQueue q = testsupport::DecodeStoredPrintQueue(member, plan_);
    EXPECT_TRUE(q.ok()) << q.Error();
    std::map<uint16_t, int64_t> amounts;
    bool inPage = false;
    for (const auto& r : q.records) {
      if (!r.page.empty()) inPage = r.page == code;
      else if (inPage && r.field != 0) amounts[r.field] = r.amount;
    }
    return amounts;
  }

  // The amount of entry in a results page read by ResultsPage (0 when the
  // page does not list it).
  static int64_t At(const std::map<int, int64_t>& results, int entry) {
    const auto it = results.find(entry);
    return it == results.end() ? 0 : it->second;
  }

  // The results block of member as page "T99" lists it: entry and amount.
  std::map<int, int64_t> ResultsPage(uint32_t member) {
    familystore::Store store(dir_.path());
    const testsupport::DecodedQueue q = testsupport::DecodeStoredPrintQueue(member, plan_);
    EXPECT_TRUE(q.ok()) << q.Error();
    std::map<int, int64_t> results;
    std::map<uint16_t, int> entryByColumn;
    bool inPage = false;
    for (const auto& r : q.records) {
      if (!r.page.empty()) inPage = r.page == "T99";
      if (!inPage) continue;
      if (r.tag == kTagSmallNumber && r.field >= 1 && r.field <= 6) entryByColumn[r.field] = r.number;
      if ((r.tag == kTagAmount32 || r.tag == kTagAmount64) && r.field >= 11 && r.field <= 16)
        results[entryByColumn[static_cast<uint16_t>(r.field - 10)]] = r.amount;
    }
    return results;
  }

  testsupport::TempDir work_;  // the engine's current folder
  testsupport::TempDir dir_;   // the store and the setup file
  uint32_t plan_ = 0;          // 0, or the plan 1 to 6 of the letters A to F
};

}  // namespace testmoderun
