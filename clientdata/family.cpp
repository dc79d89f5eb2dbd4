/*
 * Frees a family member's client document; delete needs the complete type, from clientdoc.h, to
 * run its destructor.
 */
#include "clientdata/family.h"

#include "clientdata/clientdoc.h"

void DeleteClientDocument(cClientDoc* document) { delete document; }
