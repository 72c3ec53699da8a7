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

#include <atomic>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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
    const std::string tooLarge = "the reader of this format needs more than 128 MB of memory for it";
    // Forked, as the fuzz target's read server does, and in the reader program, as the import does.
    EXPECT_EQ(Jov3DFileLoader::RefusedByGuardedRead(read, Jov3DFileLoader::kReadSeconds, kLimit), tooLarge);
    EXPECT_EQ(Jov3DFileLoader::RefusedByReaderProgram(path, Jov3DFileLoader::kReadSeconds, kLimit), tooLarge);
    EXPECT_GE(Jov3DFileLoader::ReadMemoryBytes(), std::size_t(1) << 30);
}

TEST(AssetGuard, TheReaderProgramReadsWhileAnotherThreadHoldsTheAllocator)
{
    // The import's first read is a fresh process: a forked child could start with a lock held by
    // a thread of this process (the sanitizers' allocator here) and wait on it until killed.
    const std::string program = Jov3DFileLoader::ReaderProgram();
    ASSERT_FALSE(program.empty()) << "AssetReader/AssetReader is not beside the test";
    TestSupport::ScopedTempDir folder;
    const std::string path = (folder.Path() / "triangle.obj").string();
    std::ofstream(path, std::ios::binary) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    const std::string notAsset = (folder.Path() / "words.obj").string();
    std::ofstream(notAsset, std::ios::binary) << "no geometry here\n";
    std::atomic<bool> stop{false};
    std::thread churn([&stop] {
        while (!stop)
        {
            std::vector<std::unique_ptr<char[]>> blocks;
            for (int size = 16; size < 70000; size = size * 3 / 2 + 1)
                blocks.emplace_back(new char[static_cast<std::size_t>(size)]);
        }
    });
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ(Jov3DFileLoader::RefusedByReaderProgram(path, 60, Jov3DFileLoader::ReadMemoryBytes()), "") << n;
    // Assimp's own refusal is not the guard's: the caller reads again for Assimp's reason.
    EXPECT_EQ(Jov3DFileLoader::RefusedByReaderProgram(notAsset, 60, Jov3DFileLoader::ReadMemoryBytes()), "");
    stop = true;
    churn.join();
}
} // namespace
