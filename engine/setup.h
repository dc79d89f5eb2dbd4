// The setup stream: the binary block the web server hands over, read at
// fixed byte offsets at start-up and again at every batch header that asks
// for it, so that the server may change it between batches.
#pragma once

#include <cstdint>

// Reads the stream and applies it: the settings, the tax-year parameters, a
// fresh start of the flat-data library, the fixed options and identifiers.
// A failed or short read leaves its setting as it was.  Returns the setup
// stream's error total (0 when every read of its life succeeded).
int32_t ReadSetup();

// Test mode: the folder of the command line, which wins over the folders
// of the setup stream.  False, and no change, when it is longer than 256
// characters.
bool SetTestDirectory(const char* dir);
