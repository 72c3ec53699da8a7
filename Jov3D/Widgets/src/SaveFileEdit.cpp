#include <Jov3DWidgets/SaveFileEdit.h>

#include <Jov3DWidgets/ControlNotify.h>

#include <Jov3D/Jov3DMessages.h>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QStringList>
#include <QToolButton>

#include <filesystem>

CSaveFileEdit::CSaveFileEdit(int id, QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_button(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ControlNotify::SetControlId(m_edit, id);
    m_button->setText(QStringLiteral("..."));
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    connect(m_button, &QToolButton::clicked, this, [this] { OnBrowse(); });
}

QString CSaveFileEdit::DialogFilter(const std::string& pipes)
{
    // Label and pattern alternate. The dialog reads the patterns in the label's brackets, apart by
    // spaces: they are the pattern field's, whatever the label shows.
    const QStringList parts = QString::fromStdString(pipes).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList entries;
    for (int i = 0; i < parts.size(); i += 2)
    {
        QString label = parts[i];
        if (const qsizetype open = label.indexOf(QLatin1Char('(')); open >= 0)
            label = label.left(open).trimmed();
        QStringList patterns;
        if (i + 1 < parts.size())
            patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        entries << (patterns.isEmpty()
                        ? parts[i]
                        : label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}

void CSaveFileEdit::OnBrowse()
{
    std::string chosen = CJov3DMessages::Get().PromptFileName(std::string(), m_edit->text().toStdString(),
                                                              DialogFilter(m_filter).toStdString());
    if (chosen.empty())
        return;
    if (!m_extension.empty() && std::filesystem::path(chosen).extension().empty())
        chosen += "." + m_extension;
    m_edit->setText(QString::fromStdString(chosen));
}
