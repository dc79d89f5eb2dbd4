// Foreign income entries (section 26) and the foreign business tax carried
// from earlier years (section 134), read into the person's foreign-country
// blocks.
#pragma once

// Reads the current foreign income entry (section 26) into its block and
// into the person's return lines.  An entry whose block cannot be made is
// skipped.
void CalcForeignIncome();

// Section routine of section 134: the foreign business tax of earlier years
// of a country, federal and Quebec, all years together.
void LoadForeignBusCreditCF();
