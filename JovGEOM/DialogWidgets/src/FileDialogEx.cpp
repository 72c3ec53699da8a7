#include <DialogWidgets/FileDialogEx.h>

#include "AttributeCombos.h"
#include "FieldExchange.h"

#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <DialogWidgets/AttributeCombos.h>
#include <DialogWidgets/SettingsDialogs.h>
#include <Dialogs/DialogNumbers.h>
#include <Framework/CPainterDC.h>
#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>
#include <Services/MessageBox.h>

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <system_error>

namespace
{
constexpr int32_t EditEnded = 1;
constexpr int32_t EditCancelled = 0;
constexpr int32_t FirstRowId = 5000;
constexpr int32_t MaxLayer = 16;
constexpr int32_t FrameInset = 2;
constexpr int32_t PreviewSize = 220;
constexpr int32_t DrawNormal = 0;

enum Label : int32_t
{
    PreviewLabel = 41817,
    InformationLabel,
    ByLayerLabel,
    ByColourLabel,
    ConversionLabel,
};

// The row's controls at the columns of the layer list: x from, x to.
struct Column
{
    int left;
    int right;
};
constexpr Column KeyColumn{1, 51};
constexpr Column PenColumn{52, 192};
constexpr Column LayerColumn{193, 223};
constexpr Column SpinColumn{224, 244};
constexpr int RowTop = 5;
constexpr int RowBottom = 25;

void Place(QWidget* control, const Column& column, int row)
{
    const int top = CDlgScrollable::RowHeight * row + RowTop;
    control->setGeometry(column.left, top, column.right - column.left, RowBottom - RowTop);
}

Profile::CProfile& Settings() { return GetProgramProfile(); }

// The frame the preview is painted in.
class PreviewFrame : public QWidget
{
public:
    PreviewFrame(QWidget* parent, CFileDialogEx& owner) : QWidget(parent), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_owner.DrawPreview(painter, rect());
    }

private:
    CFileDialogEx& m_owner;
};
} // namespace

std::string QtFileFilter(const std::string& filter)
{
    if (filter.find('|') == std::string::npos)
        return filter;
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t bar = filter.find('|'); bar != std::string::npos; bar = filter.find('|', start))
    {
        parts.push_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    std::string qt;
    for (std::size_t i = 0; i + 1 < parts.size() && !parts[i].empty(); i += 2)
    {
        std::string patterns = parts[i + 1];
        std::replace(patterns.begin(), patterns.end(), ';', ' ');
        // A description that names its patterns already ("DXF (*.dxf)") loses that part: the
        // patterns are written once, as the filter holds them.
        std::string description = parts[i];
        if (const std::size_t open = description.rfind(" ("); open != std::string::npos && description.back() == ')')
            description.erase(open);
        qt += (qt.empty() ? "" : ";;") + description + " (" + patterns + ")";
    }
    return qt;
}

// ----- the in-place edit -----

CEditHelper::CEditHelper(QWidget* parent) : QLineEdit(parent) {}

void CEditHelper::keyReleaseEvent(QKeyEvent* event)
{
    if (m_ended && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        m_ended(EditEnded);
    else if (m_ended && event->key() == Qt::Key_Escape)
        m_ended(EditCancelled);
    QLineEdit::keyReleaseEvent(event);
}

void CEditHelper::focusOutEvent(QFocusEvent* event)
{
    if (m_ended)
        m_ended(EditEnded);
    QLineEdit::focusOutEvent(event);
}

// ----- the layer list -----

CDlgScrollable::CDlgScrollable(QWidget* parent, CFileDialogEx* owner) : QScrollArea(parent), m_owner(owner)
{
    setObjectName(QString::number(TemplateId));
    setWidgetResizable(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rows = new QWidget;
    m_rows->resize(SpinColumn.right + 2, MinimumExtent);
    setWidget(m_rows);
    setMinimumWidth(SpinColumn.right + 24);
}

void CDlgScrollable::FillLayerList(const DxfMapping& table)
{
    for (QWidget* control : m_rows->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete control;
    m_labels.clear();
    m_pens.clear();
    m_lineTypes.clear();
    m_spins.clear();
    const int rows = static_cast<int>(table.size());
    m_rows->resize(m_rows->width(), std::max(MinimumExtent, rows * RowHeight + RowHeight));
    verticalScrollBar()->setValue(0);
    UpdateSteps();
    int r = 0;
    for (const auto& [key, mapping] : table)
    {
        const int id = FirstRowId + 4 * r;
        auto* label = Named(new QLabel(QString::fromStdString(key), m_rows), std::to_string(id).c_str());
        label->setFrameShape(QFrame::Box);
        auto* pens = Named(new CComboListeStylo(m_rows), std::to_string(id + 1).c_str());
        FillScreenPenList(*pens);
        pens->setCurrentIndex(mapping.first - 1);
        auto* lineType = Named(new QLineEdit(QString::number(mapping.second), m_rows), std::to_string(id + 2).c_str());
        auto* spin = Named(new QSpinBox(m_rows), std::to_string(id + 3).c_str());
        spin->setRange(0, MaxLayer);
        spin->setValue(mapping.second);
        spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        Place(label, KeyColumn, r);
        Place(pens, PenColumn, r);
        Place(lineType, LayerColumn, r);
        Place(spin, SpinColumn, r);
        QObject::connect(spin, &QSpinBox::valueChanged, lineType,
                         [lineType](int value) { lineType->setText(QString::number(value)); });
        QObject::connect(pens, &QComboBox::activated, this, [this] {
            if (m_owner)
                m_owner->RefreshLayers();
        });
        for (QWidget* control : {static_cast<QWidget*>(label), static_cast<QWidget*>(pens),
                                 static_cast<QWidget*>(lineType), static_cast<QWidget*>(spin)})
            control->show();
        m_labels.push_back(label);
        m_pens.push_back(pens);
        m_lineTypes.push_back(lineType);
        m_spins.push_back(spin);
        ++r;
    }
    m_rows->update();
}

void CDlgScrollable::UpdateSteps()
{
    const int range = std::max(0, m_rows->height() - viewport()->height());
    const auto step = [](int value) { return value < 6 ? 5 : value; };
    verticalScrollBar()->setSingleStep(step(range / 20));
    verticalScrollBar()->setPageStep(step(range / 10));
}

void CDlgScrollable::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    UpdateSteps();
}

bool CDlgScrollable::viewportEvent(QEvent* event)
{
    switch (event->type())
    {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        {
            m_dragging = true;
            m_dragY = static_cast<int>(static_cast<QMouseEvent*>(event)->position().y());
        }
        break;
    case QEvent::MouseMove:
        if (m_dragging)
        {
            const int y = static_cast<int>(static_cast<QMouseEvent*>(event)->position().y());
            // The scroll bar keeps the position within 0 and the range.
            verticalScrollBar()->setValue(verticalScrollBar()->value() + (m_dragY - y));
            m_dragY = y;
        }
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::FocusOut:
        m_dragging = false;
        break;
    default:
        break;
    }
    return QScrollArea::viewportEvent(event);
}

void CDlgScrollable::CollectLayerList(DxfMapping& table) const
{
    table.clear();
    for (size_t r = 0; r < m_labels.size(); ++r)
    {
        const int32_t layer = LeadingInteger(m_lineTypes[r]->text().toStdString());
        table[m_labels[r]->text().toStdString()] = {m_pens[r]->currentIndex() + 1, static_cast<int8_t>(layer)};
    }
}

// ----- the dialog -----

CFileDialogEx::CFileDialogEx(bool open, const std::string& defaultExtension, const std::string& fileName,
                             const std::string& filter, QWidget* parent)
    : QFileDialog(parent)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    setDefaultSuffix(QString::fromStdString(defaultExtension));
    setNameFilters(QString::fromStdString(QtFileFilter(filter)).split(";;", Qt::SkipEmptyParts));
    if (!fileName.empty())
        selectFile(QString::fromStdString(fileName));
    m_preview.SetFilter(filter);

    // The settings as they stand when the dialog opens.
    m_previewOn = Settings().GetProfileInt("Preferences", "FichierAppercu", 1) >= 1;
    m_whiteBackground = Settings().GetProfileInt("Preferences", "Fond Ecran", 0) != 0;
    const bool byColour = Settings().GetProfileInt("Preferences", "ImportColorDXF", 0) != 0;
    const bool conversionShown = Settings().GetProfileInt("Preferences", "DXFConvType", 1) == 0;

    auto* side = new QWidget(this);
    auto* column = new QVBoxLayout(side);
    m_previewCheck = Named(new QCheckBox(NumberedText(PreviewLabel), side), "1513");
    m_previewCheck->setChecked(m_previewOn);
    m_frame = Named(new PreviewFrame(side, *this), "1514");
    m_frame->setMinimumSize(PreviewSize, PreviewSize);
    m_information = Named(new QPushButton(NumberedText(InformationLabel), side), "1515");
    m_information->setAutoDefault(false);
    m_byLayer = Named(new QRadioButton(NumberedText(ByLayerLabel), side), "1679");
    m_byColour = Named(new QRadioButton(NumberedText(ByColourLabel), side), "1678");
    (byColour ? m_byColour : m_byLayer)->setChecked(true);
    m_conversion = Named(new QCheckBox(NumberedText(ConversionLabel), side), "1680");
    m_conversion->setChecked(conversionShown);
    m_layerList = new CDlgScrollable(side, this);
    for (QWidget* control : {static_cast<QWidget*>(m_previewCheck), m_frame, static_cast<QWidget*>(m_information),
                             static_cast<QWidget*>(m_byLayer), static_cast<QWidget*>(m_byColour),
                             static_cast<QWidget*>(m_conversion), static_cast<QWidget*>(m_layerList)})
        column->addWidget(control);
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(side, 0, grid->columnCount(), grid->rowCount(), 1);
    ShowLayerPanel(false);
    UpdateInformation();

    connect(this, &QFileDialog::currentChanged, this,
            [this](const QString& path) { OnSelectionChanged(path.toStdString()); });
    connect(m_previewCheck, &QCheckBox::clicked, this, [this] { OnPreviewCheck(); });
    connect(m_byLayer, &QRadioButton::clicked, this, [this] { OnColourImport(); });
    connect(m_byColour, &QRadioButton::clicked, this, [this] { OnColourImport(); });
    connect(m_conversion, &QCheckBox::clicked, this, [this] { OnConversionType(); });
    connect(m_information, &QPushButton::clicked, this, [this] { OnInformation(); });
}

CFileDialogEx::~CFileDialogEx() = default;

void CFileDialogEx::SetMode(const int32_t& mode) { m_preview.SetMode(mode); }

void CFileDialogEx::UpdateInformation() { m_information->setEnabled(m_preview.GetDrawing() != nullptr); }

void CFileDialogEx::Reselect(bool deleteInstead)
{
    std::error_code ec;
    if (m_previewOn && !m_selected.empty() && !std::filesystem::is_directory(m_selected, ec))
        LoadPreview(m_selected);
    else if (deleteInstead)
    {
        m_preview.Clear();
        ShowLayerPanel(false);
    }
    UpdateInformation();
    m_frame->update();
}

void CFileDialogEx::OnSelectionChanged(const std::string& path)
{
    m_selected = path;
    Reselect(false);
}

void CFileDialogEx::OnPreviewCheck()
{
    m_previewOn = m_previewCheck->isChecked();
    Reselect(!m_previewOn);
    Settings().WriteProfileInt("Preferences", "FichierAppercu", m_previewOn ? 1 : 0);
}

void CFileDialogEx::OnColourImport()
{
    Settings().WriteProfileInt("Preferences", "ImportColorDXF", m_byColour->isChecked() ? 1 : 0);
    Reselect(false);
}

void CFileDialogEx::OnConversionType()
{
    Settings().WriteProfileInt("Preferences", "DXFConvType", m_conversion->isChecked() ? 0 : 1);
    Reselect(false);
}

void CFileDialogEx::OnInformation()
{
    if (CSuperBase* drawing = m_preview.GetDrawing())
    {
        CPropFichier information(this, drawing);
        information.DoModal();
    }
}

void CFileDialogEx::LoadPreview(const std::string& path)
{
    m_preview.Load(path);
    if (m_preview.HasLayers())
        m_layerList->FillLayerList(m_preview.Layers());
    ShowLayerPanel(m_preview.HasLayers());
    UpdateInformation();
}

void CFileDialogEx::RefreshLayers()
{
    DxfMapping rows;
    m_layerList->CollectLayerList(rows);
    m_preview.RefreshLayers(rows);
    UpdateInformation();
    m_frame->update();
}

void CFileDialogEx::ShowLayerPanel(bool show) { m_layerList->setVisible(show); }

void CFileDialogEx::DrawPreview(QPainter& painter, const QRect& frame)
{
    const QColor background = m_whiteBackground ? Qt::white : Qt::black;
    painter.fillRect(frame, background);
    CSuperBase* drawing = m_preview.GetDrawing();
    if (!m_previewOn)
        return;
    if (drawing == nullptr)
    {
        // Why there is nothing to see, in the inverse of the background.
        if (const int32_t text = PreviewStatusText(m_preview.GetStatus()))
        {
            painter.setPen(m_whiteBackground ? Qt::black : Qt::white);
            painter.drawText(frame.adjusted(FrameInset, FrameInset, -FrameInset, -FrameInset),
                             Qt::AlignCenter | Qt::TextWordWrap, NumberedText(text));
        }
        return;
    }
    float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
    drawing->GetExtents(&m_engine, box);
    if (!(box[0] <= box[2] && box[1] <= box[3]))
        return;
    m_engine.SetViewport(frame.left() + FrameInset, frame.top() + FrameInset, frame.right() - FrameInset,
                         frame.bottom() - FrameInset, box[0], box[1], box[2], box[3]);
    CPainterDC dc(painter);
    for (int32_t k = 1; k <= drawing->GetCount(); ++k)
    {
        CBdd* entity = drawing->GetEntityAt(k);
        if (entity != nullptr && !entity->IsHidden())
            entity->Draw(&dc, &m_engine, DrawNormal, nullptr);
    }
}

int32_t CFileDialogEx::DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

std::string CFileDialogEx::GetPathName() const
{
    const QStringList files = selectedFiles();
    return files.isEmpty() ? std::string() : files.front().toStdString();
}

FileDialogAnswer QtPreviewOpenDialog::Run(const FileDialogRequest& request, int32_t mode)
{
    CFileDialogEx dialog(request.open, request.defaultExtension, request.name, request.filter, m_parent);
    dialog.SetMode(mode);
    if (!request.title.empty())
        dialog.setWindowTitle(QString::fromStdString(request.title));
    if (!request.folder.empty())
        dialog.setDirectory(QString::fromStdString(request.folder));
    const QStringList filters = dialog.nameFilters();
    if (request.filterIndex > 0 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    FileDialogAnswer answer;
    if (dialog.DoModal() != IDOK)
        return answer;
    answer.path = dialog.GetPathName();
    answer.accepted = !answer.path.empty();
    answer.filterIndex = std::max(1, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1);
    return answer;
}
