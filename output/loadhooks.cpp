// The routines of the output writers that the client data calls: the
// person load opens the print queue, the client context makes and deletes
// the writers and value lists it owns (clientdata/loadhooks.h).
#include "clientdata/loadhooks.h"

#include <new>

#include "output/formwriter.h"
#include "output/outputslots.h"
#include "output/valuelist.h"

namespace {

// A context's value lists keep nothing while the request's plan is not 0
// (keep-for-plans 0).
void DeleteFormWriter(cFormWriter* writer) { delete writer; }
void DeleteValueList(cValueList* list) { delete list; }
cValueList* NewValueList() { return new (std::nothrow) cValueList(0); }

}  // namespace

OutputLoadHookTable OutputLoadHooks = {
    OpenOutputSlot,
    DeleteFormWriter,
    DeleteValueList,
    NewValueList,
};
