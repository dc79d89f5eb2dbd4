#include "federal/roundforms.h"
