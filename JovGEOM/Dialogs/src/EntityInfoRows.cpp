/*
 * Supplies captions, labels and values for the rows that show an entity's fields, and writes an
 * edited field back. The values that depend on the entity's type travel in a KindValues, three
 * numbers and a text whose meaning changes with the type. ReadKindValues and WriteKindValues must
 * therefore use the same slot for the same value. ApplyEntityField reads the set, changes one
 * member and writes the set back. A row's entity key and field are packed into one integer.
 */
#include <Dialogs/EntityInfoRows.h>

#include <Services/LanguageLibrary.h>
#include <Compound/CBddCote.h>
#include <Compound/CBddHachure.h>
#include <Compound/CBddPose.h>
#include <Compound/CBddSousDessin.h>
#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddSurface.h>
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Dialogs/DialogNumbers.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
// Type numbers as GetType returns them. The dimensions form the range 20 to 26; type 29 lies
// outside it and is tested apart.
constexpr int32_t ArcType = 5;
constexpr int32_t EllipseType = 8;
constexpr int32_t SurfaceType = 15;
constexpr int32_t PoseType = 16;
constexpr int32_t FirstDimensionType = 20;
constexpr int32_t LastDimensionType = 26;
constexpr int32_t ArrowDimensionType = 29;
constexpr int32_t TextType = 34;
constexpr int32_t TitleBlockTextType = 35;
constexpr int32_t HatchType = 49;
constexpr int32_t SubDrawingType = 1001;
constexpr int32_t BackgroundType = 5000;
// Beyond this "%f" writes a long row of digits that says nothing more.
constexpr float ReadableLimit = 1e15f;

// The captions are numbered texts of the language files, so they follow the interface's language.
struct KindCaption
{
    int32_t type;
    int text;
};
// Shared by both trees; the kinds they name apart follow.
const KindCaption Captions[] = {
    {1, 3160},  {2, 3161},  {5, 3162},  {8, 3163},  {9, 3164},  {15, 3165}, {16, 3166},   {18, 3167},   {20, 3168},
    {21, 3169}, {22, 3170}, {23, 3171}, {24, 3172}, {25, 3173}, {26, 3174}, {27, 3175},   {28, 3176},   {30, 3177},
    {31, 3178}, {32, 3179}, {33, 3180}, {34, 3181}, {35, 3182}, {49, 3183}, {52, 3184},   {53, 3185},   {55, 3186},
    {60, 3187}, {67, 3188}, {72, 3189}, {90, 3190}, {91, 3191}, {99, 3192}, {1001, 3193}, {5000, 3194},
};
// Type 29 stands in both of these tables with a different text, and therefore not in the shared
// one.
const KindCaption DrawingCaptions[] = {{7, 3195}, {29, 3196}, {69, 3197}};
const KindCaption PageCaptions[] = {{29, 3198}, {66, 3199}, {4000, 3200}};
// The page knows no bleed.
constexpr int32_t DrawingOnlyType = 72;
constexpr int kUnknownKind = 3201;
// The kinds' own value rows: captions of the tree, then the short labels of the edit line.
constexpr int kSweepAngle = 3202, kStartAngle = 3203, kAxisRatio = 3204, kArea = 3205, kMoveX = 3206, kMoveY = 3207,
              kReduction = 3208, kOffset = 3209, kAlignment = 3210, kAngle = 3211, kSpacing = 3212, kScaleRatio = 3213;
constexpr int kSweepLabel = 3219, kStartLabel = 3220, kRatioLabel = 3221, kOffsetLabel = 3222, kReductionLabel = 3223,
              kScaleLabel = 3224;
// "... with %1" by association kind 1 to 4, then the unknown kind.
constexpr int kAssociationTexts[] = {3214, 3215, 3216, 3217, 3218};

std::string Text(int number) { return LanguageLibrary::GetText(number); }

// Gives 0 for a type that is not in the table; no caption has that number.
template <size_t N>
int Find(const KindCaption (&table)[N], int32_t type)
{
    for (const KindCaption& entry : table)
        if (entry.type == type)
            return entry.text;
    return 0;
}

bool IsDimension(int32_t type) { return type >= FirstDimensionType && type <= LastDimensionType; }

std::string Printed(const char* format, double value)
{
    // The first call only measures and the second writes. The size + 1 there covers the terminator
    // that std::string already holds; a failed measurement gives an empty text.
    const int size = std::snprintf(nullptr, 0, format, value);
    std::string text(static_cast<size_t>(size > 0 ? size : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, value);
    return text;
}

// A text that does not begin with a number gives 0.
float Decimal(const std::string& text) { return static_cast<float>(std::atof(text.c_str())); }
} // namespace

std::string EntityKindCaption(int32_t type, EntityTree tree)
{
    const bool drawing = tree == EntityTree::Drawing;
    // The tree's own table goes before the shared one: type 29 gives text 3196 in the drawing and
    // 3198 on the page.
    if (const int own = drawing ? Find(DrawingCaptions, type) : Find(PageCaptions, type))
        return Text(own);
    // Stopped here because the shared table does hold this type and would name it.
    if (!drawing && type == DrawingOnlyType)
        return Text(kUnknownKind);
    const int shared = Find(Captions, type);
    return Text(shared ? shared : kUnknownKind);
}

namespace
{
// The attribute rows' words in the interface's language: erased, layer, pen, group, text.
constexpr int kAttributeTexts[] = {3098, 3099, 3100, 3101};
constexpr int kTextRowText = 3102;
} // namespace

std::string EntityFieldCaption(int32_t type, int32_t field)
{
    // Indexed by field - 1. The null entries are fields captioned elsewhere: the attributes and
    // the text before this table is read, the kind values after it.
    static const char* const fixed[] = {"X",     "Y",     "Direction", "Dimension", nullptr, nullptr,       nullptr,
                                        nullptr, nullptr, nullptr,     nullptr,     nullptr, "Associations"};
    if (field < 1 || field > EntityField::Count)
        return {};
    // Relies on the four attribute fields following one another in the order of kAttributeTexts.
    if (field >= EntityField::Erased && field <= EntityField::Group)
        return LanguageLibrary::GetText(kAttributeTexts[field - EntityField::Erased]);
    if (field == EntityField::Text)
        return LanguageLibrary::GetText(kTextRowText);
    if (const char* caption = fixed[field - 1])
        return caption;
    // Only the kind values are left at this point, so k lies between 0 and 2.
    const int32_t k = field - EntityField::KindValue0;
    // 0: the row has no caption of its own.
    std::array<int, 3> texts{};
    if (type == ArcType)
        texts[0] = kSweepAngle;
    else if (type == EllipseType)
        texts = {kSweepAngle, kStartAngle, kAxisRatio};
    else if (type == SurfaceType)
        texts[1] = kArea;
    else if (type == PoseType)
        texts = {kMoveX, kMoveY, 0};
    else if (type == 20 || type == 22)
        texts[2] = kReduction;
    else if (type == 21 || type == 23 || type == 25 || type == 26)
        texts = {kOffset, 0, kReduction};
    else if (type == TextType || type == TitleBlockTextType)
        texts[2] = kAlignment;
    else if (type == HatchType)
        texts = {0, kAngle, kSpacing};
    else if (type == SubDrawingType || type == BackgroundType)
        texts[0] = kScaleRatio;
    const int text = texts[static_cast<size_t>(k)];
    // A row without a caption shows its slot: a type not listed above gives "A0", "A1" and "A2",
    // and an arc gives "A1" for its second value.
    return text ? Text(text) : "A" + std::to_string(k);
}

std::string AssociationCaption(uint8_t kind, int32_t targetNumber)
{
    // Kinds 1 to 4 take entries 0 to 3; 0 and anything above 4 take the last entry.
    std::string caption = Text(kAssociationTexts[kind >= 1 && kind <= 4 ? kind - 1 : 4]);
    const std::string number = std::to_string(targetNumber);
    // A translation without the placeholder still shows the number, added at its end.
    if (const size_t at = caption.find("%1"); at != std::string::npos)
        caption.replace(at, 2, number);
    else
        caption += " " + number;
    return caption;
}

KindValues ReadKindValues(const CBdd& entity, EntityTree tree)
{
    // The type picks the labels and the cast gives access to the values, so an entity whose class
    // does not match its type gets labels but keeps the initial values.
    KindValues v;
    const int32_t type = entity.GetType();
    if (type == ArcType)
    {
        if (const auto* arc = dynamic_cast<const CBddArc*>(&entity))
            v.values[0] = arc->GetSweepAngle();
        v.labels[0] = Text(kSweepLabel);
    }
    else if (type == EllipseType)
    {
        if (const auto* ellipse = dynamic_cast<const CBddEllipse*>(&entity))
            v.values = {ellipse->GetSweepAngle(), ellipse->GetStartAngle(), ellipse->GetAxisRatio()};
        v.labels = {Text(kSweepLabel), Text(kStartLabel), Text(kRatioLabel)};
    }
    else if (type == SurfaceType)
    {
        if (const auto* surface = dynamic_cast<const CBddSurface*>(&entity))
            v.values[1] = surface->GetArea();
        v.labels[1] = Text(kArea);
    }
    else if (type == PoseType)
    {
        if (const auto* pose = dynamic_cast<const CBddPose*>(&entity))
            v.values = {pose->GetPositionX(), pose->GetPositionY(), 0.0f};
        v.labels = {"Dx", "Dy", "A2"};
    }
    else if (IsDimension(type) || (type == ArrowDimensionType && tree == EntityTree::Drawing))
    {
        if (const auto* dimension = dynamic_cast<const CBddCote*>(&entity))
        {
            v.values = {dimension->GetOffset(), 0.0f, dimension->GetScale()};
            // The text is read only while option 2 is set, the same condition under which
            // WriteKindValues writes it.
            if (dimension->GetOption2() != 0)
                v.text = dimension->GetText();
        }
        // The arrow style is an integer carried as a float in slot 1 and cast back when written.
        if (const auto* arrow = dynamic_cast<const CBddCoteFleche*>(&entity))
            v.values[1] = static_cast<float>(arrow->GetArrowStyle());
        v.labels = {Text(kOffsetLabel), "A1", Text(kReductionLabel)};
    }
    else if (type == TextType || type == TitleBlockTextType)
    {
        if (const auto* text = dynamic_cast<const CBddText*>(&entity))
        {
            // Slot 2 holds the alignment, which WriteKindValues hands to SetLorg as a byte.
            v.values[2] = text->GetOption1();
            v.text = text->GetText();
        }
        else if (const auto* title = dynamic_cast<const CBddTextCartouche*>(&entity))
        {
            v.values[2] = title->GetOption1();
            v.text = title->GetText();
        }
        v.labels[2] = Text(kAlignment);
    }
    else if (type == HatchType)
    {
        if (const auto* hatch = dynamic_cast<const CBddHachure*>(&entity))
            v.values = {0.0f, hatch->GetHatchAngle(), hatch->GetSpacing()};
        v.labels = {"A0", Text(kAngle), Text(kSpacing)};
    }
    else if (type == SubDrawingType)
    {
        if (const auto* sub = dynamic_cast<const CBddSousDessin*>(&entity))
            v.values[0] = sub->GetScale();
        v.labels[0] = Text(kScaleLabel);
    }
    return v;
}

void WriteKindValues(CBdd& entity, const KindValues& v)
{
    // Class and type are both checked, because a cast also succeeds for a derived class whose
    // slots may mean something else. A surface's area and a sub-drawing's scale have no branch
    // here, so they can be shown but a changed value does not reach the entity.
    const int32_t type = entity.GetType();
    if (auto* arc = dynamic_cast<CBddArc*>(&entity); arc && type == ArcType)
        arc->SetSweepAngle(v.values[0]);
    else if (auto* ellipse = dynamic_cast<CBddEllipse*>(&entity); ellipse && type == EllipseType)
    {
        ellipse->SetSweepAngle(v.values[0]);
        ellipse->SetStartAngle(v.values[1]);
        ellipse->SetAxisRatio(v.values[2]);
    }
    else if (auto* pose = dynamic_cast<CBddPose*>(&entity); pose && type == PoseType)
        pose->SetPlacement(pose->GetSymmetry(), v.values[0], v.values[1]);
    else if (auto* dimension = dynamic_cast<CBddCote*>(&entity);
             dimension && (IsDimension(type) || type == ArrowDimensionType))
    {
        dimension->SetOffset(v.values[0]);
        dimension->SetScale(v.values[2]);
        if (dimension->GetOption2() != 0)
            dimension->SetText(v.text);
        // Nested in the dimension branch, so an arrow dimension gets its offset and scale as well
        // as its style.
        if (auto* arrow = dynamic_cast<CBddCoteFleche*>(dimension))
            arrow->SetArrowStyle(static_cast<int32_t>(v.values[1]));
    }
    else if (auto* text = dynamic_cast<CBddText*>(&entity); text && type == TextType)
    {
        text->SetLorg(static_cast<uint8_t>(v.values[2]));
        text->SetText(v.text);
    }
    else if (auto* title = dynamic_cast<CBddTextCartouche*>(&entity); title && type == TitleBlockTextType)
    {
        title->SetLorg(static_cast<uint8_t>(v.values[2]));
        title->SetText(v.text);
    }
    else if (auto* hatch = dynamic_cast<CBddHachure*>(&entity); hatch && type == HatchType)
    {
        hatch->SetHatchAngle(v.values[1]);
        hatch->SetSpacing(v.values[2]);
    }
}

std::string FieldNumberText(float value)
{
    // From 1e15 on the short form is used, so 1e20 reads "1e+20". Infinities and NaN also take it,
    // as the comparison is false for them.
    return Printed(std::fabs(value) < ReadableLimit ? "%f" : "%g", static_cast<double>(value));
}

float EntityFieldNumber(const CBdd& entity, int32_t field, const KindValues& values)
{
    switch (field)
    {
    case EntityField::X:
        return entity.GetX();
    case EntityField::Y:
        return entity.GetY();
    case EntityField::Direction:
        return entity.GetAngle();
    case EntityField::Dimension:
        return entity.GetRadius();
    case EntityField::Layer:
        return entity.GetLayer();
    case EntityField::LineType:
        return entity.GetLineType();
    case EntityField::Group:
        return entity.GetGroup();
    default:
        // Fields that have no number, such as the erased mark or the text, give 0.
        if (field >= EntityField::KindValue0 && field <= EntityField::KindValue2)
            return values.values[static_cast<size_t>(field - EntityField::KindValue0)];
        return 0.0f;
    }
}

std::string EntityFieldText(const CBdd& entity, int32_t field, const KindValues& values)
{
    switch (field)
    {
    case EntityField::Erased:
        // Both flags must be set for a 1; ApplyEntityField sets and clears them together.
        return entity.IsHidden() && entity.IsErased() ? "1" : "0";
    case EntityField::Layer:
        // Shown as a signed byte: typing -1 stores 255, which reads as -1 again.
        return std::to_string(static_cast<int8_t>(entity.GetLayer()));
    case EntityField::LineType:
        return std::to_string(static_cast<int8_t>(entity.GetLineType()));
    case EntityField::Group:
        return std::to_string(static_cast<int8_t>(entity.GetGroup()));
    case EntityField::Text:
        return values.text;
    default:
        // The erased mark, attributes and text have been answered above, so the numbers left are
        // the position, direction, dimension and kind values.
        if (field < EntityField::X || field > EntityField::KindValue2)
            return {};
        return FieldNumberText(EntityFieldNumber(entity, field, values));
    }
}

std::string EntityFieldLabel(int32_t field, const KindValues& values)
{
    static const char* const fixed[] = {"X", "Y", "Dir", "Dim"};
    // These fields come before Erased in the numbering, so field - 1 stays within the four labels.
    if (field >= EntityField::X && field < EntityField::Erased)
        return fixed[field - 1];
    if (field >= EntityField::Erased && field <= EntityField::Group)
        return LanguageLibrary::GetText(kAttributeTexts[field - EntityField::Erased]);
    if (field >= EntityField::KindValue0 && field <= EntityField::KindValue2)
        return values.labels[static_cast<size_t>(field - EntityField::KindValue0)];
    // A field with no label of its own, such as the associations, gives an empty text.
    return field == EntityField::Text ? LanguageLibrary::GetText(kTextRowText) : "";
}

bool ApplyEntityField(CBdd& entity, int32_t field, const std::string& text)
{
    // All values are read first because WriteKindValues writes the whole set; starting from an
    // empty one would reset the values not being edited. The drawing's tree is named since only
    // there the values of type 29 are read.
    KindValues values = ReadKindValues(entity, EntityTree::Drawing);
    switch (field)
    {
    case EntityField::X:
        entity.SetX(Decimal(text));
        break;
    case EntityField::Y:
        entity.SetY(Decimal(text));
        break;
    case EntityField::Direction:
        entity.SetAngle(Decimal(text));
        break;
    case EntityField::Dimension:
        entity.SetRadius(Decimal(text));
        break;
    case EntityField::Erased:
    {
        // Any integer other than 0 counts as erased, and a text without a number as 0.
        const int32_t flag = LeadingInteger(text) != 0 ? 1 : 0;
        entity.SetHidden(flag);
        entity.SetErased(flag, 1, 0);
        break;
    }
    case EntityField::Layer:
        // Only the low byte is kept, so 256 gives layer 0.
        entity.SetLayer(static_cast<uint8_t>(LeadingInteger(text)));
        break;
    case EntityField::LineType:
        entity.SetLineType(static_cast<LineType>(LeadingInteger(text)));
        break;
    case EntityField::Group:
        entity.SetGroup(static_cast<uint8_t>(LeadingInteger(text)));
        break;
    case EntityField::Text:
        values.text = text;
        break;
    default:
        // A field that cannot be edited returns false before anything is written.
        if (field < EntityField::KindValue0 || field > EntityField::KindValue2)
            return false;
        values.values[static_cast<size_t>(field - EntityField::KindValue0)] = Decimal(text);
        break;
    }
    // Runs for the common fields too, where it puts back the kind values just read.
    WriteKindValues(entity, values);
    return true;
}

// Keys and fields both count from 1: the first entity takes 1 to Count and the second begins at
// Count + 1.
int32_t EntityRowData(int32_t key, int32_t field) { return (key - 1) * EntityField::Count + field; }

void SplitEntityRowData(int32_t data, int32_t& key, int32_t& field)
{
    // Subtracting 1 first keeps the last field with its own entity: data equal to Count gives key
    // 1 and field Count, where a plain division would give key 2.
    key = (data - 1) / EntityField::Count + 1;
    field = (data - 1) % EntityField::Count + 1;
}
