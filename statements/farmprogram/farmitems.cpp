#include "statements/farmprogram/farmitems.h"

// PLACEHOLDER of the farming item tables (see the header).
bool LookupFarmItem(uint16_t, int32_t, uint16_t* field, uint32_t* index, uint32_t* category) {
  if (field) *field = 0;
  if (index) *index = 0;
  if (category) *category = 0;
  return false;
}
