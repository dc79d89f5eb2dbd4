// Listing and test hooks of the flat client-data library, for the flatdata
// tool and the tests; the engine itself uses only rylflat.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/flatdata/rylflat.h"

struct FlatRecordInfo {
  int fileNumber;
  int32_t key;
  int plan;
  uint64_t size;
};

struct FlatVariable {
  std::string name;
  std::string value;
};

// An init record for the store in dir (used as library and log folder),
// language 1, tax year 2005.  False when dir does not fit the record.
bool RylFlatInitRecord(const std::string& dir, RYLFLAT_Init_t* init);

// Every non-empty record, ordered by file number, key (as an unsigned
// client number) and plan.
int RylFlatListRecords(std::vector<FlatRecordInfo>* out);

// The variables of one member and plan, in the order they were first set.
int RylFlatListVars(int32_t key, int plan, std::vector<FlatVariable>* out);

// Sets the plan under which variables are read and written.
void RylFlatSetVarPlan(int plan);

// The library's name for a result code ("BADOPEN"), or "??".
const char* RylFlatCodeName(int code);

// Fault injection for tests: the next n stores fail inside their
// transaction, as a failing disk would, after part of the work was done.
void RylFlatFailNextStores(int n);
