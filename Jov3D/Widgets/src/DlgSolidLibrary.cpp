/*
 * Shows the items of a solid library file as a grid of thumbnails and keeps the chosen one in
 * m_selectedItem. InitDialog settles the layout, sets up the grid and loads m_libraryPath into it.
 * A click stores the item and refreshes the OK button, while a double-click stores it and accepts
 * at once.
 */
#include <Jov3DWidgets/DlgSolidLibrary.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <Jov3DWidgets/ThumbNailControl.h>
#include <Jov3DWidgets/ThumbnailButton.h>

#include <QFormLayout>
#include <QLayout>
#include <QPushButton>

#include <vector>

namespace
{
constexpr int kThumbnailSize = 150;
constexpr int kGap = 4;
} // namespace

CDlgSolidLibrary::CDlgSolidLibrary(QWidget* parent) : CJovDialog(parent), m_thumbnails(new CThumbNailControl(this))
{
    setWindowTitle(Jov3DTr("Select an asset file..."));
    m_thumbnails->setObjectName(QString::number(IDC_THUMBNAILS));
    // Room for four columns and two rows: 4 * (150 + 4) + 24 = 640 wide and 2 * 154 + 24 = 332
    // high. At that width InitDialog gets 640 / 154 = 4 columns.
    m_thumbnails->setMinimumSize(4 * (kThumbnailSize + kGap) + 24, 2 * (kThumbnailSize + kGap) + 24);
    Form()->addRow(m_thumbnails);
    connect(m_thumbnails, &CThumbNailControl::ThumbnailLeftClicked, this, &CDlgSolidLibrary::OnThumbnailClicked);
    connect(m_thumbnails, &CThumbNailControl::ThumbnailLeftDoubleClicked, this,
            &CDlgSolidLibrary::OnThumbnailDoubleClicked);
}

bool CDlgSolidLibrary::InitDialog()
{
    // The controls take their sizes before the column count is read from the grid's width (the
    // grid has no frame, so its width is its inside).
    if (!isVisible())
        resize(size().expandedTo(sizeHint()));
    layout()->activate();

    m_thumbnails->RemoveAllThumbnails();
    m_thumbnails->SetThumbnailSize(kThumbnailSize, kThumbnailSize);
    m_thumbnails->SetColumnCount(m_thumbnails->width() / (kThumbnailSize + kGap));

    std::vector<SolidLib::SolidLibItem> items;
    // When Load fails no thumbnails are added, and the dialog still opens.
    if (SolidLib::SolidLibrary::Load(m_libraryPath, items))
        for (const SolidLib::SolidLibItem& item : items)
            m_thumbnails->AddThumbnail(item);
    UpdateOkButton();
    return true;
}

void CDlgSolidLibrary::OnThumbnailClicked(CThumbnailButton* button)
{
    if (!button)
        return;
    m_selectedItem = button->GetItem();
    UpdateOkButton();
}

void CDlgSolidLibrary::OnThumbnailDoubleClicked(CThumbnailButton* button)
{
    if (!button)
        return;
    m_selectedItem = button->GetItem();
    accept();
}

// OK follows the grid's own selection, not m_selectedItem, so this has to run after each change to
// the grid or its selection.
void CDlgSolidLibrary::UpdateOkButton() { OkButton()->setEnabled(m_thumbnails->GetSelectedThumbnail() != nullptr); }
