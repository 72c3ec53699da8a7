#include <JovTools/JovIntersector.h>

#include <JovFactory/JovFactoryBase.h>
#include <JovFactory/JovSegment.h>
#include <JovFactory/JovSolid.h>

#include <JovBasics/IntersectionHelpers.h>
#include <JovBasics/TransformationHelpers.h>

#include <Journal/CGlobalLog.h>

#include <exception>
#include <stdexcept>
#include <string>

namespace JovTools
{
namespace
{
const char* const kDoWork = "JovTools::JovIntersector::DoWork";
}

JovIntersector::JovIntersector(const JovEntities::JovSolid* first, const JovEntities::JovSolid* second,
                               const JovEntities::JovFoldingStrategy* strategy)
    : _pFirst(first), _pSecond(second), _pStrategy(strategy), _planePoint(CGAL::ORIGIN),
      _planeNormal(CGAL::NULL_VECTOR), _mode(TWO_SOLIDS)
{
}

JovIntersector::JovIntersector(const JovEntities::JovSolid* solid, const Point_3& point, const Vector_3& normal,
                               const JovEntities::JovFoldingStrategy* strategy)
    : _pFirst(nullptr), _pSecond(solid), _pStrategy(strategy), _planePoint(point), _planeNormal(normal),
      _mode(SOLID_AND_PLANE)
{
}

void JovIntersector::IntersectWithPlane()
{
    if (_pSecond == nullptr || _pStrategy == nullptr)
        throw std::invalid_argument("No solid or no folding strategy to intersect");
    std::vector<Segment_3> section;
    JovBasics::IntersectionHelpers::intersectSetOfTriangleWithPlane(_pSecond->GetTriangles(_pStrategy), _planePoint,
                                                                    _planeNormal, section, this);
    // The plane's placement: its z axis along the normal, its origin at the point; the
    // segments are read back in that frame.
    const Aff_transformation_3 plane = Aff_transformation_3(CGAL::TRANSLATION, _planePoint - CGAL::ORIGIN) *
                                       JovBasics::TransformationHelpers::FromTo(Vector_3(0, 0, 1), _planeNormal);
    JovBasics::TransformationHelpers::transformSetOfSegments(section, plane, _result);
}

unsigned int JovIntersector::DoWork()
{
    _result.clear();
    // A failed cut is logged here and rethrown: Begin ends the job with END_FAILED, so a
    // half-computed result is never taken for a finished one.
    try
    {
        if (_mode == TWO_SOLIDS)
            JovEntities::JovSolid::ComputeIntersection(_pFirst, _pSecond, _pStrategy, _result, this);
        else
            IntersectWithPlane();
    }
    catch (const std::exception& e)
    {
        JOV_LOG(nsCLog::ERROR, kDoWork, std::string("Exception (Intersection): ") + e.what());
        throw;
    }
    catch (...)
    {
        JOV_LOG(nsCLog::ERROR, kDoWork, "Exception (Intersection): Unknown exception!");
        throw;
    }
    // Done, whether or not the solids meet: an empty result is an answer.
    return 0;
}

void JovIntersector::Validate(JovEntities::JovFactoryBase* factory, const JovEntities::JovGroup* group,
                              const JovEntities::JovLayer* layer) const
{
    if (factory == nullptr || group == nullptr || layer == nullptr)
        return;
    for (const Segment_2& s : _result)
        factory->CreateNewSegment(PEN_CUT, group, s.source(), s.target())->SetLayer(layer);
}
} // namespace JovTools
