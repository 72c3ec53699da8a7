#pragma once

#include <JovBasics/JovKernel.h>
#include <JovBasics/_3dmath/unitquaternion.h>

#include <vector>

namespace JovEntities
{
class JovAssembly;
class JovFactory;
class JovPositionLink;
class JovSolid;
} // namespace JovEntities

class CDlgEditSolidParent;

// A page of the solid editor: it shows the solid's position at a step and reads back what the
// user changed. The host sets its pointer when it registers the page.
class CDlgEditSolidChild
{
public:
    virtual ~CDlgEditSolidChild() = default;
    // Copies what the page shows for step into position; false when it has nothing for it.
    virtual bool ReadStepPosition(int step, JovEntities::JovPositionLink& position) = 0;
    // Shows the position of step; a page does nothing when it is the source itself.
    virtual void ShowStepPosition(int step, const JovEntities::JovPositionLink& position, bool previousLinked,
                                  CDlgEditSolidChild* source) = 0;
    virtual void ShowSolidSize(const Bbox_3& box) = 0;
    virtual void OnHostStepChanged(int step, CDlgEditSolidChild* source) = 0;
    // Rebuilds the page for count steps of solid (null: empty rows).
    virtual void SetStepCount(int count, JovEntities::JovSolid* solid) = 0;
    // A foldable shape shows its fold percentage, a rigid one does not.
    virtual void SetFoldable(bool foldable) = 0;

    CDlgEditSolidParent* GetHost() const { return m_host; }

private:
    friend class CDlgEditSolidParent;
    CDlgEditSolidParent* m_host = nullptr;
};

// The host of the solid editor (the player form beside the assembly view): it holds the solid
// and the current step and moves every edit between its pages and the solid. Neither the solid,
// the pages nor the view are owned. Every operation that touches the model logs what the model
// throws and goes on.
class CDlgEditSolidParent
{
public:
    // The host part: the protocol's step change, then whatever the host keeps in line (control:
    // the id of the control that asked, -1 none).
    virtual void SetCurrentStep(int step, CDlgEditSolidChild* source, int control) = 0;
    int GetCurrentStep() const { return m_currentStep; }
    // Shows the solid in the pages, or hides them for null.
    virtual void SetSolid(JovEntities::JovSolid* solid) = 0;
    // In the current solid's assembly (nothing without one); the step given is returned.
    virtual int InsertStepBefore(int step);
    virtual int InsertStepAfter(int step);
    virtual void RemoveStep(int step);
    virtual void RefreshView() {}
    // The current solid's box under the view's strategy; empty (+inf, -inf) without one.
    virtual Bbox_3 GetSolidBoundingBox() const;
    // The factory of the document the host's view shows; null without one.
    virtual JovEntities::JovFactory* GetFactory() { return nullptr; }
    virtual const JovEntities::JovFactory* GetFactory() const { return nullptr; }

    JovEntities::JovSolid* GetCurrentSolid() const { return m_solid; }
    void SaveSolidPosition(int step, const JovEntities::JovPositionLink& link);
    // Commits the source page's edit of step into the solid and shows it in every other page.
    void ChangeSolidPosition(int step, CDlgEditSolidChild* source);
    // Copies the position of one step into another.
    void ChangeSolidPosition(int fromStep, int toStep);
    // Edits the rotation of step in the quaternion dialog.
    void EditSolidPosition(int step, CDlgEditSolidChild* source);
    // The protocol's step change: an edit of the source page at the old step is kept first.
    void SetCurrentStep(int step, CDlgEditSolidChild* source);
    // Every page refilled from the solid.
    void UpdateAllSteps();
    void RegisterPage(CDlgEditSolidChild* page);
    const std::vector<CDlgEditSolidChild*>& GetPages() const { return m_pages; }
    // For a step above 0: the position before it is linked within the factory.
    bool IsPreviousStepLinked(int step) const;

    // The empty box: minimum +infinity, maximum -infinity.
    static Bbox_3 EmptyBox();

protected:
    ~CDlgEditSolidParent() = default;
    void StoreSolid(JovEntities::JovSolid* solid) { m_solid = solid; }
    // Runs the quaternion dialog; false on Cancel.
    virtual bool EditQuaternion(_3dmath::unitquaternion& quaternion);

private:
    JovEntities::JovAssembly* CurrentAssembly();
    void ShowInPages(int step, const JovEntities::JovPositionLink& link, CDlgEditSolidChild* skip,
                     CDlgEditSolidChild* source);

    std::vector<CDlgEditSolidChild*> m_pages;
    JovEntities::JovSolid* m_solid = nullptr;
    int m_currentStep = 0;
};
