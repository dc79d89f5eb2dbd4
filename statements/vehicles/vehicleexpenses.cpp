#include "statements/vehicles/vehicleexpenses.h"

// PLACEHOLDER of the motor vehicle expenses (see the header).
void CalcVehicleExpenses(cClientCtx*, bool, bool, bool, uint32_t, int32_t, bool, VehicleTotals*, double, uint32_t,
                         int32_t, CcaClassList*, int32_t) {}
