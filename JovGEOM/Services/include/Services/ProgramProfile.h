#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Profile
{
class CProfile;
}

// The program's settings file. The application installs its profile at start-up; until then
// (and in tools and tests that install none) an empty profile kept in memory answers.
Profile::CProfile& GetProgramProfile();
// Installs profile (not owned; it must outlive its use) as the program's; null goes back to the
// in-memory one.
void SetProgramProfile(Profile::CProfile* profile);

// The leading decimal number of text, as the program's settings always read reals: blanks and
// one sign may come first, the rest after the number is ignored; 0 when text does not start with
// a finite number. The decimal point is '.', whatever the locale.
double ParseLeadingReal(std::string_view text);
// The value of key in section of the program's profile read as a real; defaultText is read the
// same way when there is no value.
double GetProgramProfileReal(std::string_view section, std::string_view key, std::string_view defaultText);
// "%.<decimals>f" of value, with '.' whatever the locale.
std::string FormatFixed(double value, int32_t decimals);
// Writes FormatFixed(value, decimals) under key; false when the profile refused it.
bool WriteProgramProfileReal(std::string_view section, std::string_view key, double value, int32_t decimals);
