// Foreign business tax credit carry-forwards read while a person's input is
// loaded.
#pragma once

// Section routine of section 134.
//
// PLACEHOLDER of the foreign tax credits: keeps nothing yet.
void LoadForeignBusCreditCF();
