#pragma once

// Reads a network from the node-link JSON that NetworkX writes for a multigraph:
//   {"directed": false, "multigraph": true, "graph": {},
//    "nodes": [{"id": 0, "x": 100, "y": 100}, ...], "links": [{"source": 0, "target": 1}, ...]}
// Nodes are added in list order centred at (x, y), links joined in list order. Any input, however
// hostile, is read in time and memory proportional to its size and within the limits below.

#include "graph/Node.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace network {

struct NodeLinkLimits
{
    size_t MaxBytes = size_t { 256 } << 20;
    int32_t MaxNodes = 1'000'000;
    int64_t MaxLinks = 10'000'000;
    // Arrays and objects open at once; the top-level object counts as one.
    int32_t MaxDepth = 64;
};

struct NodeLinkResult
{
    graph::NodeList Nodes;
    // One line saying what is wrong and where; empty when the network was read.
    std::string Error;
};

NodeLinkResult ReadNodeLink(std::string_view text, const NodeLinkLimits &limits = {});

// Reads the whole file (or stream) first, refusing it as soon as it passes MaxBytes.
NodeLinkResult ReadNodeLinkFile(std::FILE *file, const NodeLinkLimits &limits = {});

// Opens the file at path and reads it as above. Error names the path: "cannot open PATH: reason",
// or "PATH: " and what is wrong with the network.
NodeLinkResult ReadNodeLinkPath(const std::string &path, const NodeLinkLimits &limits = {});

} // namespace network
