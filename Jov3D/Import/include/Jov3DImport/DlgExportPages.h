#pragma once

#include <Jov3DImport/DlgExport.h>

#include <JovMFCUtilities/CPath.h>

#include <array>
#include <string>

class CColorButton;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QSlider;
class QSpinBox;

namespace Jov3DExporter
{
class ExporterJobGenerator;
}

// What the format pages share: their settings, the common controls (the default-time track bar,
// the texture size list, "Open generated file") and the saving of the job with message 183.
class CExportPage : public CExportWrapper
{
public:
    enum Control
    {
        ID_DEFAULT_TIME = 1335,
        ID_TEXTURE_SIZE = 1316
    };
    explicit CExportPage(CDlgExport* parent);
    bool Validate() override { return true; }
    bool OpensResult() const override { return false; }
    QWidget* Control(int id) const;

protected:
    void AddDefaultTime(const char* note);
    void AddTextureSize(int index);
    QCheckBox* AddCheck(int id, const char* text, bool checked);
    // Position / 255.
    double DefaultTime() const;
    // 512 doubled by the selected entry; 512 without one.
    unsigned int TextureSize() const;
    int TextureSizeIndex() const;
    static nsPath::CPath Native(const std::string& path);
    // Saves the job; on failure message 183 with the job path, and false.
    bool Save(Jov3DExporter::ExporterJobGenerator& job) const;

    QFormLayout* m_form;
    QSlider* m_defaultTime = nullptr;
    QComboBox* m_textureSize = nullptr;
};

// The PDF with 3D content.
class CDlgExportOfficialPDF3D : public CExportPage
{
public:
    enum Control
    {
        ID_DURATION = 1384,
        ID_TOP = 1538,
        ID_BOTTOM = 1539,
        ID_LIGHTING = 1505,
        ID_NEAR_FAR = 1523,
        ID_NEAR = 1524,
        ID_FAR = 1525,
        ID_OPEN = 1238,
        ID_DISTANCE = 1026,
        ID_CENTER_X = 1535,
        ID_CENTER_Y = 1536,
        ID_CENTER_Z = 1537
    };
    explicit CDlgExportOfficialPDF3D(CDlgExport* parent);
    bool Validate() override;
    bool WriteJob() override;
    std::string GetExtension() const override { return "3d.pdf"; }
    std::string GetFilter() const override { return "Adobe acrobat reader (*.pdf)|*.pdf|All files (*.*)|*.*|"; }
    bool OpensResult() const override { return m_openGenerated; }
    void OnNearFarClicked();

private:
    // Shows the camera that frames the design frozen at step (at its animation's end when -1), as
    // the page's picture shows it; the fields keep what they hold when no fit can be made.
    void ShowFittedCamera(int step);

    QSpinBox* m_duration;
    CColorButton* m_top;
    CColorButton* m_bottom;
    QComboBox* m_lighting;
    QCheckBox* m_nearFar;
    QDoubleSpinBox* m_near;
    QDoubleSpinBox* m_far;
    QCheckBox* m_open;
    QDoubleSpinBox* m_distance;
    std::array<QDoubleSpinBox*, 3> m_center;
    std::array<float, 3> m_direction{0.f, 0.f, -1.f};
    std::array<float, 3> m_up{0.f, 1.f, 0.f};
    bool m_openGenerated = true;
    // The step the camera fields were fitted for; a camera the user typed stays as typed.
    int m_fittedStep = -2;
    bool m_cameraTyped = false;
};

// COLLADA, plain (".dae") or zipped (".zae").
class CDlgExportCOLLADA : public CExportPage
{
public:
    enum Control
    {
        ID_QUALITY = 1393,
        ID_FORMAT = 1378,
        ID_CINEMA4D = 1477,
        ID_CHROME = 1405
    };
    CDlgExportCOLLADA(CDlgExport* parent, bool zipped);
    bool WriteJob() override;
    std::string GetExtension() const override { return m_zipped ? "zae" : "dae"; }
    std::string GetFilter() const override;

private:
    bool m_zipped;
    QComboBox* m_quality;
    QComboBox* m_format;
    QCheckBox* m_cinema4D;
    QCheckBox* m_chrome;
};

// FBX, OBJ and STL: one converter task on the output, then the file opened when asked.
class CExportMeshPage : public CExportPage
{
public:
    enum Control
    {
        ID_OPEN = 1474
    };
    bool WriteJob() override;

protected:
    CExportMeshPage(CDlgExport* parent, const char* section);
    void AddOpenCheck();
    virtual int AddTask(Jov3DExporter::ExporterJobGenerator& job, int design, int output) = 0;

    const char* m_section;
    QCheckBox* m_open = nullptr;
};

class CDlgExportFBX : public CExportMeshPage
{
public:
    enum Control
    {
        ID_FILE_FORMAT = 1505
    };
    static constexpr int kFormatCount = 17;
    explicit CDlgExportFBX(CDlgExport* parent);
    std::string GetExtension() const override;
    std::string GetFilter() const override { return "Autodesk FBX (*.fbx)|*.fbx|All files (*.*)|*.*|"; }

private:
    int AddTask(Jov3DExporter::ExporterJobGenerator& job, int design, int output) override;
    QComboBox* m_fileFormat;
};

class CDlgExportOBJ : public CExportMeshPage
{
public:
    explicit CDlgExportOBJ(CDlgExport* parent);
    std::string GetExtension() const override { return "obj"; }
    std::string GetFilter() const override { return "Wavefront OBJ(*.obj)|*.obj|All files (*.*)|*.*|"; }

private:
    int AddTask(Jov3DExporter::ExporterJobGenerator& job, int design, int output) override;
};

class CDlgExportSTL : public CExportMeshPage
{
public:
    explicit CDlgExportSTL(CDlgExport* parent);
    std::string GetExtension() const override { return "stl"; }
    std::string GetFilter() const override { return "STL (*.stl)|*.stl|All files (*.*)|*.*|"; }

private:
    int AddTask(Jov3DExporter::ExporterJobGenerator& job, int design, int output) override;
};
