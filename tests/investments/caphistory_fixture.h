// What the tests of the capital gains history, reserves and emigrant pages
// share: the pages a writer produced, decoded, and the section counts the
// input loading would keep.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "person/personslots.h"
#include "tests/output/output_fixture.h"

namespace caphistorytest {

// A section-132 record of kind with its items.
inline std::string Hist(int kind, const std::string& items) {
  return testsupport::StreamItem(9998, "132") + testsupport::StreamItem(14139, std::to_string(kind)) + items +
         testsupport::StreamItem(9999, "");
}
// An amount entry with its year code.
inline std::string Entry(uint16_t var, const char* amount, int code) {
  return testsupport::StreamItem(var, std::string(amount) + " " + std::to_string(code));
}
inline std::string Amount(const char* amount, int code) { return Entry(14141, amount, code); }
inline std::string Exemption(const char* amount, int code) { return Entry(14142, amount, code); }

struct Page {
  std::map<uint16_t, int64_t> amounts;
  std::vector<std::pair<uint16_t, std::string>> texts;
  std::vector<uint16_t> groups;
  std::vector<uint16_t> amountOrder;  // the amount fields, in writing order
  std::map<uint16_t, int32_t> numbers;  // the small numbers
};

// The pages of bytes by page code ("(open page)" for records before any).
inline std::map<std::string, Page> Pages(const std::string& bytes) {
  std::string error;
  std::map<std::string, Page> pages;
  std::string current = "(open page)";
  for (const auto& r : testsupport::DecodeRecords(bytes, &error)) {
    if (r.tag == kTagPageStart) current = r.page;
    Page& p = pages[current];
    if (r.tag == kTagAmount32 || r.tag == kTagAmount64) {
      p.amounts[r.field] = r.amount;
      p.amountOrder.push_back(r.field);
    }
    if (r.tag == kTagText) p.texts.emplace_back(r.field, r.text);
    if (r.tag == kTagGroupStart) p.groups.push_back(r.number);
    if (r.tag == kTagSmallNumber) p.numbers[r.field] = r.number;
  }
  EXPECT_EQ(error, "");
  return pages;
}

// The input loading counts each section's instances; the reader looks only
// for sections that have some.
inline void CountSections(PersonRecord& p, const std::string& stream) {
  for (int section : {25, 35, 40, 132, 133, 161}) {
    const std::string start = testsupport::StreamItem(9998, std::to_string(section));
    uint8_t n = 0;
    for (size_t at = 0; (at = stream.find(start, at)) != std::string::npos; at += start.size()) ++n;
    p.sectionCounts[section] = n;
  }
}

}  // namespace caphistorytest
