#include <Operations/TextStyleCommands.h>

#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CSuperBase.h>
#include <Input/TextSettings.h>
#include <Edit/TextToOutlines.h>
#include <Framework/CWnd.h>
#include <Geometry/MathFunctions.h>
#include <Database/CCurrentSelect.h>
#include <Database/CSelect.h>
#include <Input/CInputView.h>
#include <Input/PickOperations.h>
#include <Input/PointPairInput.h>
#include <Services/NullArgumentTrace.h>
#include <Output/CEG.h>

#include <QCursor>
#include <QGuiApplication>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
constexpr int32_t PickTextPrompt = 198;
constexpr int32_t VectorFirstPrompt = 41521;
constexpr int32_t VectorSecondPrompt = 41522;
constexpr int32_t Normal = 0;
constexpr int32_t Marked = 2;

// The wait cursor while a run changes texts, the previous one back after.
class WaitCursor
{
public:
    WaitCursor() : m_set(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_set)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (m_set)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_set;
};

// Calls change on the entity as the text or title-block text it is; false for other entities.
template <typename Change>
bool WithText(CBdd* entity, Change&& change)
{
    if (auto* text = dynamic_cast<CBddText*>(entity))
        return change(*text);
    if (auto* text = dynamic_cast<CBddTextCartouche*>(entity))
        return change(*text);
    return false;
}

float CutToOneDecimal(float value) { return std::trunc(value * 10.0f) / 10.0f; }

// One run over a list of texts: prepare (false ends the command) then, for each text, change it;
// the view is repainted after a run that changed one. change answers whether the text changed.
struct TextRun
{
    std::function<bool()> prepare = [] { return true; };
    std::function<bool(CBdd*, std::size_t index, bool& removed)> change;
};

// What every member shares: the texts of the current selection in one run, or those picked one
// at a time, each in a run of its own.
int32_t RunTextCommand(const char* name, CWnd* view, CEG* engine, TextRun run)
{
    if (!TraceFirstMissing(name, view, engine))
        return 0;
    int32_t changed = 0;
    const auto process = [&](const std::vector<CBdd*>& texts) {
        if (!run.prepare())
            return false;
        const WaitCursor wait;
        bool any = false;
        for (std::size_t i = 0; i < texts.size(); ++i)
        {
            bool removed = false;
            if (run.change(texts[i], i, removed))
                any = true;
        }
        // A text drawn again in place of its erasure left grey edges of its old strokes, and a
        // shorter or turned one the rest of them: the view is painted again from the drawing.
        if (any)
        {
            changed = 1;
            RedrawViewWindow(view);
        }
        else
            for (CBdd* text : texts)
                DrawOnView(view, text, engine, text->IsMarked() ? Marked : Normal);
        return true;
    };
    if (CurSel.GetCount() > 0)
    {
        std::vector<CBdd*> texts;
        for (int32_t k = 1; k <= CurSel.GetCount(); ++k)
            if (CBdd* e = CurSel.GetAt(k);
                e != nullptr && (dynamic_cast<CBddText*>(e) || dynamic_cast<CBddTextCartouche*>(e)))
                texts.push_back(e);
        if (!texts.empty())
            process(texts);
        return changed;
    }
    for (;;)
    {
        CBdd* picked = nullptr;
        if (GestBddPickText(view, engine, PickTextPrompt, &picked, nullptr, nullptr) == 0 || picked == nullptr)
            return changed;
        DrawOnView(view, picked, engine, Marked);
        if (!process({picked}))
            return changed;
    }
}

// A member whose change is the same for every text.
template <typename Change>
int32_t RunSimple(const char* name, CWnd* view, CEG* engine, Change change)
{
    TextRun run;
    run.change = [change](CBdd* e, std::size_t, bool&) { return WithText(e, change); };
    return RunTextCommand(name, view, engine, std::move(run));
}

int32_t RunHeight(const char* name, CWnd* view, CEG* engine, bool grow)
{
    return RunSimple(name, view, engine, [engine, grow](auto& t) {
        const float imposed = engine->GetImposedDimension();
        const float height = imposed != 0.0f ? imposed : ScaledTextHeight(t.GetRadius(), grow);
        if (height == t.GetRadius())
            return false;
        t.SetRadius(height);
        return true;
    });
}

int32_t RunLabelOrigin(const char* name, CWnd* view, CEG* engine, uint8_t origin)
{
    struct Reference
    {
        float x = 0.0f;
        float y = 0.0f;
    };
    auto reference = std::make_shared<Reference>();
    TextRun run;
    run.change = [reference, origin](CBdd* e, std::size_t index, bool&) {
        return WithText(e, [&](auto& t) {
            if (index == 0)
                *reference = {t.GetX(), t.GetY()};
            if (t.GetAngle() == 0.0f)
                t.SetX(reference->x);
            else if (t.GetAngle() == 90.0f || t.GetAngle() == 270.0f)
                t.SetY(reference->y);
            t.SetLorg(origin);
            return true;
        });
    };
    return RunTextCommand(name, view, engine, std::move(run));
}
} // namespace

float ScaledTextHeight(float height, bool grow)
{
    float scaled = CutToOneDecimal(height * (grow ? 1.1f : 0.9f));
    // Cut down, 1.1 times a height under 1 is the height again: the text grows by 0.1 instead.
    if (grow && scaled <= height)
        scaled = CutToOneDecimal(height) + 0.1f;
    return scaled == 0.0f ? 0.1f : scaled;
}

int32_t GTexteSouligne(CWnd* view, CEG* engine)
{
    return RunSimple("GTexteSouligne", view, engine, [](auto& t) {
        t.SetUnderline(t.GetUnderline() != 0 ? 0 : 1);
        return true;
    });
}

int32_t GTexteItalique(CWnd* view, CEG* engine)
{
    return RunSimple("GTexteItalique", view, engine, [](auto& t) {
        t.SetTextParams(t.GetSlant() == 0.0f ? -15.0f : 0.0f, t.GetOption1(), t.GetOption2(), t.GetText());
        return true;
    });
}

int32_t GTexteGras(CWnd* view, CEG* engine)
{
    return RunSimple("GTexteGras", view, engine, [](auto& t) {
        t.SetFontWeight(t.GetFontWeight() == 400 ? 700 : 400);
        return true;
    });
}

int32_t GTexteAgrandir(CWnd* view, CEG* engine) { return RunHeight("GTexteAgrandir", view, engine, true); }

int32_t GTexteReduire(CWnd* view, CEG* engine) { return RunHeight("GTexteReduire", view, engine, false); }

int32_t GTexteOrienter(CWnd* view, CEG* engine)
{
    auto angle = std::make_shared<float>(0.0f);
    TextRun run;
    run.prepare = [view, engine, angle] {
        *angle = engine->GetImposedDirection();
        if (*angle != 0.0f)
            return true;
        float dx = 0.0f, dy = 0.0f;
        if (GestBddGetVector(view, engine, &dx, &dy, VectorFirstPrompt, VectorSecondPrompt) == 0)
            return false;
        float length = 0.0f;
        GetSegmentAngleLength(0.0f, 0.0f, dx, dy, angle.get(), &length);
        return true;
    };
    run.change = [angle](CBdd* e, std::size_t, bool&) {
        return WithText(e, [&](auto& t) {
            t.SetAngle(*angle);
            return true;
        });
    };
    return RunTextCommand("GTexteOrienter", view, engine, std::move(run));
}

int32_t GTextePolice(CWnd* view, CEG* engine, const std::string& face)
{
    return RunSimple("GTextePolice", view, engine, [face](auto& t) {
        if (t.GetFontName() == face)
            return false;
        t.SetFontName(face);
        return true;
    });
}

int32_t GTexteLorg1(CWnd* view, CEG* engine) { return RunLabelOrigin("GTexteLorg1", view, engine, 1); }

int32_t GTexteLorg2(CWnd* view, CEG* engine) { return RunLabelOrigin("GTexteLorg2", view, engine, 2); }

int32_t GTexteLorg3(CWnd* view, CEG* engine) { return RunLabelOrigin("GTexteLorg3", view, engine, 3); }

int32_t GTexteContours(CWnd* view, CEG* engine, CSuperBase* base)
{
    if (!TraceFirstMissing("GTexteContours", view, engine, base))
        return 0;
    TextRun run;
    run.change = [view, engine, base](CBdd* text, std::size_t, bool& removed) {
        CDC* dc = GetViewDrawingDC(view);
        const int32_t before = base->GetCount();
        const bool converted = TextToOutlines(dc, engine, text, base);
        if (dc != nullptr)
            view->ReleaseDC(dc);
        // Only a text that gave outlines is replaced: one that gave none would be lost.
        if (!converted || base->GetCount() == before)
            return false;
        // An erased text leaves the current selection.
        if (text->IsMarked())
            CurSel.Toggle(text, 0);
        text->SetSelected(0);
        text->SetHidden(1);
        text->SetErased(1, 1);
        removed = true;
        return true;
    };
    return RunTextCommand("GTexteContours", view, engine, std::move(run));
}
