#include "network/layout.h"

#include "graph/Node.h"
#include "network/network_file.h"

// GCC takes the optional edge iterators in Boost's Johnson all-pairs search, which Kamada-Kawai
// runs first, for uninitialised where they are not (clang, which builds the web page, has no
// such warning).
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/connected_components.hpp>
#include <boost/graph/kamada_kawai_spring_layout.hpp>
#include <boost/graph/topology.hpp>
#include <boost/property_map/property_map.hpp>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace network {

namespace {

    using Links = std::vector<std::pair<int32_t, int32_t>>;
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;

    struct Centre
    {
        double X = 0, Y = 0;
    };

    // FitCentres keeps 10 px free on each side of the panel.
    constexpr double kMargins = 20;
    // Two centres are pushed this far apart on the panel: a disc and 2 px to spare, since
    // rounding both to whole pixels can take up to sqrt(2) off their distance.
    constexpr double kSpacing = graph::kNodeSide + 2;
    // The least distance on the panel that ends the rounds: a disc and more than sqrt(2). Packing
    // again after a separation can widen the whole and so shrink the scale: it may come out a
    // little below kSpacing.
    constexpr double kEnough = graph::kNodeSide + 1.5;
    // Components and isolated nodes stay at least one link's length apart.
    constexpr double kGap = 1;
    // Rounds of separation and packing; one or two settle it wherever the panel has room.
    constexpr int kRounds = 12;
    constexpr int kSeparationPasses = 200;
    // Kamada-Kawai: when a node's pull (in link lengths) counts as settled, and the bounds that
    // end a drawing that does not settle.
    constexpr double kSettled = 1e-6;
    constexpr int64_t kMovesPerNode = 200;
    constexpr int kNewtonSteps = 50;
    constexpr int kTakenAgain = 2;

    // A connected component of two or more nodes: their positions, ascending, and the links among
    // them by index into Nodes.
    struct Component
    {
        std::vector<int32_t> Nodes;
        Links Local;
        std::vector<Centre> At; // relative to the component's top left corner once laid out
        double Width = 0, Height = 0;
    };

    Links simpleLinks(int32_t count, const Links &links)
    {
        Links simple;
        simple.reserve(links.size());
        for (auto [a, b] : links) {
            if (a < 0 || b < 0 || a >= count || b >= count)
                throw std::invalid_argument("LayOut: a link leads outside the network");
            if (a != b)
                simple.emplace_back(std::min(a, b), std::max(a, b));
        }
        std::sort(simple.begin(), simple.end());
        simple.erase(std::unique(simple.begin(), simple.end()), simple.end());
        return simple;
    }

    // The components in the order of their first node, and the isolated nodes, ascending.
    std::vector<Component> splitIntoComponents(
        int32_t count, const Links &simple, std::vector<int32_t> &alone)
    {
        Graph whole(static_cast<size_t>(count));
        for (auto [a, b] : simple)
            boost::add_edge(static_cast<size_t>(a), static_cast<size_t>(b), whole);
        std::vector<int> componentOf(static_cast<size_t>(count));
        const int componentCount = boost::connected_components(whole, componentOf.data());
        std::vector<Component> components(static_cast<size_t>(componentCount));
        std::vector<int32_t> indexInComponent(static_cast<size_t>(count));
        for (int32_t node = 0; node < count; ++node) {
            Component &component
                = components[static_cast<size_t>(componentOf[static_cast<size_t>(node)])];
            indexInComponent[static_cast<size_t>(node)]
                = static_cast<int32_t>(component.Nodes.size());
            component.Nodes.push_back(node);
        }
        for (auto [a, b] : simple)
            components[static_cast<size_t>(componentOf[static_cast<size_t>(a)])].Local.emplace_back(
                indexInComponent[static_cast<size_t>(a)], indexInComponent[static_cast<size_t>(b)]);
        std::vector<Component> linked;
        for (Component &component : components) {
            if (component.Nodes.size() == 1)
                alone.push_back(component.Nodes.front());
            else
                linked.push_back(std::move(component));
        }
        return linked;
    }

    // tan(z) for 0 <= z <= pi/4, to within 1e-7: Pade's rational approximation, so that it is
    // the same everywhere, as a C library's tan need not be.
    double tangent(double z)
    {
        const double z2 = z * z;
        return z * (945 - 105 * z2 + z2 * z2) / (945 - 420 * z2 + 15 * z2 * z2);
    }

    // n points around a circle of the given radius, the first at angle 0, nearly evenly apart:
    // each from t = tan(angle / 2) as ((1 - t^2) / (1 + t^2), 2t / (1 + t^2)), in the first
    // quarter and turned by quarters from there.
    std::vector<Centre> circle(size_t n, double radius)
    {
        constexpr double kQuarterTurn = 1.5707963267948966;
        std::vector<Centre> points(n);
        for (size_t i = 0; i < n; ++i) {
            const size_t quarter = 4 * i / n;
            const double fraction
                = static_cast<double>(4 * i - quarter * n) / static_cast<double>(n);
            const double t = tangent(fraction * kQuarterTurn / 2);
            double x = radius * (1 - t * t) / (1 + t * t), y = radius * 2 * t / (1 + t * t);
            for (size_t q = 0; q < quarter; ++q) {
                const double turned = x;
                x = -y;
                y = turned;
            }
            points[i] = { x, y };
        }
        return points;
    }

    // Boost's plane, with the distance taken as the sqrt of a sum of squares: Kamada-Kawai asks
    // for it only to sum an energy it never reads, n^2 terms at every Newton step. Boost's hypot
    // can throw, which keeps the sum; this, with sqrt built not to set errno, lets the compiler
    // drop it.
    struct Plane : boost::convex_topology<2>
    {
        double distance(point a, point b) const
        {
            const double dx = b[0] - a[0], dy = b[1] - a[1];
            return std::sqrt(dx * dx + dy * dy);
        }
    };

    // When to stop moving nodes. Boost's own tolerance stops once the strongest pull changes
    // little from one move to the next, which can happen long before the drawing settles; this
    // stops when no node is pulled harder than kSettled, or when the same node comes up as the
    // strongest kTakenAgain times in a row (no other node moves between, so its Newton steps
    // only swing it about: nothing would change any more), or after kMovesPerNode moves a node.
    // One node's Newton steps stop when its pull is that weak, or after kNewtonSteps.
    struct Settled
    {
        int64_t MovesLeft;
        Graph::vertex_descriptor Moved = boost::graph_traits<Graph>::null_vertex();
        int TakenAgain = 0;
        int StepsLeft = 0;

        bool operator()(double pull, Graph::vertex_descriptor node, const Graph &, bool strongest)
        {
            if (!strongest)
                return pull < kSettled || --StepsLeft <= 0;
            TakenAgain = node == Moved ? TakenAgain + 1 : 0;
            Moved = node;
            StepsLeft = kNewtonSteps;
            return pull < kSettled || TakenAgain >= kTakenAgain || --MovesLeft < 0;
        }
    };

    // Started on a circle, as Boost advises, in the order of the nodes, with links one long.
    std::vector<Centre> kamadaKawai(const Component &component)
    {
        const size_t n = component.Nodes.size();
        Graph g(n);
        for (auto [a, b] : component.Local)
            boost::add_edge(static_cast<size_t>(a), static_cast<size_t>(b), g);
        std::vector<Plane::point_type> at(n);
        const std::vector<Centre> start = circle(n, static_cast<double>(n) / 4);
        for (size_t i = 0; i < n; ++i) {
            at[i][0] = start[i].X;
            at[i][1] = start[i].Y;
        }
        boost::kamada_kawai_spring_layout(g,
            boost::make_iterator_property_map(at.begin(), boost::get(boost::vertex_index, g)),
            boost::make_constant_property<Graph::edge_descriptor>(1.0), Plane(),
            boost::edge_length(1.0), Settled { kMovesPerNode * static_cast<int64_t>(n) });
        std::vector<Centre> centres(n);
        for (size_t i = 0; i < n; ++i)
            centres[i] = { at[i][0], at[i][1] };
        return centres;
    }

    // Turns the points about their middle so that their longest extent lies along x, as the
    // panel does: the axis of the largest spread, from the 2 x 2 covariance by sqrt alone.
    void lieAlongX(std::vector<Centre> &points)
    {
        double mx = 0, my = 0;
        for (const Centre &p : points) {
            mx += p.X;
            my += p.Y;
        }
        mx /= static_cast<double>(points.size());
        my /= static_cast<double>(points.size());
        double xx = 0, yy = 0, xy = 0;
        for (const Centre &p : points) {
            xx += (p.X - mx) * (p.X - mx);
            yy += (p.Y - my) * (p.Y - my);
            xy += (p.X - mx) * (p.Y - my);
        }
        const double half = (xx - yy) / 2;
        const double largest = (xx + yy) / 2 + std::sqrt(half * half + xy * xy);
        // The axis is (largest - yy, xy) or (xy, largest - xx): of the two, the one whose long
        // component does not vanish.
        double ax = largest - yy, ay = xy;
        if (xx < yy) {
            ax = xy;
            ay = largest - xx;
        }
        const double length = std::sqrt(ax * ax + ay * ay);
        if (length == 0)
            return;
        // Both as sums of products: GCC 12 fuses a vector's add-and-subtract into one rounding
        // on processors with FMA even when told not to contract.
        const double c = ax / length, s = ay / length, minusS = -s;
        for (Centre &p : points)
            p = { c * (p.X - mx) + s * (p.Y - my), c * (p.Y - my) + minusS * (p.X - mx) };
    }

    // Pushes every two points closer than distance apart along the line through them, half each
    // way, pass after pass in a fixed order, until no such pair is left.
    void separate(std::vector<Centre> &points, double distance)
    {
        for (int pass = 0; pass < kSeparationPasses; ++pass) {
            bool moved = false;
            for (size_t i = 0; i < points.size(); ++i) {
                for (size_t j = i + 1; j < points.size(); ++j) {
                    const double dx = points[j].X - points[i].X, dy = points[j].Y - points[i].Y;
                    const double d = std::sqrt(dx * dx + dy * dy);
                    if (d >= distance)
                        continue;
                    // Two at the same place go apart along x.
                    const double ux = d > 0 ? dx / d : 1, uy = d > 0 ? dy / d : 0;
                    const double push = (distance - d) / 2;
                    points[i] = { points[i].X - ux * push, points[i].Y - uy * push };
                    points[j] = { points[j].X + ux * push, points[j].Y + uy * push };
                    moved = true;
                }
            }
            if (!moved)
                return;
        }
    }

    double closest(const std::vector<Centre> &points)
    {
        double least = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < points.size(); ++i)
            for (size_t j = i + 1; j < points.size(); ++j) {
                const double dx = points[j].X - points[i].X, dy = points[j].Y - points[i].Y;
                least = std::min(least, std::sqrt(dx * dx + dy * dy));
            }
        return least;
    }

    // Moves the points so that their box starts at (0, 0), and keeps its size.
    void toCorner(Component &component)
    {
        double left = component.At[0].X, top = component.At[0].Y, right = left, bottom = top;
        for (const Centre &p : component.At) {
            left = std::min(left, p.X);
            right = std::max(right, p.X);
            top = std::min(top, p.Y);
            bottom = std::max(bottom, p.Y);
        }
        for (Centre &p : component.At)
            p = { p.X - left, p.Y - top };
        component.Width = right - left;
        component.Height = bottom - top;
    }

    // FitCentres's scale for a whole of this size on a panel of width x height.
    double fitScale(double spanX, double spanY, int32_t width, int32_t height)
    {
        double scale = std::numeric_limits<double>::infinity();
        if (spanX > 0)
            scale = std::min(scale, (static_cast<double>(width) - kMargins) / spanX);
        if (spanY > 0)
            scale = std::min(scale, (static_cast<double>(height) - kMargins) / spanY);
        return scale;
    }

    // What the packing places: a component's box, or an isolated node as a box of no size; the
    // isolated nodes begin a row of their own.
    struct Block
    {
        double Width, Height;
        bool NewRow;
    };

    struct Packing
    {
        std::vector<Centre> Corners; // each block's top left corner
        double Width = 0, Height = 0;
    };

    // Rows of blocks in their order, each row as long as fits in rowWidth (at least one block),
    // blocks gap apart and centred on their row's middle.
    Packing packInRows(const std::vector<Block> &blocks, double rowWidth, double gap)
    {
        Packing packing;
        packing.Corners.resize(blocks.size());
        size_t first = 0;
        double top = 0;
        while (first < blocks.size()) {
            size_t end = first + 1;
            double width = blocks[first].Width, height = blocks[first].Height;
            while (end < blocks.size() && !blocks[end].NewRow
                && width + gap + blocks[end].Width <= rowWidth) {
                width += gap + blocks[end].Width;
                height = std::max(height, blocks[end].Height);
                ++end;
            }
            double left = 0;
            for (size_t i = first; i < end; ++i) {
                packing.Corners[i] = { left, top + (height - blocks[i].Height) / 2 };
                left += blocks[i].Width + gap;
            }
            packing.Width = std::max(packing.Width, width);
            packing.Height = top + height;
            top += height + gap;
            first = end;
        }
        return packing;
    }

    // Of the row widths at which a row ends, the one that the panel shows largest.
    Packing packForPanel(
        const std::vector<Block> &blocks, double gap, int32_t width, int32_t height)
    {
        Packing best = packInRows(blocks, std::numeric_limits<double>::infinity(), gap);
        double bestScale = fitScale(best.Width, best.Height, width, height);
        double rowWidth = 0;
        for (size_t i = 0; i + 1 < blocks.size(); ++i) {
            rowWidth += (i > 0 ? gap : 0) + blocks[i].Width;
            Packing packing = packInRows(blocks, rowWidth, gap);
            const double scale = fitScale(packing.Width, packing.Height, width, height);
            if (scale > bestScale) {
                best = std::move(packing);
                bestScale = scale;
            }
        }
        return best;
    }

    // Each component by Kamada-Kawai, lying along x, largest first (components of a size in the
    // order of their first node).
    void layOutComponents(std::vector<Component> &components)
    {
        for (Component &component : components) {
            component.At = kamadaKawai(component);
            lieAlongX(component.At);
        }
        std::sort(components.begin(), components.end(), [](const Component &a, const Component &b) {
            return a.Nodes.size() != b.Nodes.size() ? a.Nodes.size() > b.Nodes.size()
                                                    : a.Nodes.front() < b.Nodes.front();
        });
    }

    // The components separated for the scale the last packing was shown at and packed again, until
    // the discs stay apart at the scale of the new packing; the isolated nodes after them.
    Packing spaceAndPack(
        std::vector<Component> &components, size_t alone, int32_t width, int32_t height)
    {
        double spacing = 0;
        Packing packing;
        for (int round = 0; round < kRounds; ++round) {
            std::vector<Block> blocks;
            double least = std::numeric_limits<double>::infinity();
            for (Component &component : components) {
                separate(component.At, spacing);
                toCorner(component);
                least = std::min(least, closest(component.At));
                blocks.push_back({ component.Width, component.Height, false });
            }
            for (size_t i = 0; i < alone; ++i)
                blocks.push_back({ 0, 0, i == 0 });
            const double gap = std::max(kGap, spacing);
            packing = packForPanel(blocks, gap, width, height);
            const double scale = fitScale(packing.Width, packing.Height, width, height);
            if (std::min(least, gap) * scale >= kEnough)
                break;
            spacing = kSpacing / scale;
        }
        return packing;
    }

} // namespace

std::vector<std::pair<double, double>> LayOut(int32_t count,
    const std::vector<std::pair<int32_t, int32_t>> &links, int32_t width, int32_t height)
{
    if (count < 0 || width < kMinFitSide || height < kMinFitSide)
        throw std::invalid_argument("LayOut: a count below 0, or a panel with no room inside");
    std::vector<int32_t> alone;
    std::vector<Component> components
        = splitIntoComponents(count, simpleLinks(count, links), alone);
    layOutComponents(components);
    const Packing packing = spaceAndPack(components, alone.size(), width, height);

    std::vector<std::pair<double, double>> centres(static_cast<size_t>(count));
    for (size_t i = 0; i < components.size(); ++i)
        for (size_t k = 0; k < components[i].Nodes.size(); ++k)
            centres[static_cast<size_t>(components[i].Nodes[k])]
                = { packing.Corners[i].X + components[i].At[k].X,
                      packing.Corners[i].Y + components[i].At[k].Y };
    for (size_t k = 0; k < alone.size(); ++k) {
        const Centre &corner = packing.Corners[components.size() + k];
        centres[static_cast<size_t>(alone[k])] = { corner.X, corner.Y };
    }
    return centres;
}

bool LayOutMissing(NetworkFile &file, int32_t width, int32_t height)
{
    if (!file.CentresMissing())
        return false;
    const std::vector<std::pair<double, double>> centres
        = LayOut(static_cast<int32_t>(file.Ids.size()), file.Links, width, height);
    for (size_t i = 0; i < centres.size(); ++i) {
        file.X[i] = centres[i].first;
        file.Y[i] = centres[i].second;
    }
    FitCentres(file, width, height);
    return true;
}

bool PlaceCentres(NetworkFile &file, const Placement &placement)
{
    const int32_t width = placement.Fit ? placement.Width : kLayoutWidth;
    const int32_t height = placement.Fit ? placement.Height : kLayoutHeight;
    // A network laid out is fitted already; one whose nodes all have centres goes on as without
    // the layout.
    const bool laidOut = placement.Layout && LayOutMissing(file, width, height);
    if (placement.Fit && !laidOut)
        FitCentres(file, placement.Width, placement.Height);
    return laidOut;
}

} // namespace network
