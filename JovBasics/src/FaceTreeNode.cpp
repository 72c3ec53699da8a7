/*
 * Stores an ordered tree whose nodes hold their children in numbered groups, and compares two such
 * trees position by position. A node owns its children: Insert takes over the pointer, Clone
 * copies the whole subtree and the destructor deletes it. Rotate and Reverse touch only the first
 * group of the node they are called on, whereas Reset and Compare work down through the subtree. A
 * successful Compare records the other node's id, which ToStringMatching prints in place of the
 * node's own.
 */
#include <JovBasics/FaceTreeNode.h>

#include <algorithm>
#include <stdexcept>

namespace JovBasics
{
namespace
{
// The corner that leads a child line, in UTF-8 ("└"), as every terminal here shows it.
const char kCorner[] = "\xE2\x94\x94";
} // namespace

// A matching id of -1 means that no comparison has matched this node.
FaceTreeNode::FaceTreeNode(const unsigned int& id) : _id(id), _matchingId(-1), _parent(nullptr) {}

FaceTreeNode::~FaceTreeNode()
{
    for (const auto& group : _children)
        for (FaceTreeNode* child : group)
            delete child;
}

// The copy starts unmatched and without a parent; the recursion links each child copy to its new
// parent.
FaceTreeNode* FaceTreeNode::Clone() const
{
    FaceTreeNode* copy = new FaceTreeNode(_id);
    copy->_children.resize(_children.size());
    for (std::size_t i = 0; i < _children.size(); ++i)
        for (const FaceTreeNode* child : _children[i])
        {
            FaceTreeNode* childCopy = child->Clone();
            childCopy->_parent = copy;
            copy->_children[i].push_back(childCopy);
        }
    return copy;
}

// Takes ownership of node even when it throws, so the caller must not delete it afterwards.
void FaceTreeNode::Insert(const int& position, FaceTreeNode* node)
{
    if (position < 0)
    {
        delete node;
        throw std::invalid_argument("Negative face tree group position");
    }
    const std::size_t group = static_cast<std::size_t>(position);
    // Skipped positions become empty groups: inserting at 2 into a leaf gives three groups, the
    // first two empty.
    if (_children.size() <= group)
        _children.resize(group + 1);
    _children[group].push_back(node);
    node->_parent = this;
}

FaceTreeNode* FaceTreeNode::FindById(const unsigned int& id)
{
    return const_cast<FaceTreeNode*>(static_cast<const FaceTreeNode*>(this)->FindById(id));
}

// Searches depth first with the node before its children, so among duplicate ids the first in
// group order wins.
const FaceTreeNode* FaceTreeNode::FindById(const unsigned int& id) const
{
    if (_id == id)
        return this;
    for (const auto& group : _children)
        for (const FaceTreeNode* child : group)
            if (const FaceTreeNode* found = child->FindById(id))
                return found;
    return nullptr;
}

unsigned int FaceTreeNode::NoRotations() const
{
    return _children.empty() ? 0u : static_cast<unsigned int>(_children[0].size());
}

void FaceTreeNode::Rotate()
{
    if (_children.empty() || _children[0].size() < 2)
        return;
    std::rotate(_children[0].begin(), _children[0].begin() + 1, _children[0].end());
}

void FaceTreeNode::Reverse()
{
    if (!_children.empty())
        std::reverse(_children[0].begin(), _children[0].end());
}

void FaceTreeNode::Reset()
{
    _matchingId = -1;
    for (const auto& group : _children)
        for (FaceTreeNode* child : group)
            child->Reset();
}

// Ignores empty groups at the end but counts those before a filled one: group sizes 2, 0, 1, 0
// give 3.
std::size_t FaceTreeNode::NoSignificantGroups() const
{
    std::size_t count = _children.size();
    while (count > 0 && _children[count - 1].empty())
        --count;
    return count;
}

// Both directions must agree: a node with children never matches a leaf, and every group of
// either side is compared, or two different designs would pass for one.
int FaceTreeNode::Compare(FaceTreeNode* other)
{
    const std::size_t groups = NoSignificantGroups();
    if (other == nullptr || other->NoSignificantGroups() != groups)
        return -1;
    for (std::size_t i = 0; i < groups; ++i)
    {
        const std::vector<FaceTreeNode*>& mine = _children[i];
        const std::vector<FaceTreeNode*>& theirs = other->_children[i];
        if (mine.size() != theirs.size())
            return -1;
        for (std::size_t k = 0; k < mine.size(); ++k)
            if (mine[k]->Compare(theirs[k]) != 0)
                return -1;
    }
    // Reached only when the whole subtree agrees in shape; the ids themselves are not compared.
    // Children that matched before a later sibling failed keep their matching ids, so a failed run
    // needs a Reset.
    _matchingId = static_cast<int>(other->_id);
    return 0;
}

std::string FaceTreeNode::ToString(const std::string& prefix) const { return Text(prefix, false); }

std::string FaceTreeNode::ToStringMatching(const std::string& prefix) const { return Text(prefix, true); }

std::string FaceTreeNode::Text(const std::string& prefix, const bool& matching) const
{
    // A signed 64-bit value holds both the -1 of an unmatched node and a large unsigned id.
    const long long value = matching ? static_cast<long long>(_matchingId) : static_cast<long long>(_id);
    std::string text = (value < 10 ? " " : "") + std::to_string(value);
    // Seven columns are a two-character id plus the five of the dash, or four spaces, the corner
    // and two more characters, so both kinds of child line up.
    const std::string childPrefix = prefix + "       ";
    for (std::size_t i = 0; i < _children.size(); ++i)
    {
        if (i > 0)
            text += "\n";
        const std::vector<FaceTreeNode*>& group = _children[i];
        for (std::size_t j = 0; j < group.size(); ++j)
        {
            if (i == 0 && j == 0)
                text += "  -  ";
            else
            {
                text += prefix + "    ";
                text += kCorner;
                text += i > 0 ? " *" : "  ";
            }
            text += group[j]->Text(childPrefix, matching);
            if (j + 1 < group.size())
                text += "\n";
        }
    }
    return text;
}
} // namespace JovBasics
