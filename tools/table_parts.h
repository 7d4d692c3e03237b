#pragma once

// An analysis split by start rows, to be run on many machines: each part holds the hop counts of
// some rows of one network, and the parts of the whole network merge to the table one run
// prints, byte for byte. A part is text:
//   velmora-analyze part 1
//   network <digest> <nodes>
//   rows <first> <last>
//   <row>\t<hops to node 0>\t<hops to node 1>...     one line per row, first to last
//   end <check>
// where the digest is that of the network as read (network::NetworkDigest), and the check an
// FNV-1a digest of the row lines, so that a part cut short or damaged is refused.

#include "graph/hop_matrix.h"

#include <cstdio>
#include <string>
#include <vector>

namespace tools {

// Writes matrix's rows as a part of the network with the given digest; false when the output
// could not be written.
bool WritePart(const graph::HopMatrix &matrix, const std::string &digest, std::FILE *out);

struct MergeResult
{
    // What is wrong with the parts, one line; empty when they were merged.
    std::string Error;
    bool WriteFailed = false;
};

// Checks that the parts come from one network and hold each of its rows exactly once, and only
// then writes the whole table as tab-separated text, with the given decimal separator.
MergeResult MergeParts(
    const std::vector<std::string> &paths, const std::string &decimalSeparator, std::FILE *out);

} // namespace tools
