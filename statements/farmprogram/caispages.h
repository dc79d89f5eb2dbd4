// The pages and filing of the farming income stabilization program
// statements that the per-statement method calls.
#pragma once

#include <cstdint>

#include "statements/farmprogram/caisstatements.h"

class cStatementSet;

// The program statement's income page (SN1, SH3); returns the gross income.
//
// PLACEHOLDER of the program income page: 0, nothing written.
int64_t outCaisSN1SH3(cStatementSet* set, uint32_t flags, int32_t farmProvince, int64_t amount1, int64_t amount2,
                      int32_t statementIndex, int32_t statementNumber);

// The program statement's expense page (SN2, SH4); returns the total
// expenses.
//
// PLACEHOLDER of the program expense page: 0, nothing written.
int64_t outCaisSN2SH4(cStatementSet* set, uint32_t flags, int32_t farmProvince, int64_t a1, int64_t a2, int64_t a3,
                      int64_t a4, int64_t a5, int64_t a6, int64_t a7, int32_t statementNumber);
