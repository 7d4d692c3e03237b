/*
 * Reads a network from a path, a stream or text and makes nodes of it that a panel can show. The
 * entry points nest: the path one opens the stream, the stream one gathers the whole text, and the
 * first character of the text picks the GraphML or the node-link reader. A failure to open or read
 * comes back as a result with Problem and Error set, and the panel reader stops there. Otherwise
 * the centres are laid out, fitted or merely counted, whichever applies first, before they are cut
 * to integers for the nodes.
 */
#include "network/network_file.h"

#include "network/layout.h"

#include "network/graphml_reader.h"
#include "network/graphml_writer.h"
#include "network/node_link_writer.h"
#include "network/whole_input.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

namespace network {

std::string DescribeId(const NodeId &id)
{
    if (const auto *number = std::get_if<int64_t>(&id))
        return std::to_string(*number);
    return QuoteText(std::get<std::string>(id));
}

std::vector<NodeId> PositionIds(size_t count)
{
    std::vector<NodeId> ids;
    ids.reserve(count);
    for (size_t i = 0; i < count; ++i)
        ids.emplace_back(static_cast<int64_t>(i));
    return ids;
}

NetworkFormat FormatOf(std::string_view text)
{
    // A byte order mark is passed over, as both readers pass it over.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Empty or blank text has no first character, so it goes to the node-link reader, and the npos
    // test keeps it from being indexed.
    return first != std::string_view::npos && text[first] == '<' ? NetworkFormat::GraphML
                                                                 : NetworkFormat::NodeLink;
}

NetworkFormat FormatOfPath(std::string_view path)
{
    constexpr std::string_view extension = ".graphml";
    // A shorter path would make the subtraction below wrap round, and substr would throw
    // std::out_of_range.
    if (path.size() < extension.size())
        return NetworkFormat::NodeLink;
    const std::string_view end = path.substr(path.size() - extension.size());
    // The cast matters for paths with bytes above 127: tolower is undefined for a negative char.
    const bool graphml = std::equal(end.begin(), end.end(), extension.begin(),
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    return graphml ? NetworkFormat::GraphML : NetworkFormat::NodeLink;
}

std::string DirectedEdgesNote(int64_t count)
{
    if (count == 1)
        return "1 directed edge read as a link";
    return std::to_string(count) + " directed edges read as links";
}

bool NetworkFile::CentresFit() const
{
    // NaN is unequal to itself and so fails the first test; an infinity passes it and is stopped
    // by the bounds. A network without nodes fits unless it is Geographic.
    const auto fits
        = [](double v) { return std::trunc(v) == v && v >= -kCentreBound && v <= kCentreBound; };
    return !Geographic && std::all_of(X.begin(), X.end(), fits)
        && std::all_of(Y.begin(), Y.end(), fits);
}

bool NetworkFile::CentresMissing() const
{
    // X alone is enough, since a node without a centre has NaN in both.
    return std::any_of(X.begin(), X.end(), [](double v) { return std::isnan(v); });
}

namespace {

    NetworkFileResult refused(ReadProblem problem)
    {
        NetworkFileResult result;
        // The text has to be taken before the problem is moved from on the next line.
        result.Error = problem.Text();
        result.Problem = std::move(problem);
        return result;
    }

} // namespace

NetworkFileResult ReadNetwork(std::string_view text, const NetworkReadOptions &options)
{
    if (FormatOf(text) == NetworkFormat::GraphML)
        return ReadGraphML(text, options);
    return ReadNodeLinkNetwork(text, options);
}

NetworkFileResult ReadNetworkFile(std::FILE *file, const NetworkReadOptions &options)
{
    std::string text;
    if (ReadProblem problem = ReadWholeInput(file, options.Limits.MaxBytes, text); !problem.empty())
        return refused(std::move(problem));
    return ReadNetwork(text, options);
}

NetworkFileResult ReadNetworkPath(const std::string &path, const NetworkReadOptions &options)
{
    std::FILE *file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return refused({ problems::kCannotOpen, { { path }, { std::strerror(errno) } }, {} });
    NetworkFileResult result = ReadNetworkFile(file, options);
    std::fclose(file);
    // Error was made before the path was known, so it is built again once File is set.
    if (!result.Problem.empty()) {
        result.Problem.File = path;
        result.Error = result.Problem.Text();
    }
    return result;
}

graph::NodeList ToNodes(const NetworkFile &network)
{
    graph::NodeList nodes;
    nodes.reserve(network.X.size());
    // The casts are defined only for values within int32_t, which is why the centres must fit
    // first; NaN would be undefined here. All nodes are added before the first link, because links
    // name positions.
    for (size_t i = 0; i < network.X.size(); ++i)
        graph::AddNode(
            nodes, static_cast<int32_t>(network.X[i]), static_cast<int32_t>(network.Y[i]));
    for (const auto &[source, target] : network.Links)
        graph::Connect(nodes, source, target);
    return nodes;
}

PanelNetworkResult ReadNetworkForPanel(
    const std::string &path, const NetworkReadOptions &options, int32_t width, int32_t height)
{
    PanelNetworkResult result;
    result.Read = ReadNetworkPath(path, options);
    if (!result.Read.Error.empty())
        return result;
    NetworkFile &network = result.Read.Network;
    // Layout comes first because NaN also makes CentresFit false, and fitting cannot place a node
    // without a centre. A network laid out is already on the panel, so it is neither fitted again
    // nor counted.
    result.LaidOut = LayOutMissing(network, width, height);
    result.Fitted = !result.LaidOut && !network.CentresFit();
    if (result.Fitted)
        FitCentres(network, width, height);
    if (!result.LaidOut && !result.Fitted)
        result.Outside = CountOutside(network, width, height);
    result.Nodes = ToNodes(network);
    return result;
}

int64_t CountOutside(const NetworkFile &network, int32_t width, int32_t height)
{
    constexpr double half = graph::kNodeSide / 2;
    int64_t outside = 0;
    for (size_t i = 0; i < network.X.size(); ++i) {
        const double x = network.X[i], y = network.Y[i];
        // Touching an edge counts as outside: with a half side of 10, x = -10 is outside and x =
        // -9 is not. The condition adds 0 or 1, so a node beyond two edges counts once.
        outside += x + half <= 0 || x - half >= width || y + half <= 0 || y - half >= height;
    }
    return outside;
}

namespace {

    // The scale that brings spans onto a panel's room, the smaller over the spans that are not
    // zero; infinite when both are.
    double fitScale(double spanX, double spanY, int32_t width, int32_t height)
    {
        double scale = std::numeric_limits<double>::infinity();
        if (spanX > 0)
            scale = std::min(scale, (static_cast<double>(width) - 20) / spanX);
        if (spanY > 0)
            scale = std::min(scale, (static_cast<double>(height) - 20) / spanY);
        return scale;
    }

} // namespace

void FitCentres(NetworkFile &network, int32_t width, int32_t height)
{
    if (network.X.empty())
        return;
    const auto [minX, maxX] = std::minmax_element(network.X.begin(), network.X.end());
    const auto [minY, maxY] = std::minmax_element(network.Y.begin(), network.Y.end());
    // Spans beyond a double's range are taken in halves, offsets too, which leaves every
    // product as it would be.
    const double half = std::isinf(*maxX - *minX) || std::isinf(*maxY - *minY) ? 0.5 : 1;
    // The minima and maxima are iterators into the arrays that fit overwrites, so the low ends and
    // spans are copied out before any centre moves.
    const double left = *minX * half, top = *minY * half;
    const double spanX = *maxX * half - left, spanY = *maxY * half - top;
    double scale = fitScale(spanX, spanY, width, height);
    // Spans too small for the room over them to be a double (below about 1e-301) are taken
    // 2^600 times larger, offsets too: that is exact, as the differences of such small numbers
    // are, and leaves a scale of at most about 1e150, so the nodes still spread over the panel
    // rather than all landing at (10, 10). Ordinary spans keep a stretch of 1, and their
    // centres stay to the pixel what they were.
    double stretch = 1;
    // Two zero spans also give an infinite scale, but no stretch can change that, so they are left
    // alone.
    if (std::isinf(scale) && (spanX > 0 || spanY > 0)) {
        stretch = std::ldexp(1.0, 600);
        scale = fitScale(spanX * stretch, spanY * stretch, width, height);
    }
    const auto fit = [&](double &value, double low) {
        // The scale is still infinite here only when both spans are zero, where 0 times infinity
        // would give NaN. For X of 0, 50 and 100 with equal Y on a panel 496 wide, the scale is
        // 476 / 100 = 4.76, so X becomes 10, 248 and 486 and every Y becomes 10.
        value = std::isinf(scale) ? 10 : 10 + std::round((value * half - low) * stretch * scale);
    };
    for (double &x : network.X)
        fit(x, left);
    for (double &y : network.Y)
        fit(y, top);
}

void WriteNetwork(std::ostream &out, NetworkFormat format, const graph::NodeList &nodes,
    const CellValues *cells, const std::vector<NodeId> *ids)
{
    if (format == NetworkFormat::GraphML)
        WriteGraphML(out, nodes, cells, ids);
    else
        WriteNodeLink(out, nodes, cells, ids);
}

} // namespace network
