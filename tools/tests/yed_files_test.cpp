// The files that yEd, yFiles for Java and yEd Live wrote, as their users bring them: each reads
// with the nodes and links the file holds, counted here by a scan of the test's own, and opens in
// the analyser, fitted to the window's panel since yEd's coordinates are fractions, with the hop
// counts of routes over those links and one note of its directed edges.

#include "graph/fewest_hops.h"
#include "graph/route_search.h"
#include "network/network_file.h"
#include "tools/tests/hop_rows.h"
#include "tools/tests/process_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using process_run::ProcessRun;

const std::string kRealNetworks = VELMORA_REAL_NETWORKS;
const std::string kPanel = "--fit 496 396 ";

struct YEdFileCase
{
    const char *name;
    const char *file; // in kRealNetworks
    size_t nodes, edges; // as the list of the real networks gives them
};

void PrintTo(const YEdFileCase &c, std::ostream *os) { *os << c.name; }

const YEdFileCase kYEdFiles[] = {
    { "AutoNetkitSmallInternet", "yed_autonetkit_small_internet.graphml", 15, 18 },
    { "AutoNetkitMixed", "yed_autonetkit_mixed.graphml", 26, 32 },
    { "GraphWalkerNotesList", "yed_graphwalker_noteslist.graphml", 4, 7 },
    // Eight of its edges join a node to itself.
    { "GraphWalkerCreateModel", "yed_graphwalker_createmodel.graphml", 7, 19 },
    // Ports, and a label whose text is "<node id=\"n3\">".
    { "YEdLive", "yedlive_igraph_fuzz.graphml", 4, 4 },
};

// The text without its comments and CDATA sections, where tags are only text.
std::string withoutTextSections(std::string text)
{
    for (const auto &[open, close] :
        { std::pair { "<!--", "-->" }, std::pair { "<![CDATA[", "]]>" } }) {
        for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
            const size_t end = text.find(close, at);
            text.erase(at, end == std::string::npos ? std::string::npos : end - at + 3);
        }
    }
    return text;
}

// The value of name="..." in a tag, as written.
std::string attribute(std::string_view tag, const std::string &name)
{
    for (size_t at = tag.find(name + "=\""); at != std::string_view::npos;
         at = tag.find(name + "=\"", at + 1)) {
        if (std::isspace(static_cast<unsigned char>(tag[at - 1]))) {
            const size_t begin = at + name.size() + 2;
            return std::string(tag.substr(begin, tag.find('"', begin) - begin));
        }
    }
    return {};
}

bool opens(std::string_view tag, std::string_view element)
{
    return tag.starts_with(element)
        && (tag.size() == element.size()
            || std::isspace(static_cast<unsigned char>(tag[element.size()]))
            || tag[element.size()] == '/');
}

// The file's <node> ids and <edge> ends, in document order.
struct Elements
{
    std::vector<std::string> Nodes;
    std::vector<std::pair<std::string, std::string>> Edges;

    int32_t Position(const std::string &id) const
    {
        return static_cast<int32_t>(std::find(Nodes.begin(), Nodes.end(), id) - Nodes.begin());
    }

    // The edges by position, without those from a node to itself.
    std::vector<std::pair<int32_t, int32_t>> Links() const
    {
        std::vector<std::pair<int32_t, int32_t>> links;
        for (const auto &[source, target] : Edges) {
            if (source != target)
                links.emplace_back(Position(source), Position(target));
        }
        return links;
    }
};

Elements elementsOf(const std::string &path)
{
    const std::string text = withoutTextSections(process_run::slurp(path));
    Elements elements;
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        const std::string_view tag(text.data() + at, text.find('>', at) - at);
        if (opens(tag, "<node"))
            elements.Nodes.push_back(attribute(tag, "id"));
        else if (opens(tag, "<edge"))
            elements.Edges.emplace_back(attribute(tag, "source"), attribute(tag, "target"));
    }
    return elements;
}

ProcessRun analyze(const std::string &arguments)
{
    return process_run::runShell(
        std::string("LANG=C '") + VELMORA_ANALYZE + "' --jobs 2 " + arguments,
        process_run::scratchPath("velmora_yed"));
}

class YEdFileTest : public testing::TestWithParam<YEdFileCase>
{
protected:
    void SetUp() override
    {
        if (!std::filesystem::is_directory(kRealNetworks))
            GTEST_SKIP() << "the real networks are not in " << kRealNetworks;
        path_ = kRealNetworks + "/" + GetParam().file;
        elements_ = elementsOf(path_);
        ASSERT_EQ(elements_.Nodes.size(), GetParam().nodes);
        ASSERT_EQ(elements_.Edges.size(), GetParam().edges);
    }

    std::string path_;
    Elements elements_;
};

// The nodes in the file's order with its ids, and a link for each edge between two nodes: all of
// them directed, as yEd marks every edge.
TEST_P(YEdFileTest, ReadsTheNodesAndLinksOfTheFile)
{
    network::NetworkReadOptions options;
    options.Centres = network::CentreRule::Any;
    const network::NetworkFileResult read = network::ReadNetworkPath(path_, options);
    ASSERT_EQ(read.Error, "");
    EXPECT_EQ(read.Network.Ids,
        std::vector<network::NodeId>(elements_.Nodes.begin(), elements_.Nodes.end()));
    EXPECT_EQ(read.Network.Links, elements_.Links());
    EXPECT_EQ(read.DirectedEdges, static_cast<int64_t>(elements_.Links().size()));
}

// The table is the one of the file marked undirected, after a note; and for every pair, its hops
// less the detours the analyser gives are the fewest hops breadth first over the file's links (0
// where there is no route).
TEST_P(YEdFileTest, OpensInTheAnalyserWithTheHopsOfRoutesOverItsLinks)
{
    const ProcessRun table = analyze(kPanel + "'" + path_ + "'");
    ASSERT_EQ(table.Status, 0) << table.Err;
    EXPECT_EQ(table.Err,
        "velmora-analyze: note: " + std::to_string(elements_.Links().size())
            + " directed edges read as links\n");

    const std::string undirected = process_run::scratchPath("velmora_yed") + ".graphml";
    std::string text = process_run::slurp(path_);
    text.replace(text.find("edgedefault=\"directed\""), 22, "edgedefault=\"undirected\"");
    std::ofstream(undirected, std::ios::binary) << text;
    const ProcessRun twin = analyze(kPanel + "'" + undirected + "'");
    std::remove(undirected.c_str());
    EXPECT_EQ(twin.Err, "");
    EXPECT_EQ(table.Out, twin.Out);

    const ProcessRun detours = analyze("--detours " + kPanel + "'" + path_ + "'");
    ASSERT_EQ(detours.Status, 0) << detours.Err;
    const size_t count = elements_.Nodes.size();
    const auto hops = hopRows(table.Out, count);
    const auto detour = hopRows(detours.Out, count);
    ASSERT_EQ(hops.size(), count);
    ASSERT_EQ(detour.size(), count);

    graph::NodeList nodes;
    for (size_t n = 0; n < count; ++n)
        graph::AddNode(nodes, 0, 0);
    for (const auto &[source, target] : elements_.Links())
        graph::Connect(nodes, source, target);
    const graph::RouteSearch links(nodes);
    for (int32_t s = 0; s < static_cast<int32_t>(count); ++s) {
        for (int32_t t = 0; t < static_cast<int32_t>(count); ++t) {
            const auto fewest = static_cast<int32_t>(
                std::max<size_t>(graph::FewestHopsRoute(links, s, t).size(), 1) - 1);
            EXPECT_EQ(hops[s][t] - detour[s][t], fewest) << s << " to " << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RealNetworks, YEdFileTest, testing::ValuesIn(kYEdFiles),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
