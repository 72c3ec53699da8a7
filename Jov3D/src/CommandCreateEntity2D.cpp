/*
 * Adds one new segment, arc or circle to the drawing, and takes it out and puts it back on undo
 * and redo. The base command holds the pen, group, layer and life cycle; a derived one only
 * supplies the geometry through Create. The entity is built on the first Execute, and from then on
 * the same object moves in and out through _created.
 */
#include <Jov3D/CommandCreateEntity2D.h>

#include <JovFactory/JovArc.h>
#include <JovFactory/JovFactoryBase.h>
#include <JovFactory/JovSegment.h>

namespace UNDO
{
CommandCreateEntity2D::CommandCreateEntity2D(const int& id, JovEntities::JovFactoryBase* factory,
                                             const unsigned char& penCode, const JovEntities::JovGroup* group,
                                             const JovEntities::JovLayer* layer)
    : Command(id, factory), _penCode(penCode), _pGroup(group), _pLayer(layer), _pEntity(nullptr), _created(factory)
{
}

// An entity that is out of the drawing at this point is deleted by the destructor of _created; one
// that is in the drawing stays with the factory.
CommandCreateEntity2D::~CommandCreateEntity2D() = default;

bool CommandCreateEntity2D::Execute()
{
    try
    {
        // Redo brings back the same object, so pointers to it held by later commands remain good.
        if (_created.IsOut())
            return _created.Restore();
        // Already in the drawing: a second entity would be one no undo takes back.
        if (_pEntity != nullptr)
            return false;
        JovEntities::JovEntity2D* entity = Create();
        // Registered as soon as it exists, since TakeOut and Restore work on what _created lists.
        _created.Add(entity);
        _pEntity = entity;
        entity->SetLayer(_pLayer);
        return true;
    }
    catch (...)
    {
        return false;
    }
}

bool CommandCreateEntity2D::Unexecute()
{
    try
    {
        // False before the first Execute, and also when the entity is already out, so undo cannot
        // run twice in a row.
        return _pEntity != nullptr && _created.TakeOut();
    }
    catch (...)
    {
        return false;
    }
}

CommandCreateSegment::CommandCreateSegment(const int& id, JovEntities::JovFactoryBase* factory,
                                           const unsigned char& penCode, const JovEntities::JovGroup* group,
                                           const JovEntities::JovLayer* layer, const Point_2& p0, const Point_2& p1)
    : CommandCreateEntity2D(id, factory, penCode, group, layer), _p0(p0), _p1(p1)
{
}

JovEntities::JovEntity2D* CommandCreateSegment::Create()
{
    return _pFactory->CreateNewSegment(_penCode, _pGroup, _p0, _p1);
}

// The angles are in degrees, the unit in which the circle below asks the same factory method for a
// full turn.
CommandCreateArc::CommandCreateArc(const int& id, JovEntities::JovFactoryBase* factory, const unsigned char& penCode,
                                   const JovEntities::JovGroup* group, const JovEntities::JovLayer* layer,
                                   const Point_2& center, const double& radius, const double& angle0,
                                   const double& angle1)
    : CommandCreateEntity2D(id, factory, penCode, group, layer), _center(center), _radius(radius), _angle0(angle0),
      _angle1(angle1)
{
}

JovEntities::JovEntity2D* CommandCreateArc::Create()
{
    return _pFactory->CreateNewArc(_penCode, _pGroup, _center, _radius, _angle0, _angle1);
}

CommandCreateCircle::CommandCreateCircle(const int& id, JovEntities::JovFactoryBase* factory,
                                         const unsigned char& penCode, const JovEntities::JovGroup* group,
                                         const JovEntities::JovLayer* layer, const Point_2& center,
                                         const double& radius)
    : CommandCreateEntity2D(id, factory, penCode, group, layer), _center(center), _radius(radius)
{
}

// There is no circle entity of its own: a circle is an arc from 0 to 360 degrees.
JovEntities::JovEntity2D* CommandCreateCircle::Create()
{
    return _pFactory->CreateNewArc(_penCode, _pGroup, _center, _radius, 0.0, 360.0);
}
} // namespace UNDO
