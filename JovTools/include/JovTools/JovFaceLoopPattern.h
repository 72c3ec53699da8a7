#pragma once

#include <JovFactory/JovFoldRule.h>

#include <initializer_list>
#include <string>

namespace JovEntities
{
class JovFace;
class JovFaceLoop;
class JovFold;
} // namespace JovEntities

namespace JovTools
{
// Recognises a known arrangement of a face loop and makes the fold rule that computes its
// dependent fold angles. Stateless.
class JovFaceLoopPattern
{
public:
    virtual ~JovFaceLoopPattern() = default;

    virtual std::string GetName() const = 0;
    virtual bool matchesNoFaces(const unsigned int& noFaces) const = 0;
    // Tests the loop with face 0 first; on success stores a new rule (owned by the caller) in rule.
    virtual bool identifyPatternInGivenOrder(const JovEntities::JovFaceLoop& loop,
                                             JovEntities::JovFoldRule*& rule) const = 0;

    // Tries every rotation of a valid loop of a matching length, in its own direction only.
    bool identifyPattern(const JovEntities::JovFaceLoop& loop, JovEntities::JovFoldRule*& rule) const;

    // The rule of type with its default settings, owned by the caller; null for an unknown type,
    // an invalid loop or no master fold (all of which a damaged file can hold).
    static JovEntities::JovFoldRule* InstantiateFoldRule(const JovEntities::JovFaceLoop& loop,
                                                         JovEntities::JovFold* master,
                                                         const JovEntities::JovFoldRule::FoldRuleType& type);

protected:
    // Whether every fold of face leads to one of the given faces.
    static bool LeadsOnlyTo(const JovEntities::JovFace* face,
                            std::initializer_list<const JovEntities::JovFace*> others);
    // Whether no face of small has a larger outer area than any face of large (equal passes).
    static bool NoneLarger(std::initializer_list<const JovEntities::JovFace*> small,
                           std::initializer_list<const JovEntities::JovFace*> large);
};
} // namespace JovTools
