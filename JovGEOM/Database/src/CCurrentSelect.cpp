/*
 * Keeps the one current selection, CurSel, with its picking settings, and carries those settings
 * between the program profile and the object. Toggle, AddUnselected and Clear change the entity
 * list and the entities' own marks together, so that the marks follow the list.
 * LoadSelectionSettings and SaveSelectionSettings both work on CurSel; the coordinate space
 * decides which of the two apertures is stored under the shared TOL key, so it has to be settled
 * before TOL is read.
 */
#include <Database/CCurrentSelect.h>

#include <Database/CBdd.h>
#include <Services/ProgramProfile.h>
#include <Database/CSelect.h>
#include <Profile/CProfile.h>
#include <Services/TraceLog.h>
#include <Services/ProgramContextReset.h>

#include <string>

#include <algorithm>

namespace
{
constexpr const char* kSection = "SELECTION";
constexpr int32_t kDefaultListOption = 1;
constexpr int32_t kDefaultMode = CSelect::PointPick;
constexpr int32_t kDefaultPixelAperture = 5;
constexpr float kDefaultWorldAperture = 0.001f;

// The number of candidates the profile asks for; a value no list can keep gives the default.
int32_t ReadListOption()
{
    const int32_t stored = GetProgramProfile().GetProfileInt(kSection, "NBPROP", kDefaultListOption);
    if (stored >= 1 && stored <= CCurrentSelect::MaxListOption)
        return stored;
    TraceLog("Dans CCurrentSelect::SetAutoValidate NBPROP " + std::to_string(stored) + " hors de 1 a " +
             std::to_string(CCurrentSelect::MaxListOption) + ", " + std::to_string(kDefaultListOption) + " retenu");
    return kDefaultListOption;
}
} // namespace

// Auto validation is on here, so the constructor sets the list option to 1 without reading the
// profile during static initialisation.
CCurrentSelect CurSel(1, CSelect::PointPick, 1, 1);

namespace
{
// The one current selection, built afresh where it lies so that every reference stays good.
[[maybe_unused]] const bool currentSelectionReset =
    RegisterProgramContextReset([] { RebuildInPlace(CurSel, 1, CSelect::PointPick, 1, 1); });
} // namespace

// Only the aperture of the chosen space gets a default, the other one stays 0. The option given is
// replaced at once, because SetAutoValidate is called with reload set.
CCurrentSelect::CCurrentSelect(int32_t space, int32_t mode, int32_t option, int32_t autoValidate)
    : m_space(space), m_mode(mode), m_listOption(option), m_pixelAperture(space == 1 ? kDefaultPixelAperture : 0),
      m_worldAperture(space != 1 ? kDefaultWorldAperture : 0.0f)
{
    SetAutoValidate(autoValidate, 1);
}

void CCurrentSelect::Toggle(CBdd* entity, int32_t value)
{
    if (!entity)
        return;
    // The lookup decides the direction; value matters only when the entity is inserted.
    if (CListSelectELT* entry = m_selection.FindElement(entity))
    {
        m_selection.MarkForRemoval(entry);
        entity->SetMarked(0);
        return;
    }
    m_selection.Insert(entity, 0, value);
    entity->SetMarked(1);
}

// The entities must not be null: each one is dereferenced to be marked.
void CCurrentSelect::AddUnselected(const std::vector<CBdd*>& entities, int32_t value)
{
    m_selection.InsertUnlisted(entities, value);
    for (CBdd* entity : entities)
        entity->SetMarked(1);
}

void CCurrentSelect::Clear()
{
    m_lastWindowValid = false;
    // Marks come off before RemoveAll, while the list still leads to its entities. Positions count
    // from 1.
    for (int32_t i = 1; i <= m_selection.GetCount(); ++i)
        if (CBdd* entity = m_selection.GetEntityAt(i))
            entity->SetMarked(0);
    m_selection.RemoveAll();
}

void CCurrentSelect::SetLastWindow(const float window[4])
{
    std::copy_n(window, 4, m_lastWindow.begin());
    m_lastWindowValid = true;
}

int32_t CCurrentSelect::GetLastWindow(float window[4]) const
{
    // Without a stored window the caller's array is left untouched.
    if (!m_lastWindowValid)
        return 0;
    std::copy_n(m_lastWindow.begin(), 4, window);
    return 1;
}

void CCurrentSelect::SetAutoValidate(int32_t flag, int32_t reload)
{
    m_autoValidate = flag;
    // With reload 0 the list option stays as it is, whatever the flag.
    if (reload)
        m_listOption = flag ? 1 : ReadListOption();
}

void CCurrentSelect::SetSelectionMode(int32_t mode)
{
    if (!CSelect::IsValidMode(mode))
    {
        TraceLog("Dans CCurrentSelect::SetSelectionMode mode " + std::to_string(mode) + " refuse");
        return;
    }
    m_mode = mode;
}

void CCurrentSelect::SaveSettings() { SaveSelectionSettings(); }

void LoadSelectionSettings()
{
    Profile::CProfile& profile = GetProgramProfile();
    // Read as ever, but a point pick always starts without asking.
    profile.GetProfileInt(kSection, "VALAUTO", 1);
    CurSel.SetAutoValidate(1, 1);

    // Any stored value other than 1 becomes space 2.
    CurSel.SetCoordinateSpace(profile.GetProfileInt(kSection, "DOM", 1) == 1 ? 1 : 2);
    if (CurSel.GetCoordinateSpace() == 1)
        CurSel.SetPixelAperture(profile.GetProfileInt(kSection, "TOL", kDefaultPixelAperture));
    else
        CurSel.SetWorldAperture(static_cast<float>(GetProgramProfileReal(kSection, "TOL", "5.0")));

    const int32_t mode = profile.GetProfileInt(kSection, "SEL", kDefaultMode);
    // Tested here as well, since SetSelectionMode would refuse a bad mode and leave the previous
    // one in force instead of the default.
    if (CSelect::IsValidMode(mode))
        CurSel.SetSelectionMode(mode);
    else
    {
        TraceLog("Dans LoadSelectionSettings SEL " + std::to_string(mode) + " hors de 10 a 19, " +
                 std::to_string(kDefaultMode) + " retenu");
        CurSel.SetSelectionMode(kDefaultMode);
    }

    CurSel.SetAssist(profile.GetProfileInt(kSection, "ASSIST", 1));
}

void SaveSelectionSettings()
{
    Profile::CProfile& profile = GetProgramProfile();
    bool written = true;
    // Under auto validation the list option may just be the forced 1, which would overwrite the
    // count the user stored.
    if (!CurSel.GetAutoValidate())
        written &= profile.WriteProfileInt(kSection, "NBPROP", CurSel.GetListOption());
    // The &= does not short-circuit, so a failed write does not stop the later ones.
    written &= profile.WriteProfileInt(kSection, "DOM", CurSel.GetCoordinateSpace());
    if (CurSel.GetCoordinateSpace() == 1)
        written &= profile.WriteProfileInt(kSection, "TOL", CurSel.GetPixelAperture());
    else
        written &= WriteProgramProfileReal(kSection, "TOL", CurSel.GetWorldAperture(), 2);
    written &= profile.WriteProfileInt(kSection, "VALAUTO", 1);
    written &= profile.WriteProfileInt(kSection, "SEL", CurSel.GetSelectionMode());
    written &= profile.WriteProfileInt(kSection, "ASSIST", CurSel.GetAssist());
    if (!written)
        TraceLog("Dans SaveSelectionSettings le profil n'a pas pu etre ecrit");
}
