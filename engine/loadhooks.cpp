// The routine of the family load that the person load calls when it takes
// the household's address (clientdata/loadhooks.h).
#include "clientdata/loadhooks.h"

#include "engine/familyload.h"

EngineLoadHookTable EngineLoadHooks = {
    ReadDB,
};
