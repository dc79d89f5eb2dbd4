// Client data for a person slot in tests that call the calculation
// directly: the slot's family entry gets a stream of a person header and
// the given items, and the user's line overrides among them are read.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "clientdata/family.h"
#include "clientdata/lineoverride.h"
#include "person/memberblock.h"
#include "person/personslots.h"
#include "tests/support/stream_builder.h"

namespace testsupport {

// Gives slot (0 or 1) the items as its client data, reads its line
// overrides and leaves the slot selected.
inline void GivePersonData(int32_t slot, const std::string& items) {
  PersDBRec& entry = FamilyTable[slot];
  std::free(entry.stream);
  entry = PersDBRec{};
  SetEntryStream(entry, StreamItem(100, "1") + items);
  PersonSlots[slot].pPersDBRec = &entry;
  SelectPerson(slot);
  SetupLineOV(slot, 1);
}

// The client data of a complete identification that the input checks read
// from the stream of a person who files a return: the province of residence
// (703) and the answer to the GST/HST credit question, an optimiser record
// (section 149: Optimize 14259 item 26, Control.op 14260 code 45, the credit
// not asked for).
inline std::string IdentificationItems(uint32_t province = 6) {
  return StreamItem(703, std::to_string(province)) + StreamItem(9998, "149") + StreamItem(14259, "26") +
         StreamItem(14260, "45") + StreamItem(9999, "");
}

// Gives the record of a person who files a return (applicant or spouse by
// its person type) what the input loading takes from a complete
// identification: born 14-03-1965 (40 at the end of 2005), a valid SIN,
// names, a marital status (1 single, 2 married), English, with income, an
// address in Ottawa, Ontario, resident of province.  The client data must
// hold IdentificationItems(province) too.  A test may change any of it
// afterwards.
inline void GiveIdentification(PersonRecord& p, uint32_t province = 6, uint32_t maritalStatus = 1) {
  constexpr int kIdValueMaritalStatus = 49;  // Status (701)
  const bool spouse = p.personType == kPersonSpouse;
  const auto text = [&p](int slot, const char* value) {
    p.IdTexts[slot] = value;
    p.idTextLengths[slot] = static_cast<uint32_t>(std::strlen(value));
  };
  text(kIdTextFirstName, spouse ? "Julie" : "Marc");
  text(kIdTextLastName, spouse ? "Roy" : "Tremblay");
  text(kIdTextSin, spouse ? "123 456 782" : "130 692 544");
  text(kIdTextBirthDate, "14-03-1965");
  text(kIdTextStreet, "125 Rideau St");
  text(kIdTextCity, "Ottawa");
  text(kIdTextPostCode, "K1N 5X1");
  p.IdNumbers[kIdValueRelation] = spouse ? 2 : 1;
  p.IdNumbers[kIdValueMaritalStatus] = maritalStatus;
  p.IdNumbers[kIdValueLanguage] = 1;
  p.IdNumbers[kIdValueNoIncome] = 2;
  p.IdNumbers[kIdValueProvince] = 6;
  p.IdNumbers[kIdValueProvResidence] = province;
  p.GstCreditChoice = 2;  // the answer of IdentificationItems: the credit not asked for
}

// Releases what GivePersonData gave the slot: its overrides and stream.
inline void ReleasePersonData(int32_t slot) {
  SetupLineOV(slot, 0);
  std::free(FamilyTable[slot].stream);
  FamilyTable[slot] = PersDBRec{};
}

// A dependant's member block as the tests of the family steps start it:
// no shares and no amounts given between the spouses (the -1 markers), full
// residence.  The caller clears the block first.
inline void MarkNoSharesGiven(MemberBlock& b) {
  b.SharePair1[0] = b.SharePair1[1] = -1.0;
  b.SharePair2[0] = b.SharePair2[1] = -1.0;
  b.AmountPair1[0] = b.AmountPair1[1] = -1;
  b.AmountPair3[0] = b.AmountPair3[1] = -1;
  b.ResidenceFactor = 1.0;
}

}  // namespace testsupport
