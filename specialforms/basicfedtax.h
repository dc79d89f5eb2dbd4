// From the tax on taxable income to the federal tax of the return: the
// minimum tax carry-over applied (T1 line 427), basic federal tax (line
// 429), the Quebec and Yukon First Nations abatements (lines 440 and 441),
// the surtax on income not earned in a province (line 430), line 434 and
// federal tax (line 406).  Both routines work on the current person.
#pragma once

// Reads the tax on taxable income, line 350 (non-refundable credits), line
// 425 (dividend tax credit), line 424 (tax on split income) and the minimum
// tax amounts of the person's results.
void CalcBasicFederalTax();

// Line 440 again once the minimum tax worksheet is known, then the later
// minimum tax rows and the Ontario minimum tax carry-over.
void CalcQuebecAbatement();
