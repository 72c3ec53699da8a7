/*
 * Runs a one-shot command that turns a chosen group of the drawing into an extruded 3D shape.
 * Initialize does all the work in one call: it shows a modal dialog, hands the entered values to a
 * builder, sends that builder through the document's factory as a visitor over the chosen group,
 * and opens a view of the result. Whether the job succeeds, throws or is cancelled in the dialog,
 * the groups are shown again and the state quits.
 */
#include <Jov3DFrames/JovStateCreateExtrusionShape2D.h>

#include "ShapeStateSupport.h"

#include <Jov3DWidgets/DlgCreateExtrudedShape.h>

#include <Jov3DViews/Jov2DView.h>

#include <Jov3D/DefaultMaterial.h>
#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovNameValidator.h>
#include <JovFactory/JovShapeExtrusion.h>
#include <JovTools/JovVisitorExtrusionShapeBuilder.h>

#include <Journal/CGlobalLog.h>

#include <QDialog>

#include <exception>

namespace
{
const char* const kSource = "JovStateCreateExtrusionShape2D";
const char* const kFunction = "JovStateCreateExtrusionShape2D::Initialize";
} // namespace

void JovStateCreateExtrusionShape2D::Initialize(JovTools::JovStateManager* manager)
{
    JovStateDefault2D::Initialize(manager);
    if (CJov3DDoc* document = ShapeStates::DocumentOf(manager))
    {
        // The dialog gets the group list and the validator by address, so both must stay alive
        // until exec returns.
        const std::vector<const JovEntities::JovGroup*> groups = ShapeStates::ListGroups(*document);
        JovEntities::JovNameValidator validator(&document->GetFactory(), nullptr);
        CDlgCreateExtrudedShape dialog(manager, this, ShapeStates::ViewOf(manager));
        dialog.m_groups = &groups;
        dialog.m_extrusionLength = 100.0;
        dialog.m_typeName = _name;
        dialog.m_nameValidator = &validator;
        if (dialog.exec() == QDialog::Accepted)
            try
            {
                JovTools::JovVisitorExtrusionShapeBuilder builder;
                // The settings have to be in the builder before ProcessVisitor runs it; the shape
                // is read from it only afterwards.
                builder.SetShapeName(dialog.m_typeName);
                builder.SetLength(dialog.m_extrusionLength);
                builder.SetExtremitiesClosed(dialog.m_closeExtremities != 0);
                builder.SetDefaultMaterial(DefaultMaterialOr("Extrusion", JovEntities::JovMaterial::JADE));
                ShapeStates::JobProgress progress(builder);
                document->GetFactory().ProcessVisitor(&builder, ShapeStates::GroupFilter(dialog.m_chosenGroup));
                // An aborted job made no shape; nothing opens then.
                if (!progress.IsCancelled() && builder.EndedSuccessfully())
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
