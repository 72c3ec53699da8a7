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
} // namespace Collada
