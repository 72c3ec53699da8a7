#pragma once

#include <Database/CBdd.h>
#include <Output/CEG.h>
#include <Output/OutputDeviceCode.h>
#include <Output/OutputFile.h>
#include <Output/PlotSetup.h>
#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

// An entity's drawing written as DXF (layers by line type) and read back by ezdxf through the
// output tests' reader, which scripts/setup's ezdxf must run: a missing tool fails the test.
namespace CompoundDxfOracle
{
struct DxfEntity
{
    std::string kind;
    std::string layer;
    std::vector<double> values;
};

struct DxfDrawing
{
    std::string audit;
    std::vector<DxfEntity> entities;

    std::vector<DxfEntity> Of(const std::string& kind) const
    {
        std::vector<DxfEntity> out;
        for (const DxfEntity& e : entities)
            if (e.kind == kind)
                out.push_back(e);
        return out;
    }
    // A LINE between the two points, either way round, within the reader's three decimals.
    bool HasLine(double x1, double y1, double x2, double y2, double tolerance = 0.002) const
    {
        for (const DxfEntity& e : entities)
        {
            if (e.kind != "LINE" || e.values.size() != 4)
                continue;
            const auto near = [&](double a, double b) { return std::fabs(a - b) <= tolerance; };
            const auto& v = e.values;
            if ((near(v[0], x1) && near(v[1], y1) && near(v[2], x2) && near(v[3], y2)) ||
                (near(v[0], x2) && near(v[1], y2) && near(v[2], x1) && near(v[3], y1)))
                return true;
        }
        return false;
    }
};

// Draws entity in mode 0 into the file at path as DXF code 5 and reads it back with ezdxf.
inline DxfDrawing WriteAndRead(CBdd& entity, CEG& engine, const std::filesystem::path& path, float box[4])
{
    DxfDrawing drawing;
    EXPECT_EQ(OutputOpenFile(path), 1);
    OutputBegin(box, 5);
    entity.Draw(nullptr, &engine, 0, nullptr);
    OutputEnd(5);
    EXPECT_EQ(OutputCloseFile(), 1);
    OutputDeviceCode = 0;

    const auto jovGeom = std::filesystem::path(JOV_TEST_DATA_DIR).parent_path().parent_path().parent_path();
    const auto script = jovGeom / "Output" / "tests" / "data" / "dxf_entities.py";
    std::string output;
    EXPECT_EQ(TestSupport::RunProcess({TestSupport::Python3(), script.string(), path.string()}, output), 0) << output;
    std::istringstream in(output);
    std::getline(in, drawing.audit);
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream fields(line);
        DxfEntity e;
        fields >> e.kind >> e.layer;
        for (double v; fields >> v;)
            e.values.push_back(v);
        drawing.entities.push_back(e);
    }
    return drawing;
}
}  // namespace CompoundDxfOracle
