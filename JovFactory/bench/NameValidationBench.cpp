// A design that names 1000 shapes and 1000 solids after one template: every name is checked
// against all others, so the suggestion loops are the worst case of the name rules.
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovNameValidator.h>
#include <JovFactory/JovSolid.h>

#include "FactoryTestKinds.h"

#include <benchmark/benchmark.h>

#include <string>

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

// A user adding solids of one shape to an assembly one after the other: each is named with the
// first free number and checked, so four times the solids should take about four times the time.
void BM_AssemblyOfSolidsNamedBox(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        JovEntities::JovFactory factory;
        auto* shape = new FactoryTests::TestShape(factory.GetNewTypeId(), &factory);
        shape->SetName("Box");
        factory.AddShape(shape, 0, false);
        JovEntities::JovAssembly* assembly = factory.CreateNewAssembly();
        for (int i = 0; i < count; ++i)
            assembly->CreateNewSolid(shape);
        benchmark::DoNotOptimize(assembly->GetSolids().back());
    }
    const std::string row = "row=add solids to an assembly, named";
    std::string label = row + ";size=" + std::to_string(count) + " solids;role=base";
    if (count == 4000)
        label += "|" + row +
                 ", growth;size=4000 against 1000 solids;role=ours;vs=add solids to an assembly, "
                 "named;vssize=1000 solids;goal=4";
    state.SetLabel(label);
}
BENCHMARK(BM_AssemblyOfSolidsNamedBox)->Arg(1000)->Arg(4000)->Repetitions(5)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
