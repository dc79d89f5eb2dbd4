// Capital-gains input read while a person's input is loaded.
#pragma once

// Section routine of section 25 (capital gains and losses).
//
// PLACEHOLDER of the capital gains: keeps nothing yet.
void SetupCapGains();

// Section routine of section 40 (capital gains summary and reserves).
//
// PLACEHOLDER of the capital gains: keeps nothing yet.
void StoreCapGainSummary();
