// The Quebec cover and summary pages (K10, K01, K03, K04) and the order in
// which the Quebec schedules reach the cover and the Quebec transmission.
#pragma once

#include <cstdint>

// Mode 4 writes the cover pages, each schedule writer called with 4 onto
// the page that is open; mode 8 begins no page and calls the same schedule
// writers with 8 (TIA segments of the transmission).
void outQueCover(uint32_t flags);
