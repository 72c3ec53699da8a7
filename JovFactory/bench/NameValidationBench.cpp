// A design that names 1000 shapes and 1000 solids after one template: every name is checked
// against all others, so the suggestion loops are the worst case of the name rules.
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovNameValidator.h>
#include <JovFactory/JovPointAdditionalData.h>
#include <JovFactory/JovShape.h>
#include <JovFactory/JovSolid.h>

#include <benchmark/benchmark.h>

namespace
{
class BenchShape : public JovEntities::JovShape
{
public:
    BenchShape(unsigned int id, JovEntities::JovFactoryBase* factory) : JovShape(id, factory) {}
    JovEntities::JovEntity* Clone(JovEntities::JovFactory*) const override { return nullptr; }
    enuCode GetCode() const override { return CODE_SHAPE_TESSELLATED; }
    std::vector<Triangle_3> GetTriangles(const JovEntities::JovFoldingStrategy*,
                                         const Aff_transformation_3&) const override
    {
        return {};
    }
    Bbox_3 Bbox(const JovEntities::JovFoldingStrategy*, const Aff_transformation_3&,
                const JovEntities::JovEntity3D*) const override
    {
        return Bbox_3();
    }
    Point_3 GetPointCoord(const JovEntities::JovEntity3D*, const JovEntities::JovFoldingStrategy*, const Point_3&,
                          const JovEntities::JovPointAdditionalData&) const override
    {
        return CGAL::ORIGIN;
    }
};

void BM_ThousandShapesAndSolidsNamedBox(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        JovEntities::JovFactory factory;
        JovEntities::JovAssembly* assembly = factory.CreateNewAssembly();
        JovEntities::JovShape* first = nullptr;
        for (int i = 0; i < count; ++i)
        {
            auto* shape = new BenchShape(factory.GetNewTypeId(), &factory);
            // What a shape's SetName does: store the name the validator suggests.
            shape->SetName(JovEntities::JovNameValidator(&factory, shape).GetSuggestedShapeName("Box"));
            factory.AddShape(shape, 0, false);
            if (first == nullptr)
                first = shape;
        }
        for (int i = 0; i < count; ++i)
            assembly->CreateNewSolid(first);
        benchmark::DoNotOptimize(assembly->GetSolids().back());
    }
}
BENCHMARK(BM_ThousandShapesAndSolidsNamedBox)->Arg(1000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
