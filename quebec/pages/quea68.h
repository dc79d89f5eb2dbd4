// Page A68 (form 33000): the tuition fees and the interest on student loans
// claimed on the Quebec return (TP-1 lines 384 and 385) and what is carried
// forward.  The claims are limited by the Quebec tax still to reduce
// (TaxAfterCredits) at the credit rate, and each claim lowers that tax.
#pragma once

#include <cstdint>

// Flags: 0 computes (and lowers TaxAfterCredits); any other value takes the
// claims as the calculation left them and writes: 1 the page, 4 the cover
// summary (fields + 12900), 8 the e-filed items (prefix "M", fields - 100).
void outQueA68(uint32_t flags);
