/*
 * Works out where a solid stands for an export, either at the step the visitor is frozen on or at
 * the end of its sampled positions. GetSolidPositions fills the list and picks an index, and
 * GetSolidPlacement turns the chosen entry into a transformation.
 */
#include <JovTools/JovVisitorExporter.h>

#include <JovFactory/JovPositionLink.h>
#include <JovFactory/JovSolid.h>

namespace JovTools
{
JovVisitorExporter::JovVisitorExporter(const Aff_transformation_3& transformation,
                                       JovEntities::JovLogListener* listener)
    : JovEntities::JovAssemblyVisitor(transformation, listener)
{
}

void JovVisitorExporter::GetSolidPositions(const JovEntities::JovSolid* solid,
                                           std::vector<std::pair<float, JovEntities::JovPosition>>& positions,
                                           int& index) const
{
    if (IsFreezed())
    {
        const auto count = static_cast<unsigned int>(solid->GetStepPositions().size());
        // A frozen step past the end falls back to the last one: with 5 step positions, step 7
        // becomes 4.
        const unsigned int step = FreezedStep() < count ? FreezedStep() : count - 1;
        const JovEntities::JovPosition position = solid->GetPosition(step);
        positions.emplace_back(0.0f, position);
        index = 0;
        return;
    }
    // The sampling only reads the solid and its assembly.
    positions = const_cast<JovEntities::JovSolid*>(solid)->GetInterpolatedPositions();
    index = static_cast<int>(positions.size()) - 1;
}

Aff_transformation_3 JovVisitorExporter::GetSolidPlacement(const JovEntities::JovSolid* solid) const
{
    std::vector<std::pair<float, JovEntities::JovPosition>> positions;
    int index = 0;
    GetSolidPositions(solid, positions, index);
    // An empty sampling gives index -1, which the cast turns into a huge value, so at throws
    // std::out_of_range.
    return positions.at(static_cast<std::size_t>(index)).second.ToTransformation();
}
} // namespace JovTools
