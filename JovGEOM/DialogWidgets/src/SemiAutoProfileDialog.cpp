/*
 * Asks by which criterion a semi-automatic profile is chained, using three radio buttons captioned
 * from the language library. The button's index is the link between the parts: it is the id in the
 * button group, the value kept in m_radioIndex and the case that GetChainCriterion translates.
 * RunSettings passes the translated value to its caller only after IDOK.
 */
#include <DialogWidgets/SemiAutoProfileDialog.h>

#include "FieldExchange.h"

#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
constexpr int32_t kTitle = 458;
// The radios' numbers, which are also the numbers of their captions, in radio order.
constexpr const char* kRadioIds[] = {"1535", "1536", "1537"};
constexpr int32_t kRadioCaptions[] = {1535, 1536, 1537};
} // namespace

CDlgConfigProfilSemiAuto::CDlgConfigProfilSemiAuto(QWidget* parent) : CModalDialog(parent)
{
    setWindowTitle(QString::fromStdString(LanguageLibrary::GetText(kTitle)));
    m_radios = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i)
    {
        auto* radio = Named(new QRadioButton(QString::fromStdString(LanguageLibrary::GetText(kRadioCaptions[i])), this),
                            kRadioIds[i]);
        // The id must follow the order of the cases in GetChainCriterion: button 1 has id 1 and
        // gives the Group criterion.
        m_radios->addButton(radio, i);
        Body()->addWidget(radio);
    }
}

int32_t CDlgConfigProfilSemiAuto::GetChainCriterion() const
{
    switch (m_radioIndex)
    {
    case 0:
        return SemiAutoCriterion::LineType;
    case 1:
        return SemiAutoCriterion::Group;
    case 2:
        return SemiAutoCriterion::Layer;
    // Reached with -1, which checkedId returns when no radio is checked.
    default:
        return 0;
    }
}

void CDlgConfigProfilSemiAuto::OnInitDialog()
{
    // button() gives null for an unknown id, and then no radio is preselected.
    if (QAbstractButton* radio = m_radios->button(m_radioIndex))
        radio->setChecked(true);
}

void CDlgConfigProfilSemiAuto::OnOK()
{
    m_radioIndex = m_radios->checkedId();
    EndDialog(1);
}

bool QtSemiAutoProfileDialogs::RunSettings(CWnd* /*view*/, int32_t& criterion)
{
    CDlgConfigProfilSemiAuto dialog(m_parent);
    if (dialog.DoModal() != IDOK)
        return false;
    criterion = dialog.GetChainCriterion();
    return true;
}
