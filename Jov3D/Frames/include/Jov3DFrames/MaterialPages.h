#pragma once

#include <Jov3DFrames/FormViews.h>

#include <JovBasics/eSide.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovTextureWrapperBase.h>

#include <filesystem>
#include <functional>
#include <string>

class CButtonSSL;
class CListBoxImage;
class CMaterialCtrl;
class CNumericUpDownCtrl;
class CPictureCtrl;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QSpinBox;

namespace JovEntities
{
class JovImage;
class JovImageStore;
class JovShapeAsset;
class JovTextureItem;
class JovTextureWrapperMulti;
} // namespace JovEntities

// How the material pages ask the user for a picture. Each returns an empty text when the user
// cancels; the program's defaults open the file, texture library and image store dialogs.
struct CImageChoosers
{
    // An existing image file.
    std::function<std::string(QWidget* parent)> chooseFile;
    // A picture of the library folder given; the dialog shows that folder first, its rows
    // itemHeight pixels high with a vertical inset of 2 (0: the dialog's own rows).
    std::function<std::string(QWidget* parent, const std::string& folder, int itemHeight)> chooseFromLibrary;
    // The key of a picture already in the store.
    std::function<std::string(QWidget* parent, JovEntities::JovImageStore* store)> chooseFromStore;

    static CImageChoosers Dialogs();
};

// The material of a shape and, for a foldable shape, the multi-image texture of one side of the
// board: its type, pixel size, repeat width, and the placement of each of its pictures. Showing
// the page changes nothing in the shape; only the user's edits are applied.
class CDialogFShapeMaterial : public CPropertyPageFoldableShape
{
public:
    enum ControlId
    {
        ID_MATERIAL = 1404,
        ID_TEXTURE = 1506,
        ID_FILL = 1099,
        ID_REPEAT = 1100,
        ID_SIZE_LABEL = 1318,
        ID_PIXEL_WIDTH = 1311,
        ID_PIXEL_HEIGHT = 1313,
        ID_DIM_LABEL = 1319,
        ID_TEXTURE_WIDTH = 1332,
        ID_ITEMS = 1029,
        ID_ADD = 1108,
        ID_REMOVE = 1307,
        ID_TO_BACK = 1196,
        ID_TO_FRONT = 1308,
        ID_X = 1326,
        ID_Y = 1327,
        ID_WIDTH = 1333,
        ID_HEIGHT = 1334,
        ID_FREE_HEIGHT = 1014,
        ID_ANGLE_LABEL = 1285,
        ID_ANGLE_EDIT = 1112,
        ID_ANGLE_SPIN = 1252,
        ID_INVERSE_X = 1245,
        ID_INVERSE_Y = 1310,
        ID_AUTOFIT = 1174
    };
    // The commands of the "&Add..." menu.
    enum Command
    {
        ID_INSERT_LOADED = 32930,
        ID_INSERT_LIBRARY = 32928,
        ID_INSERT_FILE = 32929
    };
    // The values the page shows for the selected picture, in the design's units.
    struct ItemValues
    {
        double x = 0.0;
        double y = 0.0;
        double width = 1000.0;
        double height = 1000.0;
        double textureWidth = 1000.0;
    };

    explicit CDialogFShapeMaterial(const QString& caption, QWidget* parent = nullptr);

    JovEntities::JovFoldingStrategy::enuType GetStrategyType() const override
    {
        return JovEntities::JovFoldingStrategy::ANIMATION_FOLDABLE;
    }
    // The view's state is replaced by a new edit state bound to no page, then the base rule.
    void OnSetActive() override;
    // Fills the controls from the shape; writes nothing into it.
    void UpdateFromShape() override;

    void SetSide(CGAL::eSide side);
    CGAL::eSide GetSide() const { return m_side; }

    // Writes the page into the shape and redraws the view.
    void ApplyToShape();
    // Null for a shape that is not foldable.
    JovEntities::JovTextureWrapperMulti* GetSideTexture() const;
    // Also enables "To back" and "To front" for the selection.
    JovEntities::JovTextureItem* GetSelectedItem();
    void FillItemList();
    void ShowTextureControls(JovEntities::JovTextureWrapperBase::enuTextureType type);
    // Writes the item values into the controls, then applies.
    void ShowItemValues();
    const ItemValues& GetItemValues() const { return m_values; }

    // The handlers of the controls.
    void OnItemSelected();
    void OnTextureClicked();
    void OnTypeClicked();
    void OnValueChanged();
    void OnAngleMoved(int angle);
    void OnFreeHeightClicked();
    void OnAutofit();
    void OnRemove();
    void OnToBack();
    void OnToFront();
    void OnInsertFromFile();
    void OnInsertFromLibrary();
    void OnInsertLoaded();

    CImageChoosers m_choosers = CImageChoosers::Dialogs();

private:
    JovEntities::JovImageStore* ImageStore() const;
    // The texture type the controls choose.
    JovEntities::JovTextureWrapperBase::enuTextureType ChosenType() const;
    // Loads the picture's values into the page and shows them; applies them only for an edit.
    void SelectItem(bool apply);
    void WriteItemValues();
    // A new picture at the end of the drawing order, selected.
    void AddItem(const JovEntities::JovImage* image);
    // The picture of a file, through the document's store; null (and the user told) when it
    // cannot be read.
    const JovEntities::JovImage* LoadImageFile(const std::string& path);
    void SelectRow(int row);

    CGAL::eSide m_side = CGAL::eSide::EXTERIOR;
    bool m_updating = false;
    ItemValues m_values;
    double m_angle = 0.0;
    CMaterialCtrl* m_material;
    QCheckBox* m_texture;
    QRadioButton* m_fill;
    QRadioButton* m_repeat;
    QComboBox* m_pixelWidth;
    QComboBox* m_pixelHeight;
    CListBoxImage* m_items;
    CButtonSSL* m_add;
    QMenu* m_addMenu;
    CNumericUpDownCtrl* m_x;
    CNumericUpDownCtrl* m_y;
    CNumericUpDownCtrl* m_width;
    CNumericUpDownCtrl* m_height;
    CNumericUpDownCtrl* m_textureWidth;
    QCheckBox* m_freeHeight;
    QLineEdit* m_angleEdit;
    QSpinBox* m_angleSpin;
    QCheckBox* m_inverseX;
    QCheckBox* m_inverseY;
};

// The folder of the edge pictures: "TexturesEdge" beside the program's folder.
std::filesystem::path GetEdgeTextureFolder();
// The first picture of a folder (BMP, GIF, JPG, JPEG or PNG in any case), in name order so that
// every machine picks the same one; empty when there is none or the folder cannot be read.
std::filesystem::path FirstEdgeImage(const std::filesystem::path& folder);

// The cut edges of a foldable board: a plain material, or a repeated picture of the edge
// folder, and the flute direction.
class CDialogFShapeMaterialEdge : public CPropertyPageFoldableShape
{
public:
    enum ControlId
    {
        ID_COLOR = 1097,
        ID_TEXTURE = 1098,
        ID_MATERIAL = 1403,
        ID_PICTURE = 1109,
        ID_CHANGE = 1434,
        ID_FLUTE_LABEL = 1365,
        ID_FLUTE_NONE = 1165,
        ID_FLUTE_Y = 1166,
        ID_FLUTE_X = 1167
    };

    explicit CDialogFShapeMaterialEdge(QWidget* parent = nullptr);

    JovEntities::JovFoldingStrategy::enuType GetStrategyType() const override
    {
        return JovEntities::JovFoldingStrategy::ANIMATION_FOLDABLE;
    }
    void OnSetActive() override;
    void UpdateFromShape() override;

    void ApplyEdge();
    // Gives the edge texture the picture of a file (none when it cannot be read) in repeat mode.
    void SetEdgeImageFile(const std::filesystem::path& path);
    void ShowEdgeImage();
    void ShowFluteDir(JovEntities::JovShapeFoldable::enuFluteDir direction);
    void ShowEdgeControls(JovEntities::JovTextureWrapperBase::enuTextureType type);

    // The handlers of the controls.
    void OnKindClicked();
    void OnMaterialChanged();
    void OnFluteClicked();
    void OnChange();

    // Where the edge pictures are; the program folder's "TexturesEdge" unless a test says.
    std::filesystem::path m_edgeFolder = GetEdgeTextureFolder();
    CImageChoosers m_choosers = CImageChoosers::Dialogs();

private:
    bool m_updating = false;
    QRadioButton* m_color;
    QRadioButton* m_textureButton;
    CMaterialCtrl* m_material;
    CPictureCtrl* m_picture;
    QRadioButton* m_flutes[3];
};

// The materials of an imported asset: colour, use and mirroring of the texture, its picture.
class CDialogFShapeAssetTextures : public CPropertyPageShape
{
public:
    enum ControlId
    {
        ID_MATERIALS = 1493,
        ID_MATERIAL = 1404,
        ID_USE_TEXTURES = 1245,
        ID_INVERT_X = 1345,
        ID_INVERT_Y = 1346,
        ID_PICTURE = 1494,
        ID_LOAD_IMAGE = 1495
    };

    explicit CDialogFShapeAssetTextures(QWidget* parent = nullptr);

    JovEntities::JovFoldingStrategy::enuType GetStrategyType() const override
    {
        return JovEntities::JovFoldingStrategy::ANIMATION_FOLDABLE;
    }
    void UpdateFromShape() override;

    void onMaterialChanged();
    void onEnChange();
    void onLoadImage();
    void OnTextureStatusClicked();

    CImageChoosers m_choosers = CImageChoosers::Dialogs();

private:
    JovEntities::JovShapeAsset* Asset() const;

    bool m_updating = false;
    QComboBox* m_materials;
    CMaterialCtrl* m_material;
    QCheckBox* m_use;
    QCheckBox* m_invertX;
    QCheckBox* m_invertY;
    CPictureCtrl* m_picture;
    QWidget* m_load;
};
