/*
 * Edits the text, step and colour settings of one dimension. exec copies the members into the
 * controls and accept copies the controls back, so the members must be set before exec and are
 * worth reading only once it returns Accepted. Cancel leaves them as they were.
 */
#include <Jov3DFrames/DlgEditDimension.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <Jov3DWidgets/ColorButton.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

CDlgEditDimension::CDlgEditDimension(QWidget* parent)
    : QDialog(parent), m_nameEdit(new QLineEdit(this)), m_stepSpin(new QSpinBox(this)),
      m_decimalsBox(new QCheckBox(Jov3DTr("Display decimals"), this)),
      m_onlyAtStepBox(new QCheckBox(Jov3DTr("Show only at step"), this)), m_colourButton(new CColorButton(this))
{
    setWindowTitle(Jov3DTr("Edit dimension..."));
    setObjectName(QString::number(kDialogId));
    // The order is the meaning of m_textKind: 0 value only, 1 name only, 2 both.
    const char* kinds[3] = {"Show dimension value only", "Show name only", "Show dimension and name"};
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    form->addRow(Jov3DTr("Name"), m_nameEdit);
    layout->addLayout(form);
    for (int i = 0; i < 3; ++i)
    {
        m_textKinds[i] = new QRadioButton(Jov3DTr(kinds[i]), this);
        layout->addWidget(m_textKinds[i]);
    }
    layout->addWidget(m_decimalsBox);
    layout->addWidget(m_onlyAtStepBox);
    layout->addWidget(m_stepSpin);
    layout->addWidget(m_colourButton);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_onlyAtStepBox, &QCheckBox::toggled, m_stepSpin, &QWidget::setEnabled);
}

int CDlgEditDimension::exec()
{
    m_nameEdit->setText(QString::fromStdString(m_name));
    // A kind outside 0 to 2 is shown as the first one, and OK then stores 0.
    m_textKinds[m_textKind >= 0 && m_textKind < 3 ? m_textKind : 0]->setChecked(true);
    // The range comes before the value, because a spin box clamps to the range it has. With a
    // highest step of 7, a step of 9 shows as 7, and OK stores 7.
    m_stepSpin->setRange(0, std::max(m_highestStep, 0));
    m_stepSpin->setValue(m_step);
    m_decimalsBox->setChecked(m_displayDecimals == 1);
    m_onlyAtStepBox->setChecked(m_showOnlyAtStep);
    // Set by hand as well, since toggled is not emitted when the box already has the wanted state.
    m_stepSpin->setEnabled(m_showOnlyAtStep);
    m_colourButton->SetColour(static_cast<ColourPicker::ColourRef>(m_colour));
    return QDialog::exec();
}

void CDlgEditDimension::accept()
{
    m_name = m_nameEdit->text().toStdString();
    for (int i = 0; i < 3; ++i)
        if (m_textKinds[i]->isChecked())
            m_textKind = i;
    // The step is taken even when the box that limits the display to it is unticked.
    m_step = m_stepSpin->value();
    m_displayDecimals = m_decimalsBox->isChecked() ? 1 : 0;
    m_showOnlyAtStep = m_onlyAtStepBox->isChecked();
    // A dimension has no automatic colour: it keeps the one the swatch showed.
    m_colour = m_colourButton->ShownColour();
    QDialog::accept();
}
