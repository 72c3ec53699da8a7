/*
 * Holds a perforation pattern of two integers, skip and cut, with its record in a drawing file and
 * the program's default pattern. The default is filled by a loader that this code registers during
 * static initialisation and that runs later, when it is handed a profile.
 */
#include <Database/CPerfo.h>

#include <Database/RecordReader.h>
#include <Database/RecordWriter.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CFile.h>
#include <Output/PenTables.h>
#include <Profile/CProfile.h>
#include <Services/ProgramContextReset.h>

void CPerfo::CopyFrom(const CPerfo& other)
{
    m_skip = other.m_skip;
    m_cut = other.m_cut;
}

int32_t CPerfo::IsEqual(const CPerfo& other) const { return m_skip == other.m_skip && m_cut == other.m_cut ? 1 : 0; }

// Mode 1 writes, another mode reads. The read begins at the value byte, so the first tag must
// already be consumed by the caller.
int32_t CPerfo::ReadWriteDes(CFile* file, int32_t mode, uint64_t end)
{
    if (!file)
        return des99::kResultNoFile;
    if (mode == 1)
    {
        RecordWriter out(*file);
        out.WriteTagU8(des99::kTagPerforation, des99::kTagPerforation);
        out.WriteTagI32(des99::kTagPerforationSkip, m_skip);
        out.WriteTagI32(des99::kTagPerforationCut, m_cut);
        return 0;
    }
    // The value byte and the two tag bytes are read, not compared.
    RecordReader in(*file, end);
    uint8_t ignored = 0;
    int32_t skip = 0;
    int32_t cut = 0;
    if (!in.ReadU8(ignored) || !in.ReadU8(ignored) || !in.ReadI32(skip) || !in.ReadU8(ignored) || !in.ReadI32(cut))
        return des99::kResultShortRead;
    // The members are set only after the whole record was read, so a short read leaves the pattern
    // as it was.
    m_skip = skip;
    m_cut = cut;
    return 0;
}

CPerfo& DefaultPerfo() { return ProgramContextPart<DefaultPerfo, 0, 0>(); }

// The pens' start-up (Output/PenTables.h) loads the default pattern from the profile. Every program of the core links
// this object (JovGEOM/CMakeLists.txt).
namespace
{
bool InstallPerforationLoader()
{
    SetPerforationLoader([](Profile::CProfile& profile) {
        DefaultPerfo().SetSkip(
            profile.GetProfileInt(CPerfo::ProfileSection, CPerfo::ProfileSkipKey, CPerfo::DefaultSkip));
        DefaultPerfo().SetCut(profile.GetProfileInt(CPerfo::ProfileSection, CPerfo::ProfileCutKey, CPerfo::DefaultCut));
    });
    return true;
}
} // namespace

// Its initialiser is what registers the loader. The extern gives this const external linkage, so
// that other objects can name it.
extern "C" const bool JovGEOMPerforationLoaderInstalled = InstallPerforationLoader();
