#pragma once

#include <DialogWidgets/EntityPropertySheet.h>
#include <Edit/EntityPageForms.h>

#include <cstdint>
#include <functional>
#include <vector>

class QCheckBox;
class QFormLayout;
class QLineEdit;

// A page of number fields named by their control numbers, with the erased box 1273. A field
// typed in is checked when the user leaves it.
class CFieldPage : public CEntityPage
{
public:
    explicit CFieldPage(const QString& caption);

    // Loads the fields from the entity (store false) or writes them to it.
    virtual void ExchangeEntity(bool store) = 0;
    // Writes the fields inside the redraw frame; an erased entity is not drawn again.
    bool OnApply() override;

protected:
    void OnInitDialog() override;
    // The fields loaded again and the modified mark cleared.
    void Reload() override;

    // The field's index; changed runs on each edit, left when the user leaves the field.
    int32_t AddField(const char* id, const char* label, std::function<void()> changed, std::function<void()> left);
    void AddErasedBox();

    // Reads every field (a text that is no number is told and its value shown again).
    void ReadFields();
    void ShowFields();
    float& Value(int32_t field) { return m_values[static_cast<size_t>(field)]; }
    QLineEdit* Edit(int32_t field) const { return m_edits[static_cast<size_t>(field)]; }
    // A guarded group of fields: an edit marks it, leaving it runs the lock guard on bit once.
    struct Guard
    {
        uint8_t bit = 0;
        bool changed = false;
    };
    // Leaving a field of guard after an edit: locked, the fields reload (the modified mark
    // cleared); else the page is modified.
    void CheckGuard(Guard& guard);
    // The erased-state box and the setters' order of an erase: hidden as well when erased.
    void StoreErased();
    bool ErasedTicked() const;
    void ShowErased();

    QFormLayout* m_form = nullptr;
    QCheckBox* m_erased = nullptr;

private:
    std::vector<QLineEdit*> m_edits;
    std::vector<float> m_values;
};

// The segment: length (1264, -1 when infinite) and angle (1263), its centre (1265, 1266) and its
// start (1267, 1269) and end (1268, 1270), each kept in step with the others.
class CPropSeg : public CFieldPage
{
public:
    CPropSeg();
    void ExchangeEntity(bool store) override;

protected:
    void OnInitDialog() override;
    void Reload() override;

private:
    void FromFields();
    void ToFields();
    void ShowLength();
    void EnableEnds(bool enabled);
    void OnLengthLeft();
    void OnAngleLeft();

    SegmentFields m_segment;
    int32_t m_length = 0, m_angle = 0, m_centreX = 0, m_centreY = 0, m_startX = 0, m_startY = 0, m_endX = 0, m_endY = 0;
    bool m_lengthChanged = false;
    bool m_angleChanged = false;
};

// The arc: sweep (1280), start angle (1263), radius (1278), centre (1265, 1266).
class CPropArc : public CFieldPage
{
public:
    CPropArc();
    void ExchangeEntity(bool store) override;

private:
    Guard m_sweep{EntityLocks::Sweep}, m_radius{EntityLocks::Size}, m_angle{EntityLocks::Angle},
        m_centre{EntityLocks::Centre};
    int32_t m_sweepField = 0, m_startField = 0, m_radiusField = 0, m_centreX = 0, m_centreY = 0;
};

// The ellipse: centre (1265, 1266), start (1511) and sweep (1280), rotation (1263), major and
// minor axes (1507, 1508) and their ratio (1509), kept in step as the axes are typed.
class CPropEllipse : public CFieldPage
{
public:
    CPropEllipse();
    // Refuses a major axis of 0, which gives no ratio.
    bool OnApply() override;
    void ExchangeEntity(bool store) override;

private:
    void OnAxisTyped();

    Guard m_sweep{EntityLocks::Sweep}, m_axes{EntityLocks::Size}, m_angle{EntityLocks::Angle},
        m_centre{EntityLocks::Centre};
    int32_t m_centreX = 0, m_centreY = 0, m_start = 0, m_sweepField = 0, m_rotation = 0, m_major = 0, m_minor = 0,
            m_ratio = 0;
};
