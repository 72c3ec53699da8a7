#pragma once

#include <cstdint>

class CBdd;

// Ties between entities are held on both sides: a hatch points to each boundary entity with kind
// 1 and the entity back with kind 3; any other entity points to its partner with kind 2 or 4 and
// the partner back with kind 1. Both operations change a copy of a list and store it back
// through the entity, so that a hatch is told of its new list.

// Appends (kind, target) to entity's associations; nothing for a null entity.
void GestBddAddAssociation(CBdd* target, int32_t kind, CBdd* entity);
// Cuts entity's ties (only those with partner when one is given) on both sides: the kinds become
// 0 and the targets stay, so that no position in a list moves. The link to an erased partner is
// kept on the entity's side; the partner's back link is cut all the same.
void GestBddCutAssociations(CBdd* entity, CBdd* partner);
// 1 when entity belongs to a technical sheet: one of its links of kind 5 points to a questionnaire
// that is not erased. 0 otherwise; a null entity is traced.
int32_t GestBddIsInFT(const CBdd* entity);
