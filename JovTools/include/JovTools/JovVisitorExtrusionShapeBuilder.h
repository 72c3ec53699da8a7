#pragma once

#include <JovFactory/JovFactoryVisitor.h>
#include <JovFactory/JovMaterial.h>

#include <JovBasics/JovJob.h>
#include <JovBasics/JovTree.h>
#include <JovBasics/PolygonHelpers.h>

#include <memory>
#include <string>
#include <vector>

namespace JovEntities
{
class JovFactory;
class JovShapeExtrusion;
} // namespace JovEntities

namespace JovTools
{
// Turns the cut and fold lines of the visited flat drawing (pen codes 1, 2, 4, 5, 6) into an
// extrusion whose caps are the closed regions they bound, each an outer contour with its
// holes. Finish cleans the collected segments and runs the region computation as a job:
// listeners hear its progress per segment and may abort it, which leaves no shape.
// The created shape belongs to the design's factory. Copies share the created shape.
class JovVisitorExtrusionShapeBuilder : public JovEntities::JovFactoryVisitor, public JovBasics::JovJob
{
public:
    JovVisitorExtrusionShapeBuilder();
    JovVisitorExtrusionShapeBuilder(const JovVisitorExtrusionShapeBuilder& other) = default;
    JovVisitorExtrusionShapeBuilder& operator=(const JovVisitorExtrusionShapeBuilder& other) = default;
    ~JovVisitorExtrusionShapeBuilder() override = default;

    void SetShapeName(const std::string& name) { _shapeName = name; }
    void SetLength(const double& length) { _length = length; }
    void SetExtremitiesClosed(const bool& closed) { _extremitiesClosed = closed; }
    void SetDefaultMaterial(const JovEntities::JovMaterial& material) { _material = material; }
    JovEntities::JovShapeExtrusion* GetShape() const { return _pShape; }

    // Forgets what an earlier run collected; a factory base that is no design gives none.
    void Initialize(JovEntities::JovFactoryBase* factory) override;
    bool Process(JovEntities::JovEntity* entity) override;
    void Finish() override;

protected:
    // 0 when the regions were computed (and the shape created when segments were collected),
    // 1 when a listener aborted.
    unsigned int DoWork() override;

private:
    JovEntities::JovShapeExtrusion*
    CreateShapeExtrusion(std::vector<std::vector<std::unique_ptr<Polygon_2>>>& loopSets);

    JovEntities::JovFactory* _pFactory = nullptr;
    JovBasics::JovTree _tree;
    std::vector<Segment_2> _segments;
    std::string _shapeName;
    double _length = 0.0;
    bool _extremitiesClosed = true;
    JovEntities::JovMaterial _material;
    JovEntities::JovShapeExtrusion* _pShape = nullptr;
};
} // namespace JovTools
