// Foreign business tax credit carry-forwards read while a person's input is
// loaded.
#pragma once

#include "specialforms/foreignincome.h"  // LoadForeignBusCreditCF
