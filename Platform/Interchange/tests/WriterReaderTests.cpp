/*
 * Checks the drawing writer by writing files into a temporary folder and reading them back. The
 * usual path runs from the sample records through DES_Writer to disk, then through DES_FileReader
 * into an adapter that records the calls and their records for comparison. A second route hands
 * the file to a separate Python decoder, so a mistake shared by writer and reader can still be
 * found. A writer is used in the order Open, writes, Close, and the target is replaced when Close
 * succeeds; several tests cover what happens when a step fails.
 */
#include "RawDes99.h"
#include "RecordEquality.h"
#include "RecordingAdapter.h"
#include "SampleRecords.h"
#include "TempDir.h"

#include <Interchange/DES_FileReader.h>
#include <Interchange/DES_Writer.h>
#include <TestSupport/CapturingAppender.h>
#include <TestSupport/LimitedWrite.h>
#include <TestSupport/RunProcess.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

using namespace deslib;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
// Writes one record of every kind the writer has, in the order a design serializer would.
void WriteEverything(DES_Writer& w)
{
    // ASSERT_TRUE returns from this helper alone, not from the calling test, and it needs a void
    // function. After a refused record the rest is skipped and the caller goes on to Close.
    ASSERT_TRUE(w.WriteSuperBaseHeader(Samples::SuperBaseHeader()));
    ASSERT_TRUE(w.WriteGroupLayerSet(Samples::GroupLayers()));
    ASSERT_TRUE(w.WriteSegment(Samples::Segment()));
    ASSERT_TRUE(w.WriteArc(Samples::Arc()));
    ASSERT_TRUE(w.WriteNurb(Samples::Nurb()));
    ASSERT_TRUE(w.WriteBlock(Samples::Block()));
    ASSERT_TRUE(w.WriteBlockRef(Samples::BlockRef()));
    ASSERT_TRUE(w.WriteBitmap(Samples::Bitmap()));
    ASSERT_TRUE(w.WriteShapeFoldable(Samples::Foldable()));
    ASSERT_TRUE(w.WriteShapeTessellated(Samples::Tessellated()));
    ASSERT_TRUE(w.WriteShapeAsset(Samples::Asset()));
    ASSERT_TRUE(w.WriteShapeRevolution(Samples::Revolution()));
    ASSERT_TRUE(w.WriteShapeExtrusion(Samples::Extrusion()));
    ASSERT_TRUE(w.WriteShapeRepetition(Samples::Repetition()));
    ASSERT_TRUE(w.WriteShapeComposite(Samples::Composite()));
    ASSERT_TRUE(w.WriteShapeAssembly(Samples::ShapeAssembly()));
    // Follows the ShapeAssembly record that names assembly 2, so a record may refer to an id that
    // comes later in the file.
    ASSERT_TRUE(w.WriteAssembly(DES_Assembly(2, "Étagère")));
    ASSERT_TRUE(w.WriteSolid(Samples::Solid()));
    ASSERT_TRUE(w.WriteDimension(Samples::Dimension()));
    ASSERT_TRUE(w.WriteCameraPositions(Samples::Cameras()));
    ASSERT_TRUE(w.WriteImageStore(Samples::ImageStore()));
}

class WriterReader : public ::testing::Test
{
protected:
    // Runs the independent decoder on a file; returns its exit status and its findings.
    std::pair<int, std::string> Decode(const std::string& path)
    {
        // JOV_SOURCE_DIR has to be defined by the build as a string literal, since the script is
        // run from the source tree.
        const std::string script = std::string(JOV_SOURCE_DIR) + "/Platform/Interchange/tests/des99_decode.py";
        const std::string summary = dir.File("summary.txt");
        const int rc = TestSupport::RunProcess({TestSupport::Python3(), script, path, summary});
        // If the script wrote no summary the stream does not open and the text comes back empty,
        // so callers check the exit status first.
        std::ifstream in(summary);
        std::stringstream text;
        text << in.rdbuf();
        return {rc, text.str()};
    }

    // The path is returned even when a step failed: a function with a result cannot use ASSERT, so
    // the failure is recorded and the test carries on.
    std::string WriteSample(const std::string& name)
    {
        const std::string path = dir.File(name);
        DES_Writer w;
        EXPECT_TRUE(w.Open(path, Samples::Header3D()));
        WriteEverything(w);
        EXPECT_TRUE(w.Close());
        return path;
    }

    // GoogleTest makes a new fixture for each test, so files with the same name in two tests do
    // not meet.
    TempDir dir;
};
} // namespace

TEST_F(WriterReader, EveryRecordComesBackInOrderWithItsFields)
{
    const std::string path = WriteSample("design.des3");
    RecordingAdapter a;
    DES_FileReader reader;
    ASSERT_TRUE(reader.ReadFile(path, &a)) << reader.GetLastError();

    EXPECT_THAT(std::vector<std::string>(a.calls.begin(), a.calls.begin() + 4),
                ElementsAre("onBegin", "SetViewWindow", "Set3D", "AddSuperBaseHeader"));
    // The records must arrive in the order WriteEverything wrote them. The super base header is
    // missing from this list because it belongs to the opening calls checked above.
    EXPECT_THAT(a.RecordCalls(),
                ElementsAre("AddGroupLayerSet", "AddSegment", "AddArc", "AddNurbs", "AddBlock", "AddBlockRef",
                            "AddBitmap2", "AddShapeFoldable", "AddShapeTessellated", "AddShapeAsset",
                            "AddShapeRevolution", "AddShapeExtrusion", "AddShapeRepetition", "AddShapeComposite",
                            "AddShapeAssembly", "AddAssembly", "AddSolid", "AddDimension", "AddCameraPositions",
                            "LoadImageStore"));
    EXPECT_THAT(std::vector<std::string>(a.calls.end() - 2, a.calls.end()), ElementsAre("Finish", "onEnd"));

    const DES_Header h = Samples::Header3D();
    EXPECT_EQ(a.window[0], h.xmin);
    EXPECT_EQ(a.window[3], h.ymax);
    // Both matrices arrive end to end, 16 values each, so the second one starts at index 16. The
    // size is asserted first because the lines below index without a check.
    ASSERT_EQ(a.matrices.size(), 32u);
    EXPECT_EQ(a.matrices[5], h.viewMatrix[5]);
    EXPECT_EQ(a.matrices[16 + 15], h.secondMatrix[15]);
    EXPECT_TRUE(a.header == Samples::SuperBaseHeader());
    // Here and below, at(0) throws if a record never arrived, which GoogleTest reports as a
    // failure instead of reading past the end.
    EXPECT_TRUE(a.groupLayers.at(0) == Samples::GroupLayers());
    EXPECT_TRUE(a.segments.at(0) == Samples::Segment());
    EXPECT_TRUE(a.arcs.at(0) == Samples::Arc());
    EXPECT_TRUE(a.blocks.at(0) == Samples::Block());
    EXPECT_TRUE(a.blockRefs.at(0) == Samples::BlockRef());
    EXPECT_TRUE(a.bitmaps2.at(0) == Samples::Bitmap());
    EXPECT_TRUE(a.foldables.at(0) == Samples::Foldable());
    EXPECT_TRUE(a.tessellated.at(0) == Samples::Tessellated());
    EXPECT_TRUE(a.assets.at(0) == Samples::Asset());
    EXPECT_TRUE(a.revolutions.at(0) == Samples::Revolution());
    EXPECT_TRUE(a.extrusions.at(0) == Samples::Extrusion());
    EXPECT_TRUE(a.repetitions.at(0) == Samples::Repetition());
    EXPECT_TRUE(a.composites.at(0) == Samples::Composite());
    EXPECT_TRUE(a.shapeAssemblies.at(0) == Samples::ShapeAssembly());
    EXPECT_TRUE(a.assemblies.at(0) == DES_Assembly(2, "Étagère"));
    EXPECT_TRUE(a.solids.at(0) == Samples::Solid());
    EXPECT_TRUE(a.dimensions.at(0) == Samples::Dimension());
    EXPECT_TRUE(a.cameras.at(0) == Samples::Cameras());
    EXPECT_TRUE(a.imageStores.at(0) == Samples::ImageStore());

    // NURBS coordinates travel as float32 in the 2D record; weights and knots as float64.
    const DES_Nurb& n = a.nurbs.at(0);
    EXPECT_EQ(n.degree, 2);
    EXPECT_EQ(n.penCode, 4);
    EXPECT_EQ(n.controlPoints.size(), 3u);
    // Exact comparison works because 10.0 fits float32; a coordinate such as 0.1 would come back
    // slightly changed.
    EXPECT_EQ(n.controlPoints[1].y, 10.0);
    EXPECT_EQ(n.weights, Samples::Nurb().weights);
    EXPECT_EQ(n.knots, Samples::Nurb().knots);
}

TEST_F(WriterReader, MaterialsArriveBitForBitWithTransparencyAndReflectivity)
{
    const std::string path = WriteSample("materials.des3");
    RecordingAdapter a;
    ASSERT_TRUE(DES_FileReader().ReadFile(path, &a));
    for (int side = 0; side < 3; ++side)
    {
        const DES_Material want = Samples::Material(static_cast<float>(side));
        const DES_Material& got = a.foldables.at(0).materials[side];
        // Compares bytes because == cannot do the job: the NaN in values[11] differs from itself,
        // and the -0.0 in values[12] equals +0.0.
        EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0) << "side " << side;
        EXPECT_EQ(got.transparency, 0.25f);
        EXPECT_EQ(got.reflectivity, 0.75f);
    }
    const DES_Material& assetMaterial = a.assets.at(0).materials.at(0).material;
    // The base must match the one Asset() uses for its first material.
    const DES_Material want = Samples::Material(7);
    EXPECT_EQ(std::memcmp(&want, &assetMaterial, sizeof want), 0);
}

TEST_F(WriterReader, LinkFieldsKeepMinusOneAndLinkIds)
{
    const std::string path = WriteSample("links.des3");
    RecordingAdapter a;
    ASSERT_TRUE(DES_FileReader().ReadFile(path, &a));
    const DES_Position& plain = a.solids.at(0).positions.at(0).position;
    const DES_Position& linked = a.solids.at(0).positions.at(1).position;
    // -1 marks an absent link; 0 would not do, as it could be a real id.
    for (int32_t v : {plain.linkBaseSolid, plain.linkBaseFace, plain.linkAttachedSolid, plain.linkAttachedFace})
        EXPECT_EQ(v, -1);
    EXPECT_EQ(linked.linkBaseSolid, 11);
    EXPECT_EQ(linked.linkBaseFace, 12);
    EXPECT_EQ(linked.linkAttachedSolid, 13);
    EXPECT_EQ(linked.linkAttachedFace, 14);
    EXPECT_EQ(DES_Position().form, 1);
}

TEST_F(WriterReader, IndependentDecoderAcceptsTheLayout)
{
    const std::string path = WriteSample("decoded.des3");
    const auto [rc, output] = Decode(path);
    ASSERT_EQ(rc, 0) << output;
    EXPECT_THAT(output, HasSubstr("signature ok e9=2"));
    EXPECT_THAT(output, HasSubstr("stored length " + std::to_string(std::filesystem::file_size(path))));
    // The empty drawing below has its body at 206. The 256 bytes between them are the size of the
    // two matrices, 2 * 16 values of 8 bytes, which that drawing lacks.
    EXPECT_THAT(output, HasSubstr("body at 462"));
    // One type for each of the 20 records after the super base header, in written order, which is
    // why 8014 (revolution) stands before 8013 (extrusion). The line break pins the end of the
    // list, so an extra type fails.
    EXPECT_THAT(output, HasSubstr("types 5000 1 5 1000 8001 8002 69 8010 8011 8012 8014 8013 8015 8016 8017 "
                                  "8020 8021 8022 8023 8030\n"));
}

TEST_F(WriterReader, EmptyDrawingHasTheGroupBlockAndAClosingPair)
{
    const std::string path = dir.File("empty.des");
    DES_Writer w;
    ASSERT_TRUE(w.Open(path));
    // Nothing was written between Open and Close, so the header and the group layer set read back
    // below are supplied by the writer itself.
    ASSERT_TRUE(w.Close());
    const auto [rc, output] = Decode(path);
    ASSERT_EQ(rc, 0) << output;
    EXPECT_THAT(output, HasSubstr("body at 206"));
    EXPECT_THAT(output, HasSubstr("with 2 pairs"));

    RecordingAdapter a;
    ASSERT_TRUE(DES_FileReader().ReadFile(path, &a));
    EXPECT_THAT(a.calls, ElementsAre("onBegin", "SetViewWindow", "Set2D", "AddSuperBaseHeader", "AddGroupLayerSet",
                                     "Finish", "onEnd"));
    // Unset dates are stamped so that the 2D program's date check accepts them.
    EXPECT_GE(a.header.created.year, 2024);
    EXPECT_GE(a.header.modified.month, 1);
}

TEST_F(WriterReader, SegmentDumpWithoutGroupLayerSetIsComplete)
{
    const std::string path = dir.File("_0.des");
    DES_Writer w;
    ASSERT_TRUE(w.Open(path));
    ASSERT_TRUE(w.WriteSuperBaseHeader(DES_SuperBaseHeader()));
    ASSERT_TRUE(w.WriteSegment(DES_Segment(0, 0, 10, 0, 1)));
    ASSERT_TRUE(w.WriteSegment(DES_Segment(0, 0, 0, -10, 6)));
    ASSERT_TRUE(w.Close());
    RecordingAdapter a;
    ASSERT_TRUE(DES_FileReader().ReadFile(path, &a));
    // The group layer set comes first although the caller wrote none: the writer puts it in ahead
    // of the first segment.
    EXPECT_THAT(a.RecordCalls(), ElementsAre("AddGroupLayerSet", "AddSegment", "AddSegment"));
    // The segment from (0, 0) to (0, -10) points straight down, which is stored as 270 and not as
    // -90.
    EXPECT_EQ(a.segments[1].direction, 270.0f);
    EXPECT_EQ(a.segments[1].penCode, 6);
}

// The start moves to the other end of the arc and the sweep changes sign: 350 with -30 becomes 320
// with 30. The start is not wrapped into 0 to 360, so 10 with -20 becomes -10 with 20. A positive
// sweep is left as it is.
TEST_F(WriterReader, ArcWithNegativeSweepIsStoredWithAPositiveOne)
{
    struct Case
    {
        float start, sweep, wantStart, wantSweep;
    };
    for (const Case& c :
         {Case{350, -30, 320, 30}, Case{10, -20, -10, 20}, Case{300, -10, 290, 10}, Case{30, 90, 30, 90}})
    {
        // The name is reused, so each successful Close after the first also replaces an existing
        // file.
        const std::string path = dir.File("arc.des");
        DES_Writer w;
        ASSERT_TRUE(w.Open(path));
        ASSERT_TRUE(w.WriteArc(DES_Arc(0, 0, 5, c.start, 1, 0, 0, 0, c.sweep)));
        ASSERT_TRUE(w.Close());
        RecordingAdapter a;
        ASSERT_TRUE(DES_FileReader().ReadFile(path, &a));
        ASSERT_EQ(a.arcs.size(), 1u);
        EXPECT_EQ(a.arcs[0].startAngle, c.wantStart) << c.start << " " << c.sweep;
        EXPECT_EQ(a.arcs[0].sweep, c.wantSweep);
    }
}

TEST_F(WriterReader, TextIsWindows1252OnDiskAndUtf8InMemory)
{
    const std::string path = dir.File("text.des");
    DES_Writer w;
    ASSERT_TRUE(w.Open(path));
    DES_SuperBaseHeader h;
    h.company = "Société";
    h.comment = "Ω≈"; // not in the code page
    ASSERT_TRUE(w.WriteSuperBaseHeader(h));
    ASSERT_TRUE(w.WriteGroupLayerSet(Samples::GroupLayers()));
    ASSERT_TRUE(w.Close());

    const auto bytes = RawDes99::Load(path);
    // The raw bytes are searched because a round trip alone would also pass if the file held
    // UTF-8.
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("Soci\xE9t\xE9"), std::string::npos);
    EXPECT_NE(text.find("Pliure \x80"), std::string::npos);

    RecordingAdapter a;
    ASSERT_TRUE(DES_FileReader().ReadFile(path, &a));
    EXPECT_EQ(a.header.company, "Société");
    // One question mark for each character, not for each byte: the two characters take 2 + 3 bytes
    // in UTF-8.
    EXPECT_EQ(a.header.comment, "??");
    EXPECT_EQ(a.groupLayers.at(0).layers.at(1).name, "Pliure €");
}

TEST_F(WriterReader, WriterFailuresLeaveTheTargetAlone)
{
    // Has to exist before the failing Open, or the error line would be missed.
    TestSupport::CapturingAppender log;
    DES_Writer w;
    EXPECT_FALSE(w.Open(dir.File("missing/folder/x.des")));
    // After a failed Open the writer has no file, so writing and closing report failure instead of
    // doing nothing silently.
    EXPECT_FALSE(w.WriteSegment(DES_Segment()));
    EXPECT_FALSE(w.Close());
    EXPECT_TRUE(log.Contains(nsCLog::ERROR, "DES_Writer::Open"));

    // An earlier file survives a writer that is given up without Close, and no temporary is left.
    const std::string path = dir.File("keep.des");
    // Three arbitrary bytes stand for the earlier file; they need not be a valid drawing, as they
    // are only compared.
    RawDes99::Save(path, {1, 2, 3});
    {
        DES_Writer abandoned;
        ASSERT_TRUE(abandoned.Open(path));
        ASSERT_TRUE(abandoned.WriteSegment(DES_Segment()));
    }
    EXPECT_EQ(RawDes99::Load(path), (RawDes99::Bytes{1, 2, 3}));
    // The one entry is keep.des. The count also shows that the failed Open above did not create
    // the missing folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    DES_Writer twice;
    ASSERT_TRUE(twice.Open(path));
    // A drawing has one super base header, so the second is refused and the writer stays failed
    // from then on.
    EXPECT_FALSE(twice.WriteSuperBaseHeader(DES_SuperBaseHeader()) &&
                 twice.WriteSuperBaseHeader(DES_SuperBaseHeader()));
    EXPECT_FALSE(twice.Close()); // a failed write fails the whole file
    EXPECT_EQ(RawDes99::Load(path), (RawDes99::Bytes{1, 2, 3}));

    DES_Writer ok;
    ASSERT_TRUE(ok.Open(path));
    EXPECT_TRUE(ok.Close());
    // Close finishes a writer once; a second call has no open file and returns false.
    EXPECT_FALSE(ok.Close());
}

// A disk that fills up while the drawing is written: Close says so and the earlier file stays.
TEST(DES_WriterLimits, FailedWriteKeepsTheOldFile)
{
    TestSupport::ExpectFailedWriteKeepsOldFile("big.des", [](const std::string& path) {
        DES_Writer w;
        bool ok = w.Open(path) && w.WriteSuperBaseHeader(DES_SuperBaseHeader());
        // Stops at the first refused segment. Writes are buffered, so the error may first appear
        // in Close.
        for (int i = 0; ok && i < 2000; ++i)
            ok = w.WriteSegment(DES_Segment(0, 0, static_cast<float>(i), 1, 1));
        // Close comes first in the expression so that it runs even when ok is already false; the
        // other order would skip it.
        return w.Close() && ok;
    });
}

// The centre is the mean of the end points, the half length is half their distance, and the
// direction is in degrees from 0 up to 360. For (0, 0) to (-10, -10) that gives centre (-5, -5),
// half of sqrt(200) = 7.0710678, and 225. Coinciding end points give half length 0 and direction
// 0.
TEST(DES_Segment, CompactFormFromEndPoints)
{
    struct Case
    {
        float x1, y1, x2, y2, x, y, half, direction;
    };
    for (const Case& c :
         {Case{0, 0, 10, 0, 5, 0, 5, 0}, Case{0, 0, 0, -10, 0, -5, 5, 270}, Case{0, 0, -10, 0, -5, 0, 5, 180},
          Case{0, 0, -10, -10, -5, -5, 7.0710678f, 225}, Case{0, 0, 0, 10, 0, 5, 5, 90}, Case{2, 2, 2, 2, 2, 2, 0, 0}})
    {
        const DES_Segment s(c.x1, c.y1, c.x2, c.y2, 6);
        EXPECT_FLOAT_EQ(s.x, c.x);
        EXPECT_FLOAT_EQ(s.y, c.y);
        EXPECT_FLOAT_EQ(s.halfLength, c.half);
        EXPECT_FLOAT_EQ(s.direction, c.direction) << c.x2 << "," << c.y2;
        EXPECT_EQ(s.penCode, 6);
        // The arguments left out of the constructor call default to 0.
        EXPECT_EQ(s.layer, 0);
        EXPECT_EQ(s.group, 0);
        EXPECT_EQ(s.lock, 0);
    }
}

// A mesh large enough to pass the writer's buffer several times, so that its lists go straight to
// the file and the lengths are patched in bytes already written; its points once copied into the
// record and once lent by the caller.
TEST_F(WriterReader, LargeMeshLentOrCopiedWritesTheSameBytesAndReadsBack)
{
    DES_ShapeAsset copied = Samples::Asset();
    DES_AssetMesh& mesh = copied.meshes[0];
    const uint32_t n = 120000;
    // All four point lists get the same length, because lists lent to the writer share one count.
    mesh.vertices.resize(n);
    mesh.normals.resize(n);
    for (int c : {0, 2})
        mesh.channels[c].resize(n);
    for (uint32_t i = 0; i < n; ++i)
    {
        mesh.vertices[i] = DES_Vertex3D(i, 0.5 * i, -1.0 * i);
        mesh.normals[i] = DES_Vertex3D(0, 0, i % 2 ? 1 : -1);
        mesh.channels[0][i] = DES_Vertex2D(i / double(n), 0.25);
        mesh.channels[2][i] = DES_Vertex2D(0.75, i / double(n));
    }
    // Gives 120000 / 3 = 40000 triangles, added behind the two faces the sample already has, whose
    // indexes stay valid.
    for (uint32_t i = 0; i + 2 < n; i += 3)
    {
        const uint32_t t[3] = {i, i + 1, i + 2};
        mesh.faces.emplace_back(3, t);
    }
    // Copied before the pointers are set, so faces, materials and nodes are equal in both records
    // and just the source of the points differs.
    DES_ShapeAsset lent = copied;
    DES_AssetMesh& borrower = lent.meshes[0];
    borrower.lent.count = n;
    // The pointers lead into the vectors of copied, which must stay alive and keep their size
    // while lent is being written.
    borrower.lent.vertices = mesh.vertices.data();
    borrower.lent.normals = mesh.normals.data();
    borrower.lent.channels[0] = mesh.channels[0].data();
    borrower.lent.channels[2] = mesh.channels[2].data();
    // With its own vectors empty, the borrower can get points into the file from the lent pointers
    // alone.
    borrower.vertices.clear();
    borrower.normals.clear();
    borrower.channels[0].clear();
    borrower.channels[2].clear();

    const auto write = [&](const std::string& name, const DES_ShapeAsset& asset) {
        const std::string path = dir.File(name);
        DES_Writer w;
        EXPECT_TRUE(w.Open(path, Samples::Header3D()));
        // A header with fixed dates is needed here: unset dates are stamped by the writer, and two
        // files could then differ.
        EXPECT_TRUE(w.WriteSuperBaseHeader(Samples::SuperBaseHeader()));
        EXPECT_TRUE(w.WriteShapeAsset(asset));
        // A small record after the big one shows that the reader finds the right place once the
        // mesh is passed.
        EXPECT_TRUE(w.WriteSegment(Samples::Segment()));
        EXPECT_TRUE(w.Close());
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string bytes = write("copied.des3", copied);
    // Makes sure the mesh is really large. At 8 bytes a coordinate the points take 120000 * (24 +
    // 24 + 16 + 16) = 9,600,000 bytes, above the limit of 8,388,608.
    ASSERT_GT(bytes.size(), std::size_t(8) << 20);
    // EXPECT_TRUE on the comparison keeps a mismatch from printing megabytes of file content.
    EXPECT_TRUE(bytes == write("lent.des3", lent));

    RecordingAdapter a;
    DES_FileReader reader;
    ASSERT_TRUE(reader.ReadFile(dir.File("lent.des3"), &a)) << reader.GetLastError();
    ASSERT_EQ(a.assets.size(), 1u);
    // Compared with copied, since the vectors of lent are empty.
    EXPECT_TRUE(a.assets[0] == copied);
    EXPECT_THAT(a.RecordCalls(), ElementsAre("AddGroupLayerSet", "AddShapeAsset", "AddSegment"));

    // An adapter that takes lent points gets the file's own bytes, which it copies in the call;
    // a list of another count than the vertices' comes in its vector.
    struct Borrowing : DES_CreationAdapter
    {
        bool TakesLentMeshPoints() const override { return true; }
        void AddShapeAsset(const DES_ShapeAsset& r) override
        {
            // Copies the lent pointers along with the vectors; the loop below then turns them into
            // points the adapter owns.
            asset = r;
            for (DES_AssetMesh& m : asset.meshes)
            {
                const auto take = [&](const void* bytes, auto& list) {
                    // No pointer means the list came in its vector, which the copy already holds,
                    // so it is left alone.
                    if (bytes == nullptr)
                        return;
                    // The size is set first because the byte count of the copy is taken from the
                    // list. The generic parameter lets one lambda serve 3D and 2D points.
                    list.resize(m.lent.count);
                    std::memcpy(list.data(), bytes, list.size() * sizeof(list[0]));
                };
                take(m.lent.vertices, m.vertices);
                take(m.lent.normals, m.normals);
                for (int c = 0; c < DES_AssetMesh::kChannels; ++c)
                    take(m.lent.channels[c], m.channels[c]);
                // Adds 1 for a mesh that had both vertices and normals lent; with one mesh in the
                // file the test expects 1.
                lent += m.lent.vertices != nullptr && m.lent.normals != nullptr;
                // Drops the pointers, which must not be used after this call returns, while the
                // record lives on.
                m.lent = DES_AssetMesh::Lent();
            }
        }
        DES_ShapeAsset asset;
        int lent = 0;
    } borrowing;
    ASSERT_TRUE(reader.ReadFile(dir.File("lent.des3"), &borrowing)) << reader.GetLastError();
    EXPECT_EQ(borrowing.lent, 1);
    EXPECT_TRUE(borrowing.asset == copied);
    DES_ShapeAsset uneven = copied;
    // Leaves 119999 entries against 120000 vertices, so this channel cannot share the lent count
    // and takes the vector path while the other lists can still be lent.
    uneven.meshes[0].channels[2].pop_back();
    write("uneven.des3", uneven);
    ASSERT_TRUE(reader.ReadFile(dir.File("uneven.des3"), &borrowing)) << reader.GetLastError();
    EXPECT_TRUE(borrowing.asset == uneven);
}
