#pragma once

#include <Jov3DViews/JovStateDefault3D.h>

#include <functional>
#include <vector>

namespace JovEntities
{
class JovSolid;
}

// Replaces a solid of a repetition or a composite by one solid per contained shape: the user
// chooses it among the document's splittable solids, then the state quits at once.
class JovStateSplitSolid : public JovStateDefaultWPicking3D
{
public:
    static constexpr int kStateId = 32870;
    // The split dialog: the solid chosen among those offered, null for Cancel or no choice.
    using Chooser = std::function<JovEntities::JovSolid*(const std::vector<JovEntities::JovSolid*>&)>;

    explicit JovStateSplitSolid(Chooser choose);

    void Initialize(JovTools::JovStateManager* manager) override;

private:
    Chooser _choose;
};
