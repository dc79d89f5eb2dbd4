#include "output/pages/coverpage.h"

// PLACEHOLDER of the cover page (see the header).
void WriteCoverPageN30() {}
