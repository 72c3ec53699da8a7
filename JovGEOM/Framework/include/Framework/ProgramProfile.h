#pragma once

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
