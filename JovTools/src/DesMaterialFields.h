#pragma once

#include <Interchange/DES_Material.h>
#include <JovFactory/JovMaterial.h>

#include <cstring>

namespace JovTools
{
// The one mapping between a material and its record: f(model field, record field) for each
// field the file carries. Both directions copy bits, so no value is ever rounded or quieted.
template <class Material, class Record, class F>
void ForEachCarriedMaterialField(Material& m, Record& r, F&& f)
{
    f(m.ambiMat, r.ambient);
    f(m.diffMat, r.diffuse);
    f(m.specMat, r.specular);
    f(m.emisMat, r.emissive);
    f(m.ambiMatBright, r.fifth);
    f(m.shininess, r.shininess);
    f(m.transparency, r.transparency);
    f(m.reflectivity, r.reflectivity);
    f(m.extraValues, r.values);
    f(m.colorBytes, r.bytes);
}

template <class To, class From>
void CopyBits(To& to, const From& from)
{
    static_assert(sizeof(To) == sizeof(From), "fields of different sizes");
    std::memcpy(&to, &from, sizeof(To));
}
} // namespace JovTools
