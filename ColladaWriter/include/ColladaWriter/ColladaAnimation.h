#pragma once

#include <JovBasics/JovKernel.h>
#include <XmlDom/CXmlNodeWrapper.h>

#include <string>
#include <utility>
#include <vector>

namespace Collada
{
// One channel of the animation "main" driving one value (target "n_"+target, with its member
// selector) through the keys (time, value), times multiplied by duration, linear in between.
// Returns the channel element.
CXmlNodeWrapper InsertAngleAnimation(const CXmlNodeWrapper& root, const std::string& name, const std::string& target,
                                     const std::vector<std::pair<double, double>>& keys, double duration);

// The same for a whole transformation, written row by row per key.
CXmlNodeWrapper InsertTransformAnimation(const CXmlNodeWrapper& root, const std::string& name,
                                         const std::string& target,
                                         const std::vector<std::pair<double, Aff_transformation_3>>& keys,
                                         double duration);

// The skin controller id of the geometry "mesh_"+base on two joints (node id, the joint's
// matrix in the geometry's own frame at the bind pose): point v of the geometry weighs
// firstWeights[v] on the first joint and the rest on the second. The bind shape is the
// geometry's frame itself, so at the bind pose the skin stands where the node that instances it
// puts the geometry, as a reader that plays nothing shows it.
void InsertSkin(const CXmlNodeWrapper& root, const std::string& id, const std::string& base,
                const std::vector<std::pair<std::string, Aff_transformation_3>>& joints,
                const std::vector<double>& firstWeights);
} // namespace Collada
