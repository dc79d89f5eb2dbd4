// What the tests of the web result pages share: a family of an applicant
// (member 7), a spouse (member 8) and up to four dependants' member blocks
// (members 21 to 24) with their names, the engine-wide values the pages
// read under the test's control, and the stored pages read back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "calc/checkinput.h"
#include "clientdata/family.h"
#include "clientdata/flataccess.h"
#include "common/settings.h"
#include "output/web/messagetables.h"
#include "person/familystate.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "tests/output/web/page_checker.h"
#include "tests/output/web/web_fixture.h"

namespace webtest {

inline constexpr uint32_t kFirstDependant = 21;
inline constexpr int kMaxTestDependants = 4;

class WebPagesTest : public WebTextTest {
 protected:
  void SetUp() override {
    WebTextTest::SetUp();
    Name(0, "Marc", "Tremblay");
    Name(1, "Julie", "Roy");
    PersonSlots[0].personType = kPersonApplicant;
    PersonSlots[1].personType = kPersonSpouse;
    std::memset(blocks_, 0, sizeof blocks_);
    DiagnosticMode = 0;
    TestTransmission = 0;
    EfileChannel = 1;
    ErrorsFlag = false;
    MemberBlocks = nullptr;
    MemberCount = 0;
    DependantCount = 0;
    PreparerFlag = false;
    std::strcpy(RunTimeText, "09:05:07");
    std::strcpy(VersionText, "2005.1");
    std::strcpy(FilerNumberText, "12345");
  }
  void TearDown() override {
    DiagnosticMode = 0;
    TestTransmission = 0;
    ErrorsFlag = false;
    MemberBlocks = nullptr;
    MemberCount = 0;
    DependantCount = 0;
    PreparerFlag = false;
    EditionCode = 0;
    WebTextTest::TearDown();
  }

  // The names of person slot s, as the person loading leaves them.
  static void Name(int s, const char* first, const char* last) {
    PersonRecord& p = PersonSlots[s];
    p.IdTexts[kIdTextFirstName] = first;
    p.IdTexts[kIdTextLastName] = last;
    std::snprintf(p.displayNames[kDisplayNameFirstLast], kDisplayNameSize, "%s %s", first, last);
    std::snprintf(p.displayNames[kDisplayNameLastFirst], kDisplayNameSize, "%s, %s", last, first);
  }

  // n dependants computed, members 21 onward, named first and last (the
  // same for all; the member number tells them apart).
  void UseDependants(int n, const char* first = "Lea", const char* last = "Tremblay") {
    for (int k = 0; k < n && k < kMaxTestDependants; ++k) {
      blocks_[k].memberId = kFirstDependant + static_cast<uint32_t>(k);
      // The fields hold 31 characters, with no NUL when they are full.
      std::memcpy(blocks_[k].firstName, first, std::min<size_t>(std::strlen(first), kMemberNameSize));
      std::memcpy(blocks_[k].lastName, last, std::min<size_t>(std::strlen(last), kMemberNameSize));
    }
    MemberBlocks = blocks_;
    MemberCount = n;
    DependantCount = static_cast<uint32_t>(n);
  }

  std::string ErrWarnPage() { return pagecheck::PageText(Stored(kFileErrorsPage, 1)); }
  std::string ResultsPage(uint32_t key = outputtest::kClient) {
    return pagecheck::PageText(Stored(kFileResultsPage, key));
  }

  // A message row as the page shows it.
  static std::string Row(const std::string& text, int number = -1) {
    std::string row =
        "<tr><td valign=top width=16><br><img class=rsicon src='../pic/2/arbul.gif'></td><td class=rsMes>";
    if (number >= 0) row += "[ " + std::to_string(number) + " ] ";
    return row + text + "</td></tr>";
  }

  static size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
  }

  MemberBlock blocks_[kMaxTestDependants];
};

}  // namespace webtest
