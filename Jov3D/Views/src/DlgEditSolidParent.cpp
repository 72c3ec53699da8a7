/*
 * Keeps a set of dialog pages in step with the position a solid has at each animation step. A page
 * reports a change, the host reads the link from it, stores it in the solid and shows it to the
 * other pages. All of them share m_solid, m_pages and m_currentStep, and without a solid or with a
 * negative step the edits do nothing. Changes to the assembly's list of steps end in
 * UpdateAllSteps, which fills each page afresh.
 */
#include <Jov3DViews/DlgEditSolidParent.h>

#include <Jov3DWidgets/DlgEditSolidRotations.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovShape.h>
#include <JovFactory/JovSolid.h>

#include <Jov3D/LoggedCall.h>

#include <limits>

// An inside-out box, the neutral start for growing a box: taking in x = 3 gives min(inf, 3) = 3
// and max(-inf, 3) = 3. Whoever receives it must expect a minimum above the maximum.
Bbox_3 CDlgEditSolidParent::EmptyBox()
{
    const double inf = std::numeric_limits<double>::infinity();
    return Bbox_3(inf, inf, inf, -inf, -inf, -inf);
}

Bbox_3 CDlgEditSolidParent::GetSolidBoundingBox() const { return EmptyBox(); }

// Looked up by id at each call, so no assembly pointer is kept that could outlive its assembly.
// Null without a solid or a factory.
JovEntities::JovAssembly* CDlgEditSolidParent::CurrentAssembly()
{
    JovEntities::JovFactory* factory = GetFactory();
    if (m_solid == nullptr || factory == nullptr)
        return nullptr;
    return factory->GetAssemblyById(m_solid->GetAssemblyId());
}

// The caller's step comes back unchanged, whether or not a step was inserted.
int CDlgEditSolidParent::InsertStepBefore(int step)
{
    JovEntities::JovAssembly* assembly = CurrentAssembly();
    if (assembly == nullptr || step < 0)
        return step;
    assembly->InsertStepBefore(static_cast<unsigned>(step));
    // The insertion changes the step count, so the pages need the new count and all positions
    // again.
    UpdateAllSteps();
    return step;
}

int CDlgEditSolidParent::InsertStepAfter(int step)
{
    JovEntities::JovAssembly* assembly = CurrentAssembly();
    if (assembly == nullptr || step < 0)
        return step;
    assembly->InsertStepAfter(static_cast<unsigned>(step));
    UpdateAllSteps();
    return step;
}

// Takes the step out of the whole assembly, not just out of the solid being edited.
void CDlgEditSolidParent::RemoveStep(int step)
{
    JovEntities::JovAssembly* assembly = CurrentAssembly();
    if (assembly == nullptr || step < 0)
        return;
    assembly->RemoveStep(static_cast<unsigned>(step));
    UpdateAllSteps();
}

// Step 0 has no predecessor and is never linked this way; step 3 looks at the position stored for
// step 2.
bool CDlgEditSolidParent::IsPreviousStepLinked(int step) const
{
    if (m_solid == nullptr || step <= 0)
        return false;
    // The factory's own check: a link to a solid that is gone counts as none.
    auto* factory = const_cast<CDlgEditSolidParent*>(this)->GetFactory();
    return m_solid->GetPosition(static_cast<unsigned>(step - 1)).Linked(factory);
}

// The page is kept as a plain pointer and gets a pointer back to this host. Duplicates are not
// filtered, so a page registered twice is updated twice.
void CDlgEditSolidParent::RegisterPage(CDlgEditSolidChild* page)
{
    if (page == nullptr)
        return;
    m_pages.push_back(page);
    page->m_host = this;
}

// Only stores the link. Showing it in the pages and repainting are left to the caller.
void CDlgEditSolidParent::SaveSolidPosition(int step, const JovEntities::JovPositionLink& link)
{
    if (m_solid == nullptr || step < 0)
        return;
    LoggedCall("CDlgEditSolidParent::SaveSolidPosition",
               [&] { m_solid->SetPosition(static_cast<unsigned>(step), link); });
}

// The skipped page gets no position, because it is the one the value was just read from, but it
// does get the size. The source is only passed on, so that pages can tell where the change began.
void CDlgEditSolidParent::ShowInPages(int step, const JovEntities::JovPositionLink& link, CDlgEditSolidChild* skip,
                                      CDlgEditSolidChild* source)
{
    const bool previousLinked = IsPreviousStepLinked(step);
    for (CDlgEditSolidChild* page : m_pages)
        if (page != skip)
            page->ShowStepPosition(step, link, previousLinked, source);
    const Bbox_3 box = GetSolidBoundingBox();
    for (CDlgEditSolidChild* page : m_pages)
        page->ShowSolidSize(box);
}

// Without a source, or when the source has nothing to read, nothing is stored, yet the pages still
// show the position.
void CDlgEditSolidParent::ChangeSolidPosition(int step, CDlgEditSolidChild* source)
{
    if (m_solid == nullptr || step < 0)
        return;
    LoggedCall("CDlgEditSolidParent::ChangeSolidPosition", [&] {
        // The page starts from the stored link, so whatever it leaves alone keeps its value.
        JovEntities::JovPositionLink link = m_solid->GetPosition(static_cast<unsigned>(step));
        if (source != nullptr && source->ReadStepPosition(step, link))
            SaveSolidPosition(step, link);
        ShowInPages(step, link, source, source);
    });
    RefreshView();
}

// Copies the position of one step to another. No page is skipped, as the value comes from the
// solid and not from a page.
void CDlgEditSolidParent::ChangeSolidPosition(int fromStep, int toStep)
{
    if (m_solid == nullptr || fromStep < 0 || toStep < 0)
        return;
    LoggedCall("CDlgEditSolidParent::ChangeSolidPosition", [&] {
        const JovEntities::JovPositionLink link = m_solid->GetPosition(static_cast<unsigned>(fromStep));
        SaveSolidPosition(toStep, link);
        ShowInPages(toStep, link, nullptr, nullptr);
    });
    RefreshView();
}

// The caller's quaternion changes only when the dialog is accepted, so a cancelled edit leaves it
// as it was.
bool CDlgEditSolidParent::EditQuaternion(_3dmath::unitquaternion& quaternion)
{
    CDlgEditSolidRotations dialog;
    dialog.SetQuaternion(quaternion);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    quaternion = dialog.GetQuaternion();
    return true;
}

// Cancelling leaves the lambda before anything is stored, shown or repainted.
void CDlgEditSolidParent::EditSolidPosition(int step, CDlgEditSolidChild* source)
{
    if (m_solid == nullptr || step < 0)
        return;
    LoggedCall("CDlgEditSolidParent::EditSolidPosition", [&] {
        JovEntities::JovPositionLink link = m_solid->GetPosition(static_cast<unsigned>(step));
        _3dmath::unitquaternion quaternion = link.Quaternion();
        if (!EditQuaternion(quaternion))
            return;
        link.Quaternion() = quaternion;
        SaveSolidPosition(step, link);
        // The new rotation came from the dialog, so the source page has to be shown it like the
        // rest: no page is skipped.
        ShowInPages(step, link, nullptr, source);
        RefreshView();
    });
}

void CDlgEditSolidParent::SetCurrentStep(int step, CDlgEditSolidChild* source)
{
    LoggedCall("CDlgEditSolidParent::SetCurrentStep", [&] {
        // An edit made in the source page survives the move to another step.
        if (m_solid != nullptr && source != nullptr && m_currentStep >= 0)
        {
            // m_currentStep must still be the old step here, because the page's contents belong to
            // that one; setting the new step first would store them under the wrong step.
            JovEntities::JovPositionLink link = m_solid->GetPosition(static_cast<unsigned>(m_currentStep));
            if (source->ReadStepPosition(m_currentStep, link))
                SaveSolidPosition(m_currentStep, link);
        }
        m_currentStep = step;
        // With no solid or no valid step there is no position to show, but the pages still hear of
        // the change.
        if (m_solid == nullptr || step < 0)
        {
            for (CDlgEditSolidChild* page : m_pages)
                page->OnHostStepChanged(step, source);
            // Leaves only the lambda; the repaint below is outside it.
            return;
        }
        const JovEntities::JovPositionLink link = m_solid->GetPosition(static_cast<unsigned>(step));
        const bool previousLinked = IsPreviousStepLinked(step);
        const Bbox_3 box = GetSolidBoundingBox();
        for (CDlgEditSolidChild* page : m_pages)
        {
            // Each page learns of the new step before it gets that step's position and size.
            page->OnHostStepChanged(step, source);
            page->ShowStepPosition(step, link, previousLinked, nullptr);
            page->ShowSolidSize(box);
        }
    });
    RefreshView();
}

// Gives each page the fold setting, the step count and then the position of each step. Without an
// assembly the count is 0 and no position is sent.
void CDlgEditSolidParent::UpdateAllSteps()
{
    if (m_solid == nullptr)
        return;
    LoggedCall("CDlgEditSolidParent::UpdateAllSteps", [&] {
        JovEntities::JovFactory* factory = GetFactory();
        const JovEntities::JovAssembly* assembly =
            factory != nullptr ? factory->GetAssemblyById(m_solid->GetAssemblyId()) : nullptr;
        const int count = assembly != nullptr ? static_cast<int>(assembly->GetNoAnimationSteps()) : 0;
        const bool foldable = m_solid->GetShape() != nullptr && m_solid->GetShape()->IsFoldable();
        for (CDlgEditSolidChild* page : m_pages)
        {
            page->SetFoldable(foldable);
            // The count goes before the positions, so that a page can make room for the steps it
            // is about to be shown.
            page->SetStepCount(count, m_solid);
            for (int i = 0; i < count; ++i)
                page->ShowStepPosition(i, m_solid->GetPosition(static_cast<unsigned>(i)), IsPreviousStepLinked(i),
                                       nullptr);
        }
    });
}
