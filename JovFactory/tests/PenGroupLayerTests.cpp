#include <JovFactory/JovGroup.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovPen.h>

#include <gtest/gtest.h>

using JovEntities::JovGroup;
using JovEntities::JovLayer;
using JovEntities::JovPen;

TEST(JovPen, ColourAndCodeFollowTheCodeArgument)
{
    struct Case
    {
        unsigned int code;
        unsigned char storedCode;
        unsigned int colour;
    };
    const Case cases[] = {{1, 1, 0x0000FF}, {6, 6, 0xFF0000},     {3, 3, 0x00FF00},     {0, 0, 0x00FF00},
                          {7, 7, 0x00FF00}, {0x106, 6, 0xFF0000}, {0x101, 1, 0x0000FF}, {255, 255, 0x00FF00}};
    for (const Case& c : cases)
    {
        const JovPen pen(9, c.code, "p");
        EXPECT_EQ(pen.GetCode(), c.storedCode) << c.code;
        EXPECT_EQ(pen.GetColor(), c.colour) << c.code;
    }
    JovPen copy(1, 2, "a");
    copy = JovPen(2, JovPen::PENFOLD, "Crease");
    EXPECT_EQ(copy.GetName(), "Crease");
    EXPECT_EQ(copy.GetColor(), 0xFF0000u);
}

TEST(JovGroupAndLayer, IdsKeepTheirRangeAndSurviveRenaming)
{
    JovGroup group(static_cast<char>(-56), "g");
    EXPECT_EQ(static_cast<int>(static_cast<signed char>(group.GetId())), -56);
    group.SetName("renamed");
    EXPECT_EQ(group.GetName(), "renamed");
    EXPECT_EQ(static_cast<signed char>(group.GetId()), -56);

    JovLayer layer(255, "l");
    layer.SetName(layer.GetName());
    EXPECT_EQ(layer.GetName(), "l");
    EXPECT_EQ(layer.GetId(), 255);
}
