#pragma once

// Small entity kinds and a notification-counting factory for the tests of the entity model.
#include <JovFactory/JovEntity.h>
#include <JovFactory/JovFactoryBase.h>
#include <JovFactory/JovPointAdditionalData.h>
#include <JovFactory/JovShape.h>

#include <vector>

namespace FactoryTests
{
// Counts every notification; for removals it also keeps the flag the entity had meanwhile.
class CountingFactory : public JovEntities::JovFactoryBase
{
public:
    void NotifyModifications() override { ++modifications; }
    void NotifyEntityRemoved(JovEntities::JovEntity* entity) override
    {
        removed.push_back(entity);
        deletedFlagDuringRemoval.push_back(entity->IsDeleted());
    }
    void NotifyNameChanged(JovEntities::JovEntity* entity) override { renamed.push_back(entity); }
    void NotifyGroupsLayersModified() override { ++groupsLayers; }

    // Takes ownership, as the document does for shapes.
    void Adopt(JovEntities::JovEntity* entity) { AddEntity(entity); }
    void AddAssembly(JovEntities::JovAssembly* assembly) { _assemblies.push_back(assembly); }
    size_t EntityCount() const { return _entities.size(); }

    int modifications = 0;
    int groupsLayers = 0;
    std::vector<JovEntities::JovEntity*> removed;
    std::vector<bool> deletedFlagDuringRemoval;
    std::vector<JovEntities::JovEntity*> renamed;
};

// A shape of any kind code.
class TestShape : public JovEntities::JovShape
{
public:
    TestShape(unsigned int id, JovEntities::JovFactoryBase* factory, enuCode code = CODE_SHAPE_TESSELLATED)
        : JovShape(id, factory), _code(code)
    {
    }
    JovEntities::JovEntity* Clone(JovEntities::JovFactory*) const override { return nullptr; }
    enuCode GetCode() const override { return _code; }
    std::vector<Triangle_3> GetTriangles(const JovEntities::JovFoldingStrategy*,
                                         const Aff_transformation_3&) const override
    {
        return {};
    }
    Bbox_3 Bbox(const JovEntities::JovFoldingStrategy*, const Aff_transformation_3&,
                const JovEntities::JovEntity3D*) const override
    {
        return box;
    }
    Point_3 GetPointCoord(const JovEntities::JovEntity3D*, const JovEntities::JovFoldingStrategy*, const Point_3&,
                          const JovEntities::JovPointAdditionalData&) const override
    {
        return CGAL::ORIGIN;
    }
    // The box cache of the base around a computation that returns box and counts itself.
    Bbox_3 CachedBoxOf(const Aff_transformation_3& T) const
    {
        return CachedBbox(T, [this]() {
            ++computations;
            return box;
        });
    }

    Bbox_3 box{0, 0, 0, 0, 0, 0};
    mutable int computations = 0;

private:
    enuCode _code;
};

// A 3D entity that depends on others and, when deleted, takes itself out of their lists,
// as solids and dimensions do.
class TestDependent : public JovEntities::JovEntity3D
{
public:
    TestDependent(unsigned int id, JovEntities::JovFactoryBase* factory) : JovEntity3D(id, factory) {}
    JovEntities::JovEntity* Clone(JovEntities::JovFactory*) const override { return nullptr; }
    enuCode GetCode() const override { return CODE_DIMENSION; }
    void DependOn(JovEntities::JovEntity3D* other)
    {
        other->AddChild(this);
        parents.push_back(other);
    }
    void SetDeleted(JovEntities::JovFactoryBase* factory, const bool& deleted) override
    {
        JovEntity3D::SetDeleted(factory, deleted);
        for (JovEntities::JovEntity3D* parent : parents)
            parent->RemoveChild(this);
        ++deleteCalls;
    }
    std::vector<JovEntities::JovEntity3D*> parents;
    int deleteCalls = 0;
};
} // namespace FactoryTests
