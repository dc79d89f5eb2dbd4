// The Quebec return (TP-1) of the current person as an X12 813 transaction
// for the Quebec filing service: the envelope, the identification segments
// of the filer, the return's data (the TP-1 pages and the form groups of the
// spouse, the dependants and the other persons the Quebec schedules name),
// the statement groups, and afterwards the printed filing pages.
//
// The e-filing driver calls WriteQuebecTransmission with the person's Quebec
// e-file slot current.  Every client text reaches the transaction through
// the segment writer, whose element guard blanks the separators and control
// bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes the Quebec transaction into the current e-file slot, complete with
// its trailer whether wanted or not.  Only when wanted is the person marked
// as transmitted (e-file state 1, the count of Quebec transmissions, status
// bit 25) and, for Quebec mode 1, are the filing pages printed.  Returns
// whether the trailer was written.
bool WriteQuebecTransmission(bool wanted);

// The identification segments of the filer.
void WriteQuebecReturnOpening();

// The return's data: the TP-1 pages in output mode 1, then the form groups.
void WriteQuebecReturnData();

// One form group, each segment only when its argument is given: TFS T2 with
// the code, REF 49 with the relation, DTM 222 with the birth date, N1 03
// with a valid SIN, IN2 05 and 02 with the names (cleaned, 2 to 30
// characters), N1 SY with the second person when its SIN is valid and both
// its names are given, and with fgs FGS with the code.
void WriteTaxpayerSegments(const char* code, const char* birthDate, const char* lastName, const char* firstName,
                           const char* sin, const char* lastName2, const char* firstName2, const char* sin2,
                           const char* relation, bool fgs);

// The relation code of REF 49 from a dependant's relationship value; null
// for 1, 2 and 15.
const char* QuebecRelationCode(uint32_t relationship);

// Mode 0 remembers the e-file slot's write position; mode 1 writes TIA NIL
// with TIA02 "1" when nothing was written since.
void WriteNilIfEmpty(int mode);

// ---- Parts of the opening, shared with the tests ----

// The 13-character filer reference: the first 5 characters of the second
// Quebec identifier, then the same 8 digits as the federal filer reference
// (by the setup channel: channels 3 and 5 the client number, the others the
// substituted SIN digits).
std::string QuebecFilerReference();

// BTI12: "0015C" for channel 3, "0014C" for channel 5 unless the edition is
// -52, "0014D" otherwise; then the setup version number modulo 100 in two
// digits.
std::string QuebecVersionText();

// ---- The form groups ----

// The identification of one person of a group.
struct QuebecPersonIds {
  std::string lastName;
  std::string firstName;
  std::string birthDate;  // dd-mm-yyyy
  std::string sin;
  uint32_t relationship = 0;  // the dependant's relationship value
};

struct QuebecSpouseGroup {
  bool present = false;  // named and a spouse for the year
  QuebecPersonIds ids;
  bool selfEmployed = false;  // TIA 50
  int64_t amount51 = 0;       // the spouse's net income (TP-1 line 51), floored at zero when written
  int64_t amount22 = 0;       // prefix I: the spouse's months in a northern village
  int64_t amount431 = 0;
  int64_t amount476 = 0;
  int64_t amount477 = 0;
  // Form 22000 (prefix B), when the person's own schedule carries one of
  // its five amounts: the spouse's age amount (23), line 34 (33) and share
  // of the property-tax credit (68).
  bool anyPrefixB = false;
  int64_t amount23 = 0;
  int64_t amount33 = 0;
  int64_t amount68 = 0;
  // Form 23000 line 96 (prefix C): the spouse's child care credit, written
  // when the person's child care amount is positive.
  int64_t childCare96 = 0;
  bool spouseFlag = false;  // the residency pages of the spouse
};

struct QuebecDependant {
  QuebecPersonIds ids;
  int32_t age = 0;
  // Claimed for the first kind (EMA from 18 years, else EMI).
  bool firstKind = false;
  // The person's amount: its form 21000 line 27; no group when 0.
  int64_t personAmount = 0;
  int64_t amount18 = 0;         // the studies amount
  int64_t line22Details = 0;    // 21
  int64_t dependantAmount = 0;  // EMI 07, the studies amount
  int64_t income = 0;           // 23 and 42 (floored), EMI 08
  int64_t share = 0;            // the person's share of the dependant's amount: 25, EMI 09
  // Claimed for the second kind (AUT).
  bool secondKind = false;
  // The person's amount: its form 21000 line 45; no group when 0.
  int64_t secondAmount = 0;
  int64_t secondShare = 0;  // the person's share of the dependant's amount: 43
  bool familyAmountFlag = false;
  int64_t familyAmount38 = 0;
  int64_t line22Other = 0;  // 40
  // DEF: a dependant of the third list of form 21000, whose impairment
  // lets it transfer the credits it does not use, while the family has
  // dependants and the person claims such an amount (result 1230): its TP-1
  // line 359 (77), its own amounts (78), its tax (83) and the amount it
  // transfers (87).
  bool deferred = false;
  int64_t deferred77 = 0, deferred78 = 0, deferred83 = 0, deferred87 = 0;
  bool quebecFlag = false;  // EVN
  // Child care: flagged, eligible, within the family limit.
  bool childCare = false;
  int64_t childCareAmount = 0;
};

struct QuebecChildCareItem {
  int dependant = 0;  // index in QuebecReturnGroups::dependants
  int64_t amount = 0;
  std::string providerName;
  std::string providerSin;
};

struct QuebecFormerSpouse {
  QuebecPersonIds ids;
  int64_t support = 0;  // written as 225 when positive
};

struct QuebecReturnGroups {
  QuebecSpouseGroup spouse;
  std::vector<QuebecDependant> dependants;
  bool firstClaimant = false;
  QuebecPersonIds firstClaimantIds;  // EM1
  QuebecPersonIds secondClaimantIds;  // AUT
  bool section68 = false;  // EVN groups
  std::vector<QuebecFormerSpouse> formerSpouses;
  int64_t childCareAmount = 0;  // the groups of prefix C when positive
  std::vector<QuebecChildCareItem> childCareItems;
  bool section18 = false;  // the supported-persons calculation
  // END: the child designated for the work premium while the person claims
  // one (TP-1 line 456), -1 for none; its net income (form 36000 line 56)
  // as P56 when positive.
  int endDependant = -1;
  int64_t endAmount = 0;
};

// Gathers the groups of the current person.
QuebecReturnGroups GatherQuebecReturnGroups();
// Writes the groups in order: CON, EMA/EMI/EM1, AUT, DEF, EVN, XCO, ENA/ENG,
// END.  Counts Quebec reason 27 for each first- or second-kind group beyond
// the sixth of its kind, and reason 89 for each child care dependant beyond
// the sixth.
void WriteQuebecGroups(const QuebecReturnGroups& groups);

// The support paid to a former spouse, from the Alimony-Paid entries of a
// related person: codes 4 and 7 add to both sums (code 7 adds twice to the
// first when at least 300.00), 10 and 11 subtract from both; the second sum
// unless only additions were made.
struct SupportEntry {
  int32_t code;
  int64_t amount;
};
int64_t FormerSpouseSupport(const std::vector<SupportEntry>& entries);
