#pragma once

#include <Jov3DFrames/FormViewFoldSteps.h>

#include <Jov3DViews/Jov3DViewShape.h>

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovMFCUtilities/JovImageStoreGdiplus.h>

#include <SampleCarton/CartonSample.h>

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

// The sample carton's board in its view, with the fold-steps form beside it, shown: the form
// hosts the board's six pages.
struct BoardForm
{
    // Fatal failures end the caller's set-up (ASSERT_NO_FATAL_FAILURE).
    void ShowBoard()
    {
        design = SampleCarton::CartonSample::BuildDocument();
        board = SampleCarton::CartonSample::Board(*design);
        ASSERT_NE(board, nullptr);
        // The board's pictures go to its own design, as a document's do.
        if (design->GetImageStore() == nullptr)
            design->SetImageStore(new JovImageStoreGdiplus());
        view.SetForm(&form);
        form.SetView(&view);
        form.GetPropertySheet()->SetShapeView(&view);
        view.resize(200, 200);
        view.OnInitialUpdate();
        view.SetShape(board);
        form.show();
        QApplication::processEvents();
        ASSERT_EQ(form.GetPropertySheet()->count(), 6);
    }
    ~BoardForm() { view.SetForm(nullptr); }

    std::unique_ptr<JovEntities::JovFactory> design;
    JovEntities::JovShapeFoldable* board = nullptr;
    CJov3DDoc document;
    CJov3DViewShape view{&document};
    CFormViewFoldSteps form;
};
