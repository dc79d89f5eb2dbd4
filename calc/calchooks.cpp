/*
 * Defines the shared hook table, zero-initialised so every hook starts null.
 */
#include "calc/calchooks.h"

CalcHookTable CalcHooks = {};
