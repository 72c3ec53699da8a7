#pragma once

#include <Dialogs/OpenDialogPreview.h>
#include <Dialogs/PreviewOpenDialog.h>
#include <Output/CEG.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QScrollArea>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CComboListeStylo;
class CFileDialogEx;
class QCheckBox;
class QLabel;
class QPainter;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The framework's filter text "name|patterns|..." as Qt's "name (patterns);;..."; a text without
// "|" is taken as Qt's already.
std::string QtFileFilter(const std::string& filter);

// An edit that tells its owner when an in-place edit ends: 1 at Enter and when it loses the
// focus, 0 at Escape; the key or focus event then goes on as usual.
class CEditHelper : public QLineEdit
{
public:
    explicit CEditHelper(QWidget* parent);
    void SetEditEnded(std::function<void(int32_t)> ended) { m_ended = std::move(ended); }

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::function<void(int32_t)> m_ended;
};

// The open dialog's list of a layered file's layers (or colours): per row the key (5000 + 4r), a
// pen list of screen pens 1 to 13 (5001 + 4r), the layer given (edit 5002 + 4r with its spin
// 5003 + 4r, 0 to 16). A pen chosen reads the file again through the owner.
class CDlgScrollable : public QScrollArea
{
public:
    static constexpr int32_t TemplateId = 536;
    static constexpr int32_t RowHeight = 30;
    static constexpr int32_t MinimumExtent = 300;

    CDlgScrollable(QWidget* parent, CFileDialogEx* owner);

    void FillLayerList(const DxfMapping& table);
    void CollectLayerList(DxfMapping& table) const;
    int32_t RowCount() const { return static_cast<int32_t>(m_labels.size()); }

protected:
    // The steps follow the scrolling range; a drag with the left button held moves the rows with
    // the mouse.
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void UpdateSteps();

    CFileDialogEx* m_owner;
    bool m_dragging = false;
    int m_dragY = 0;
    QWidget* m_rows = nullptr;
    std::vector<QLabel*> m_labels;
    std::vector<CComboListeStylo*> m_pens;
    std::vector<QLineEdit*> m_lineTypes;
    std::vector<QSpinBox*> m_spins;
};

// The program's open dialog for drawings and pictures: the framework's file dialog with a
// preview of the selected file (frame 1514, check 1513 "FichierAppercu"), the drawing's
// information (1515), the DXF options (radios 1679/1678 "ImportColorDXF", check 1680 showing the
// inverse of "DXFConvType") and, for layered files, the layer list.
class CFileDialogEx : public QFileDialog
{
public:
    static constexpr int32_t TemplateId = 445;

    CFileDialogEx(bool open, const std::string& defaultExtension, const std::string& fileName,
                  const std::string& filter, QWidget* parent);
    ~CFileDialogEx() override;

    // 0 drawings, 1 pictures; other values are ignored.
    void SetMode(const int32_t& mode);
    virtual void RefreshLayers();
    virtual void LoadPreview(const std::string& path);
    virtual void DrawPreview(QPainter& painter, const QRect& frame);
    virtual void ShowLayerPanel(bool show);

    // The handlers, as the controls call them.
    void OnSelectionChanged(const std::string& path);
    void OnPreviewCheck();
    void OnColourImport();
    void OnConversionType();
    void OnInformation();

    int32_t DoModal();
    std::string GetPathName() const;
    const OpenDialogPreview& Preview() const { return m_preview; }
    CDlgScrollable* LayerList() const { return m_layerList; }

private:
    void Reselect(bool deleteInstead);
    void UpdateInformation();

    OpenDialogPreview m_preview;
    CEG m_engine;
    std::string m_selected;
    bool m_previewOn = true;
    bool m_whiteBackground = false;
    QWidget* m_frame = nullptr;
    QPushButton* m_information = nullptr;
    QCheckBox* m_previewCheck = nullptr;
    QRadioButton* m_byLayer = nullptr;
    QRadioButton* m_byColour = nullptr;
    QCheckBox* m_conversion = nullptr;
    CDlgScrollable* m_layerList = nullptr;
};

// The open dialog as the program installs it (SetPreviewOpenDialog), over the active window.
class QtPreviewOpenDialog : public PreviewOpenDialog
{
public:
    explicit QtPreviewOpenDialog(QWidget* parent) : m_parent(parent) {}
    FileDialogAnswer Run(const FileDialogRequest& request, int32_t mode) override;

private:
    QWidget* m_parent;
};
