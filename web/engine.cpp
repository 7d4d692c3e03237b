// The engine of the web page: the reader, the route search, the analysis by start rows and their
// merge, the trace and the watched search, as the desktop programs run them, for JavaScript.
//
// A network goes back and forth as the text of a JSON object, the drawing:
//   {"ids": [["i", "7"], ["s", "Berlin"], ...],   one per node: an integer id as its digits,
//                                                  a string id as it is
//    "x": [...], "y": [...],                       the centres, whole numbers
//    "links": [[a, b], ...],                       by position, in the order they were made
//    "cells": [v, null, ...] or null}              the terrain, when the file has it
// so that an id too large for a JavaScript number comes back unchanged.

#include "graph/fewest_hops.h"
#include "graph/hop_matrix.h"
#include "graph/reachability.h"
#include "graph/result_table.h"
#include "graph/route_search.h"
#include "graph/search_trace.h"
#include "network/layout.h"
#include "network/network_digest.h"
#include "network/network_file.h"
#include "network/node_index.h"
#include "report/decimal_separator.h"
#include "report/node_names.h"
#include "report/table_parts.h"
#include "report/table_text.h"
#include "report/web_page.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

using Json = nlohmann::json;

// The panel's room for the nodes of a file whose centres are not whole numbers, as the window
// fits them, and for a network laid out where its file gives no centres.
constexpr int32_t kPanelWidth = 496;
constexpr int32_t kPanelHeight = 396;

Json IdJson(const network::NodeId &id)
{
    if (const auto *number = std::get_if<int64_t>(&id))
        return Json::array({ "i", std::to_string(*number) });
    return Json::array({ "s", std::get<std::string>(id) });
}

network::NodeId IdOf(const Json &id)
{
    const std::string &text = id.at(1).get_ref<const std::string &>();
    if (id.at(0) == "i")
        return static_cast<int64_t>(std::stoll(text));
    return text;
}

Json DrawingJson(const network::NetworkFile &file)
{
    Json drawing = Json::object();
    Json ids = Json::array();
    for (const network::NodeId &id : file.Ids)
        ids.push_back(IdJson(id));
    drawing["ids"] = std::move(ids);
    Json x = Json::array(), y = Json::array();
    for (size_t i = 0; i < file.X.size(); ++i) {
        x.push_back(static_cast<int32_t>(file.X[i]));
        y.push_back(static_cast<int32_t>(file.Y[i]));
    }
    drawing["x"] = std::move(x);
    drawing["y"] = std::move(y);
    Json links = Json::array();
    for (const auto &[a, b] : file.Links)
        links.push_back(Json::array({ a, b }));
    drawing["links"] = std::move(links);
    if (file.Cells) {
        Json cells = Json::array();
        for (const std::optional<int32_t> &cell : *file.Cells)
            cells.push_back(cell ? Json(*cell) : Json(nullptr));
        drawing["cells"] = std::move(cells);
    } else {
        drawing["cells"] = nullptr;
    }
    return drawing;
}

// The page made the drawing, so it is taken as it comes.
network::NetworkFile FileOf(const std::string &drawingText)
{
    const Json drawing = Json::parse(drawingText);
    network::NetworkFile file;
    for (const Json &id : drawing.at("ids"))
        file.Ids.push_back(IdOf(id));
    for (const Json &x : drawing.at("x"))
        file.X.push_back(x.get<int32_t>());
    for (const Json &y : drawing.at("y"))
        file.Y.push_back(y.get<int32_t>());
    for (const Json &link : drawing.at("links"))
        file.Links.emplace_back(link.at(0).get<int32_t>(), link.at(1).get<int32_t>());
    if (const auto cells = drawing.find("cells"); cells != drawing.end() && cells->is_array()) {
        file.Cells.emplace();
        for (const Json &cell : *cells)
            file.Cells->push_back(
                cell.is_null() ? std::nullopt : std::optional<int32_t>(cell.get<int32_t>()));
    }
    return file;
}

graph::NodeList NodesOf(const std::string &drawingText)
{
    return network::ToNodes(FileOf(drawingText));
}

// read(text): {"error": "", "problem": {"pattern", "parts", "line"}, "fitted": false,
// "laidOut": false, "outside": 0, "directedEdges": 0, "drawing": {...}}, the cells read as the
// window reads them. A network with any node the file gives no centre is laid out onto the
// panel whole ("laidOut"); otherwise centres that are not whole numbers are fitted onto it, as
// the window fits them ("fitted"); and where neither was done, "outside" is how many nodes lie
// wholly off the panel, where they would never be seen. "directedEdges" says how many of the
// file's directed edges were read as links. On an error, only "error" and "problem" say
// anything.
std::string Read(const std::string &text)
{
    network::NetworkReadOptions options;
    options.Limits.ReadCells = true;
    options.Centres = network::CentreRule::IntegersOrFractions;
    options.MissingCentres = true;
    network::NetworkFileResult result = network::ReadNetwork(text, options);
    Json answer = Json::object();
    answer["error"] = result.Error;
    // The problem as its pattern and parts, for the page to say in its own language: a part
    // that is one of the reader's words is translated, any other stays as it is.
    Json parts = Json::array();
    for (const network::ReadProblem::Part &part : result.Problem.Parts)
        parts.push_back({ { "text", part.Text }, { "word", part.Word } });
    answer["problem"] = { { "pattern", result.Problem.empty() ? "" : result.Problem.Pattern },
        { "parts", std::move(parts) }, { "line", result.Problem.Line } };
    if (!result.Error.empty())
        return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
    // As the window reads a file: a layout is fitted onto the panel already, and only centres
    // taken as the file gives them can lie off it.
    const bool laidOut = network::LayOutMissing(result.Network, kPanelWidth, kPanelHeight);
    const bool fit = !laidOut && !result.Network.CentresFit();
    if (fit)
        network::FitCentres(result.Network, kPanelWidth, kPanelHeight);
    answer["laidOut"] = laidOut;
    answer["fitted"] = fit;
    answer["outside"]
        = laidOut || fit ? 0 : network::CountOutside(result.Network, kPanelWidth, kPanelHeight);
    answer["directedEdges"] = result.DirectedEdges;
    answer["drawing"] = DrawingJson(result.Network);
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// readBytes(Uint8Array): the same for a file's bytes as they are, so that a file that is not
// UTF-8 is refused as the analyser refuses it, not read as JavaScript would decode it.
std::string ReadBytes(emscripten::val bytes)
{
    std::string text(bytes["length"].as<size_t>(), '\0');
    emscripten::val(
        emscripten::typed_memory_view(text.size(), reinterpret_cast<unsigned char *>(text.data())))
        .call<void>("set", bytes);
    return Read(text);
}

// fitDrawing(drawing): the drawing with its centres brought onto the panel by the rule a file's
// are, for nodes the user chose to fit; its ids, links and cells as they were.
std::string FitDrawing(const std::string &drawingText)
{
    network::NetworkFile file = FileOf(drawingText);
    network::FitCentres(file, kPanelWidth, kPanelHeight);
    return DrawingJson(file).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The drawing as a node-link file, with its ids and cells.
std::string Write(const std::string &drawingText)
{
    const network::NetworkFile file = FileOf(drawingText);
    const graph::NodeList nodes = network::ToNodes(file);
    std::ostringstream out;
    network::WriteNetwork(out, network::NetworkFormat::NodeLink, nodes,
        file.Cells ? &*file.Cells : nullptr, &file.Ids);
    return out.str();
}

// The hop counts of rows first to last as a part, as velmora-analyze --rows prints it. progress,
// when a function, is called with the number of targets done before each next target is taken
// up (from 0 to the node count minus one).
std::string Part(
    const std::string &drawingText, int32_t first, int32_t last, emscripten::val progress)
{
    const graph::NodeList nodes = NodesOf(drawingText);
    graph::HopMatrixOptions options;
    options.FirstRow = first;
    options.RowCount = last - first + 1;
    if (progress.typeOf().as<std::string>() == "function") {
        int32_t done = 0;
        options.BeforeTarget = [progress, done](int32_t) mutable { progress(done++); };
    }
    const graph::HopMatrix hops = graph::BuildHopMatrix(graph::RouteSearch(nodes), options);
    std::ostringstream out;
    report::WritePart(hops, network::NetworkDigest(nodes), out);
    return out.str();
}

// The whole table in one go, as velmora-analyze prints it: for a network too small to split
// into parts (no rows to give), and for a quick look without workers. "" for a separator the
// analyser refuses.
std::string Table(const std::string &drawingText, const std::string &decimalSeparator)
{
    const auto separator = report::CheckDecimalSeparator(decimalSeparator);
    if (!std::holds_alternative<report::DecimalSeparator>(separator))
        return {};
    graph::NodeList nodes = NodesOf(drawingText);
    const graph::HopMatrix hops = graph::BuildHopMatrix(graph::RouteSearch(nodes), {});
    return graph::TableText(
        report::ReachabilityTable(nodes, hops, std::get<report::DecimalSeparator>(separator)));
}

// The parts put together as velmora-analyze --merge does: {"error": "", "table": "..."}.
std::string Merge(emscripten::val parts, const std::string &decimalSeparator)
{
    Json answer = Json::object();
    const auto separator = report::CheckDecimalSeparator(decimalSeparator);
    if (const auto *problem = std::get_if<report::SeparatorProblem>(&separator)) {
        answer["error"] = report::SeparatorProblemText(*problem);
        answer["table"] = "";
        return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    std::stringstream scratch(std::ios::in | std::ios::out | std::ios::binary);
    report::PartMerge merge(scratch);
    const auto count = parts["length"].as<unsigned>();
    for (unsigned i = 0; i < count; ++i) {
        std::istringstream in(parts[i].as<std::string>());
        if (!merge.Add("part " + std::to_string(i + 1), in))
            break;
    }
    std::ostringstream table;
    const report::MergeResult result
        = merge.Write(std::get<report::DecimalSeparator>(separator), table);
    answer["error"] = !result.Error.empty() ? result.Error : result.Failure;
    answer["table"] = answer["error"].get_ref<const std::string &>().empty() ? table.str() : "";
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The text velmora-analyze --trace S T prints, start and target named as it takes them (a node's
// id, or else its number, each up to a NUL, where its command line would end it): {"error": "",
// "start": S, "target": T, "text": "..."}, the error as the analyser says it.
std::string Trace(
    const std::string &drawingText, const std::string &start, const std::string &target)
{
    const network::NetworkFile file = FileOf(drawingText);
    const report::TracePair pair
        = report::FindTracePair(start.c_str(), target.c_str(), network::NodeIndex(file.Ids));
    Json answer = { { "error", pair.Error }, { "start", pair.Start }, { "target", pair.Target } };
    std::ostringstream out;
    if (pair.Error.empty()) {
        const graph::NodeList nodes = network::ToNodes(file);
        graph::RouteSearch search(nodes);
        // The trace counts in numbers: a start or target the file names otherwise is given
        // both ways first, as the analyser gives it.
        out << report::TraceHeading(file.Ids, pair.Start, pair.Target);
        graph::TraceSearch(search, pair.Start, pair.Target, out);
    }
    answer["text"] = out.str();
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The route the analysis takes from start to target (positions), the start first; empty when
// there is none.
std::string Route(const std::string &drawingText, int32_t start, int32_t target)
{
    const graph::NodeList nodes = NodesOf(drawingText);
    graph::RouteSearch search(nodes);
    search.FindRoute(start, target);
    return Json(search.Route()).dump();
}

// One search, pass by pass, for the watch: any pass is reached again from the start, as the
// search is deterministic.
class Watch
{
public:
    Watch(const std::string &drawingText, int32_t start, int32_t target)
        : nodes_(NodesOf(drawingText))
        , search_(nodes_)
        , start_(start)
        , target_(target)
    {
        search_.ResetSearch(start_, target_);
        while (search_.Searching()) {
            search_.ExpandNode();
            ++count_;
        }
        fewest_ = graph::FewestHopsRoute(search_, start_, target_);
        search_.ResetSearch(start_, target_);
    }

    int32_t PassCount() const { return count_; }

    // After pass passes (0 to PassCount()): {"pass", "count", "searching", "open": [[node,
    // PathCost, Estimate, TotalCost], ...] (the next to expand last), "reached": [[node,
    // predecessor or -1, closed], ...], "route": [...] and "fewest": [...] once the search
    // has ended (empty when it found nothing)}.
    std::string State(int32_t pass)
    {
        pass = std::clamp(pass, 0, count_);
        if (pass < pass_ || pass == 0) {
            search_.ResetSearch(start_, target_);
            pass_ = 0;
        }
        for (; pass_ < pass; ++pass_)
            search_.ExpandNode();

        Json state = Json::object();
        state["pass"] = pass_;
        state["count"] = count_;
        state["searching"] = search_.Searching();
        Json open = Json::array();
        for (const graph::OpenEntry &entry : search_.OpenList())
            open.push_back({ entry.Node, search_.PathCost(entry.Node), search_.Estimate(entry.Node),
                entry.TotalCost });
        state["open"] = std::move(open);
        Json reached = Json::array();
        for (int32_t n = 0; n < search_.NodeCount(); ++n) {
            if (search_.Reached(n))
                reached.push_back({ n, search_.Predecessor(n), search_.Closed(n) });
        }
        state["reached"] = std::move(reached);
        const bool ended = pass_ == count_;
        state["route"] = ended ? search_.Route() : std::vector<int32_t> {};
        state["fewest"] = ended ? fewest_ : std::vector<int32_t> {};
        return state.dump();
    }

private:
    graph::NodeList nodes_;
    graph::RouteSearch search_;
    int32_t start_, target_;
    int32_t count_ = 0;
    int32_t pass_ = 0;
    std::vector<int32_t> fewest_;
};

// The page's own text with the network embedded, or "" when the page has no network block.
std::string Embed(const std::string &page, const std::string &networkJson)
{
    return report::EmbedNetwork(page, networkJson).value_or(std::string());
}

} // namespace

EMSCRIPTEN_BINDINGS(velmora)
{
    emscripten::function("read", &Read);
    emscripten::function("readBytes", &ReadBytes);
    emscripten::function("fitDrawing", &FitDrawing);
    emscripten::function("table", &Table);
    emscripten::function("write", &Write);
    emscripten::function("part", &Part);
    emscripten::function("merge", &Merge);
    emscripten::function("trace", &Trace);
    emscripten::function("route", &Route);
    emscripten::function("embed", &Embed);
    emscripten::class_<Watch>("Watch")
        .constructor<const std::string &, int32_t, int32_t>()
        .function("passCount", &Watch::PassCount)
        .function("state", &Watch::State);
}
