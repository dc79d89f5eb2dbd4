// Donations and gifts of the family with their five-year carry-forward.
#pragma once

// Donations and gifts of every family member, once per set of rounds.
//
// PLACEHOLDER of the family donations: computes and writes nothing.
void CalcFamilyDonations();
