#include <DialogWidgets/GeometryPages.h>

#include "FieldExchange.h"

#include <Database/CBdd.h>
#include <Database/CBddArc.h>
#include <Database/CBddEllipse.h>
#include <Output/LineType.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSignalBlocker>

#include <cfloat>

namespace
{
constexpr int32_t NoMajorAxisMessage = 59414;
constexpr float ShownInfinite = -1.0f;
} // namespace

// ----- fields -----

CFieldPage::CFieldPage(const QString& caption) : CEntityPage(caption), m_form(new QFormLayout(this)) {}

int32_t CFieldPage::AddField(const char* id, const char* label, std::function<void()> changed,
                             std::function<void()> left)
{
    QLineEdit* edit = AddNamedEdit(this, m_form, id, label);
    m_edits.push_back(edit);
    m_values.push_back(0.0f);
    if (changed)
        connect(edit, &QLineEdit::textEdited, this, [changed] { changed(); });
    if (left)
        connect(edit, &QLineEdit::editingFinished, this, [left] { left(); });
    return static_cast<int32_t>(m_edits.size()) - 1;
}

void CFieldPage::AddErasedBox()
{
    m_erased = Named(new QCheckBox(QStringLiteral("Erased"), this), "1273");
    m_form->addRow(m_erased);
    connect(m_erased, &QCheckBox::clicked, this, [this] { SetModified(); });
}

void CFieldPage::ReadFields()
{
    for (size_t i = 0; i < m_edits.size(); ++i)
        ReadFloat(m_edits[i], m_values[i]);
}

void CFieldPage::ShowFields()
{
    for (size_t i = 0; i < m_edits.size(); ++i)
        ShowFloat(m_edits[i], m_values[i]);
}

void CFieldPage::CheckGuard(Guard& guard)
{
    if (!guard.changed)
        return;
    guard.changed = false;
    if (!LockGuard(guard.bit))
        SetModified();
}

void CFieldPage::StoreErased()
{
    m_entity->SetErased(ErasedTicked() ? 1 : 0, 1);
    if (m_entity->IsErased() && !m_entity->IsHidden())
        m_entity->SetHidden(1);
}

bool CFieldPage::ErasedTicked() const { return m_erased->isChecked(); }

void CFieldPage::OnInitDialog() { ExchangeEntity(false); }

void CFieldPage::Reload()
{
    ExchangeEntity(false);
    SetModified(false);
}

bool CFieldPage::OnApply()
{
    ApplyInFrame([this] { ExchangeEntity(true); }, ErasedTicked() ? Redraw::Never : Redraw::Always);
    return true;
}

void CFieldPage::ShowErased() { m_erased->setChecked(m_entity->IsErased() != 0); }

// ----- segment -----

CPropSeg::CPropSeg() : CFieldPage(QStringLiteral("Segment"))
{
    const auto modified = [this] { SetModified(); };
    const auto centreLeft = [this] {
        FromFields();
        m_segment.ComputeEnds();
        ToFields();
    };
    const auto endLeft = [this] {
        FromFields();
        m_segment.ComputeCentre();
        ToFields();
    };
    m_length = AddField(
        "1264", "Length",
        [this] {
            SetModified();
            m_lengthChanged = true;
        },
        [this] { OnLengthLeft(); });
    m_angle = AddField(
        "1263", "Angle",
        [this] {
            SetModified();
            m_angleChanged = true;
        },
        [this] { OnAngleLeft(); });
    AddErasedBox();
    m_centreX = AddField("1265", "Centre x", modified, centreLeft);
    m_centreY = AddField("1266", "Centre y", modified, centreLeft);
    m_startX = AddField("1267", "Start x", modified, endLeft);
    m_startY = AddField("1269", "Start y", modified, endLeft);
    m_endX = AddField("1268", "End x", modified, endLeft);
    m_endY = AddField("1270", "End y", modified, [this, endLeft] {
        endLeft();
        SetModified();
    });
}

void CPropSeg::FromFields()
{
    ReadFields();
    m_segment.length = Value(m_length);
    m_segment.angle = Value(m_angle);
    m_segment.centreX = Value(m_centreX);
    m_segment.centreY = Value(m_centreY);
    m_segment.startX = Value(m_startX);
    m_segment.startY = Value(m_startY);
    m_segment.endX = Value(m_endX);
    m_segment.endY = Value(m_endY);
}

void CPropSeg::ToFields()
{
    Value(m_length) = m_segment.length;
    Value(m_angle) = m_segment.angle;
    Value(m_centreX) = m_segment.centreX;
    Value(m_centreY) = m_segment.centreY;
    Value(m_startX) = m_segment.startX;
    Value(m_startY) = m_segment.startY;
    Value(m_endX) = m_segment.endX;
    Value(m_endY) = m_segment.endY;
    ShowFields();
    ShowLength();
}

// An infinite length shows as -1.
void CPropSeg::ShowLength()
{
    if (m_segment.length >= FLT_MAX)
        ShowFloat(Edit(m_length), ShownInfinite);
}

void CPropSeg::EnableEnds(bool enabled)
{
    for (int32_t field : {m_startX, m_startY, m_endX, m_endY})
        Edit(field)->setEnabled(enabled);
}

void CPropSeg::OnLengthLeft()
{
    if (!m_lengthChanged)
        return;
    m_lengthChanged = false;
    if (LockGuard(EntityLocks::Size))
        return;
    FromFields();
    float& length = m_segment.length;
    if (length >= 0.0f && length < FLT_MAX)
        EnableEnds(true);
    else if (m_entity && m_entity->GetLineType() == LineTypes::Construction)
        EnableEnds(false);
    else
    {
        EnableEnds(true);
        SegmentLengthInRange(length, m_entity ? m_entity->GetLineType() : LineTypes::Cut);
    }
    m_segment.ComputeEnds();
    ToFields();
}

void CPropSeg::OnAngleLeft()
{
    if (!m_angleChanged)
        return;
    m_angleChanged = false;
    if (LockGuard(EntityLocks::Angle))
        return;
    FromFields();
    m_segment.ComputeEnds();
    ToFields();
}

void CPropSeg::ExchangeEntity(bool store)
{
    if (!m_entity)
        return;
    if (store)
    {
        FromFields();
        float length = m_segment.length;
        SegmentLengthInRange(length, m_entity->GetLineType());
        m_entity->SetAngle(m_segment.angle);
        m_entity->SetRadius(length >= FLT_MAX ? FLT_MAX : length / 2.0f);
        m_entity->SetX(m_segment.centreX);
        m_entity->SetY(m_segment.centreY);
        if (ErasedTicked() && !m_entity->IsErased())
            m_entity->SetHidden(1);
        m_entity->SetErased(ErasedTicked() ? 1 : 0, 1);
    }
    m_segment.angle = m_entity->GetAngle();
    const float half = m_entity->GetRadius();
    m_segment.length = half >= FLT_MAX / 2.0f ? FLT_MAX : 2.0f * half;
    m_segment.centreX = m_entity->GetX();
    m_segment.centreY = m_entity->GetY();
    m_segment.ComputeEnds();
    if (!store)
        ShowErased();
    EnableEnds(m_segment.length < FLT_MAX);
    ToFields();
}

void CPropSeg::OnInitDialog()
{
    ExchangeEntity(false);
    m_lengthChanged = false;
    m_angleChanged = false;
}

// The lock guard leaves the page's modified mark as it was.
void CPropSeg::Reload() { ExchangeEntity(false); }

// ----- arc -----

CPropArc::CPropArc() : CFieldPage(QStringLiteral("Arc"))
{
    const auto mark = [](Guard& guard) { return [&guard] { guard.changed = true; }; };
    const auto check = [this](Guard& guard) { return [this, &guard] { CheckGuard(guard); }; };
    m_sweepField = AddField("1280", "Sweep", mark(m_sweep), check(m_sweep));
    m_startField = AddField("1263", "Start angle", mark(m_angle), check(m_angle));
    AddErasedBox();
    m_radiusField = AddField("1278", "Radius", mark(m_radius), check(m_radius));
    m_centreX = AddField("1265", "Centre x", mark(m_centre), check(m_centre));
    m_centreY = AddField("1266", "Centre y", mark(m_centre), check(m_centre));
}

void CPropArc::ExchangeEntity(bool store)
{
    auto* arc = dynamic_cast<CBddArc*>(m_entity);
    if (!arc)
        return;
    if (store)
    {
        ReadFields();
        arc->SetX(Value(m_centreX));
        arc->SetY(Value(m_centreY));
        arc->SetAngle(Value(m_startField));
        arc->SetRadius(Value(m_radiusField));
        arc->SetSweepAngle(Value(m_sweepField));
        StoreErased();
        return;
    }
    Value(m_centreX) = arc->GetX();
    Value(m_centreY) = arc->GetY();
    Value(m_startField) = arc->GetAngle();
    Value(m_radiusField) = arc->GetRadius();
    Value(m_sweepField) = arc->GetSweepAngle();
    ShowErased();
    ShowFields();
}

// ----- ellipse -----

CPropEllipse::CPropEllipse() : CFieldPage(QStringLiteral("Ellipse"))
{
    const auto mark = [this](Guard& guard) {
        return [this, &guard] {
            guard.changed = true;
            SetModified();
        };
    };
    const auto check = [this](Guard& guard) { return [this, &guard] { CheckGuard(guard); }; };
    const auto axis = [this] { OnAxisTyped(); };
    m_centreX = AddField("1265", "Centre x", mark(m_centre), check(m_centre));
    m_centreY = AddField("1266", "Centre y", mark(m_centre), check(m_centre));
    m_start = AddField("1511", "Start angle", mark(m_sweep), check(m_sweep));
    m_sweepField = AddField("1280", "Sweep", mark(m_sweep), check(m_sweep));
    m_rotation = AddField("1263", "Rotation", mark(m_angle), check(m_angle));
    m_major = AddField("1507", "Major axis", axis, check(m_axes));
    m_minor = AddField("1508", "Minor axis", axis, check(m_axes));
    m_ratio = AddField("1509", "Axis ratio", {}, {});
    AddErasedBox();
}

void CPropEllipse::OnAxisTyped()
{
    m_axes.changed = true;
    // Only the ratio follows, so the axis being typed keeps its text.
    float major = Value(m_major), minor = Value(m_minor);
    bool ok = false;
    const float typedMajor = Edit(m_major)->text().trimmed().toFloat(&ok);
    if (ok)
        major = typedMajor;
    const float typedMinor = Edit(m_minor)->text().trimmed().toFloat(&ok);
    if (ok)
        minor = typedMinor;
    if (EllipseAxisRatio(major, minor, Value(m_ratio)))
        ShowFloat(Edit(m_ratio), Value(m_ratio));
    SetModified();
}

void CPropEllipse::ExchangeEntity(bool store)
{
    auto* ellipse = dynamic_cast<CBddEllipse*>(m_entity);
    if (!ellipse)
        return;
    if (store)
    {
        ReadFields();
        ellipse->SetX(Value(m_centreX));
        ellipse->SetY(Value(m_centreY));
        ellipse->SetStartAngle(Value(m_start));
        ellipse->SetSweepAngle(Value(m_sweepField));
        ellipse->SetAngle(Value(m_rotation));
        ellipse->SetRadius(Value(m_major) / 2.0f);
        ellipse->SetAxisRatio(Value(m_ratio));
        StoreErased();
        return;
    }
    Value(m_centreX) = ellipse->GetX();
    Value(m_centreY) = ellipse->GetY();
    Value(m_start) = ellipse->GetStartAngle();
    Value(m_sweepField) = ellipse->GetSweepAngle();
    Value(m_rotation) = ellipse->GetAngle();
    Value(m_major) = 2.0f * ellipse->GetRadius();
    Value(m_ratio) = ellipse->GetAxisRatio();
    Value(m_minor) = Value(m_major) * Value(m_ratio);
    ShowErased();
    ShowFields();
}

bool CPropEllipse::OnApply()
{
    ReadFields();
    if (Value(m_major) == 0.0f)
    {
        ShowMessageBox(LanguageLibrary::GetText(NoMajorAxisMessage));
        return false;
    }
    return CFieldPage::OnApply();
}
