#include <DialogWidgets/PointingPensDialog.h>

#include "FieldExchange.h"

#include <DialogWidgets/AttributeCombos.h>
#include <Services/ProgramProfile.h>
#include <Framework/QtPen.h>
#include <Output/PenTables.h>
#include <Profile/CProfile.h>
#include <Services/MessageBox.h>
#include <Services/TextFormat.h>

#include <QFormLayout>
#include <QPainter>

namespace
{
constexpr const char* kComboIds[8] = {"1548", "1047", "1048", "1049", "1050", "1051", "1052", "1053"};
constexpr const char* kLegendIds[8] = {"1083", "1084", "1549", "1086", "1087", "1088", "1089", "1090"};
constexpr int32_t kItemName = 210;
constexpr int32_t kRainbowStart = 16711680;

// The line kind's pen name, whole, and a sample line of its pen beside it. The name is the
// legend's accessible name too.
class PenLegend : public QWidget
{
public:
    PenLegend(QWidget* parent, int32_t pen) : QWidget(parent), m_pen(pen)
    {
        const QString name = QString::fromStdString(GetPenData(m_pen, 0).name);
        setAccessibleName(name);
        setMinimumSize(kMargin + fontMetrics().horizontalAdvance(name) + kSpace + kSample, 22);
    }
    bool white = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QColor ground = white ? Qt::white : Qt::black;
        const QRect r = rect();
        painter.fillRect(r, ground);
        painter.setPen(white ? Qt::black : Qt::white);
        painter.drawText(r.adjusted(kMargin, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         accessibleName());
        painter.setPen(ToQPen(GetLinePen(m_pen, 0)));
        const int y = r.center().y();
        painter.drawLine(r.right() - kSample, y, r.right(), y);
    }

private:
    static constexpr int kMargin = 3;
    static constexpr int kSpace = 8;
    static constexpr int kSample = 50;
    int32_t m_pen;
};
} // namespace

CDlgConfigPointages::CDlgConfigPointages(QWidget* parent) : CModalDialog(parent)
{
    auto* form = new QFormLayout;
    Body()->addLayout(form);
    for (int kind = 0; kind < 8; ++kind)
    {
        m_legends[kind] = Named(new PenLegend(this, kind + 1), kLegendIds[kind]);
        m_combos[kind] = Named(new CComboDegrade(this), kComboIds[kind]);
        form->addRow(m_legends[kind], m_combos[kind]);
    }
}

void CDlgConfigPointages::OnInitDialog()
{
    const bool white = GetProgramProfile().GetProfileInt("Preferences", "Fond Ecran", 0) != 0;
    m_choices = LoadPointages();
    for (int kind = 0; kind < 8; ++kind)
    {
        static_cast<PenLegend*>(m_legends[kind])->white = white;
        CComboDegrade* combo = m_combos[kind];
        combo->SetBackgroundColor(white ? 0xFFFFFF : 0x000000);
        combo->ResetContent();
        for (int n = 1; n <= 16; ++n)
            combo->AddItem(GetRealsText(kItemName, {static_cast<double>(n), static_cast<double>(n)}));
        combo->SpreadRainbow(kRainbowStart, 0);
        combo->selection = m_choices[kind];
        combo->FillList();
        combo->setCurrentIndex(m_choices[kind] >= 0 && m_choices[kind] < 16 ? m_choices[kind] : -1);
    }
}

void CDlgConfigPointages::OnOK()
{
    for (int kind = 0; kind < 8; ++kind)
        m_choices[kind] = m_combos[kind]->currentIndex();
    StorePointages(m_choices);
    ApplyPointingLayers(m_database, m_choices);
    EndDialog(IDOK);
}
