// The flat client-data library: records kept whole by (file number, key,
// plan), plus a few text result variables per member.  Our implementation
// stores everything in one SQLite database inside the library directory
// named by the init record.
#pragma once

#include <cstdint>

// Result codes.  0 means done.
enum : int {
  RYLFLAT_OK = 0,
  RYLFLAT_BADTXMODE = 0x500001,
  RYLFLAT_BADINIT = 0x500002,
  RYLFLAT_BADCOPY = 0x500003,
  RYLFLAT_DESTEXISTS = 0x500004,
  RYLFLAT_NOFILES = 0x500005,
  RYLFLAT_BADWRITE = 0x500006,
  RYLFLAT_BADMALLOC = 0x500007,
  RYLFLAT_NOSECTION = 0x500008,
  RYLFLAT_BADOPEN = 0x500009,
  RYLFLAT_BADREAD = 0x50000a,
  RYLFLAT_BADHEADER = 0x50000b,
  RYLFLAT_BADSIGNATURE = 0x50000c,
  RYLFLAT_BADSEEK = 0x50000d,
  RYLFLAT_BADOPENTEMP = 0x50000e,
};

// The init record, 1576 bytes, little-endian, zero-filled before use.
struct RYLFLAT_Init_t {
  uint32_t recordSize;        // 1576
  uint32_t language;          // 1 English, 2 French
  uint32_t one;               // 1
  uint32_t taxYear;
  uint32_t zero;              // 0
  char libraryDirectory[260]; // NUL-terminated; the database lives here
  char logDirectory[260];
  uint8_t setupBytes[512];    // handed on from the setup stream, not interpreted
  uint32_t setupWord;         // handed on from the setup stream, not interpreted
  uint8_t reserved[520];
};
static_assert(sizeof(RYLFLAT_Init_t) == 1576, "the init record is 1576 bytes");

// Name of the database file inside the library directory.
inline constexpr const char* RYLFLAT_DatabaseName = "clientdata.sqlite";

// Opens (creating when missing) the database of the record's library
// directory.  An init record of the wrong size or without a directory is
// BADINIT; a database that cannot be opened or created is BADOPEN.
int RYLFLAT_Init(const RYLFLAT_Init_t* init);

// Closes the database.  Returns nonzero when it was open and is now closed.
int RYLFLAT_Close();

// Reads the record (fileNumber, key, plan) into buffer, at most capacity
// bytes; *bytesRead gets the number copied.  A missing record reads as 0
// bytes.  A record larger than the capacity is cut to it.  The first argument
// is accepted for compatibility and must be null or the init record in use.
int RYLFLAT_GetRec(const RYLFLAT_Init_t* init, int32_t key, int fileNumber, int plan,
                   void* buffer, uint32_t capacity, uint32_t* bytesRead);

// Stores size bytes of buffer as the whole record (fileNumber, key, plan), in
// one transaction: either the whole record is stored or the old one stays.
// A size of 0 leaves an empty record.  Inside a batch (below) the store joins
// the batch's transaction instead.
int RYLFLAT_SetRec(const RYLFLAT_Init_t* init, int32_t key, int fileNumber, int plan,
                   const void* buffer, uint32_t size);

// A batch: every record and result variable stored between
// RYLFLAT_BeginBatch and RYLFLAT_EndBatch is kept in one transaction, so a
// reader sees all of them or none, and a process that dies in the middle
// leaves the records as they were before the batch.  A store that fails
// inside the batch fails the whole batch: RYLFLAT_EndBatch then rolls it
// back and returns BADWRITE (the stores made before it are undone too).
// RYLFLAT_EndBatch with commit false rolls back on purpose.  Beginning a
// batch while one is open, or ending one when none is, is BADTXMODE.
int RYLFLAT_BeginBatch();
int RYLFLAT_EndBatch(bool commit);

// Result variables: short texts per (key, plan, name).  The plan is the one
// of the library's last record access (the request being worked on), 0 until
// the first.  A missing variable reads as the empty text.  The value copied
// is cut to size - 1 bytes and always terminated.
int RYLFLAT_GetVarValue(int32_t key, const char* name, char* buffer, uint32_t size);
int RYLFLAT_SetVarValue(int32_t key, const char* name, const char* value);
