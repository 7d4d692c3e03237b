/*
 * Resolves what a user typed or passed to a node's position, and words the errors and the heading
 * of a trace. A trace's two names go through findTracePair, which resolves each in turn; unless
 * the ids are just the positions, that ends in FindNamedNode, where ids win over positions and a
 * name matching two ids is reported as ambiguous. FindNode does the same for an id whose type is
 * already known, so it has no ambiguity to report.
 */
#include "report/node_names.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <variant>
#include <vector>

namespace report {

namespace {

    template <typename Number> std::optional<Number> numberIn(std::string_view text)
    {
        Number number = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
        // from_chars stops at the first character that doesn't fit, so "12a" yields 12 with the
        // pointer short of the end; requiring the end refuses it. Empty text and overflow come
        // back as an error code.
        if (result.ec != std::errc() || result.ptr != text.data() + text.size())
            return std::nullopt;
        return number;
    }

    std::optional<int32_t> nodeOfNumber(std::string_view name, size_t count)
    {
        const std::optional<int32_t> number = numberIn<int32_t>(name);
        if (!number || *number < 0 || static_cast<size_t>(*number) >= count)
            return std::nullopt;
        return number;
    }

    // The integer id that text is the decimal digits of; "007" and "+7" name none.
    std::optional<int64_t> integerIdNamed(std::string_view text)
    {
        const std::optional<int64_t> number = numberIn<int64_t>(text);
        // Writing the number back must give the same text, so each integer id has a single
        // spelling. nodeOfNumber is looser: "007" can still name position 7.
        if (!number || std::to_string(*number) != text)
            return std::nullopt;
        return number;
    }

    std::string nodesOf(int32_t count)
    {
        return count == 0 ? std::string("none") : "0 to " + std::to_string(count - 1);
    }

    // The node a --trace argument names among count nodes, with index null where the ids are
    // the numbers; what is wrong, or an empty string.
    std::string findTraceNode(
        std::string_view name, int32_t count, const network::NodeIndex *index, int32_t &node)
    {
        // Here a number can only mean a position, so no id is looked up and no ambiguity can
        // arise.
        if (!index || index->IdsArePositions()) {
            if (const std::optional<int32_t> number
                = nodeOfNumber(name, static_cast<size_t>(count))) {
                node = *number;
                return {};
            }
            return "--trace: the network has no node " + std::string(name) + " (its nodes are "
                + nodesOf(count) + ")";
        }
        const NamedNodes found = FindNamedNode(name, *index);
        const std::vector<network::NodeId> &ids = index->Ids();
        if (found.Other >= 0)
            return "--trace: " + std::string(name) + " could be node " + std::to_string(found.Node)
                + " (id " + network::DescribeId(ids[found.Node]) + ") or node "
                + std::to_string(found.Other) + " (id " + network::DescribeId(ids[found.Other])
                + "); give its number";
        if (found.Node < 0)
            return "--trace: the network has no node " + std::string(name) + ", by number ("
                + nodesOf(count) + ") or by id";
        node = found.Node;
        return {};
    }

    TracePair findTracePair(std::string_view start, std::string_view target, int32_t count,
        const network::NodeIndex *index)
    {
        // Starts with the numbers as typed, -1 for a name that is none, so "3" and "x" leave 3 and
        // -1 beside the error; only success replaces them with resolved positions.
        TracePair pair { numberIn<int32_t>(start).value_or(-1),
            numberIn<int32_t>(target).value_or(-1), {} };
        int32_t s = -1, t = -1;
        pair.Error = findTraceNode(start, count, index, s);
        // The target is looked up only once the start is resolved, so the first error is the one
        // kept.
        if (pair.Error.empty())
            pair.Error = findTraceNode(target, count, index, t);
        if (pair.Error.empty() && s == t)
            pair.Error = "--trace: the start and the target are the same node";
        if (pair.Error.empty()) {
            pair.Start = s;
            pair.Target = t;
        }
        return pair;
    }

} // namespace

NamedNodes FindNamedNode(std::string_view name, const network::NodeIndex &index)
{
    const std::optional<int64_t> integer = integerIdNamed(name);
    const int32_t byInteger = integer ? index.Find(*integer) : -1;
    const int32_t byString = index.Find(std::string(name));
    // The integer id 5 and the string id "5" can both exist, and the text "5" fits either; the
    // lower position goes first.
    if (byInteger >= 0 && byString >= 0)
        return { std::min(byInteger, byString), std::max(byInteger, byString) };
    // The lookup that failed is negative, so the larger value is the one found.
    if (byInteger >= 0 || byString >= 0)
        return { std::max(byInteger, byString), -1 };
    // Positions come last: with integer ids 10, 20 and 30, "20" is the id at position 1, and so is
    // "1", as no id matches it.
    if (const std::optional<int32_t> number = nodeOfNumber(name, index.Ids().size()))
        return { *number, -1 };
    return {};
}

int32_t FindNode(const network::NodeId &id, const network::NodeIndex &index)
{
    if (const int32_t node = index.Find(id); node >= 0)
        return node;
    const auto *number = std::get_if<int64_t>(&id);
    // The range is checked in 64 bits before narrowing, since 4294967297 cut to 32 bits could pass
    // for position 1. A string id never falls back to a position.
    if (!number || *number < 0 || *number >= static_cast<int64_t>(index.Ids().size()))
        return -1;
    return static_cast<int32_t>(*number);
}

TracePair FindTracePair(
    std::string_view start, std::string_view target, const network::NodeIndex &index)
{
    return findTracePair(start, target, static_cast<int32_t>(index.Ids().size()), &index);
}

TracePair FindTracePair(std::string_view start, std::string_view target, int32_t count)
{
    return findTracePair(start, target, count, nullptr);
}

std::string TraceHeading(const std::vector<network::NodeId> &ids, int32_t start, int32_t target)
{
    const auto isNumber = [&](int32_t node) {
        const auto *id = std::get_if<int64_t>(&ids.at(static_cast<size_t>(node)));
        return id && *id == node;
    };
    // When both ids equal their positions, the heading would say nothing new, so it is empty. A
    // string id "0" at position 0 doesn't count as equal.
    if (isNumber(start) && isNumber(target))
        return {};
    const auto named = [&](int32_t node) {
        return std::to_string(node) + " (id " + network::DescribeId(ids[static_cast<size_t>(node)])
            + ")";
    };
    return "from " + named(start) + " to " + named(target) + "\n";
}

} // namespace report
