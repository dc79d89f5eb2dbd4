// A single person in slot 0 for the tests of the federal return's steps:
// the year's figures of 2005, an applicant of 40 living in the province
// given, and nothing else in either slot.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "calc/rounds.h"
#include "common/yearparams.h"
#include "person/personslots.h"
#include "tests/support/person_data.h"

class FederalPersonTest : public ::testing::Test {
 protected:
  explicit FederalPersonTest(uint32_t province) : province_(province) {}

  void SetUp() override {
    InitYearParameters(2005);
    Clear();
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = province_;
    PersonSlots[0].personType = kPersonApplicant;
    PersonSlots[0].age = 40;
    SelectPerson(0);
  }
  void TearDown() override { Clear(); }
  void Clear() {
    testsupport::ReleasePersonData(0);
    std::memset(&PersonSlots[0], 0, sizeof(PersonRecord));
    std::memset(&PersonSlots[1], 0, sizeof(PersonRecord));
    CoupleFlag = 0;
    LastPass = 0;
    ReturnJurisdiction = 0;
  }
  // The person's client data: overrides and sections.
  void GiveData(const std::string& items) { testsupport::GivePersonData(0, items); }
  int64_t& R(int entry) { return CurResults[entry]; }

 private:
  uint32_t province_;
};
