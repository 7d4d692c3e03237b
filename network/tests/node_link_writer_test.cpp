/*
 * Checks node-link JSON writing in three ways: against exact text, by reading the result back, and
 * by what the file system holds afterwards. Networks are built in memory, either through ordinary
 * joins or with link lists set by hand to be inconsistent, and tables of cases feed the
 * parameterized tests. The tests that write files use paths carrying the process id, and the
 * stricter ones get a directory of their own whose listing reveals leftovers. Disk exhaustion is
 * imitated in a forked child, whose exit status carries the outcome back to the parent.
 */
#include "network/node_link_reader.h"
#include "network/node_link_writer.h"
#include "network/random_networks.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Links = std::vector<int32_t>;
using Point = std::pair<int32_t, int32_t>;

// Nodes centred at the points, joined pair by pair in the order given.
graph::NodeList joined(const std::vector<Point> &centres, const std::vector<Point> &joins)
{
    graph::NodeList nodes;
    for (const auto &[x, y] : centres)
        graph::AddNode(nodes, x, y);
    // The joins run after all nodes exist, since they name nodes by position. Their order matters:
    // it settles the order of each node's link list, which the round trip compares.
    for (const auto &[a, b] : joins)
        graph::Connect(nodes, a, b);
    return nodes;
}

std::string written(const graph::NodeList &nodes)
{
    std::ostringstream out;
    network::WriteNodeLink(out, nodes);
    return out.str();
}

TEST(NodeLinkWriterTest, WritesAnUndirectedMultigraphWithTheCentres)
{
    // The adjacent raw strings join into one line with a single newline at its end, so the
    // comparison covers spacing, key order and the final newline.
    EXPECT_EQ(written(joined({ { 100, 50 }, { -5, 7 } }, { { 1, 0 } })),
        R"({"directed": false, "multigraph": true, "graph": {}, "nodes": [)"
        R"({"id": 0, "x": 100, "y": 50}, {"id": 1, "x": -5, "y": 7}], )"
        R"("links": [{"source": 1, "target": 0}]})"
        "\n");
}

TEST(NodeLinkWriterTest, WritesTheCellsUnderGraphAndReadsThemBack)
{
    const graph::NodeList nodes = joined({ { 1, 2 } }, {});
    // One node with four cells: the number of cells does not follow the number of nodes. The empty
    // value must come out as null and stay distinct from the 0 beside it.
    const network::CellValues cells { 255, std::nullopt, 0, 17 };
    std::ostringstream out;
    network::WriteNodeLink(out, nodes, &cells);
    EXPECT_EQ(out.str(),
        R"({"directed": false, "multigraph": true, "graph": {"cells": [255, null, 0, 17]}, )"
        R"("nodes": [{"id": 0, "x": 1, "y": 2}], "links": []})"
        "\n");
    network::NodeLinkLimits limits;
    // The cells are asked for explicitly here; the other tests read without touching the limits.
    limits.ReadCells = true;
    const network::NodeLinkResult read = network::ReadNodeLink(out.str(), limits);
    ASSERT_EQ(read.Error, "");
    EXPECT_EQ(read.Cells, cells);
    EXPECT_EQ(read.Nodes.size(), 1u);
}

// Nodes centred at the points and joined in the order given, or a generated network.
struct RoundTripCase
{
    const char *name;
    std::vector<Point> centres;
    std::vector<Point> joins;
    // When set, this supplies the network and the centres and joins are ignored; an empty function
    // selects them instead.
    std::function<graph::NodeList()> generate = {};
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const RoundTripCase &c, std::ostream *os) { *os << c.name; }

constexpr int32_t kMaxCentre = network::kCentreBound;
constexpr int32_t kMinCentre = -network::kCentreBound;

// The lists must survive exactly, repeats included. In PairJoinedTwice, joins 0-1, 1-2 and 1-0
// leave node 0 with 1, 1, node 1 with 0, 2, 0 and node 2 with 1.
const RoundTripCase kRoundTrips[] = {
    { "NoNodes", {}, {} },
    { "NodesWithoutLinks", { { 5, 5 }, { -3, 7 } }, {} },
    { "PairJoinedTwice", { { 0, 0 }, { 10, 0 }, { 20, 0 } }, { { 0, 1 }, { 1, 2 }, { 1, 0 } } },
    // Sorted by their ends, these joins would give node 0 the list 1, 2 instead of 2, 1.
    { "JoinsNoSortGivesBack", { { 0, 0 }, { 10, 0 }, { 20, 0 } },
        { { 1, 2 }, { 0, 2 }, { 0, 1 } } },
    { "JoinsInterleavedOverFourNodes", { { 0, 0 }, { 10, 0 }, { 0, 10 }, { 10, 10 } },
        { { 2, 3 }, { 0, 3 }, { 1, 2 }, { 0, 1 }, { 3, 1 }, { 0, 2 }, { 3, 2 } } },
    { "CentresAtTheBound", { { kMaxCentre, kMinCentre }, { kMinCentre, 0 } }, { { 0, 1 } } },
    { "LatticeWithPairsJoinedTwice", {}, {}, [] { return network::LatticeNetwork(8, 6, 20, 5); } },
    { "BenchmarkNetwork", {}, {}, [] { return network::BenchmarkNetwork(200); } },
};

class RoundTripTest : public testing::TestWithParam<RoundTripCase>
{ };

TEST_P(RoundTripTest, ReadsBackTheSameNodesAndLinkLists)
{
    const RoundTripCase &c = GetParam();
    const graph::NodeList nodes = c.generate ? c.generate() : joined(c.centres, c.joins);
    const network::NodeLinkResult read = network::ReadNodeLink(written(nodes));
    ASSERT_EQ(read.Error, "");
    // Fatal, because the loop indexes both lists by the same position and a shorter result would
    // be read past its end.
    ASSERT_EQ(read.Nodes.size(), nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE("node " + std::to_string(i));
        EXPECT_EQ(read.Nodes[i]->Number, nodes[i]->Number);
        EXPECT_EQ(read.Nodes[i]->Left, nodes[i]->Left);
        EXPECT_EQ(read.Nodes[i]->Top, nodes[i]->Top);
        EXPECT_EQ(read.Nodes[i]->CentreX, nodes[i]->CentreX);
        EXPECT_EQ(read.Nodes[i]->CentreY, nodes[i]->CentreY);
        // Compared as sequences, so the same neighbours in another order count as a failure.
        EXPECT_EQ(read.Nodes[i]->Links, nodes[i]->Links);
    }
}

INSTANTIATE_TEST_SUITE_P(NodeLinkWriter, RoundTripTest, testing::ValuesIn(kRoundTrips),
    [](const auto &info) { return std::string(info.param.name); });

// Link lists set by hand, as no sequence of joins could leave them.
struct RefusedCase
{
    const char *name;
    // The list at position i becomes the links of node i, with no matching entry added at the
    // other end.
    std::vector<Links> lists;
    std::string message;
};

void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.name; }

// Assigns the lists directly instead of joining, which is how the two ends of a link can disagree.
// The size is taken before each node is added, so the centres lie at x = 0, 10, 20 and so on.
graph::NodeList withLists(const std::vector<Links> &lists)
{
    graph::NodeList nodes;
    for (const Links &links : lists) {
        graph::AddNode(nodes, 10 * static_cast<int32_t>(nodes.size()), 0);
        nodes.back()->Links = links;
    }
    return nodes;
}

// Must stay above the table that uses it: both are initialised at run time, in the order they are
// defined in this file.
const std::string kNoOrder = "no order of joins gives these link lists: ";

// In TwiceAtOneEndOnceAtTheOther, one join uses up node 1's only entry while node 0 still lists 1.
// In OrdersInACircle, node 0 waits for 1, node 1 for 2 and node 2 for 0, so no two nodes name each
// other first and no join can begin.
const RefusedCase kRefused[] = {
    { "LinkToMissingNode", { { 1 }, { 0, 5 } }, "node 1 links to node 5, which does not exist" },
    { "NegativeLink", { { -1 } }, "node 0 links to node -1, which does not exist" },
    { "SelfLink", { { 1, 0 }, { 0 } }, "node 0 links to itself" },
    { "OneEndOnly", { { 1 }, {} },
        kNoOrder + "node 0 lists node 1 next, but node 1 lists no more links" },
    { "TwiceAtOneEndOnceAtTheOther", { { 1, 1 }, { 0 } },
        kNoOrder + "node 0 lists node 1 next, but node 1 lists no more links" },
    { "OrdersInACircle", { { 1, 2 }, { 2, 0 }, { 0, 1 } },
        kNoOrder + "node 0 lists node 1 next, but node 1 lists node 2 next" },
};

class RefusedTest : public testing::TestWithParam<RefusedCase>
{ };

TEST_P(RefusedTest, IsRefusedWithItsMessageAndNothingWritten)
{
    const RefusedCase &c = GetParam();
    std::ostringstream out;
    try {
        network::WriteNodeLink(out, withLists(c.lists));
        // Reached only when nothing was thrown; the text that got through is shown to help
        // diagnosis.
        ADD_FAILURE() << "written: " << out.str();
    } catch (const std::invalid_argument &error) {
        EXPECT_EQ(error.what(), c.message);
    }
    // Holds only if the lists are checked before the first byte goes to the stream.
    EXPECT_EQ(out.str(), "");
}

INSTANTIATE_TEST_SUITE_P(NodeLinkWriter, RefusedTest, testing::ValuesIn(kRefused),
    [](const auto &info) { return std::string(info.param.name); });

// The process id keeps test processes running at the same time off each other's files, and the
// name does so for tests within one process.
std::string scratchPath(const char *name)
{
    return testing::TempDir() + "velmora_node_link_writer_" + name + "_" + std::to_string(getpid())
        + ".json";
}

TEST(NodeLinkWriterTest, WritesAFileThatReadsBack)
{
    const std::string path = scratchPath("written");
    network::WriteNodeLinkFile(path, joined({ { 1, 2 }, { 3, 4 } }, { { 0, 1 } }));
    const network::NodeLinkResult read = network::ReadNodeLinkPath(path);
    // Removed before the assertions, so that a fatal failure does not leave the file behind.
    std::remove(path.c_str());
    ASSERT_EQ(read.Error, "");
    EXPECT_EQ(read.Nodes[1]->Links, Links { 0 });
}

TEST(NodeLinkWriterTest, LeavesNoFileForARefusedNetwork)
{
    const std::string path = scratchPath("refused");
    EXPECT_THROW(network::WriteNodeLinkFile(path, withLists({ { 1 }, {} })), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(NodeLinkWriterTest, NamesAFileThatCannotBeWritten)
{
    try {
        // The parent directory is missing, so the file cannot be created. The message must begin
        // with the path as it was given.
        network::WriteNodeLinkFile("/nonexistent/network.json", joined({ { 1, 2 } }, {}));
        ADD_FAILURE() << "written";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "/nonexistent/network.json: cannot be written");
    }
}

TEST(NodeLinkWriterTest, ReportsAFileThatTheLastFlushCannotWrite)
{
    // /dev/full takes the file's opening and fails only when the stream hands its buffer over.
    if (!std::filesystem::is_character_file("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    try {
        network::WriteNodeLinkFile("/dev/full", joined({ { 1, 2 } }, {}));
        ADD_FAILURE() << "reported as written";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "/dev/full: cannot be written");
    }
    // Replacing the path with a finished regular file would destroy the device node, so it must
    // still be a character device.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

// A scratch directory of its own, so that whatever a write leaves behind in it shows.
class ScratchDirectory
{
public:
    explicit ScratchDirectory(const char *name)
        : path_(testing::TempDir() + "velmora_node_link_writer_" + name + "_"
            + std::to_string(getpid()))
    {
        // Clears anything an earlier run with the same process id left, so the directory starts
        // empty and its listing shows only this test's files.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directory(path_);
    }
    // Runs on a fatal assertion's early return too, so a failed test still cleans up.
    ~ScratchDirectory() { std::filesystem::remove_all(path_); }

    std::string File(const char *name) const { return (path_ / name).string(); }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no specified order; sorting lets the tests compare with a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

// Reads the bytes untranslated. A file that cannot be opened gives an empty string rather than an
// error.
std::string contents(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// How a child process that wrote under a file size limit ended.
enum SizeLimitedWrite { ClaimedWritten, ReportedUnwritten, OtherError };

// Writes in a child process limited to files of limit bytes, with the signal a longer write
// raises ignored, so that the write fails with EFBIG as on a full file system.
SizeLimitedWrite writeUnderSizeLimit(
    const std::string &path, const graph::NodeList &nodes, rlim_t limit)
{
    // The limit and the ignored signal belong to the whole process, so they are set in a child and
    // the test process keeps its own.
    const pid_t child = fork();
    if (child == 0) {
        const rlimit size { limit, limit };
        if (setrlimit(RLIMIT_FSIZE, &size) != 0 || std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR)
            _exit(OtherError);
        try {
            network::WriteNodeLinkFile(path, nodes);
            // Ends the child at once, without exit handlers or a flush of stdio buffers copied
            // from the parent, which could repeat the parent's output. The child must never return
            // into the test runner.
            _exit(ClaimedWritten);
        } catch (const std::runtime_error &error) {
            // Only the exact message counts as a proper report; any other runtime error is told
            // apart from it.
            _exit(error.what() == path + ": cannot be written" ? ReportedUnwritten : OtherError);
        } catch (...) {
            _exit(OtherError);
        }
    }
    int status = 0;
    // The failed fork is tested first, since waiting on -1 would wait for any child. A child
    // killed by a signal has no exit status and also counts as OtherError.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return OtherError;
    return static_cast<SizeLimitedWrite>(WEXITSTATUS(status));
}

// Must lie above the size of the one-node old file and below that of both generated networks; the
// test asserts both sides before relying on them.
constexpr rlim_t kSizeLimit = 1024;

struct FullFileSystemCase
{
    const char *name;
    // A function rather than a finished network, so each network is built only when its test runs.
    std::function<graph::NodeList()> network;
    bool oldFile;
};

void PrintTo(const FullFileSystemCase &c, std::ostream *os) { *os << c.name; }

// A few kilobytes, within the stream's buffer, so that the write fails at its last flush; and
// far more, so that it fails midway.
graph::NodeList smallNetwork() { return network::LatticeNetwork(6, 6, 20, 5); }
graph::NodeList largeNetwork() { return network::LatticeNetwork(40, 40, 20, 5); }

const FullFileSystemCase kFullFileSystems[] = {
    { "FailingAtTheLastFlush", smallNetwork, false },
    { "FailingAtTheLastFlushOverAnOldFile", smallNetwork, true },
    { "FailingMidway", largeNetwork, false },
    { "FailingMidwayOverAnOldFile", largeNetwork, true },
};

class FullFileSystemTest : public testing::TestWithParam<FullFileSystemCase>
{ };

TEST_P(FullFileSystemTest, ReportsTheFailureAndLeavesTheOldFileAsItWas)
{
    const FullFileSystemCase &c = GetParam();
    const ScratchDirectory directory(c.name);
    const std::string path = directory.File("network.json");
    std::string old;
    if (c.oldFile) {
        // Written by the parent, outside the limit, so a complete old file is in place before the
        // failing write.
        network::WriteNodeLinkFile(path, joined({ { 1, 2 } }, {}));
        old = contents(path);
        ASSERT_LT(old.size(), kSizeLimit);
    }
    const graph::NodeList nodes = c.network();
    // If the text fitted within the limit, the write would succeed and the case would prove
    // nothing.
    ASSERT_GT(written(nodes).size(), kSizeLimit);

    EXPECT_EQ(writeUnderSizeLimit(path, nodes, kSizeLimit), ReportedUnwritten);
    // Nothing cut short stands in for the old file, nor beside it.
    if (c.oldFile) {
        EXPECT_EQ(directory.Names(), std::vector<std::string> { "network.json" });
        EXPECT_EQ(contents(path), old);
    } else {
        EXPECT_EQ(directory.Names(), std::vector<std::string> {});
    }
}

INSTANTIATE_TEST_SUITE_P(NodeLinkWriter, FullFileSystemTest, testing::ValuesIn(kFullFileSystems),
    [](const auto &info) { return std::string(info.param.name); });

// Written whole beside it and put in its place, a file still keeps what writing it over kept.
TEST(NodeLinkWriterTest, KeepsAnOldFilesPermissions)
{
    const ScratchDirectory directory("permissions");
    const std::string path = directory.File("network.json");
    network::WriteNodeLinkFile(path, joined({ { 1, 2 } }, {}));
    // Mode 0640 differs from both the 0600 of a typical temporary file and the 0644 of a plain
    // creation under a 022 umask, so keeping it shows the old mode was carried over.
    const auto permissions = std::filesystem::perms::owner_read
        | std::filesystem::perms::owner_write | std::filesystem::perms::group_read;
    std::filesystem::permissions(path, permissions);

    network::WriteNodeLinkFile(path, joined({ { 3, 4 } }, {}));
    EXPECT_EQ(std::filesystem::status(path).permissions(), permissions);
    // The new centre proves the second write took effect. Checked access makes a failed read throw
    // instead of indexing an empty list.
    EXPECT_EQ(network::ReadNodeLinkPath(path).Nodes.at(0)->CentreX, 3);
}

TEST(NodeLinkWriterTest, LeavesAFileThatCannotBeWrittenOver)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "every file can be written over by root";
    const ScratchDirectory directory("read_only");
    const std::string path = directory.File("network.json");
    network::WriteNodeLinkFile(path, joined({ { 1, 2 } }, {}));
    // Only the file is read-only; its directory still allows renaming, so a replacement could
    // succeed unless the file's own permissions are respected. Owner read stays so the contents
    // can be compared.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    const std::string old = contents(path);

    EXPECT_THROW(network::WriteNodeLinkFile(path, joined({ { 3, 4 } }, {})), std::runtime_error);
    EXPECT_EQ(contents(path), old);
    EXPECT_EQ(directory.Names(), std::vector<std::string> { "network.json" });
}

TEST(NodeLinkWriterTest, WritesThroughASymbolicLink)
{
    const ScratchDirectory directory("link");
    const std::string target = directory.File("network.json");
    const std::string link = directory.File("link.json");
    network::WriteNodeLinkFile(target, joined({ { 1, 2 } }, {}));
    // The relative target is resolved from the link's own directory, not from the working
    // directory.
    std::filesystem::create_symlink("network.json", link);

    network::WriteNodeLinkFile(link, joined({ { 3, 4 } }, {}));
    // Renaming a new file onto the link's path would replace the link and leave the target with
    // its old contents.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(network::ReadNodeLinkPath(target).Nodes.at(0)->CentreX, 3);
    // The extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ(directory.Names(), (std::vector<std::string> { "link.json", "network.json" }));
}

TEST(NodeLinkWriterTest, WritesIntoAPipeItself)
{
    const ScratchDirectory directory("pipe");
    const std::string path = directory.File("pipe");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // Open for reading first and without waiting, so that the writer's opening finds a reader;
    // the network is far smaller than the pipe's buffer, so the writer never waits either.
    const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const graph::NodeList nodes = joined({ { 1, 2 }, { 3, 4 } }, { { 0, 1 } });

    network::WriteNodeLinkFile(path, nodes);
    std::string received(4096, '\0');
    // One read is enough: the writer has finished, its bytes wait in the pipe, and they fit in the
    // 4096 byte buffer.
    const ssize_t size = read(reader, received.data(), received.size());
    close(reader);
    // A failed read gives -1, which becomes an empty string and fails the comparison instead of
    // turning into a huge size.
    received.resize(size < 0 ? 0 : static_cast<size_t>(size));
    EXPECT_EQ(received, written(nodes));
    // The pipe must be written to in place; a file renamed over it would leave a regular file
    // here.
    EXPECT_TRUE(std::filesystem::is_fifo(path));
}

} // namespace
