/*
 * Turns a property sheet request into a sheet with its pages, runs it and reports the outcome.
 * Pages are made in the order requested and given the entity, engine and view before they join the
 * sheet; a kind that yields no page is passed over. After the sheet closes, the pages are asked
 * which entity they hold, since that may no longer be the one requested.
 */
#include <DialogWidgets/EntitySheetPages.h>

#include "FieldExchange.h"
#include "ModelessPanel.h"

#include <DialogWidgets/CurvePages.h>
#include <DialogWidgets/DimensionPage.h>
#include <DialogWidgets/EntityPropertySheet.h>
#include <DialogWidgets/GeneralPage.h>
#include <DialogWidgets/GeometryPages.h>
#include <DialogWidgets/HatchPage.h>
#include <DialogWidgets/LockPage.h>
#include <DialogWidgets/PicturePage.h>
#include <DialogWidgets/SubDrawingPage.h>
#include <DialogWidgets/TextPage.h>
#include <Operations/EntityDialogs.h>
#include <Services/MessageBox.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
EntityPageMaker& AssociationPageMaker()
{
    // Created on first use, so a maker can be registered even during static initialisation. While
    // it is empty, a request for the association page yields no page.
    static EntityPageMaker maker;
    return maker;
}

template <class Page>
CEntityPage* OnBase(CSuperBase* base)
{
    auto* page = new Page;
    page->SetDatabase(base);
    return page;
}

// The page of one kind, with what that kind holds beyond the entity, engine and view.
CEntityPage* MakePage(PropertyPage kind, const PropertySheetRequest& request)
{
    // The pages are made without a parent; the sheet's tab widget takes them over when they are
    // added and deletes them with the sheet. General and dimension pages work on documentBase,
    // text and sub-drawing pages on callerBase.
    switch (kind)
    {
    case PropertyPage::General:
        return OnBase<CPropGen>(request.documentBase);
    case PropertyPage::Segment:
        return new CPropSeg;
    case PropertyPage::Arc:
        return new CPropArc;
    case PropertyPage::Ellipse:
        return new CPropEllipse;
    case PropertyPage::Bezier:
        return new CPropBezier;
    case PropertyPage::Pose:
        return new CPropPose;
    case PropertyPage::Nurbs:
        return new CPropNurb;
    case PropertyPage::Dimension:
        return OnBase<CPropCote>(request.documentBase);
    case PropertyPage::Hatch:
        return new CPropHachures;
    case PropertyPage::Text:
        return OnBase<CPropTexte>(request.callerBase);
    case PropertyPage::Picture:
        return new CPropImage;
    case PropertyPage::SubDrawing:
        return OnBase<CPropSSd>(request.callerBase);
    case PropertyPage::Vertices:
        return new CPropVerEnt;
    case PropertyPage::Associations:
        return AssociationPageMaker() ? AssociationPageMaker()() : nullptr;
    default:
        return nullptr;
    }
}

// The entity's own page: the first that is neither the general, lock nor association page.
bool IsOwnPage(PropertyPage kind)
{
    return kind != PropertyPage::General && kind != PropertyPage::Vertices && kind != PropertyPage::Associations;
}
} // namespace

void SetAssociationPageMaker(EntityPageMaker maker) { AssociationPageMaker() = std::move(maker); }

void AddRequestedPages(CPropEnt& sheet, const PropertySheetRequest& request)
{
    std::vector<CEntityPage*> pages;
    CPropTexte* textPage = nullptr;
    for (PropertyPage kind : request.pages)
    {
        CEntityPage* page = MakePage(kind, request);
        if (!page)
            continue;
        page->SetEntity(request.entity);
        page->SetEngine(request.engine);
        page->SetView(request.view);
        // A caption number of 0 keeps the page's own caption. The caption must be set before
        // AddPage, which copies it to the tab.
        if (IsOwnPage(kind) && request.pageCaption != 0)
            page->SetCaption(NumberedText(request.pageCaption));
        sheet.AddPage(page);
        pages.push_back(page);
        if (kind == PropertyPage::Text)
            textPage = static_cast<CPropTexte*>(page);
    }
    if (!textPage)
        return;
    // Done after the loop so that pages added behind the text page are included too. The text page
    // itself is taken out, because it must not be its own sibling.
    pages.erase(std::remove(pages.begin(), pages.end(), static_cast<CEntityPage*>(textPage)), pages.end());
    textPage->SetSiblings(pages);
}

bool RunEntityPropertySheet(const PropertySheetRequest& request, CBdd*& edited)
{
    // Set before the check, so the caller gets a defined value on failure too. It changes later
    // only if a page holds another entity; if several do, the last in tab order decides.
    edited = request.entity;
    if (!request.entity)
        return false;
    CPropEnt sheet(QString::fromStdString(request.caption), ViewWidget(request.view));
    AddRequestedPages(sheet, request);
    sheet.SetActivePage(request.activePage);
    // Applied, then cancelled, the drawing changed all the same: the caller saves its undo state.
    const bool ok = sheet.DoModal() == IDOK || sheet.HasApplied();
    // The text page may have replaced its text; the pages then name the new one.
    for (int32_t i = 0; i < sheet.GetPageCount(); ++i)
        if (CBdd* held = sheet.GetPage(i)->GetEntity(); held && held != request.entity)
            edited = held;
    return ok;
}
