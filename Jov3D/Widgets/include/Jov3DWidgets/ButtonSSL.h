#pragma once

#include <Jov3DWidgets/OddButton.h>

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <vector>

class QMenu;
class QPainter;

// A button that draws itself: flat with a frame only while hovered or pressed, one image per
// state, a drop-down menu in its right 16 pixels, check-box and radio behaviour of its own
// (radio buttons uncheck the others of their group), and a web address opened by a click. The
// settings are public members that the owner sets before the button is shown.
class CButtonSSL : public COddButton
{
public:
    enum Flags
    {
        kFlat = 1,
        kMenuButton = 2,
    };
    enum State
    {
        kNormal = 0,
        kHot = 1,
        kPressed = 2,
        kDisabled = 3,
    };
    enum ImageAlignment
    {
        kImageHCenter = 1,
        kImageRight = 2,
        kImageVCenter = 4,
        kImageBottom = 8,
    };
    static constexpr int kMenuPartWidth = 16;
    static constexpr int kHoverCheckMs = 100;

    explicit CButtonSSL(int type = kPushButton, const QString& text = QString(), QWidget* parent = nullptr);

    int GetCheck() const;
    void SetCheck(int check);
    // The click of the button as its type has it.
    void OnClicked();
    void SizeToContent();
    // One tick of the hover timer: the mouse away from the button ends the hover.
    void OnTimer();

    bool IsHot() const { return m_bHot; }
    bool IsPressed() const { return m_bPressed; }
    bool IsMenuOpen() const { return m_bMenuOpen; }
    int GetState() const { return m_nState; }

    int m_nFlags = kFlat;
    int m_nTextAlignment = Qt::AlignCenter;
    int m_nImageAlignment = 0;
    // One image per state; a state without one draws image 0 disabled.
    std::vector<QPixmap> m_images;
    bool m_bHasImage = false;
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    // Not owned; its first submenu is what the drop-down part shows.
    QMenu* m_pMenu = nullptr;
    QColor m_crBackground[3];
    QColor m_crText[3];
    QString m_strWebAddress;
    // A radio button with this set starts a new group among its sibling buttons.
    bool m_bGroupStart = false;
    // How a web address is opened (the desktop's browser unless replaced).
    std::function<bool(const QUrl&)> m_openUrl;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    virtual void DrawBackground(QPainter& painter, const QRect& rect);
    virtual void DrawBorder(QPainter& painter, const QRect& rect);
    // Shows the menu with its top-right corner at the given global point, until it closes.
    virtual void ShowMenu(QMenu* menu, const QPoint& topRight);

private:
    void DrawImage(QPainter& painter, const QRect& content);
    void DrawCaption(QPainter& painter, const QRect& content);
    void DrawMenuPart(QPainter& painter, const QRect& rect);
    std::vector<CButtonSSL*> RadioGroup();
    void EndHover();

    bool m_bMenuOpen = false;
    bool m_bPressed = false;
    bool m_bHot = false;
    bool m_bDisabled = false;
    bool m_bChecked = false;
    int m_nState = kNormal;
    QTimer m_hoverTimer;
};
