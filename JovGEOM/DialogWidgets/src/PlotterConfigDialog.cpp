#include <DialogWidgets/PlotterConfigDialog.h>

#include "FieldExchange.h"

#include <DialogWidgets/SettingsDialogs.h>
#include <Services/MessageBox.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdint>
#include <limits>

CCfgTrac::CCfgTrac(QWidget* parent) : CModalDialog(parent)
{
    auto* form = new QFormLayout;
    Body()->addLayout(form);
    m_formats = Named(new QComboBox(this), "1227");
    form->addRow(m_formats);
    m_left = AddNamedEdit(this, form, "1177");
    m_bottom = AddNamedEdit(this, form, "1178");
    m_right = AddNamedEdit(this, form, "1010");
    m_top = AddNamedEdit(this, form, "1009");
    m_scale = AddNamedEdit(this, form, "1184");
    m_buffer = AddNamedEdit(this, form, "1175");
    m_delay = AddNamedEdit(this, form, "1176");
    m_port = AddNamedEdit(this, form, "1179");
    m_text = AddNamedEdit(this, form, "1198");
    m_orientation = new QButtonGroup(this);
    auto* radios = new QHBoxLayout;
    for (int i = 0; i < 2; ++i)
    {
        auto* radio = Named(new QRadioButton(this), i == 0 ? "1210" : "1211");
        m_orientation->addButton(radio, i);
        radios->addWidget(radio);
    }
    form->addRow(radios);
    m_header = Named(new QCheckBox(this), "1213");
    form->addRow(m_header);
    auto* pens = Named(new QPushButton(this), "1197");
    form->addRow(pens);
    connect(pens, &QPushButton::clicked, this, [this] { CPenPlotter(this).DoModal(); });
    connect(m_formats, &QComboBox::activated, this, [this] { OnSelchangeFormat(); });
}

void CCfgTrac::OnInitDialog()
{
    m_configuration.Load();
    m_formats->clear();
    for (const PaperFormatRow& row : m_configuration.rows)
        m_formats->addItem(QString::fromStdString(row.name));
    PushToControls();
}

void CCfgTrac::PushToControls()
{
    const PlotterSettings& s = m_configuration.settings;
    m_formats->setCurrentIndex(s.formatIndex < m_formats->count() ? s.formatIndex : -1);
    ShowFloat(m_left, s.left);
    ShowFloat(m_bottom, s.bottom);
    ShowFloat(m_right, s.right);
    ShowFloat(m_top, s.top);
    ShowFloat(m_scale, s.scale);
    m_buffer->setText(QString::number(s.buffer));
    m_delay->setText(QString::number(s.delay));
    m_port->setText(QString::fromStdString(s.port));
    m_text->setText(QString::number(s.text));
    if (QAbstractButton* radio = m_orientation->button(s.orientation))
        radio->setChecked(true);
    else if (QAbstractButton* checked = m_orientation->checkedButton())
    {
        m_orientation->setExclusive(false);
        checked->setChecked(false);
        m_orientation->setExclusive(true);
    }
    m_header->setChecked(s.header != 0);
}

bool CCfgTrac::ReadControls()
{
    PlotterSettings s = m_configuration.settings;
    constexpr int64_t kMaxUnsigned = std::numeric_limits<uint32_t>::max();
    constexpr int64_t kMinInt = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMaxInt = std::numeric_limits<int32_t>::max();
    int64_t buffer = s.buffer, delay = s.delay, text = s.text;
    if (!ReadFloat(m_bottom, s.bottom) || !ReadFloat(m_right, s.right) || !ReadFloat(m_left, s.left) ||
        !ReadFloat(m_top, s.top) || !ReadInteger(m_buffer, buffer, 0, kMaxUnsigned) ||
        !ReadInteger(m_delay, delay, 0, kMaxUnsigned) || !ReadFloat(m_scale, s.scale) ||
        !ReadInteger(m_text, text, kMinInt, kMaxInt))
        return false;
    s.buffer = static_cast<uint32_t>(buffer);
    s.delay = static_cast<uint32_t>(delay);
    s.text = static_cast<int32_t>(text);
    s.port = m_port->text().toStdString();
    s.orientation = m_orientation->checkedId() >= 0 ? m_orientation->checkedId() : s.orientation;
    s.header = m_header->isChecked() ? 1 : 0;
    s.formatIndex = m_formats->currentIndex();
    m_configuration.settings = s;
    return true;
}

void CCfgTrac::OnSelchangeFormat()
{
    // A field that is no number keeps the format as it was, as the framework's exchange would.
    if (!ReadControls())
        return;
    m_configuration.ApplyStandardFormat();
    m_configuration.ApplyCustomFormat();
    PushToControls();
}

void CCfgTrac::OnOK()
{
    // Every field is checked before anything is written, so a refused field writes nothing.
    if (!ReadControls())
        return;
    m_configuration.Store();
    EndDialog(IDOK);
}
