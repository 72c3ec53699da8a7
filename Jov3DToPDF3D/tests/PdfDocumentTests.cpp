// The PDF side's own rules: number lists read as the option table takes them, the lighting
// scheme names, the camera frame, and the documents refused before anything is written.
#include <Jov3DToPDF3D/PdfDocument.h>

#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

TEST(PdfDocument, NumberListsAreTakenOnlyWithTheirExactCount)
{
    struct Case
    {
        std::string text;
        std::size_t count;
        bool taken;
        std::vector<double> values;
    };
    const std::vector<Case> cases = {
        {"0 0 -1000", 3, true, {0, 0, -1000}},
        {"0.5 1e2 -3", 3, true, {0.5, 100, -3}},
        {"0 0", 3, false, {}},
        {"0 0  -1000", 3, true, {0, 0, -1000}},
        {"x 2 3", 3, false, {}},
        {"1 2 3abc", 3, false, {}},
        {"red", 3, false, {}},
        {"0.2 0.3 0.4", 6, false, {}},
        {"1 1 1 1 1", 6, false, {}},
        {"1 nan 1", 3, false, {}},
        {"", 1, false, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<double> out{42};
        EXPECT_EQ(PDF3DExport::ParseNumberList(c.text, c.count, out), c.taken) << c.text;
        EXPECT_EQ(out, c.taken ? c.values : std::vector<double>{42}) << c.text;
    }
}

TEST(PdfDocument, LightingSchemesMatchWithoutCaseAndFallBackToCad)
{
    const std::vector<std::string>& names = PDF3DExport::LightingSchemeNames();
    ASSERT_EQ(names.size(), 12u);
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(PDF3DExport::LightingSchemeNumber(names[i]), static_cast<int>(i)) << names[i];
    EXPECT_EQ(PDF3DExport::LightingSchemeNumber("headlamp"), 11);
    EXPECT_EQ(PDF3DExport::LightingSchemeNumber("PRIMARY"), 6);
    for (const char* other : {"", "Sunset", "CAD ", "Head"})
        EXPECT_EQ(PDF3DExport::LightingSchemeNumber(other), PDF3DExport::LIGHTING_CAD) << other;
}

TEST(PdfDocument, TheCameraLooksAlongItsZWithItsYDown)
{
    struct Case
    {
        std::array<double, 3> look, up;
        PDF3DExport::Matrix12 expected;
    };
    const std::vector<Case> cases = {
        {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0, 0, -1, 0, 0, 0, 1, 1, 2, 3}},
        // The look is normalised and the up made perpendicular to it.
        {{0, 0, -5}, {0, 2, 7}, {1, 0, 0, 0, -1, 0, 0, 0, -1, 1, 2, 3}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0, 0, 0, -1, 0, 1, 0, 1, 2, 3}},
        // An up along the look: some direction across it; no look at all: along z.
        {{0, 0, 1}, {0, 0, 3}, {-1, 0, 0, 0, -1, 0, 0, 0, 1, 1, 2, 3}},
        {{0, 0, 0}, {0, 1, 0}, {-1, 0, 0, 0, -1, 0, 0, 0, 1, 1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        const PDF3DExport::Matrix12 m = PDF3DExport::CameraToWorld({1, 2, 3}, c.look, c.up);
        for (std::size_t i = 0; i < 12; ++i)
            EXPECT_NEAR(m[i], c.expected[i], 1e-12) << i << " look " << c.look[2] << " up " << c.up[2];
    }
}

TEST(PdfDocument, DocumentsAreRefusedBeforeAnythingIsWritten)
{
    PDF3DExport::AnnotationSettings settings;
    std::string bytes = "kept", error;
    EXPECT_FALSE(PDF3DExport::WriteAnnotationDocument({'U', '3', 'D', 0}, settings, bytes, error));
    EXPECT_EQ(error, "the annotation has no view");
    settings.views.emplace_back();
    EXPECT_FALSE(PDF3DExport::WriteAnnotationDocument({'P', 'K', 3, 4}, settings, bytes, error));
    EXPECT_EQ(error, "the 3D content is no U3D stream");
    EXPECT_EQ(bytes, "kept");

    // A template that is no PDF, or a page it lacks: the output keeps its bytes.
    TestSupport::ScopedTempDir dir;
    const std::string output = (dir.Path() / "out.pdf").string();
    std::ofstream(output) << "old";
    const std::string notPdf = (dir.Path() / "template.pdf").string();
    std::ofstream(notPdf) << "no PDF at all";
    std::string document;
    ASSERT_TRUE(PDF3DExport::WriteAnnotationDocument({'U', '3', 'D', 0, 1, 2, 3, 4}, settings, document, error))
        << error;
    EXPECT_FALSE(PDF3DExport::PlaceAnnotation(document, notPdf, 0, {0, 0, 10, 10}, output, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(PDF3DExport::PlaceAnnotation(document, output, 0, {0, 0, 10, 10}, output, error));
    // The annotation's own document as the template: one page, so page 1 is beyond it.
    const std::string single = (dir.Path() / "single.pdf").string();
    std::ofstream(single, std::ios::binary) << document;
    EXPECT_FALSE(PDF3DExport::PlaceAnnotation(document, single, 1, {0, 0, 10, 10}, output, error));
    EXPECT_NE(error.find("no page 1"), std::string::npos) << error;
    EXPECT_TRUE(PDF3DExport::PlaceAnnotation(document, single, 0, {0, 0, 10, 10}, output, error)) << error;
    std::ifstream in(output, std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str().rfind("%PDF-1.7", 0), 0u);
}
