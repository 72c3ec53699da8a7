/*
 * Erases the highest-keyed erasable entity of a database, or converts a text the user picks to or
 * from its title-block kind. Both commands keep the view in step by drawing an entity in the
 * erased mode to wipe it and in the normal mode to show it. They return 1 after a change and 0
 * otherwise.
 */
#include <Operations/EntityCommands.h>

#include <Database/CBdd.h>
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Edit/EntityPageForms.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Database/CurrentBase.h>

#include <string>

namespace
{
constexpr int32_t DrawNormal = 0;
constexpr int32_t DrawErased = 3;

// Null counts as not erasable, so lookup results can be passed in unchecked.
bool Erasable(const CBdd* entity)
{
    return entity != nullptr && !entity->IsErased() && !entity->IsHidden() &&
           (entity->GetLocks() & des99::kLockErase) == 0;
}

void Erase(CWnd* view, CEG* engine, CBdd* entity)
{
    entity->SetErased(1, 1);
    DrawOnView(view, entity, engine, DrawErased);
}
} // namespace

int32_t GestBddEraseLast(CWnd* view, CEG* engine, CSuperBase* database)
{
    if (database == nullptr)
        return 0;
    // Keys run from 1 to the count: with 5 entities and the fifth locked, the fourth is erased.
    for (int32_t key = database->GetCount(); key >= 1; --key)
    {
        CBdd* entity = database->GetEntityAt(key);
        if (!Erasable(entity))
            continue;
        Erase(view, engine, entity);
        if (entity->GetType() == des99::kTypeProfile)
        {
            // A profile takes its linked entities with it, but each must pass the same test, so a
            // locked one stays.
            CListAsso& links = entity->GetAssoList();
            for (int32_t k = 1; k <= links.GetCount(); ++k)
                if (CBdd* linked = links.GetTargetAt(k); Erasable(linked))
                    Erase(view, engine, linked);
        }
        return 1;
    }
    return 0;
}

int32_t GestBddConvertTexts(CWnd* view, CEG* engine, bool toTitleBlock, int32_t prompt, int32_t* cancelled)
{
    CBdd* text = nullptr;
    if (GestBddPickText(view, engine, prompt, &text, nullptr, nullptr, cancelled) == 0 || text == nullptr)
        return 0;
    const auto* plain = dynamic_cast<const CBddText*>(text);
    const bool convertible = toTitleBlock ? plain != nullptr && plain->GetText().find('?') == std::string::npos
                                          : dynamic_cast<const CBddTextCartouche*>(text) != nullptr;
    CSuperBase* base = convertible ? ResolveCurrentBase("GestBddConvertTexts") : nullptr;
    if (base == nullptr)
    {
        DrawOnView(view, text, engine, DrawNormal);
        return 0;
    }
    // The old text is wiped before the conversion; if that gives null, the same text is drawn
    // again.
    DrawOnView(view, text, engine, DrawErased);
    CBdd* made = ConvertTextKind(*base, *text);
    DrawOnView(view, made != nullptr ? made : text, engine, DrawNormal);
    return made != nullptr ? 1 : 0;
}
