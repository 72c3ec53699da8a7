#include <SchemeIcons/SchemeIcon.h>

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <vector>

namespace
{
// A window of a lightness under this is dark: the icons are lightened on it.
constexpr int kDarkWindow = 128;
// The brightness a colour keeps above a dark window, of 255: the line art reads as clearly on it
// as on a light window.
constexpr double kContrast = 120.0;

// The perceived brightness of a colour, 0 to 255.
double Brightness(const QColor& colour)
{
    return 0.299 * colour.red() + 0.587 * colour.green() + 0.114 * colour.blue();
}

// The colour with its lightness raised just enough to be as bright as the floor, hue and
// saturation kept; a colour bright enough already is left as it is.
QColor Readable(const QColor& colour, double floor)
{
    if (Brightness(colour) >= floor)
        return colour;
    float hue = 0, saturation = 0, lightness = 0, alpha = 0;
    colour.getHslF(&hue, &saturation, &lightness, &alpha);
    float low = lightness, high = 1.0f;
    for (int step = 0; step < 12; ++step)
    {
        const float middle = (low + high) / 2;
        if (Brightness(QColor::fromHslF(hue, saturation, middle)) >= floor)
            high = middle;
        else
            low = middle;
    }
    return QColor::fromHslF(hue, saturation, high);
}

// Every pixel of the picture made readable on the window, its coverage kept.
QImage Lightened(const QImage& picture, const QColor& window)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const double floor = std::min(Brightness(window) + kContrast, 255.0);
    QHash<QRgb, QRgb> made;
    for (int y = 0; y < image.height(); ++y)
    {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
        {
            const int alpha = qAlpha(line[x]);
            if (alpha == 0)
                continue;
            const QRgb opaque = line[x] | 0xff000000u;
            auto found = made.find(opaque);
            if (found == made.end())
                found = made.insert(opaque, Readable(QColor::fromRgb(opaque), floor).rgb());
            line[x] = qRgba(qRed(*found), qGreen(*found), qBlue(*found), alpha);
        }
    }
    return image;
}

class SchemeIconEngine final : public QIconEngine
{
public:
    explicit SchemeIconEngine(const QIcon& drawn) : m_drawn(drawn) {}

    QIconEngine* clone() const override { return new SchemeIconEngine(m_drawn); }
    QString key() const override { return QStringLiteral("SchemeIconEngine"); }
    bool isNull() override { return m_drawn.isNull(); }
    QString iconName() override { return m_drawn.name(); }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_drawn.actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return m_drawn.availableSizes(mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QPalette palette = QApplication::palette();
        const QColor window = palette.color(QPalette::Window);
        if (window.lightness() >= kDarkWindow)
            return m_drawn.pixmap(size, mode, state);
        // A bar repaints its buttons at each hover: the pictures of the present window colour are
        // kept, the others dropped.
        if (m_window != window.rgb())
        {
            m_made.clear();
            m_window = window.rgb();
        }
        for (const Made& made : m_made)
            if (made.size == size && made.mode == mode && made.state == state)
                return made.pixmap;
        // The other modes are made from the lightened picture, so that a disabled button is dimmed
        // from what an enabled one shows.
        QPixmap shown = QPixmap::fromImage(Lightened(m_drawn.pixmap(size, QIcon::Normal, state).toImage(), window));
        if (mode == QIcon::Disabled || mode == QIcon::Selected)
        {
            QStyleOption option;
            option.palette = palette;
            shown = QApplication::style()->generatedIconPixmap(mode, shown, &option);
        }
        m_made.push_back({size, mode, state, shown});
        return shown;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap shown = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        shown.setDevicePixelRatio(ratio);
        const QSizeF drawn = QSizeF(shown.size()) / ratio;
        const QPointF corner(rect.x() + (rect.width() - drawn.width()) / 2,
                             rect.y() + (rect.height() - drawn.height()) / 2);
        painter->drawPixmap(corner, shown);
    }

private:
    struct Made
    {
        QSize size;
        QIcon::Mode mode;
        QIcon::State state;
        QPixmap pixmap;
    };
    QIcon m_drawn;
    QRgb m_window = 0;
    std::vector<Made> m_made;
};
} // namespace

QIcon SchemeFollowingIcon(const QIcon& drawn) { return drawn.isNull() ? drawn : QIcon(new SchemeIconEngine(drawn)); }
