/*
 * Gathers the line pieces of the visited 2D entities into one profile and turns it into a shape of
 * revolution. Process only appends to _profile, which Initialize empties, so a visit does not mix
 * with the previous one. Name, material, axis, angle and steps are read in Finish and must be set
 * before it runs.
 */
#include <JovTools/JovVisitorRevShapeBuilder.h>

#include <JovFactory/JovEntity2D.h>
#include <JovFactory/JovFactory.h>

#include "DrawingSegments.h"

namespace JovTools
{
JovVisitorRevShapeBuilder::JovVisitorRevShapeBuilder() = default;

void JovVisitorRevShapeBuilder::SetRotation(const double& angle, const unsigned int& steps)
{
    _angle = angle;
    _steps = steps;
}

void JovVisitorRevShapeBuilder::SetAxisOfRevolution(const Point_2& point,
                                                    const JovEntities::JovShapeRevolution::enuRevAxis& axis)
{
    _axisPoint = point;
    _axis = axis;
}

void JovVisitorRevShapeBuilder::Initialize(JovEntities::JovFactoryBase* factory)
{
    _pShape = nullptr;
    _pFactory = dynamic_cast<JovEntities::JovFactory*>(factory);
    _profile.clear();
}

bool JovVisitorRevShapeBuilder::Process(JovEntities::JovEntity* entity)
{
    if (entity == nullptr || !entity->Is2D())
        return true;
    if (const auto* drawn = dynamic_cast<const JovEntities::JovEntity2D*>(entity))
    {
        const std::vector<Segment_2> segments = DrawingSegments(*drawn);
        _profile.insert(_profile.end(), segments.begin(), segments.end());
    }
    return true;
}

void JovVisitorRevShapeBuilder::Finish()
{
    // _pFactory is null when Initialize got a factory of another type; then, as with an empty
    // profile, _pShape stays null.
    if (_profile.empty() || _pFactory == nullptr)
        return;
    _pShape = _pFactory->CreateNewShapeRevolution(_shapeName, 0, true);
    _pShape->SetMaterial(_material);
    _pShape->AddSegments(_profile);
    _pShape->SetAxisRevolution(_axisPoint, _axis);
    _pShape->SetRevolution(_angle, _steps);
}
} // namespace JovTools
