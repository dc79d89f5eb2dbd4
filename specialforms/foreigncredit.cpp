#include "specialforms/foreigncredit.h"
