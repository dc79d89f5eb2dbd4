// The income slips of a person: the employment slips of section 1 and the
// other slips of section 92.
#pragma once

#include <cstdint>

// The employment slips of section 1 (T4Slips) live in investments/t4slips.h.
#include "investments/t4slips.h"
#include "investments/slipboxes.h"

inline constexpr int32_t kIncomeSlipSection = 92;

// Fields of the section-92 record that are no box.
inline constexpr uint16_t kSlipCountry = 12457;      // Country.t: country of the foreign amounts
inline constexpr uint16_t kSlipName = 12458;         // Name.t: payer's name
inline constexpr uint16_t kSlipKindField = 12461;    // T-Slip
inline constexpr uint16_t kSlipOwnShare = 12462;     // Own-%Share
inline constexpr uint16_t kSlipExchange = 13227;     // Exchange.t
inline constexpr uint16_t kSlipProvEmploy = 13361;   // Prov-Employ.
inline constexpr uint16_t kSlipSpouseShare = 14583;  // Spouse-Share

// One walk of a slip: who it is for, its rates and the running totals the
// box rules add to.
struct SlipWalk {
  int32_t kind;        // T-Slip
  int32_t owner;       // person slot whose record is read
  int32_t spousePart;  // 1 in the spouse's walk
  double share;        // the holder's share, within 0..1
  double exchange;     // exchange rate of the slip's amounts
  double rate;         // slip rate: exchange x share
  double otherRate;    // the other holder's rate: exchange x (1 - share)
  int64_t fedBase;     // federal withholding base
  int64_t queBase;     // Quebec withholding base
  int64_t fedAlloc;    // federal amount allocated among jurisdictions
  int64_t queAlloc;    // Quebec amount allocated among jurisdictions
  int64_t joint;       // investment income that belongs to the other holder
};

// One entry of a slip field: its sub-code, the amounts as entered and the
// amounts at the slip rate.
struct SlipEntry {
  int32_t subCode;
  int64_t first;   // federal amount as entered
  int64_t second;  // Quebec amount as entered (the first again for a one-amount field)
  int64_t F;       // first x slip rate
  int64_t Q;       // second x slip rate
};

// Reads the entries of field in the loaded slip of the walk's owner, one
// at a time: mode starts at kFieldRestart | kFieldInSection and is advanced
// by each call.  False when none is left.
bool NextSlipEntry(const SlipWalk& walk, uint16_t field, int32_t& mode, SlipEntry& entry);

// The income of the section-92 slip loaded in SectionValues for the current
// person: the dispatcher calls it with spousePart 0 and share 1.0; for a slip
// held with the spouse the walk runs once more for the spouse with
// spousePart 1 and the spouse's share.
void SlipIncome(int32_t spousePart, double share);

// Raises the error of a slip whose income designated for transfer to a
// registered plan exceeds the income (kinds 7, 8 and 9).
void CheckSlipTransfers(int32_t kind, int64_t income, int64_t transferred);

// Adds the Quebec-taxable amounts of the loaded slip of owner, of slip kind
// kind, to the Quebec income of a person not resident in Quebec; rate is the
// slip rate.
void AddQuebecSlipIncome(int32_t owner, int32_t kind, double rate);

// The box rules of the walk (SlipBoxRules, SlipBenefitBoxes, SlipKindBlocks)
// live in investments/sliprules.h.
#include "investments/sliprules.h"
