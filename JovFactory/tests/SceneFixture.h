#pragma once

// A small design built in memory for the tests of the factory, assemblies, solids and visitors:
// box shapes that count their box computations, a strategy that shows one stored step, and
// listeners that write down what they hear.
#include "FactoryTestKinds.h"

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovAssemblyListener.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFactoryListener.h>
#include <JovFactory/JovFoldingStrategy.h>
#include <JovFactory/JovSolid.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace SceneTests
{
// The unit cube under T; counts how often its box is computed and draws nothing itself.
class BoxShape : public FactoryTests::TestShape
{
public:
    BoxShape(unsigned int id, JovEntities::JovFactoryBase* factory) : TestShape(id, factory) {}
    Bbox_3 Bbox(const JovEntities::JovFoldingStrategy*, const Aff_transformation_3& T,
                const JovEntities::JovEntity3D*) const override
    {
        ++boxComputations;
        const Point_3 a = T.transform(Point_3(0, 0, 0));
        const Point_3 b = T.transform(Point_3(1, 1, 1));
        return a.bbox() + b.bbox();
    }
    void Draw(JovEntities::JovGraphics*, const JovEntities::JovFoldingStrategy*, const Aff_transformation_3&,
              const JovEntities::JovEntity3D*) const override
    {
        ++draws;
    }
    mutable int boxComputations = 0;
    mutable int draws = 0;
};

// Places every solid at its stored position of one step.
class StepStrategy : public JovEntities::JovFoldingStrategy
{
public:
    bool IsCompleted() const override { return true; }
    JovEntities::JovFoldingStrategy::enuType GetType() const override
    {
        return JovEntities::JovFoldingStrategy::FOLD_STATUS;
    }
    explicit StepStrategy(unsigned int step = 0) : step(step) {}
    double GetFoldAngle(const JovEntities::JovEntity3D*, const JovEntities::JovFold*, const bool&) const override
    {
        return 0.0;
    }
    JovEntities::JovPosition GetPosition(const JovEntities::JovEntity3D* entity) const override
    {
        return dynamic_cast<const JovEntities::JovSolid*>(entity)->GetPosition(step);
    }
    unsigned int step;
};

class RecordingAssemblyListener : public JovEntities::JovAssemblyListener
{
public:
    void OnSolidAdded(JovEntities::JovAssembly* assembly, JovEntities::JovSolid* solid) override
    {
        Write("SolidAdded", solid->GetName());
        tellers.push_back(assembly);
    }
    void OnSolidRemoved(JovEntities::JovAssembly* assembly, JovEntities::JovSolid* solid) override
    {
        Write("SolidRemoved", solid->GetName());
        tellers.push_back(assembly);
    }
    void OnDimensionAdded(JovEntities::JovDimension*) override { events.push_back("DimensionAdded"); }
    void OnDimensionRemoved(JovEntities::JovDimension*) override { events.push_back("DimensionRemoved"); }
    void OnStepAdded(const unsigned int& noSteps, const unsigned int& step) override
    {
        events.push_back("StepAdded(" + std::to_string(noSteps) + "," + std::to_string(step) + ")");
    }
    void OnStepRemoved(const unsigned int& noSteps, const unsigned int& step) override
    {
        events.push_back("StepRemoved(" + std::to_string(noSteps) + "," + std::to_string(step) + ")");
    }
    std::vector<std::string> events;
    // The assembly each solid notice came with, in order.
    std::vector<JovEntities::JovAssembly*> tellers;

private:
    void Write(const std::string& what, const std::string& name) { events.push_back(what + "(" + name + ")"); }
};

class RecordingFactoryListener : public JovEntities::JovFactoryListener
{
public:
    explicit RecordingFactoryListener(std::string tag = "", std::vector<std::string>* shared = nullptr)
        : tag(std::move(tag)), log(shared != nullptr ? shared : &own)
    {
    }
    void OnAttached(JovEntities::JovFactory*) override { Write("Attached"); }
    void OnShapeAdded(JovEntities::JovFactory*, JovEntities::JovShape*) override { Write("ShapeAdded"); }
    void OnAssemblyAdded(JovEntities::JovFactory*, JovEntities::JovAssembly*) override { Write("AssemblyAdded"); }
    void OnFactoryDestroyed(JovEntities::JovFactory*) override { Write("FactoryDestroyed"); }
    void OnEntityRemoved(JovEntities::JovFactory*, JovEntities::JovEntity*) override
    {
        Write("EntityRemoved");
        if (throwOnRemoval)
            throw std::runtime_error("listener failed");
    }
    void OnAssemblyRemoved(JovEntities::JovFactory*, JovEntities::JovAssembly*) override { Write("AssemblyRemoved"); }
    void OnNameChanged(JovEntities::JovFactory*, JovEntities::JovEntity*) override { Write("NameChanged"); }
    void OnModifications(JovEntities::JovFactory*) override { Write("Modifications"); }
    size_t Count(const std::string& what) const
    {
        size_t n = 0;
        for (const std::string& e : *log)
            n += e == tag + what;
        return n;
    }
    std::string tag;
    std::vector<std::string> own;
    std::vector<std::string>* log;
    bool throwOnRemoval = false;

private:
    void Write(const std::string& what) { log->push_back(tag + what); }
};

// Adds a box shape named name to the factory (the factory owns it).
inline BoxShape* AddBox(JovEntities::JovFactory& factory, const std::string& name)
{
    auto* shape = new BoxShape(factory.GetNewTypeId(), &factory);
    shape->SetName(name);
    factory.AddShape(shape, 0, false);
    return shape;
}

// A dimension along X between the origins of two solids' shapes, listed by the assembly.
inline JovEntities::JovDimension* Measure(JovEntities::JovAssembly& assembly, const JovEntities::JovSolid* first,
                                          const JovEntities::JovSolid* second)
{
    return assembly.CreateNewDimension(JovEntities::JovDimension::DimTypeX, JovEntities::JovDimension::TextValue, first,
                                       -1, CGAL::ORIGIN, CGAL::eSide::INTERIOR, second, -1, CGAL::ORIGIN,
                                       CGAL::eSide::INTERIOR, Vector_2(0, 0));
}

// Positions at x = 0, 10, 20, ... for n steps, fold status rising to 1.
inline std::vector<JovEntities::JovPositionLink> Steps(unsigned int n)
{
    std::vector<JovEntities::JovPositionLink> positions;
    for (unsigned int i = 0; i < n; ++i)
        positions.push_back(JovEntities::JovPosition(Point_3(10.0 * i, 0, 0), _3dmath::unitquaternion(),
                                                     JovEntities::JovPosition::VISIBLE,
                                                     n > 1 ? double(i) / (n - 1) : 1.0));
    return positions;
}
} // namespace SceneTests
