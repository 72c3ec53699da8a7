#include <JovTools/JovFaceVisitorExporter.h>

#include <JovTools/JovGenericExporter.h>

#include <JovBasics/JovInterpolation.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>

namespace JovTools
{
JovFaceVisitorExporter::JovFaceVisitorExporter(JovEntities::JovLogListener* listener)
    : JovEntities::JovFaceVisitor(listener)
{
}

std::vector<std::pair<double, double>> JovFaceVisitorExporter::GetValueArray(const JovEntities::JovSolid* solid,
                                                                             const JovEntities::JovFace* first,
                                                                             const JovEntities::JovFace* second) const
{
    const JovEntities::JovShapeFoldable* shape = GetShape();
    const JovEntities::JovFold* fold = shape != nullptr ? shape->GetFoldFromFaces(first, second) : nullptr;
    if (fold == nullptr)
        return {};
    return fold->GetTimeValueVector(solid);
}

double JovFaceVisitorExporter::GetAngleAtDefaultTime(const JovEntities::JovSolid* solid,
                                                     const JovEntities::JovFace* first,
                                                     const JovEntities::JovFace* second) const
{
    const JovBasics::JovInterpolation angles(GetValueArray(solid, first, second));
    const JovGenericExporter* exporter = GetExporter();
    double time = 1.0;
    if (exporter != nullptr)
        time = exporter->isFreezed() ? exporter->freezeTime() : exporter->GetDefaultTime();
    return angles.GetValue(time);
}
} // namespace JovTools
