// The federal minimum tax worksheet and the overseas employment tax credit,
// as the basic federal tax chain calls them.  Flags: 0 computes only.
#pragma once

#include <cstdint>

#include "specialforms/foreigntaxcredit.h"  // CalcOverseasCredits

// PLACEHOLDER of the minimum tax worksheet: the routines below leave every
// result as it is (no minimum tax arises), except that rows 96 to 102 keep
// the Quebec abatement base: basic federal tax (line 429), with no tax on
// split income and a minimum amount of 0 until those exist.
void CalcMinTaxForeignCredit(int32_t flags);
void CalcMinTaxRows96To107(int32_t flags);
void CalcMinTaxRows108To129(int32_t flags);

// The minimum tax base (the worksheet rows up to the base), and the minimum
// tax amount with line 430.
//
// PLACEHOLDER of the minimum tax worksheet: both leave every result as it
// is and the person's minimum-tax flag (MinTaxMarker) clear.
void CalcMinTaxBase(int32_t flags);
void CalcMinTaxAmount(int32_t flags);
