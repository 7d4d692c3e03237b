#pragma once

// A network as a file holds it, in either format that is read: NetworkX's node-link JSON or
// GraphML. The nodes keep the ids the file gives them (any strings or integers, unique within
// the file) and are numbered by their position; the links refer to ids in the file and to
// positions here. The centres are kept as written, so that nothing is changed silently: only
// integer centres make nodes directly, and FitCentres brings any others onto a panel.

#include "graph/Node.h"
#include "network/node_link_reader.h"
#include "network/read_problem.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace network {

// A node's id as the file gives it. An integer and a string of the same digits are different
// ids, as they are to NetworkX.
using NodeId = std::variant<int64_t, std::string>;

// "7" for 7, "\"Berlin\"" for "Berlin": an id as a message quotes it (cut as other quotes are).
std::string DescribeId(const NodeId &id);

// The ids a network made without a file has: its positions, 0, 1, 2, ...
std::vector<NodeId> PositionIds(size_t count);

enum class NetworkFormat { NodeLink, GraphML };

// GraphML where the first byte that is not white space is '<', node-link JSON otherwise.
NetworkFormat FormatOf(std::string_view text);
// By a path's extension, for writing: ".graphml" (any case) is GraphML, anything else JSON.
NetworkFormat FormatOfPath(std::string_view path);

// What the reader accepts as a centre.
enum class CentreRule {
    // Integers only, each within kCentreBound (as always); any other number is refused with a
    // line that names --fit.
    Integers,
    // The same for integers; other numbers are kept, for the caller to fit.
    IntegersOrFractions,
    // Any finite number, integers of any size among them: the caller fits them all.
    Any,
};

struct NetworkFile
{
    std::vector<NodeId> Ids; // per node, in file order
    // The centres as written. A node the file gives no centre at all (read only with
    // NetworkReadOptions::MissingCentres) has NaN in both: no number a file can hold, so that
    // nothing mistakes it for a place; LayOutMissing gives such a network centres of its own.
    std::vector<double> X, Y;
    std::vector<std::pair<int32_t, int32_t>> Links; // by position, in the order made
    std::optional<CellValues> Cells; // the window's terrain, when asked for and present
    // The centres are longitudes and latitudes (keys named so, or OSMnx's x and y of a graph
    // whose crs is EPSG:4326), Y with its sign turned, so that north is up: no panel's
    // coordinates, they are always fitted.
    bool Geographic = false;

    // Every centre a whole number within kCentreBound, not a longitude or a latitude: the nodes
    // can be made as they are.
    bool CentresFit() const;
    // Some node has no centre (NaN in X and Y): the network is to be laid out first.
    bool CentresMissing() const;
};

struct NetworkFileResult
{
    NetworkFile Network;
    // One line saying what is wrong and where; empty when the network was read. For a file,
    // "FILE: " first, and for GraphML "line N: " after it.
    std::string Error;
    ReadProblem Problem; // the same, for the window to say in its own language
    // The edges the file marks directed (GraphML's edgedefault="directed" or directed="true")
    // that were read as links: each is one link joining both ways, as every link here does, and
    // the programs say so once with DirectedEdgesNote. An edge from a node to itself makes no link
    // and is not counted; 0 for a network not read.
    int64_t DirectedEdges = 0;
};

// "18 directed edges read as links", "1 directed edge read as a link": what the programs say of
// a file whose directed edges were read as links; count is above 0.
std::string DirectedEdgesNote(int64_t count);

struct NetworkReadOptions
{
    NodeLinkLimits Limits; // bytes, nodes, links, depth and cells, for both formats
    CentreRule Centres = CentreRule::Integers;
    // A node with no centre at all is taken, with NaN for its centre, rather than refused; a
    // node with only one of x and y is refused all the same.
    bool MissingCentres = false;
};

NetworkFileResult ReadNetwork(std::string_view text, const NetworkReadOptions &options = {});
// Reads the whole file (or stream) first, refusing it as soon as it passes Limits.MaxBytes.
NetworkFileResult ReadNetworkFile(std::FILE *file, const NetworkReadOptions &options = {});
// Opens the file at path and reads it as above; Error names the path.
NetworkFileResult ReadNetworkPath(const std::string &path, const NetworkReadOptions &options = {});

// The nodes centred at the file's centres and joined in its order; the centres must fit
// (CentresFit()).
graph::NodeList ToNodes(const NetworkFile &network);

// Brings every centre onto a panel of width x height (both at least kMinFitSide, in layout.h,
// which leaves the centres room beside the margins of 10), in place:
//   x' = 10 + round((x - minX) * s), y' = 10 + round((y - minY) * s),
//   s = min((width - 20) / (maxX - minX), (height - 20) / (maxY - minY)),
// the minimum over the spans that are not zero, computed in double and rounded half away from
// zero; every centre at (10, 10) when both spans are zero. Any finite centres are brought on,
// spans beyond a double's range or too small for s to be one among them.
void FitCentres(NetworkFile &network, int32_t width, int32_t height);

// The nodes whose square (graph::kNodeSide wide, about the centre) lies wholly outside a panel
// of width x height, where the window never shows them: whole-number centres are taken as they
// are, since stored drawings rely on that, but the programs say how many lie outside and offer
// to fit them.
int64_t CountOutside(const NetworkFile &network, int32_t width, int32_t height);

// A file read for a panel of width x height: the network, laid out onto the panel where some
// nodes have no centre (with NetworkReadOptions::MissingCentres), its centres fitted to the
// panel where they are not all whole numbers, and its nodes made from them; nothing but Read when
// it could not be read.
struct PanelNetworkResult
{
    NetworkFileResult Read;
    graph::NodeList Nodes;
    bool Fitted = false; // the file's centres were not the panel's, and were fitted to it
    bool LaidOut = false; // some nodes had no centre, and the whole network was laid out
    int64_t Outside = 0; // CountOutside of the centres as taken, when neither of the above
};
PanelNetworkResult ReadNetworkForPanel(
    const std::string &path, const NetworkReadOptions &options, int32_t width, int32_t height);

// Writes nodes (and cells, when given) with their ids, in the format asked for. ids, when
// given, has one per node; without it the ids are the positions, as they always were. Throws
// std::invalid_argument, as WriteNodeLink does, for link lists that no order of joins gives.
void WriteNetwork(std::ostream &out, NetworkFormat format, const graph::NodeList &nodes,
    const CellValues *cells = nullptr, const std::vector<NodeId> *ids = nullptr);

} // namespace network
