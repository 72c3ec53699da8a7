#include <DialogWidgets/EntitySheetPages.h>

#include "FieldExchange.h"
#include "ModelessPanel.h"

#include <DialogWidgets/CurvePages.h>
#include <DialogWidgets/EntityPropertySheet.h>
#include <DialogWidgets/GeneralPage.h>
#include <DialogWidgets/GeometryPages.h>
#include <DialogWidgets/LockPage.h>
#include <Operations/EntityDialogs.h>
#include <Shell/MessageBox.h>

#include <utility>

namespace
{
EntityPageMaker& AssociationPageMaker()
{
    static EntityPageMaker maker;
    return maker;
}

// The page of one kind, with what that kind holds beyond the entity, engine and view.
CEntityPage* MakePage(PropertyPage kind, const PropertySheetRequest& request)
{
    switch (kind)
    {
    case PropertyPage::General:
    {
        auto* page = new CPropGen;
        page->SetDatabase(request.documentBase);
        return page;
    }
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
    for (PropertyPage kind : request.pages)
    {
        CEntityPage* page = MakePage(kind, request);
        if (!page)
            continue;
        page->SetEntity(request.entity);
        page->SetEngine(request.engine);
        page->SetView(request.view);
        if (IsOwnPage(kind) && request.pageCaption != 0)
            page->SetCaption(NumberedText(request.pageCaption));
        sheet.AddPage(page);
    }
}

bool RunEntityPropertySheet(const PropertySheetRequest& request, CBdd*& edited)
{
    edited = request.entity;
    if (!request.entity)
        return false;
    CPropEnt sheet(QString::fromStdString(request.caption), ViewWidget(request.view));
    AddRequestedPages(sheet, request);
    sheet.SetActivePage(request.activePage);
    return sheet.DoModal() == IDOK;
}
