#pragma once

#include <string>

// The few settings the imaging layer takes from the profile of the program that loads it
// (QSettings under the program's organisation and application names). A process without a
// Qt application object, as the console programs, gets the defaults.
class HostProfile
{
public:
    static int GetInt(const std::string& section, const std::string& key, int defaultValue);
};
