// The statement groups of the X12 813 transmissions.
//
// Each business, professional, farming, fishing or rental statement of a
// person travels inside the person's federal or Quebec transmission as a
// group: an opening that identifies the statement (form, period,
// identifiers, name, address, partners, farm data), then the TIA amounts of
// its lines, which the statement module writes through the field writers.
// WriteStatementX12 writes that opening; ReturnJurisdiction selects the
// federal (0) or the Quebec (1) form of every segment.
//
// A partnership slip (kinds 4 and 13 of the slip section) becomes a federal
// statement group of its own: the same opening built from the slip, its
// gross and net income, and its bar-code section record.
//
// Every client text reaches the transmission as a separate element of
// WriteX12Segment, whose element guard keeps separators and terminators out.
#pragma once

#include <cstdint>

class cStatementSet;

// The number of the statement group written last in the transmission (the
// statement counter's value when the group was opened).
extern uint32_t EnvelopeStatementNumber;

// The codes of one statement type.
struct StatementX12Codes {
  const char* federalBtc;
  const char* federalAcm;
  const char* quebecBtc;
  const char* quebecForm;  // of the TFS and the closing FGS
  const char* quebecAcm;   // null: no ACM in the Quebec form
  bool federalFarmAreas;   // TAO and TAF
  bool quebecFarmAreas;
};

// The codes of statement type (the Business value, 1 to 25); every type
// without a row of its own has the codes of type 6.
StatementX12Codes StatementCodesByType(int32_t type);

// Writes the opening group of the current statement into the transmission
// of ReturnJurisdiction (output mode 1).  statements gives, through its
// client context, the client document positioned on the statement (section
// 35); counter is the transmission's statement counter, incremented first.
// share is the person's share of the statement (0 to 1); quebecReference,
// secondShare (rental), partnerIncome (cents, shared among the partners)
// and partnershipKind serve the Quebec form.  Nothing is written without a
// document or a counter.
void WriteStatementX12(cStatementSet* statements, uint32_t* counter, double share, const char* quebecReference,
                       double secondShare, int64_t partnerIncome, int32_t partnershipKind);

// The statement of one partnership slip of the current person: the first
// instance of the slip section (next 0) or the following one.  Returns 0
// when there is none, else 1 whether or not a group was written (slips of
// other kinds and slips not filed write nothing).  Only the federal
// transmission carries these groups: for a jurisdiction other than 0 the
// slip is read and nothing is written.
int32_t WriteSlipStatementX12(int32_t jurisdiction, uint32_t* counter, int32_t next);

// What the slip's business code and member code make of it.
struct SlipStatementKind {
  int32_t statementType;
  bool groupFlag;
  bool pinFlag;  // the slip's PIN goes into the bar-code record
  bool filed;
};

// Bus-Code.t, Bus-Activity and Member-Code to the statement type, the
// group and PIN flags and whether the slip is filed.
SlipStatementKind SlipStatementKindOf(int32_t busCode, int32_t busActivity, int32_t memberCode);
