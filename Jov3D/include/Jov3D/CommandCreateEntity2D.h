#pragma once

#include <Jov3D/Command.h>
#include <Jov3D/CreatedEntities.h>

#include <JovBasics/JovKernel.h>

namespace JovEntities
{
class JovEntity2D;
class JovGroup;
class JovLayer;
} // namespace JovEntities

namespace UNDO
{
// Creates one 2D entity with a pen code, a group and a layer. Undo takes the entity out of the
// factory and keeps it; redo puts the same object back, so later commands that refer to it still
// act on the drawing. A command destroyed while undone destroys the entity it holds.
class CommandCreateEntity2D : public Command
{
public:
    CommandCreateEntity2D(const int& id, JovEntities::JovFactoryBase* factory, const unsigned char& penCode,
                          const JovEntities::JovGroup* group, const JovEntities::JovLayer* layer);
    ~CommandCreateEntity2D() override;

    // Any exception gives false.
    bool Execute() override;
    bool Unexecute() override;

    // Null before the first Execute.
    JovEntities::JovEntity2D* GetEntity() const { return _pEntity; }

protected:
    // Makes the entity in the factory (which owns it).
    virtual JovEntities::JovEntity2D* Create() = 0;

    unsigned char _penCode;
    const JovEntities::JovGroup* _pGroup;
    const JovEntities::JovLayer* _pLayer;
    JovEntities::JovEntity2D* _pEntity;

private:
    // While undone the entity is out of the factory and belongs to the command.
    CreatedEntities _created;
};

class CommandCreateSegment : public CommandCreateEntity2D
{
public:
    CommandCreateSegment(const int& id, JovEntities::JovFactoryBase* factory, const unsigned char& penCode,
                         const JovEntities::JovGroup* group, const JovEntities::JovLayer* layer, const Point_2& p0,
                         const Point_2& p1);
    std::string GetName() const override { return "Create segment"; }

protected:
    JovEntities::JovEntity2D* Create() override;

private:
    Point_2 _p0;
    Point_2 _p1;
};

// Angles in degrees.
class CommandCreateArc : public CommandCreateEntity2D
{
public:
    CommandCreateArc(const int& id, JovEntities::JovFactoryBase* factory, const unsigned char& penCode,
                     const JovEntities::JovGroup* group, const JovEntities::JovLayer* layer, const Point_2& center,
                     const double& radius, const double& angle0, const double& angle1);
    std::string GetName() const override { return "Create arc"; }

protected:
    JovEntities::JovEntity2D* Create() override;

private:
    Point_2 _center;
    double _radius;
    double _angle0;
    double _angle1;
};

// An arc from 0 to 360 degrees.
class CommandCreateCircle : public CommandCreateEntity2D
{
public:
    CommandCreateCircle(const int& id, JovEntities::JovFactoryBase* factory, const unsigned char& penCode,
                        const JovEntities::JovGroup* group, const JovEntities::JovLayer* layer, const Point_2& center,
                        const double& radius);
    std::string GetName() const override { return "Create circle"; }

protected:
    JovEntities::JovEntity2D* Create() override;

private:
    Point_2 _center;
    double _radius;
};
} // namespace UNDO
