#pragma once

#include <JovMFCUtilities/JovFactoryHelpers.h>

#include <TestSupport/LimitedWrite.h>
#include <TestSupport/RunProcess.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace JovEntities
{
class JovFactory;
class JovShapeFoldable;
} // namespace JovEntities

namespace fs = std::filesystem;

// A private folder and the sample carton made ready in it: the print as a multi-image texture
// outside (as the bundled sample has it) and a small picture of its own on the edge.
class MaterialFixture : public ::testing::Test
{
protected:
    // Width and height of the edge picture.
    static constexpr int kEdgeWidth = 24;
    static constexpr int kEdgeHeight = 16;

    // Writes the design as <dir>/<name> and returns its path.
    fs::path MakeDesign(const std::string& name = "box.des3");
    // A fresh document read from path (asserting in the caller that it loaded).
    static std::unique_ptr<JovEntities::JovFactory> Load(const fs::path& path);
    static JovEntities::JovShapeFoldable* Board(JovEntities::JovFactory& document);

    // JovMaterialReplacer with these arguments; its standard output and error in output.
    static int RunReplacer(const std::vector<std::string>& arguments, std::string& output);

    static pugi::xml_document ReadTask(const fs::path& path);
    // The task's Type elements, their imageFileId attributes replaced by the size of the
    // picture they name, as text: what two collect runs of the same design share whatever the
    // GUIDs of their pictures.
    static std::string TypesBySize(const fs::path& task);

    TestSupport::ScopedTempDir dir;
};
