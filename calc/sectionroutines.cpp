#include "calc/sectionroutines.h"

