#pragma once

// Reads a network from the node-link JSON that NetworkX writes for a multigraph:
//   {"directed": false, "multigraph": true, "graph": {},
//    "nodes": [{"id": 0, "x": 100, "y": 100}, ...], "links": [{"source": 0, "target": 1}, ...]}
// Nodes are added in list order centred at (x, y), each within kCentreBound, links joined in list
// order. A node's id is any string or integer, unique within the file; a link's source and
// target name ids, and the links may come before the nodes. As in d3's force-layout data, the
// nodes may have no ids at all (every node or none): each then has its position as its id, so
// that links give their ends by position. A link's end may also be a node object, as d3 leaves
// it after its simulation: its "id" names the node, or else its "index" (the node's position).
// "edges" is read in place of "links". Any input, however hostile, is read within the limits
// below, in memory proportional to its size and in time to its size times its log (the ids are
// sorted, so that no choice of them slows the lookups).
// The window keeps its terrain under "graph": {"cells": [value or null, ...]}, a colour value
// from 0 to 255 per cell in cell order, null for a cell never painted; it is read only when
// asked for, and otherwise passed over like every other member of "graph".

#include "graph/Node.h"
#include "network/read_problem.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace network {

// The largest any Qt widget, a node's total label too, can grow (QWIDGETSIZE_MAX).
inline constexpr int32_t kMaxWidgetSide = (1 << 24) - 1;
// |x|, |y| <= this keeps the window's node square and the label above-left of it in 32 bits.
inline constexpr int32_t kCentreBound
    = std::numeric_limits<int32_t>::max() - kMaxWidgetSide - graph::kHalfSide;

struct NodeLinkLimits
{
    size_t MaxBytes = size_t { 256 } << 20;
    int32_t MaxNodes = 1'000'000;
    int64_t MaxLinks = 10'000'000;
    // Arrays and objects open at once; the top-level object counts as one.
    int32_t MaxDepth = 64;
    int64_t MaxCells = 1'000'000;
    // Also read graph.cells.
    bool ReadCells = false;
};

// A colour value per terrain cell, in cell order; none for a cell never painted.
using CellValues = std::vector<std::optional<int32_t>>;
inline constexpr int32_t kMaxCellValue = 255;

struct NodeLinkResult
{
    graph::NodeList Nodes;
    // graph.cells, when it was asked for and the input has it.
    std::optional<CellValues> Cells;
    // One line saying what is wrong and where; empty when the network was read.
    std::string Error;
    // The same as its pattern and parts, for the window to say in its own language.
    ReadProblem Problem;
};

// The centres as integers written as such (5, not 5.0); the ids are dropped.
NodeLinkResult ReadNodeLink(std::string_view text, const NodeLinkLimits &limits = {});

struct NetworkReadOptions; // network/network_file.h
struct NetworkFileResult;

// The same document read into a NetworkFile: the ids kept, and the centres taken as
// options.Centres says.
NetworkFileResult ReadNodeLinkNetwork(std::string_view text, const NetworkReadOptions &options);

// Reads the whole file (or stream) first, refusing it as soon as it passes MaxBytes.
NodeLinkResult ReadNodeLinkFile(std::FILE *file, const NodeLinkLimits &limits = {});

// Opens the file at path and reads it as above. Error names the path: "cannot open PATH: reason",
// or "PATH: " and what is wrong with the network.
NodeLinkResult ReadNodeLinkPath(const std::string &path, const NodeLinkLimits &limits = {});

} // namespace network
