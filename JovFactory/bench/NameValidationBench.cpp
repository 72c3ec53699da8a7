// A design that names 1000 shapes and 1000 solids after one template: every name is checked
// against all others, so the suggestion loops are the worst case of the name rules.
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovNameValidator.h>
#include <JovFactory/JovSolid.h>

#include "FactoryTestKinds.h"

#include <benchmark/benchmark.h>

namespace
{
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
            auto* shape = new FactoryTests::TestShape(factory.GetNewTypeId(), &factory);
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
