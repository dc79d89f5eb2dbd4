// Page A52 of the Quebec return: the residence in a northern village
// (section 68) and, on the same page, the certificate for the amount of a
// person living alone (section 173).  The e-filed return carries the postal
// code of the village chosen by its index.
#pragma once

#include <cstdint>

// Flags: 1 prints; 4 the cover summary (field offset 900 on the village
// fields); 8 the e-filed items (prefix "I"); 0 writes nothing.  Every call
// that writes the village part stores result 240 (the spouse's months).
void outQueA52(uint32_t flags);

// The postal code of northern village index (1 to 14); null for any other
// index.
const char* NorthernVillagePostCode(int32_t index);
