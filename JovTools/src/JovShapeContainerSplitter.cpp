/*
 * Replaces a solid whose shape is a repetition or a composite by one solid per contained shape,
 * placed where the container showed it at each step. SplitSolid checks the solid and finds its
 * assembly before it creates anything, so a refusal leaves the assembly as it was.
 */
#include <JovTools/JovShapeContainerSplitter.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovNameValidator.h>
#include <JovFactory/JovShapeContainer.h>
#include <JovFactory/JovSolid.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace JovTools
{
JovShapeContainerSplitter::JovShapeContainerSplitter(JovEntities::JovFactory* factory) : _pFactory(factory) {}

bool JovShapeContainerSplitter::CanSplitSolid(const JovEntities::JovSolid* solid) const
{
    if (solid == nullptr || solid->GetShape() == nullptr)
        return false;
    const JovEntities::JovEntity::enuCode code = solid->GetShape()->GetCode();
    return code == JovEntities::JovEntity::CODE_SHAPE_REPETITION ||
           code == JovEntities::JovEntity::CODE_SHAPE_COMPOSITE;
}

void JovShapeContainerSplitter::SplitSolid(JovEntities::JovSolid* solid, const bool& keep) const
{
    // The cast can still fail after the code test, and both cases end in the same exception.
    const auto* container =
        CanSplitSolid(solid) ? dynamic_cast<const JovEntities::JovShapeContainer*>(solid->GetShape()) : nullptr;
    if (container == nullptr)
        throw std::invalid_argument("Shape does not suit for splitting...");
    // Exactly the solid's assembly: the factory's lookup falls back to the first one.
    JovEntities::JovAssembly* assembly = nullptr;
    for (JovEntities::JovAssembly* candidate : _pFactory->GetAssemblies())
        if (assembly == nullptr && candidate->GetId() == solid->GetAssemblyId())
            assembly = candidate;
    if (assembly == nullptr)
        throw std::invalid_argument("Failed to find assembly " + std::to_string(solid->GetAssemblyId()));
    const std::vector<JovEntities::JovPositionLink> steps = solid->GetStepPositions();
    for (unsigned int i = 0; i < container->GetNumberOfEquivalentShapes(); ++i)
    {
        const JovEntities::JovShape* shape = nullptr;
        JovEntities::JovPosition offset;
        container->GetEquivalentShapeByIndex(i, shape, offset);
        if (shape == nullptr)
            continue;
        // Made anew per shape, so that each name is suggested with the solids of earlier turns
        // already in the assembly.
        JovEntities::JovNameValidator validator(assembly, nullptr);
        std::vector<JovEntities::JovPositionLink> positions;
        for (const JovEntities::JovPositionLink& step : steps)
        {
            // The contained shape sits at its offset inside the container, which the step
            // places, rotation included.
            JovEntities::JovPositionLink position(step);
            // The product applies the offset first. With an offset of (10, 0, 0) and a step that
            // turns 90 degrees about z and moves to (100, 0, 0), the piece lands at (100, 10, 0).
            // Copying the step first keeps its other data.
            position.FromTransformationSelf(step.ToTransformation() * offset.ToTransformation());
            positions.push_back(position);
        }
        assembly->CreateNewSolid(shape, validator.GetSuggestedSolidName(shape), positions);
    }
    // Comes last because the loop above still reads the container through this solid's shape.
    if (!keep)
        assembly->RemoveSolid(solid);
}
} // namespace JovTools
