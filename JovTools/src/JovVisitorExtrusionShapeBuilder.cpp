/*
 * Turns the cut and fold lines of a drawing into an extruded shape. Process stores each segment
 * twice, raw in _segments and with its pen code in _tree; Finish has the tree built within the
 * tolerances and then calls Begin. DoWork computes faces from the tree's segments, while
 * CreateShapeExtrusion passes the raw ones to the factory and attaches the faces as loop sets.
 */
#include <JovTools/JovVisitorExtrusionShapeBuilder.h>

#include <JovTools/CGALFailureScope.h>

#include <JovFactory/JovEntity2D.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovShapeExtrusion.h>

#include <Journal/CGlobalLog.h>

#include "DrawingSegments.h"
#include "JovExtrusionRegions.h"

namespace JovTools
{
namespace
{
const double DISTANCE_TOLERANCE = 1.0;
const double ANGLE_TOLERANCE = 0.01;

// Cut (1) and the fold lines (2, 4, 5, 6); dimensions (3) and the rest are not extruded.
bool IsExtruded(const unsigned char& penCode)
{
    return penCode == 1 || penCode == 2 || penCode == 4 || penCode == 5 || penCode == 6;
}
} // namespace

JovVisitorExtrusionShapeBuilder::JovVisitorExtrusionShapeBuilder() = default;

void JovVisitorExtrusionShapeBuilder::Initialize(JovEntities::JovFactoryBase* factory)
{
    _pShape = nullptr;
    // Null for any other kind of factory, in which case CreateShapeExtrusion returns null and no
    // shape is made.
    _pFactory = dynamic_cast<JovEntities::JovFactory*>(factory);
    _segments.clear();
    _tree.Clear();
}

bool JovVisitorExtrusionShapeBuilder::Process(JovEntities::JovEntity* entity)
{
    const auto* drawn =
        entity != nullptr && entity->Is2D() ? dynamic_cast<const JovEntities::JovEntity2D*>(entity) : nullptr;
    if (drawn == nullptr || drawn->GetPen() == nullptr)
        return true;
    const unsigned char penCode = drawn->GetPen()->GetCode();
    if (!IsExtruded(penCode))
        return true;
    for (const Segment_2& segment : DrawingSegments(*drawn))
    {
        _segments.push_back(segment);
        _tree.InsertSegment(segment, penCode);
    }
    return true;
}

void JovVisitorExtrusionShapeBuilder::Finish()
{
    // Failed CGAL checks are logged, then thrown: per segment they are caught in DoWork.
    CGALFailureScope failures;
    _tree.Build(DISTANCE_TOLERANCE, ANGLE_TOLERANCE);
    JOV_LOG(nsCLog::DEBUG, "JovTools::JovVisitorExtrusionShapeBuilder::Finish",
            "Number of segments = " + std::to_string(_tree.GetNoSegments()) +
                " - Number of points = " + std::to_string(_tree.GetNoPoints()));
    Begin();
}

// Returns 1, with no shape made, when the faces cannot be computed, and 0 otherwise. The tree must
// have been built by Finish before its segments are read.
unsigned int JovVisitorExtrusionShapeBuilder::DoWork()
{
    std::vector<Segment_2> cleaned;
    for (unsigned int i = 0; i < _tree.GetNoSegments(); ++i)
    {
        Segment_2 segment;
        unsigned char type = 0;
        // The pen code comes back in type but is not passed on, so cuts and folds bound faces
        // alike.
        _tree.GetSegment(i, segment, type);
        cleaned.push_back(segment);
    }
    std::vector<JovLoopSet> loopSets;
    if (!JovExtrusionRegions::ComputeFaces(cleaned, *this, loopSets))
        return 1;
    JovExtrusionRegions::RemoveHoleFillers(loopSets);
    CreateShapeExtrusion(loopSets);
    return 0;
}

JovEntities::JovShapeExtrusion* JovVisitorExtrusionShapeBuilder::CreateShapeExtrusion(std::vector<JovLoopSet>& loopSets)
{
    if (_segments.empty() || _pFactory == nullptr)
        return nullptr;
    _pShape = _pFactory->CreateNewShapeExtrusion(_shapeName, _segments, _length, 0, true);
    _pShape->SetMaterial(_material);
    _pShape->SetExtremitiesClosed(_extremitiesClosed);
    for (JovLoopSet& set : loopSets)
    {
        std::vector<Polygon_2*> polygons;
        // release ends the loop set's ownership, so loopSets is left with null pointers and no
        // longer deletes the polygons passed to AddLoopSet.
        for (auto& polygon : set)
            polygons.push_back(polygon.release());
        _pShape->AddLoopSet(polygons);
    }
    return _pShape;
}
} // namespace JovTools
