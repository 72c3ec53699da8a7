#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovShapeAssembly.h>

#include <JovBasics/BboxHelpers.h>

namespace JovEntities
{
JovShapeAssembly::JovShapeAssembly(const unsigned int& id, JovFactoryBase* factory)
    : JovShape(id, factory), _pAssembly(nullptr)
{
}

JovEntity* JovShapeAssembly::Clone(JovFactory*) const { return nullptr; }
JovEntity::enuCode JovShapeAssembly::GetCode() const { return CODE_SHAPE_ASSEMBLY; }

const std::string& JovShapeAssembly::GetName() const
{
    static const std::string none;
    return _pAssembly == nullptr ? none : _pAssembly->GetName();
}

bool JovShapeAssembly::IsReferringToAssemblyDownward(const JovAssembly* assembly) const
{
    if (_pAssembly == nullptr)
        return false;
    return _pAssembly == assembly || _pAssembly->IsReferringToAssemblyDownward(assembly);
}

void JovShapeAssembly::Draw(JovGraphics* renderer, const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                            const JovEntity3D* parent) const
{
    if (_pAssembly != nullptr)
        _pAssembly->Draw(renderer, strategy, T, parent);
}

std::vector<Triangle_3> JovShapeAssembly::GetTriangles(const JovFoldingStrategy*, const Aff_transformation_3&) const
{
    return {};
}

Bbox_3 JovShapeAssembly::Bbox(const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                              const JovEntity3D* parent) const
{
    if (_pAssembly != nullptr)
        return _pAssembly->Bbox(strategy, T, parent);
    Bbox_3 empty;
    JovBasics::BboxHelpers::Initialize(empty);
    return empty;
}

Point_3 JovShapeAssembly::GetPointCoord(const JovEntity3D*, const JovFoldingStrategy*, const Point_3&,
                                        const JovPointAdditionalData&) const
{
    return CGAL::ORIGIN;
}
} // namespace JovEntities
