/*
 * Shows progress in a modeless Qt window. InstallQtProgressDialogs registers Make as the window
 * maker of CProgressDlg; from then on Refresh copies title, range, position and percentage from
 * the base class getters into the widgets.
 */
#include <DialogWidgets/QtProgressDlg.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

QtProgressDlg::QtProgressDlg() : QDialog(nullptr), m_bar(new QProgressBar(this)), m_percent(new QLabel(this))
{
    setModal(false);
    m_bar->setObjectName("bar");
    m_bar->setTextVisible(false);
    m_percent->setObjectName("percent");
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName("cancel");
    // A click just raises the flag and leaves the window open. It is noticed only while events are
    // processed, as PumpEvents does.
    connect(cancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
    auto* row = new QHBoxLayout;
    row->addWidget(m_bar, 1);
    row->addWidget(m_percent);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(cancel, 0, Qt::AlignRight);
    show();
}

std::unique_ptr<CProgressDlg> QtProgressDlg::Make() { return std::make_unique<QtProgressDlg>(); }

void QtProgressDlg::Refresh()
{
    setWindowTitle(QString::fromStdString(GetTitle()));
    // The range goes in before the value, because QProgressBar ignores a value outside its current
    // range.
    m_bar->setRange(GetLow(), GetHigh());
    m_bar->setValue(GetPosition());
    m_percent->setText(QStringLiteral("%1 %").arg(GetPercent()));
}

void QtProgressDlg::PumpEvents() { QCoreApplication::processEvents(); }

void InstallQtProgressDialogs() { CProgressDlg::SetWindowMaker(&QtProgressDlg::Make); }
