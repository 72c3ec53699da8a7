#pragma once

#include <DialogWidgets/GeometryPages.h>

#include <memory>

class CBddDib;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The picture: its image file (1081, chosen with 1512), top-left corner (1265, 1266), width
// (1283) and height (1282), whether Apply widens the smaller side to the image's proportions
// (1274), and the erased state. The frame 1012 shows a copy of the picture as edited, on the
// drawing's background. A file that gives no picture is told (174) and the entity keeps its own.
class CPropImage : public CFieldPage
{
public:
    CPropImage();
    ~CPropImage() override;

    void ExchangeEntity(bool store) override;
    // The copy shown in the frame.
    const CBddDib* Preview() const { return m_preview.get(); }

protected:
    void OnInitDialog() override;

private:
    void LoadPreview();
    void OnFileLeft();
    void OnSizeLeft();
    void OnBrowse();

    QCheckBox* m_keepProportions = nullptr;
    QLineEdit* m_file = nullptr;
    QPushButton* m_browse = nullptr;
    QWidget* m_frame = nullptr;
    std::unique_ptr<CBddDib> m_preview;
    bool m_fileChanged = false;
    bool m_sizeChanged = false;
    int32_t m_x = 0, m_y = 0, m_width = 0, m_height = 0;
};
