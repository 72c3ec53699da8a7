// The profile: its members drawn as one object, its closed DXF polyline read back by ezdxf, its
// pick through the members and its record.
#include <Compound/CBddProfil.h>
#include <Database/CBddArc.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Output/LineType.h>
#include <Database/CSelect.h>
#include <Output/CEG.h>
#include <TestSupport/RecordingDC.h>
#include <TestSupport/RunProcess.h>

#include "CompoundTestSupport.h"
#include "RecordBytes.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Members of a 100 x 50 outline whose top right corner is rounded by an arc of radius 10.
struct Members
{
    CBddSeg bottom{50, 0, 0, 50, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0};
    CBddSeg right{100, 20, 90, 20, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0};
    CBddArc corner{90, 40, 0, 10, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0, 90};
    CBddSeg top{45, 50, 180, 45, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0};
    CBddSeg left{0, 25, 270, 25, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0};
};

struct Polyline
{
    bool closed = false;
    std::vector<std::pair<double, double>> points;
};

std::vector<Polyline> WriteDxfAndRead(CBddProfil& profile, const std::string& name)
{
    CEG engine;
    engine.SetDeviceSize(1000, 1000, 200.0f);
    const std::string path = testing::TempDir() + name + "_" + std::to_string(getpid()) + ".dxf";
    float box[4] = {0, 0, 100, 50};
    CompoundTestSupport::WriteOutput(profile, engine, path, box, 8);
    std::string output;
    EXPECT_EQ(
        TestSupport::RunProcess({TestSupport::Python3(), JOV_TEST_DATA_DIR "/profile_polylines.py", path}, output), 0)
        << output;
    std::remove(path.c_str());
    std::vector<Polyline> polylines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream fields(line);
        std::string closed;
        size_t count = 0;
        fields >> closed >> count;
        Polyline p;
        p.closed = closed == "closed";
        for (double x, y; fields >> x >> y;)
            p.points.emplace_back(x, y);
        EXPECT_EQ(p.points.size(), count);
        polylines.push_back(p);
    }
    return polylines;
}

bool Holds(const Polyline& p, double x, double y)
{
    for (const auto& q : p.points)
        if (std::fabs(q.first - x) < 0.002 && std::fabs(q.second - y) < 0.002)
            return true;
    return false;
}
} // namespace

TEST(ProfileEntity, DxfPolylineHoldsEveryMember)
{
    Members m;
    CListAsso four;
    for (CBdd* e : std::initializer_list<CBdd*>{&m.bottom, &m.right, &m.corner, &m.top, &m.left})
        four.Add(1, e);
    CBddProfil profile(1, 0, 0, 0, 0, 0, four, 0, LineTypes::Cut, 0);
    const std::vector<Polyline> out = WriteDxfAndRead(profile, "profile_members");
    ASSERT_EQ(out.size(), 1u);
    const Polyline& p = out[0];
    EXPECT_TRUE(p.closed);
    // Every member's ends, the last member's too, and the arc's inner vertices.
    for (const auto& corner : {std::make_pair(0.0, 0.0), {100.0, 0.0}, {100.0, 40.0}, {90.0, 50.0}, {0.0, 50.0}})
        EXPECT_TRUE(Holds(p, corner.first, corner.second)) << corner.first << " " << corner.second;
    // The arc brings vertices between its ends, each on its circle.
    EXPECT_GT(p.points.size(), 6u);
    // The closed flag joins the ends: the first vertex is not repeated.
    EXPECT_FALSE(std::fabs(p.points.front().first - p.points.back().first) < 0.002 &&
                 std::fabs(p.points.front().second - p.points.back().second) < 0.002);
    for (const auto& q : p.points)
        if (q.first > 90 && q.second > 40)
        {
            EXPECT_NEAR(std::hypot(q.first - 90, q.second - 40), 10.0, 0.002);
        }

    // A profile of one member (a whole circle) writes that member's vertices.
    CBddArc circle(50, 25, 0, 20, 0, CListAsso(), 0, LineTypes::Cut, 0, 0, 0, 360);
    CBddProfil single(2, 0, 0, 0, 0, 0, 1, &circle, 0, LineTypes::Cut, 0);
    const std::vector<Polyline> one = WriteDxfAndRead(single, "profile_single");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_TRUE(one[0].closed);
    EXPECT_GT(one[0].points.size(), 3u);
    for (const auto& q : one[0].points)
        EXPECT_NEAR(std::hypot(q.first - 50, q.second - 25), 20.0, 0.002);
}

TEST(ProfileEntity, DrawsItsMembersButNotProfilesOrErasedOnes)
{
    Members m;
    CBddProfil inner(3, 0, 0, 0, 0, 0, 1, &m.left, 0, LineTypes::Cut, 0);
    m.top.SetErased(1, 0);
    CListAsso list;
    list.Add(1, &m.bottom);
    list.Add(1, &inner);
    list.Add(1, &m.top);
    list.Add(1, &m.right);
    CBddProfil profile(1, 0, 0, 0, 0, 0, list, 0, LineTypes::Cut, 0);
    CEG engine;
    engine.SetDeviceSize(1000, 1000, 200.0f);
    // The members' own drawing, in the association order: the bottom, then the right side.
    const auto membersDrawn = [&](int32_t mode) {
        TestSupport::RecordingDC dc;
        m.bottom.Draw(&dc, &engine, mode, nullptr);
        m.right.Draw(&dc, &engine, mode, nullptr);
        return dc.Calls();
    };
    struct Case
    {
        int32_t mode;
        bool drawn;
    };
    // Mode 0 draws on the DXF profile device only; mode 6 and the window modes never.
    for (const Case& c : {Case{0, false}, Case{4, true}, Case{2, true}, Case{6, false}, Case{11, false}})
    {
        SCOPED_TRACE(c.mode);
        TestSupport::RecordingDC dc;
        EXPECT_EQ(profile.Draw(&dc, &engine, c.mode, nullptr), 1);
        if (c.drawn)
            EXPECT_EQ(dc.Calls(), membersDrawn(c.mode));
        else
            EXPECT_TRUE(dc.Lines().empty());
    }
    float box[4] = {1, 2, 3, 4};
    profile.UpdateExtents(&engine, box);
    EXPECT_EQ(box[0], 1.0f);
    EXPECT_EQ(box[3], 4.0f);

    // A point pick on a member selects the profile only when the selection asks for profiles.
    for (bool profilePick : {false, true})
    {
        CSelect sel(10, 1.0f, 10, -1);
        sel.SetCoordinateSpace(2);
        sel.SetEG(&engine);
        sel.SetProfilePick(profilePick);
        sel.GetCoordinates()[0] = 30;
        sel.GetCoordinates()[1] = 0.2f;
        profile.Draw(nullptr, &engine, 10, &sel);
        EXPECT_EQ(sel.GetCount(), profilePick ? 1 : 0);
    }
}

TEST(ProfileEntity, RecordKeepsTheNumber)
{
    for (int32_t number : {1, 2})
    {
        SCOPED_TRACE(number);
        CBddProfil profile(number, 10, 20, 30, 40, 0, CListAsso(), 0, LineTypes::Cut, 0);
        CMemFile file;
        ASSERT_EQ(profile.ReadWriteDes(&file, 1, 0, nullptr), 0);
        const std::vector<uint8_t> bytes = file.GetBytes();
        // Tag 10 closes the record with the number.
        ASSERT_GE(bytes.size(), 5u);
        EXPECT_EQ(bytes[bytes.size() - 5], 10);
        EXPECT_EQ(bytes[bytes.size() - 4], number);
        std::vector<uint8_t> body(bytes.begin() + 5, bytes.end());
        CBddProfil back;
        PendingAssociations pending;
        ASSERT_EQ(Read(back, body, pending), 0);
        EXPECT_EQ(back.GetProfileNumber(), number);
        EXPECT_EQ(back.GetX(), 10.0f);
        EXPECT_EQ(back.GetY(), 20.0f);
        EXPECT_EQ(back.GetAngle(), 30.0f);
        EXPECT_EQ(back.GetRadius(), 40.0f);
        // Cut inside the number: damage.
        body.pop_back();
        CBddProfil cut;
        EXPECT_EQ(Read(cut, body, pending), 165);
    }
}
