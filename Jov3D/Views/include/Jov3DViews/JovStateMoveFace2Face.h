#pragma once

#include <Jov3DViews/JovStateDefault3D.h>

#include <JovFactory/JovPositionLink.h>

#include <JovBasics/JovContactPoint.h>

#include <functional>

namespace JovEntities
{
class JovSolid;
}

// Places a solid so that a picked face of it meets a picked face of another solid, at the step
// the view shows; the offset dialog then shifts it along the target face. Not undoable.
class JovStateMoveFace2Face : public JovStateDefaultWPicking3D
{
public:
    static constexpr int kStateId = 32997;
    // The modal offset dialog: it calls ApplyOffset while the user edits its three values.
    using OffsetDialog = std::function<void(JovStateMoveFace2Face& state, JovTools::JovStateManager* manager)>;

    explicit JovStateMoveFace2Face(OffsetDialog dialog);

    void Initialize(JovTools::JovStateManager* manager) override;
    void OnPickHybrid(JovTools::JovStateManager* manager, JovEntities::JovEntity* entity, unsigned int name,
                      const JovBasics::JovContactPoint& first, const JovBasics::JovContactPoint& second) override;
    std::string GetStatusText() const override;

    // The moved solid at the placed position shifted by a and b along the target face and by c
    // along its normal; offsets never add up.
    void ApplyOffset(JovTools::JovStateManager* manager, double a, double b, double c);
    // Turns the moved solid by angle degrees about the target face's normal through the picked
    // target point, at the placed step.
    void Rotate(JovTools::JovStateManager* manager, double angle);

    int GetClicks() const { return _clicks; }

private:
    OffsetDialog _dialog;
    int _clicks = 0;
    JovEntities::JovSolid* _moved = nullptr;
    JovEntities::JovSolid* _target = nullptr;
    JovBasics::JovContactPoint _movedFirst;
    JovBasics::JovContactPoint _movedSecond;
    JovBasics::JovContactPoint _targetFirst;
    JovBasics::JovContactPoint _targetSecond;
    // Kept with its link, so that an offset never drops what the solid was attached to.
    JovEntities::JovPositionLink _placed;
    unsigned int _step = 0;
};
