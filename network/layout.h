#pragma once

// Centres for a network whose file gives none (igraph's, graph-tool's and d3's files carry only
// nodes and links): Boost.Graph's Kamada-Kawai layout of each connected component, the components
// packed side by side in rows and the isolated nodes in a grid of their own below them.
//
// It takes the node count and the links by position, the two things a NetworkFile, the window's
// node list and the bindings all hold, and returns the centres rather than writing into a
// NetworkFile: the caller puts them where its nodes are and brings them onto the panel with
// FitCentres, the one rule for any centres that are not the panel's. The panel's size is asked
// for because the spacing is made for it: after FitCentres(width, height) no two nodes' discs
// overlap wherever the panel has room for them all.
//
// The same links give the same centres, to the last bit, on every platform the program runs on
// (the desktop's and the web page's): the starting positions and everything after them take
// only +, -, *, / and sqrt, which IEEE 754 rounds the same everywhere, and layout.cpp is built
// without contracting them into fused multiply-adds.
//
// Kamada-Kawai keeps the distance between every two nodes of a component: memory and time grow with
// the square of the nodes and more, which suits the few hundred nodes a panel can show.

#include <cstdint>
#include <utility>
#include <vector>

namespace network {

struct NetworkFile;

// The centres of nodes 0 ... count - 1 joined by links (pairs of positions below count; a link
// from a node to itself and a link given twice change nothing), in units of their own, for a
// panel of width x height (each at least kMinFitSide). Throws
// std::invalid_argument for a link to a position outside the network, a count below 0 or a
// panel with no room inside its margins.
std::vector<std::pair<double, double>> LayOut(int32_t count,
    const std::vector<std::pair<int32_t, int32_t>> &links, int32_t width, int32_t height);

// When any node of the file has no centre (NetworkReadOptions::MissingCentres), lays the whole
// network out by its links with LayOut and fits it onto width x height with FitCentres; returns
// whether it did. The nodes that had centres are laid out too: one drawing for the whole network,
// since centres from the file and centres made here share no scale. A network whose nodes all
// have centres is left as it is. Throws as LayOut does for a panel with no room.
bool LayOutMissing(NetworkFile &file, int32_t width, int32_t height);

// The least width and height of a panel that centres are fitted onto (the analyser's --fit, the
// Python module's fit=): FitCentres keeps 10 px free on each side, as half a node's 20 px disc
// needs, and spreads the centres over what is left, width - 20. At 20 that is nothing and every
// node lands on one spot; below it the drawing comes out mirrored. One pixel more is the least
// room in which the nodes keep their order.
inline constexpr int32_t kMinFitSide = 21;

// The window's drawing panel as it opens: where a layout goes when no other panel is asked for.
inline constexpr int32_t kLayoutWidth = 496, kLayoutHeight = 396;

// What a caller asked of a network's centres: the analyser's --layout and --fit W H, and the
// Python module's layout= and fit=.
struct Placement
{
    bool Layout = false; // lay out a network in which some nodes have no centre
    bool Fit = false; // bring the centres onto a panel of Width x Height
    int32_t Width = kLayoutWidth, Height = kLayoutHeight;
};

// With Layout, a network with nodes lacking centres is laid out onto the panel (Fit's, or else
// the window's); otherwise, with Fit, its centres are fitted onto Fit's panel. Returns whether
// it was laid out.
bool PlaceCentres(NetworkFile &file, const Placement &placement);

} // namespace network
