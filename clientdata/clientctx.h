// The per-person client context and statement set.
#pragma once

#include <cstdint>

struct PersonRecord;

class cClientCtx;
class cStatementSet;

// Creates the person's client context (plan, tax year, the document of the
// person's family entry) and statement set, stores both in the record and
// returns the context; none when it cannot be created.
//
// PLACEHOLDER of the client context: no context exists yet, so it creates
// nothing and returns none.
cClientCtx* MakePersonContexts(PersonRecord* person);
