// The import commands at the main window, each dialog run as the program runs it and filled in
// as a user does: solids of every format the import dialog offers (the suite's own converters'
// files, a PLY that assimp writes from one of them, IGES and STEP meshed by SolidMesher, a
// hand-made cube), the solid library that ships with the program, a texture picture on the flat
// design, and the textures a model names.
#include "MainWindowTest.h"
#include "ShellTestApp.h"

#include <Jov3DShell/Jov3DApp.h>
#include <Jov3DShell/MainFrame.h>

#include <Jov3DFrames/ChildFrame.h>
#include <Jov3DFrames/DocumentCommands.h>
#include <Jov3DFrames/Jov3DDocManager.h>
#include <Jov3DFrames/SplitFrame3D.h>
#include <Jov3DImport/DlgInsertImage.h>
#include <Jov3DImport/DlgInsertSolid.h>
#include <Jov3DViews/Jov2DView.h>
#include <Jov3DWidgets/DlgSolidLibrary.h>
#include <Jov3DWidgets/ThumbNailControl.h>
#include <Jov3DWidgets/ThumbnailButton.h>

#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DFileLoader.h>
#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFactoryVisitorConst.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovTextureWrapperSingle.h>
#include <TestSupport/PeerToolReports.h>
#include <TestSupport/RunProcess.h>

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace Jov3DShellTest;
namespace fs = std::filesystem;

namespace
{
std::vector<const JovEntities::JovShapeAsset*> Assets(const CJov3DDoc& document)
{
    struct Collect : JovEntities::JovFactoryVisitorConst
    {
        void Initialize(const JovEntities::JovFactoryBase*) override {}
        bool Process(const JovEntities::JovEntity* entity) override
        {
            if (const auto* asset = dynamic_cast<const JovEntities::JovShapeAsset*>(entity))
                assets.push_back(asset);
            return true;
        }
        void Finish() override {}
        std::vector<const JovEntities::JovShapeAsset*> assets;
    } collect;
    document.GetFactory().ProcessVisitor(&collect, JovEntities::JovFilter());
    return collect.assets;
}

const JovEntities::JovShapeAsset* AssetNamed(const CJov3DDoc& document, const std::string& name)
{
    for (const JovEntities::JovShapeAsset* asset : Assets(document))
        if (asset->GetName() == name)
            return asset;
    return nullptr;
}

long long Triangles(const JovEntities::JovShapeAsset& asset)
{
    long long triangles = 0;
    for (uint32_t m = 0; m < asset.GetNoMeshes(); ++m)
        triangles += asset.GetMesh(m)->GetNoTriangles();
    return triangles;
}

template <class Control>
Control* Find(QWidget& dialog, int id)
{
    auto* control = dialog.findChild<Control*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

void SavePicture(const fs::path& path, int width, int height, const QColor& colour)
{
    fs::create_directories(path.parent_path());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(path.string())));
}

// A 20 mm cube of six textured quads; its material names texture as given.
fs::path WriteCube(const fs::path& folder, const std::string& stem, const std::string& texture)
{
    fs::create_directories(folder);
    std::ofstream(folder / (stem + ".mtl")) << "newmtl card\nKd 1 1 1\nmap_Kd " << texture << "\n";
    std::ofstream obj(folder / (stem + ".obj"));
    obj << "mtllib " << stem << ".mtl\no cube\n";
    for (int k = 0; k < 8; ++k)
        obj << "v " << (k & 1 ? 20 : 0) << ' ' << (k & 2 ? 20 : 0) << ' ' << (k & 4 ? 20 : 0) << "\n";
    obj << "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nusemtl card\n";
    for (const char* face : {"1 3 4 2", "5 6 8 7", "1 2 6 5", "3 7 8 4", "1 5 7 3", "2 4 8 6"})
    {
        std::istringstream corners(face);
        obj << "f";
        for (int i = 1, corner = 0; corners >> corner; ++i)
            obj << ' ' << corner << '/' << i;
        obj << "\n";
    }
    return folder / (stem + ".obj");
}

class ImportSolids : public MainWindowTest
{
protected:
    // The command's dialogs run as the program runs them (exec); once one shows, answer plays the
    // user's part on it. One left open is cancelled, so that no test waits for a user.
    void AnswerDialogs(std::function<void(QDialog&)> answer)
    {
        CJov3DDocManager::SetModalRunner([answer](QDialog& dialog) {
            QTimer::singleShot(0, &dialog, [&dialog, answer] {
                answer(dialog);
                if (dialog.isVisible())
                {
                    ADD_FAILURE() << "\"" << dialog.windowTitle().toStdString() << "\" stayed open";
                    dialog.reject();
                }
            });
            return dialog.exec();
        });
    }

    // Import new solid as a user runs it: the file type, the path typed, the name typed unless
    // empty (the dialog's own proposal kept), OK.
    void ImportSolid(const fs::path& file, const std::string& name, bool cad = false)
    {
        AnswerDialogs([file, name, cad](QDialog& dialog) {
            ASSERT_NE(dynamic_cast<CDlgInsertSolid*>(&dialog), nullptr);
            Find<QComboBox>(dialog, 1377)->setCurrentIndex(cad ? 1 : 0);
            Find<QLineEdit>(dialog, 1000)->setText(QString::fromStdString(file.string()));
            if (!name.empty())
                Find<QLineEdit>(dialog, 1018)->setText(QString::fromStdString(name));
            Find<QPushButton>(dialog, 1)->click();
        });
        Trigger(DocumentCommands::ID_IMPORT_SOLID);
    }

    CJov3DDoc* OpenCarton()
    {
        const fs::path copy = home.Path() / "carton.des3";
        if (!fs::exists(copy))
            fs::copy_file(fs::path(JOV_SOURCE_DIR) / "samples" / "carton.des3", copy);
        EXPECT_TRUE(app->OpenChosenFile(copy.string()));
        return manager->GetActiveDocument();
    }
};
} // namespace

// Every format the dialog offers becomes a solid of the carton's design under the name the
// dialog proposes, in its window, the design marked modified, nothing said: the converters' own
// files of the carton, a PLY written by assimp from the OBJ, a STEP and an IGES box meshed by
// SolidMesher, and a hand-made cube. Each asset has the triangles and the extent (millimetres,
// COLLADA's unit included) that assimp reads.
TEST_F(ImportSolids, ImportNewSolidReadsEveryFormatTheDialogOffers)
{
    const fs::path out = home.Path() / "out";
    fs::create_directories(out);
    const fs::path carton = fs::path(JOV_SOURCE_DIR) / "samples" / "carton.des3";
    const auto write = [&](const std::vector<std::string>& command) {
        std::string report;
        EXPECT_EQ(TestSupport::RunProcess(command, report), 0) << command.front() << ": " << report;
    };
    write({JOV_OBJ_PROGRAM, "-i", carton.string(), "-o", (out / "carton.obj").string()});
    write({JOV_STL_PROGRAM, "-i", carton.string(), "-o", (out / "carton.stl").string()});
    write({JOV_COLLADA_PROGRAM, "-i", carton.string(), "-o", (out / "carton.dae").string()});
    write({JOV_FBX_PROGRAM, "-i", carton.string(), "-o", (out / "carton.fbx").string(), "-v", "1"});
    write({JOV_FBX_PROGRAM, "-i", carton.string(), "-o", (out / "carton-binary.fbx").string(), "-v", "0"});
    write({"assimp", "export", (out / "carton.obj").string(), (out / "carton.ply").string()});
    write({JOV_CAD_FIXTURE, "box", "step", (out / "box.step").string()});
    write({JOV_CAD_FIXTURE, "box", "iges", (out / "box.igs").string()});
    SavePicture(home.Path() / "cube" / "textures" / "card.png", 8, 8, QColor(200, 40, 40));
    const fs::path cube = WriteCube(home.Path() / "cube" / "model", "cube", "../textures/card.png");

    CJov3DDoc* design = OpenCarton();
    ASSERT_NE(design, nullptr);
    struct Case
    {
        fs::path file;
        bool cad;
        // The name the dialog proposes: the file's title, made free beside the carton's shape
        // "carton" and the solids imported before.
        std::string name;
        // The file whose extent assimp reads as the solid's (the OBJ holds the carton folded as
        // the other formats place it through their nodes); none for CAD files, whose box is known.
        fs::path reference;
    };
    const fs::path folded = out / "carton.obj";
    const Case cases[] = {
        {cube, false, "cube", cube},
        {out / "carton.obj", false, "carton_1", folded},
        {out / "carton.stl", false, "carton_2", folded},
        {out / "carton.dae", false, "carton_3", folded},
        {out / "carton.fbx", false, "carton_4", folded},
        {out / "carton-binary.fbx", false, "carton-binary", folded},
        {out / "carton.ply", false, "carton_5", folded},
        {out / "box.step", true, "box", {}},
        {out / "box.igs", true, "box_1", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file.filename().string());
        const size_t assets = Assets(*design).size();
        design->SetModifiedFlag(false);
        ImportSolid(c.file, "", c.cad);
        ASSERT_EQ(Assets(*design).size(), assets + 1) << (Shown().empty() ? "" : Shown().back());
        const JovEntities::JovShapeAsset* asset = AssetNamed(*design, c.name);
        ASSERT_NE(asset, nullptr);
        EXPECT_NE(dynamic_cast<CSplitFrameAsset*>(manager->GetActiveFrame()), nullptr)
            << "the asset's window is the active one";
        EXPECT_TRUE(design->IsModified());
        EXPECT_TRUE(Shown().empty()) << Shown().front();
        const std::array<double, 3>& sizes = asset->GetSizes();
        if (c.cad)
        {
            EXPECT_EQ(Triangles(*asset), 12);
            const double box[3] = {40, 30, 20};
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_NEAR(sizes[axis], box[axis], 1e-3) << axis;
            continue;
        }
        const TestSupport::AssimpInfo info = TestSupport::RunAssimpInfo(c.file.string());
        ASSERT_TRUE(info.Read()) << info.report;
        EXPECT_EQ(Triangles(*asset), info.faces);
        const TestSupport::AssimpInfo extent = TestSupport::RunAssimpInfo(c.reference.string());
        ASSERT_TRUE(extent.hasBox) << extent.report;
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(sizes[axis], extent.maximum[axis] - extent.minimum[axis], 1e-2) << axis;
    }
}

// A file the dialog takes but no reader makes a solid of: the user is told why, the design
// gains nothing and stays unmodified.
TEST_F(ImportSolids, AFileThatMakesNoSolidSaysWhy)
{
    CJov3DDoc* design = OpenCarton();
    ASSERT_NE(design, nullptr);
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"junk.obj", "this is no model\n"},
        {"empty.stl", ""},
        {"points.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path file = home.Path() / c.name;
        std::ofstream(file, std::ios::binary) << c.bytes;
        const size_t assets = Assets(*design).size();
        const size_t shown = Shown().size();
        design->SetModifiedFlag(false);
        ImportSolid(file, c.name);
        EXPECT_EQ(Assets(*design).size(), assets);
        EXPECT_FALSE(design->IsModified());
        ASSERT_EQ(Shown().size(), shown + 1);
        EXPECT_NE(Shown().back().find(file.string()), std::string::npos) << Shown().back();
    }
}

// The library ships beside the program: every entry it lists is offered, and the one clicked
// is imported under its name in its window.
TEST_F(ImportSolids, TheSolidLibraryIsFoundAndItsEntryImported)
{
    CJov3DDoc* design = OpenCarton();
    ASSERT_NE(design, nullptr);
    design->SetModifiedFlag(false);
    std::vector<std::string> offered;
    AnswerDialogs([&offered](QDialog& dialog) {
        auto* library = dynamic_cast<CDlgSolidLibrary*>(&dialog);
        ASSERT_NE(library, nullptr);
        CThumbnailButton* can = nullptr;
        for (CThumbnailButton* button : library->Thumbnails()->GetThumbnails())
        {
            offered.push_back(button->GetItem().GetName());
            if (button->GetItem().GetName() == "Can")
                can = button;
        }
        ASSERT_NE(can, nullptr);
        QTest::mouseClick(can, Qt::LeftButton);
        Find<QPushButton>(dialog, 1)->click();
    });
    Trigger(DocumentCommands::ID_IMPORT_LIBRARY);
    EXPECT_TRUE(Shown().empty()) << Shown().front();
    EXPECT_EQ(offered, (std::vector<std::string>{"Box 100 mm", "Can", "Bottle", "Ball"}));
    const JovEntities::JovShapeAsset* can = AssetNamed(*design, "Can");
    ASSERT_NE(can, nullptr);
    EXPECT_GT(Triangles(*can), 100);
    EXPECT_NEAR(can->GetSizes()[2], 115.0, 1e-3);
    EXPECT_NE(dynamic_cast<CSplitFrameAsset*>(manager->GetActiveFrame()), nullptr);
    EXPECT_TRUE(design->IsModified());
}

// The picture chosen in the dialog is drawn on the flat design at once, in its 2D window, which
// comes forward when the command ran from a 3D window (the carton opens in its assembly's).
TEST_F(ImportSolids, ATextureBitmapShowsItsPictureOnTheFlatDesign)
{
    const QColor colour(40, 110, 180);
    const fs::path picture = home.Path() / "print.png";
    SavePicture(picture, 16, 8, colour);
    for (const bool flat : {true, false})
    {
        SCOPED_TRACE(flat ? "a flat design" : "the carton");
        CJov3DDoc* design = nullptr;
        if (flat)
        {
            ASSERT_TRUE(app->CreateFlat2DDocument(
                {{Point_2(0, 0), Point_2(100, 0)}, {Point_2(100, 0), Point_2(100, 60)}}, "Group 0", "Layer 0"));
            design = manager->GetActiveDocument();
        }
        else
        {
            design = OpenCarton();
        }
        ASSERT_NE(design, nullptr);
        AnswerDialogs([&picture](QDialog& dialog) {
            ASSERT_NE(dynamic_cast<CDlgInsertImage*>(&dialog), nullptr);
            Find<QLineEdit>(dialog, 1000)->setText(QString::fromStdString(picture.string()));
            Find<QPushButton>(dialog, 1)->click();
        });
        Trigger(DocumentCommands::ID_IMPORT_TEXTURE);
        EXPECT_TRUE(Shown().empty()) << Shown().front();
        EXPECT_TRUE(design->IsModified());
        auto* window = dynamic_cast<CChildFrame*>(manager->GetActiveFrame());
        ASSERT_NE(window, nullptr) << "the 2D window is the active one";
        ASSERT_EQ(window->GetView()->GetDocument(), design);
        const QImage shot = window->GetView()->grab().toImage();
        long long pixels = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                pixels += shot.pixelColor(x, y) == colour;
        // The picture covers the drawing's box and its margin: much of the fitted view.
        const long long all = static_cast<long long>(shot.width()) * shot.height();
        EXPECT_GT(pixels, all / 5) << pixels << " of " << all;
    }
}

// A model's textures load from where its material file names them, a sibling folder included;
// one that cannot be read is named in a message and the solid comes without it.
TEST_F(ImportSolids, AModelsTexturesLoadFromWhereItsFilesNameThem)
{
    const fs::path root = home.Path() / "kit";
    SavePicture(root / "textures" / "card.png", 8, 4, QColor(30, 160, 60));
    SavePicture(root / "model" / "local.png", 2, 2, QColor(30, 160, 60));
    std::ofstream(root / "textures" / "notes.png") << "no picture";
    struct Case
    {
        const char* stem;
        std::string texture;
        unsigned width;
        // The texture the message names; none when it loads.
        std::string named;
    };
    const Case cases[] = {
        {"sibling", "../textures/card.png", 8, ""},
        {"backslash", "..\\textures\\card.png", 8, ""},
        {"beside", "local.png", 2, ""},
        {"absolute", (root / "textures" / "card.png").string(), 8, ""},
        {"missing", "../textures/gone.png", 0, "../textures/gone.png"},
        {"notpicture", "../textures/notes.png", 0, "../textures/notes.png"},
        {"folder", "../textures", 0, "../textures"},
    };
    CJov3DDoc* design = OpenCarton();
    ASSERT_NE(design, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stem);
        const size_t shown = Shown().size();
        ImportSolid(WriteCube(root / "model", c.stem, c.texture), c.stem);
        const JovEntities::JovShapeAsset* asset = AssetNamed(*design, c.stem);
        ASSERT_NE(asset, nullptr) << "the solid is imported in any case";
        ASSERT_EQ(asset->GetNoMaterials(), 1u);
        const JovEntities::JovTextureWrapperSingle* texture = asset->GetTextureWrapper(0);
        if (c.named.empty())
        {
            ASSERT_NE(texture, nullptr);
            EXPECT_EQ(texture->GetPixelWidth(), c.width);
            EXPECT_EQ(Shown().size(), shown) << Shown().back();
            continue;
        }
        EXPECT_EQ(texture, nullptr);
        ASSERT_EQ(Shown().size(), shown + 1);
        EXPECT_EQ(Shown().back(),
                  Jov3DFileLoader::UnreadTexturesText((root / "model" / c.stem).string() + ".obj", {c.named}));
    }
}
