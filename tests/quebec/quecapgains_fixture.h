// A Quebec filer of tax year 2005 for the tests of the Quebec capital gains
// schedules: slot 0 reset as the round leaves it, with client data that
// holds only the user's line overrides given.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "clientdata/personstate.h"
#include "common/settings.h"
#include "common/yearparams.h"
#include "person/personslots.h"
#include "person/resultlines.h"
#include "tests/support/person_data.h"
#include "tests/support/stream_builder.h"

class QueCapGainsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedYear_ = TaxYear;
    Reset();
  }
  void TearDown() override {
    testsupport::ReleasePersonData(0);
    ResetPersonSlot(0);
    ReturnJurisdiction = 0;
    TaxYear = savedYear_;
    SelectPerson(0);
  }
  // A fresh person whose client data holds items (overrides).
  void Reset(const std::string& items = "") {
    TaxYear = 2005;
    InitYearParameters(2005);
    testsupport::ReleasePersonData(0);
    ResetPersonSlot(0);
    PersonSlots[0].IdNumbers[kIdValueProvResidence] = 1;  // Quebec
    PersonSlots[0].printQueueSlot = -1;
    PersonSlots[0].QuebecReturn = 1;
    SelectPerson(0);
    ResetReturnLines();
    ReturnJurisdiction = 1;
    testsupport::GivePersonData(0, items);
  }
  // An override item: a positive key replaces the line, a negative one adds.
  static std::string Override(const char* amount, int key) {
    return testsupport::StreamItem(14208, std::string(amount) + " " + std::to_string(key));
  }
  static PersonRecord& P() { return PersonSlots[0]; }
  static int64_t& R(int entry) { return PersonSlots[0].results[entry]; }
  static int64_t& Line27000(int line) { return PersonSlots[0].QueCapGainLines[line]; }
  static double& Year2000Rate() { return PersonSlots[0].capitalGainsInclusion[kYear2000RateQuebec]; }

 private:
  int32_t savedYear_ = 0;
};
