/*
 * Keeps the entries in a binary tree whose links are indices into m_nodes, with keys ascending
 * from left to right and random priorities falling from parent to child. Insert and Erase recurse
 * from m_root, and each step returns the root of its changed subtree for the caller to link back
 * in. Split and Merge do the restructuring, and subtree sizes are recomputed on the way back up
 * because Rank counts with them. Slots are added only by NewNode, before any recursion starts, so
 * references into m_nodes stay valid during it.
 */
#include "server/RankIndex.h"

#include <random>

namespace social {

// The final `| 1` rules out a zero state, which xorshift would map to zero forever, giving every
// node priority 0.
RankIndex::RankIndex()
    : m_randomState((uint64_t{std::random_device{}()} << 32) | std::random_device{}() | 1) {}

size_t RankIndex::Size() const {
    return SizeOf(m_root);
}

void RankIndex::Insert(const RankEntry& entry) {
    m_root = InsertInto(m_root, NewNode(entry));
}

bool RankIndex::Erase(const RankKey& key) {
    bool erased = false;
    m_root = EraseFrom(m_root, key, erased);
    return erased;
}

size_t RankIndex::Rank(const RankKey& key) const {
    size_t lower = 0;
    uint32_t node = m_root;
    while (node != kNone) {
        const Node& here = m_nodes[node];
        if (here.entry.key < key) {
            // `here` and its whole left subtree are lower than `key`, so they are counted without
            // being visited. With scores 10, 20 and 30, a key of score 25 passes 10 and 20 and
            // gets rank 3.
            lower += SizeOf(here.left) + 1;
            node = here.right;
        } else {
            node = here.left;
        }
    }
    return lower + 1;
}

void RankIndex::Lowest(size_t count, std::vector<RankEntry>& out) const {
    Walk(count, true, out);
}

void RankIndex::Highest(size_t count, std::vector<RankEntry>& out) const {
    Walk(count, false, out);
}

// A Cartesian tree built left to right with a stack of the rightmost path:
// each new (largest) key pops the lower-priority nodes, which become its left
// subtree, and hangs itself as the right child of what remains.
void RankIndex::Rebuild(const std::vector<RankEntry>& sorted) {
    m_nodes.clear();
    // Must be emptied along with m_nodes, or NewNode would write to slots that no longer exist.
    m_free.clear();
    m_nodes.reserve(sorted.size());
    std::vector<uint32_t> rightPath;
    for (const RankEntry& entry : sorted) {
        const uint32_t fresh = NewNode(entry);
        uint32_t popped = kNone;
        while (!rightPath.empty() && m_nodes[rightPath.back()].priority < m_nodes[fresh].priority) {
            popped = rightPath.back();
            rightPath.pop_back();
        }
        // The last node popped heads the popped chain. For priorities 5, 3, 8 in key order, the
        // third node pops the second, then the first, and takes the first as its left child, with
        // the second still to that one's right.
        m_nodes[fresh].left = popped;
        if (!rightPath.empty()) {
            m_nodes[rightPath.back()].right = fresh;
        }
        rightPath.push_back(fresh);
    }
    m_root = rightPath.empty() ? kNone : rightPath.front();
    // Sizes are still 1 from NewNode here, as links kept changing during the build; one pass sets
    // them bottom-up.
    ResizeSubtree(m_root);
}

uint32_t RankIndex::NewNode(const RankEntry& entry) {
    Node node;
    node.entry = entry;
    node.priority = NextPriority();
    if (!m_free.empty()) {
        const uint32_t reused = m_free.back();
        m_free.pop_back();
        m_nodes[reused] = node;
        return reused;
    }
    m_nodes.push_back(node);
    return static_cast<uint32_t>(m_nodes.size() - 1);
}

// xorshift64*: the treap needs priorities that keys cannot predict, not secrecy.
uint32_t RankIndex::NextPriority() {
    m_randomState ^= m_randomState >> 12;
    m_randomState ^= m_randomState << 25;
    m_randomState ^= m_randomState >> 27;
    return static_cast<uint32_t>((m_randomState * 0x2545F4914F6CDD1DULL) >> 32);
}

uint32_t RankIndex::SizeOf(uint32_t node) const {
    return node == kNone ? 0 : m_nodes[node].size;
}

// The sizes of both children must already be right, so callers relink and resize below first.
void RankIndex::Resize(uint32_t node) {
    Node& here = m_nodes[node];
    here.size = SizeOf(here.left) + SizeOf(here.right) + 1;
}

void RankIndex::Split(uint32_t node, const RankKey& key, uint32_t& lower, uint32_t& higher) {
    if (node == kNone) {
        lower = higher = kNone;
        return;
    }
    if (m_nodes[node].entry.key < key) {
        // The node stays in the lower half with its left subtree; only its right subtree can
        // straddle `key`. The recursive call writes the lower part straight back into the right
        // link.
        Split(m_nodes[node].right, key, m_nodes[node].right, higher);
        lower = node;
    } else {
        Split(m_nodes[node].left, key, lower, m_nodes[node].left);
        higher = node;
    }
    Resize(node);
}

// Every key under `lower` must be below every key under `higher`, since only priorities are
// compared here.
uint32_t RankIndex::Merge(uint32_t lower, uint32_t higher) {
    if (lower == kNone || higher == kNone) {
        return lower == kNone ? higher : lower;
    }
    if (m_nodes[lower].priority > m_nodes[higher].priority) {
        m_nodes[lower].right = Merge(m_nodes[lower].right, higher);
        Resize(lower);
        return lower;
    }
    m_nodes[higher].left = Merge(lower, m_nodes[higher].left);
    Resize(higher);
    return higher;
}

uint32_t RankIndex::InsertInto(uint32_t node, uint32_t fresh) {
    if (node == kNone) {
        return fresh;
    }
    if (m_nodes[fresh].priority > m_nodes[node].priority) {
        // The new node takes this place, and the subtree that stood here is divided around its key
        // into its two children.
        Split(node, m_nodes[fresh].entry.key, m_nodes[fresh].left, m_nodes[fresh].right);
        Resize(fresh);
        return fresh;
    }
    if (m_nodes[fresh].entry.key < m_nodes[node].entry.key) {
        m_nodes[node].left = InsertInto(m_nodes[node].left, fresh);
    } else {
        m_nodes[node].right = InsertInto(m_nodes[node].right, fresh);
    }
    Resize(node);
    return node;
}

uint32_t RankIndex::EraseFrom(uint32_t node, const RankKey& key, bool& erased) {
    if (node == kNone) {
        return kNone;
    }
    Node& here = m_nodes[node];
    if (here.entry.key == key) {
        erased = true;
        // The slot is only listed as free; its links stay readable for the Merge below, as nothing
        // reuses it before the next NewNode.
        m_free.push_back(node);
        return Merge(here.left, here.right);
    }
    if (key < here.entry.key) {
        here.left = EraseFrom(here.left, key, erased);
    } else {
        here.right = EraseFrom(here.right, key, erased);
    }
    Resize(node);
    return node;
}

uint32_t RankIndex::ResizeSubtree(uint32_t node) {
    if (node == kNone) {
        return 0;
    }
    Node& here = m_nodes[node];
    here.size = ResizeSubtree(here.left) + ResizeSubtree(here.right) + 1;
    return here.size;
}

void RankIndex::Walk(size_t count, bool fromLowest, std::vector<RankEntry>& out) const {
    std::vector<uint32_t> path;
    uint32_t node = m_root;
    size_t taken = 0;
    // `path` holds nodes still to be output, whose nearer side is being walked. The walk stops as
    // soon as `count` entries are taken, so the rest of the tree is not visited.
    while (taken < count && (node != kNone || !path.empty())) {
        while (node != kNone) {
            path.push_back(node);
            node = fromLowest ? m_nodes[node].left : m_nodes[node].right;
        }
        node = path.back();
        path.pop_back();
        out.push_back(m_nodes[node].entry);
        ++taken;
        node = fromLowest ? m_nodes[node].right : m_nodes[node].left;
    }
}

}  // namespace social
