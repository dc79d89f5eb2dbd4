// The engine's own access to its two files: the setup stream handed over by
// the web server (or, in test mode, the setup file of the test folder) and
// the test list file "ZK#L".
#pragma once

#include <cstdint>

inline constexpr int32_t kSetupFileId = 1000;
inline constexpr int32_t kListFileId = 1003;

// Operations.
inline constexpr int32_t kFileOpen = 0;
inline constexpr int32_t kFileReset = 1;
inline constexpr int32_t kFileRead = 2;
inline constexpr int32_t kFileWrite = 3;
inline constexpr int32_t kFileErrorTotal = 4;
inline constexpr int32_t kFileClose = 5;

// Result codes.
inline constexpr int32_t kFileDone = 0;
inline constexpr int32_t kFileNotOpen = -1;  // also an unknown id
inline constexpr int32_t kFileSeekFailed = 2;
inline constexpr int32_t kFileReadFailed = 3;
inline constexpr int32_t kFileShortWrite = 4;
inline constexpr int32_t kFileWriteFailed = 5;
inline constexpr int32_t kFileShortRead = 6;

// id: kSetupFileId or kListFileId.  offset: absolute byte position, -1 for
// where the file stands.  For the open of the setup stream, buf holds the
// descriptor number as decimal text (size its length).  Returns the file's
// error total for kFileErrorTotal, else the result code of this operation;
// every result code is added to the file's error total.  The setup stream is
// never closed; its error total grows over the life of the process.
int32_t AccessEngineFile(int32_t id, int32_t op, int32_t offset, void* buf, uint32_t size);

// Reads up to size bytes of the setup stream at offset in one go, without
// moving it or adding to its error total; the number of bytes read, or -1
// when the stream is not open, cannot seek or cannot be read there.  The
// setup reader takes its fields from these bytes and reads through
// AccessEngineFile only the fields that lie beyond them, so that its error
// total stays what reading each field would give.
long PeekSetupStream(int32_t offset, void* buf, uint32_t size);

// For tests: forgets both files (closing the list file) and their totals.
void ResetEngineFilesForTesting();
