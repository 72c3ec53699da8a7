/*
 * Gives the program's profile: the installed one, which stays the caller's, or a shared fallback
 * when none is set.
 */
#include <Framework/ProgramProfile.h>

#include <Profile/CProfile.h>

namespace
{
Profile::CProfile* g_installed = nullptr;

Profile::CProfile& InMemoryProfile()
{
    static Profile::CProfile profile;
    return profile;
}
} // namespace

Profile::CProfile& GetProgramProfile() { return g_installed ? *g_installed : InMemoryProfile(); }

void SetProgramProfile(Profile::CProfile* profile) { g_installed = profile; }
