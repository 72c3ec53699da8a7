/*
 * Loads and writes designs through JovFactoryHelpers and checks the reports, the resulting
 * entities and the drawn pixels. Scripts or samples supply the files, LoadFile fills a JovFactory,
 * and small visitors or a renderer read it back. The listener, the GUID generator and the texture
 * wrapper factory are shared by the whole process, so the order in which tests set and clear them
 * matters. The fixture clears the listener and the wrapper factory after each test, while tests
 * that depend on the generator set it themselves.
 */
#include "ImageMagick.h"

#include <JovMFCUtilities/CJovGraphicsGdiPlus.h>
#include <JovMFCUtilities/JovFactoryHelpers.h>
#include <JovMFCUtilities/JovFactoryHelpersListenerIO.h>
#include <JovMFCUtilities/JovImageStoreGdiplus.h>
#include <JovMFCUtilities/JovTextureWrapperMultiGdiplus.h>

#include <JovFactory/JovEntity2D.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFactoryVisitorConst.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>
#include <JovTools/JovVisitorTopologyBuilder.h>
#include <JovBasics/AngleMath.h>
#include <JovFactory/JovImageStore.h>
#include <JovFactory/JovTextureWrapperFactory.h>
#include <JovFactory/JovTextureWrapperMulti.h>
#include <JovFactory/JovTextureWrapperSingle.h>

#include <JovBasics/JovGUIDGenerator.h>

#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <QImage>
#include <QPainter>
#include <QSize>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Both kinds of report go into one list with a prefix, so a single comparison checks kind, text,
// number and order.
class RecordingListener : public JovFactoryHelpersListener
{
public:
    void WriteInfo(const std::string& message) override { lines.push_back("INFO " + message); }
    void WriteError(const std::string& message) override { lines.push_back("ERROR " + message); }
    std::vector<std::string> lines;
};

// (entity code, pen code) of every 2D entity, in list order.
class PenCollector : public JovEntities::JovFactoryVisitorConst
{
public:
    void Initialize(const JovEntities::JovFactoryBase*) override {}
    bool Process(const JovEntities::JovEntity* entity) override
    {
        // Entities that are not 2D are passed over. One without a pen is listed with -1, so it
        // still shows up in a comparison.
        if (const auto* flat = dynamic_cast<const JovEntities::JovEntity2D*>(entity))
            pens.emplace_back(flat->GetCode(), flat->GetPen() != nullptr ? flat->GetPen()->GetCode() : -1);
        return true;
    }
    void Finish() override {}
    std::vector<std::pair<int, int>> pens;
};

// Pairs come in the order of the walk, so comparing two results also compares the order of the
// entities.
std::vector<std::pair<int, int>> Pens(const JovEntities::JovFactory& factory)
{
    PenCollector collector;
    factory.ProcessVisitor(&collector, JovEntities::JovFilter());
    return collector.pens;
}

// An entity the native file cannot hold.
class Unwritable : public JovEntities::JovEntity
{
public:
    // Exists to make a write fail: its code is one the writer does not know, and the report of the
    // failed write quotes that code.
    explicit Unwritable(JovEntities::JovFactoryBase* factory) : JovEntities::JovEntity(9999, factory) {}
    JovEntities::JovEntity* Clone(JovEntities::JovFactory*) const override { return nullptr; }
    enuCode GetCode() const override { return CODE_SOLID; }
    bool Is2D() const override { return false; }
    bool Is3D() const override { return true; }
    bool IsType() const override { return false; }
    void EvaluateDrawingPoints() const override {}
};

// A design that takes any entity.
class OpenFactory : public JovEntities::JovFactory
{
public:
    using JovEntities::JovFactoryBase::AddEntity;
};

class FactoryHelpers : public ::testing::Test
{
protected:
    // The helpers keep a pointer to a member of this fixture, so TearDown has to take it back
    // before the fixture is destroyed.
    void SetUp() override { JovFactoryHelpers::SetListener(&_listener); }
    void TearDown() override
    {
        JovFactoryHelpers::SetListener(nullptr);
        // A wrapper factory left installed would be kept by the next test's load, and that test
        // would then not see its own load install one.
        JovEntities::JovTextureWrapperBase::SetInstanceFactory(nullptr);
    }

    // The check is an EXPECT because the fatal kind cannot be used in a function that returns a
    // value. If the script fails the path is still returned, and the test goes on to fail at its
    // load.
    std::string ColourDxf()
    {
        const std::string path = (_dir.Path() / "colours.dxf").string();
        EXPECT_EQ(TestSupport::RunProcess({TestSupport::Python3(), JOV_TEST_DATA_DIR "/make_colour_dxf.py", path}), 0);
        return path;
    }

    // Makes missing parent folders, so a name such as "dir.old/plan" works. A second call with the
    // same name replaces the content.
    std::string File(const std::string& name, const std::string& content = "x")
    {
        const fs::path path = _dir.Path() / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << content;
        return path.string();
    }

    TestSupport::ScopedTempDir _dir;
    RecordingListener _listener;
};

TEST_F(FactoryHelpers, ADxfGivesCutsAndCreasesByColour)
{
    const std::string dxf = ColourDxf();
    JovEntities::JovFactory factory;
    ASSERT_TRUE(JovFactoryHelpers::LoadFile(dxf, factory));
    EXPECT_EQ(_listener.lines, std::vector<std::string>{"INFO Successfully loaded " + dxf});
    // Three lines (code 0) and an arc (code 1). Pen 1 is the cut and pen 6 the crease, so the
    // lines run cut, crease, cut and the arc is a crease.
    const std::vector<std::pair<int, int>> expected = {{0, 1}, {0, 6}, {0, 1}, {1, 6}};
    EXPECT_EQ(Pens(factory), expected);
    // The services a design needs come with the load.
    EXPECT_NE(dynamic_cast<JovImageStoreGdiplus*>(factory.GetImageStore()), nullptr);
    // The usual text form of a GUID: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(JovBasics::JovGUIDGenerator::GetGUIDString().size(), 36u);
    std::unique_ptr<JovEntities::JovTextureWrapperMulti> multi(JovEntities::JovTextureWrapperMulti::Instantiate());
    EXPECT_NE(dynamic_cast<JovTextureWrapperMultiGdiplus*>(multi.get()), nullptr);
}

TEST_F(FactoryHelpers, WrittenDesignsReadBackTheSame)
{
    const std::string dxf = ColourDxf();
    JovEntities::JovFactory factory;
    ASSERT_TRUE(JovFactoryHelpers::LoadFile(dxf, factory));
    // The native format whatever the extension.
    for (const char* name : {"copy.des", "copy.dxf"})
    {
        const std::string written = (_dir.Path() / name).string();
        // The load or the previous round has left its own report, which would spoil the exact
        // comparison below.
        _listener.lines.clear();
        ASSERT_TRUE(JovFactoryHelpers::WriteFile(written, factory));
        EXPECT_EQ(_listener.lines, std::vector<std::string>{"INFO Successfully wrote " + written});
        // The reader is chosen by extension, so the native content of "copy.dxf" can be read only
        // under a .des name. The second round overwrites the copy of the first.
        const std::string native = (_dir.Path() / "reread.des").string();
        fs::copy_file(written, native, fs::copy_options::overwrite_existing);
        JovEntities::JovFactory reread;
        ASSERT_TRUE(JovFactoryHelpers::LoadFile(native, reread)) << name;
        EXPECT_EQ(Pens(reread), Pens(factory)) << name;
    }
}

TEST_F(FactoryHelpers, FailuresAreReportedWithTheirTexts)
{
    const std::string missing = (_dir.Path() / "missing.des").string();
    // The extension is a known one, so this file gets as far as the reader and fails on its
    // content.
    const std::string garbage = File("garbage.des3", "not a design");
    // The extension is compared with its case, so .DXF is not taken as .dxf.
    const std::string upper = File("PLAN.DXF");
    const std::string text = File("plan.txt");
    const std::string bare = File("plan");
    // The dot belongs to the folder. The file itself has no extension and must be reported like
    // "plan".
    const std::string dotted = File("dir.old/plan");
    const std::string empty = File("empty.dxf", "");
    // A well-formed DXF with an empty ENTITIES section. It must give the same report as the file
    // of no bytes.
    const std::string blank = File("blank.dxf", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n");
    struct Case
    {
        std::string path;
        std::string report;
    };
    const Case cases[] = {
        {missing, "ERROR Could not find file " + missing + "..."},
        {garbage, "ERROR Failed to read " + garbage + " : Invalid file format..."},
        {upper, "ERROR Failed to read " + upper + " : Unsupported format..."},
        {text, "ERROR Failed to read " + text + " : Unsupported format..."},
        {bare, "ERROR Failed to read " + bare + " : Unsupported format..."},
        {dotted, "ERROR Failed to read " + dotted + " : Unsupported format..."},
        {empty, "ERROR no drawing in " + empty},
        {blank, "ERROR no drawing in " + blank},
    };
    for (const Case& c : cases)
    {
        _listener.lines.clear();
        JovEntities::JovFactory factory;
        EXPECT_FALSE(JovFactoryHelpers::LoadFile(c.path, factory)) << c.path;
        // Comparing the whole list also proves that a failure is reported once and not followed by
        // a second message.
        EXPECT_EQ(_listener.lines, std::vector<std::string>{c.report});
    }
}

TEST_F(FactoryHelpers, AMissingFileInstallsNothing)
{
    // The fixture does not reset the generator, so one installed by an earlier test could still be
    // there and hide an installation by this load.
    JovBasics::JovGUIDGenerator::SetGeneratorImplementation(nullptr);
    JovEntities::JovFactory factory;
    EXPECT_FALSE(JovFactoryHelpers::LoadFile((_dir.Path() / "none.dxf").string(), factory));
    EXPECT_EQ(factory.GetImageStore(), nullptr);
    EXPECT_EQ(JovBasics::JovGUIDGenerator::GetGUIDString(), "");
    // Without a wrapper factory Instantiate throws. The unique_ptr is there to free the object
    // should it return one after all.
    EXPECT_THROW(
        std::unique_ptr<JovEntities::JovTextureWrapperMulti>{JovEntities::JovTextureWrapperMulti::Instantiate()},
        std::runtime_error);
}

// Every entity the walk sees, with the deleted ones, plus pens, groups, layers and assemblies.
size_t Content(const JovEntities::JovFactory& factory)
{
    struct Counter : JovEntities::JovFactoryVisitorConst
    {
        void Initialize(const JovEntities::JovFactoryBase*) override {}
        bool Process(const JovEntities::JovEntity*) override
        {
            ++count;
            return true;
        }
        void Finish() override {}
        size_t count = 0;
    } counter;
    factory.ProcessVisitor(&counter, JovEntities::JovFilter());
    // No term can be negative, so a sum of 0 means that each of these lists is empty.
    return counter.count + factory.GetPens().size() + factory.GetGroups().size() + factory.GetLayers().size() +
           factory.GetAssemblies().size();
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// which the caller catches by checking the size.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// A design cut short, or with bytes overwritten inside (its stored length intact, so the reader
// delivers the records before the damage): a failed load leaves nothing of it behind.
TEST_F(FactoryHelpers, ADamagedDesignLeavesTheFactoryEmpty)
{
    // Bytes overwritten in pixels or coordinates still load; in the record structure they do not.
    int overwrittenFailures = 0;
    for (const char* name : {"carton.des", "carton.des3"})
    {
        const std::string sample = std::string(JOV_SAMPLES_DIR "/") + name;
        const std::string whole = Bytes(sample);
        // Stops at a missing sample and makes sure that the twenty positions below are all
        // different.
        ASSERT_GT(whole.size(), 100u) << sample;
        {
            // Shows that the undamaged sample loads and holds something. Without this, an empty
            // factory after a failed load would prove little.
            JovEntities::JovFactory intact;
            ASSERT_TRUE(JovFactoryHelpers::LoadFile(sample, intact)) << sample;
            ASSERT_GT(Content(intact), 0u);
        }
        // The damaged copy keeps the extension, so that it goes to the same reader as the sample.
        const std::string extension = fs::path(name).extension().string();
        // Cuts start at 0, which gives an empty file. Overwriting starts at one twentieth, so the
        // beginning of the file is left intact.
        for (const bool truncate : {true, false})
            for (size_t k = truncate ? 0 : 1; k < 20; ++k)
            {
                const size_t at = whole.size() * k / 20;
                std::string damaged = whole.substr(0, at);
                // The bytes are replaced, not inserted. Near the end the minimum keeps substr
                // within range: with 200 bytes and k = 19, at is 190 and at + 16 is 206, so the
                // tail starts at 200 and is empty, where 206 would throw.
                if (!truncate)
                    damaged =
                        whole.substr(0, at) + std::string(16, '\xff') + whole.substr(std::min(whole.size(), at + 16));
                const std::string path = File("damaged" + extension, damaged);
                JovEntities::JovFactory factory;
                const bool loaded = JovFactoryHelpers::LoadFile(path, factory);
                SCOPED_TRACE(testing::Message() << name << (truncate ? " cut at " : " overwritten at ") << at);
                if (truncate)
                {
                    EXPECT_FALSE(loaded);
                }
                // Overwritten bytes may fall where any value is accepted. Such a file loads, and
                // there is nothing to check about a failure.
                if (loaded)
                    continue;
                // The flag counts as 1 only for overwritten files, so failures of cut files do not
                // add to the sum.
                overwrittenFailures += !truncate;
                EXPECT_EQ(Content(factory), 0u);
                // Unlike a missing file, a damaged one has already brought its image store when
                // the load fails. The store stays, but without items.
                ASSERT_NE(factory.GetImageStore(), nullptr);
                EXPECT_EQ(factory.GetImageStore()->GetNoItems(), 0u);
                // Still a usable design.
                factory.CreateNewSegment(1, nullptr, Point_2(0, 0), Point_2(1, 1));
                EXPECT_EQ(Pens(factory).size(), 1u);
            }
    }
    // If every overwritten file had loaded, the checks for an empty factory would have run on cut
    // files only and the test would pass without covering this damage.
    EXPECT_GT(overwrittenFailures, 0);
}

TEST_F(FactoryHelpers, ServicesAlreadyInstalledAreKept)
{
    struct FixedGuid : JovBasics::JovGUIDGeneratorImpl
    {
        std::string GetGUIDString() const override { return "fixed"; }
    };
    struct NoWrappers : JovEntities::JovTextureWrapperFactory
    {
        // Null serves as a mark: Instantiate returns it only while this factory is in place,
        // whereas the one a load installs gives a real object.
        JovEntities::JovTextureWrapperMulti* GetInstanceFlat() const override { return nullptr; }
        JovEntities::JovTextureWrapperSingle* GetInstanceSingle() const override { return nullptr; }
    };
    JovBasics::JovGUIDGenerator::SetGeneratorImplementation(new FixedGuid());
    JovEntities::JovTextureWrapperBase::SetInstanceFactory(new NoWrappers());
    const std::string dxf = ColourDxf();
    JovEntities::JovFactory factory;
    ASSERT_TRUE(JovFactoryHelpers::LoadFile(dxf, factory));
    JovEntities::JovImageStore* store = factory.GetImageStore();
    ASSERT_NE(store, nullptr);
    JovEntities::JovFactory second;
    ASSERT_TRUE(JovFactoryHelpers::LoadFile(dxf, second));
    EXPECT_EQ(JovBasics::JovGUIDGenerator::GetGUIDString(), "fixed");
    EXPECT_EQ(JovEntities::JovTextureWrapperMulti::Instantiate(), nullptr);
    // Loading a second design must not exchange the image store of the first.
    EXPECT_EQ(factory.GetImageStore(), store);

    // With none installed, the first load installs them.
    JovBasics::JovGUIDGenerator::SetGeneratorImplementation(nullptr);
    JovEntities::JovTextureWrapperBase::SetInstanceFactory(nullptr);
    JovEntities::JovFactory third;
    ASSERT_TRUE(JovFactoryHelpers::LoadFile(dxf, third));
    EXPECT_EQ(JovBasics::JovGUIDGenerator::GetGUIDString().size(), 36u);
    std::unique_ptr<JovEntities::JovTextureWrapperMulti> multi(JovEntities::JovTextureWrapperMulti::Instantiate());
    EXPECT_NE(dynamic_cast<JovTextureWrapperMultiGdiplus*>(multi.get()), nullptr);
}

TEST_F(FactoryHelpers, AnEntityThatCannotBeWrittenFailsTheWriteAndKeepsThePreviousFile)
{
    OpenFactory factory;
    // No load has run on this factory, so nothing has given it an image store yet.
    factory.SetImageStore(new JovImageStoreGdiplus());
    factory.CreateNewSegment(1, nullptr, Point_2(0, 0), Point_2(1, 1));
    // Added after a segment that can be written, so the failure comes when the writer already has
    // something to store.
    factory.AddEntity(new Unwritable(&factory));
    const std::string target = File("kept.des", "previous");
    EXPECT_FALSE(JovFactoryHelpers::WriteFile(target, factory));
    ASSERT_EQ(_listener.lines.size(), 1u);
    // Only the beginning is compared, which leaves the rest of the message free.
    EXPECT_EQ(
        _listener.lines[0].rfind("ERROR Failed to write " + target + " : Bypassing entity with unknown code = 4", 0),
        0u)
        << _listener.lines[0];
    std::ifstream in(target);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "previous");
    // One entry in the folder, the target itself: the failed write leaves no partial or temporary
    // file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(_dir.Path()), fs::directory_iterator()), 1);

    _listener.lines.clear();
    // The parent folder is missing and is not created by the write. The reason after the colon is
    // not compared.
    const std::string nowhere = (_dir.Path() / "no-folder" / "x.des").string();
    JovEntities::JovFactory empty;
    EXPECT_FALSE(JovFactoryHelpers::WriteFile(nowhere, empty));
    ASSERT_EQ(_listener.lines.size(), 1u);
    EXPECT_EQ(_listener.lines[0].rfind("ERROR Failed to write " + nowhere + " : ", 0), 0u);
}

TEST_F(FactoryHelpers, WithoutListenerTheResultsStay)
{
    // Replaces the listener set by the fixture. A failing and a successful load follow, since both
    // would report.
    JovFactoryHelpers::SetListener(nullptr);
    JovEntities::JovFactory factory;
    EXPECT_FALSE(JovFactoryHelpers::LoadFile((_dir.Path() / "none.des").string(), factory));
    EXPECT_TRUE(JovFactoryHelpers::LoadFile(ColourDxf(), factory));
    EXPECT_TRUE(_listener.lines.empty());
}

// Does without the fixture because it needs its own listener. That one is a local object, so it
// must be taken out again before the test ends.
TEST(FactoryHelpersListenerIO, PrintsOneLinePerReportOnStandardOutput)
{
    JovFactoryHelpersListenerIO io;
    JovFactoryHelpers::SetListener(&io);
    JovEntities::JovFactory factory;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(JovFactoryHelpers::LoadFile("/nonexistent/plan.des", factory));
    io.WriteInfo("done");
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    JovFactoryHelpers::SetListener(nullptr);
    // Errors get a prefix and information is printed bare, yet both go to standard output. The
    // error stream must stay empty.
    EXPECT_EQ(out, "ERROR : Could not find file /nonexistent/plan.des...\ndone\n");
    EXPECT_EQ(err, "");
}
} // namespace

namespace
{
TEST_F(FactoryHelpers, ALoadedDxfIsDrawnAtTheComputedPixels)
{
    JovEntities::JovFactory factory;
    ASSERT_TRUE(JovFactoryHelpers::LoadFile(ColourDxf(), factory));
    // 800 x 600 over x 0 ... 100, y -10 ... 65: eight pixels a unit, X = 8 x, Y = 8 (65 - y).
    CJovGraphicsGdiPlus renderer;
    renderer.SetSize(QSize(800, 600));
    renderer.SetDrawingBox(Bbox_2(0, -10, 100, 65));
    // The pixels of a new QImage are undefined, so the white expected below has to come from the
    // drawing itself.
    QImage image(800, 600, QImage::Format_ARGB32);
    {
        // The painter lives in its own block because it must be finished before the image is
        // saved.
        QPainter painter(&image);
        renderer.SetGdiPlusGraphics(&painter);
        factory.Draw(&renderer, JovEntities::JovFilter());
    }
    const std::string png = (_dir.Path() / "colours.png").string();
    ASSERT_TRUE(image.save(QString::fromStdString(png)));
    // Pixel 400 is x = 50. The rows 520, 440 and 360 are y = 0, 10 and 20, the cut, crease and cut
    // lines. For example, 65 - 520 / 8 = 0.
    EXPECT_EQ(ImageMagick::Pixel(png, 400, 520), "255,0,0");
    EXPECT_EQ(ImageMagick::Pixel(png, 400, 440), "0,0,255");
    EXPECT_EQ(ImageMagick::Pixel(png, 400, 360), "255,0,0");
    // Row 480 is y = 5, midway between the first two lines, and must stay blank.
    EXPECT_EQ(ImageMagick::Pixel(png, 400, 480), "255,255,255");
    EXPECT_EQ(ImageMagick::Pixel(png, 20, 500), "255,255,255");
    // The crease arc about (50, 50), radius 10, from 0 to 90 degrees: through (60, 50) and (50, 60).
    EXPECT_EQ(ImageMagick::Pixel(png, 480, 120), "0,0,255");
    EXPECT_EQ(ImageMagick::Pixel(png, 400, 40), "0,0,255");
}
} // namespace

// Die-lines written by ezdxf as real files carry them: an old-style POLYLINE outline, creases in a
// block on layer 0 inserted on the crease layer, BYLAYER colours, an inch unit in the header. The
// helper types by colour through the layer table and takes the file's unit.
TEST_F(FactoryHelpers, RealDxfDrawingsGiveTheirFacesAndFolds)
{
    // The inch case is four sides of one inch, 101.6 in millimetres, and shows that the file's
    // unit is applied. Its 0 faces mean that the topology is not checked.
    const struct
    {
        const char* version;
        const char* name;
        std::size_t faces, folds;
        double cutLength;
    } cases[] = {
        {"R12", "tray_polyline", 5, 4, 560.0},       {"R2000", "tray_polyline", 5, 4, 560.0},
        {"R2018", "tray_polyline", 5, 4, 560.0},     {"R12", "tray_crease_block", 5, 4, 560.0},
        {"R2000", "tray_crease_block", 5, 4, 560.0}, {"R2018", "tray_crease_block", 5, 4, 560.0},
        {"R2000", "inch", 0, 0, 4 * 25.4},
    };
    for (const auto& c : cases)
    {
        const fs::path folder = _dir.Path() / c.version;
        // One run of the script is given a version and a folder but no drawing name, so later
        // cases of the same version reuse its files.
        if (!fs::exists(folder / (std::string(c.name) + ".dxf")))
        {
            ASSERT_EQ(
                TestSupport::RunProcess({TestSupport::Python3(), JOV_SOURCE_DIR "/JovTools/tests/data/dxf_cases.py",
                                         "make", c.version, folder.string()}),
                0);
        }
        JovEntities::JovFactory factory;
        ASSERT_TRUE(JovFactoryHelpers::LoadFile((folder / (std::string(c.name) + ".dxf")).string(), factory))
            << c.version << " " << c.name;
        double cut = 0.0;
        // A local struct cannot use the variables of the function around it, so the sum is reached
        // through a pointer. It has to be set before the walk starts.
        struct Lengths : JovEntities::JovFactoryVisitorConst
        {
            double* cut;
            void Initialize(const JovEntities::JovFactoryBase*) override {}
            bool Process(const JovEntities::JovEntity* e) override
            {
                // Only straight segments are added up. A cut arc would not count towards the
                // length.
                const auto* segment = dynamic_cast<const JovEntities::JovSegment*>(e);
                if (segment != nullptr && segment->GetPen()->GetCode() == JovEntities::JovPen::PENCUT)
                    *cut += std::sqrt(CGAL::squared_distance(segment->Pt0(), segment->Pt1()));
                return true;
            }
            void Finish() override {}
        } lengths;
        lengths.cut = &cut;
        factory.ProcessVisitor(&lengths, JovEntities::JovFilter());
        EXPECT_NEAR(cut, c.cutLength, 1e-6) << c.version << " " << c.name;
        if (c.faces == 0)
            continue;
        // The second argument is half a degree in radians, about 0.0087.
        JovTools::JovVisitorTopologyBuilder builder(0.3, 0.5 * JovBasics::AngleMath::kPi / 180.0);
        factory.ProcessVisitor(&builder, JovEntities::JovFilter());
        EXPECT_EQ(builder.GetFaces().size(), c.faces) << c.version << " " << c.name;
        EXPECT_EQ(builder.GetFolds().size(), c.folds) << c.version << " " << c.name;
    }
}

// Splines inside blocks are drawn where the reference places them, and a circle of a block
// inserted stretched is drawn as the ellipse it became. Block B (a circle of radius 10 about its
// base point, a quadratic spline from (0, 20) over (10, 30) to (20, 20)) is placed at (30, 30)
// as it is and at (100, 30) twice as wide. Four pixels a unit: X = 4 x, Y = 4 (75 - y).
TEST_F(FactoryHelpers, BlockSplinesAndStretchedCirclesAreDrawn)
{
    const std::string dxf = (_dir.Path() / "block.dxf").string();
    ASSERT_EQ(TestSupport::RunProcess({TestSupport::Python3(), JOV_TEST_DATA_DIR "/make_block_dxf.py", dxf}), 0);
    JovEntities::JovFactory factory;
    ASSERT_TRUE(JovFactoryHelpers::LoadFile(dxf, factory));
    CJovGraphicsGdiPlus renderer;
    renderer.SetSize(QSize(600, 300));
    renderer.SetDrawingBox(Bbox_2(0, 0, 150, 75));
    QImage image(600, 300, QImage::Format_ARGB32);
    // A new image has undefined pixels, so it is filled first. Otherwise a stray value could pass
    // for red.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        renderer.SetGdiPlusGraphics(&painter);
        factory.Draw(&renderer, JovEntities::JovFilter());
    }
    // Whether a pixel within one of (x, y) in drawing units is red.
    const auto red = [&](double x, double y) {
        // Rounded to the nearest pixel: (40, 30) becomes column 160 and row 4 * (75 - 30) = 180.
        // Probes must lie at least one pixel inside the image, because the neighbours are read
        // too.
        const int px = static_cast<int>(std::lround(4 * x)), py = static_cast<int>(std::lround(4 * (75 - y)));
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                const QRgb p = image.pixel(px + dx, py + dy);
                // The limits leave room for the paler red that smoothing gives at the edge of a
                // line.
                if (qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80)
                    return true;
            }
        return false;
    };
    struct Probe
    {
        double x, y;
        bool drawn;
        const char* what;
    };
    // The middle of the spline is a quarter of each end plus half the control point: x = 0 + 5 + 5
    // = 10 and y = 5 + 15 + 5 = 25, so (40, 55) once placed at (30, 30). Stretched, x doubles
    // before the shift: 2 * 10 + 100 = 120. The blank probes lie where a wrong drawing would leave
    // ink: (40, 50) on the straight line between the spline's ends, (110, 30) on the circle and
    // (110, 55) on the spline if they were not stretched.
    const Probe probes[] = {
        {40, 30, true, "circle, right"},
        {30, 40, true, "circle, top"},
        {30, 50, true, "spline start"},
        {40, 55, true, "spline middle"},
        {50, 50, true, "spline end"},
        {40, 50, false, "under the spline"},
        {120, 30, true, "ellipse, right"},
        {100, 40, true, "ellipse, top"},
        {80, 30, true, "ellipse, left"},
        {110, 30, false, "inside the ellipse"},
        {100, 50, true, "stretched spline start"},
        {120, 55, true, "stretched spline middle"},
        {140, 50, true, "stretched spline end"},
        {110, 55, false, "above the stretched spline"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(red(p.x, p.y), p.drawn) << p.what;
}
