// The results lines page "T99" of test runs: every results entry of the
// current person that holds an amount, six to a row.
#pragma once

// Page "T99", group 1: each entry that is not 0 nor an amount marker goes to
// the next of six columns c, its number under field c + 1 and its amount
// under field c + 11.
void WriteLinesPageT99();
