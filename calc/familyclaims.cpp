#include "calc/familyclaims.h"

#include "engine/memberblock.h"
#include "engine/requestloop.h"

// PLACEHOLDER of the family claims (see the header).
