// Engine-wide settings and process state: the run mode and handles from the
// command line, what the setup stream gives, the settings of the engine that
// come from its environment, and the run date, time and version texts.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/os/os.h"

inline constexpr int kDirectorySize = 257;  // 256 characters and the NUL
inline constexpr int kSetupOptionCount = 17;
inline constexpr int kSetupOptionAreaSize = 34;
inline constexpr int kSetupOptionTextSize = 11;    // 10 characters and the NUL
inline constexpr int kFederalInfoTextSize = 960;
inline constexpr int kFilerNumberTextSize = 51;    // 50 characters and the NUL

// ---- Process state (command line and start) ----

// 0 server mode (pipes), 1 test mode (list file, no pipes).
extern int32_t RunMode;
// The "W" option of server mode: summary frames instead of progress frames.
extern bool SummaryMode;
// Set by the watchdog thread; read by the main thread at its checkpoints.
extern std::atomic<int32_t> QuitFlag;
// Set by the errors and warnings page; turns an orderly exit code 0 into 1.
extern bool ErrorsFlag;
// A test mode of the diagnostic pages, chosen by the input checks from a
// word beside the test-run marker in the applicant's name; 0 in ordinary
// runs.
extern int32_t DiagnosticMode;

// Descriptors inherited from the web server; -1 when absent or closed.
extern int EventHandle;
extern int InputPipe;
extern int OutputPipe;
// Process id of the web server.
extern uint32_t ParentProcessId;

// Member records of the current batch not yet read.
extern int16_t PendingRecords;
// The request's plan: 0 for a blank plan letter, else the letter's code - 64.
extern int32_t PlanNumber;

// The last clock reading and its texts: RunDateText "DD-MM-YYYY",
// RunTimeText "HH:MM:SS".
extern os::LocalTime RunClock;
extern char RunDateText[11];
extern char RunTimeText[9];
// Reads the clock into RunClock, RunDateText and RunTimeText.
void SetRunDateTime();
// "2005.<VersionNumber - 1000>".
extern char VersionText[16];

// ---- From the setup stream ----

extern char EngineLanguage;  // 'E' or 'F'
extern int32_t TaxYear;
extern uint8_t EfileChannel;      // 1 to 5
extern int32_t QuebecEfileMode;   // 5 for channels 2 and 5, else 1
extern int16_t EditionCode;
extern int16_t LayoutCode;
extern uint16_t SetupFlags;
extern char TestTransmission;     // 'T' marks test transmissions
extern char StationCode[5];
extern int16_t VersionNumber;
extern char FilerNumberText[kFilerNumberTextSize];
extern char LogDirectory[kDirectorySize];
extern char LibraryDirectory[kDirectorySize];
extern char FederalInfoText[kFederalInfoTextSize];

// The option area as last read, its seventeen values (option n is
// SetupOptions[n - 1]) and its text.
extern uint8_t SetupOptionArea[kSetupOptionAreaSize];
extern int32_t SetupOptions[kSetupOptionCount];
extern char SetupOptionText[kSetupOptionTextSize];

// E-filing values of the setup stream, some replaced by the identifier
// settings below for the channels that need them.
extern char FederalTransmitterId[7];
extern char SecondFederalId[7];
extern char ThirdFederalId[9];
extern char QuebecSenderId[7];
extern char SecondQuebecId[7];
extern uint8_t DefaultFederalFiling;
extern uint8_t DefaultQuebecFiling;
extern uint8_t FederalEfileSetUp;  // 0: federal e-filing not set up
extern uint8_t QuebecEfileSetUp;   // 0: Quebec e-filing not set up

// Fixed values that every setup read sets: two values passed on to the
// titles routine of the calculation, and the fixed date text.
extern uint8_t TitlesValueByte;  // 1
extern char TitlesValueChar;     // '2'
extern char FixedDateText[11];   // "03/04/2006"

// ---- Settings of the engine (environment, read once at start) ----
//
// Values the tax authorities give the product and the password shared with
// the web server.  None is built in; see LoadEngineSettings for the names.

extern char TransmitterIdSetting[7];
extern char FederalChannel5IdSetting[8];
extern char QuebecMode5IdSetting[7];
extern char QuebecMode5SenderSetting[7];
// Software batch identifier of the X12 identification segment.
extern char BatchIdSetting[11];
// Software certification number texts by tax year; the Quebec "alternate"
// texts serve the editions -52 and -53.
extern char FederalCertification2004[10];
extern char FederalCertification2005[10];
extern char QuebecCertification2004[10];
extern char QuebecCertification2005[10];
extern char QuebecCertificationAlt2004[10];
extern char QuebecCertificationAlt2005[10];

// Reads the settings above and the launch password from the environment:
//   CALCENGINE_LAUNCH_PASSWORD
//   CALCENGINE_EFILE_TRANSMITTER_ID, CALCENGINE_EFILE_FEDERAL_CHANNEL5_ID,
//   CALCENGINE_EFILE_QUEBEC_MODE5_ID, CALCENGINE_EFILE_QUEBEC_MODE5_SENDER,
//   CALCENGINE_EFILE_BATCH_ID (default "KERVO00000"),
//   CALCENGINE_CERT_FEDERAL_2004, CALCENGINE_CERT_FEDERAL_2005,
//   CALCENGINE_CERT_QUEBEC_2004, CALCENGINE_CERT_QUEBEC_2005,
//   CALCENGINE_CERT_QUEBEC_ALT_2004, CALCENGINE_CERT_QUEBEC_ALT_2005.
// A value longer than its setting is cut to it.  Unset means empty.
void LoadEngineSettings();

// True when text equals the launch password, without regard to case.  Always
// false while no password is configured.
bool MatchesLaunchPassword(const char* text);
