// ReturnJurisdiction set for the time of a scope and put back on every way
// out.
#pragma once

#include <cstdint>

#include "person/personslots.h"

class ReturnJurisdictionScope {
 public:
  explicit ReturnJurisdictionScope(int32_t jurisdiction) : saved_(ReturnJurisdiction) {
    ReturnJurisdiction = jurisdiction;
  }
  ~ReturnJurisdictionScope() { ReturnJurisdiction = saved_; }
  ReturnJurisdictionScope(const ReturnJurisdictionScope&) = delete;
  ReturnJurisdictionScope& operator=(const ReturnJurisdictionScope&) = delete;

 private:
  int32_t saved_;
};
