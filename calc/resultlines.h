// Named entries of a person's results block (PersonRecord::results,
// CurResults): one constant per entry that code reads or writes, so that no
// code writes a bare entry number.  An entry that is a line of the federal
// return is named after the line (kLine150...), one of the Quebec TP-1 after
// its TP-1 line (kQueLine199...); other entries have names of their own.
// Entries join this list as the code that uses them is built.
#pragma once

// ---- TP-1 (Quebec return) lines ----
inline constexpr int kQueLine199TotalIncome = 80;
inline constexpr int kQueLine275NetIncome = 507;
inline constexpr int kQueLine299TaxableIncome = 273;
inline constexpr int kQueLine399CreditsAmount = 900;
inline constexpr int kQueLine478Refund = 359;
inline constexpr int kQueLine479BalanceOwing = 54;
inline constexpr int kQueLine481AmountSent = 863;
