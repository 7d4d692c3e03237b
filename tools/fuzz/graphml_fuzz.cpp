// Fuzzes the GraphML reader and, on the networks it accepts, the writer: whatever the input, a
// refusal is one short line with nothing read; the directed edges it counts are among its links;
// the centres it keeps are finite and FitCentres brings them onto a panel; and a network of whole
// centres, written and read again, has the same ids, centres, links and cells.

#include "network/graphml_reader.h"
#include "network/graphml_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr size_t kMaxErrorLength = 300;

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

network::NetworkReadOptions options(network::CentreRule rule)
{
    network::NetworkReadOptions options;
    options.Limits.MaxNodes = 2000;
    options.Limits.MaxLinks = 20000;
    options.Limits.ReadCells = true;
    options.Centres = rule;
    return options;
}

bool holdsControlCharacter(const network::NodeId &id)
{
    const auto *text = std::get_if<std::string>(&id);
    return text && std::any_of(text->begin(), text->end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r';
    });
}

void checkRoundTrip(const network::NetworkFile &network)
{
    const graph::NodeList nodes = network::ToNodes(network);
    std::ostringstream out;
    try {
        network::WriteGraphML(out, nodes, network.Cells ? &*network.Cells : nullptr, &network.Ids);
    } catch (const std::invalid_argument &) {
        // Only an id that XML cannot carry may be refused.
        if (std::none_of(network.Ids.begin(), network.Ids.end(), holdsControlCharacter))
            fail("an accepted network cannot be written");
        return;
    }
    const network::NetworkFileResult back
        = network::ReadGraphML(out.str(), options(network::CentreRule::Integers));
    if (!back.Error.empty())
        fail("a written network is refused when read again");
    if (back.Network.Ids != network.Ids || back.Network.X != network.X
        || back.Network.Y != network.Y || back.Network.Cells != network.Cells)
        fail("a written network reads back with other ids, centres or cells");
    const graph::NodeList again = network::ToNodes(back.Network);
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i]->Links != again[i]->Links)
            fail("a written network reads back with other links");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    network::NetworkFileResult result
        = network::ReadGraphML(text, options(network::CentreRule::Any));
    if (result.Error.find('\n') != std::string::npos || result.Error.size() > kMaxErrorLength)
        fail("an error message that is long or on several lines");
    if (!result.Error.empty()) {
        if (!result.Network.Ids.empty() || result.Network.Cells || result.DirectedEdges != 0)
            fail("a refused network keeps what was read");
        return 0;
    }
    network::NetworkFile &network = result.Network;
    if (result.DirectedEdges < 0
        || result.DirectedEdges > static_cast<int64_t>(network.Links.size()))
        fail("more directed edges read as links than there are links");
    const auto finite = [](double v) { return std::isfinite(v); };
    if (!std::all_of(network.X.begin(), network.X.end(), finite)
        || !std::all_of(network.Y.begin(), network.Y.end(), finite))
        fail("a centre that is not finite is taken");
    // What the reader takes under the strict rule is what it takes under Any, when it fits.
    const network::NetworkFileResult strict
        = network::ReadGraphML(text, options(network::CentreRule::Integers));
    if (strict.Error.empty() != network.CentresFit())
        fail("the strict rule and CentresFit disagree");
    if (network.CentresFit())
        checkRoundTrip(network);
    network::FitCentres(network, 500, 400);
    if (!network.CentresFit())
        fail("fitted centres do not fit");
    return 0;
}
