// Words of a person's key area (PersonRecord::keyArea, CurPersonKey) that
// the calculation, the form routines and the output phase share: 32-bit
// little-endian values at fixed byte offsets.
#pragma once

#include <cstdint>

#include "person/personslots.h"

// Written by the provincial tax calculation, and raised by each provincial
// tax routine; both 0: the federal credit limit of a non-resident applies.
inline constexpr int kKeyProvTaxWritten = 0;
inline constexpr int kKeyProvTaxRaised = 4;
// Set to 1 by the per-province form driver: the spouse-transfer page is due.
inline constexpr int kKeyProvFormsMarker = 8;
// A value of the calculation that, with status bit 25 clear, raises
// situation flag 45 in the output phase.
inline constexpr int kKeyOutputValue = 12;
// Pages "N53" written for the person.
inline constexpr int kKeyN53PageCount = 16;
// Pages "AA9" written for the person.
inline constexpr int kKeyAA9PageCount = 20;
// Pages "N51" (child benefit estimates) written for the person.
inline constexpr int kKeyN51PageCount = 24;
// Quebec employment expenses forms written for the person: TP-59 (page
// "A34") and TP-78 (page "AA4").
inline constexpr int kKeyTp59FormCount = 28;
inline constexpr int kKeyTp78FormCount = 32;

inline int32_t KeyWord(const uint8_t* area, int offset) {
  if (!area || offset < 0 || offset + 4 > kKeyAreaSize) return 0;
  return static_cast<int32_t>(static_cast<uint32_t>(area[offset]) | (static_cast<uint32_t>(area[offset + 1]) << 8) |
                              (static_cast<uint32_t>(area[offset + 2]) << 16) |
                              (static_cast<uint32_t>(area[offset + 3]) << 24));
}

inline void SetKeyWord(uint8_t* area, int offset, int32_t value) {
  if (!area || offset < 0 || offset + 4 > kKeyAreaSize) return;
  const uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) area[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}
