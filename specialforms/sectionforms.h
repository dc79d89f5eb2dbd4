// The special forms that the section dispatch and the output phase of the
// rounds run for the sections a person has.
#pragma once

#include "specialforms/adjustments.h"
#include "specialforms/adoption.h"
#include "specialforms/donations.h"
#include "specialforms/employconditions.h"
#include "specialforms/foreignincome.h"
#include "specialforms/mealslodging.h"
