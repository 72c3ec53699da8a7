#pragma once

#include <Jov3DViews/JovStateDefault3D.h>

// Links a face of the edited solid to a face of another solid from a step on: the first pick
// must be on the edited solid, the second on another one; then the state quits.
class JovStateAttachSolid : public JovStateDefaultWPicking3D
{
public:
    static constexpr int kStateId = 33002;

    JovStateAttachSolid(int firstSolidId, int fromStep);

    void Initialize(JovTools::JovStateManager* manager) override;
    void OnPick(JovTools::JovStateManager* manager, JovEntities::JovEntity* entity, unsigned int name) override;
    void OnPickHybrid(JovTools::JovStateManager* manager, JovEntities::JovEntity* entity, unsigned int name,
                      const JovBasics::JovContactPoint& first, const JovBasics::JovContactPoint& second) override;
    std::string GetStatusText() const override;

    // Links the first solid's positions from the step up to the last step of the view's
    // assembly; nothing when the first solid is not found.
    static void Attach(JovTools::JovStateManager* manager, int firstSolidId, int firstName, int secondSolidId,
                       int secondName, int fromStep);

    int GetClicks() const { return _clicks; }

private:
    void Picked(JovTools::JovStateManager* manager, JovEntities::JovEntity* entity, unsigned int name, bool refresh);

    int _firstSolidId;
    int _secondSolidId = -1;
    int _firstName = -1;
    int _secondName = -1;
    int _clicks = 0;
    int _fromStep;
};
