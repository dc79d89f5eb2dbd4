// The cover page "N30" of a return.
#pragma once

// Writes page N30 for the current person in the current output slot.
//
// PLACEHOLDER of the cover page: writes nothing yet.
void WriteCoverPageN30();
