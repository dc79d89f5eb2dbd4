// Positions of the identification fields that the output side reads in the
// person's identification areas (IdTexts and IdNumbers), with the
// client-data codes whose dictionary slots they are.
#pragma once

#include <cstdint>

#include "person/personslots.h"

// Client-data codes.
inline constexpr uint32_t kVarLastName = 102;
inline constexpr uint32_t kVarFirstName = 103;
inline constexpr uint32_t kVarSin = 107;
inline constexpr uint32_t kVarBirthDate = 108;
inline constexpr uint32_t kVarProvResidence = 703;
inline constexpr uint32_t kVarLanguage = 704;
inline constexpr uint32_t kVarStreet = 1016;
inline constexpr uint32_t kVarCity = 1017;
inline constexpr uint32_t kVarPlanTitle = 12212;
inline constexpr uint32_t kVarBankruptcy = 12574;
inline constexpr uint32_t kVarClientCode = 12833;
inline constexpr uint32_t kVarSignDate = 13890;
inline constexpr uint32_t kVarAmended = 14581;
inline constexpr uint32_t kVarApartment = 14622;
inline constexpr uint32_t kVarPOBoxRR = 14623;

// Identification texts (IdTexts) the output reads beyond those of the
// person record.
inline constexpr int kIdTextClientCode = 14;
inline constexpr int kIdTextPlanTitle = 41;

// Value of Language for French.
inline constexpr uint32_t kLanguageFrench = 2;

// Section numbers read by the identification page.
inline constexpr int kSectionAuthorisation = 176;
inline constexpr int kSectionQuebecEstablishments = 196;

// Identification text slot of person (0 or 1); the empty text when unset.
const char* PersonIdText(int person, int slot);
