// Dimension entities drawn on the file outputs through their own draw operation, read back by an
// outside DXF reader.
#include "OutputHarness.h"

#include <Compound/CBddCote.h>
#include <Services/ProgramContextReset.h>
#include <Output/CEG.h>
#include <Output/PenTables.h>
#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace
{
const std::filesystem::path kData(JOV_TEST_DATA_DIR);

class DimensionEntityOutput : public OutputHarness::OutputProfileTest
{
protected:
    DimensionEntityOutput()
    {
        // The reset comes first so that the pens are loaded over a reset context and not over the
        // state an earlier test left; the destructor resets again for whatever test follows.
        ResetProgramContext();
        LoadParamPen();
        engine.SetDeviceSize(2000, 1000, 2000.0f); // one pixel per millimetre
    }
    ~DimensionEntityOutput() override { ResetProgramContext(); }

    // The ezdxf listing of a DXF file holding what e draws in mode 0.
    std::string DxfOf(CBdd& e)
    {
        const auto path = dir.Path() / "dimension.dxf";
        // The entity draws with a null context because code 5 sends it to the DXF file, and Draw
        // has to return 1 while that file is being written.
        OutputHarness::WriteDrawing(path, 5, {0, 0, 100, 50},
                                    [&] { EXPECT_EQ(e.Draw(nullptr, &engine, 0, nullptr), 1); });
        std::string output;
        // A non-zero exit fails the test with the reader's own output as the message, yet the
        // listing is still returned, since EXPECT does not leave the function.
        EXPECT_EQ(TestSupport::RunProcess({TestSupport::Python3(), (kData / "dxf_entities.py").string(), path.string()},
                                          output),
                  0)
            << output;
        return output;
    }

    CEG engine;
};
} // namespace

TEST_F(DimensionEntityOutput, AHorizontalDistanceReadsBackThroughEzdxf)
{
    // (0, 0)-(100, 20), offset 30, spacing 10: both extension lines reach y = 40 and the value
    // stands over the middle of the dimension line.
    const float angle = std::atan2(20.0f, 100.0f) * 57.2957795131f;
    // The entity is given by its centre, angle and half length: hypot(100, 20) / 2 = 50.99 at
    // 11.31 degrees around (50, 10) puts the ends at (0, 0) and (100, 20).
    const float radius = std::hypot(100.0f, 20.0f) / 2.0f;
    CBddCoteDistance d(50, 10, angle, radius, 0, CListAsso(), 0, LineTypes::Cut, 0, 30, 1, 0, 0, 0, 0, 0, 0, 0, "", 0);
    const std::string plain = DxfOf(d);
    // rfind from position 0 matches at the very start or not at all, so the audit line has to open
    // the listing.
    EXPECT_EQ(plain.rfind("audit errors 0 fixes 0\n", 0), 0u) << plain;
    EXPECT_NE(plain.find("LINE Cut 0.000 0.000 0.000 40.000\nLINE Cut 100.000 20.000 100.000 40.000\n"),
              std::string::npos)
        << plain;
    // The value is the horizontal 100, not the slanted length of 101.98. A height of 10 from y =
    // 35 puts the middle of the text at y = 40, where the extension lines end.
    EXPECT_NE(plain.find("TEXT Cut 36.500 35.000 10.000 100\n"), std::string::npos) << plain;

    // A user text shown unchanged takes the measured value through its variables.
    d.SetOption2(1);
    d.SetTextMode(1);
    d.SetText("L=%L%");
    const std::string named = DxfOf(d);
    EXPECT_NE(named.find(" L=100\n"), std::string::npos) << named;
}

TEST_F(DimensionEntityOutput, EveryKindReachesEveryFileOutput)
{
    const CListAsso none;
    const LineType lt = LineTypes::Cut;
    CBddCoteDistance distance(50, 10, 0, 40, 0, none, 0, lt, 0, 10, 1, 0.1f, -0.1f, 0, 0, 1, 0, 1, "", 2);
    CBddCoteCylindre cylinder(50, 10, 0, 40, 0, none, 0, lt, 0, 10, 1, 0, 0, 0, 0, 0, 0, 1, "", 0);
    CBddCoteRayInt rayInt(50, 25, 30, 15, 0, none, 0, lt, 0, 1, 0, 0, 0, 0, 0, 1, "");
    CBddCoteDiaInt diaInt(50, 25, 30, 15, 0, none, 0, lt, 0, 1, 0, 0, 0, 0, 0, 1, "");
    CBddCoteRayExt rayExt(50, 25, 150, 15, 0, none, 0, lt, 0, 5, 1, 0, 0, 0, 0, 0, 1, "");
    CBddCoteDiaExt diaExt(50, 25, 30, 15, 0, none, 0, lt, 0, 5, 1, 0, 0, 0, 0, 0, 1, "");
    CBddCoteAngle angle(50, 25, 0, 15, 0, none, 0, lt, 0, 60, 1, 0, 0, 0, 0, 0, 0, "");
    CBddCoteFleche line(50, 25, 45, 10, 0, none, 0, lt, 0, 5, 1, 0, 0, 0, "A", 1);
    CBddCoteFleche shoulder(50, 25, 45, 10, 0, none, 0, lt, 0, 5, 1, 0, 0, 0, "B", 2);
    // Nine entities under eight codes make 72 drawings of the same objects. Only the return of 1
    // and a non-empty file are checked, not the geometry.
    CBdd* kinds[] = {&distance, &cylinder, &rayInt, &diaInt, &rayExt, &diaExt, &angle, &line, &shoulder};
    for (const uint16_t code : {1, 3, 4, 5, 6, 10, 11, 13})
    {
        for (CBdd* e : kinds)
        {
            SCOPED_TRACE(std::to_string(code) + " type " + std::to_string(e->GetType()));
            const std::string records = OutputHarness::RecordsOf(
                dir.Path() / "records.out", code, [&] { EXPECT_EQ(e->Draw(nullptr, &engine, 0, nullptr), 1); });
            EXPECT_FALSE(records.empty());
        }
    }
}
