#include "clientdata/clientctx.h"

#include "clientdata/person.h"

cClientCtx* MakePersonContexts(PersonRecord* person) {
  if (person) {
    person->clientCtx = nullptr;
    person->statementSet = nullptr;
  }
  return nullptr;
}
