// The Quebec prescription drug insurance premium (form 31000, pages A23 and
// A24): a rate on family income above a threshold, capped, reduced for the
// months the person was covered elsewhere or exempt, and the spouse's
// premium for a person who files jointly.  The result is TP-1 line 447.
#pragma once

#include <cstdint>

// Flags: 0 calculates (TP-1 line 447 and form 31000 lines 90, 97 and 98);
// 1 prints pages A23/A24; 4 writes the summary on the open cover page
// (fields marked with an offset take 2100 more); 8 e-files the person's part
// and 0x40 the couple's and spouse's part, under the TIA prefix "K".  Every
// call computes the amounts again from the same inputs.
void outQueDrugInsurance(uint32_t flags);

// The same routine under the name the Quebec pass and the output phase use.
inline void outQueResidency(uint32_t flags) { outQueDrugInsurance(flags); }

// What one calculation of the premium found for a person slot (kept for the
// output and the tests; refreshed by every call).
struct QueDrugPersonState {
  int32_t reasonCode;       // code of code list 4, 0 for none
  int32_t months;           // 12, or 0 when the person pays for no month
  int32_t exemptFirst;      // exempt months January to June (after overrides)
  int32_t exemptSecond;     // July to December
  int32_t exemptTotal;
  uint8_t exempt[13];       // month 1 to 12
  uint8_t reasons[31];      // reason flags R0 to R30
  uint8_t fileJointly;
  uint8_t payable;
  uint8_t joint;            // carries the spouse's premium
  uint8_t deathMark;
};
// Slot 0 and 1 of the last call.
extern QueDrugPersonState QueDrugState[2];

// The reason text filed for a person's reason flags ("" when none).
const char* QueDrugReasonText(const QueDrugPersonState& s);
