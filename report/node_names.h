#pragma once

// Nodes found by the names people give them: a node's number (its place in the file) or its id.
// Every program finds them here; each says in its own words what a name that fits no node means,
// except that the web page says it as the analyser's --trace does, whose words are here too.

#include "network/network_file.h"
#include "network/node_index.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace report {

// The nodes a name fits, in file order; -1 where there is none.
struct NamedNodes
{
    int32_t Node = -1;
    // A second node the name fits: an integer id and a string of the same digits are two ids,
    // and both may be in one file.
    int32_t Other = -1;
};

// The node a text names, as on a command line: the nodes whose ids it names, an integer id by its
// decimal digits and a string id by itself; else the node of that number, when the text is the
// number of one in decimal. Ids come first, as everywhere a node is named: in a Gephi file the
// ids are numbers in another order, and "7" means the node the file calls 7.
NamedNodes FindNamedNode(std::string_view name, const network::NodeIndex &index);

// The node with the id; else, for an integer, the node of that number; -1 when neither.
int32_t FindNode(const network::NodeId &id, const network::NodeIndex &index);

// The start and the target of a trace, as velmora-analyze --trace S T names them.
struct TracePair
{
    // The nodes found; until both are found, each is the number its name gives, -1 where the
    // name is no number.
    int32_t Start = -1, Target = -1;
    // Why they were not found, or that they are the same node, in one line of the analyser's
    // ("--trace: ..."); empty when they were.
    std::string Error;
};

// The pair found as FindNamedNode finds a node, where a name that fits two nodes is refused.
TracePair FindTracePair(
    std::string_view start, std::string_view target, const network::NodeIndex &index);
// The same in a network of count nodes whose ids are their numbers.
TracePair FindTracePair(std::string_view start, std::string_view target, int32_t count);

// The first line of a trace from start to target, where either node's id is not its number:
// "from 3 (id \"Berlin\") to 5 (id 7)\n", both nodes' numbers and ids, since the trace itself
// counts in numbers; nothing where both ids are their numbers, whose traces read as they always
// did.
std::string TraceHeading(const std::vector<network::NodeId> &ids, int32_t start, int32_t target);

} // namespace report
