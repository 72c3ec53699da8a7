#include <DialogWidgets/PicturePage.h>

#include "FieldExchange.h"

#include <Database/CBddDib.h>
#include <Database/CImage.h>
#include <Services/ProgramProfile.h>
#include <Operations/PictureCommands.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace
{
constexpr int32_t NoPictureMessage = 174;
constexpr int FrameMargin = 2;

// The preview frame: the picture's image stretched to the picture's proportions, fitted into the
// frame less its margin, on the drawing's background.
class PreviewFrame : public QWidget
{
public:
    PreviewFrame(QWidget* parent, const CPropImage& page) : QWidget(parent), m_page(page) { setMinimumSize(160, 120); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const bool white = GetProgramProfile().GetProfileInt("Preferences", "Fond Ecran", 0) != 0;
        painter.fillRect(rect(), white ? Qt::white : Qt::black);
        const CBddDib* preview = m_page.Preview();
        if (!preview || !preview->GetImage() || !preview->GetImage()->GetPicture())
            return;
        const QRectF area = QRectF(rect()).adjusted(FrameMargin, FrameMargin, -FrameMargin, -FrameMargin);
        const float w = preview->GetWidth(), h = preview->GetHeight();
        if (!(w > 0.0f && h > 0.0f) || area.isEmpty())
            return;
        const double scale = std::min(area.width() / w, area.height() / h);
        QRectF target(0, 0, w * scale, h * scale);
        target.moveCenter(area.center());
        painter.drawImage(target, *preview->GetImage()->GetPicture());
    }

private:
    const CPropImage& m_page;
};

void TellNoPicture(const std::string& file) { ShowMessageBox(LanguageLibrary::GetText(NoPictureMessage) + file); }
} // namespace

CPropImage::CPropImage() : CFieldPage(QStringLiteral("Picture"))
{
    const auto modified = [this] { SetModified(); };
    const auto size = [this] {
        m_sizeChanged = true;
        SetModified();
    };
    m_file = AddNamedEdit(this, m_form, "1081", "File");
    m_browse = Named(new QPushButton(QStringLiteral("Browse..."), this), "1512");
    m_form->addRow(m_browse);
    m_x = AddField("1265", "X", modified, {});
    m_y = AddField("1266", "Y", modified, {});
    m_width = AddField("1283", "Width", size, [this] { OnSizeLeft(); });
    m_height = AddField("1282", "Height", size, [this] { OnSizeLeft(); });
    m_keepProportions = Named(new QCheckBox(QStringLiteral("Keep the image's proportions"), this), "1274");
    m_form->addRow(m_keepProportions);
    AddErasedBox();
    m_frame = Named(new PreviewFrame(this, *this), "1012");
    m_form->addRow(m_frame);
    connect(m_keepProportions, &QCheckBox::clicked, this, modified);
    connect(m_file, &QLineEdit::textEdited, this, [this] {
        m_fileChanged = true;
        SetModified();
    });
    connect(m_file, &QLineEdit::editingFinished, this, [this] { OnFileLeft(); });
    connect(m_browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
}

CPropImage::~CPropImage() = default;

void CPropImage::OnInitDialog() { ExchangeEntity(false); }

void CPropImage::ExchangeEntity(bool store)
{
    auto* picture = dynamic_cast<CBddDib*>(m_entity);
    if (!picture)
        return;
    if (store)
    {
        ReadFields();
        picture->SetX(Value(m_x));
        picture->SetY(Value(m_y));
        picture->SetWidth(Value(m_width));
        picture->SetHeight(Value(m_height));
        const std::string file = m_file->text().toStdString();
        if (file != picture->GetFileName())
        {
            auto image = std::make_unique<CImage>();
            if (image->Load(file) != 0)
            {
                picture->SetImage(image.release());
                picture->SetFileName(file);
            }
            else
                TellNoPicture(file);
        }
        // An image of no pixel size gives no proportions to keep.
        const PictureSize pixels = picture->GetImage() ? picture->GetImage()->GetPixelSize() : PictureSize{};
        if (m_keepProportions->isChecked() && pixels.cx > 0 && pixels.cy > 0 && Value(m_height) != 0.0f)
        {
            const float r = static_cast<float>(pixels.cx) / static_cast<float>(pixels.cy);
            if (r < Value(m_width) / Value(m_height))
                Value(m_height) = Value(m_width) / r;
            else
                Value(m_width) = Value(m_height) * r;
            picture->SetWidth(Value(m_width));
            picture->SetHeight(Value(m_height));
        }
        if (ErasedTicked() && !picture->IsErased())
            picture->SetHidden(1);
        picture->SetErased(ErasedTicked() ? 1 : 0, 1);
        ShowFields();
        return;
    }
    m_file->setText(QString::fromStdString(picture->GetFileName()));
    Value(m_x) = picture->GetX();
    Value(m_y) = picture->GetY();
    Value(m_width) = picture->GetWidth();
    Value(m_height) = picture->GetHeight();
    ShowErased();
    m_preview = std::make_unique<CBddDib>();
    m_preview->CopyFrom(picture);
    ShowFields();
    m_frame->update();
}

void CPropImage::LoadPreview()
{
    const std::string file = m_file->text().toStdString();
    auto image = std::make_unique<CImage>();
    if (image->Load(file) == 0)
        TellNoPicture(file);
    if (m_preview)
        m_preview->SetImage(image.release());
    m_fileChanged = true;
    SetModified();
}

void CPropImage::OnFileLeft()
{
    if (!m_fileChanged)
        return;
    ReadFields();
    LoadPreview();
    m_frame->update();
    m_fileChanged = false;
}

void CPropImage::OnSizeLeft()
{
    if (!m_sizeChanged)
        return;
    m_sizeChanged = false;
    if (LockGuard(EntityLocks::Size))
        return;
    ReadFields();
    if (m_preview)
    {
        m_preview->SetWidth(Value(m_width));
        m_preview->SetHeight(Value(m_height));
    }
    SetModified();
    m_frame->update();
}

void CPropImage::OnBrowse()
{
    const std::string path = AskPictureFile(m_view);
    if (path.empty())
        return;
    m_file->setText(QString::fromStdString(path));
    LoadPreview();
    m_frame->update();
}
