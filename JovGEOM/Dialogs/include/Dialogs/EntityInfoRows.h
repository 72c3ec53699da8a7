#pragma once

#include <array>
#include <cstdint>
#include <string>

class CBdd;

// What the two entity trees show of one entity (the drawing's entity tree and the association
// page of the property sheet): the kind's caption, thirteen value rows (position, direction,
// dimension, erased flag, layer, line type, group, three values of the kind, its text, the
// associations) and one row per association. Both read through these functions; only the entity
// tree writes.

// The two trees name a few kinds differently.
enum class EntityTree : int32_t
{
    Drawing,
    AssociationPage
};

// The value rows, numbered as the trees number them.
namespace EntityField
{
constexpr int32_t X = 1;
constexpr int32_t Y = 2;
constexpr int32_t Direction = 3;
constexpr int32_t Dimension = 4;
constexpr int32_t Erased = 5;
constexpr int32_t Layer = 6;
constexpr int32_t LineType = 7;
constexpr int32_t Group = 8;
constexpr int32_t KindValue0 = 9;
constexpr int32_t KindValue2 = 11;
constexpr int32_t Text = 12;
constexpr int32_t Associations = 13;
constexpr int32_t Count = 13;
} // namespace EntityField

// The root caption of a type code; the captions keep their trailing blanks.
std::string EntityKindCaption(int32_t type, EntityTree tree);
// The caption of value row field (1 to 13); rows 9 to 11 by the kind.
std::string EntityFieldCaption(int32_t type, int32_t field);
// The row of one association: its kind byte and the number of the entity it leads to.
std::string AssociationCaption(uint8_t kind, int32_t targetNumber);

// The three values and the text of the entity's kind, with the short labels the entity tree
// shows beside its value field. A kind without them has 0, empty and "A0", "A1", "A2".
struct KindValues
{
    std::array<float, 3> values{};
    std::string text;
    std::array<std::string, 3> labels{"A0", "A1", "A2"};
};
KindValues ReadKindValues(const CBdd& entity, EntityTree tree);
// Writes the values and text back as the entity tree's Apply does: arcs, ellipses, poses,
// dimensions, texts and hatches; surfaces and sub-drawings keep theirs.
void WriteKindValues(CBdd& entity, const KindValues& values);

// The number a value row holds: the position, direction, dimension, layer, line type, group or a
// kind value; 0 for the other rows.
float EntityFieldNumber(const CBdd& entity, int32_t field, const KindValues& values);
// The text a value row shows (rows 1 to 12; empty for the others).
std::string EntityFieldText(const CBdd& entity, int32_t field, const KindValues& values);
// The label beside the entity tree's value field.
std::string EntityFieldLabel(int32_t field, const KindValues& values);
// A value printed "%f"; one too large for a readable "%f" (an infinite construction line's
// length) in the shortest exponent form.
std::string FieldNumberText(float value);

// The entity tree writes the edited text of one row into the entity: position, direction,
// dimension and kind values as decimal numbers, the erased flag, layer, line type and group as
// whole numbers, the text as it is. False for a row that holds nothing to write.
bool ApplyEntityField(CBdd& entity, int32_t field, const std::string& text);

// The entity tree's item data: -key for a root row, (key - 1) x 13 + field for a value row, 0
// for the association rows.
int32_t EntityRowData(int32_t key, int32_t field);
// The key and field of a value row's data (data > 0).
void SplitEntityRowData(int32_t data, int32_t& key, int32_t& field);
