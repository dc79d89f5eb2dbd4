// Special forms and cross-border pages that the output phase calls.  Print
// arguments: 1 writes the pages in print mode; jurisdiction 0 federal, 1
// Quebec.
#pragma once

#include "investments/capgainpages.h"  // WriteABILDetails
#include "specialforms/adoption.h"
#include "specialforms/foreignlisting.h"
#include "specialforms/foreigntaxcredit.h"
#include "specialforms/nonresident.h"
#include "specialforms/ontmintax.h"
#include "specialforms/partnershipslips.h"
#include "specialforms/spousetransfer.h"
#include "specialforms/statementpages.h"
