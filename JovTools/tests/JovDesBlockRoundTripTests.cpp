// Blocks and block references, as a DXF import makes them, saved and read back.
#include <JovTools/AttributeInterpretorByLayer.h>
#include <JovTools/JovDesLoader.h>
#include <JovTools/JovDxfLoader.h>
#include <JovTools/JovVisitorDesSerializer.h>
#include <JovTools/JovVisitorTopologyBuilder.h>

#include <Interchange/DES_Writer.h>
#include <JovBasics/JovTree.h>
#include <JovFactory/JovBlock.h>
#include <JovFactory/JovBlockRef.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFactoryVisitorConst.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovPen.h>
#include <TestSupport/CapturingAppender.h>
#include <TestSupport/ScopedTempDir.h>

#include <dl_dxf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using JovEntities::JovBlock;
using JovEntities::JovBlockRef;
using JovEntities::JovEntity;
using JovEntities::JovFactory;

// The references of a design, in list order.
std::vector<const JovBlockRef*> References(const JovFactory& document)
{
    // ProcessVisitor calls Process for the entities it visits. The code is tested before the cast,
    // so a plain static_cast is enough. The collected pointers refer to entities of the document
    // and are valid only while it lives.
    struct Collect : JovEntities::JovFactoryVisitorConst
    {
        void Initialize(const JovEntities::JovFactoryBase*) override {}
        bool Process(const JovEntity* e) override
        {
            if (e->GetCode() == JovEntity::CODE_BLOCK_REF)
                refs.push_back(static_cast<const JovBlockRef*>(e));
            return true;
        }
        void Finish() override {}
        std::vector<const JovBlockRef*> refs;
    } collect;
    document.ProcessVisitor(&collect, JovEntities::JovFilter());
    return collect.refs;
}

// The segment graph the topology builder starts from, sorted so two designs compare.
std::vector<std::array<double, 5>> SegmentGraph(JovFactory& document)
{
    // The builder gathers the segments while it visits the document, so the graph may be read only
    // after ProcessVisitor.
    JovTools::JovVisitorTopologyBuilder builder;
    document.ProcessVisitor(&builder, JovEntities::JovFilter());
    const JovBasics::JovTree& tree = builder.GetSegmentGraph();
    std::vector<std::array<double, 5>> graph;
    for (unsigned int i = 0; i < tree.GetNoSegments(); ++i)
    {
        Segment_2 s;
        unsigned char type = 0;
        tree.GetSegment(i, s, type);
        Point_2 a = s.source(), b = s.target();
        // Puts the smaller end point first, so that a segment stored in the opposite direction
        // still compares equal.
        if (b < a)
            std::swap(a, b);
        // The type travels as a fifth number, so a cut that came back as a crease would differ
        // even with the same end points.
        graph.push_back({a.x(), a.y(), b.x(), b.y(), double(type)});
    }
    std::sort(graph.begin(), graph.end());
    return graph;
}

// A die-line imported from DXF: block "Flap" (a cut line and an arc), block "Panel" holding a
// crease and a turned, moved copy of "Flap", a 2 x 3 array of "Panel" and a scaled, turned "Flap".
struct Import
{
    // Calls the loader as a DXF reader would. What is added between addBlock and endBlock belongs
    // to that block, and a block is defined before an insert names it. The loader is local and
    // works on the two members, so Finish must come before the constructor ends.
    Import()
    {
        JovTools::JovDxfLoader loader(&document, &interpretor, false);
        loader.onBegin();
        // The base point (1, 2) is where the cut line starts. By the DXF rule an insert puts that
        // point on the insertion point, so a base point lost on the way would shift every copy.
        loader.addBlock(DL_BlockData("Flap", 0, 1, 2, 0));
        On(loader, "10");
        loader.addLine(DL_LineData(1, 2, 0, 11, 2, 0));
        // Centre (6, 2) and radius 5 over a half turn run from (11, 2) to (1, 2), so the arc ends
        // where the cut line does.
        loader.addArc(DL_ArcData(6, 2, 0, 5, 0, 180));
        loader.endBlock();
        loader.addBlock(DL_BlockData("Panel", 0, 0, 0, 0));
        On(loader, "20");
        loader.addLine(DL_LineData(0, 0, 0, 0, 20, 0));
        On(loader, "10");
        // Turned by 90 degrees about its base point and placed at (3, 4), the line from (1, 2) to
        // (11, 2) should run from (3, 4) to (3, 14) inside the panel.
        loader.addInsert(DL_InsertData("Flap", 3, 4, 0, 1, 1, 1, 90, 1, 1, 0, 0));
        loader.endBlock();
        loader.endSection();
        // Three columns 30 apart and two rows 40 apart put panels at x = 100, 130 and 160 and y =
        // 50 and 90.
        loader.addInsert(DL_InsertData("Panel", 100, 50, 0, 1, 1, 1, 0, 3, 2, 30, 40));
        On(loader, "20");
        loader.addInsert(DL_InsertData("Flap", -50, 0, 0, 2, 2, 1, 30, 1, 1, 0, 0));
        loader.endSection();
        loader.Finish();
    }
    // Sets the layer for the entities that follow, until the next call. Only the layer name
    // varies, and the interpretor works by layer.
    static void On(JovTools::JovDxfLoader& loader, const std::string& layer)
    {
        loader.setAttributes(DL_Attributes(layer, 256, -1, "BYLAYER", 1.0));
    }

    JovTools::AttributeInterpretorByLayer interpretor;
    JovFactory document;
};

TEST(JovDesBlockRoundTrip, BlocksAndArrayReferencesComeBackWithTheSameSegmentGraph)
{
    // The import stays alive for the whole test, because the blocks and references compared at the
    // end point into its document.
    Import imported;
    JovFactory& saved = imported.document;
    // Lock bytes a drawing program sets; they are written and must come back.
    const_cast<JovBlockRef*>(References(saved)[1])->SetLock(1);
    // Taken before saving, as the yardstick for the loaded design. A panel holds at least a
    // crease, a line and an arc, so six give 18, and the single "Flap" must bring the count above
    // that.
    const std::vector<std::array<double, 5>> before = SegmentGraph(saved);
    // Two copies of "Flap" in each of six panels, one more by itself: lines, arcs and creases.
    ASSERT_GT(before.size(), 6u * 3u);

    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "blocks.des").string();
    std::string error;
    ASSERT_TRUE(JovTools::JovVisitorDesSerializer::SaveDocument(saved, path, error)) << error;
    JovFactory loaded;
    ASSERT_TRUE(JovTools::JovDesLoader::LoadDocument(path, loaded, error, 0)) << error;

    // Comparing the expanded graphs tests base points, angles, scales and array spacing together.
    // The sizes must match first, because the loop reads both lists by index.
    const std::vector<std::array<double, 5>> after = SegmentGraph(loaded);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        for (std::size_t k = 0; k < 5; ++k)
            EXPECT_NEAR(after[i][k], before[i][k], 1e-3) << "segment " << i;

    for (const char* name : {"Flap", "Panel"})
    {
        // Checks the stored blocks themselves, since equal graphs could also come from references
        // that were flattened into plain segments.
        const JovBlock* was = saved.GetBlockByName(name);
        const JovBlock* is = loaded.GetBlockByName(name);
        ASSERT_NE(is, nullptr) << name;
        EXPECT_EQ(is->GetName(), name);
        EXPECT_EQ(is->GetFlags(), was->GetFlags());
        EXPECT_EQ(is->GetBasePoint(), was->GetBasePoint());
        const std::vector<const JovEntity*> members = is->GetEntities(), wasMembers = was->GetEntities();
        ASSERT_EQ(members.size(), wasMembers.size()) << name;
        for (std::size_t i = 0; i < members.size(); ++i)
        {
            // The cast is unchecked: it relies on the members of these blocks being 2D entities,
            // which the lines, arcs and inserts are.
            const auto* m = static_cast<const JovEntities::JovEntity2D*>(members[i]);
            const auto* w = static_cast<const JovEntities::JovEntity2D*>(wasMembers[i]);
            EXPECT_EQ(m->GetCode(), w->GetCode());
            EXPECT_EQ(m->GetPen()->GetCode(), w->GetPen()->GetCode());
            // Layer and group are pointers that loading must set again; they are matched by name
            // and id, because the loaded design has objects of its own.
            ASSERT_NE(m->GetLayer(), nullptr);
            EXPECT_EQ(m->GetLayer()->GetName(), w->GetLayer()->GetName());
            ASSERT_NE(m->GetGroup(), nullptr);
            EXPECT_EQ(m->GetGroup()->GetId(), w->GetGroup()->GetId());
            EXPECT_EQ(m->GetLock(), w->GetLock());
        }
    }
    // References are paired by index, so their order in the list has to survive as well.
    const std::vector<const JovBlockRef*> was = References(saved), is = References(loaded);
    ASSERT_EQ(is.size(), was.size());
    for (std::size_t i = 0; i < is.size(); ++i)
    {
        EXPECT_EQ(is[i]->GetBlockName(), was[i]->GetBlockName());
        EXPECT_EQ(is[i]->GetRowsCount(), was[i]->GetRowsCount());
        EXPECT_EQ(is[i]->GetColsCount(), was[i]->GetColsCount());
        // Spacing, angle and scale are compared to within a few units of float precision, while
        // counts, names and locks must match exactly.
        EXPECT_FLOAT_EQ(is[i]->GetRowSpacing(), was[i]->GetRowSpacing());
        EXPECT_FLOAT_EQ(is[i]->GetColSpacing(), was[i]->GetColSpacing());
        EXPECT_FLOAT_EQ(is[i]->Angle(), was[i]->Angle());
        EXPECT_FLOAT_EQ(is[i]->Scale(), was[i]->Scale());
        EXPECT_EQ(is[i]->GetLock(), was[i]->GetLock());
        ASSERT_NE(is[i]->GetLayer(), nullptr);
        EXPECT_EQ(is[i]->GetLayer()->GetName(), was[i]->GetLayer()->GetName());
        EXPECT_EQ(is[i]->GetGroup()->GetId(), was[i]->GetGroup()->GetId());
    }
    // The first reference is the array of "Panel": 2 rows times 3 columns.
    EXPECT_EQ(is[0]->GetRowsCount() * is[0]->GetColsCount(), 6);
}

// Records a damaged or hand-made file may hold: each is dropped with a reason, the rest loads.
TEST(JovDesBlockRoundTrip, BadBlockRecordsAreDroppedAndTheRestLoads)
{
    // One good segment and one with a NaN coordinate. The bad member must go without taking its
    // block along, which leaves one entity.
    deslib::DES_Block block;
    block.name = "Tab";
    block.members.emplace_back(deslib::DES_Segment(0, 0, 10, 0, 1, 0, 0, 0));
    block.members.emplace_back(deslib::DES_Segment(0, 0, NAN, 0, 1, 0, 0, 0));
    deslib::DES_Block broken;
    broken.name = "Broken";
    // Here the base point itself is not finite, so the whole block is dropped and not just a
    // member.
    broken.x = INFINITY;
    // Fields that are not passed keep their defaults, so a record is bad only through the values
    // named in the call.
    const auto ref = [](const std::string& name, int32_t rows, int32_t columns, float angle) {
        deslib::DES_BlockRef r;
        r.blockName = name;
        r.rows = rows;
        r.columns = columns;
        r.angle = angle;
        return r;
    };
    // Pairs a bad record with the text the loader must log for it. The bounds are tried from both
    // sides, with 0 rows and with 40000 columns.
    struct Case
    {
        deslib::DES_BlockRef record;
        const char* reason;
    } cases[] = {
        {ref("Nowhere", 1, 1, 0), "unknown block Nowhere"},
        {ref("Tab", 0, 1, 0), "bad array count"},
        {ref("Tab", 1, 40000, 0), "bad array count"},
        {ref("Tab", 1, 1, NAN), "non-finite value"},
    };

    TestSupport::ScopedTempDir dir;
    const std::string path = (dir.Path() / "hand-made.des").string();
    {
        // The writer accepts these records without complaint, so the checks tested here are the
        // loader's. The inner scope ends the writer before the file is read.
        deslib::DES_Writer writer;
        ASSERT_TRUE(writer.Open(path));
        ASSERT_TRUE(writer.WriteSuperBaseHeader(deslib::DES_SuperBaseHeader()));
        ASSERT_TRUE(writer.WriteBlock(block));
        ASSERT_TRUE(writer.WriteBlock(broken));
        for (const Case& c : cases)
            ASSERT_TRUE(writer.WriteBlockRef(c.record));
        // The one good reference comes after the bad ones, so it is found only if loading goes on
        // past them. Its name differs in case from "Tab".
        ASSERT_TRUE(writer.WriteBlockRef(ref("tab", 2, 1, 0)));
        ASSERT_TRUE(writer.Close());
    }
    // Created after writing, so it captures the messages of the load alone.
    TestSupport::CapturingAppender log;
    JovFactory loaded;
    std::string error;
    // Dropped records do not make the load fail: it still returns true, and the log is where the
    // reasons appear.
    ASSERT_TRUE(JovTools::JovDesLoader::LoadDocument(path, loaded, error, 0)) << error;
    const JovBlock* tab = loaded.GetBlockByName("Tab");
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->GetEntities().size(), 1u);
    EXPECT_EQ(loaded.GetBlockByName("Broken"), nullptr);
    for (const Case& c : cases)
        EXPECT_TRUE(log.Contains(nsCLog::ERROR, "JovDesLoader", c.reason)) << c.reason;
    // Block names match without regard to case, as everywhere else.
    const std::vector<const JovBlockRef*> refs = References(loaded);
    ASSERT_EQ(refs.size(), 1u);
    // None of the bad records has 2 rows, so this shows that the surviving reference is the good
    // one.
    EXPECT_EQ(refs[0]->GetRowsCount(), 2);
}
} // namespace
