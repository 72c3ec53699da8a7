#pragma once

#include <Framework/CObject.h>

#include <cstdint>

class CBdd;

// Kinds of association the base entities give a meaning to; the other values belong to the
// classes that create them.
namespace AssoKinds
{
// A vertex-list target.
constexpr uint8_t Vertex = 1;
// A title-block text that answers a questionnaire entry.
constexpr uint8_t QuestionnaireAnswer = 5;
} // namespace AssoKinds

// One association of an entity: a kind byte and a target entity, not owned.
class CAsso : public CObject
{
public:
    CAsso() = default;
    CAsso(uint8_t kind, CBdd* target) : m_kind(kind), m_target(target) {}
    CAsso(const CAsso& other) = default;
    CAsso& operator=(const CAsso& other) = default;

    uint8_t GetKind() const { return m_kind; }
    CBdd* GetTarget() const { return m_target; }
    void Set(uint8_t kind, CBdd* target)
    {
        m_kind = kind;
        m_target = target;
    }
    void SetKind(uint8_t kind) { m_kind = kind; }

    bool operator==(const CAsso& other) const { return m_kind == other.m_kind && m_target == other.m_target; }
    bool operator!=(const CAsso& other) const { return !(*this == other); }

private:
    uint8_t m_kind = 0;
    CBdd* m_target = nullptr;
};
