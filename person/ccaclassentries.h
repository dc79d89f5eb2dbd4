// The entries of a person's capital cost allowance class list, as the
// person slot holds them; the routines that build, sort, share out and free
// the list are the statements' (statements/cca/ccaclasslist.h).
//
// Amounts are signed 64-bit cents; a pair holds the federal figure at index
// 0 and the Quebec figure at index 1.
#pragma once

#include <cstdint>

class cClientCtx;

struct CcaClassEntry {
  int64_t openingUcc[2];          // UCC-Open (Cost of a pre-1972 farm property record) times the class factor
  int64_t closingUcc[2];          // the opening UCC until the collecting pass sets it
  int64_t cca[2];                 // the allowance of the collecting pass, before the business factor
  int64_t eligibleZero[2];        // eligible capital classes: 0
  int64_t eligibleBalance[2];     // eligible capital classes: CECA companion 2
  int64_t eligibleTotal[2];       // eligible capital classes: allowance plus CECA companion 1
  int64_t restrictionShare[2];    // the part of the rental restriction given to the class
  double shareFactor;             // (1 - personal share) x business use for CCA type 1, else 1
  double classFactor;             // CCA-Factor, 1 when absent
  double partXVIIRate;            // Rate of a pre-1972 farm property record; -1 for an ordinary class
  const char* description;        // Descript.ca (into the client document)
  const char* purchaseDate;       // Purch-Date (into the client document)
  uint32_t key;                   // stream position of the record's marker
  int32_t classCode;              // class choice code; 10 when absent
  uint32_t quebecClass12;         // 1 when the Quebec pass treated the record as class 12
  int32_t halfYearOverride;       // 0 absent, 1 the half-year rule applies, 2 it does not
  int32_t ccaType;                // CCA-Type, or the vehicle marker's value
  uint32_t groupFlag;             // given by the collecting pass's caller
  int32_t statementType;          // type of the statement that computed the entry
  int32_t restricted;             // RestrictCCA: 1 yes, 2 no, 0 absent
  uint32_t liquidated;            // 1 when Liquidate is yes
};

// Kept in the person slot and reset by zero fill: no entries, count 0.
struct CcaClassList {
  CcaClassEntry* entries;  // owned (malloc family); null when empty
  int32_t count;
  cClientCtx* context;     // the person's client context (not owned)
};
