#include "DialogHelpers.h"

#include <Jov3D/Jov3DStrings.h>
#include <JovFactory/JovGroup.h>

#include <QFileDialog>
#include <QSettings>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include <filesystem>

QString DialogFilter(const BrowseFilter& filter)
{
    QStringList entries;
    for (const auto& [label, patterns] : filter)
        entries << QString::fromUtf8(label) + " (" + QString::fromUtf8(patterns).split(';').join(' ') + ")";
    return entries.join(";;");
}

QWidget* MakeBrowseEdit(QWidget* parent, int id, QLineEdit*& edit, std::function<BrowseFilter()> filter)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    edit = new QLineEdit(row);
    edit->setObjectName(QString::number(id));
    auto* button = new QToolButton(row);
    button->setObjectName(QString::number(id) + "Browse");
    button->setText("...");
    layout->addWidget(edit);
    layout->addWidget(button);
    QLineEdit* target = edit;
    QObject::connect(button, &QToolButton::clicked, row, [target, filter, row] {
        const std::filesystem::path current = target->text().toStdString();
        const QString chosen = QFileDialog::getOpenFileName(
            row, QString(), QString::fromStdString(current.parent_path().string()), DialogFilter(filter()));
        if (!chosen.isEmpty())
            target->setText(chosen);
    });
    return row;
}

QString GroupLabel(const JovEntities::JovGroup* group)
{
    QString text = QString::fromStdString(LoadJov3DString(252).value_or("%d"));
    text.replace("%d", QString::number(static_cast<unsigned char>(group->GetId())));
    return text;
}

int ReadIntSetting(const char* key, int fallback)
{
    bool ok = false;
    const int value = QSettings().value(QLatin1String(key), fallback).toInt(&ok);
    return ok ? value : fallback;
}

std::string ReadTextSetting(const char* key, const std::string& fallback)
{
    return QSettings().value(QLatin1String(key), QString::fromStdString(fallback)).toString().toStdString();
}

unsigned int ColladaTextureSize()
{
    const int doublings = ReadIntSetting("ColladaExport/TextureSize", 1);
    return 512u << (doublings >= 0 && doublings <= 3 ? doublings : 0);
}
