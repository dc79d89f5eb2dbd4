// Donations and gifts of the family with their five-year carry-forward.
#pragma once

// The donations of the applicant and the spouse once the rounds have
// settled: the unclaimed part of each kind of gift, aged by year (the
// unclaimed amount is kept by the most recent years, the oldest counting as
// used first; pooled spouses share it), the next-year history records
// (section 101) and the gift list with the carry-forward statement, pages
// "S27" (federal) and "A31" (Quebec).  Sets each donation block's
// next-year and expiring carry-forward.
void CalcFamilyDonations();
