#include "statements/vehicles/vehiclepages.h"

// PLACEHOLDER of the vehicle charts and pages (see the header).
void WriteVehiclePages(cClientCtx*, VehiclePageSequence, const VehiclePageValues&) {}
