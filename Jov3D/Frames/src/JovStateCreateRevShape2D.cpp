/*
 * Runs a one-shot command that makes a shape of revolution from a chosen group of the drawing.
 * Initialize asks for the group and a name in a modal dialog, runs a builder over that group as a
 * visitor of the document's factory, and opens a view of the builder's shape. An exception while
 * building is logged and goes no further, so the groups are shown again and the state quits in
 * that case too.
 */
#include <Jov3DFrames/JovStateCreateRevShape2D.h>

#include "ShapeStateSupport.h"

#include <Jov3DWidgets/DlgSelectGroup.h>

#include <Jov3DViews/Jov2DView.h>

#include <Jov3D/DefaultMaterial.h>
#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovNameValidator.h>
#include <JovTools/JovVisitorRevShapeBuilder.h>

#include <Journal/CGlobalLog.h>

#include <QDialog>

#include <exception>

namespace
{
const char* const kSource = "JovStateCreateRevShape2D";
const char* const kFunction = "JovStateCreateRevShape2D::Initialize";
} // namespace

void JovStateCreateRevShape2D::Initialize(JovTools::JovStateManager* manager)
{
    JovStateDefault2D::Initialize(manager);
    if (CJov3DDoc* document = ShapeStates::DocumentOf(manager))
    {
        const std::vector<const JovEntities::JovGroup*> groups = ShapeStates::ListGroups(*document);
        JovEntities::JovNameValidator validator(&document->GetFactory(), nullptr);
        CDlgSelectGroup dialog(manager, this, ShapeStates::ViewOf(manager));
        // The group dialog is shared with the foldable command, which turns these options on.
        dialog.m_showOptions = false;
        dialog.m_groups = &groups;
        dialog.m_partName = _name;
        dialog.m_nameValidator = &validator;
        if (dialog.exec() == QDialog::Accepted)
            try
            {
                JovTools::JovVisitorRevShapeBuilder builder;
                builder.SetShapeName(dialog.m_partName);
                builder.SetDefaultMaterial(DefaultMaterialOr("Revolution", JovEntities::JovMaterial::JADE));
                // The builder makes its shape while the factory passes it the group's entities, so
                // name and material are set before and GetShape is called after.
                document->GetFactory().ProcessVisitor(&builder, ShapeStates::GroupFilter(dialog.m_chosenGroup));
                document->ShowShapeView(builder.GetShape());
            }
            catch (const std::exception& e)
            {
                JOV_LOG(nsCLog::ERROR, kFunction, std::string("Exception (") + kSource + ") : " + e.what());
            }
            catch (...)
            {
                JOV_LOG(nsCLog::ERROR, kFunction, std::string("Unknown exception (") + kSource + ")");
            }
    }
    ShapeStates::ShowAllGroups(this, manager);
    Quit(manager);
}
