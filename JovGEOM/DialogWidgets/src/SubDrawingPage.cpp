#include <DialogWidgets/SubDrawingPage.h>

#include "FieldExchange.h"

#include <Compound/CBddSousDessin.h>
#include <Compound/AttributeFilter.h>
#include <Database/CSuperBase.h>
#include <DialogWidgets/DisplayFilterDialog.h>
#include <DialogWidgets/SettingsDialogs.h>
#include <Compound/WholeDrawingTransforms.h>
#include <Files/Catalogue.h>
#include <Edit/TechnicalSheetRemoval.h>
#include <Files/DrawingInsertion.h>
#include <Services/ProgramProfile.h>
#include <Services/StringHelpers.h>
#include <Geometry/MathFunctions.h>
#include <Database/CSelect.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/Pathes.h>
#include <Services/ValuePrompt.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace
{
constexpr int32_t DrawingUnreadable = 145;
constexpr int32_t NoFreeSlot = 152;
constexpr int32_t ItemUnreadable = 153;
constexpr int32_t ReloadQuestion = 180;
constexpr int32_t ScaleNotPositive = 59582;
constexpr int32_t UsefulSurfaceType = 91;
constexpr int32_t CutLine = 1;
constexpr float DirectionLength = 100.0f;
constexpr int32_t DrawNormal = 0;
constexpr int32_t DrawErased = 3;

CPropSSd::ItemChooser& Chooser()
{
    static CPropSSd::ItemChooser chooser;
    return chooser;
}

void Tell(int32_t number, const std::string& tail, uint32_t icon = 0)
{
    AskMessageBox({LanguageLibrary::GetText(number) + tail, {}, MB_OK | icon});
}

template <class Fn>
void ForEachOf(CSuperBase* base, Fn fn)
{
    if (!base)
        return;
    for (int32_t key = 1; key <= base->GetCount(); ++key)
        if (CBdd* entity = base->GetEntityAt(key))
            fn(*entity);
}
} // namespace

void CPropSSd::SetItemChooser(ItemChooser chooser) { Chooser() = std::move(chooser); }

CPropSSd::CPropSSd() : CFieldPage(QStringLiteral("Sub-drawing"))
{
    const auto mark = [this](bool& flag) {
        return [this, &flag] {
            flag = true;
            SetModified();
        };
    };
    m_file = AddNamedEdit(this, m_form, "1081", "File");
    m_browse = Named(new QPushButton(QStringLiteral("Browse..."), this), "1343");
    m_form->addRow(m_browse);
    m_labels[0] = Named(new QLabel(QStringLiteral("Catalogue item"), this), "1449");
    m_chooseItem = Named(new QPushButton(QStringLiteral("Choose..."), this), "1448");
    m_form->addRow(m_labels[0], m_chooseItem);
    m_labels[1] = Named(new QLabel(QStringLiteral("Position"), this), "1450");
    m_position = Named(new QLineEdit(this), "1368");
    m_form->addRow(m_labels[1], m_position);
    m_labels[2] = Named(new QLabel(QStringLiteral("Catalogue"), this), "1451");
    m_slot = Named(new QLineEdit(this), "1367");
    m_form->addRow(m_labels[2], m_slot);
    m_xField = AddField("1265", "X", mark(m_marks.x), {});
    m_yField = AddField("1266", "Y", mark(m_marks.y), {});
    // A guarded field: typing marks its change, leaving it after typing runs the lock guard.
    const auto guarded = [this](const char* id, const char* label, bool& mark, bool& typed, uint8_t bit) {
        return AddField(
            id, label,
            [this, &mark, &typed] {
                mark = typed = true;
                SetModified();
            },
            [this, &typed, bit] {
                if (typed && !LockGuard(bit))
                    SetModified();
                typed = false;
            });
    };
    m_angleField = guarded("1263", "Angle", m_marks.angle, m_angleTyped, EntityLocks::Angle);
    m_scaleField = guarded("1264", "Scale", m_marks.scale, m_scaleTyped, EntityLocks::Size);
    m_mirrored = Named(new QCheckBox(QStringLiteral("Mirrored"), this), "1366");
    m_form->addRow(m_mirrored);
    AddErasedBox();
    m_filter = Named(new QPushButton(QStringLiteral("Filter..."), this), "1364");
    auto* information = Named(new QPushButton(QStringLiteral("Information..."), this), "1426");
    auto* reload = Named(new QPushButton(QStringLiteral("Reload"), this), "1427");
    m_form->addRow(m_filter);
    m_form->addRow(information, reload);
    connect(m_mirrored, &QCheckBox::clicked, this, mark(m_marks.mirror));
    connect(m_erased, &QCheckBox::clicked, this, mark(m_marks.erased));
    connect(m_file, &QLineEdit::textEdited, this, [this] { OnFileNameChanged(); });
    connect(m_browse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(m_chooseItem, &QPushButton::clicked, this, [this] { ChooseCatalogueItem(); });
    connect(m_filter, &QPushButton::clicked, this, [this] { OnFilter(); });
    connect(information, &QPushButton::clicked, this, [this] { OnInformation(); });
    connect(reload, &QPushButton::clicked, this, [this] { OnReload(); });
}

CBddSousDessin* CPropSSd::SubDrawing() const { return dynamic_cast<CBddSousDessin*>(m_entity); }

void CPropSSd::ShowCatalogueControls(bool shown)
{
    m_chooseItem->setVisible(shown);
    for (QLabel* label : m_labels)
        label->setVisible(shown);
    m_position->setVisible(shown);
    m_slot->setVisible(shown);
}

void CPropSSd::ClearMarks()
{
    const bool filter = m_marks.filter;
    m_marks = {};
    m_marks.filter = filter;
}

void CPropSSd::OnInitDialog()
{
    CBddSousDessin* sub = SubDrawing();
    if (!sub)
        return;
    ExchangeEntity(false);
    if (sub->GetSheetFlag() != 0 || sub->IsTechnicalSheet() != 0)
    {
        m_file->setReadOnly(true);
        m_filter->setEnabled(false);
        m_browse->setEnabled(false);
    }
    if (m_catalogueSlot < 0 && m_cataloguePosition < 0)
        ShowCatalogueControls(false);
    // The item changes through the catalogue item dialog only.
    m_position->setReadOnly(true);
    m_slot->setReadOnly(true);
}

void CPropSSd::ExchangeEntity(bool store)
{
    CBddSousDessin* sub = SubDrawing();
    if (!sub)
        return;
    if (!store)
    {
        Value(m_xField) = sub->GetX();
        Value(m_yField) = sub->GetY();
        Value(m_angleField) = sub->GetAngle();
        Value(m_scaleField) = sub->GetScale();
        std::string file = sub->GetFileName();
        if (sub->IsFromCatalogue() != 0)
        {
            m_cataloguePosition = sub->GetCataloguePosition();
            m_catalogueSlot = sub->GetCatalogueNumber();
            file += ".cd";
        }
        else
            m_cataloguePosition = m_catalogueSlot = -1;
        m_file->setText(QString::fromStdString(file));
        m_mirrored->setChecked(sub->IsMirrored() != 0);
        ClearMarks();
        ShowFields();
        const bool exchanged = m_catalogueSlot != -1 && m_cataloguePosition != 0;
        m_position->setText(exchanged ? QString::number(m_cataloguePosition) : QString());
        m_slot->setText(exchanged ? QString::number(m_catalogueSlot) : QString());
        return;
    }
    ReadFields();
    const float x = Value(m_xField), y = Value(m_yField);
    if (m_marks.file || m_marks.position)
    {
        if (m_marks.position)
            m_cataloguePosition = std::clamp(m_cataloguePosition, 1, catalogue::kSlotCount);
        if (!ReloadContents())
        {
            ClearMarks();
            return;
        }
    }
    CSuperBase* contents = sub->GetBase();
    // Mirrored about the insertion point the contents stand at, before they move, and only when
    // the state changes: a box ticked and cleared again leaves them as they are.
    const bool mirrored = m_mirrored->isChecked();
    if (m_marks.mirror && mirrored != (sub->IsMirrored() != 0))
    {
        MirrorBaseEntities(contents, nullptr, sub->GetX(), sub->GetY(), 180.0f, 1);
        sub->SetMirrored(mirrored ? 1 : 0);
    }
    if (m_marks.x || m_marks.y)
    {
        sub->PlaceContents(sub->GetX(), sub->GetY(), x - sub->GetX(), y - sub->GetY(), 1.0f);
        sub->SetX(x);
        sub->SetY(y);
    }
    if (m_marks.angle)
    {
        const float px = sub->GetX(), py = sub->GetY(), from = sub->GetAngle(), to = Value(m_angleField);
        RotateBaseTwoPoints(contents, px, py, px + DirectionLength * CosDegF(from),
                            py + DirectionLength * SinDegF(from), px + DirectionLength * CosDegF(to),
                            py + DirectionLength * SinDegF(to));
        sub->SetAngle(to);
    }
    if (m_marks.scale)
    {
        // A stored scale of 0 counts as 1: the contents then stand at their own size.
        const float before = sub->GetScale() > 0.0f ? sub->GetScale() : 1.0f;
        sub->PlaceContents(sub->GetX(), sub->GetY(), 0.0f, 0.0f, Value(m_scaleField) / before);
        sub->SetScale(Value(m_scaleField));
    }
    if (!m_filterText.empty() && contents)
    {
        ApplyAttributeFilter("EFFACEE", contents);
        ApplyAttributeFilter(m_filterText, contents);
        contents->SetFilterText(m_filterText);
        if (sub->IsTechnicalSheet() != 0)
            ForEachOf(contents, [](CBdd& e) {
                if (e.GetType() == UsefulSurfaceType)
                    e.SetHidden(1);
            });
    }
    if (m_marks.erased)
    {
        if (sub->GetSheetFlag() != 0 || sub->IsTechnicalSheet() != 0)
            RefreshQuestionnaires(m_view, m_engine, m_database, 0);
        else
        {
            sub->SetErasedAll(ErasedTicked() ? 1 : 0);
            sub->SetHiddenAll(ErasedTicked() ? 1 : 0);
        }
    }
    ClearMarks();
}

bool CPropSSd::OnApply()
{
    if (!SubDrawing())
        return true;
    ReadFields();
    if (m_marks.scale && !(Value(m_scaleField) > 0.0f))
    {
        ShowMessageBox(LanguageLibrary::GetText(ScaleNotPositive));
        return false;
    }
    ApplyInFrame([this] { ExchangeEntity(true); }, ErasedTicked() ? Redraw::Never : Redraw::Always);
    ExchangeEntity(false);
    return true;
}

void CPropSSd::ResetPlacement(CBddSousDessin& sub)
{
    sub.SetX(0.0f);
    sub.SetY(0.0f);
    sub.SetAngle(0.0f);
    sub.SetRadius(1.0f);
    sub.SetScale(1.0f);
    sub.SetMirrored(0);
    sub.SetSheetFlag(0);
    sub.SetTechnicalSheet(0);
    // The following steps of the store place the new contents where the page says.
    m_marks.angle = m_marks.scale = m_marks.x = m_marks.y = true;
    m_marks.mirror = m_mirrored->isChecked();
}

bool CPropSSd::LoadDrawing(CBddSousDessin& sub)
{
    const std::string file = m_file->text().toStdString();
    const std::string oldName = sub.GetFileName();
    const int32_t oldFromCatalogue = sub.IsFromCatalogue();
    sub.SetFileName(file);
    sub.SetFromCatalogue(0);
    if (sub.LoadContents(0) == 0)
    {
        sub.SetFileName(oldName);
        sub.SetFromCatalogue(oldFromCatalogue);
        Tell(DrawingUnreadable, file);
        return false;
    }
    ResetPlacement(sub);
    sub.SetCatalogueRef(-1, -1);
    sub.SetFromCatalogue(0);
    return true;
}

bool CPropSSd::LoadCatalogueItem(CBddSousDessin& sub)
{
    const std::string file = m_file->text().toStdString();
    int32_t matching = -1;
    int32_t firstEmpty = -1;
    for (int32_t slot = 0; m_database && slot < CSuperBase::CatalogueCount; ++slot)
    {
        const std::string name = m_database->GetCatalogue(slot);
        if (name.empty() && firstEmpty < 0)
            firstEmpty = slot;
        if (!name.empty() && name == file && matching < 0)
            matching = slot;
    }
    if (matching < 0 && firstEmpty < 0)
    {
        Tell(NoFreeSlot, {}, MB_ICONSTOP);
        return false;
    }
    const int32_t slotNumber = (matching >= 0 ? matching : firstEmpty) + 1;
    const std::string catalogueName = file.substr(0, file.rfind('.'));
    const std::string oldName = sub.GetFileName();
    const int32_t oldNumber = sub.GetCatalogueNumber(), oldPosition = sub.GetCataloguePosition();
    const int32_t oldFromCatalogue = sub.IsFromCatalogue();
    sub.SetCatalogueRef(slotNumber, m_cataloguePosition);
    sub.SetFileName(catalogueName);
    if (sub.LoadContents(0) == 0)
    {
        sub.SetFileName(oldName);
        sub.SetCatalogueRef(oldNumber, oldPosition);
        sub.SetFromCatalogue(oldFromCatalogue);
        if (oldFromCatalogue != 0)
        {
            m_cataloguePosition = oldPosition;
            m_catalogueSlot = oldNumber;
            m_position->setText(QString::number(oldPosition));
            m_slot->setText(QString::number(oldNumber));
        }
        ShowCatalogueControls(oldFromCatalogue != 0);
        Tell(ItemUnreadable, file);
        return false;
    }
    if (matching < 0)
        m_database->SetCatalogue(catalogueName + ".cd", slotNumber - 1);
    ResetPlacement(sub);
    m_catalogueSlot = slotNumber;
    return true;
}

void CPropSSd::GiveAttributes(CBddSousDessin& sub)
{
    const LineType lineType = sub.GetLineType();
    const uint8_t group = sub.GetGroup(), layer = sub.GetLayer();
    ForEachOf(sub.GetBase(), [&](CBdd& s) {
        if (auto* nested = dynamic_cast<CBddSousDessin*>(&s))
            ForEachOf(nested->GetBase(), [&](CBdd& t) {
                if (nested->GetLineType() != CutLine)
                    t.SetLineType(lineType);
                t.SetGroup(group);
                t.SetLayer(layer);
            });
        if (lineType != CutLine)
            s.SetLineType(lineType);
        s.SetGroup(group);
        s.SetLayer(layer);
    });
}

bool CPropSSd::ReloadContents()
{
    CBddSousDessin* sub = SubDrawing();
    if (!sub)
        return false;
    const std::string kind = m_file->text().toStdString();
    const auto endsWith = [&](const char* tail) { return strings::EndsWithNoCase(kind, tail); };
    bool loaded = false;
    if (endsWith("DES"))
    {
        if (!LoadDrawing(*sub))
            return false;
        m_position->setReadOnly(true);
        loaded = true;
    }
    else if (endsWith(".CD"))
    {
        if (!LoadCatalogueItem(*sub))
            return false;
        loaded = true;
    }
    if (loaded)
        GiveAttributes(*sub);
    return true;
}

void CPropSSd::OnFileNameChanged()
{
    if (strings::UpperExtension(m_file->text().toStdString(), strings::LeadingDot::StartsExtension) == "CD")
    {
        ShowCatalogueControls(true);
        m_cataloguePosition = 1;
        m_catalogueSlot = 0;
        m_position->setText(QStringLiteral("1"));
        m_slot->setText(QStringLiteral("0"));
        ChooseCatalogueItem();
    }
    else
        ShowCatalogueControls(false);
    m_marks.file = true;
    SetModified();
}

void CPropSSd::ChooseCatalogueItem()
{
    if (!Chooser())
        return;
    const bool folderStyle = GetProgramProfile().GetProfileInt("DEFAUTCATALOGUES", "CATALOGUESAFFTYPEWIN", 0) != 0;
    int32_t item = m_cataloguePosition - 1;
    if (Chooser()(this, m_file->text().toStdString(), folderStyle, item) && item + 1 != m_cataloguePosition)
    {
        m_cataloguePosition = item + 1;
        m_position->setText(QString::number(m_cataloguePosition));
        m_marks.position = true;
        SetModified();
    }
}

void CPropSSd::OnBrowse()
{
    ValuePromptProvider* prompts = GetValuePromptProvider();
    if (!prompts)
        return;
    const std::string folder = GetProgramProfile().GetProfileString("FILES", "REP TRAVAUX", Pathes::GetTempDirectory());
    std::string path;
    if (!prompts->AskOpenFile(m_view, "Drawings (*.des);;Catalogues (*.cd)", folder, "des", path))
        return;
    m_file->setText(QString::fromStdString(path));
    OnFileNameChanged();
}

void CPropSSd::OnFilter()
{
    CBddSousDessin* sub = SubDrawing();
    if (!sub || !sub->GetBase())
        return;
    CDlgFiltres dialog(this, 1, sub->GetBase(), m_view);
    dialog.ParseFilterText(sub->GetBase()->GetFilterText());
    if (dialog.DoModal() != IDOK)
        return;
    m_filterText = dialog.GetFilterText();
    m_marks.filter = true;
    SetModified();
}

void CPropSSd::OnInformation()
{
    CBddSousDessin* sub = SubDrawing();
    if (!sub || !sub->GetBase())
        return;
    CPropFichier dialog(this, sub->GetBase());
    dialog.DoModal();
}

void CPropSSd::OnReload()
{
    CBddSousDessin* sub = SubDrawing();
    if (!sub)
        return;
    const std::string question = m_file->text().toStdString() + LanguageLibrary::GetText(ReloadQuestion);
    if (AskMessageBox({question, {}, MB_YESNO | MB_ICONQUESTION}) != IDYES || !m_view || !m_engine)
        return;
    if (!sub->IsErased())
        DrawOnView(m_view, sub, m_engine, DrawErased);
    sub->LoadContents(1);
    DrawOnView(m_view, sub, m_engine, DrawNormal);
}
