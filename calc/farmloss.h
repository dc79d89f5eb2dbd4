// The restricted farm loss: the one rule both returns use to limit a farming
// loss of a person whose farming is not a chief source of income, and to
// claim the restricted farm losses of earlier years against farming income.
#pragma once

#include <cstdint>

// The restricted farm loss of a year's net farming amount (farming,
// negative for a loss) against the restricted farm losses of earlier years
// carried forward (carryForward; a negative one counts as 0).  All three
// outputs are always written: *restricted the part of the loss that is
// restricted, *farmingLine the amount that enters income, *claimed the
// carried-forward losses claimed this year.  A loss is limited only when
// the current person's "Hobby-Farm" answer is 1.  print 1 writes the
// worksheet fields 7200 to 7205 of the limited case into the line-detail
// group the caller opened.
void CalcRestrictedFarmLoss(int64_t carryForward, int64_t farming, int64_t* restricted, int64_t* farmingLine,
                            int64_t* claimed, int32_t print);
