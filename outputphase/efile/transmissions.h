// The e-filing driver: which of a person's returns are transmitted, their
// transmissions written into the e-file slots, and the outcome kept in the
// person's e-filing state bytes.  Also the printed filing information pages.
#pragma once

#include <cstdint>

#include "person/resultlines.h"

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

// The printed federal filing information pages, in print mode, for the
// current person (nothing on channels 3 and 5, which print none): "S38",
// the information return of the electronic filing (names, SIN, address, the
// amounts of kFederalFilingPageAmounts, the direct-deposit accounts, the
// address and authorization marks, the date, the preparer and the filer
// reference), "S50", and, with a balance owing, "S98", the remittance
// voucher.  Written by the federal transmission body.
void PrintFilingPages();
// The Quebec ones ("A91", "A99"), written by the Quebec transmission body.
void PrintQuebecFilingPages();

// The amounts a filing information page prints: the page's field and the
// results entry it prints.
struct FilingPageAmount {
  uint16_t field;
  int entry;
};

// Page S38: total income, net income, taxable income, refund and balance
// owing of the federal return (T1 lines 150, 236, 260, 484 and 485).
inline constexpr FilingPageAmount kFederalFilingPageAmounts[] = {
    {10, kLine150TotalIncome}, {11, kLine236NetIncome}, {12, kLine260TaxableIncome},
    {13, kLine484Refund},      {14, kLine485BalanceOwing},
};

// The balance of page S98: T1 line 485, the balance owing.
inline constexpr int kFederalFilingPageBalance = kLine485BalanceOwing;
