#pragma once

#include <QDialog>
#include <QString>

class CFileVersionInfo;
class QLabel;

// The About box: the program's icon, its name and version, the build and whom to contact.
// Version texts come from the program's version values; without them the version stays empty
// and the caption "About...".
class CAboutDlg : public QDialog
{
public:
    static constexpr const char* kContactMarker = "###BRAND_CONTACT###";
    // What the box shows where the contact text is empty or still holds the marker.
    static const char* MakerContact();

    // version: the program's version values (may be unloaded); contact: the contact text the
    // build carries.
    CAboutDlg(const CFileVersionInfo& version, const QString& contact = kContactMarker, QWidget* parent = nullptr);

    QString VersionText() const;
    QString ContactText() const;

private:
    QLabel* m_version = nullptr;
    QLabel* m_contact = nullptr;
};
