#pragma once

// The sample carton's foldable board, for the tests of the shape view and of its states.

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovFactory.h>
#include <JovFactory/JovShapeFoldable.h>

#include <SampleCarton/CartonSample.h>

#include <gtest/gtest.h>

#include <memory>

class CartonBoard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const bool installed = (CJov3DDoc::InstallProcessServices(), true);
        (void)installed;
        design = SampleCarton::CartonSample::BuildDocument();
        board = SampleCarton::CartonSample::Board(*design);
        ASSERT_NE(board, nullptr);
    }

    std::unique_ptr<JovEntities::JovFactory> design;
    JovEntities::JovShapeFoldable* board = nullptr;
};
