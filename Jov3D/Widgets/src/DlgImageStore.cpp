/*
 * Offers the images already held in an image store and hands back the GUID of the chosen one.
 * InitDialog empties the last result and fills the list and the handles in m_images side by side;
 * accept() then leads to OnOK, which goes from the selected row to its handle.
 */
#include <Jov3DWidgets/DlgImageStore.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <Jov3DWidgets/ListBoxImage.h>

#include <JovFactory/JovImage.h>
#include <JovFactory/JovImageStore.h>

#include <QFormLayout>
#include <QLabel>

CDlgImageStore::CDlgImageStore(QWidget* parent) : CJovDialog(parent), m_list(new CListBoxImage(this))
{
    setWindowTitle(Jov3DTr("Select image already loaded..."));
    m_list->setObjectName(QString::number(IDC_IMAGES));
    m_list->setMinimumSize(260, 320);
    Form()->addRow(m_list);
    Form()->addRow(new QLabel(Jov3DTr("Double-click an image to add it as a texture item."), this));
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

// The handles go before the list that points at them.
CDlgImageStore::~CDlgImageStore() { m_images.clear(); }

bool CDlgImageStore::InitDialog()
{
    m_list->clear();
    m_images.clear();
    m_resultGuid.clear();
    if (m_imageStore)
        for (const JovEntities::JovImage* image : m_imageStore->GetImages())
        {
            // Both calls append, so list row n and m_images[n] stand for the same image, and OnOK
            // relies on that.
            m_images.emplace_back(image);
            m_list->AddImage(image);
        }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    return true;
}

// Only the chosen picture's GUID is asked for, since asking counts a write in the store.
bool CDlgImageStore::OnOK()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    // Without a selection the row is -1: the GUID stays empty, as InitDialog left it, and the
    // dialog is still accepted.
    const int row = selected.isEmpty() ? -1 : m_list->row(selected.front());
    if (row >= 0 && row < static_cast<int>(m_images.size()))
        m_resultGuid = m_images[row]->GetGuid();
    return true;
}
