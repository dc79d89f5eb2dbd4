// The federal return (T1) of the current person as an X12 813 transaction
// for the federal filing service: the envelope, the identification segments
// of the filer, the return's data as TIA segments and the statement groups,
// and, beside them, the values of the federal bar-code record.
//
// The e-filing driver calls WriteFederalTransmission with the person's
// e-file slot current and the bar-code slot open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "outputphase/efile/transmissions.h"

class cFixedRecord;

// Writes the federal transaction into the current e-file slot.  When not
// wanted, the slot receives the envelope header, the return data and the
// statement groups only (no identification segments, no trailer), and the
// person is not marked as transmitted.  Returns whether the trailer was
// written.
bool WriteFederalTransmission(bool wanted);

// The identification segments of the filer (nothing for FilingChannel 0).
void WriteFederalReturnOpening();

// The return's data: the T1 General and schedule 1 writers in output mode
// 1, then the codes of the transmission alone.
void WriteFederalReturnData();

// The statement groups of the current return, federal or Quebec.  Returns 1.
int32_t WriteStatementBodies();

// True when none of the federal e-file reasons that keep the return off the
// bar code is set.
bool FederalBarcodeAllowed();

// Copies text into buffer (size bytes), blanks the special characters and
// comma, hyphen, apostrophe, period, slash and ampersand (digits kept), and
// returns the buffer past its leading blanks.
char* CleanAddressText(const char* text, char* buffer, size_t size);

// ---- Parts of the opening, shared with the tests ----

// TIA MRS: Status 2 "1", 3 "5", 4 "4", 5 "3", 7 "2", any other "6"; a
// status change to 8 gives "2".
const char* MaritalStatusCode(uint32_t status, bool statusChangeEight);

// The 13-character filer reference: the first 5 characters of the federal
// filer identifier, then 8 digits (channels 3 and 5: the client number;
// the others: the SIN's first eight digits through SubstituteSinDigit).
std::string FederalFilerReference();

// Digit d (0 to 9) of the SIN at position (0 to 7), as the filer reference
// writes it.  Each position has its own permutation of the ten digits.
char SubstituteSinDigit(int position, int digit);

// The 8 digits of a filer reference and a NUL: byClientNumber, the current
// person's client number (ClientReferenceDigits); otherwise the first
// eight digits of the SIN (completed with zeros) through SubstituteSinDigit.
void FilerReferenceDigits(bool byClientNumber, char out[kClientReferenceDigitsSize]);

// The version code of BTI12 (empty when the channel has none).
const char* FederalVersionCode();

// ---- The codes of the return data ----

// The values behind the codes that the transmission alone carries, as the
// calculation leaves them (amounts in cents).
struct DepositAccount {
  bool present = false;  // branch, institution and account all given
  int32_t branch = 0;
  int32_t institution = 0;
  std::string account;
  bool childBenefit = false;  // CTB-Claim.dd 1
  int32_t kind = 0;           // DirectDeposit: 1 or 2 a refund deposit, 5 a benefit deposit
};

struct FederalReturnData {
  bool spouseRelated = false;   // a spouse amount or a spouse status
  int64_t netIncome = 0;
  int32_t count5555 = 0;
  int64_t sum5507 = 0;
  int64_t contributions = 0;         // 5031 or 308
  int64_t contributionsCompare = 0;  // 5031 when contributions are below it
  bool quebecResident = false;
  int64_t secondContributions = 0;   // 5032 or 310
  int64_t amount5478 = 0;  // already capped by its year limit
  int64_t amount5480 = 0;
  int64_t third5478 = 0;
  int64_t amount5349 = 0;
  int64_t amount5350 = 0;
  bool refundInstalment = false;
  DepositAccount firstAccount;   // DirectDeposit 1 or 2
  DepositAccount secondAccount;  // DirectDeposit 5
  // The amounts 5345 to 9920, in the order of kFederalDataAmountCodes.
  int64_t amounts[28] = {};
  bool any5354 = false;  // one of the two amounts that allow 5354
  bool hobbyFarm = false;  // the choice that allows 5495
  bool any9920 = false;  // one of the two amounts that allow 9920
  bool flag5030 = false;
  int32_t count5565 = 0;
  bool mark9905 = false;
  bool mark9906 = false;
  bool noIncome = false;  // 9915
  bool mark9917 = false;
  bool mark5522 = false;  // written once per return: it shares its guard with the provincial form
};

// The codes of FederalReturnData::amounts and whether each goes in cents.
struct FederalDataAmountCode {
  uint16_t code;
  bool cents;
};
inline constexpr int kFederalDataAmountCount = 28;
extern const FederalDataAmountCode kFederalDataAmountCodes[kFederalDataAmountCount];

// Gathers the values of the current person.
FederalReturnData GatherFederalReturnData();
// Writes the codes 9918 to 5522 of data, in order, in their forms.
void WriteFederalReturnCodes(const FederalReturnData& data);

// The statements of the current person's statement set that never take a
// section record of the bar code: the farming income stabilization
// statements (types 17, 18, 23 and 24), whose section is suspended while
// they are written, and the inventory groups of the T1273s (types 23 and
// 24) among them.  The federal statement-group count less this count is
// the number of section records the bar code would need.
uint32_t StatementSetKeptCount();
