#pragma once

#include <Jov3DWidgets/JovDialog.h>

#include <Jov3D/SolidLib.h>

#include <string>

class CThumbNailControl;
class CThumbnailButton;

// "Select an asset file...": the usable entries of a solid library as thumbnails. The caller sets
// the library file's path, runs the dialog and, after OK, reads the chosen entry. OK is enabled
// only while a thumbnail is selected; a double click chooses at once.
class CDlgSolidLibrary : public CJovDialog
{
public:
    enum
    {
        IDD = 357,
        IDC_THUMBNAILS = 1496
    };

    explicit CDlgSolidLibrary(QWidget* parent = nullptr);

    bool InitDialog() override;

    CThumbNailControl* Thumbnails() const { return m_thumbnails; }

    std::string m_libraryPath;
    SolidLib::SolidLibItem m_selectedItem;

private:
    void OnThumbnailClicked(CThumbnailButton* button);
    void OnThumbnailDoubleClicked(CThumbnailButton* button);
    void UpdateOkButton();

    CThumbNailControl* m_thumbnails;
};
