#pragma once

namespace JovEntities
{
class JovFactory;
class JovSolid;
} // namespace JovEntities

namespace JovTools
{
// Replaces a solid of a repetition or a composite shape by one solid per contained shape, each
// placed at every step where the container placed it. The design is not owned.
class JovShapeContainerSplitter
{
public:
    explicit JovShapeContainerSplitter(JovEntities::JovFactory* factory);
    virtual ~JovShapeContainerSplitter() = default;

    // A solid of a repetition (code 12) or a composite (code 13).
    bool CanSplitSolid(const JovEntities::JovSolid* solid) const;
    // Throws "Shape does not suit for splitting..." for any other solid. The split solid is
    // removed from its assembly unless keep is set.
    void SplitSolid(JovEntities::JovSolid* solid, const bool& keep) const;

private:
    JovEntities::JovFactory* _pFactory;
};
} // namespace JovTools
