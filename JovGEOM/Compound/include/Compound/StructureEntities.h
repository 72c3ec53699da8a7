#pragma once

#include <Database/CBdd.h>
#include <Database/CListNoeud.h>

#include <cstdint>
#include <string>

// The entities of a structure-analysis model: a name, a list of named 3D nodes shown as the
// chain through them (projected by the view matrix) and, by class, a closure code or a type
// name. They have no position, angle or radius of their own.
class CBddStructureChain : public CBdd
{
public:
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    CListNoeud& GetNodes() { return m_nodes; }
    const CListNoeud& GetNodes() const { return m_nodes; }
    void SetNodes(const CListNoeud& nodes);
    void SetNode(const CNoeud& node);
    virtual bool IsClosed() const = 0;

    int32_t Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection) override;
    void UpdateExtents(CEG* engine, float box[4]) override;
    // Every node through the matrix (a row vector times it, the translation in its last row).
    int32_t ApplyMatrix(const double matrix[16]) override;
    // Writes tags 1, 150-153, the associations, 222, the class's own tags, 57 and the nodes;
    // reads them back (a bad node ends with 165, keeping the nodes read before it).
    int32_t ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending) override;

protected:
    CBddStructureChain(EntityTypeCode type);
    CBddStructureChain(EntityTypeCode type, int32_t hidden, uint8_t layer, LineType lineType, uint8_t group,
                       int32_t attribute1, int32_t attribute2, const std::string& name, const CListNoeud& nodes);
    void AssignChain(CBddStructureChain& other);
    // The tags between the name and the nodes.
    virtual void WriteMiddleTags(RecordWriter& out) const = 0;
    virtual bool ReadMiddleTag(RecordReader& in, uint8_t tag, int32_t& result) = 0;
    bool ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& pending, int32_t& result) override;
    static bool ReadString(RecordReader& in, std::string& text);
    static void WriteString(RecordWriter& out, uint8_t tag, const std::string& text);

private:
    int32_t ReadNodes(RecordReader& in);

    std::string m_name;
    CListNoeud m_nodes;
};

// A broken line (type 200): closed when its code is not 0.
class CBddIACBrise : public CBddStructureChain
{
public:
    static constexpr EntityTypeCode kType = 200;
    CBddIACBrise();
    CBddIACBrise(int32_t hidden, uint8_t layer, LineType lineType, uint8_t group, const std::string& name, int32_t code,
                 const CListNoeud& nodes, int32_t attribute1 = 0, int32_t attribute2 = 0);
    CBddIACBrise& operator=(CBddIACBrise& other);
    int32_t GetCode() const { return m_code; }
    void SetCode(int32_t code) { m_code = code; }
    bool IsClosed() const override { return m_code != 0; }

protected:
    void WriteMiddleTags(RecordWriter& out) const override;
    bool ReadMiddleTag(RecordReader& in, uint8_t tag, int32_t& result) override;

private:
    int32_t m_code = 0;
};

// A chain with a type name (the structure program's element keyword).
class CBddStructureTyped : public CBddStructureChain
{
public:
    const std::string& GetTypeName() const { return m_typeName; }
    void SetTypeName(const std::string& typeName) { m_typeName = typeName; }

protected:
    using CBddStructureChain::CBddStructureChain;
    void AssignTyped(CBddStructureTyped& other);
    void WriteMiddleTags(RecordWriter& out) const override;
    bool ReadMiddleTag(RecordReader& in, uint8_t tag, int32_t& result) override;

private:
    std::string m_typeName;
};

// A member, a beam between nodes (type 201): always open.
class CBddIACMember : public CBddStructureTyped
{
public:
    static constexpr EntityTypeCode kType = 201;
    CBddIACMember();
    CBddIACMember(int32_t hidden, uint8_t layer, LineType lineType, uint8_t group, int32_t attribute1,
                  int32_t attribute2, const std::string& name, const std::string& typeName, const CListNoeud& nodes);
    CBddIACMember& operator=(CBddIACMember& other);
    bool IsClosed() const override { return false; }
};

// A facet element, a plate between nodes (type 210): always closed.
class CBddIACELFacet : public CBddStructureTyped
{
public:
    static constexpr EntityTypeCode kType = 210;
    CBddIACELFacet();
    CBddIACELFacet(int32_t hidden, uint8_t layer, LineType lineType, uint8_t group, int32_t attribute1,
                   int32_t attribute2, const std::string& name, const std::string& typeName, const CListNoeud& nodes);
    CBddIACELFacet& operator=(CBddIACELFacet& other);
    bool IsClosed() const override { return true; }
};
