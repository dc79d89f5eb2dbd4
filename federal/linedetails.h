// The federal line-detail statement (page "S45"): how the amounts of
// selected T1 lines were made up, one group per line whose amount is not 0.
// The engine writes codes, line numbers and amounts; the print templates
// hold every label.
#pragma once

#include <cstdint>

#include "quebec/pages/linesources.h"  // outLineSourceList, outBusinessLineSources

// Writes the statement of the current person (print mode); the print
// driver of the federal return calls it in the output phase.
void outFedLineDetails();

// Begins page "S45" for a group of line (100 to 499, 3181 or 3182) unless
// the person's current page already is "S45"; any other line begins
// nothing.  Every line group of a person thus lands on one page.
void BeginFedLinePage(int32_t line);

// The label of a family-member relationship code in the current person's
// language (identification value 31: 2 French), as code page 850 bytes;
// "Unknown" for a code outside 1 to 17.
const char* RelationshipLabel(int32_t relationship);

// The component writers of the statement, one per line.
void outFedLine104Details();
void outFedLine114Details();
void outFedLine115Details();
void outFedLine122Group();
void outFedLine129Details();
void outFedLine130Details();
void outFedLine141FarmLoss();
void outFedLine212Details();
void outFedLine224Details();
void outFedLine229Details();
void outFedLine232Details();
void outFedLine256Details();
void outFedLine305Details();
void outFedLine306Details();
void outFedLine315Details();
void outFedLine324Details();
void outFedLine437Details();

// The exempt part of the current person's scholarships: the student
// exemption when the person has months of school (companion code 1 or 3),
// else the general one.
int64_t ScholarshipExemptionOf(int32_t person);
