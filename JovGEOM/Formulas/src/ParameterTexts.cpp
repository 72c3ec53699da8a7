/*
 * Keeps the texts behind a parametric design as title-block entities on CONSTRUCTION and finds
 * them again by walking the current base. The first character decides the role: text that opens
 * with '[' holds the parameter definitions, other text holds the formulas. Writing definitions
 * reuses the entity found and creates one only when there is none, while an empty list erases it.
 * Callers that need an entity in any case get a detached one, held here until it is deleted.
 */
#include <Formulas/ParameterTexts.h>

#include <Formulas/CParamItemParser.h>

#include <Database/CBddTextCartouche.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Input/MoveCopy.h>
#include <Framework/CWnd.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Database/CurrentBase.h>
#include <Output/CEG.h>
#include <Output/TextDrawing.h>
#include <Services/ProgramContextReset.h>

#include "DatabaseWalk.h"

#include <memory>

namespace
{
constexpr EntityTypeCode kTitleBlockText = 35;

// The title-block text made for a drawing without a definition entity; no database owns it.
std::unique_ptr<CBddTextCartouche>& DetachedDefinitionEntity()
{
    static std::unique_ptr<CBddTextCartouche> entity;
    return entity;
}

CBddTextCartouche* FindParameterText(bool definition)
{
    CBddTextCartouche* found = nullptr;
    WalkCurrentBase([&](CBdd* entity) {
        if (entity->GetType() != kTitleBlockText || entity->GetLineType() != LineTypes::Construction ||
            entity->IsErased())
            return true;
        auto* text = dynamic_cast<CBddTextCartouche*>(entity);
        // rfind with position 0 tests the first character alone: "[A]" is a definition, "A=1" is
        // formula text, and an empty text counts as formula text.
        if (!text || (text->GetText().rfind('[', 0) == 0) != definition)
            return true;
        found = text;
        return false;
    });
    return found;
}
} // namespace

CBddTextCartouche* FindFormulaTextEntity() { return FindParameterText(false); }
CBddTextCartouche* FindDefinitionEntity() { return FindParameterText(true); }

std::string ReadParameterDefinitions(CEG* /*engine*/, CSuperBase* /*database*/)
{
    const CBddTextCartouche* entity = FindDefinitionEntity();
    return entity ? entity->GetText() : std::string();
}

CBddTextCartouche* NewParameterTextEntity(const std::string& text, CEG* engine, CSuperBase* database, CWnd* view)
{
    // The finders walk the current base, so a text added to another database would not be found by
    // them.
    CSuperBase* base = database ? database : ResolveCurrentBase("NewParameterTextEntity");
    if (!engine || !base)
        return nullptr;
    auto* entity = new CBddTextCartouche();
    entity->SetLineType(LineTypes::Construction);
    entity->SetFontName("Arial");
    entity->SetX(0.0f);
    entity->SetY(0.0f);
    entity->SetRadius(2.0f * ResolveTextHeight(engine, 0.0f));
    entity->SetText(text);
    base->AddEntity(entity);
    // Without a view there is no interactive placement, and the text stays at the origin.
    if (!view)
        return entity;
    engine->SetLastPoint(0.0f, 0.0f);
    {
        CListe list;
        list.AddReference(entity);
        float referenceX = 0.0f;
        float referenceY = 0.0f;
        // The reference point starts at the origin, where the text was put and where the engine's
        // last point was just set.
        DeplaceListEntite(view, engine, base, &list, 0, 0, &referenceX, &referenceY);
        list.RemoveAll();
    }
    if (CDC* dc = GetViewDrawingDC(view))
    {
        entity->Draw(dc, engine, 0, nullptr);
        view->ReleaseDC(dc);
    }
    return entity;
}

CBddTextCartouche* WriteParameterDefinitions(const CParamItemArray& items, CEG* engine, CSuperBase* database,
                                             CWnd* view)
{
    CBddTextCartouche* entity = FindDefinitionEntity();
    if (items.empty())
    {
        // Erased and hidden, as the removal of the parametric data leaves it: the drawing shows
        // no trace of definitions it no longer has.
        if (entity)
        {
            entity->SetErased(1, 0);
            entity->SetHidden(1);
        }
        // The returned entity is erased, so the next search skips it and a later write creates a
        // new one.
        return entity;
    }
    std::string text;
    CParamItemParser::Write(text, items);
    if (!entity)
        entity = NewParameterTextEntity(text, engine, database, view);
    // The creation can fail for lack of an engine or a base, hence the second test.
    if (entity)
        entity->SetText(text);
    return entity;
}

CBddTextCartouche* GetDefinitionEntity()
{
    if (CBddTextCartouche* entity = FindDefinitionEntity())
        return entity;
    // The pointer handed out from here is valid only until DeleteDefinitionEntity.
    std::unique_ptr<CBddTextCartouche>& detached = DetachedDefinitionEntity();
    if (!detached)
        detached = std::make_unique<CBddTextCartouche>();
    return detached.get();
}

void DeleteDefinitionEntity() { DetachedDefinitionEntity().reset(); }

std::array<std::string, 20>& SharedParameterTexts() { return ProgramContextPart<SharedParameterTexts>(); }
