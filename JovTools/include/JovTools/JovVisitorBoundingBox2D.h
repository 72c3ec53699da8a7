#pragma once

#include <JovFactory/JovFactoryVisitorConst.h>

#include <JovBasics/JovKernel.h>

namespace JovTools
{
// The extent of the flat drawing, for fitting the 2D view. A drawing without 2D entity gets
// (-100, -100, 100, 100); an extent that is flat on one or both axes is widened around itself
// (by half the other extent, or 100 when both are flat), so the view still shows the drawing.
class JovVisitorBoundingBox2D : public JovEntities::JovFactoryVisitorConst
{
public:
    static constexpr double DEFAULT_HALF_SIZE = 100.0;

    JovVisitorBoundingBox2D();

    void Initialize(const JovEntities::JovFactoryBase* factory) override;
    bool Process(const JovEntities::JovEntity* entity) override;
    void Finish() override;

    const Bbox_2& getBox() const { return _box; }

private:
    Bbox_2 _box;
    bool _first;
};
} // namespace JovTools
