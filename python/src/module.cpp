// The compiled part of the Python module velmora: networks read by the analyser's reader, and the
// analysis, the searches and the detours run by the same code as velmora-analyze, so that Python
// gets the analyser's numbers, texts and messages.

#include "graph/detours.h"
#include "graph/hop_matrix.h"
#include "graph/reachability.h"
#include "graph/route_search.h"
#include "graph/search_trace.h"
#include "network/layout.h"
#include "network/network_file.h"
#include "network/node_index.h"
#include "report/decimal_separator.h"
#include "report/node_names.h"
#include "report/printable.h"
#include "report/table_text.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace py = pybind11;

namespace {

// How often a running analysis looks for Ctrl+C.
constexpr std::chrono::milliseconds kSignalPoll { 50 };

// A network as read, its nodes made and the search's snapshot of them taken once for every
// analysis and search of it. Nothing changes it afterwards, so searches on other threads share
// it; only a table's text fills in the nodes' ReachCounts, and it does so with the GIL held.
struct Network
{
    explicit Network(network::NetworkFile file)
        : File(std::move(file))
        , Nodes(network::ToNodes(File))
        , Search(Nodes)
        , Index(File.Ids)
    { }
    Network(const Network &) = delete; // Index refers to File
    Network &operator=(const Network &) = delete;

    network::NetworkFile File;
    graph::NodeList Nodes;
    graph::RouteSearch Search;
    network::NodeIndex Index;
};

// An analysis: the hop counts and the network they are of, from which the table is made in
// whichever decimal separator is asked for.
struct Table
{
    std::shared_ptr<Network> Of;
    graph::HopMatrix Hops;
};

// A message kept on one line as the analyser keeps it; a path that is not UTF-8 keeps its bytes
// as os.fsdecode gives them.
py::str messageText(const std::string &message)
{
    const std::string line = report::Printable(message);
    auto text = py::reinterpret_steal<py::str>(PyUnicode_DecodeUTF8(
        line.data(), static_cast<py::ssize_t>(line.size()), "surrogateescape"));
    if (!text)
        throw py::error_already_set();
    return text;
}

// A refusal, worded as the analyser words it.
[[noreturn]] void refuse(const std::string &message)
{
    PyErr_SetObject(PyExc_ValueError, messageText(message).ptr());
    throw py::error_already_set();
}

// (network, note): the network read, and what velmora warns of once (directed edges read as
// links), after "FILE: " when it was read from file; an empty note when there is nothing to say.
template <typename Read> py::tuple readNetwork(Read read, const std::string &file = {})
{
    network::NetworkFileResult result;
    std::shared_ptr<Network> network;
    {
        py::gil_scoped_release release;
        result = read();
        if (result.Error.empty())
            network = std::make_shared<Network>(std::move(result.Network));
    }
    if (!network)
        refuse(result.Error);
    std::string note;
    if (result.DirectedEdges > 0)
        note = (file.empty() ? "" : file + ": ") + network::DirectedEdgesNote(result.DirectedEdges);
    return py::make_tuple(network, messageText(note));
}

// The separator as the analyser checks its --decimal-separator, refused in its words. It is
// checked up to its first NUL, where the analyser's command line would end it.
report::DecimalSeparator separatorOf(const std::string &text)
{
    const auto checked = report::CheckDecimalSeparator(text.c_str());
    if (const auto *problem = std::get_if<report::SeparatorProblem>(&checked))
        refuse(std::string(report::SeparatorProblemText(*problem)));
    return std::get<report::DecimalSeparator>(checked);
}

// Threads for the searches: as many as asked for, or as the analyser takes by default; refused in
// the words of the analyser's --jobs.
int jobsFor(std::optional<int> jobs, int32_t count)
{
    if (jobs && (*jobs < 1 || *jobs > graph::kMaxJobs))
        refuse("--jobs takes a whole number from 1 to " + std::to_string(graph::kMaxJobs));
    const int chosen = jobs
        ? *jobs
        : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, graph::kMaxJobs);
    // More threads than targets would have nothing to do.
    return std::max(1, std::min(chosen, count));
}

// Whether an analysis runs now, and the targets it has done, or the last one did: the tests watch
// an analysis through it, so that they can tell how far it got without a clock.
class WatchedProgress
{
public:
    explicit WatchedProgress(const graph::HopMatrixProgress &progress)
    {
        const std::lock_guard lock(mutex_);
        running_ = &progress;
    }
    ~WatchedProgress()
    {
        const std::lock_guard lock(mutex_);
        lastDone_ = running_->TargetsDone.load();
        running_ = nullptr;
    }
    WatchedProgress(const WatchedProgress &) = delete;
    WatchedProgress &operator=(const WatchedProgress &) = delete;

    static std::pair<bool, int32_t> Now()
    {
        const std::lock_guard lock(mutex_);
        return { running_ != nullptr, running_ ? running_->TargetsDone.load() : lastDone_ };
    }

private:
    static inline std::mutex mutex_;
    static inline const graph::HopMatrixProgress *running_ = nullptr;
    static inline int32_t lastDone_ = 0;
};

// The hop counts of every pair, found on a thread of their own with the GIL released while this
// one looks for a signal every kSignalPoll: Python runs its handlers only in the main thread and
// only when asked, and the one for Ctrl+C raises KeyboardInterrupt, which cancels the analysis.
graph::HopMatrix hopMatrix(const Network &network, std::optional<int> jobs)
{
    graph::HopMatrixProgress progress;
    graph::HopMatrixOptions options;
    options.Jobs = jobsFor(jobs, network.Search.NodeCount());
    options.Progress = &progress;
    const WatchedProgress watched(progress);
    py::gil_scoped_release release;
    auto matrix = std::async(
        std::launch::async, [&] { return graph::BuildHopMatrix(network.Search, options); });
    while (matrix.wait_for(kSignalPoll) != std::future_status::ready) {
        py::gil_scoped_acquire acquire;
        if (PyErr_CheckSignals() != 0) {
            progress.CancelRequested = true;
            {
                py::gil_scoped_release untilCancelled;
                matrix.wait();
            }
            throw py::error_already_set();
        }
    }
    return matrix.get();
}

// The matrix's hops as a NumPy array over its own storage, which owner keeps alive.
py::array_t<int32_t> matrixView(const graph::HopMatrix &matrix, py::handle owner)
{
    const py::ssize_t rows = matrix.RowCount, count = matrix.Count;
    const auto side = static_cast<py::ssize_t>(sizeof(int32_t));
    return py::array_t<int32_t>({ rows, count }, { count * side, side }, matrix.Hops.data(), owner);
}

py::array_t<int32_t> matrixArray(graph::HopMatrix matrix)
{
    auto *owned = new graph::HopMatrix(std::move(matrix));
    const py::capsule owner(owned, [](void *p) { delete static_cast<graph::HopMatrix *>(p); });
    return matrixView(*owned, owner);
}

py::object idObject(const network::NodeId &id)
{
    if (const auto *number = std::get_if<int64_t>(&id))
        return py::int_(*number);
    return py::str(std::get<std::string>(id));
}

py::list idList(const Network &network, std::span<const int32_t> nodes)
{
    py::list ids;
    for (const int32_t n : nodes)
        ids.append(idObject(network.File.Ids[n]));
    return ids;
}

py::list allIds(const Network &network)
{
    py::list ids;
    for (const network::NodeId &id : network.File.Ids)
        ids.append(idObject(id));
    return ids;
}

std::string nodesOf(int32_t count)
{
    return count == 0 ? std::string("none") : "0 to " + std::to_string(count - 1);
}

// A node as Python names it: by its id where it is one (an int for an integer id, a str for a
// string id), else, for an int, by its position. Ids come first, since Python's networks are
// mostly known by their ids; the analyser's command line, where every argument is text, takes a
// number as a position first.
int32_t nodeOf(const Network &network, py::handle name)
{
    if (py::isinstance<py::str>(name)) {
        py::ssize_t size = 0;
        // A str that UTF-8 cannot hold (a lone surrogate) is no id of any file.
        if (const char *text = PyUnicode_AsUTF8AndSize(name.ptr(), &size); !text)
            PyErr_Clear();
        else if (const int32_t n = report::FindNode(std::string(text, size), network.Index); n >= 0)
            return n;
        refuse("the network has no node with the id " + std::string(py::repr(name)));
    }
    if (py::isinstance<py::bool_>(name) || !PyIndex_Check(name.ptr()))
        throw py::type_error("a node is given by its id or its position, an int or a str, not "
            + std::string(Py_TYPE(name.ptr())->tp_name));
    const auto number = py::reinterpret_steal<py::int_>(PyNumber_Index(name.ptr()));
    if (!number)
        throw py::error_already_set();
    int overflow = 0;
    const long long value = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
    if (overflow == 0) {
        if (const int32_t n = report::FindNode(int64_t { value }, network.Index); n >= 0)
            return n;
    }
    refuse("the network has no node " + std::string(py::repr(number)) + ", by id or by position ("
        + nodesOf(network.Search.NodeCount()) + ")");
}

std::pair<int32_t, int32_t> nodePair(const Network &network, py::handle start, py::handle target)
{
    const int32_t s = nodeOf(network, start), t = nodeOf(network, target);
    if (s == t)
        refuse("the start and the target are the same node");
    return { s, t };
}

py::object route(const Network &network, py::handle start, py::handle target)
{
    const auto [s, t] = nodePair(network, start, target);
    std::vector<int32_t> nodes;
    {
        py::gil_scoped_release release;
        graph::RouteSearch search(network.Search);
        search.FindRoute(s, t);
        nodes = search.Route();
    }
    if (nodes.empty())
        return py::none();
    return idList(network, nodes);
}

std::string trace(const Network &network, py::handle start, py::handle target)
{
    const auto [s, t] = nodePair(network, start, target);
    py::gil_scoped_release release;
    graph::RouteSearch search(network.Search);
    std::ostringstream out;
    out << report::TraceHeading(network.File.Ids, s, t);
    graph::TraceSearch(search, s, t, out);
    return out.str();
}

using Entry = std::pair<int32_t, int32_t>; // a node and its TotalCost

std::vector<Entry> entries(std::span<const graph::OpenEntry> list)
{
    std::vector<Entry> pairs;
    pairs.reserve(list.size());
    for (const graph::OpenEntry &entry : list)
        pairs.emplace_back(entry.Node, entry.TotalCost);
    return pairs;
}

// A search run a pass at a time, each pass as the trace's observer sees it. A pass is short, so
// it keeps the GIL, which also keeps two threads from driving one search at once.
class SearchPasses : public graph::SearchObserver
{
public:
    SearchPasses(const Network &network, py::handle start, py::handle target)
        : search_(network.Search)
    {
        const auto [s, t] = nodePair(network, start, target);
        search_.ResetSearch(s, t);
    }

    py::tuple Next()
    {
        if (!search_.Searching())
            throw py::stop_iteration();
        search_.SetObserver(this);
        search_.ExpandNode();
        search_.SetObserver(nullptr);
        return py::make_tuple(expanded_, before_, after_);
    }

    void ExpandingNode(const graph::OpenEntry &p) override { expanded_ = { p.Node, p.TotalCost }; }
    void OpenListBeforeSort(std::span<const graph::OpenEntry> list, int32_t) override
    {
        before_ = entries(list);
    }
    void OpenListSorted(std::span<const graph::OpenEntry> list) override { after_ = entries(list); }

private:
    graph::RouteSearch search_;
    Entry expanded_;
    std::vector<Entry> before_, after_;
};

// The table exactly as velmora-analyze prints it, with --ids when ids is set. It fills in the
// nodes' ReachCounts, so it keeps the GIL.
std::string tableText(const Table &table, const std::string &separator, bool ids)
{
    const graph::ResultTable result
        = report::ReachabilityTable(table.Of->Nodes, table.Hops, separatorOf(separator));
    const std::vector<std::string> idTexts
        = ids ? report::IdTexts(table.Of->File.Ids) : std::vector<std::string> {};
    std::ostringstream out;
    report::WriteTableText(result, out, ids ? &idTexts : nullptr);
    return out.str();
}

// Each start's hops in all, and their mean over the targets it reaches (0 where it reaches none).
py::array_t<int64_t> rowTotals(const Table &table)
{
    const graph::HopMatrix &hops = table.Hops;
    py::array_t<int64_t> totals(hops.RowCount);
    auto out = totals.mutable_unchecked<1>();
    for (int32_t s = 0; s < hops.RowCount; ++s) {
        out(s) = 0;
        for (int32_t t = 0; t < hops.Count; ++t)
            out(s) += hops.At(s, t);
    }
    return totals;
}

py::array_t<double> rowAverages(const Table &table)
{
    const graph::HopMatrix &hops = table.Hops;
    py::array_t<double> averages(hops.RowCount);
    auto out = averages.mutable_unchecked<1>();
    for (int32_t s = 0; s < hops.RowCount; ++s) {
        int64_t total = 0, reached = 0;
        for (int32_t t = 0; t < hops.Count; ++t) {
            total += hops.At(s, t);
            reached += hops.At(s, t) > 0;
        }
        out(s) = reached == 0 ? 0.0 : static_cast<double>(total) / static_cast<double>(reached);
    }
    return averages;
}

py::list centres(const Network &network)
{
    py::list centres;
    for (size_t n = 0; n < network.File.X.size(); ++n)
        centres.append(py::make_tuple(
            static_cast<int64_t>(network.File.X[n]), static_cast<int64_t>(network.File.Y[n])));
    return centres;
}

} // namespace

PYBIND11_MODULE(_velmora, m)
{
    m.doc() = "The compiled part of velmora; import velmora, which adds the NetworkX side.";
    m.attr("__version__") = VELMORA_VERSION;
    m.attr("MIN_FIT_SIDE") = network::kMinFitSide;
    m.attr("MAX_FIT_SIDE") = network::kMaxWidgetSide;

    py::class_<Network, std::shared_ptr<Network>>(m, "Network",
        "A network as velmora-analyze reads it: nodes with integer centres and their ids, and "
        "links that join two nodes both ways, in the order they were made. Made by velmora.read, "
        "Network.from_networkx or Network.from_node_link; it does not change afterwards.")
        .def_property_readonly("ids", &allIds,
            "The nodes' ids in order, each an int or a str, as the file gives them.")
        .def_property_readonly(
            "nodes", [](const Network &n) { return n.Search.NodeCount(); }, "How many nodes.")
        .def("__len__", [](const Network &n) { return n.Search.NodeCount(); })
        .def_property_readonly("centres", &centres, "Each node's centre (x, y), in order.")
        .def_property_readonly(
            "links", [](const Network &n) { return n.File.Links; },
            "The links as (position, position) pairs, in the order they were made; a self link "
            "joins nothing and is not among them.")
        .def("__repr__", [](const Network &n) {
            return "<velmora.Network of " + std::to_string(n.Search.NodeCount()) + " nodes and "
                + std::to_string(n.File.Links.size()) + " links>";
        });

    py::class_<Table>(m, "Table",
        "The reachability analysis of a network: the hops of the route the search finds for "
        "every ordered pair of nodes. Made by velmora.analyse.")
        .def_property_readonly(
            "hops",
            [](const py::object &self) {
                py::array_t<int32_t> hops = matrixView(self.cast<const Table &>().Hops, self);
                // The table's text is made from these very counts.
                hops.attr("setflags")(py::arg("write") = false);
                return hops;
            },
            "The hops from each start (row) to each target (column) by position, a read-only "
            "NumPy int32 array of N x N; 0 on the diagonal and where no route was found.")
        .def_property_readonly("totals", &rowTotals,
            "Each start's hops in all (the table's Summe), a NumPy int64 array.")
        .def_property_readonly("averages", &rowAverages,
            "Each start's mean hops over the targets it reaches, 0 where it reaches none (the "
            "table's dLänge, there rounded to two decimals), a NumPy float64 array.")
        .def_property_readonly(
            "nodes", [](const Table &t) { return allIds(*t.Of); }, "The nodes' ids, in order.")
        .def("text", &tableText, py::arg("decimal_separator") = ".", py::arg("ids") = false,
            "The table as velmora-analyze --decimal-separator C prints it, byte for byte "
            "(tab-separated, each line ending in a line break); with ids=True as it prints it "
            "with --ids as well. A separator it refuses raises ValueError with its message.")
        .def("__repr__", [](const Table &t) {
            return "<velmora.Table of " + std::to_string(t.Hops.Count) + " nodes>";
        });

    py::class_<SearchPasses>(m, "Search",
        "The passes of one search, made as they are asked for; each is a tuple (expanded, "
        "before, after) that velmora.search turns into a SearchPass.")
        .def("__iter__", [](const py::object &self) { return self; })
        .def("__next__", &SearchPasses::Next);

    m.def(
        "read_path",
        [](const std::string &path, int32_t fitWidth, int32_t fitHeight, bool layout) {
            // The file is opened by a C string, which would end at the first null byte and
            // read another file; Python's open refuses such a path the same way.
            if (path.find('\0') != std::string::npos)
                throw py::value_error("embedded null byte");
            const network::Placement placement { layout, fitWidth > 0, fitWidth, fitHeight };
            return readNetwork(
                [&] {
                    network::NetworkReadOptions options;
                    options.Centres
                        = placement.Fit ? network::CentreRule::Any : network::CentreRule::Integers;
                    options.MissingCentres = layout;
                    network::NetworkFileResult result = network::ReadNetworkPath(path, options);
                    if (result.Error.empty())
                        network::PlaceCentres(result.Network, placement);
                    return result;
                },
                path);
        },
        py::arg("path"), py::arg("fit_width") = 0, py::arg("fit_height") = 0,
        py::arg("layout") = false,
        "(network, note) for the file at path (bytes, as os.fsencode gives them), node-link "
        "JSON or GraphML; the note, naming the file, says what velmora.read warns of, and is "
        "empty when there is nothing to say. With fit_width and fit_height (MIN_FIT_SIDE to "
        "MAX_FIT_SIDE, the analyser's --fit limits, checked by the caller) the centres are "
        "fitted onto that panel and with layout a network with nodes lacking centres is laid "
        "out, as the analyser's --fit and --layout do. ValueError with the analyser's message "
        "when it cannot be read, and \"embedded null byte\" for a path with a null byte in it.");
    m.def(
        "read_text",
        [](const std::string &text) {
            return readNetwork([&] { return network::ReadNetwork(text); });
        },
        py::arg("text"),
        "(network, note) for text, node-link JSON or GraphML, as read_path gives them; "
        "ValueError with the analyser's message when it cannot be read.");
    m.def(
        "analyse",
        [](const std::shared_ptr<Network> &network, std::optional<int> jobs) {
            return Table { network, hopMatrix(*network, jobs) };
        },
        py::arg("network"), py::arg("jobs") = py::none(),
        "The reachability analysis of network on jobs threads (the processor's cores by "
        "default); Ctrl+C stops it with KeyboardInterrupt.");
    m.def("route", &route, py::arg("network"), py::arg("start"), py::arg("target"),
        "The ids of the route the search finds from start to target, start first; None when "
        "there is none.");
    m.def("trace", &trace, py::arg("network"), py::arg("start"), py::arg("target"),
        "The passes of the search from start to target as velmora-analyze --trace prints them.");
    m.def(
        "search",
        [](const Network &network, py::handle start, py::handle target) {
            return SearchPasses(network, start, target);
        },
        py::arg("network"), py::arg("start"), py::arg("target"),
        "The passes of the search from start to target, one at a time.");
    m.def(
        "detours",
        [](const Network &network, std::optional<int> jobs) {
            const graph::HopMatrix found = hopMatrix(network, jobs);
            graph::HopMatrix detours;
            {
                py::gil_scoped_release release;
                detours = graph::DetourMatrix(network.Search, found);
            }
            return matrixArray(std::move(detours));
        },
        py::arg("network"), py::arg("jobs") = py::none(),
        "The hops of each route found less the fewest hops between its nodes, a NumPy int32 "
        "array of N x N, as velmora-analyze --detours gives them.");
    m.def("_progress", &WatchedProgress::Now,
        "(running, done): whether an analysis runs now, and the targets it has done or the last "
        "one did; for the tests.");
}
