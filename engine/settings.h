// Engine-wide settings: the run mode and what the setup stream gives.
#pragma once

#include <atomic>
#include <cstdint>

inline constexpr int kDirectorySize = 257;  // 256 characters and the NUL

// 0 server mode (pipes), 1 test mode (list file, no pipes).
extern int32_t RunMode;
// The "W" option of server mode.
extern bool SummaryMode;
// Set by the watchdog thread; read by the main thread at its checkpoints.
extern std::atomic<int32_t> QuitFlag;
// Set by the errors and warnings page; turns an orderly exit code 0 into 1.
extern bool ErrorsFlag;

// From the setup stream.
extern char EngineLanguage;  // 'E' or 'F'
extern int32_t TaxYear;
extern uint8_t EfileChannel;
extern int32_t QuebecEfileMode;
extern int16_t EditionCode;
extern int16_t LayoutCode;
extern uint16_t SetupFlags;
extern char TestTransmission;
extern char StationCode[5];
extern int16_t VersionNumber;
extern char FilerNumberText[51];
extern char LogDirectory[kDirectorySize];
extern char LibraryDirectory[kDirectorySize];
