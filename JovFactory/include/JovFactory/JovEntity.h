#pragma once

namespace JovEntities
{
class JovFactory;
class JovFactoryBase;
class JovLayer;

// Root of everything a design holds in its entity list. Entities never own one another:
// the factory owns 2D entities, blocks and shapes, assemblies hold solids and dimensions.
class JovEntity
{
public:
    // The value of GetCode for each concrete kind; stored files and filters switch on it.
    enum enuCode : int
    {
        CODE_SEGMENT = 0,
        CODE_ARC = 1,
        CODE_NURBS = 3,
        CODE_SOLID = 4,
        CODE_SHAPE_FOLDABLE = 6,
        CODE_SHAPE_TESSELLATED = 7,
        CODE_SHAPE_ASSET = 8,
        CODE_SHAPE_REVOLUTION = 9,
        CODE_SHAPE_EXTRUSION = 10,
        CODE_BITMAP = 11,
        CODE_SHAPE_REPETITION = 12,
        CODE_SHAPE_COMPOSITE = 13,
        CODE_SHAPE_ASSEMBLY = 14,
        CODE_BLOCK = 15,
        CODE_BLOCK_REF = 16,
        CODE_DIMENSION = 17
    };

    JovEntity(const unsigned int& id, JovFactoryBase* factory);
    virtual ~JovEntity() = default;
    // Copies every field, id and factory included.
    JovEntity& operator=(const JovEntity& other) = default;

    // A copy owned by target, not yet in its list; null for kinds that are never cloned.
    virtual JovEntity* Clone(JovFactory* target) const = 0;
    virtual enuCode GetCode() const = 0;
    virtual bool Is2D() const = 0;
    virtual bool Is3D() const = 0;
    virtual bool IsType() const = 0;
    virtual bool IsNamed() const;
    // Soft removal: tells factory (which still sees the old flag), then stores the flag.
    virtual void SetDeleted(JovFactoryBase* factory, const bool& deleted);
    virtual const bool& IsDeleted() const;
    virtual void SetModified(const bool& modified) const;
    virtual void SetSelected(const bool& selected);

    const unsigned int& GetId() const { return _id; }
    const JovLayer* GetLayer() const { return _pLayer; }
    const bool& IsModified() const { return _modified; }
    const bool& IsSelected() const { return _selected; }
    // Rebuilds the cached drawing data when the entity was modified since the last time.
    void Compute() const;

protected:
    virtual void EvaluateDrawingPoints() const = 0;

    const JovLayer* _pLayer;
    JovFactoryBase* _pFactory;

private:
    JovEntity(const JovEntity&) = delete;

    unsigned int _id;
    bool _deleted;
    mutable bool _modified;
    bool _selected;
};
} // namespace JovEntities
