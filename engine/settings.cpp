/*
 * Holds the storage and starting values of the engine-wide settings, so that each has a defined
 * value before the setup stream is read.
 */
#include "engine/settings.h"

int32_t RunMode = 0;
bool SummaryMode = false;
std::atomic<int32_t> QuitFlag{0};
bool ErrorsFlag = false;

char EngineLanguage = 'E';
int32_t TaxYear = 2005;
uint8_t EfileChannel = 0;
int32_t QuebecEfileMode = 1;
int16_t EditionCode = 4;
int16_t LayoutCode = 4;
uint16_t SetupFlags = 0;
char TestTransmission = 0;
char StationCode[5] = {0};
int16_t VersionNumber = 0;
char FilerNumberText[51] = {0};
char LogDirectory[kDirectorySize] = {0};
char LibraryDirectory[kDirectorySize] = {0};
