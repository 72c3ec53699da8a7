/*
 * Keeps one pointing choice for each line kind in the profile and applies the choices to a
 * drawing's entities as layers. A choice counts from 0 in memory but from 1 in the profile and as
 * a layer, so loading subtracts one, and storing and applying add one.
 */
#include <Dialogs/PointingPens.h>

#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>

#include <string>

namespace
{
std::string PenKey(std::size_t kind) { return "Stylo" + std::to_string(kind + 1); }
// A line kind never given a number points with number 1, as the cutting-table output reads it.
constexpr int32_t kUnsetNumber = 1;
} // namespace

PointingChoices LoadPointages()
{
    PointingChoices choices{};
    Profile::CProfile& profile = GetProgramProfile();
    // A missing key reads as 1 and so becomes choice 0.
    for (std::size_t kind = 0; kind < choices.size(); ++kind)
        choices[kind] = profile.GetProfileInt("POINTAGES", PenKey(kind), kUnsetNumber) - 1;
    return choices;
}

bool StorePointages(const PointingChoices& choices)
{
    Profile::CProfile& profile = GetProgramProfile();
    bool written = true;
    for (std::size_t kind = 0; kind < choices.size(); ++kind)
        written = profile.WriteProfileInt("POINTAGES", PenKey(kind), choices[kind] + 1) && written;
    return written;
}

void ApplyPointingLayers(CSuperBase* database, const PointingChoices& choices)
{
    if (database == nullptr)
        return;
    for (int32_t key = 1; key <= database->GetCount(); ++key)
    {
        CBdd* entity = database->GetEntityAt(key);
        if (entity == nullptr || entity->IsErased() || entity->IsHidden())
            continue;
        const int32_t lineType = entity->GetLineType();
        // Line types 1 to 8 select choices 0 to 7; an entity of another type keeps its layer.
        if (lineType < 1 || lineType > 8)
            continue;
        const int32_t choice = choices[static_cast<std::size_t>(lineType - 1)];
        // A negative choice goes to layer 0, while choice 2 goes to layer 3.
        entity->SetLayer(static_cast<uint8_t>(choice < 0 ? 0 : choice + 1));
    }
}
