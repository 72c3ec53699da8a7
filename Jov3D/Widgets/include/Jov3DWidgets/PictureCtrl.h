#pragma once

#include <QFrame>

class QImage;

// A preview pane that stretches one picture over its whole area. The owner keeps the picture
// and sets it again (or null) before it goes away; without one the pane shows its background.
class CPictureCtrl : public QFrame
{
public:
    explicit CPictureCtrl(QWidget* parent = nullptr);

    void SetImage(const QImage* image);
    const QImage* GetImage() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage* m_image = nullptr;
};
