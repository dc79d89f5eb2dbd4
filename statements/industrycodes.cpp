// The industry code table: the codes the statements of the federal filing
// accept, sorted, searched by FindCodeFlags (only presence matters).
#include "statements/industrycodes.h"

#include "clientdata/fieldreader.h"

namespace {

// One value for all rows, with all 32 bits set, so the rows differ only in their codes.
constexpr uint32_t kAny = 0xFFFFFFFFu;

// Keep the codes ascending when adding or removing one, and change kIndustryCodeCount with them.
// Too many rows for the count do not compile; too few do, and leave rows of code 0 at the end,
// which breaks the ascending order. There are 29 full lines of 8 and a last one of 7: 29 * 8 + 7 =
// 239. A code stands for itself alone: 212000 and 212300 are rows, but 212200 is not and so is not
// accepted.
constexpr CodeFlags kIndustryCodes[kIndustryCodeCount] = {
    {111110, kAny}, {111120, kAny}, {111130, kAny}, {111140, kAny}, {111150, kAny}, {111190, kAny}, {111211, kAny}, {111219, kAny},
    {111330, kAny}, {111411, kAny}, {111419, kAny}, {111421, kAny}, {111422, kAny}, {111910, kAny}, {111940, kAny}, {111993, kAny},
    {111999, kAny}, {112110, kAny}, {112120, kAny}, {112210, kAny}, {112310, kAny}, {112320, kAny}, {112330, kAny}, {112340, kAny},
    {112391, kAny}, {112399, kAny}, {112410, kAny}, {112420, kAny}, {112510, kAny}, {112910, kAny}, {112920, kAny}, {112930, kAny},
    {112991, kAny}, {112999, kAny}, {113310, kAny}, {114123, kAny}, {114124, kAny}, {114133, kAny}, {114134, kAny}, {114143, kAny},
    {114144, kAny}, {114210, kAny}, {115000, kAny}, {115110, kAny}, {115210, kAny}, {115310, kAny}, {211110, kAny}, {212000, kAny},
    {212300, kAny}, {213110, kAny}, {221000, kAny}, {230000, kAny}, {236000, kAny}, {236110, kAny}, {237000, kAny}, {238100, kAny},
    {238140, kAny}, {238150, kAny}, {238160, kAny}, {238170, kAny}, {238190, kAny}, {238210, kAny}, {238220, kAny}, {238310, kAny},
    {238320, kAny}, {238330, kAny}, {238340, kAny}, {238350, kAny}, {238390, kAny}, {238910, kAny}, {238990, kAny}, {300000, kAny},
    {311000, kAny}, {312100, kAny}, {312220, kAny}, {313000, kAny}, {314000, kAny}, {315000, kAny}, {316110, kAny}, {321000, kAny},
    {322000, kAny}, {323100, kAny}, {324100, kAny}, {325000, kAny}, {326100, kAny}, {326200, kAny}, {327000, kAny}, {331000, kAny},
    {332000, kAny}, {334000, kAny}, {335000, kAny}, {336000, kAny}, {337000, kAny}, {410000, kAny}, {411100, kAny}, {412110, kAny},
    {413100, kAny}, {413200, kAny}, {413310, kAny}, {414000, kAny}, {414100, kAny}, {414510, kAny}, {415000, kAny}, {416000, kAny},
    {417000, kAny}, {419100, kAny}, {440000, kAny}, {441100, kAny}, {441210, kAny}, {441310, kAny}, {442110, kAny}, {442200, kAny},
    {443110, kAny}, {443130, kAny}, {444120, kAny}, {444130, kAny}, {444220, kAny}, {445000, kAny}, {445110, kAny}, {445120, kAny},
    {445200, kAny}, {445290, kAny}, {445310, kAny}, {446110, kAny}, {447110, kAny}, {447190, kAny}, {448000, kAny}, {448310, kAny},
    {451110, kAny}, {451120, kAny}, {451130, kAny}, {451140, kAny}, {451210, kAny}, {451220, kAny}, {452000, kAny}, {453110, kAny},
    {453210, kAny}, {453220, kAny}, {454110, kAny}, {454210, kAny}, {454310, kAny}, {454390, kAny}, {480000, kAny}, {481000, kAny},
    {483000, kAny}, {484000, kAny}, {485110, kAny}, {485210, kAny}, {485310, kAny}, {485410, kAny}, {491110, kAny}, {492110, kAny},
    {493100, kAny}, {511000, kAny}, {512110, kAny}, {512130, kAny}, {517000, kAny}, {518110, kAny}, {518210, kAny}, {523000, kAny},
    {524100, kAny}, {524210, kAny}, {531111, kAny}, {531112, kAny}, {531120, kAny}, {531130, kAny}, {531190, kAny}, {531210, kAny},
    {531310, kAny}, {531320, kAny}, {531390, kAny}, {532000, kAny}, {532110, kAny}, {541000, kAny}, {541110, kAny}, {541120, kAny},
    {541190, kAny}, {541212, kAny}, {541215, kAny}, {541310, kAny}, {541320, kAny}, {541330, kAny}, {541510, kAny}, {541610, kAny},
    {541620, kAny}, {541690, kAny}, {541800, kAny}, {541870, kAny}, {541920, kAny}, {541940, kAny}, {561000, kAny}, {561300, kAny},
    {561510, kAny}, {561700, kAny}, {561722, kAny}, {561740, kAny}, {610000, kAny}, {611690, kAny}, {620000, kAny}, {621110, kAny},
    {621210, kAny}, {621330, kAny}, {621390, kAny}, {624000, kAny}, {624120, kAny}, {624410, kAny}, {710000, kAny}, {711100, kAny},
    {711211, kAny}, {711218, kAny}, {711319, kAny}, {711410, kAny}, {711510, kAny}, {713200, kAny}, {713900, kAny}, {721110, kAny},
    {721190, kAny}, {721210, kAny}, {721310, kAny}, {722110, kAny}, {722210, kAny}, {722320, kAny}, {722330, kAny}, {722410, kAny},
    {810000, kAny}, {811000, kAny}, {811111, kAny}, {811112, kAny}, {811121, kAny}, {811122, kAny}, {811192, kAny}, {811210, kAny},
    {811410, kAny}, {811420, kAny}, {811430, kAny}, {812110, kAny}, {812200, kAny}, {812300, kAny}, {813000, kAny},
};

}  // namespace

// The answer takes two steps, a range check and then a search of the table. Passing the first is
// not enough: 0 lies within the range but below the lowest row, 111110, and 999999 lies above the
// highest, 813000.
bool IsKnownIndustryCode(int64_t code) {
  // Must come before the cast to 32 bits, which drops the upper half: 4295078406 is 4294967296 +
  // 111110 and would be looked up as 111110. A negative code would turn into a large positive one,
  // -1 into 4294967295.
  if (code < 0 || code > 999999) return false;
  // The result serves only as found or not found; the flags of the row go no further.
  return FindCodeFlags(static_cast<uint32_t>(code), kIndustryCodes, kIndustryCodeCount, -1);
}
