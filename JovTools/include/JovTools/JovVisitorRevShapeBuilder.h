#pragma once

#include <JovFactory/JovFactoryVisitor.h>
#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovShapeRevolution.h>

#include <string>
#include <vector>

namespace JovEntities
{
class JovFactory;
}

namespace JovTools
{
// Turns the lines of the visited flat drawing into a revolution of that profile about an axis
// (360 degrees in 11 steps unless set). Finish creates it when a profile was collected; the
// shape belongs to the design's factory. Copies share the created shape.
class JovVisitorRevShapeBuilder : public JovEntities::JovFactoryVisitor
{
public:
    JovVisitorRevShapeBuilder();

    void SetRotation(const double& angle, const unsigned int& steps);
    void SetAxisOfRevolution(const Point_2& point, const JovEntities::JovShapeRevolution::enuRevAxis& axis);
    void SetShapeName(const std::string& name) { _shapeName = name; }
    void SetDefaultMaterial(const JovEntities::JovMaterial& material) { _material = material; }
    JovEntities::JovShapeRevolution* GetShape() const { return _pShape; }

    void Initialize(JovEntities::JovFactoryBase* factory) override;
    bool Process(JovEntities::JovEntity* entity) override;
    void Finish() override;

private:
    JovEntities::JovFactory* _pFactory = nullptr;
    std::vector<Segment_2> _profile;
    double _angle = 360.0;
    unsigned int _steps = 11;
    Point_2 _axisPoint = Point_2(0.0, 0.0);
    JovEntities::JovShapeRevolution::enuRevAxis _axis = JovEntities::JovShapeRevolution::REV_AXIS_Y;
    std::string _shapeName;
    JovEntities::JovMaterial _material;
    JovEntities::JovShapeRevolution* _pShape = nullptr;
};
} // namespace JovTools
