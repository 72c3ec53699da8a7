// One design through every 3D converter, each file read back by outside readers (assimp for
// all of them, pycollada for the COLLADA document, qpdf and the U3D block walker for the PDF):
// the same triangles and the same box in every format, for every shape kind the design holds.
#include <SampleCarton/CartonSample.h>

#include <JovMFCUtilities/JovTextureWrapperFactoryGdiplus.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovLookPosition.h>
#include <JovFactory/JovPosition.h>
#include <JovFactory/JovPositionLink.h>
#include <JovFactory/JovShapeComposite.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovTextureWrapperBase.h>

#include <TestSupport/LimitedWrite.h>
#include <TestSupport/PdfObjects.h>
#include <TestSupport/PeerToolReports.h>
#include <TestSupport/PictureReadBack.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
struct Reading
{
    long long triangles = -1;
    double minimum[3] = {0, 0, 0};
    double maximum[3] = {0, 0, 0};
    std::string report;
    // pycollada only: the skins; how far a skin at its bind pose stands from its still place, and
    // how far a band's end (a point wholly on one joint) lies from that joint's own geometry.
    // The PDF: its bands (segments of them) and how far their ends lie from their faces.
    long long controllers = -1;
    double skinApart = -1;
    double skinEnds = -1;
};

// assimp without its post-processing, which drops thin triangles of its own accord.
Reading FromAssimp(const fs::path& file, double scale = 1.0)
{
    const TestSupport::AssimpInfo info = TestSupport::RunAssimpInfo(file.string(), {"-r"});
    Reading r;
    r.report = info.report;
    if (!info.Read() || !info.hasBox)
        return r;
    r.triangles = info.faces;
    for (int i = 0; i < 3; ++i)
    {
        r.minimum[i] = info.minimum[i] * scale;
        r.maximum[i] = info.maximum[i] * scale;
    }
    return r;
}

// pycollada: the schema check, then every bound triangle placed by its node tree.
Reading FromPycollada(const fs::path& file)
{
    Reading r;
    const int status = TestSupport::RunProcess({TestSupport::Python3(), JOV_COLLADA_CHECK, file.string()}, r.report);
    if (status != 0)
        return r;
    std::istringstream lines(r.report);
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "triangles")
            words >> r.triangles;
        else if (key == "controllers")
            words >> r.controllers;
        else if (key == "skin")
        {
            words >> key;
            words >> (key == "apart" ? r.skinApart : r.skinEnds);
        }
        else if (key == "box")
            words >> r.minimum[0] >> r.minimum[1] >> r.minimum[2] >> r.maximum[0] >> r.maximum[1] >> r.maximum[2];
    }
    return r;
}

// assimp's own reading of a COLLADA document, every node's instances placed, after its conversion
// to its Y-up frame in metres: written out by assimp as OBJ, then read. The document's unit is
// the millimetre.
Reading FromAssimpCollada(const fs::path& file)
{
    const fs::path placed = fs::path(file).replace_extension(".placed.obj");
    Reading r;
    if (TestSupport::RunProcess({"assimp", "export", file.string(), placed.string()}, r.report) != 0)
        return r;
    return FromAssimp(placed, 1000.0);
}

// The U3D stream of the PDF's 3D annotation, written beside the document; empty when there is
// none.
fs::path U3DOfPdf(const fs::path& pdf, std::string& report)
{
    const std::string prefix = (fs::path(pdf).replace_extension("") += "-stream").string();
    const TestSupport::PdfObjects objects = TestSupport::ReadPdfObjects(pdf.string(), prefix);
    report = objects.report;
    if (!objects.Read())
        return {};
    for (const QString& page : objects.Pages())
        for (const QString& annotation : objects.Annotations3D(page))
        {
            const QString stream = objects.Dictionary(annotation).value("/3DD").toString();
            return prefix + "-" + stream.section(' ', 0, 0).toStdString();
        }
    return {};
}

std::string Unhex(const std::string& word)
{
    std::string text;
    for (std::size_t i = 1; i + 1 < word.size(); i += 2)
        text += static_cast<char>(std::stoi(word.substr(i, 2), nullptr, 16));
    return text;
}

struct PosedModel
{
    std::string parent;
    std::vector<std::array<double, 3>> vertices;
};

// The U3D block walker's scene posed at the motions' last key frames (the default time).
std::map<std::string, PosedModel> PosedScene(const fs::path& u3d, std::string& report)
{
    std::map<std::string, PosedModel> models;
    if (TestSupport::RunProcess({TestSupport::Python3(), JOV_U3D_DECODER, "pose", u3d.string(), "last"}, report) != 0)
        return models;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream words(line);
        std::string kind, name, parent;
        words >> kind >> name;
        if (kind == "model" && words >> parent)
            models[Unhex(name)].parent = Unhex(parent);
        std::array<double, 3> p;
        if (kind == "vertex" && words >> p[0] >> p[1] >> p[2])
            models[Unhex(name)].vertices.push_back(p);
    }
    return models;
}

// The PDF: the triangles of its U3D stream and, posed at the default time, the box of every
// vertex and how far the fold bands' ends lie from their faces. A band's strips hang on the
// hinge of the face they are built on ("<face>_fold<segment>_<ring>"): two corners of the first
// strip must lie on that face's part meshes ("<face>_<n>"), two of the last on the parts of the
// face it hangs from.
Reading FromPdf(const fs::path& pdf)
{
    Reading r;
    const fs::path u3d = U3DOfPdf(pdf, r.report);
    if (u3d.empty())
        return r;
    std::string decoded;
    if (TestSupport::RunProcess({TestSupport::Python3(), JOV_U3D_DECODER, "scene", u3d.string()}, decoded) != 0)
    {
        r.report = decoded;
        return r;
    }
    const std::map<std::string, PosedModel> models = PosedScene(u3d, r.report);
    if (models.empty())
        return r;
    std::istringstream lines(decoded);
    r.triangles = 0;
    for (std::string line; std::getline(lines, line);)
        r.triangles += line.rfind("face ", 0) == 0 ? 1 : 0;
    for (int i = 0; i < 3; ++i)
    {
        r.minimum[i] = std::numeric_limits<double>::max();
        r.maximum[i] = std::numeric_limits<double>::lowest();
    }
    for (const auto& [name, model] : models)
        for (const auto& p : model.vertices)
            for (int i = 0; i < 3; ++i)
            {
                r.minimum[i] = std::min(r.minimum[i], p[i]);
                r.maximum[i] = std::max(r.maximum[i], p[i]);
            }

    const auto faceVertices = [&](const std::string& face) {
        std::vector<std::array<double, 3>> all;
        for (const auto& [name, model] : models)
            if (model.parent == face &&
                std::regex_match(name.substr(std::min(name.size(), face.size())), std::regex("_[0-9]")))
                all.insert(all.end(), model.vertices.begin(), model.vertices.end());
        return all;
    };
    // The second nearest of the strip's corners to the face.
    const auto secondNearest = [](const std::vector<std::array<double, 3>>& corners,
                                  const std::vector<std::array<double, 3>>& face) {
        std::vector<double> distances;
        for (const auto& p : corners)
        {
            double nearest = std::numeric_limits<double>::max();
            for (const auto& q : face)
                nearest = std::min(nearest, std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]));
            distances.push_back(nearest);
        }
        std::sort(distances.begin(), distances.end());
        return distances.size() >= 2 ? distances[1] : std::numeric_limits<double>::max();
    };
    std::map<std::string, std::map<int, const PosedModel*>> bands;
    const std::regex strip("(.*)_fold[0-9]+_([0-9]+)");
    for (const auto& [name, model] : models)
    {
        std::smatch m;
        if (std::regex_match(name, m, strip))
            bands[m[1].str() + "|" + models.at(name).parent][std::stoi(m[2].str())] = &model;
    }
    r.controllers = static_cast<long long>(bands.size());
    r.skinEnds = bands.empty() ? -1 : 0;
    for (const auto& [key, strips] : bands)
    {
        const std::string face = key.substr(0, key.find('|'));
        const auto own = models.find(face);
        if (own == models.end())
            return r;
        r.skinEnds = std::max({r.skinEnds, secondNearest(strips.begin()->second->vertices, faceVertices(face)),
                               secondNearest(strips.rbegin()->second->vertices, faceVertices(own->second.parent))});
    }
    return r;
}

long long StlFacetsWithoutArea(const fs::path& file)
{
    std::ifstream in(file);
    long long count = 0;
    for (std::string line; std::getline(in, line);)
        count += line.find("facet normal 0 0 0") != std::string::npos ? 1 : 0;
    return count;
}

struct CrossFormat : ::testing::Test
{
    CrossFormat()
    {
        JovEntities::JovTextureWrapperBase::SetInstanceFactory(new JovTextureWrapperFactoryGdiplus());
        // The printed carton with the look position a COLLADA camera needs.
        carton = (dir.Path() / "carton.des3").string();
        const std::unique_ptr<JovEntities::JovFactory> document = SampleCarton::CartonSample::BuildDocument();
        const std::string print = (dir.Path() / "print.png").string();
        EXPECT_TRUE(SampleCarton::CartonSample::WritePrint(print));
        EXPECT_TRUE(SampleCarton::CartonSample::ApplyPrint(*document, print));
        JovEntities::JovLookPosition look;
        look.width = 200;
        document->GetAssemblyById(0)->AddLookPosition(0, look);
        std::string error;
        EXPECT_TRUE(SampleCarton::CartonSample::Save(*document, carton, error)) << error;
    }
    ~CrossFormat() override { JovEntities::JovTextureWrapperBase::SetInstanceFactory(nullptr); }

    int Run(const char* program, std::vector<std::string> args, std::string& log)
    {
        args.insert(args.begin(), program);
        return TestSupport::RunProcess(args, log);
    }

    TestSupport::ScopedTempDir dir;
    std::string carton;
};
} // namespace

TEST_F(CrossFormat, EveryConverterWritesEveryShapeWithTheSameTrianglesAndBox)
{
    struct Case
    {
        const char* what;
        std::string design;
        // Frozen, the COLLADA document holds the bent fold bands; animated, its face nodes turn
        // and each band is a skin on the faces of its fold.
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {
        {"all kinds, default time", JOV_ALL_KINDS_DESIGN, {}},
        {"all kinds, frozen at 0", JOV_ALL_KINDS_DESIGN, {"-f", "0"}},
        {"all kinds, frozen at 1", JOV_ALL_KINDS_DESIGN, {"-f", "1"}},
        {"carton, default time", carton, {}},
        {"carton, flat", carton, {"-f", "0"}},
        {"carton, closed", carton, {"-f", "3"}},
    };
    for (const Case& c : cases)
    {
        const fs::path stem = dir.Path() / (std::string("x") + std::to_string(&c - cases.data()));
        const auto args = [&](const char* extension) {
            std::vector<std::string> a{"-i", c.design, "-o", stem.string() + extension};
            a.insert(a.end(), c.args.begin(), c.args.end());
            return a;
        };
        std::string log;
        ASSERT_EQ(Run(JOV_OBJ_PROGRAM, args(".obj"), log), 0) << c.what << "\n" << log;
        ASSERT_EQ(Run(JOV_STL_PROGRAM, args(".stl"), log), 0) << c.what << "\n" << log;
        ASSERT_EQ(Run(JOV_FBX_PROGRAM, args(".fbx"), log), 0) << c.what << "\n" << log;
        ASSERT_EQ(Run(JOV_COLLADA_PROGRAM, args(".dae"), log), 0) << c.what << "\n" << log;
        std::vector<std::string> pdfArgs{"--input", c.design, "--output", stem.string() + ".pdf", "--openFile", "0"};
        if (!c.args.empty())
            pdfArgs.insert(pdfArgs.end(), {"--freeze", c.args[1]});
        ASSERT_EQ(Run(JOV_PDF_PROGRAM, pdfArgs, log), 0) << c.what << "\n" << log;

        const Reading obj = FromAssimp(stem.string() + ".obj");
        ASSERT_GT(obj.triangles, 0) << c.what << "\n" << obj.report;
        EXPECT_EQ(StlFacetsWithoutArea(stem.string() + ".stl"), 0) << c.what;
        const std::vector<std::pair<std::string, Reading>> others = {
            {"stl", FromAssimp(stem.string() + ".stl")},
            {"fbx", FromAssimp(stem.string() + ".fbx")},
            {"dae (assimp)", FromAssimpCollada(stem.string() + ".dae")},
            {"dae (pycollada)", FromPycollada(stem.string() + ".dae")},
        };
        const Reading& pycollada = others.back().second;
        if (c.args.empty())
        {
            EXPECT_GT(pycollada.controllers, 0) << c.what << ": the bands follow the animation\n" << pycollada.report;
            EXPECT_GE(pycollada.skinApart, 0) << c.what << "\n" << pycollada.report;
            EXPECT_LT(pycollada.skinApart, 1e-3) << c.what << "\n" << pycollada.report;
            // Each band's ends ride on the faces they meet, so it bends with its fold.
            EXPECT_GE(pycollada.skinEnds, 0) << c.what << "\n" << pycollada.report;
            EXPECT_LT(pycollada.skinEnds, 1e-3) << c.what << "\n" << pycollada.report;
        }
        // The PDF's U3D, its motions played to the default time (or held at the frozen step).
        const Reading pdf = FromPdf(stem.string() + ".pdf");
        EXPECT_EQ(pdf.triangles, obj.triangles) << c.what << ": pdf\n" << pdf.report;
        if (c.args.empty())
        {
            EXPECT_GT(pdf.controllers, 0) << c.what << ": the PDF's bands follow the animation";
            EXPECT_GE(pdf.skinEnds, 0) << c.what;
            EXPECT_LT(pdf.skinEnds, 1e-3) << c.what << ": the PDF's bands end on their faces";
        }
        for (int i = 0; i < 3; ++i)
        {
            // Its boards stand between -r t and (1 - r) t of their faces, not 0 and t.
            const double thickness = 0.5 + 1e-2;
            EXPECT_NEAR(pdf.minimum[i], obj.minimum[i], thickness) << c.what << ": pdf axis " << i;
            EXPECT_NEAR(pdf.maximum[i], obj.maximum[i], thickness) << c.what << ": pdf axis " << i;
        }
        for (const auto& [format, r] : others)
        {
            EXPECT_EQ(r.triangles, obj.triangles) << c.what << ": " << format << "\n" << r.report;
            for (int i = 0; i < 3; ++i)
            {
                EXPECT_NEAR(r.minimum[i], obj.minimum[i], 1e-2) << c.what << ": " << format << " axis " << i;
                EXPECT_NEAR(r.maximum[i], obj.maximum[i], 1e-2) << c.what << ": " << format << " axis " << i;
            }
        }
    }
}

// Images carry their output's name: two OBJ files in one folder, or a COLLADA and an FBX file of
// one stem sharing their image folder, each keep their own print.
TEST_F(CrossFormat, ImagesAreNamedAfterTheirOutput)
{
    std::string log;
    for (const char* name : {"a.obj", "b.obj"})
        ASSERT_EQ(Run(JOV_OBJ_PROGRAM, {"-i", carton, "-o", (dir.Path() / name).string()}, log), 0) << log;
    ASSERT_EQ(Run(JOV_FBX_PROGRAM, {"-i", carton, "-o", (dir.Path() / "box.fbx").string()}, log), 0) << log;
    ASSERT_EQ(
        Run(JOV_COLLADA_PROGRAM, {"-i", carton, "-o", (dir.Path() / "box.dae").string(), "--texformat", "png"}, log), 0)
        << log;
    const struct
    {
        const char* file;
        const char* names; // the text the file names its image with
        const char* image;
    } cases[] = {
        {"a.mtl", "map_Kd a_carton_EXT.png", "a_carton_EXT.png"},
        {"b.mtl", "map_Kd b_carton_EXT.png", "b_carton_EXT.png"},
        {"box.fbx", "box/box_fbx_carton_EXT.png", "box/box_fbx_carton_EXT.png"},
        {"box.dae", "box/box_dae_carton_ext.png", "box/box_dae_carton_ext.png"},
    };
    for (const auto& c : cases)
    {
        std::ifstream in(dir.Path() / c.file);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find(c.names), std::string::npos) << c.file;
        std::string identified;
        EXPECT_EQ(TestSupport::RunProcess({"identify", (dir.Path() / c.image).string()}, identified), 0)
            << c.image << "\n"
            << identified;
    }
    // The same texture as a GIF: named so by the document, and read back near the PNG's colours.
    ASSERT_EQ(
        Run(JOV_COLLADA_PROGRAM, {"-i", carton, "-o", (dir.Path() / "gif.dae").string(), "--texformat", "gif"}, log), 0)
        << log;
    std::ifstream in(dir.Path() / "gif.dae");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("gif/gif_dae_carton_ext.gif"), std::string::npos);
    const TestSupport::PictureReadBack back =
        TestSupport::ReadBackWithPillow((dir.Path() / "gif" / "gif_dae_carton_ext.gif").string(),
                                        (dir.Path() / "box" / "box_dae_carton_ext.png").string());
    ASSERT_TRUE(back.read) << back.error;
    EXPECT_EQ(back.format, "GIF");
    EXPECT_GT(back.width, 0);
    EXPECT_GE(back.meanError, 0);
    EXPECT_LE(back.meanError, 4);
}

// Every converter refuses the same out-of-range values, naming the option (status 2), and an
// assembly the design lacks (status 1), writing nothing.
TEST_F(CrossFormat, EveryConverterRefusesTheSameSettings)
{
    struct Case
    {
        std::vector<std::string> args;
        int status;
        const char* said;
    };
    const std::vector<Case> cases = {
        {{"-f", "4"},
         2,
         "Error: Freeze step 4 exceeds maximum (3): the option '--freeze' takes -1 or a step from 0 to 3"},
        {{"-f", "99"}, 2, "the option '--freeze'"},
        {{"-f", "-2"}, 2, "Error: the option '--freeze' takes -1 (not frozen) or a step from 0"},
        {{"-t", "2"}, 2, "Error: the option '--time' takes a time from 0 to 1"},
        {{"-a", "9"}, 1, "assembly"},
    };
    const std::vector<std::pair<const char*, const char*>> programs = {
        {JOV_OBJ_PROGRAM, ".obj"}, {JOV_STL_PROGRAM, ".stl"}, {JOV_FBX_PROGRAM, ".fbx"}, {JOV_COLLADA_PROGRAM, ".dae"}};
    for (const auto& [program, extension] : programs)
        for (const Case& c : cases)
        {
            const fs::path out = dir.Path() / (std::string("refused") + extension);
            std::vector<std::string> args{"-i", carton, "-o", out.string()};
            args.insert(args.end(), c.args.begin(), c.args.end());
            std::string log;
            EXPECT_EQ(Run(program, args, log), c.status) << program << " " << c.args[0] << " " << c.args[1] << "\n"
                                                         << log;
            EXPECT_NE(log.find(c.said), std::string::npos) << program << " " << c.args[1] << "\n" << log;
            EXPECT_FALSE(fs::exists(out)) << program << " " << c.args[1];
        }
    // A design that holds the die-line only: every converter says so, on a line of its own.
    const std::string flat = (dir.Path() / "flat.des3").string();
    std::string saveError;
    ASSERT_TRUE(SampleCarton::CartonSample::Save(*SampleCarton::CartonSample::BuildDieLineDocument(), flat, saveError))
        << saveError;
    for (const auto& [program, extension] : programs)
    {
        const fs::path out = dir.Path() / (std::string("flat") + extension);
        std::string log;
        EXPECT_EQ(Run(program, {"-i", flat, "-o", out.string()}, log), 1) << program << "\n" << log;
        EXPECT_NE(log.find("Failed to retrieve valid assembly with id = 0: the file holds a 2D drawing and no 3D "
                           "assembly; open it in Jovalen3D and fold it first\n"),
                  std::string::npos)
            << program << "\n"
            << log;
        EXPECT_FALSE(fs::exists(out)) << program;
    }
    // Texture sizes, for the converters that write images.
    for (const char* program : {JOV_OBJ_PROGRAM, JOV_FBX_PROGRAM, JOV_COLLADA_PROGRAM})
        for (const char* size : {"0", "-5"})
        {
            std::string log;
            EXPECT_EQ(Run(program, {"-i", carton, "-s", size}, log), 2) << program << " " << size << "\n" << log;
            EXPECT_NE(log.find("the option '--texture' takes"), std::string::npos) << log;
        }
    // The COLLADA converter's image options: what its encoders write, nothing else.
    const std::vector<std::pair<std::vector<std::string>, const char*>> collada = {
        {{"--texformat", "tiff"}, "Error: the option '--texformat' takes jpg, png, bmp or gif, not \"tiff\""},
        {{"--texformat", "GIF"}, "Error: the option '--texformat' takes jpg, png, bmp or gif, not \"GIF\""},
        {{"-q", "101"}, "Error: the option '--texquality' takes 0 to 100"},
    };
    for (const auto& [extra, said] : collada)
    {
        std::vector<std::string> args{"-i", carton, "-o", (dir.Path() / "refused.dae").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string log;
        EXPECT_EQ(Run(JOV_COLLADA_PROGRAM, args, log), 2) << extra[1] << "\n" << log;
        EXPECT_NE(log.find(said), std::string::npos) << log;
        EXPECT_FALSE(fs::exists(dir.Path() / "refused.dae"));
        EXPECT_FALSE(fs::exists(dir.Path() / "refused")) << "no image folder";
    }
}

// A composite of two boards beside the carton (read back from the design file as a nested
// assembly of its items): every format writes both items where they stand.
TEST_F(CrossFormat, ACompositeIsWrittenWithEachItemInEveryFormat)
{
    const std::unique_ptr<JovEntities::JovFactory> document = SampleCarton::CartonSample::BuildDocument();
    JovEntities::JovShapeFoldable* board = SampleCarton::CartonSample::Board(*document);
    JovEntities::JovShapeComposite* pallet = document->CreateNewShapeComposite("pallet", 0, false);
    pallet->AddNewItem(board, JovEntities::JovPosition::FromTransformation(Aff_transformation_3(CGAL::IDENTITY), 1.0));
    pallet->AddNewItem(board, JovEntities::JovPosition::FromTransformation(
                                  Aff_transformation_3(CGAL::TRANSLATION, Vector_3(0, 0, 300)), 1.0));
    JovEntities::JovAssembly* assembly = document->GetAssemblyById(0);
    assembly->CreateNewSolid(
        pallet, "pallet",
        {JovEntities::JovPositionLink(Aff_transformation_3(CGAL::TRANSLATION, Vector_3(500, 0, 0)), 1.0)});
    JovEntities::JovLookPosition look;
    look.width = 200;
    assembly->AddLookPosition(0, look);
    const std::string design = (dir.Path() / "pallet.des3").string();
    std::string error;
    ASSERT_TRUE(SampleCarton::CartonSample::Save(*document, design, error)) << error;

    std::string log;
    ASSERT_EQ(Run(JOV_OBJ_PROGRAM, {"-i", carton, "-o", (dir.Path() / "one.obj").string(), "-f", "3"}, log), 0) << log;
    const Reading one = FromAssimp(dir.Path() / "one.obj");
    ASSERT_GT(one.triangles, 0) << one.report;
    for (const auto& [program, extension] :
         std::vector<std::pair<const char*, const char*>>{{JOV_OBJ_PROGRAM, ".obj"},
                                                          {JOV_STL_PROGRAM, ".stl"},
                                                          {JOV_FBX_PROGRAM, ".fbx"},
                                                          {JOV_COLLADA_PROGRAM, ".dae"}})
    {
        const fs::path out = dir.Path() / (std::string("pallet") + extension);
        ASSERT_EQ(Run(program, {"-i", design, "-o", out.string(), "-f", "3"}, log), 0) << program << "\n" << log;
        const Reading r = std::string(extension) == ".dae" ? FromPycollada(out) : FromAssimp(out);
        EXPECT_EQ(r.triangles, 3 * one.triangles) << extension << "\n" << r.report;
        EXPECT_NEAR(r.minimum[0], one.minimum[0], 1e-2) << extension;
        EXPECT_NEAR(r.maximum[0], 500 + one.maximum[0], 1e-2) << extension;
        EXPECT_NEAR(r.maximum[2], 300 + one.maximum[2], 1e-2) << extension;
    }
}

// An export that fails leaves its folder as it was: neither a new model, material library, image
// nor image folder, and the companions of an earlier export of that name untouched. The faults:
// the output's name taken by a folder, and a full disk (no file may grow past the model's
// companions, so that only the model itself cannot be written).
TEST_F(CrossFormat, AFailedExportLeavesTheFolderAsItWas)
{
    const struct
    {
        const char* program;
        const char* output;
        std::vector<std::string> companions; // of a good export, beside the output
    } converters[] = {
        {JOV_OBJ_PROGRAM, "box.obj", {"box.mtl", "box_carton_EXT.png"}},
        {JOV_COLLADA_PROGRAM, "box.dae", {"box/box_dae_carton_ext.jpg"}},
        {JOV_FBX_PROGRAM, "box.fbx", {"box/box_fbx_carton_EXT.png"}},
    };
    for (const auto& c : converters)
    {
        SCOPED_TRACE(c.output);
        const fs::path folder = dir.Path() / fs::path(c.output).extension().string().substr(1);
        fs::create_directories(folder);
        const std::string output = (folder / c.output).string();
        std::string log;

        // The output's name taken by a folder.
        fs::create_directories(output);
        const std::string beforeFolder = TestSupport::FolderListing(folder);
        EXPECT_NE(Run(c.program, {"-i", carton, "-o", output}, log), 0) << log;
        EXPECT_EQ(TestSupport::FolderListing(folder), beforeFolder) << log;
        fs::remove(output);

        // A full disk after a good export: the earlier companions stay as they were.
        ASSERT_EQ(Run(c.program, {"-i", carton, "-o", output}, log), 0) << log;
        std::uintmax_t largest = 0;
        for (const std::string& companion : c.companions)
        {
            ASSERT_TRUE(fs::is_regular_file(folder / companion)) << companion << "\n" << log;
            largest = std::max(largest, fs::file_size(folder / companion));
        }
        ASSERT_GT(fs::file_size(output), largest + 64) << "the model must be what the disk cannot take";
        for (const std::string& companion : c.companions)
            std::ofstream(folder / companion, std::ios::binary | std::ios::trunc) << "earlier " << companion;
        const std::string beforeFull = TestSupport::FolderListing(folder);
        const std::string limit = std::to_string(largest + 64);
        EXPECT_NE(Run("/bin/sh",
                      {"-c", "trap '' XFSZ; exec prlimit --fsize=" + limit + " -- \"$@\"", "sh", c.program, "-i",
                       carton, "-o", output},
                      log),
                  0)
            << log;
        EXPECT_EQ(TestSupport::FolderListing(folder), beforeFull) << log;
        for (const std::string& companion : c.companions)
        {
            std::ifstream in(folder / companion, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            EXPECT_EQ(text.str(), "earlier " + companion);
        }
    }
}
