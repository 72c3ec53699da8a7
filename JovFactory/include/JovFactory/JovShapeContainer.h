#pragma once

#include <JovFactory/JovPosition.h>
#include <JovFactory/JovShape.h>

namespace JovEntities
{
// Base of the shapes made of other shapes of the same document (composites, repetitions). It
// owns nothing it shows and fixes the fold status at which the foldable shapes inside are shown.
class JovShapeContainer : public JovShape
{
public:
    JovShapeContainer(const unsigned int& id, JovFactoryBase* factory);
    JovShapeContainer& operator=(const JovShapeContainer& other);

    bool IsFoldable() const override;
    Point_3 GetPointCoord(const JovEntity3D* entity, const JovFoldingStrategy* strategy, const Point_3& point,
                          const JovPointAdditionalData& data) const override;

    // The shapes the container stands for, each with its placement in the container's frame.
    virtual unsigned int GetNumberOfEquivalentShapes() const = 0;
    virtual void GetEquivalentShapeByIndex(const unsigned int& index, const JovShape*& shape,
                                           JovPosition& position) const = 0;

    // When the flag is cleared the inner foldable shapes are shown at their last step.
    void SetFixedFoldingPercentage(const bool& used, const double& percentage);
    const bool& IsUsingFixedFoldPercentage() const { return _usesFixedFoldingPercentage; }
    const double& GetFixedFoldingPercentage() const { return _fixedFoldingPercentage; }

    // False when the container, once it shows inner, would take part in its own drawing: inner is
    // the container or holds it, or inner shows an assembly that places the container (directly
    // or through other containers).
    bool CanContain(const JovShape* inner) const;

protected:
    // The clone of inner made by target; inner itself when it cannot be cloned (an assembly
    // shape) but belongs to target; null when neither.
    static const JovShape* CloneOrShare(JovFactory* target, const JovShape* inner);
    void CopyContainerInto(JovShapeContainer& clone) const;

private:
    bool _usesFixedFoldingPercentage;
    double _fixedFoldingPercentage;
};
} // namespace JovEntities
