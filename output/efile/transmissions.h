// The e-filing driver: which of a person's returns are transmitted, their
// transmissions written into the e-file slots, and the outcome kept in the
// person's e-filing state bytes.  Also the printed filing information pages.
#pragma once

#include <cstdint>

// Writes the current person's federal and Quebec transmissions.  On entry a
// byte of 0 keeps that return out of electronic filing (its filing choice is
// not read); on return a byte is 1 when a transmission of that return was
// written, otherwise unchanged.
void WriteTransmissions(uint8_t* federal, uint8_t* quebec);

// The transmission bodies the driver calls, WriteFederalTransmission and
// WriteQuebecTransmission unless a test points them elsewhere.
struct TransmissionBodyTable {
  bool (*federal)(bool wanted);
  bool (*quebec)(bool wanted);
};
extern TransmissionBodyTable TransmissionBodies;

// The eight digits a client number gives the filer reference of channels 3
// and 5 (the number plus 100000000 without its first digit): its last eight
// digits, zero-filled, so that every client number gives eight digits.  out
// receives them and a NUL.
inline constexpr int kClientReferenceDigitsSize = 9;
void ClientReferenceDigits(uint32_t clientNumber, char out[kClientReferenceDigitsSize]);

// The printed federal filing information pages ("S38", "S50", "S98") and the
// Quebec ones ("A91", "A99", written by the Quebec transmission body).
//
// PLACEHOLDER of the federal filing information pages: write nothing yet.
void PrintFilingPages();
void PrintQuebecFilingPages();
