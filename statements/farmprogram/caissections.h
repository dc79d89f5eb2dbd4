// The section writers of the farming income stabilization program
// statements (T1163, T1273).  Every writer takes a flags word: bit 0 (1)
// writes the print fields, bit 3 (8) the X12 segments, 0 only computes; a
// writer's total is the same whatever its flags.
#pragma once

#include <cstdint>

class cStatementSet;

inline constexpr uint32_t kCaisPrint = 0x01;
inline constexpr uint32_t kCaisFile = 0x08;

// ---- Commodity items and program payments ----

// The commodity sales (kind 2) or purchases (kind 3) of the statement;
// returns their total.
int64_t WriteCaisCommodityItems(cStatementSet* set, int32_t kind, int32_t farmProvince, int32_t filter, uint32_t flags);

// The commodity purchases of the expense page; returns their total.
int64_t WriteCaisCommodityPurchases(cStatementSet* set, int32_t farmProvince, uint32_t flags);

// The program payments (kind 2 income, kind 3 repayments); returns their
// total.
int64_t WriteCaisProgramPayments(cStatementSet* set, int32_t kind, int32_t farmProvince, uint32_t flags);

// ---- Other income, farm expenses and other expenses ----

// The other farming income lines with the statement amounts a2 and a3;
// returns their total.
int64_t WriteCaisOtherIncome(cStatementSet* set, uint32_t flags, int64_t a2, int64_t a3);

// The farm expense lines; returns their total.
int64_t WriteCaisFarmExpenses(cStatementSet* set, uint32_t flags);

// The other expense lines with the statement amounts b1..b7; returns their
// total.
int64_t WriteCaisOtherExpenses(cStatementSet* set, uint32_t flags, int64_t b1, int64_t b2, int64_t b3, int64_t b4,
                               int64_t b5, int64_t b6, int64_t b7);

// ---- Income summary, partnership and identification blocks ----

// The income summary of the statement at statementIndex.
void WriteCaisIncomeSummary(cStatementSet* set, uint32_t flags, int32_t statementIndex);

// The partnership block (print only).
void WriteCaisPartners(cStatementSet* set, uint32_t flags);

// The identification block of the statement at statementIndex (print).
void WriteCaisIdentification(cStatementSet* set, int32_t statementIndex);

// ---- Participant and program elements, inventories ----

// The participant and program elements (page SN0/SH1).
void WriteCaisParticipant(cStatementSet* set, uint32_t flags, int32_t farmProvince, int32_t statementIndex);

// The crop inventory section of a T1273 statement; pin may be null.
void WriteCaisCropInventory(cStatementSet* set, uint32_t flags, int32_t statementIndex, int32_t statementNumber,
                            const char* pin);

// The livestock inventory section of a T1273 statement.
void WriteCaisLivestockInventory(cStatementSet* set, uint32_t flags, int32_t statementIndex, int32_t statementNumber);

// The purchased inputs, deferred income and accounts payable of a T1273
// statement; pin may be null.
void WriteCaisInputsAndPayables(cStatementSet* set, uint32_t flags, int32_t statementNumber, const char* pin);
