// What a test-mode run leaves for the web server: the errors and warnings
// page under key 1, a results analysis page for every computed member and
// five result variables per member, read back from the store the engine
// wrote (the variables through the flatdata tool) and the pages through the
// page checker.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "clientdata/flataccess.h"
#include "tests/engine/family_store.h"
#include "tests/output/web/page_checker.h"
#include "tests/support/engine_harness.h"
#include "tests/support/test_support.h"

using testsupport::EngineProcess;

namespace {

class WebPagesRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_.path() + "/log");
    ASSERT_TRUE(testsupport::ServerSetup(dir_.path()).WriteFile(dir_.File("ZK#SETUP")));
  }

  // Loads members 1, 2, 3 of a fixture family into the store of plan 0.
  void LoadFamily(const std::string& folder) {
    familystore::Store store(dir_.path());
    for (int member = 1; member <= 3; ++member) {
      const std::string path =
          std::string(FIXTURES_DIR) + "/" + folder + "/member" + std::to_string(member) + ".markup";
      const std::string markup = testsupport::ReadFileBytes(path);
      ASSERT_FALSE(markup.empty()) << path;
      store.PutMember(static_cast<uint32_t>(member), 0, markup);
    }
  }

  // Runs the engine in test mode on applicant 1, spouse 2 and dependant 3.
  int Run() {
    EngineProcess engine(work_.path());
    EXPECT_TRUE(engine.StartArgs({"TEST", dir_.path(), "1", "2", "3"}));
    const int code = engine.WaitExit();
    const std::string err = engine.StdErr();
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
    EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
    return code;
  }

  std::string Page(int32_t fileId, uint32_t key) {
    familystore::Store store(dir_.path());
    return pagecheck::PageText(store.Get(FlatFileNumber(fileId), key, 0));
  }

  // The variables of member key as the flatdata tool lists them.
  std::string Vars(uint32_t key) {
    const testsupport::ProgramResult r =
        testsupport::RunProgram(FLATDATA_PATH, {dir_.path(), "vars", std::to_string(key), "0"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
  }

  testsupport::TempDir work_;
  testsupport::TempDir dir_;
};

TEST_F(WebPagesRunTest, TheSampleFamilyLeavesItsPagesAndVariables) {
  LoadFamily("sample/family1");
  ASSERT_EQ(Run(), 0);

  const std::string errWarn = Page(kFileErrorsPage, 1);
  ASSERT_FALSE(errWarn.empty()) << "the errors and warnings page is stored under key 1";
  EXPECT_EQ(errWarn.rfind("~VRESINTRO~/V", 0), 0u) << errWarn;
  EXPECT_TRUE(pagecheck::CheckPage(errWarn).ok()) << pagecheck::CheckPage(errWarn).Errors();

  const char* names[] = {"Marc Tremblay", "Julie Roy", "L\xE9" "a Tremblay"};
  for (uint32_t member = 1; member <= 3; ++member) {
    SCOPED_TRACE(member);
    const std::string page = Page(kFileResultsPage, member);
    ASSERT_FALSE(page.empty());
    const pagecheck::PageCheck check = pagecheck::CheckPage(page);
    EXPECT_TRUE(check.ok()) << check.Errors();
    EXPECT_EQ(page.rfind("~VRESFED~URxxx~/U~YF~KRES_N1~D<b>" + std::string(names[member - 1]) + "</b>~/K", 0), 0u)
        << page;
    EXPECT_NE(page.find("~VRESANA~URxxx~/U~YK"), std::string::npos);
    // The applicant's refund of the tax deducted on his slip makes his
    // return due (2); the spouse's business statement makes hers due (2);
    // the dependant, without income, needs no federal return (1): its member
    // block keeps the note of its own run.
    // Only the applicant's total income, his slip's 52,340.00, is above the
    // 25,000.00 that sets "brad".
    const char* netfF[] = {"2", "2", "1"};
    const char* brad[] = {"1", "0", "0"};
    EXPECT_EQ(Vars(member), std::string("rese=0\nresw=0\nbrad=") + brad[member - 1] + "\nnetf_f=" +
                                netfF[member - 1] + "\nnetf_q=1\n");
  }
  EXPECT_TRUE(Page(kFileResultsPage, 4).empty());
  EXPECT_EQ(Vars(4), "");
}

TEST_F(WebPagesRunTest, HostileNamesReachThePagesAsPlainText) {
  // The applicant's last name asks for the first set of test warnings.
  LoadFamily("hostile");
  ASSERT_EQ(Run(), 0);
  const std::string applicant = "<script>alert('x')</script> O'Brien & \"Co\" %s</b> tuhgpzpajmky warn1";
  const std::string spouse = "'><img src=x onerror=alert(1)> \"><i>Roy</i>";
  const std::string child = "<b>Kid</b> %i &amp; O'Brien & \"Co\" %s</b>";

  const std::string errWarn = Page(kFileErrorsPage, 1);
  pagecheck::PageCheck check = pagecheck::CheckPage(errWarn);
  EXPECT_TRUE(check.ok()) << check.Errors() << errWarn;
  EXPECT_NE(check.text.find("These warning notes relate to " + applicant + "."), std::string::npos) << check.text;
  // The family has no income, so no tax, but the applicant claims the
  // Ontario property and sales tax credit (line 479) for the couple: 100.00
  // for herself, 100.00 for the spouse and 50.00 for the child of 4, no
  // rent or property tax, family income 0 so no reduction: 250.00, the
  // family's refund, which opens the page.
  EXPECT_NE(check.text.find("Your net refund is . . . $ 250.00."), std::string::npos) << check.text;
  EXPECT_EQ(check.numbers.size(), 3u) << "the refund, the heading and the applicant's table";
  size_t rows = 0;
  for (size_t at = errWarn.find("class=rsMes>[ "); at != std::string::npos; at = errWarn.find("class=rsMes>[ ", at + 1))
    ++rows;
  EXPECT_EQ(rows, 28u) << "warnings 0 to 27, numbered";

  const std::string shown[] = {applicant + spouse, spouse + applicant, child};
  for (uint32_t member = 1; member <= 3; ++member) {
    SCOPED_TRACE(member);
    const std::string page = Page(kFileResultsPage, member);
    check = pagecheck::CheckPage(page);
    EXPECT_TRUE(check.ok()) << check.Errors() << page;
    EXPECT_EQ(check.text.rfind(shown[member - 1], 0), 0u) << "the name line: " << check.text;
    EXPECT_EQ(Vars(member).rfind("rese=0\nresw=28\n", 0), 0u) << Vars(member);
  }
}

}  // namespace
