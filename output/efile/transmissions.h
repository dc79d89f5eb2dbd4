// The e-filing driver and the printed filing information pages.
#pragma once

#include <cstdint>

// Writes the person's federal and Quebec transmissions.  On entry a byte of
// 0 keeps that return out of electronic filing; on return a byte is 1 when
// a transmission of that return was written, otherwise unchanged.
//
// PLACEHOLDER of the e-filing driver: writes nothing, the bytes unchanged.
void WriteTransmissions(uint8_t* federal, uint8_t* quebec);

// The printed federal filing information pages ("S38", "S50", "S98") and the
// Quebec ones ("A91", "A99").
//
// PLACEHOLDER of the filing information pages: write nothing yet.
void PrintFilingPages();
void PrintQuebecFilingPages();
