#pragma once

#include <Operations/EntityDialogs.h>

#include <cstdint>

class CBdd;
class CEG;
class CSuperBase;
class CWnd;

// The entity under a device point of the view: designated (the right button before the context
// menu) or edited in the property sheet (the double click). Both pick once at the point in the
// current base with the current selection's aperture and list option and its validation; when
// several entities lie there, each is shown highlighted in turn and confirmed or refused.

// What the property sheet shows for an entity, by its type code.
enum class EntityDialogKind
{
    None,         // not edited here
    Sheet,        // the property sheet with the request's pages
    BoardFormat,  // the format dialog in board mode, no sheet
    WoodFormat,   // the format dialog in wood mode, no sheet
    RegisterMark, // the register-mark dialog, no sheet
};

// The dialog for entity, and for a sheet its pages, the active one, and its own page's template
// and caption, filled into request (view, engine and bases are left to the caller).
EntityDialogKind PlanEntityDialog(const CBdd& entity, PropertySheetRequest& request);

// Every entity found at (x, y) that is accepted (each one confirmed when several were found)
// stays highlighted: 1 when at least one was, else 0.
int32_t DesigneEntite(CWnd* view, CEG* engine, int32_t ignored, int32_t x, int32_t y);

// The first entity found at (x, y) that PlanEntityDialog edits and that is accepted opens its
// sheet or dialog through the installed entity dialogs (the caption "Propriétés Entités"), the
// pages given base where they take the caller's; then the entity (the text page's replacement
// when it made one) is redrawn. 1 when closed with OK, else 0; 0 after the trace line for a
// missing view, engine or current base.
int32_t ModifEntite(CWnd* view, CEG* engine, CSuperBase* base, int32_t x, int32_t y);
