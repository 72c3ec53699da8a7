#pragma once

#include <Jov3DWidgets/JovDialog.h>

#include <string>

class CListBoxImageLibrary;
class QLineEdit;

// Whether the path's extension (from the last "." of the file name, leading dots dropped, any
// case) is BMP, GIF, JPG, JPEG or PNG.
bool IsImageFile(const std::string& path);

// "Select image from library...": the pictures of one folder (not of its sub-folders); OK or a
// double click returns the chosen file's path. The caller sets the initial folder first.
class CDlgImageLibrary : public CJovDialog
{
public:
    enum
    {
        IDD = 230,
        IDC_FOLDER = 1512,
        IDC_OPEN_FOLDER = 1435,
        IDC_IMAGES = 1029
    };

    explicit CDlgImageLibrary(QWidget* parent = nullptr);

    bool InitDialog() override;

    QLineEdit* FolderEdit() const { return m_folder; }
    CListBoxImageLibrary* ImageList() const { return m_images; }
    // Opens the folder in the desktop's file manager; a folder that does not exist is reported.
    void OnOpenFolder();

    std::string m_initialFolder;
    std::string m_resultPath;

protected:
    // A selection that no longer names a file ends the dialog as cancelled.
    bool OnOK() override;

private:
    void FillList();
    void OnBrowse();

    QLineEdit* m_folder;
    CListBoxImageLibrary* m_images;
};
