/*
 * Fills a list of nodes whose positions run from 1, and answers two questions about it: the box
 * the nodes cover once transformed by an engine, and which nodes carry given numbers.
 */
#include <Database/CListNoeud.h>

#include <Output/CEG.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

void CListNoeud::Add(const CNoeud& node) { AppendItem(node); }

void CListNoeud::AddNumbered(int32_t number, float x, float y, float z) { AppendItem(CNoeud(number, x, y, z)); }

void CListNoeud::AddNamed(const std::string& name, float x, float y, float z) { AppendItem(CNoeud(name, x, y, z)); }

CNoeud& CListNoeud::operator[](int32_t k)
{
    CNoeud* node = ItemAt(k);
    if (!node)
        throw std::out_of_range("Invalid index required in CListNoeud::operator[]");
    return *node;
}

// The box is min x, min y, max x, max y. Its former content is ignored, as the first node sets all
// four values; without an engine or nodes it is left untouched.
void CListNoeud::GetExtents(const CEG* engine, float box[4]) const
{
    if (!engine || GetCount() == 0)
        return;
    for (int32_t k = 1; k <= GetCount(); ++k)
    {
        const CNoeud& node = Peek(k);
        float x = node.GetX();
        float y = node.GetY();
        float z = node.GetZ();
        engine->TransformPoint3D(x, y, z);
        if (k == 1)
        {
            box[0] = box[2] = x;
            box[1] = box[3] = y;
            continue;
        }
        box[0] = std::min(box[0], x);
        box[1] = std::min(box[1], y);
        box[2] = std::max(box[2], x);
        box[3] = std::max(box[3], y);
    }
}

// Returns 1 when each requested number was found. On 0, the entries of out that were found are
// filled and the others are unchanged. A number asked for twice is served by one node: {7, 7}
// takes missing from 2 to 0.
int32_t CListNoeud::FindByNumbers(int32_t n, const int32_t numbers[], CNoeud out[]) const
{
    if (n <= 0)
        return 1;
    std::vector<bool> found(static_cast<std::size_t>(n), false);
    int32_t missing = n;
    for (int32_t k = 1; k <= GetCount() && missing > 0; ++k)
    {
        const CNoeud& node = Peek(k);
        const int32_t number = node.GetNodeNumber();
        for (int32_t i = 0; i < n; ++i)
        {
            if (numbers[i] != number)
                continue;
            out[i] = node;
            if (!found[i])
            {
                found[i] = true;
                --missing;
            }
        }
    }
    return missing == 0 ? 1 : 0;
}
