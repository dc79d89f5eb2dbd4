// The engine's one access layer to the flat client-data library: its
// initialisation from the setup stream, closing, whole-record reads and
// stores by file id, client number and plan, and the logging of the
// library's result codes.
#pragma once

#include <cstdint>

#include "platform/flatdata/rylflat.h"

// File ids of the engine.
inline constexpr int32_t kFileClientInput = 1003;       // the member's input as web markup
inline constexpr int32_t kFileHistory = 1006;           // next-year history record
inline constexpr int32_t kFileFederalEfile = 1008;      // federal e-filing transmission
inline constexpr int32_t kFileQuebecEfile = 1009;       // Quebec e-filing transmission
inline constexpr int32_t kFileResultsPage = 1010;       // results analysis page
inline constexpr int32_t kFileErrorsPage = 1011;        // errors and warnings page, key 1
inline constexpr int32_t kFileFederalBarcode = 1015;    // federal bar-code data
inline constexpr int32_t kFilePrintQueue = 1100;        // print-queue chunks 0..9: 1100..1109
inline constexpr int32_t kPrintQueueChunks = 10;

// Functions of AccessDB3.
inline constexpr int32_t kFlatRead = 2;
inline constexpr int32_t kFlatStore = 3;
inline constexpr int32_t kFlatStoreEmpty = 4;

// Plans the library accepts.
inline constexpr int32_t kLowestPlan = 0;
inline constexpr int32_t kHighestPlan = 6;

// Initialises the library unless it is ready; returns the ready flag.
bool OpenFlatData();

// Clears the ready flag and closes the library; true when the library said
// it closed something.
bool CloseFlatData();

// True once OpenFlatData succeeded and until CloseFlatData.
bool FlatDataReady();

// Starts the library again on the engine settings of a new setup: a no-op
// (beyond forgetting the plan of the last access) while the library is ready
// on the same init record, that is the same folders, language, year and
// setup bytes; else it is closed and opened on the new record.  Returns the
// ready flag.
bool RestartFlatData();

// A request's stores kept together: every record and result variable the
// request stores between the two calls reaches the library in one
// transaction.  EndRequestStores commits them (commit true) or drops them;
// a store that failed in between, or a failed commit, drops them all and is
// logged ("RYL call BADWRITE"); false then.  Without a ready library both do
// nothing and EndRequestStores returns true.
bool BeginRequestStores();
bool EndRequestStores(bool commit);

// Fills the library's init record from the engine settings and the setup
// stream (its word at byte 5200 and the 512 bytes from 5204).
void MakeFlatDataInit(RYLFLAT_Init_t* init);

// The library's name for code ("??" when unknown).
const char* FlatDataCodeName(int code);

// The library's name for why the last OpenFlatData failed; empty when none did.
const char* FlatDataOpenFailure();

// Logs "RYL call <name>" with the library's name for code ("??" when unknown).
void LogFlatDataError(int code);

// The library's file number of an engine file id; -1 when there is none.
int32_t FlatFileNumber(int32_t fileId);

// function 2 reads the record into buffer (*size: the capacity on entry,
// the bytes read on return; always true); 3 stores *size bytes; 4 stores an
// empty record.  A failed store sets *size to 0 and returns false.  A bad
// function, file id or plan is logged and returns false.
bool AccessDB3(int32_t function, int32_t fileId, void* buffer, uint32_t* size, uint32_t key, int32_t plan);

// Whether the record of file id, key and plan is known to hold no byte: the
// library answered the read, and the record is absent or empty.  A read the
// library could not answer says false, so that a caller who would empty the
// record otherwise still does.  Nothing is logged.
bool StoredRecordEmpty(int32_t fileId, uint32_t key, int32_t plan);

// The same after the file id was mapped to the library's file number.
bool AccessFlatFile(int32_t fileNumber, int32_t function, void* buffer, uint32_t* size, uint32_t key,
                    int32_t plan);
