// The family of one request: the family table and its entries are the
// per-person state of person/familystate.h; the client document of an entry
// belongs to the client data.
#pragma once

#include "person/familystate.h"

// Deletes a member's client document (none is ignored).
void DeleteClientDocument(cClientDoc* document);
