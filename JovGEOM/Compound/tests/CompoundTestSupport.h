#pragma once

#include <Database/CBdd.h>
#include <Database/CSelect.h>
#include <Output/CEG.h>
#include <Output/OutputDeviceCode.h>
#include <Output/OutputFile.h>
#include <Output/PlotSetup.h>
#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// What the compound entities' tests share: an entity's selection in a criterion, its drawing as
// an output file, and as DXF (layers by line type) read back by ezdxf through the output tests'
// reader, which scripts/setup's ezdxf must run: a missing tool fails the test.
namespace CompoundTestSupport
{
// The entity's answer to a criterion of that mode with its first coordinates set to values;
// count gets the number of entities the criterion then holds.
inline int32_t SelectWith(CBdd& entity, CEG& engine, int32_t mode, std::initializer_list<float> values, int32_t& count)
{
    auto sel = std::make_unique<CSelect>(mode, 0.0f, 10, -1);
    sel->SetEG(&engine);
    std::copy(values.begin(), values.end(), sel->GetCoordinates());
    const int32_t result = entity.Draw(nullptr, &engine, mode, sel.get());
    count = sel->GetCount();
    return result;
}

// The entity's mode-0 drawing written to path through the writer of the device code.
inline void WriteOutput(CBdd& entity, CEG& engine, const std::filesystem::path& path, float box[4], uint16_t code)
{
    EXPECT_EQ(OutputOpenFile(path), 1);
    OutputBegin(box, code);
    entity.Draw(nullptr, &engine, 0, nullptr);
    OutputEnd(code);
    EXPECT_EQ(OutputCloseFile(), 1);
    OutputDeviceCode = 0;
}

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
    WriteOutput(entity, engine, path, box, 5);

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
} // namespace CompoundTestSupport
