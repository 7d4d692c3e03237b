// Fuzzes the parts of a split analysis and their merge: a random small network is split into
// parts at random rows, the parts are damaged at random (bytes flipped, cut, inserted or
// dropped, headers changed, parts swapped, repeated, left out or taken from another network),
// and the merge must either give exactly the table of one run over the undamaged network, or
// refuse with one line and nothing written.

#include "graph/reachability.h"
#include "graph/route_search.h"
#include "network/network_digest.h"
#include "report/table_parts.h"
#include "tools/fuzz/fuzz_input.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kMaxNodes = 10;
constexpr uint32_t kMaxDamage = 6;

[[noreturn]] void fail(const char *what, const std::string &detail = {})
{
    std::fprintf(stderr, "%s %s\n", what, detail.c_str());
    std::abort();
}

// Nodes on a coarse grid, so that routes tie, joined at random (self links and repeats too).
graph::NodeList randomNetwork(fuzz::FuzzInput &in)
{
    graph::NodeList nodes;
    const uint32_t count = 1 + in.Below(kMaxNodes);
    for (uint32_t i = 0; i < count; ++i)
        graph::AddNode(
            nodes, static_cast<int32_t>(in.Below(8)) * 30, static_cast<int32_t>(in.Below(8)) * 30);
    const uint32_t links = in.Below(2 * count + 1);
    for (uint32_t i = 0; i < links; ++i)
        graph::Connect(
            nodes, static_cast<int32_t>(in.Below(count)), static_cast<int32_t>(in.Below(count)));
    return nodes;
}

std::string part(const graph::NodeList &nodes, int32_t first, int32_t last)
{
    graph::HopMatrixOptions options;
    options.FirstRow = first;
    options.RowCount = last - first + 1;
    std::ostringstream text;
    if (!report::WritePart(graph::BuildHopMatrix(graph::RouteSearch(nodes), options),
            network::NetworkDigest(nodes), text))
        fail("a part could not be written to a string");
    return text.str();
}

// The network's rows in parts of random lengths, in order.
std::vector<std::string> randomParts(const graph::NodeList &nodes, fuzz::FuzzInput &in)
{
    std::vector<std::string> parts;
    const auto count = static_cast<int32_t>(nodes.size());
    for (int32_t first = 0; first < count;) {
        const int32_t last = first + static_cast<int32_t>(in.Below(count - first));
        parts.push_back(part(nodes, first, last));
        first = last + 1;
    }
    return parts;
}

std::string table(graph::NodeList &nodes)
{
    graph::SearchPair pair;
    graph::AnalysisDisplay display;
    return graph::TableText(graph::AnalyseReachability(nodes, pair, display, { ",", 1 }));
}

// One damage to the parts, or none where it cannot be made.
void damage(std::vector<std::string> &parts, const graph::NodeList &other, fuzz::FuzzInput &in)
{
    if (parts.empty())
        return;
    std::string &text = parts[in.Below(static_cast<uint32_t>(parts.size()))];
    const auto at = in.Below(static_cast<uint32_t>(text.size() + 1));
    switch (in.Below(10)) {
    case 0: // a byte changed
        if (at < text.size())
            text[at] = static_cast<char>(text[at] ^ (1 + in.Below(255)));
        break;
    case 1: // cut short
        text.resize(at);
        break;
    case 2: // bytes put in
        text.insert(at, in.Bytes(1 + in.Below(4)));
        break;
    case 3: // bytes left out
        text.erase(at, 1 + in.Below(8));
        break;
    case 4: { // a number of the header changed: its digest, nodes, first or last row
        const size_t line = text.find('\n', text.find('\n') + 1);
        const size_t from = in.Below(static_cast<uint32_t>(std::min(line, text.size()) + 1));
        const size_t end = text.find_first_of(" \n", from);
        text.replace(
            from, end == std::string::npos ? 0 : end - from, std::to_string(in.Below(1u << 31)));
        break;
    }
    case 5: // two parts swapped
        std::swap(text, parts[in.Below(static_cast<uint32_t>(parts.size()))]);
        break;
    case 6: // a part given twice
        parts.push_back(text);
        break;
    case 7: // a part left out
        std::swap(text, parts.back());
        parts.pop_back();
        break;
    case 8: { // the same rows of another network, where it has them
        const auto count = static_cast<int32_t>(other.size());
        const int32_t first = static_cast<int32_t>(in.Below(count));
        text = part(other, first, first + static_cast<int32_t>(in.Below(count - first)));
        break;
    }
    default: // a part of whatever bytes are left
        text = std::string(in.Bytes(in.Below(256)));
        break;
    }
}

struct Merged
{
    report::MergeResult Result;
    std::string Out;
};

Merged merge(const std::vector<std::string> &parts)
{
    std::stringstream scratch;
    report::PartMerge merge(scratch);
    for (size_t i = 0; i < parts.size(); ++i) {
        std::istringstream in(parts[i]);
        if (!merge.Add("part" + std::to_string(i), in))
            break;
    }
    std::ostringstream out;
    Merged merged;
    merged.Result = merge.Write(",", out);
    merged.Out = out.str();
    return merged;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::FuzzInput in(data, size);
    graph::NodeList nodes = randomNetwork(in);
    graph::NodeList other = randomNetwork(in);
    std::vector<std::string> parts = randomParts(nodes, in);
    const std::string expected = table(nodes);

    const Merged whole = merge(parts);
    if (!whole.Result.Error.empty() || !whole.Result.Failure.empty() || whole.Out != expected)
        fail("the undamaged parts do not merge to the table of one run:", whole.Result.Error);

    const uint32_t damages = in.Below(kMaxDamage + 1);
    for (uint32_t i = 0; i < damages; ++i)
        damage(parts, other, in);
    const Merged merged = merge(parts);
    if (!merged.Result.Failure.empty() || merged.Result.WriteFailed)
        fail("a merge in memory failed:", merged.Result.Failure);
    if (merged.Result.Error.empty()) {
        // Parts of the other network alone are whole parts too.
        if (merged.Out != expected && merged.Out != table(other))
            fail("damaged parts merged to another table");
    } else {
        if (!merged.Out.empty())
            fail("a refused merge wrote:", merged.Out);
        if (merged.Result.Error.find('\n') != std::string::npos)
            fail("a refusal of several lines:", merged.Result.Error);
    }
    return 0;
}
