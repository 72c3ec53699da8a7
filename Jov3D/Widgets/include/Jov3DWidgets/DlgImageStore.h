#pragma once

#include <Jov3DWidgets/JovDialog.h>

#include <memory>
#include <string>
#include <vector>

class CListBoxImage;

namespace JovEntities
{
class JovImage;
class JovImageStore;
} // namespace JovEntities

// "Select image already loaded...": the pictures of an image store; after OK the chosen one's
// GUID, empty when none was chosen. The caller sets the store (not owned) first. The dialog's
// handles on the pictures live as long as it does.
class CDlgImageStore : public CJovDialog
{
public:
    enum
    {
        IDD = 231,
        IDC_IMAGES = 1029
    };

    explicit CDlgImageStore(QWidget* parent = nullptr);
    ~CDlgImageStore() override;

    bool InitDialog() override;

    CListBoxImage* ImageList() const { return m_list; }

    JovEntities::JovImageStore* m_imageStore = nullptr;
    std::string m_resultGuid;

protected:
    bool OnOK() override;

private:
    CListBoxImage* m_list;
    std::vector<std::unique_ptr<const JovEntities::JovImage>> m_images;
};
