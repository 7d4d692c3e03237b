#pragma once

// The result table as tab-separated text (graph::WriteTableText), and the detour table in the
// same layout, written to a stream in large chunks. Either may carry the nodes' ids as well: a
// first column with the id of each row's start node, and under the captions a line that gives
// the id of each node number:
//   id  von - nach ->  0  1  ...  (the table's own captions)
//       id             a  b  ...  (empty under the captions after the node numbers)
//   a   0              ...        (the table's own row)
//       ...                       (the totals row, as it is, after an empty field)

#include "graph/Node.h"
#include "graph/hop_matrix.h"
#include "graph/result_table.h"
#include "report/decimal_separator.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace report {

// Gathers text and writes it to a stream a large chunk at a time; a failed write is remembered
// and nothing more is written.
class ChunkedWriter
{
public:
    explicit ChunkedWriter(std::ostream &out);

    void Write(std::string_view text);
    // Writes what is gathered and flushes the stream; false when any write failed.
    bool Flush();

private:
    std::ostream &out_;
    std::string buffer_;
    bool ok_ = true;
};

// The reachability table of nodes from hop counts found for all of them
// (graph::TabulateReachability), the averages written with separator; fills in the nodes'
// ReachCounts as the analysis does.
graph::ResultTable ReachabilityTable(
    graph::NodeList &nodes, const graph::HopMatrix &hops, const DecimalSeparator &separator);

// With ids (IdTexts, one per node), in the layout with ids. Returns false when the output could
// not be written.
bool WriteTableText(const graph::ResultTable &table, std::ostream &out,
    const std::vector<std::string> *ids = nullptr);

// The rows of detours (graph::DetourMatrix) as text: the captions "von - nach ->", the node
// numbers, "Umwege" and "Summe"; a line per start row with its number, its detour to every
// node, how many of them are above 0 and their sum; last a totals row with an empty caption,
// "-" for every node, the pairs with a detour and the sum of all detours. Made row by row, so
// that a large network's table is never held whole. With ids, in the layout with ids. Returns
// false when the output could not be written.
bool WriteDetourText(const graph::HopMatrix &detours, std::ostream &out,
    const std::vector<std::string> *ids = nullptr);

} // namespace report
