/*
 * Builds the property page of a text entity and carries values between its controls and that
 * entity. The two entity classes it accepts, CBddText and CBddTextCartouche, go through one
 * TextValues struct and a pair of templates. ExchangeEntity does the transfer: it stores the
 * controls into the entity when asked, then reloads the controls from it. OnInitDialog loads
 * through it, while OnApply refuses an empty text and, if the title-block box was switched, swaps
 * the entity for one of the other kind before the base page applies.
 */
#include <DialogWidgets/TextPage.h>

#include "FieldExchange.h"

#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CSuperBase.h>
#include <DialogWidgets/TextDialogs.h>
#include <Input/TextSettings.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>

namespace
{
constexpr float Italic = -15.0f;
constexpr int MaxHeightSpin = 1000;
constexpr int MaxAngleSpin = 360;
constexpr int32_t TitleBlockType = 35;

// The index becomes the button's id in the group, and ExchangeEntity uses that id directly as the
// alignment (0 to 2) or the slant (0 or 1), so both must stay in step. The radios all have the
// page as parent, so it is the group that keeps alignment and slant two separate choices.
QRadioButton* AddRadio(QWidget* page, QFormLayout* form, QButtonGroup* group, const char* id, const char* label,
                       int index)
{
    auto* radio = Named(new QRadioButton(QString::fromLatin1(label), page), id);
    group->addButton(radio, index);
    form->addRow(radio);
    return radio;
}

// What the page shows of a text of either kind.
struct TextValues
{
    std::string text;
    int32_t alignment = 0;
    int32_t underline = 0;
    int32_t weight = 400;
    bool italic = false;
    std::string face;
};

// The entity counts alignment from 1 and the page from 0, so a stored 2 is read as 1, Centre. Any
// slant other than zero counts as italic.
template <class Text>
TextValues Read(const Text& text)
{
    return {text.GetText(),       text.GetOption1() - 1,   text.GetUnderline(),
            text.GetFontWeight(), text.GetSlant() != 0.0f, text.GetFontName()};
}

// Reverse of Read: alignment 2 goes back as 3. Option 2 has no control here, so the entity's own
// value is passed through. The slant becomes 0 or -15, so an italic text stored at -10 comes back
// at -15.
template <class Text>
void Write(Text& text, const TextValues& v)
{
    text.SetTextParams(v.italic ? Italic : 0.0f, static_cast<uint8_t>(v.alignment + 1), text.GetOption2(), v.text);
    text.SetUnderline(v.underline);
    text.SetFontWeight(v.weight);
    text.SetFontName(v.face);
}
} // namespace

CPropTexte::CPropTexte() : CFieldPage(QStringLiteral("Text"))
{
    const auto modified = [this] { SetModified(); };
    // Builds a handler for one guard. The handler keeps a reference, so the guard must live as
    // long as the page, as the member guards passed here do.
    const auto mark = [this](Guard& guard) {
        return [this, &guard] {
            guard.changed = true;
            SetModified();
        };
    };
    const auto check = [this](Guard& guard) { return [this, &guard] { CheckGuard(guard); }; };
    m_text = Named(new QPlainTextEdit(this), "1470");
    m_form->addRow(QStringLiteral("Text"), m_text);
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        // Text set by code while the focus is elsewhere must not mark the page as modified.
        if (m_text->hasFocus())
            SetModified();
    });
    m_angleField = AddField("1263", "Angle", mark(m_angleGuard), check(m_angleGuard));
    m_angleSpin = Named(new QSpinBox(this), "1143");
    m_form->addRow(m_angleSpin);
    m_heightField = AddField("1138", "Height", mark(m_heightGuard), check(m_heightGuard));
    m_heightSpin = Named(new QSpinBox(this), "1142");
    m_form->addRow(m_heightSpin);
    m_xField = AddField("1265", "X", mark(m_xGuard), check(m_xGuard));
    m_yField = AddField("1266", "Y", mark(m_yGuard), check(m_yGuard));
    // The spins step their field, as the field's buddy.
    connect(m_angleSpin, &QSpinBox::valueChanged, this, [this, mark](int value) {
        // OnInitDialog also moves the spin, to a reduced value. Without the focus test such a move
        // could overwrite the exact number in the field.
        if (!m_angleSpin->hasFocus())
            return;
        Edit(m_angleField)->setText(QString::number(value));
        mark(m_angleGuard)();
    });
    connect(m_heightSpin, &QSpinBox::valueChanged, this, [this, mark](int value) {
        if (!m_heightSpin->hasFocus())
            return;
        Edit(m_heightField)->setText(QString::number(value));
        mark(m_heightGuard)();
    });
    m_alignment = new QButtonGroup(this);
    AddRadio(this, m_form, m_alignment, "1135", "Left", 0);
    AddRadio(this, m_form, m_alignment, "1136", "Centre", 1);
    AddRadio(this, m_form, m_alignment, "1137", "Right", 2);
    m_slant = new QButtonGroup(this);
    AddRadio(this, m_form, m_slant, "1133", "Upright", 0);
    AddRadio(this, m_form, m_slant, "1134", "Italic", 1);
    connect(m_alignment, &QButtonGroup::idClicked, this, modified);
    connect(m_slant, &QButtonGroup::idClicked, this, modified);
    m_trueType = Named(new QCheckBox(QStringLiteral("Outline font"), this), "1467");
    m_form->addRow(m_trueType);
    m_fontName = Named(new QLabel(this), "1468");
    m_fontButton = Named(new QPushButton(QStringLiteral("Font..."), this), "1345");
    m_form->addRow(m_fontName, m_fontButton);
    m_underline = Named(new QCheckBox(QStringLiteral("Underline"), this), "1469");
    m_form->addRow(m_underline);
    AddErasedBox();
    m_titleBlock = Named(new QCheckBox(QStringLiteral("Title-block text"), this), "1629");
    m_form->addRow(m_titleBlock);
    connect(m_underline, &QCheckBox::clicked, this, modified);
    connect(m_titleBlock, &QCheckBox::clicked, this, modified);
    // The clicked signal comes from the user and not from setChecked, which is why ExchangeEntity
    // calls EnableFontControls itself after loading.
    connect(m_trueType, &QCheckBox::clicked, this, [this] {
        EnableFontControls();
        SetModified();
    });
    connect(m_fontButton, &QPushButton::clicked, this, [this] { OnChooseFont(); });
}

void CPropTexte::EnableFontControls()
{
    const bool outline = m_trueType->isChecked();
    m_underline->setEnabled(outline);
    m_fontButton->setEnabled(outline);
    m_fontName->setEnabled(outline);
}

void CPropTexte::OnInitDialog()
{
    // The ranges come before any value, since a spin box clamps to its range and Qt's default
    // stops at 99.
    m_heightSpin->setRange(0, MaxHeightSpin);
    m_angleSpin->setRange(0, MaxAngleSpin);
    ExchangeEntity(false);
    // Loading is not an edit, so the guards start out unchanged once the fields are filled.
    for (Guard* guard : {&m_heightGuard, &m_angleGuard, &m_xGuard, &m_yGuard})
        guard->changed = false;
    const QSignalBlocker quietHeight(m_heightSpin), quietAngle(m_angleSpin);
    const float height = Value(m_heightField), angle = Value(m_angleField);
    // The spin shows the whole part reduced to its range: 1250.7 gives 250, while the field keeps
    // 1250.7. Reducing as a float first keeps the conversion to int in range, and an infinite or
    // NaN height shows 0.
    m_heightSpin->setValue(std::isfinite(height) ? static_cast<int>(std::fmod(std::trunc(height), MaxHeightSpin)) : 0);
    // The divisor is 361 so that 360 itself stays 360; 400 gives 39. A negative angle is clamped
    // to 0 by the spin's range.
    m_angleSpin->setValue(std::isfinite(angle) ? static_cast<int>(std::fmod(std::trunc(angle), MaxAngleSpin + 1)) : 0);
    if (m_entity)
        m_titleBlock->setChecked(m_entity->GetType() == TitleBlockType);
}

// Does nothing for a null entity or one that is neither kind of text. A store falls through to the
// load below, so the page ends up showing what the entity actually holds.
void CPropTexte::ExchangeEntity(bool store)
{
    auto* text = dynamic_cast<CBddText*>(m_entity);
    auto* titleBlock = dynamic_cast<CBddTextCartouche*>(m_entity);
    if (!text && !titleBlock)
        return;
    if (store)
    {
        // The values behind the fields are refreshed from the edits first; the setters below read
        // those values and not the edits.
        ReadFields();
        m_entity->SetAngle(Value(m_angleField));
        m_entity->SetX(Value(m_xField));
        m_entity->SetY(Value(m_yField));
        m_entity->SetRadius(Value(m_heightField));
        StoreErased();
        TextValues v;
        v.text = StoredText(m_text->toPlainText());
        // With no radio checked, checkedId is -1, which is stored as Left.
        v.alignment = std::max(0, m_alignment->checkedId());
        v.underline = m_underline->isChecked() ? 1 : 0;
        v.weight = m_weight;
        v.italic = m_slant->checkedId() == 1;
        // An empty face name is what marks a stroke-font text, so clearing the outline box drops
        // the face from the entity.
        v.face = m_trueType->isChecked() ? m_face : std::string();
        if (text)
            Write(*text, v);
        else
            Write(*titleBlock, v);
    }
    Value(m_angleField) = m_entity->GetAngle();
    Value(m_heightField) = m_entity->GetRadius();
    Value(m_xField) = m_entity->GetX();
    Value(m_yField) = m_entity->GetY();
    const TextValues v = text ? Read(*text) : Read(*titleBlock);
    {
        const QSignalBlocker quiet(m_text);
        m_text->setPlainText(ShownText(v.text));
    }
    // An alignment outside 0 to 2 has no button, and the radios then stay as they were.
    if (QAbstractButton* radio = m_alignment->button(v.alignment))
        radio->setChecked(true);
    m_slant->button(v.italic ? 1 : 0)->setChecked(true);
    m_underline->setChecked(v.underline != 0);
    m_weight = v.weight;
    m_trueType->setChecked(!v.face.empty());
    // A stroke-font text shows the default text font, greyed.
    m_face = v.face.empty() ? TextSettings.faceName : v.face;
    m_fontName->setText(QString::fromStdString(m_face));
    EnableFontControls();
    ShowErased();
    ShowFields();
}

void CPropTexte::OnChooseFont()
{
    // The height typed so far must reach its value before the font dialog is given it.
    ReadFields();
    int32_t style = m_slant->checkedId() == 1 ? 1 : 0;
    int32_t underline = m_underline->isChecked() ? 1 : 0;
    // Style and underline are local copies, so on a refusal neither radios nor box change. On
    // acceptance the choice stays on the page until the next store.
    if (!ChooseTextFont(this, Value(m_heightField), m_weight, style, underline, m_face))
        return;
    m_slant->button(style)->setChecked(true);
    m_underline->setChecked(underline != 0);
    m_fontName->setText(QString::fromStdString(m_face));
    SetModified();
    ShowFields();
}

bool CPropTexte::OnApply()
{
    // Refused before anything changes, the conversion included.
    if (m_text->toPlainText().isEmpty())
        return false;
    const bool wantTitleBlock = m_titleBlock->isChecked();
    // Conversion is needed only when the box disagrees with the entity's present type.
    if (m_entity && m_database && wantTitleBlock != (m_entity->GetType() == TitleBlockType))
    {
        if (CBdd* made = ConvertTextKind(*m_database, *m_entity))
        {
            // The sibling pages hold the same entity, so they must move to the new one too, before
            // the base class applies. If no entity was made, the page goes on with the old one and
            // its old kind.
            SetEntity(made);
            for (CEntityPage* sibling : m_siblings)
                sibling->SetEntity(made);
        }
    }
    return CFieldPage::OnApply();
}
