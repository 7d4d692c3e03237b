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
#include "graph/reachability.h"
#include "network/fnv1a.h"
#include "report/decimal_separator.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace report {

// Writes matrix's rows as a part of the network with the given digest; false when the output
// could not be written.
bool WritePart(const graph::HopMatrix &matrix, const std::string &digest, std::ostream &out);

struct MergeResult
{
    // What is wrong with the parts, one line; nothing was written then.
    std::string Error;
    // What failed besides the parts, one line: the copy of their rows could not be kept or read
    // back. Part of the table may have been written.
    std::string Failure;
    // The table could not be written.
    bool WriteFailed = false;
};

// Puts parts together, reading each of them once: every part is checked as it is read, and its
// rows are kept in a compact copy in scratch, so that nothing is written before all of them are
// known good, and a part that is a pipe, or that changes on disk after it was read, is merged as
// it was read. Memory holds one row at a time.
class PartMerge
{
public:
    explicit PartMerge(std::iostream &scratch);

    // Reads a part through to its end, called name in messages; false when it is refused (the
    // reason is in Error()) or its copy could not be kept, and from then on.
    bool Add(const std::string &name, std::istream &in);
    // The first part refused, or why the parts added so far do not make one whole network;
    // empty when they can be merged.
    std::string Check() const;
    // Writes the whole table, once every part was added, as tab-separated text with the given
    // decimal separator; refuses, with nothing written, what Check() refuses.
    MergeResult Write(const DecimalSeparator &separator, std::ostream &out);

    const std::string &Error() const { return error_; }

private:
    struct Part
    {
        std::string Name;
        int32_t First = 0, Last = 0;
        std::streamoff Offset = 0; // where its rows begin in the copy
        network::Fnv1a Copy; // the check of its rows as copied
    };

    std::string coverage() const;

    std::iostream &scratch_;
    std::vector<Part> parts_;
    std::string digest_;
    int32_t count_ = 0;
    std::string error_;
    std::string failure_;
};

// Merges the part files at paths, each read once, with the copy of their rows in a temporary file
// under TMPDIR (/tmp when it is not set), removed at once so that it goes when the merge ends.
MergeResult MergeParts(
    const std::vector<std::string> &paths, const DecimalSeparator &separator, std::ostream &out);

} // namespace report
