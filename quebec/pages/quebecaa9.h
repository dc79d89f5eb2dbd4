// The Quebec schedule AA9 (registration of a business) of the current person:
// section 196 of the client data, with the enterprise number (NEQ), the
// registration date, the reference number and its groups (one per
// Information.o item, kinds 1 to 9: addresses, activities, a business block,
// establishments, other names, two persons and a closing name and address).
//
// One routine serves three callers:
//   flags 0  the Quebec net income stage: the registration fee amount
//            (results), the NEQ and registration date texts (person record);
//   flags 1  the Quebec print set: page "AA9" as print records and the
//            next-year history record of section 196;
//   flags 8  the Quebec transmission body: an X12 813 form group opened by
//            TFS*ABQ*REQ, TIA items coded "O<n>" and FGS groups ETA (an
//            establishment) and NOM (another name).
// Establishments and other names beyond 40 (print) or 9 (e-file) each are
// left out and each counts once in Quebec e-filing reason "more than 9
// entries in Part D or E of Schedule O".
#pragma once

#include <cstdint>

class cClientDocBase;
class cCharFilter;

// Flag bits.
inline constexpr int32_t kAA9Print = 1;
inline constexpr int32_t kAA9Efile = 8;

// flags: 0 calculation, 1 print records, 8 e-file segments.  Works on the
// current person; no section 196 writes nothing at all.
void WriteQuebecAA9(int32_t flags);

// The two person groups of section 196: the group of kind 7 at position
// kind7 and the group of kind 8 at position kind8 (positions of their
// Information.o items; -1 when none).  flags bit 8: e-file segments,
// otherwise print records.  filter is the e-file character filter.
void WriteQuebecAA9People(cClientDocBase* doc, const cCharFilter& filter, int32_t kind7, int32_t kind8,
                          int32_t flags);

// The character filter of the e-file texts (the address set: 33 to 126
// except "*", "^" and the grave accent, and 0xA1 to 0xFF except 0xA8, 0xAA,
// 0xAC, 0xAD, 0xB4, 0xB7 and 0xB8), with the blank as replacement.
const cCharFilter& QuebecAA9Filter();
