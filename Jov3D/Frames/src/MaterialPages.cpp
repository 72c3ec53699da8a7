/*
 * Lets the user edit the materials and textures of a shape through three property pages: one for a
 * side of a foldable, one for its edge and one for the materials of an asset. UpdateFromShape
 * fills a page's controls from the shape; a user's edit goes the other way, through an apply
 * method that writes to the shape and redraws the view. The flag m_updating keeps the two
 * directions apart, so that filling a control is not taken for an edit. Pictures are chosen
 * through replaceable functions and loaded into the image store of the shape's own design.
 */
#include <Jov3DFrames/MaterialPages.h>
#include <Jov3DWidgets/Jov3DText.h>

#include "PageSupport.h"

#include <Jov3DViews/Jov3DViewShape.h>

#include <Jov3DWidgets/ButtonSSL.h>
#include <Jov3DWidgets/DlgImageLibrary.h>
#include <Jov3DWidgets/DlgImageStore.h>
#include <Jov3DWidgets/ListBoxImage.h>
#include <Jov3DWidgets/ListBoxImageLibrary.h>
#include <Jov3DWidgets/MaterialCtrl.h>
#include <Jov3DWidgets/NumericUpDownCtrl.h>
#include <Jov3DWidgets/PictureCtrl.h>

#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DMessages.h>
#include <Jov3D/Jov3DStrings.h>

#include <DataPaths/DataPaths.h>
#include <Journal/CGlobalLog.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovImage.h>
#include <JovFactory/JovImageStore.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovTextureItem.h>
#include <JovFactory/JovTextureWrapperMulti.h>
#include <JovFactory/JovTextureWrapperSingle.h>
#include <JovMFCUtilities/JovImageGdiPlus.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <system_error>
#include <utility>
#include <vector>

namespace
{
using JovEntities::JovTextureWrapperBase;
using TextureType = JovTextureWrapperBase::enuTextureType;

constexpr const char* kImageFilter = "Image files (*.bmp *.gif *.jpg *.jpeg *.png);;All Files (*)";
// The settings key for the folder of the last picture taken from the library. OnInsertFromLibrary
// reads and writes it, with the folder below as the value when nothing has been stored.
constexpr const char* kLibraryKey = "Settings/TextureLibraryPath";
constexpr const char* kDefaultLibrary = "C:\\Jovalen\\Vez10_3D\\Textures\\";
// The pixel sizes the two lists offer: 256 times 2 to the power of the entry index.
constexpr int kSizeCount = 5;

// An empty path, which is what a cancelled chooser returns, counts as no file, and so does a
// directory. The error code overload makes an unreachable path answer false instead of throwing.
bool IsFile(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// The entry of a size list for a pixel size; -1 above 4096.
int SizeEntry(unsigned int pixels)
{
    // Finds the first entry that is at least as large as the size: 256 gives 0, 600 gives 2 (1024
    // pixels) and 4096 gives 4. Sizes below 256 also give 0.
    for (int k = 0; k < kSizeCount; ++k)
        if ((256u << k) >= pixels)
            return k;
    return -1;
}

// A value as the controls show it, with one decimal.
double OneDecimalValue(double value) { return std::round(value * 10.0) / 10.0; }

CNumericUpDownCtrl* Numeric(QWidget* parent, const QString& caption)
{
    auto* control = new CNumericUpDownCtrl(false, parent);
    control->SetWindowText(caption);
    return control;
}

// The bitmap of a picture held by the program's image store, or null.
const QImage* BitmapOf(const JovEntities::JovImage* image)
{
    // The cast gives null both for a null image and for an image of another class, so callers can
    // pass on whatever a texture holds without a test.
    const auto* held = dynamic_cast<const JovImageGdiPlus*>(image);
    return held != nullptr ? held->GetInnerBitmap() : nullptr;
}

// The store of the design that holds the shape (the document's, in the program): a texture's
// picture lives in the store of its own design.
JovEntities::JovImageStore* StoreOf(CJov3DViewShape* view)
{
    // The document's store is the fallback when there is no shape or the shape belongs to no
    // factory. The result can still be null, which LoadPicture accepts.
    JovEntities::JovShape* shape = view != nullptr ? view->GetShape() : nullptr;
    if (shape != nullptr && shape->GetFactory() != nullptr)
        return shape->GetFactory()->GetImageStore();
    return view != nullptr && view->GetDocument() != nullptr ? view->GetDocument()->GetFactory().GetImageStore()
                                                             : nullptr;
}

// The picture of a file loaded into the document's store. A file the store cannot read is
// refused and the user told, so that no texture gets an item or image it cannot show.
const JovEntities::JovImage* LoadPicture(JovEntities::JovImageStore* store, const std::string& path)
{
    // A missing store is treated like an unreadable file: the user gets the message and the caller
    // gets null.
    const JovEntities::JovImage* image = store != nullptr ? store->LoadFromFile(path) : nullptr;
    if (image == nullptr)
        CJov3DMessages::Get().ShowMessage(
            FormatLoadFailedText(path, TranslateJov3DText("the picture could not be read")),
            CJov3DMessages::Buttons::Ok);
    return image;
}

void Repaint(QWidget* page)
{
    // update only schedules a paint for the event loop, while repaint paints before it returns, so
    // the new picture is on screen when the calling method goes on.
    page->update();
    page->repaint();
}
} // namespace

// Builds the set of choosers that open real dialogs. The pages see only functions that return a
// string, with the empty string for a cancelled choice. A function may also be left unset, so the
// pages test each one before they call it.
CImageChoosers CImageChoosers::Dialogs()
{
    CImageChoosers choosers;
    choosers.chooseFile = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, QString(), QString(), QString::fromLatin1(kImageFilter))
            .toStdString();
    };
    choosers.chooseFromLibrary = [](QWidget* parent, const std::string& folder, int itemHeight) {
        CDlgImageLibrary dialog(parent);
        dialog.m_initialFolder = folder;
        // A height of 0 keeps the list's own layout. The side page passes 0, the edge page 40.
        if (itemHeight > 0)
        {
            dialog.ImageList()->SetItemHeight(itemHeight);
            dialog.ImageList()->SetVerticalMargin(2);
        }
        return dialog.exec() == QDialog::Accepted ? dialog.m_resultPath : std::string();
    };
    choosers.chooseFromStore = [](QWidget* parent, JovEntities::JovImageStore* store) {
        CDlgImageStore dialog(parent);
        dialog.m_imageStore = store;
        return dialog.exec() == QDialog::Accepted ? dialog.m_resultGuid : std::string();
    };
    return choosers;
}

// ---- side material

CDialogFShapeMaterial::CDialogFShapeMaterial(const QString& caption, QWidget* parent)
    : CPropertyPageFoldableShape(caption, parent), m_material(Add(new CMaterialCtrl(this), ID_MATERIAL)),
      m_texture(Add(new QCheckBox(Jov3DTr("Texture"), this), ID_TEXTURE)),
      m_fill(Add(new QRadioButton(Jov3DTr("Fill"), this), ID_FILL)),
      m_repeat(Add(new QRadioButton(Jov3DTr("Repeat"), this), ID_REPEAT)),
      m_pixelWidth(Add(new QComboBox(this), ID_PIXEL_WIDTH)), m_pixelHeight(Add(new QComboBox(this), ID_PIXEL_HEIGHT)),
      m_items(Add(new CListBoxImage(this), ID_ITEMS)),
      m_add(Add(new CButtonSSL(COddButton::kPushButton, Jov3DTr("&Add..."), this), ID_ADD)),
      m_addMenu(new QMenu(Jov3DTr("Insert image options..."), this)),
      m_x(Add(Numeric(this, QStringLiteral("X")), ID_X)), m_y(Add(Numeric(this, QStringLiteral("Y")), ID_Y)),
      m_width(Add(Numeric(this, QString()), ID_WIDTH)), m_height(Add(Numeric(this, QString()), ID_HEIGHT)),
      m_textureWidth(Add(Numeric(this, QString()), ID_TEXTURE_WIDTH)),
      m_freeHeight(Add(new QCheckBox(this), ID_FREE_HEIGHT)), m_angleEdit(Add(new QLineEdit(this), ID_ANGLE_EDIT)),
      m_angleSpin(Add(new QSpinBox(this), ID_ANGLE_SPIN)),
      m_inverseX(Add(new QCheckBox(Jov3DTr("Inv. X"), this), ID_INVERSE_X)),
      m_inverseY(Add(new QCheckBox(Jov3DTr("Inv. Y"), this), ID_INVERSE_Y))
{
    // These controls have no member of their own. Where a method needs one later it asks for it by
    // its id through Control, so an id given here must match the one used there.
    auto* sizeLabel = Add(new QLabel(Jov3DTr("Texture size (pixels)"), this), ID_SIZE_LABEL);
    auto* dimLabel = Add(new QLabel(Jov3DTr("Texture dim."), this), ID_DIM_LABEL);
    auto* angleLabel = Add(new QLabel(Jov3DTr("Angle"), this), ID_ANGLE_LABEL);
    auto* remove = Add(new QPushButton(Jov3DTr("Remove"), this), ID_REMOVE);
    auto* toBack = Add(new QPushButton(Jov3DTr("To back"), this), ID_TO_BACK);
    auto* toFront = Add(new QPushButton(Jov3DTr("To front"), this), ID_TO_FRONT);
    auto* autofit = Add(new QPushButton(Jov3DTr("Autofit"), this), ID_AUTOFIT);
    m_angleSpin->setRange(0, 360);

    // "&Add...": a plain click inserts from a file, the menu part offers the three ways.
    m_add->m_nFlags |= CButtonSSL::kMenuButton;
    m_add->m_pMenu = m_addMenu;
    const std::pair<int, const char*> commands[] = {{ID_INSERT_LOADED, "Insert already loaded image..."},
                                                    {ID_INSERT_LIBRARY, "Insert from library..."},
                                                    {ID_INSERT_FILE, "Insert from file..."}};
    for (const auto& [id, text] : commands)
    {
        // The action carries its command id as data, which is how the single handler below tells
        // the three entries apart.
        QAction* action = m_addMenu->addAction(Jov3DTr(text));
        action->setData(id);
    }
    connect(m_addMenu, &QMenu::triggered, this, [this](QAction* action) {
        switch (action->data().toInt())
        {
        case ID_INSERT_LOADED:
            OnInsertLoaded();
            break;
        case ID_INSERT_LIBRARY:
            OnInsertFromLibrary();
            break;
        default:
            OnInsertFromFile();
        }
    });
    connect(m_add, &QAbstractButton::clicked, this, [this] { OnInsertFromFile(); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_material, 0, 0, 1, 6);
    grid->addWidget(m_texture, 1, 0);
    grid->addWidget(m_fill, 1, 1);
    grid->addWidget(m_repeat, 1, 2);
    grid->addWidget(sizeLabel, 2, 0);
    grid->addWidget(m_pixelWidth, 2, 1);
    grid->addWidget(m_pixelHeight, 2, 2);
    grid->addWidget(dimLabel, 2, 3);
    grid->addWidget(m_textureWidth, 2, 4, 1, 2);
    grid->addWidget(m_items, 3, 0, 5, 2);
    grid->addWidget(m_add, 3, 2);
    grid->addWidget(remove, 4, 2);
    grid->addWidget(toBack, 5, 2);
    grid->addWidget(toFront, 6, 2);
    grid->addWidget(m_x, 3, 3, 1, 2);
    grid->addWidget(m_y, 4, 3, 1, 2);
    grid->addWidget(m_width, 5, 3, 1, 2);
    grid->addWidget(m_height, 6, 3, 1, 2);
    grid->addWidget(m_freeHeight, 6, 5);
    grid->addWidget(angleLabel, 7, 2);
    grid->addWidget(m_angleEdit, 7, 3);
    grid->addWidget(m_angleSpin, 7, 4);
    grid->addWidget(m_inverseX, 8, 2);
    grid->addWidget(m_inverseY, 8, 3);
    grid->addWidget(autofit, 8, 4);

    // The material control also reports changes while UpdateFromShape fills it. Without the test
    // of m_updating, loading a shape would write to it at once.
    connect(m_material, &CMaterialCtrl::Command, this, [this](int notification, int) {
        if (notification == ControlNotify::kEditChange && !m_updating)
            ApplyToShape();
    });
    connect(m_texture, &QAbstractButton::clicked, this, [this] { OnTextureClicked(); });
    connect(m_fill, &QAbstractButton::clicked, this, [this] { OnTypeClicked(); });
    connect(m_repeat, &QAbstractButton::clicked, this, [this] { OnTypeClicked(); });
    for (CNumericUpDownCtrl* control : {m_x, m_y, m_width, m_height, m_textureWidth})
        connect(control, &CNumericUpDownCtrl::Command, this, [this](int notification, int) {
            if (notification == ControlNotify::kEditChange)
                OnValueChanged();
        });
    connect(m_angleEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The edit is the up-down's buddy: a whole number in range moves it.
        const std::optional<double> angle = PageSupport::ParseNumber(text);
        // A number typed in range moves the spin box, with its fraction cut off: 12.5 becomes 12.
        // Text that is no number, or a value such as 400, leaves the angle as it was.
        if (angle && *angle >= 0.0 && *angle <= 360.0)
            m_angleSpin->setValue(static_cast<int>(*angle));
    });
    connect(m_angleSpin, qOverload<int>(&QSpinBox::valueChanged), this, [this](int angle) {
        // setText does not raise textEdited, so the edit and the spin box do not call each other
        // in a circle. The text is set even while m_updating is on, so that SelectItem refreshes
        // both controls by setting only the spin box; just the write to the shape is held back.
        m_angleEdit->setText(QString::number(angle));
        if (!m_updating)
            OnAngleMoved(angle);
    });
    connect(m_freeHeight, &QAbstractButton::clicked, this, [this] { OnFreeHeightClicked(); });
    connect(m_inverseX, &QAbstractButton::clicked, this, [this] { ShowItemValues(); });
    connect(m_inverseY, &QAbstractButton::clicked, this, [this] { ShowItemValues(); });
    // activated is raised by the user's choice only, so refilling the lists in UpdateFromShape
    // does not come through here and no test of m_updating is needed.
    for (QComboBox* list : {m_pixelWidth, m_pixelHeight})
        connect(list, qOverload<int>(&QComboBox::activated), this, [this](int) { ShowItemValues(); });
    // Clearing the list, filling it and setting its row in code all raise this signal as well. The
    // flag leaves only the rows the user picks.
    connect(m_items, &QListWidget::currentRowChanged, this, [this](int) {
        if (!m_updating)
            OnItemSelected();
    });
    connect(autofit, &QPushButton::clicked, this, [this] { OnAutofit(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(toBack, &QPushButton::clicked, this, [this] { OnToBack(); });
    connect(toFront, &QPushButton::clicked, this, [this] { OnToFront(); });
    SetSide(m_side);
}

// Changes the side the page works on and its title, but not the contents of the controls; those
// follow at the next UpdateFromShape. For EDGE the title stays as it is.
void CDialogFShapeMaterial::SetSide(CGAL::eSide side)
{
    m_side = side;
    if (side == CGAL::eSide::EXTERIOR)
        setWindowTitle(Jov3DTr("Exterior material"));
    else if (side == CGAL::eSide::INTERIOR)
        setWindowTitle(Jov3DTr("Interior material"));
}

void CDialogFShapeMaterial::OnSetActive() { RunEditStateActivation(); }

JovEntities::JovImageStore* CDialogFShapeMaterial::ImageStore() const { return StoreOf(ShapeView()); }

// Null means that there is no texture with items to edit, because the shape is not a foldable or
// the side is EDGE. Callers take null as a reason to do nothing.
JovEntities::JovTextureWrapperMulti* CDialogFShapeMaterial::GetSideTexture() const
{
    JovEntities::JovShapeFoldable* foldable = Foldable();
    if (foldable == nullptr || m_side == CGAL::eSide::EDGE)
        return nullptr;
    return foldable->GetTextureWrapper(m_side);
}

// A list row is used directly as the item's index in the texture, so the list has to be refilled
// whenever items are added, removed or moved. The call also sets the two order buttons: with three
// items, row 0 can only go to the front, row 2 only to the back, and with no item both are off.
JovEntities::JovTextureItem* CDialogFShapeMaterial::GetSelectedItem()
{
    JovEntities::JovTextureWrapperMulti* texture = GetSideTexture();
    const int row = m_items->currentRow();
    JovEntities::JovTextureItem* item =
        texture != nullptr && row >= 0 ? texture->GetItemAtIndex(static_cast<unsigned int>(row)) : nullptr;
    Control(ID_TO_BACK)->setEnabled(item != nullptr && row > 0);
    Control(ID_TO_FRONT)->setEnabled(item != nullptr && row + 1 < m_items->count());
    return item;
}

// Rebuilds the list in the order of the texture's items. The old flag value is put back rather
// than false, because UpdateFromShape calls this with the flag already set and still needs it
// afterwards. The caller has to choose a row next, since clearing the list loses the selection.
void CDialogFShapeMaterial::FillItemList()
{
    const bool updating = m_updating;
    m_updating = true;
    m_items->clear();
    if (JovEntities::JovTextureWrapperMulti* texture = GetSideTexture())
        for (unsigned int i = 0; i < texture->GetItemCount(); ++i)
            m_items->AddImage(texture->GetItemAtIndex(i)->GetImage());
    m_updating = updating;
}

// Shows or hides controls and leaves the shape alone.
void CDialogFShapeMaterial::ShowTextureControls(TextureType type)
{
    m_material->setVisible(true);
    const bool textured = type != JovTextureWrapperBase::TEXTURE_NONE;
    for (int id :
         {ID_ITEMS,        ID_ADD,      ID_REMOVE,      ID_TO_BACK,    ID_TO_FRONT,   ID_INVERSE_X,     ID_INVERSE_Y,
          ID_AUTOFIT,      ID_X,        ID_Y,           ID_WIDTH,      ID_HEIGHT,     ID_TEXTURE_WIDTH, ID_FREE_HEIGHT,
          ID_FILL,         ID_REPEAT,   ID_ANGLE_LABEL, ID_ANGLE_EDIT, ID_ANGLE_SPIN, ID_SIZE_LABEL,    ID_PIXEL_WIDTH,
          ID_PIXEL_HEIGHT, ID_DIM_LABEL})
        Control(id)->setVisible(textured);
    // These two calls narrow what the loop above has just set and so must come after it: the width
    // of the whole texture matters only when it repeats, and a filled texture hides it again.
    const bool repeat = type == JovTextureWrapperBase::TEXTURE_REPEAT;
    Control(ID_DIM_LABEL)->setVisible(repeat);
    Control(ID_TEXTURE_WIDTH)->setVisible(repeat);
}

// The controls show rounded values while m_values keeps the exact ones: 12.34 is shown as 12.3 and
// stays 12.34. The flag is what protects this, as OnValueChanged would otherwise read the rounded
// figures back into m_values.
void CDialogFShapeMaterial::WriteItemValues()
{
    const bool updating = m_updating;
    m_updating = true;
    m_x->SetValue(OneDecimalValue(m_values.x));
    m_y->SetValue(OneDecimalValue(m_values.y));
    m_width->SetValue(OneDecimalValue(m_values.width));
    m_height->SetValue(OneDecimalValue(m_values.height));
    m_textureWidth->SetValue(OneDecimalValue(m_values.textureWidth));
    m_updating = updating;
}

void CDialogFShapeMaterial::ShowItemValues()
{
    WriteItemValues();
    ApplyToShape();
}

// Loads the page for one of three kinds of shape. A foldable shows the material and texture of the
// page's side, an asset only its first material, and another shape its single material. The flag
// is on for the whole fill.
void CDialogFShapeMaterial::UpdateFromShape()
{
    if (!IsPageCreated())
        return;
    m_updating = true;
    m_width->SetWindowText(Jov3DTr("Width"));
    m_height->SetWindowText(Jov3DTr("Height"));
    m_textureWidth->SetWindowText(Jov3DTr("Width"));
    for (QComboBox* list : {m_pixelWidth, m_pixelHeight})
    {
        // The lists are emptied first because this method runs again for each shape shown;
        // otherwise the five sizes, 256 to 4096, would be added once more.
        list->clear();
        for (int k = 0; k < kSizeCount; ++k)
            list->addItem(QString::number(256 << k));
    }
    JovEntities::JovShape* shape = Shape();
    if (JovEntities::JovShapeFoldable* foldable = Foldable())
    {
        m_material->SetMaterial(foldable->GetMaterial(m_side));
        FillItemList();
        const TextureType type = foldable->GetTextureType(m_side);
        m_texture->setVisible(true);
        m_texture->setChecked(type != JovTextureWrapperBase::TEXTURE_NONE);
        ShowTextureControls(type);
        (type == JovTextureWrapperBase::TEXTURE_REPEAT ? m_repeat : m_fill)->setChecked(true);
        if (const JovTextureWrapperBase* texture = foldable->GetTextureWrapper(m_side))
        {
            // A size the lists cannot show leaves them without a selection; applying keeps it.
            m_pixelWidth->setCurrentIndex(SizeEntry(texture->GetPixelWidth()));
            m_pixelHeight->setCurrentIndex(SizeEntry(texture->GetPixelHeight()));
        }
        // The row is set while the flag is still on, so the list's signal is ignored.
        // SelectItem(false) then reads the first item into the controls without writing anything
        // back to the shape it has just read.
        m_items->setCurrentRow(m_items->count() > 0 ? 0 : -1);
        m_updating = false;
        SelectItem(false);
        return;
    }
    if (auto* asset = dynamic_cast<JovEntities::JovShapeAsset*>(shape))
    {
        ShowTextureControls(JovTextureWrapperBase::TEXTURE_NONE);
        try
        {
            m_material->SetMaterial(asset->GetMaterial(0u));
        }
        catch (...)
        {
            // An asset without material shows the control as it was.
        }
    }
    else
    {
        // A shape that is neither a foldable nor an asset has no texture here, so the box that
        // would turn one on is hidden too.
        m_texture->setVisible(false);
        ShowTextureControls(JovTextureWrapperBase::TEXTURE_NONE);
        if (shape != nullptr)
            m_material->SetMaterial(shape->GetMaterial());
    }
    m_updating = false;
}

// Copies the selected item into m_values, m_angle and the controls, and with apply set writes the
// page to the shape afterwards. Without a selected item the earlier values stay. The order
// matters: ApplyToShape writes m_values into the selected item, so they must be that item's values
// before it runs.
void CDialogFShapeMaterial::SelectItem(bool apply)
{
    if (JovEntities::JovTextureItem* item = GetSelectedItem())
    {
        m_values.x = CGAL::to_double(item->GetPosition().x());
        m_values.y = CGAL::to_double(item->GetPosition().y());
        m_values.width = item->GetWidth();
        m_values.height = item->GetHeight();
        // This width belongs to the texture as a whole and not to the item. GetSideTexture cannot
        // be null here, because the item was taken from it.
        m_values.textureWidth = GetSideTexture()->GetWidth();
        m_angle = item->GetAngle();
        const bool updating = m_updating;
        m_updating = true;
        // The spin box shows whole degrees, but m_angle keeps the exact one. An item at 12.7 shows
        // 12, and as the flag stops OnAngleMoved it is written back as 12.7.
        m_angleSpin->setValue(static_cast<int>(item->GetAngle()));
        m_freeHeight->setChecked(!item->UseProportionFixed());
        m_inverseX->setChecked(item->InversedX());
        m_inverseY->setChecked(item->InversedY());
        m_updating = updating;
    }
    WriteItemValues();
    if (apply)
        ApplyToShape();
}

void CDialogFShapeMaterial::OnItemSelected() { SelectItem(true); }

// The box decides first: while it is off the answer is TEXTURE_NONE, whichever radio button is
// set.
TextureType CDialogFShapeMaterial::ChosenType() const
{
    if (!m_texture->isChecked())
        return JovTextureWrapperBase::TEXTURE_NONE;
    return m_repeat->isChecked() ? JovTextureWrapperBase::TEXTURE_REPEAT : JovTextureWrapperBase::TEXTURE_FILL;
}

// Writes the whole page to the shape, whichever control was changed, so the controls, m_values and
// m_angle must be up to date before the call. Material and texture type are written in each case
// for a foldable; sizes and item values only while it is textured. An asset is left alone here, as
// CDialogFShapeAssetTextures writes its materials.
void CDialogFShapeMaterial::ApplyToShape()
{
    JovEntities::JovShape* shape = Shape();
    if (!IsPageCreated() || shape == nullptr)
        return;
    PageSupport::Logged("CDialogFShapeMaterial::ApplyToShape", [&] {
        if (JovEntities::JovShapeFoldable* foldable = Foldable())
        {
            const TextureType type = m_side == CGAL::eSide::EDGE ? JovTextureWrapperBase::TEXTURE_NONE : ChosenType();
            JovEntities::JovTextureWrapperMulti* texture = GetSideTexture();
            if (texture != nullptr)
                texture->SetTextureType(type);
            const JovEntities::JovMaterial material = m_material->GetMaterial();
            foldable->SetMaterial(m_side, material);
            if (type != JovTextureWrapperBase::TEXTURE_NONE && texture != nullptr)
            {
                // A list without a selection keeps the texture's own size.
                const int w = m_pixelWidth->currentIndex();
                const int h = m_pixelHeight->currentIndex();
                // Entry 2 gives 256 << 2, which is 1024 pixels. Width and height are decided
                // separately, so one can keep its size while the other changes.
                texture->SetPixelSize(w >= 0 ? 256 << w : static_cast<int>(texture->GetPixelWidth()),
                                      h >= 0 ? 256 << h : static_cast<int>(texture->GetPixelHeight()));
                // The texture's background takes the colour of the material, so a change in the
                // material control shows behind the pictures as well.
                float rgba[4];
                material.GetColor(rgba);
                texture->SetBackgroundColor(rgba);
                texture->SetGlobalWidth(m_values.textureWidth);
                // With no item selected the values of the texture as a whole are still written,
                // and just this part is skipped.
                if (JovEntities::JovTextureItem* item = GetSelectedItem())
                {
                    item->SetPosition(Point_2(m_values.x, m_values.y), m_angle);
                    item->SetDimensions(m_values.width, m_values.height);
                    item->SetProportionFixed(!m_freeHeight->isChecked());
                    item->SetInversed(m_inverseX->isChecked(), m_inverseY->isChecked());
                    if (item->UseProportionFixed())
                    {
                        // With fixed proportions the item settles its own height, which may differ
                        // from the one passed in. It is read back so that m_values and the control
                        // agree with the shape, and the flag keeps SetValue from starting another
                        // apply.
                        m_values.height = item->GetHeight();
                        const bool updating = m_updating;
                        m_updating = true;
                        m_height->SetValue(OneDecimalValue(m_values.height));
                        m_updating = updating;
                    }
                }
            }
        }
        else if (dynamic_cast<JovEntities::JovShapeAsset*>(shape) == nullptr)
            shape->SetMaterial(m_material->GetMaterial());
    });
    RedrawView();
}

void CDialogFShapeMaterial::OnTextureClicked()
{
    ShowTextureControls(ChosenType());
    ApplyToShape();
}

void CDialogFShapeMaterial::OnTypeClicked()
{
    const TextureType type = m_fill->isChecked()     ? JovTextureWrapperBase::TEXTURE_FILL
                             : m_repeat->isChecked() ? JovTextureWrapperBase::TEXTURE_REPEAT
                                                     : JovTextureWrapperBase::TEXTURE_NONE;
    ShowTextureControls(type);
    ApplyToShape();
}

void CDialogFShapeMaterial::OnValueChanged()
{
    // The test sits here and not in the connection, because the five numeric controls share this
    // method. After an edit their values are read together and applied as one set.
    if (m_updating)
        return;
    m_values.x = m_x->GetValue();
    m_values.y = m_y->GetValue();
    m_values.width = m_width->GetValue();
    m_values.height = m_height->GetValue();
    m_values.textureWidth = m_textureWidth->GetValue();
    ApplyToShape();
}

void CDialogFShapeMaterial::OnAngleMoved(int angle)
{
    m_angle = angle;
    ApplyToShape();
}

// Ticking the box opens the height for editing. Unticking it closes the control, and the apply
// that follows reads the height back from the item.
void CDialogFShapeMaterial::OnFreeHeightClicked()
{
    m_height->setEnabled(m_freeHeight->isChecked());
    ShowItemValues();
}

// Selects a row in code and handles the selection exactly once. The list raises no signal when the
// row number stays the same, as after removing the first of several items, so OnItemSelected is
// called directly and the signal is held back by the flag.
void CDialogFShapeMaterial::SelectRow(int row)
{
    const bool updating = m_updating;
    m_updating = true;
    m_items->setCurrentRow(row);
    m_updating = updating;
    OnItemSelected();
}

void CDialogFShapeMaterial::OnAutofit()
{
    if (JovEntities::JovTextureItem* item = GetSelectedItem())
        item->Autofit();
    // Autofit changes the item itself, so its new values must be read back into m_values;
    // otherwise the next apply would overwrite them with the old ones.
    OnItemSelected();
}

void CDialogFShapeMaterial::OnRemove()
{
    JovEntities::JovTextureWrapperMulti* texture = GetSideTexture();
    JovEntities::JovTextureItem* item = GetSelectedItem();
    if (texture != nullptr && item != nullptr)
        texture->RemoveTextureItem(item);
    // The removed item must not be used from here on. The list is rebuilt before a row is chosen,
    // so that rows and item indices match again, and an emptied list gets no selection.
    FillItemList();
    SelectRow(m_items->count() > 0 ? 0 : -1);
}

// Back means a lower index. The item is moved in the texture, the list is rebuilt from it, and the
// selection follows the item, from row 2 to row 1 for example. The clamp keeps the row at 0 or
// above.
void CDialogFShapeMaterial::OnToBack()
{
    JovEntities::JovTextureWrapperMulti* texture = GetSideTexture();
    JovEntities::JovTextureItem* item = GetSelectedItem();
    if (texture == nullptr || item == nullptr)
        return;
    const int row = m_items->currentRow();
    texture->MoveTextureItemUp(item);
    FillItemList();
    SelectRow(std::max(row - 1, 0));
}

// The counterpart of OnToBack: the item goes to a higher index and the selection follows it. With
// three items, row 1 becomes row 2, and the clamp stops at the last row.
void CDialogFShapeMaterial::OnToFront()
{
    JovEntities::JovTextureWrapperMulti* texture = GetSideTexture();
    JovEntities::JovTextureItem* item = GetSelectedItem();
    if (texture == nullptr || item == nullptr)
        return;
    const int row = m_items->currentRow();
    texture->MoveTextureItemDown(item);
    FillItemList();
    SelectRow(std::min(row + 1, m_items->count() - 1));
}

void CDialogFShapeMaterial::AddItem(const JovEntities::JovImage* image)
{
    JovEntities::JovTextureWrapperMulti* texture = GetSideTexture();
    if (texture == nullptr || image == nullptr)
    {
        // The three insert methods check for a texture before they fetch a picture, so what
        // arrives here from them is a null image, on which delete does nothing.
        delete image;
        return;
    }
    texture->AddTextureItem(image);
    FillItemList();
    // The last row is chosen because the new item is expected at the end of the texture. The user
    // can then place it straight away.
    SelectRow(m_items->count() - 1);
}

const JovEntities::JovImage* CDialogFShapeMaterial::LoadImageFile(const std::string& path)
{
    return LoadPicture(ImageStore(), path);
}

void CDialogFShapeMaterial::OnInsertFromFile()
{
    const std::string path = m_choosers.chooseFile ? m_choosers.chooseFile(this) : std::string();
    // The texture is checked before the file is loaded, so that no picture goes into the store
    // without an item to show it. A cancelled chooser ends here as well, through its empty path.
    if (GetSideTexture() == nullptr || !IsFile(path))
        return;
    AddItem(LoadImageFile(path));
}

void CDialogFShapeMaterial::OnInsertFromLibrary()
{
    QSettings settings;
    const std::string folder =
        settings.value(QLatin1String(kLibraryKey), QString::fromLatin1(kDefaultLibrary)).toString().toStdString();
    const std::string path = m_choosers.chooseFromLibrary ? m_choosers.chooseFromLibrary(this, folder, 0) : "";
    if (GetSideTexture() == nullptr || !IsFile(path))
        return;
    if (const JovEntities::JovImage* image = LoadImageFile(path))
    {
        // The folder is remembered only after a picture has loaded, so a cancelled choice or an
        // unreadable file leaves the setting alone. Picking Wood/oak.png stores the folder Wood,
        // where the dialog opens next time.
        AddItem(image);
        settings.setValue(QLatin1String(kLibraryKey),
                          QString::fromStdString(std::filesystem::path(path).parent_path().string()));
    }
}

void CDialogFShapeMaterial::OnInsertLoaded()
{
    // Offers the pictures the store already holds, so no file is read. The chooser returns a key
    // and not a path, and without a store it is not opened at all.
    JovEntities::JovImageStore* store = ImageStore();
    const std::string key =
        m_choosers.chooseFromStore && store != nullptr ? m_choosers.chooseFromStore(this, store) : std::string();
    if (key.empty() || GetSideTexture() == nullptr)
        return;
    AddItem(store->GetByGuid(key));
}

// ---- edge material

std::filesystem::path GetEdgeTextureFolder()
{
    // Above the program in the build tree, in a data folder once installed.
    constexpr const char* kFolder = "TexturesEdge";
    const std::filesystem::path program = QCoreApplication::applicationDirPath().toStdString();
    // The candidates are tried in this order and the first existing directory wins. For a program
    // in /app/bin the first one is /app/TexturesEdge.
    std::vector<std::filesystem::path> candidates{program.parent_path() / kFolder};
    for (const std::filesystem::path& data : DataPaths::DataDirs())
        candidates.push_back(data / kFolder);
    std::error_code error;
    for (const std::filesystem::path& folder : candidates)
        if (std::filesystem::is_directory(folder, error))
            return folder;
    static bool reported = false;
    // exchange returns the old value and sets the new one, so the warning is logged at the first
    // failure only and not at each later call in the same run.
    if (!std::exchange(reported, true))
    {
        std::string message = "The edge texture folder \"" + std::string(kFolder) + "\" was not found in:";
        for (const std::filesystem::path& folder : candidates)
            message += " " + folder.parent_path().string();
        JOV_LOG(nsCLog::WARNING, "GetEdgeTextureFolder", message);
    }
    // The caller gets a path even when no candidate exists. FirstEdgeImage answers such a folder
    // with an empty path.
    return candidates.front();
}

// Returns the image file with the smallest path, so the choice does not depend on the order in
// which the system lists the directory. Errors go into the error codes instead of exceptions, and
// a missing or unreadable folder gives an empty path.
std::filesystem::path FirstEdgeImage(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> images;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        std::error_code kind;
        if (it->is_directory(kind))
            continue;
        std::string extension = it->path().extension().string();
        // Drops the leading dot, so that .png becomes PNG after the conversion below. For a file
        // without an extension the search finds nothing, the erase leaves an empty string and no
        // type matches.
        extension.erase(0, extension.find_first_not_of('.'));
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (extension == "BMP" || extension == "GIF" || extension == "JPG" || extension == "JPEG" || extension == "PNG")
            images.push_back(it->path());
    }
    if (images.empty())
        return {};
    return *std::min_element(images.begin(), images.end());
}

CDialogFShapeMaterialEdge::CDialogFShapeMaterialEdge(QWidget* parent)
    : CPropertyPageFoldableShape(Jov3DTr("Material edge"), parent),
      m_color(Add(new QRadioButton(Jov3DTr("Color"), this), ID_COLOR)),
      m_textureButton(Add(new QRadioButton(Jov3DTr("Texture"), this), ID_TEXTURE)),
      m_material(Add(new CMaterialCtrl(this), ID_MATERIAL)), m_picture(Add(new CPictureCtrl(this), ID_PICTURE)),
      m_flutes{Add(new QRadioButton(Jov3DTr("None"), this), ID_FLUTE_NONE),
               Add(new QRadioButton(QStringLiteral("Y"), this), ID_FLUTE_Y),
               Add(new QRadioButton(QStringLiteral("X"), this), ID_FLUTE_X)}
{
    auto* change = Add(new QPushButton(Jov3DTr("Change..."), this), ID_CHANGE);
    auto* fluteLabel = Add(new QLabel(Jov3DTr("Flute direction"), this), ID_FLUTE_LABEL);
    m_picture->setMinimumSize(64, 64);
    // Two sets of radio buttons on one page.
    auto* kinds = new QButtonGroup(this);
    // Radio buttons with the same parent exclude one another by default. Without the two groups,
    // choosing a flute direction would clear the choice between colour and texture.
    kinds->addButton(m_color);
    kinds->addButton(m_textureButton);
    auto* flutes = new QButtonGroup(this);
    for (QRadioButton* flute : m_flutes)
        flutes->addButton(flute);
    // The texture controls take the place of the material control.
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_color, 0, 0);
    grid->addWidget(m_textureButton, 0, 1);
    grid->addWidget(m_material, 1, 0, 1, 4);
    grid->addWidget(m_picture, 2, 0, 2, 1);
    grid->addWidget(change, 2, 1);
    grid->addWidget(fluteLabel, 4, 0);
    for (int i = 0; i < 3; ++i)
        grid->addWidget(m_flutes[i], 4, i + 1);
    grid->setRowStretch(5, 1);

    connect(m_color, &QAbstractButton::clicked, this, [this] { OnKindClicked(); });
    connect(m_textureButton, &QAbstractButton::clicked, this, [this] { OnKindClicked(); });
    connect(m_material, &CMaterialCtrl::Command, this, [this](int notification, int) {
        if (notification == ControlNotify::kEditChange && !m_updating)
            OnMaterialChanged();
    });
    for (QRadioButton* flute : m_flutes)
        connect(flute, &QAbstractButton::clicked, this, [this] { OnFluteClicked(); });
    connect(change, &QPushButton::clicked, this, [this] { OnChange(); });
}

void CDialogFShapeMaterialEdge::OnSetActive() { RunEditStateActivation(); }

// The material control and the texture controls are never shown together: a plain edge has a
// colour, a textured one a picture and a flute direction.
void CDialogFShapeMaterialEdge::ShowEdgeControls(TextureType type)
{
    const bool textured = type != JovTextureWrapperBase::TEXTURE_NONE;
    m_material->setVisible(!textured);
    for (int id : {ID_PICTURE, ID_CHANGE, ID_FLUTE_LABEL, ID_FLUTE_NONE, ID_FLUTE_Y, ID_FLUTE_X})
        Control(id)->setVisible(textured);
}

void CDialogFShapeMaterialEdge::ShowFluteDir(JovEntities::JovShapeFoldable::enuFluteDir direction)
{
    // The position in m_flutes is the number of the direction: 0 is None, 1 is Y and 2 is X.
    // OnFluteClicked relies on the same order, and a value outside the range shows None.
    const int index = direction >= 0 && direction <= 2 ? static_cast<int>(direction) : 0;
    m_flutes[index]->setChecked(true);
}

void CDialogFShapeMaterialEdge::UpdateFromShape()
{
    if (!IsPageCreated())
        return;
    m_updating = true;
    if (JovEntities::JovShapeFoldable* foldable = Foldable())
    {
        m_color->setVisible(true);
        m_textureButton->setVisible(true);
        m_material->SetMaterial(foldable->GetMaterial(CGAL::eSide::EDGE));
        const TextureType type = foldable->GetTextureType(CGAL::eSide::EDGE);
        (type == JovTextureWrapperBase::TEXTURE_NONE ? m_color : m_textureButton)->setChecked(true);
        ShowEdgeControls(type);
        // A plain edge hides the flute buttons and the picture, so they are not filled here.
        // OnKindClicked fills them when the user turns the texture on.
        if (type != JovTextureWrapperBase::TEXTURE_NONE)
        {
            ShowFluteDir(foldable->GetFluteDir());
            ShowEdgeImage();
        }
    }
    else
    {
        m_color->setVisible(false);
        m_textureButton->setVisible(false);
        ShowEdgeControls(JovTextureWrapperBase::TEXTURE_NONE);
        if (JovEntities::JovShape* shape = Shape())
            m_material->SetMaterial(shape->GetMaterial());
    }
    m_updating = false;
}

// Writes the chosen kind to the edge. For a colour the material is written too. For a texture the
// edge keeps the image it holds, and only an edge without one gets the first image of the edge
// folder, so switching to colour and back does not by itself replace a picture the user chose.
void CDialogFShapeMaterialEdge::ApplyEdge()
{
    JovEntities::JovShapeFoldable* foldable = Foldable();
    if (!IsPageCreated() || foldable == nullptr)
    {
        RedrawView();
        return;
    }
    PageSupport::Logged("CDialogFShapeMaterialEdge::ApplyEdge", [&] {
        const TextureType type =
            m_color->isChecked() ? JovTextureWrapperBase::TEXTURE_NONE : JovTextureWrapperBase::TEXTURE_REPEAT;
        JovEntities::JovTextureWrapperSingle* edge = foldable->GetTextureWrapperEdge();
        if (edge != nullptr)
            edge->SetTextureType(type);
        if (type == JovTextureWrapperBase::TEXTURE_NONE)
            foldable->SetMaterial(CGAL::eSide::EDGE, m_material->GetMaterial());
        else if (edge != nullptr && edge->GetImage() != nullptr)
            ShowEdgeImage();
        else
            SetEdgeImageFile(FirstEdgeImage(m_edgeFolder));
    });
    RedrawView();
}

void CDialogFShapeMaterialEdge::SetEdgeImageFile(const std::filesystem::path& path)
{
    JovEntities::JovShapeFoldable* foldable = Foldable();
    JovEntities::JovTextureWrapperSingle* edge = foldable != nullptr ? foldable->GetTextureWrapperEdge() : nullptr;
    if (edge == nullptr)
        return;
    // No picture (an empty folder): the edge is textured without image, as the user chose.
    const JovEntities::JovImage* image = path.empty() ? nullptr : LoadPicture(StoreOf(ShapeView()), path.string());
    // Three outcomes meet here. A loaded picture is set and the edge made textured, an empty path
    // makes it textured without a picture, and a file that could not be read leaves the edge
    // unchanged, the user having been told by LoadPicture.
    if (image != nullptr || path.empty())
    {
        edge->SetTextureType(JovTextureWrapperBase::TEXTURE_REPEAT);
        if (image != nullptr)
            edge->SetImage(image);
    }
    ShowEdgeImage();
}

void CDialogFShapeMaterialEdge::ShowEdgeImage()
{
    JovEntities::JovShapeFoldable* foldable = Foldable();
    const JovEntities::JovTextureWrapperSingle* edge =
        foldable != nullptr ? foldable->GetTextureWrapperEdge() : nullptr;
    // A picture is shown only while the edge repeats it. For a plain edge null is passed, so no
    // picture from before stays in the control.
    const bool shown = edge != nullptr && edge->GetTextureType() == JovTextureWrapperBase::TEXTURE_REPEAT;
    m_picture->SetImage(shown ? BitmapOf(edge->GetImage()) : nullptr);
    Repaint(this);
}

void CDialogFShapeMaterialEdge::OnKindClicked()
{
    const TextureType type =
        m_textureButton->isChecked() ? JovTextureWrapperBase::TEXTURE_REPEAT : JovTextureWrapperBase::TEXTURE_NONE;
    ShowEdgeControls(type);
    // The flute buttons may not have been filled yet, because UpdateFromShape skips them for a
    // plain edge.
    if (JovEntities::JovShapeFoldable* foldable = Foldable())
        ShowFluteDir(foldable->GetFluteDir());
    ApplyEdge();
    ShowEdgeImage();
    RedrawView();
}

void CDialogFShapeMaterialEdge::OnMaterialChanged() { ApplyEdge(); }

void CDialogFShapeMaterialEdge::OnFluteClicked()
{
    JovEntities::JovShapeFoldable* foldable = Foldable();
    if (foldable == nullptr)
        return;
    using Flute = JovEntities::JovShapeFoldable::enuFluteDir;
    // The buttons are read in the order of m_flutes, whose index is the direction's number.
    // ShowFluteDir sets them with setChecked, which does not raise clicked, so showing a direction
    // does not come back through here.
    const Flute direction = m_flutes[0]->isChecked()   ? static_cast<Flute>(0)
                            : m_flutes[1]->isChecked() ? static_cast<Flute>(1)
                            : m_flutes[2]->isChecked() ? static_cast<Flute>(2)
                                                       : static_cast<Flute>(0);
    PageSupport::Logged("CDialogFShapeMaterialEdge::OnFluteDir", [&] { foldable->SetFluteDir(direction); });
    RedrawView();
}

void CDialogFShapeMaterialEdge::OnChange()
{
    const std::string path =
        m_choosers.chooseFromLibrary ? m_choosers.chooseFromLibrary(this, m_edgeFolder.string(), 40) : std::string();
    // A cancelled dialog returns an empty path. It has to be stopped here, because
    // SetEdgeImageFile takes an empty path as a texture without a picture.
    if (IsFile(path))
        SetEdgeImageFile(path);
    RedrawView();
}

// ---- asset materials

CDialogFShapeAssetTextures::CDialogFShapeAssetTextures(QWidget* parent)
    : CPropertyPageShape(Jov3DTr("Materials"), parent), m_materials(Add(new QComboBox(this), ID_MATERIALS)),
      m_material(Add(new CMaterialCtrl(this), ID_MATERIAL)),
      m_use(Add(new QCheckBox(Jov3DTr("Use textures"), this), ID_USE_TEXTURES)),
      m_invertX(Add(new QCheckBox(Jov3DTr("Invert texture X"), this), ID_INVERT_X)),
      m_invertY(Add(new QCheckBox(Jov3DTr("Invert texture Y"), this), ID_INVERT_Y)),
      m_picture(Add(new CPictureCtrl(this), ID_PICTURE)),
      m_load(Add(new QPushButton(Jov3DTr("Load image..."), this), ID_LOAD_IMAGE))
{
    m_picture->setMinimumSize(64, 64);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_materials, 0, 0, 1, 2);
    grid->addWidget(m_material, 1, 0, 1, 3);
    grid->addWidget(m_use, 2, 0);
    grid->addWidget(m_invertX, 3, 0);
    grid->addWidget(m_invertY, 4, 0);
    grid->addWidget(m_picture, 2, 1, 3, 1);
    grid->addWidget(m_load, 2, 2);
    grid->setRowStretch(5, 1);
    // currentIndexChanged is raised by changes made in code as well as by the user, so the flag is
    // needed while UpdateFromShape refills the list.
    connect(m_materials, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
        if (!m_updating)
            onMaterialChanged();
    });
    connect(m_material, &CMaterialCtrl::Command, this, [this](int notification, int) {
        if (notification == ControlNotify::kEditChange && !m_updating)
            onEnChange();
    });
    for (QCheckBox* box : {m_use, m_invertX, m_invertY})
        connect(box, &QAbstractButton::clicked, this, [this] { OnTextureStatusClicked(); });
    connect(static_cast<QPushButton*>(m_load), &QPushButton::clicked, this, [this] { onLoadImage(); });
}

JovEntities::JovShapeAsset* CDialogFShapeAssetTextures::Asset() const
{
    return dynamic_cast<JovEntities::JovShapeAsset*>(Shape());
}

// The entries stand in the order of the asset's materials, so the index of the chosen entry is the
// number of the material in the other methods. Clearing and filling the list moves its index
// several times; the flag hides that, and one direct call to onMaterialChanged at the end fills
// the rest of the page.
void CDialogFShapeAssetTextures::UpdateFromShape()
{
    if (!IsPageCreated())
        return;
    m_updating = true;
    m_materials->clear();
    if (JovEntities::JovShapeAsset* asset = Asset())
        for (uint32_t i = 0; i < asset->GetNoMaterials(); ++i)
            m_materials->addItem(Jov3DTr("Material %1").arg(static_cast<int>(i)));
    m_materials->setCurrentIndex(m_materials->count() > 0 ? 0 : -1);
    m_updating = false;
    onMaterialChanged();
}

void CDialogFShapeAssetTextures::onMaterialChanged()
{
    JovEntities::JovShapeAsset* asset = Asset();
    const int index = m_materials->currentIndex();
    if (!IsPageCreated() || asset == nullptr || index < 0)
        return;
    PageSupport::Logged("CDialogFShapeAssetTextures::onMaterialChanged", [&] {
        const auto i = static_cast<uint32_t>(index);
        // The old value is restored because this runs both from the list's signal and from other
        // methods of the page. The flag keeps SetMaterial on the control from coming back through
        // onEnChange.
        const bool updating = m_updating;
        m_updating = true;
        m_material->SetMaterial(asset->GetMaterial(i));
        m_updating = updating;
        const bool textured = asset->HasTexture(i);
        for (int id : {ID_PICTURE, ID_LOAD_IMAGE, ID_USE_TEXTURES, ID_INVERT_X, ID_INVERT_Y})
            Control(id)->setVisible(textured);
        // Leaves just this callback. The texture controls have been hidden above, so there is
        // nothing more to fill for a material without a texture.
        if (!textured)
            return;
        m_use->setChecked(asset->UseTexture(i));
        bool x = false;
        bool y = false;
        asset->IsTextureInversed(i, x, y);
        m_invertX->setChecked(x);
        m_invertY->setChecked(y);
        const JovEntities::JovTextureWrapperSingle* texture = asset->GetTextureWrapper(i);
        m_picture->SetImage(texture != nullptr ? BitmapOf(texture->GetImage()) : nullptr);
        Repaint(this);
    });
}

void CDialogFShapeAssetTextures::OnTextureStatusClicked()
{
    JovEntities::JovShapeAsset* asset = Asset();
    const int index = m_materials->currentIndex();
    if (asset == nullptr || index < 0)
        return;
    PageSupport::Logged("CDialogFShapeAssetTextures::OnTextureStatus", [&] {
        // The three boxes are written together, whichever was clicked, because the asset takes its
        // texture status in one call.
        asset->SetTextureStatus(static_cast<uint32_t>(index), m_use->isChecked(), m_invertX->isChecked(),
                                m_invertY->isChecked());
    });
    RedrawView();
    // With textures off, inverting or loading a picture would have no visible effect, so those
    // controls are disabled and only the first box can bring them back.
    for (QWidget* control : {static_cast<QWidget*>(m_invertX), static_cast<QWidget*>(m_invertY), m_load})
        control->setEnabled(m_use->isChecked());
}

void CDialogFShapeAssetTextures::onEnChange()
{
    JovEntities::JovShapeAsset* asset = Asset();
    if (asset == nullptr)
        return;
    // An asset with no material to choose has nothing the colour could go to.
    const int index = m_materials->currentIndex();
    PageSupport::Logged("CDialogFShapeAssetTextures::onEnChange", [&] {
        // Thrown inside the callback so that a missing selection takes the same way out as an
        // error raised by SetMaterial.
        if (index < 0)
            throw std::out_of_range("No material selected");
        asset->SetMaterial(static_cast<uint32_t>(index), m_material->GetMaterial());
    });
    RedrawView();
}

void CDialogFShapeAssetTextures::onLoadImage()
{
    JovEntities::JovShapeAsset* asset = Asset();
    const int index = m_materials->currentIndex();
    if (asset == nullptr || index < 0)
        return;
    const std::string path = m_choosers.chooseFile ? m_choosers.chooseFile(this) : std::string();
    if (!IsFile(path))
        return;
    PageSupport::Logged("CDialogFShapeAssetTextures::onLoadImage", [&] {
        const JovEntities::JovTextureWrapperSingle* texture = asset->GetTextureWrapper(static_cast<uint32_t>(index));
        if (texture == nullptr)
            throw std::runtime_error("The material has no texture");
        // An unreadable file ends the callback with the texture as it was; LoadPicture has told
        // the user by then. The texture is checked before the load, so no picture enters the store
        // without a place to go.
        const JovEntities::JovImage* image = LoadPicture(StoreOf(ShapeView()), path);
        if (image == nullptr)
            return;
        // The asset owns its textures and hands them out read-only; the picture is the one
        // thing this page changes in one.
        const_cast<JovEntities::JovTextureWrapperSingle*>(texture)->SetImage(image);
        // The picture was set on the texture directly and not through the asset, so the asset has
        // to be marked as modified here, before the view is drawn again. The last call then shows
        // the new picture on the page.
        asset->SetModified(true);
        RedrawView();
        onMaterialChanged();
    });
}
