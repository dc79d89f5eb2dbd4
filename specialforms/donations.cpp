#include "specialforms/donations.h"

// PLACEHOLDER of the family donations (see the header).
void CalcFamilyDonations() {}
