// The asset import on files that stop Assimp's readers: refused with the reason, the design left
// as it was, and the program still answering.
#include "Jov3DTestSupport.h"

#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DFileLoader.h>
#include <Jov3D/Jov3DMessages.h>

#include <JovFactory/JovFactory.h>

#include <TestSupport/ScopedTempDir.h>

#include <assimp/cimport.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace
{
struct UnreadCase
{
    std::string name, text, reason;
};

TEST(AssetGuard, APlyHeaderThatNeverEndsIsRefused)
{
    // Assimp's PLY reader never returns on a header cut before "end_header", whatever the
    // file's name; one that ends is read.
    const UnreadCase cases[] = {
        {"cut.ply", "ply\nformat ascii 1.0\nelement vertex 1\nproperty float x\n", "no \"end_header\""},
        {"cut.obj", "ply\nformat ascii 1.0\nelement vertex 3\n", "no \"end_header\""},
        {"whole.ply",
         "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
         "element face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n",
         ""},
    };
    CJov3DDoc::InstallProcessServices();
    for (const UnreadCase& c : cases)
    {
        TestSupport::ScopedTempDir folder;
        const std::string path = (folder.Path() / c.name).string();
        std::ofstream(path, std::ios::binary) << c.text;
        CJov3DDoc document;
        Jov3DTest::ScriptedMessagesScope messages;
        JovEntities::JovShapeAsset* shape = nullptr;
        Jov3DFileLoader loader(path, "Imported", &document.GetFactory(), &shape);
        EXPECT_TRUE(loader.Begin()) << c.name;
        if (c.reason.empty())
        {
            EXPECT_NE(shape, nullptr) << c.name;
            EXPECT_TRUE(messages->shown.empty()) << c.name;
            continue;
        }
        EXPECT_EQ(shape, nullptr) << c.name;
        ASSERT_EQ(messages->shown.size(), 1u) << c.name;
        EXPECT_NE(messages->shown[0].find(path), std::string::npos) << messages->shown[0];
        EXPECT_NE(messages->shown[0].find(c.reason), std::string::npos) << messages->shown[0];
    }
}

TEST(AssetGuard, TheHeadersEndIsFoundAcrossTheReadsPieces)
{
    // The file is read in pieces of 64 KiB: the word may lie across two of them.
    TestSupport::ScopedTempDir folder;
    for (const std::size_t before : {std::size_t(65536 - 3 - 4), std::size_t(65536 - 3), std::size_t(200000)})
    {
        const std::string path = (folder.Path() / "long.ply").string();
        std::ofstream(path, std::ios::binary) << "ply" << std::string(before, '\n') << "end_header\n";
        EXPECT_EQ(Jov3DFileLoader::RefusedFileBeforeRead(path), "") << before;
    }
    const std::string path = (folder.Path() / "long.ply").string();
    std::ofstream(path, std::ios::binary) << "ply" << std::string(200000, 'x') << "end_heade";
    EXPECT_NE(Jov3DFileLoader::RefusedFileBeforeRead(path), "");
}
TEST(AssetGuard, AReadPastItsMemoryIsRefused)
{
    // 2 KB of COLLADA whose nodes each instance the one before twice: Assimp builds 2^20 nodes,
    // gigabytes. A fuzz finding, kept with its format byte ahead of it.
    std::ifstream seed(std::string(JOV_SOURCE_DIR) + "/Jov3D/tests/fuzz/AssetImport/nested-instances.dae",
                       std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(seed), {}};
    ASSERT_GT(bytes.size(), 1u);
    TestSupport::ScopedTempDir folder;
    const std::string path = (folder.Path() / "nested.dae").string();
    std::ofstream(path, std::ios::binary) << bytes.substr(1);
    constexpr std::size_t kLimit = 128u << 20;
    const auto read = [&path] {
        const aiScene* scene = aiImportFile(path.c_str(), Jov3DFileLoader::kPostProcessing);
        aiReleaseImport(scene);
        return scene != nullptr;
    };
    EXPECT_EQ(Jov3DFileLoader::RefusedByGuardedRead(read, Jov3DFileLoader::kReadSeconds, kLimit),
              "the reader of this format needs more than 128 MB of memory for it");
    EXPECT_GE(Jov3DFileLoader::ReadMemoryBytes(), std::size_t(1) << 30);
}
} // namespace
