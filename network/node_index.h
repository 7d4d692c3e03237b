#pragma once

// The nodes of a file found by their ids. Sorted rather than hashed, so that no choice of ids
// can make the lookups slow.

#include "network/network_file.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace network {

class NodeIndex
{
public:
    // ids is kept by reference and must outlive the index.
    explicit NodeIndex(const std::vector<NodeId> &ids);

    // The first node, in file order, whose id an earlier node has too, after that earlier node.
    std::optional<std::pair<int32_t, int32_t>> FirstRepeat() const;
    // The position of the node with the id; -1 when there is none.
    int32_t Find(const NodeId &id) const;

    const std::vector<NodeId> &Ids() const { return ids_; }
    // Whether the ids are the positions, so that a node has no other name than its number.
    bool IdsArePositions() const { return positions_; }

private:
    const std::vector<NodeId> &ids_;
    // The ids are the positions, 0, 1, 2, ..., as in every file the window writes: nothing to
    // sort, and an id is found where it points.
    bool positions_ = true;
    std::vector<int32_t> sorted_; // positions, by id and then by position, unless positions_
};

// Checks ids that are to be written: one per node (count of them), none given twice, strings in
// UTF-8; throws std::invalid_argument naming the first fault.
void CheckWrittenIds(const std::vector<NodeId> &ids, size_t count);

} // namespace network
