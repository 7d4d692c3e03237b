/*
 * Turns node ids into list positions, by using the number itself when the ids are exactly 0, 1, 2,
 * ..., and otherwise by binary search over positions sorted by id. The constructor picks the mode
 * once, and the duplicate search and the lookup both branch on it. Both read the ids through the
 * kept reference, so changing the vector afterwards would invalidate their answers.
 */
#include "network/node_index.h"

#include "network/utf8.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

namespace network {

NodeIndex::NodeIndex(const std::vector<NodeId> &ids)
    : ids_(ids)
{
    // Stops at the first mismatch: ids 0, 1, 5 end it at i = 2. An empty list keeps positions_
    // true.
    for (size_t i = 0; i < ids.size() && positions_; ++i) {
        const auto *number = std::get_if<int64_t>(&ids[i]);
        positions_ = number && *number == static_cast<int64_t>(i);
    }
    if (positions_)
        return;
    sorted_.resize(ids.size());
    std::iota(sorted_.begin(), sorted_.end(), 0);
    // Stability keeps equal ids in ascending position, which FirstRepeat relies on: ids 7, 3, 7
    // sort to positions 1, 0, 2.
    std::stable_sort(
        sorted_.begin(), sorted_.end(), [&](int32_t a, int32_t b) { return ids_[a] < ids_[b]; });
}

std::optional<std::pair<int32_t, int32_t>> NodeIndex::FirstRepeat() const
{
    if (positions_)
        return std::nullopt;
    // Within a run of equal ids the positions ascend, so a run's second entry is its first repeat.
    std::optional<std::pair<int32_t, int32_t>> first;
    for (size_t i = 1; i < sorted_.size(); ++i) {
        const int32_t earlier = sorted_[i - 1], later = sorted_[i];
        // Ids 8, 5, 8, 5 sort to 1, 3, 0, 2, giving pairs (1, 3) and (0, 2); the smaller later
        // position wins, so (0, 2).
        if (ids_[earlier] == ids_[later] && (i < 2 || ids_[sorted_[i - 2]] != ids_[earlier])
            && (!first || later < first->second))
            first = std::pair { earlier, later };
    }
    return first;
}

int32_t NodeIndex::Find(const NodeId &id) const
{
    if (positions_) {
        const auto *number = std::get_if<int64_t>(&id);
        // The range check comes before the narrowing cast.
        const bool found = number && *number >= 0 && *number < static_cast<int64_t>(ids_.size());
        return found ? static_cast<int32_t>(*number) : -1;
    }
    const auto at = std::lower_bound(sorted_.begin(), sorted_.end(), id,
        [&](int32_t position, const NodeId &wanted) { return ids_[position] < wanted; });
    // lower_bound may stop at a greater id, hence the equality test.
    return at != sorted_.end() && ids_[*at] == id ? *at : -1;
}

void CheckWrittenIds(const std::vector<NodeId> &ids, size_t count)
{
    if (ids.size() != count)
        throw std::invalid_argument(
            std::to_string(ids.size()) + " ids given for " + std::to_string(count) + " nodes");
    for (size_t i = 0; i < ids.size(); ++i) {
        const auto *text = std::get_if<std::string>(&ids[i]);
        if (text && FirstIllFormedUtf8(*text) != std::string::npos)
            throw std::invalid_argument("the id of node " + std::to_string(i) + " is not UTF-8");
    }
    if (const auto repeat = NodeIndex(ids).FirstRepeat())
        throw std::invalid_argument("nodes " + std::to_string(repeat->first) + " and "
            + std::to_string(repeat->second) + " have the same id, "
            + DescribeId(ids[repeat->first]));
}

} // namespace network
