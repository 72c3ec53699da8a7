#pragma once

#include <functional>

class CBdd;
class CEntityPage;
class CPropEnt;
struct PropertySheetRequest;

// The pages of a property sheet request added to sheet, in the request's order: each given the
// entity, the engine and the view, the general page the document's base, the text and
// sub-drawing pages the caller's base, the text page its sibling pages; the entity's own page
// takes the request's caption. A page the program has none of is left out.
void AddRequestedPages(CPropEnt& sheet, const PropertySheetRequest& request);

// The sheet of request run modally over the view: true when closed with OK, or cancelled after an
// Apply (the drawing changed all the same). edited leaves as the
// entity the text page holds (it may have replaced its text), else as the request's entity.
bool RunEntityPropertySheet(const PropertySheetRequest& request, CBdd*& edited);

// The association page comes from the one who builds it; without a maker the sheets go without it.
using EntityPageMaker = std::function<CEntityPage*()>;
void SetAssociationPageMaker(EntityPageMaker maker);
