#include "calc/sectionroutines.h"

// PLACEHOLDER of the child-care section (see the header).
void LoadChildCareSect() {}
