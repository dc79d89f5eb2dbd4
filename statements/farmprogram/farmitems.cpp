/*
 * Translates a farm item code into a field number, an index within that field and a category. Two
 * constant tables hold the mapping, one for commodities and one for payments, and LookupFarmItem
 * is the function here that reads them. Its table argument picks one of the two, a front-to-back
 * scan finds the row, and the row's values go out through optional pointers. Nothing is modified
 * at run time, so lookups need no set-up and no order of calls. The answer to whether a code is
 * known is the return value, since zeros in the outputs can also belong to a row that was found.
 */
#include "statements/farmprogram/farmitems.h"

// The tables keep the order in which the codes were listed; they are
// searched row by row, never by bisection.

const FarmCommodityRow kFarmCommodityRows[] = {
    {3, 12720, 3, kFarmCategorySeed}, {18, 12720, 3, kFarmCategoryFeed}, {4, 12720, 16, kFarmCategorySeed},
    {6, 12720, 16, kFarmCategorySeed}, {7, 12720, 16, kFarmCategorySeed}, {2, 12720, 16, kFarmCategorySeed},
    {8, 12720, 16, kFarmCategorySeed}, {12, 12720, 16, kFarmCategorySeed}, {13, 12720, 16, kFarmCategorySeed},
    {22, 12720, 16, kFarmCategorySeed}, {40, 12720, 16, kFarmCategorySeed}, {41, 12720, 16, kFarmCategorySeed},
    {42, 12720, 16, kFarmCategorySeed}, {43, 12720, 16, kFarmCategorySeed}, {44, 12720, 16, kFarmCategorySeed},
    {38, 12720, 16, kFarmCategorySeed}, {36, 12720, 16, kFarmCategorySeed}, {37, 12720, 16, kFarmCategorySeed},
    {47, 12720, 16, kFarmCategorySeed}, {48, 12720, 16, kFarmCategorySeed}, {270, 12720, 16, kFarmCategorySeed},
    {49, 12720, 16, kFarmCategorySeed}, {50, 12720, 16, kFarmCategorySeed}, {267, 12720, 16, kFarmCategorySeed},
    {268, 12720, 16, kFarmCategorySeed}, {54, 12720, 16, kFarmCategorySeed}, {55, 12720, 16, kFarmCategorySeed},
    {51, 12720, 16, kFarmCategorySeed}, {10, 12720, 6, kFarmCategorySeed}, {23, 12720, 12, kFarmCategorySeed},
    {160, 12720, 12, kFarmCategorySeed}, {161, 12720, 12, kFarmCategorySeed}, {162, 12720, 12, kFarmCategorySeed},
    {163, 12720, 12, kFarmCategorySeed}, {164, 12720, 12, kFarmCategorySeed}, {165, 12720, 12, kFarmCategorySeed},
    {166, 12720, 12, kFarmCategorySeed}, {167, 12720, 12, kFarmCategorySeed}, {168, 12720, 12, kFarmCategorySeed},
    {169, 12720, 12, kFarmCategorySeed}, {170, 12720, 12, kFarmCategorySeed}, {171, 12720, 12, kFarmCategorySeed},
    {172, 12720, 12, kFarmCategorySeed}, {173, 12720, 12, kFarmCategorySeed}, {174, 12720, 12, kFarmCategorySeed},
    {175, 12720, 12, kFarmCategorySeed}, {176, 12720, 12, kFarmCategorySeed}, {177, 12720, 12, kFarmCategorySeed},
    {178, 12720, 12, kFarmCategorySeed}, {179, 12720, 12, kFarmCategorySeed}, {180, 12720, 12, kFarmCategorySeed},
    {181, 12720, 12, kFarmCategorySeed}, {182, 12720, 12, kFarmCategorySeed}, {183, 12720, 12, kFarmCategorySeed},
    {184, 12720, 12, kFarmCategorySeed}, {185, 12720, 12, kFarmCategorySeed}, {186, 12720, 12, kFarmCategorySeed},
    {187, 12720, 12, kFarmCategorySeed}, {188, 12720, 12, kFarmCategorySeed}, {189, 12720, 12, kFarmCategorySeed},
    {190, 12720, 12, kFarmCategorySeed}, {191, 12720, 12, kFarmCategorySeed}, {192, 12720, 12, kFarmCategorySeed},
    {193, 12720, 12, kFarmCategorySeed}, {194, 12720, 12, kFarmCategorySeed}, {195, 12720, 12, kFarmCategorySeed},
    {196, 12720, 12, kFarmCategorySeed}, {197, 12720, 12, kFarmCategorySeed}, {198, 12720, 12, kFarmCategorySeed},
    {199, 12720, 12, kFarmCategorySeed}, {200, 12720, 12, kFarmCategorySeed}, {201, 12720, 12, kFarmCategorySeed},
    {202, 12720, 12, kFarmCategorySeed}, {203, 12720, 12, kFarmCategorySeed}, {204, 12720, 12, kFarmCategorySeed},
    {205, 12720, 12, kFarmCategorySeed}, {206, 12720, 12, kFarmCategorySeed}, {207, 12720, 12, kFarmCategorySeed},
    {208, 12720, 12, kFarmCategorySeed}, {209, 12720, 12, kFarmCategorySeed}, {210, 12720, 12, kFarmCategorySeed},
    {211, 12720, 12, kFarmCategorySeed}, {212, 12720, 12, kFarmCategorySeed}, {213, 12720, 12, kFarmCategorySeed},
    {216, 12720, 12, kFarmCategorySeed}, {217, 12720, 12, kFarmCategorySeed}, {218, 12720, 12, kFarmCategorySeed},
    {297, 12720, 12, kFarmCategorySeed}, {298, 12720, 12, kFarmCategorySeed}, {219, 12720, 12, kFarmCategorySeed},
    {299, 12720, 12, kFarmCategorySeed}, {220, 12720, 12, kFarmCategorySeed}, {300, 12720, 12, kFarmCategorySeed},
    {221, 12720, 12, kFarmCategorySeed}, {222, 12720, 12, kFarmCategorySeed}, {223, 12720, 12, kFarmCategorySeed},
    {224, 12720, 12, kFarmCategorySeed}, {225, 12720, 12, kFarmCategorySeed}, {226, 12720, 12, kFarmCategorySeed},
    {227, 12720, 12, kFarmCategorySeed}, {301, 12720, 12, kFarmCategorySeed}, {302, 12720, 12, kFarmCategorySeed},
    {303, 12720, 12, kFarmCategorySeed}, {228, 12720, 12, kFarmCategorySeed}, {229, 12720, 12, kFarmCategorySeed},
    {304, 12720, 12, kFarmCategorySeed}, {305, 12720, 12, kFarmCategorySeed}, {230, 12720, 12, kFarmCategorySeed},
    {231, 12720, 12, kFarmCategorySeed}, {306, 12720, 12, kFarmCategorySeed}, {233, 12720, 12, kFarmCategorySeed},
    {234, 12720, 12, kFarmCategorySeed}, {235, 12720, 12, kFarmCategorySeed}, {236, 12720, 12, kFarmCategorySeed},
    {237, 12720, 12, kFarmCategorySeed}, {11, 12720, 8, kFarmCategorySeed}, {19, 12720, 8, kFarmCategoryFeed},
    {14, 12720, 5, kFarmCategorySeed}, {264, 12720, 18, kFarmCategorySeed}, {15, 12720, 18, kFarmCategorySeed},
    {39, 12720, 4, kFarmCategorySeed}, {30, 12720, 2, kFarmCategoryFeed}, {20, 12720, 2, kFarmCategoryFeed},
    {45, 12720, 2, kFarmCategorySeed}, {46, 12720, 16, kFarmCategoryFeed}, {310, 0, 0, kFarmCategoryFeed},
    {53, 12720, 7, kFarmCategorySeed}, {57, 12720, 7, kFarmCategoryFeed}, {269, 12720, 13, kFarmCategorySeed},
    {56, 12720, 1, kFarmCategorySeed}, {21, 12720, 1, kFarmCategoryFeed}, {60, 12720, 9, kFarmCategorySeed},
    {65, 12720, 10, kFarmCategorySeed}, {66, 12720, 10, kFarmCategorySeed}, {67, 12720, 10, kFarmCategorySeed},
    {68, 12720, 10, kFarmCategorySeed}, {69, 12720, 10, kFarmCategorySeed}, {70, 12720, 10, kFarmCategorySeed},
    {71, 12720, 10, kFarmCategorySeed}, {72, 12720, 10, kFarmCategorySeed}, {73, 12720, 10, kFarmCategorySeed},
    {74, 12720, 10, kFarmCategorySeed}, {81, 12720, 10, kFarmCategorySeed}, {82, 12720, 10, kFarmCategorySeed},
    {83, 12720, 10, kFarmCategorySeed}, {84, 12720, 10, kFarmCategorySeed}, {85, 12720, 10, kFarmCategorySeed},
    {86, 12720, 10, kFarmCategorySeed}, {87, 12720, 10, kFarmCategorySeed}, {88, 12720, 10, kFarmCategorySeed},
    {91, 12720, 10, kFarmCategorySeed}, {92, 12720, 10, kFarmCategorySeed}, {93, 12720, 10, kFarmCategorySeed},
    {94, 12720, 10, kFarmCategorySeed}, {95, 12720, 10, kFarmCategorySeed}, {96, 12720, 10, kFarmCategorySeed},
    {97, 12720, 10, kFarmCategorySeed}, {101, 12720, 14, kFarmCategorySeed}, {102, 12720, 14, kFarmCategorySeed},
    {103, 12720, 14, kFarmCategorySeed}, {104, 12720, 14, kFarmCategorySeed}, {105, 12720, 14, kFarmCategorySeed},
    {106, 12720, 14, kFarmCategorySeed}, {107, 12720, 14, kFarmCategorySeed}, {108, 12720, 14, kFarmCategorySeed},
    {109, 12720, 14, kFarmCategorySeed}, {110, 12720, 14, kFarmCategorySeed}, {111, 12720, 14, kFarmCategorySeed},
    {112, 12720, 14, kFarmCategorySeed}, {113, 12720, 14, kFarmCategorySeed}, {114, 12720, 14, kFarmCategorySeed},
    {115, 12720, 14, kFarmCategorySeed}, {116, 12720, 14, kFarmCategorySeed}, {117, 12720, 14, kFarmCategorySeed},
    {118, 12720, 14, kFarmCategorySeed}, {119, 12720, 14, kFarmCategorySeed}, {120, 12720, 14, kFarmCategorySeed},
    {121, 12720, 14, kFarmCategorySeed}, {122, 12720, 14, kFarmCategorySeed}, {123, 12720, 14, kFarmCategorySeed},
    {124, 12720, 14, kFarmCategorySeed}, {125, 12720, 14, kFarmCategorySeed}, {126, 12720, 14, kFarmCategorySeed},
    {127, 12720, 14, kFarmCategorySeed}, {128, 12720, 14, kFarmCategorySeed}, {145, 12720, 14, kFarmCategorySeed},
    {146, 12720, 14, kFarmCategorySeed}, {131, 12720, 14, kFarmCategorySeed}, {140, 12720, 14, kFarmCategorySeed},
    {147, 12720, 11, kFarmCategorySeed}, {148, 12720, 11, kFarmCategorySeed}, {149, 12720, 11, kFarmCategorySeed},
    {132, 12720, 17, kFarmCategorySeed}, {133, 12720, 17, kFarmCategorySeed}, {134, 12720, 17, kFarmCategorySeed},
    {135, 12720, 17, kFarmCategorySeed}, {136, 12720, 17, kFarmCategorySeed}, {137, 12720, 17, kFarmCategorySeed},
    {141, 12720, 17, kFarmCategorySeed}, {138, 12720, 17, kFarmCategorySeed}, {139, 12720, 17, kFarmCategorySeed},
    {360, 12721, 3, kFarmCategoryLivestock}, {361, 12721, 3, kFarmCategoryLivestock},
    {362, 12721, 3, kFarmCategoryLivestock}, {365, 12721, 3, kFarmCategoryLivestock},
    {363, 12721, 3, kFarmCategoryLivestock}, {364, 12721, 3, kFarmCategoryLivestock},
    {336, 12721, 3, kFarmCategoryLivestock}, {332, 12721, 3, kFarmCategoryLivestock},
    {333, 12721, 3, kFarmCategoryLivestock}, {334, 12721, 3, kFarmCategoryLivestock},
    {342, 12721, 3, kFarmCategoryLivestock}, {343, 12722, 3, kFarmCategoryLivestock},
    {344, 12722, 3, kFarmCategoryLivestock}, {702, 12721, 1, kFarmCategoryLivestock},
    {706, 12721, 1, kFarmCategoryLivestock}, {704, 12721, 1, kFarmCategoryLivestock},
    {700, 12721, 1, kFarmCategoryLivestock}, {710, 12721, 1, kFarmCategoryLivestock},
    {708, 12721, 1, kFarmCategoryLivestock}, {712, 12721, 1, kFarmCategoryLivestock},
    {714, 12721, 1, kFarmCategoryLivestock}, {716, 12721, 1, kFarmCategoryLivestock},
    {718, 12721, 1, kFarmCategoryLivestock}, {762, 12721, 1, kFarmCategoryLivestock},
    {734, 12721, 4, kFarmCategoryLivestock}, {730, 12721, 4, kFarmCategoryLivestock},
    {732, 12721, 4, kFarmCategoryLivestock}, {728, 12721, 4, kFarmCategoryLivestock},
    {736, 12721, 4, kFarmCategoryLivestock}, {738, 12721, 4, kFarmCategoryLivestock},
    {740, 12721, 4, kFarmCategoryLivestock}, {742, 12721, 4, kFarmCategoryLivestock},
    {763, 12721, 4, kFarmCategoryLivestock}, {350, 12721, 5, kFarmCategoryLivestock},
    {351, 12721, 5, kFarmCategoryLivestock}, {352, 12721, 5, kFarmCategoryLivestock},
    {353, 12721, 5, kFarmCategoryLivestock}, {354, 12721, 5, kFarmCategoryLivestock},
    {355, 12721, 5, kFarmCategoryLivestock}, {356, 12721, 5, kFarmCategoryLivestock},
    {370, 12721, 5, kFarmCategoryLivestock}, {341, 12721, 2, kFarmCategoryLivestock}, {311, 12722, 9, 0},
    {312, 12722, 9, 0}, {313, 12722, 9, 0}, {367, 12722, 9, 0}, {314, 12722, 9, 0}, {368, 12722, 9, 0},
    {263, 12722, 9, 0}, {369, 12722, 9, 0}, {316, 12722, 9, 0}, {317, 12722, 9, 0}, {318, 12722, 9, 0},
    {337, 12722, 9, 0}, {321, 12722, 9, 0}, {338, 12722, 9, 0}, {322, 12722, 9, 0}, {238, 12722, 9, 0},
    {259, 12722, 9, 0}, {328, 12722, 9, 0}, {375, 12722, 9, 0}, {371, 12722, 9, 0}, {372, 12722, 9, 0},
    {373, 12722, 9, 0}, {374, 12722, 9, 0}, {243, 12722, 9, 0}, {246, 12722, 9, 0}, {129, 12720, 14, 0},
    {130, 12720, 14, 0}, {319, 12722, 4, 0},
};
// Taken from the array itself, so a row added above is counted without another edit. The field and
// the index in a row only mean something together, because the index values are reused from field
// to field: code 3 gives 12720 with index 3, code 360 gives 12721 with index 3, and code 343 gives
// 12722 with index 3.
const size_t kFarmCommodityRowCount = sizeof kFarmCommodityRows / sizeof kFarmCommodityRows[0];

// Payment rows hold only a code and an index. The field is the same for all of them and is
// supplied by the lookup, and there is no category. The codes are a separate numbering from the
// commodity codes and may overlap them: code 2 stands in both tables, with index 7 here and with
// field 12720, index 16 there.
const FarmPaymentRow kFarmPaymentRows[] = {
    {2, 7}, {401, 5}, {402, 5}, {470, 5}, {466, 7}, {410, 5}, {411, 5}, {474, 5}, {478, 7}, {467, 7}, {412, 7},
    {413, 7}, {429, 7}, {465, 7}, {427, 7}, {418, 7}, {419, 7}, {425, 7}, {434, 5}, {435, 4}, {451, 7}, {458, 7},
    {452, 7}, {469, 7}, {406, 7}, {463, 7}, {468, 7}, {1410, 7}, {2410, 7}, {498, 7}, {480, 7}, {481, 7}, {482, 7},
    {483, 7}, {489, 7}, {491, 7}, {492, 7}, {493, 7}, {494, 7}, {495, 7}, {496, 7}, {497, 7}, {499, 7},
};
// Bounds the payment scan in LookupFarmItem; like the commodity count, it is a compile-time
// constant that follows the array.
const size_t kFarmPaymentRowCount = sizeof kFarmPaymentRows / sizeof kFarmPaymentRows[0];

// Returns true when the chosen table has a row for code, and false otherwise. Each output pointer
// may be null when the caller has no use for that value; with all three null the call is a plain
// membership test. The table must match the kind of item the code came from, because the same
// number can be a valid code in both.
bool LookupFarmItem(int32_t code, int32_t table, uint16_t* field, uint32_t* index, uint32_t* category) {
  // The outputs are cleared before anything can return, so every failing path leaves zeros and a
  // caller that reuses its variables in a loop cannot carry over the values of the previous item.
  // The payment path also relies on this for the category, which it does not set.
  if (field) *field = 0;
  if (index) *index = 0;
  if (category) *category = 0;
  // The codes in both tables lie within 0 to 65535, the largest being 2410, so this turns away
  // nothing that a scan could find. A row with a code above 65535 would stay unreachable unless
  // this limit were raised with it.
  if (code < 0 || code > 0xFFFF) return false;
  // Only this one value selects the payments; any other table value, an unknown one included, is
  // looked up among the commodities.
  if (table == kFarmTablePayments) {
    for (size_t i = 0; i < kFarmPaymentRowCount; ++i) {
      const FarmPaymentRow& r = kFarmPaymentRows[i];
      if (r.code != code) continue;
      // Every payment shares this field, so callers tell payments apart by the index: code 435
      // gives 4, code 401 gives 5 and code 466 gives 7.
      if (field) *field = kFarmPaymentField;
      if (index) *index = r.index;
      return true;
    }
    // A payment code without a row ends here and must not go on to the commodity scan. Code 3, for
    // one, has no payment row but is a commodity, and falling through would return field 12720 for
    // a payment.
    return false;
  }
  for (size_t i = 0; i < kFarmCommodityRowCount; ++i) {
    const FarmCommodityRow& r = kFarmCommodityRows[i];
    // The first row with the code wins, so a second row for the same code further down would never
    // be reached.
    if (r.code != code) continue;
    // The field can be 0 on a successful lookup: code 310 has field 0 and index 0 and carries just
    // its category. A caller about to use the field has to allow for that as well as for a false
    // return.
    if (field) *field = r.field;
    if (index) *index = r.index;
    // The category is the sole difference between some codes: 3 and 18 both give field 12720 with
    // index 3, but 3 is kFarmCategorySeed and 18 is kFarmCategoryFeed. Rows near the end of the
    // table, such as 311 and 129, have category 0 and are still found.
    if (category) *category = r.category;
    return true;
  }
  // No row matched, as for code 5, and the outputs keep the zeros set at the top.
  return false;
}
