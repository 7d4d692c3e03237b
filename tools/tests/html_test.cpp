// velmora-analyze --html run as a process: the web page written with the network in it, as the
// window saves the network, and every way it can be refused or fail with nothing written.

#include "report/web_page.h"
#include "tools/tests/process_run.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using process_run::ProcessRun;
using process_run::slurp;

// A small page of the tests' own, standing in for the web page: any text with the network block.
const std::string kPage = "<!DOCTYPE html>\n<html><head><title>fake</title>\n"
                          "<script type=\"application/json\" id=\"velmora-network\">{\"old\": 1}"
                          "</script>\n<script>draw();</script></head><body></body></html>\n";
const std::string kOld = "the old page\n";

// Stand in the arguments and the messages for the paths of a case.
const std::string kInput = "@INPUT@"; // the file that holds the case's input
const std::string kOut = "@OUT@"; // the page to write, in the output folder, an old page there
const std::string kFolder = "@FOLDER@"; // the output folder
const std::string kPagePath = "@PAGE@"; // the web page the case gives the analyser

std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void write(const fs::path &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The files of a folder, by name.
std::set<std::string> filesIn(const fs::path &folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// What the web page the analyser is given is.
enum class Page { Fake, Missing, Folder, WithoutBlock };

// A run's folders, the test's own: the output folder with an old page in it, and the page's.
class HtmlRun
{
public:
    HtmlRun()
        : root_(process_run::scratchPath("velmora_html"))
    {
        fs::create_directories(root_ / "out");
        fs::create_directories(root_ / "page");
        write(out(), kOld);
    }
    ~HtmlRun() { fs::remove_all(root_); }

    fs::path folder() const { return root_ / "out"; }
    fs::path out() const { return folder() / "net.html"; }

    std::string pagePath(Page page) const
    {
        switch (page) {
        case Page::Fake:
            write(root_ / "page" / "velmora.html", kPage);
            break;
        case Page::WithoutBlock:
            write(root_ / "page" / "velmora.html", "<html><script>draw();</script></html>\n");
            break;
        case Page::Missing:
            return (root_ / "page" / "missing.html").string();
        case Page::Folder:
            return (root_ / "page").string();
        }
        return (root_ / "page" / "velmora.html").string();
    }

    // The text with the case's paths in place of their stand-ins.
    std::string withPaths(const std::string &text, const std::string &page) const
    {
        return replaced(
            replaced(replaced(replaced(text, kInput, inputPath()), kOut, out()), kFolder, folder()),
            kPagePath, page);
    }

    // The analyser with the arguments, the input on standard input and in its file, and the page
    // given by VELMORA_WEB_PAGE (or, when none is named, found as it finds it).
    ProcessRun run(const std::string &arguments, const std::string &input,
        const std::optional<std::string> &page, const std::string &program = VELMORA_ANALYZE)
    {
        write(inputPath(), input);
        const std::string environment
            = page ? "VELMORA_WEB_PAGE='" + *page + "'" : std::string("-u VELMORA_WEB_PAGE");
        ProcessRun result = process_run::runShell("env " + environment + " '" + program + "' "
                + withPaths(arguments, page.value_or("")) + " < '" + inputPath() + "'",
            (root_ / "run").string());
        fs::remove(inputPath());
        return result;
    }

    fs::path root() const { return root_; }

private:
    std::string inputPath() const { return (root_ / "input").string(); }

    fs::path root_;
};

// The chain of the examples under ids that a "<" is in, with the window's cells: the page must
// carry them as "Speichern" writes them, and no id may end the page's block.
const std::string kNamedChainWithCells
    = R"({"graph": {"cells": [null, 7, 255]}, "nodes": [{"id": "a<b", "x": 100, "y": 100},
    {"id": 7, "x": 200, "y": 100}, {"id": "</script>", "x": 300, "y": 100}],
    "links": [{"source": "a<b", "target": 7}, {"source": 7, "target": "</script>"}]})";
const std::string kNamedChainWithCellsSaved
    = R"({"directed": false, "multigraph": true, "graph": {"cells": [null, 7, 255]}, )"
      R"("nodes": [{"id": "a<b", "x": 100, "y": 100}, {"id": 7, "x": 200, "y": 100}, )"
      R"({"id": "</script>", "x": 300, "y": 100}], "links": [{"source": 7, "target": "a<b"}, )"
      R"({"source": "</script>", "target": 7}]})"
      "\n";

const std::string kGraphMLChain = R"(<?xml version='1.0' encoding='utf-8'?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns">
  <key id="d0" for="node" attr.name="x" attr.type="long"/>
  <key id="d1" for="node" attr.name="y" attr.type="long"/>
  <graph edgedefault="undirected">
    <node id="n0"><data key="d0">100</data><data key="d1">100</data></node>
    <node id="n1"><data key="d0">200</data><data key="d1">100</data></node>
    <node id="n2"><data key="d0">300</data><data key="d1">100</data></node>
    <edge source="n0" target="n1"/>
    <edge source="n1" target="n2"/>
  </graph>
</graphml>
)";
const std::string kGraphMLChainSaved
    = R"({"directed": false, "multigraph": true, "graph": {}, "nodes": [)"
      R"({"id": "n0", "x": 100, "y": 100}, {"id": "n1", "x": 200, "y": 100}, )"
      R"({"id": "n2", "x": 300, "y": 100}], "links": [{"source": "n1", "target": "n0"}, )"
      R"({"source": "n2", "target": "n1"}]})"
      "\n";

const std::string kHalves = R"({"nodes": [{"id": 0, "x": 0, "y": 0}, {"id": 1, "x": 1, "y": 0.5},
    {"id": 2, "x": 2, "y": 1}],
    "links": [{"source": 0, "target": 1}, {"source": 1, "target": 2}]})";
// Fitted to 100 x 100, as velmora-analyze --fit 100 100 places them.
const std::string kHalvesFittedSaved
    = R"({"directed": false, "multigraph": true, "graph": {}, "nodes": [)"
      R"({"id": 0, "x": 10, "y": 10}, {"id": 1, "x": 50, "y": 30}, {"id": 2, "x": 90, "y": 50}], )"
      R"("links": [{"source": 1, "target": 0}, {"source": 2, "target": 1}]})"
      "\n";

struct HtmlCase
{
    const char *name;
    std::string arguments;
    std::string input;
    std::string saved; // the network as the window saves it
};

void PrintTo(const HtmlCase &c, std::ostream *os) { *os << c.name; }

class HtmlTest : public testing::TestWithParam<HtmlCase>
{ };

TEST_P(HtmlTest, WritesThePageWithTheNetworkAsSaved)
{
    const HtmlCase &c = GetParam();
    HtmlRun files;
    const ProcessRun run = files.run(c.arguments, c.input, files.pagePath(Page::Fake));
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, "");
    const std::optional<std::string> expected = report::EmbedNetwork(kPage, c.saved);
    ASSERT_TRUE(expected);
    EXPECT_EQ(slurp(files.out()), *expected);
    // The old page replaced, and nothing else left beside it.
    EXPECT_EQ(filesIn(files.folder()), std::set<std::string> { "net.html" });
}

INSTANTIATE_TEST_SUITE_P(Html, HtmlTest,
    testing::Values(HtmlCase { "IdsAndCells", "--html " + kOut + " " + kInput, kNamedChainWithCells,
                        kNamedChainWithCellsSaved },
        HtmlCase { "StandardInput", "--html=" + kOut + " -", kNamedChainWithCells,
            kNamedChainWithCellsSaved },
        HtmlCase { "GraphML", "--html " + kOut, kGraphMLChain, kGraphMLChainSaved },
        HtmlCase { "Fitted", "--fit 100 100 --html " + kOut, kHalves, kHalvesFittedSaved },
        HtmlCase { "NoNodes", "--html " + kOut, R"({"nodes": [], "links": []})",
            R"({"directed": false, "multigraph": true, "graph": {}, "nodes": [], "links": []})"
            "\n" }),
    [](const auto &info) { return std::string(info.param.name); });

struct RefusedHtmlCase
{
    const char *name;
    std::string arguments;
    std::string input;
    Page page;
    int status;
    std::string message;
};

void PrintTo(const RefusedHtmlCase &c, std::ostream *os) { *os << c.name; }

class RefusedHtmlTest : public testing::TestWithParam<RefusedHtmlCase>
{ };

TEST_P(RefusedHtmlTest, SaysSoInOneLineAndWritesNothing)
{
    const RefusedHtmlCase &c = GetParam();
    HtmlRun files;
    const std::string page = files.pagePath(c.page);
    const ProcessRun run = files.run(c.arguments, c.input, page);
    EXPECT_EQ(run.Status, c.status);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "velmora-analyze: " + files.withPaths(c.message, page) + "\n");
    EXPECT_EQ(filesIn(files.folder()), std::set<std::string> { "net.html" });
    EXPECT_EQ(slurp(files.out()), kOld);
}

std::string conflict(const std::string &option) { return "--html cannot be given with " + option; }

const std::string kChain = VELMORA_EXAMPLES_DIR "/chain.json";

INSTANTIATE_TEST_SUITE_P(Html, RefusedHtmlTest,
    testing::Values(
        // The options of the tables, which have nothing to do with the page.
        RefusedHtmlCase { "WithTrace", "--html " + kOut + " --trace 0 1 " + kChain, "", Page::Fake,
            2, conflict("--trace") },
        RefusedHtmlCase { "WithRows", "--rows 0-1 --html " + kOut + " " + kChain, "", Page::Fake, 2,
            conflict("--rows") },
        RefusedHtmlCase { "WithMerge", "--merge --html " + kOut + " " + kChain, "", Page::Fake, 2,
            conflict("--merge") },
        RefusedHtmlCase { "WithDetours", "--detours --html " + kOut + " " + kChain, "", Page::Fake,
            2, conflict("--detours") },
        RefusedHtmlCase { "WithIds", "--html " + kOut + " --ids " + kChain, "", Page::Fake, 2,
            conflict("--ids") },
        RefusedHtmlCase { "WithJobs", "--jobs 2 --html " + kOut + " " + kChain, "", Page::Fake, 2,
            conflict("--jobs") },
        RefusedHtmlCase { "WithProgress", "--progress --html " + kOut + " " + kChain, "",
            Page::Fake, 2, conflict("--progress") },
        RefusedHtmlCase { "WithDecimalSeparator",
            "--decimal-separator , --html " + kOut + " " + kChain, "", Page::Fake, 2,
            conflict("--decimal-separator") },
        RefusedHtmlCase { "WithoutAFile", "--html", "", Page::Fake, 2,
            "--html takes the file to write the web page to" },
        RefusedHtmlCase { "WithAnEmptyFile", "--html= " + kChain, "", Page::Fake, 2,
            "--html takes the file to write the web page to" },
        // The input is read and refused as always; the cells, read here alone, are checked too.
        RefusedHtmlCase { "BadFile", "--html " + kOut + " " + kInput,
            R"({"nodes": [{"id": 0, "x": 1}], "links": []})", Page::Fake, 2,
            kInput + ": nodes[0].y: missing" },
        RefusedHtmlCase { "FractionWithoutFit", "--html " + kOut, kHalves, Page::Fake, 2,
            "standard input: nodes[1].y: 0.5 is not a whole number (velmora-analyze --fit W H "
            "brings such coordinates onto a panel)" },
        RefusedHtmlCase { "BadCell", "--html " + kOut,
            R"({"graph": {"cells": [null, 256]}, "nodes": [], "links": []})", Page::Fake, 2,
            "standard input: graph.cells[1]: expected a colour value from 0 to 255 or null, "
            "found 256" },
        RefusedHtmlCase { "MissingInput", "--html " + kOut + " /nonexistent/network.json", "",
            Page::Fake, 2, "cannot open /nonexistent/network.json: No such file or directory" },
        // The page cannot be had, or is not Velmora's.
        RefusedHtmlCase { "PageMissing", "--html " + kOut + " " + kChain, "", Page::Missing, 1,
            "cannot read the web page " + kPagePath + ": No such file or directory" },
        RefusedHtmlCase { "PageAFolder", "--html " + kOut + " " + kChain, "", Page::Folder, 1,
            "cannot read the web page " + kPagePath + ": Is a directory" },
        RefusedHtmlCase { "PageWithoutNetworkBlock", "--html " + kOut + " " + kChain, "",
            Page::WithoutBlock, 1,
            kPagePath + ": not a web page of Velmora: it has no network block" },
        // The page to write cannot be.
        RefusedHtmlCase { "OutInAMissingFolder",
            "--html " + kFolder + "/missing/net.html " + kChain, "", Page::Fake, 1,
            "cannot write the page to " + kFolder
                + "/missing/net.html: No such file or directory" },
        RefusedHtmlCase { "OutAFolder", "--html " + kFolder + " " + kChain, "", Page::Fake, 1,
            "cannot write the page to " + kFolder + ": Is a directory" }),
    [](const auto &info) { return std::string(info.param.name); });

// Installed, the page is beside the program, in ../share/velmora/web from its folder; the
// programs of the build find the build's copy the same way.
TEST(HtmlTest, FindsThePageBesideTheProgram)
{
    HtmlRun files;
    const fs::path installed = files.root() / "prefix";
    fs::create_directories(installed / "bin");
    fs::create_directories(installed / "share/velmora/web");
    fs::copy_file(VELMORA_ANALYZE, installed / "bin/velmora-analyze");
    write(installed / "share/velmora/web/velmora.html", kPage);
    // Started through a link, it still looks beside itself.
    fs::create_symlink(installed / "bin/velmora-analyze", files.root() / "linked");
    const ProcessRun run = files.run("--html " + kOut + " " + kInput, kNamedChainWithCells,
        std::nullopt, (files.root() / "linked").string());
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(slurp(files.out()), report::EmbedNetwork(kPage, kNamedChainWithCellsSaved));
}

// A page written over another keeps its permissions, and one reached by a link leaves the link
// a link.
TEST(HtmlTest, ReplacesAnOldPageAsItWas)
{
    HtmlRun files;
    ASSERT_EQ(chmod(files.out().c_str(), 0640), 0);
    const fs::path link = files.folder() / "link.html";
    fs::create_symlink(files.out(), link);
    const std::string page = files.pagePath(Page::Fake);
    const ProcessRun run
        = files.run("--html '" + link.string() + "' " + kInput, kNamedChainWithCells, page);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Status, 0);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(slurp(files.out()), report::EmbedNetwork(kPage, kNamedChainWithCellsSaved));
    struct stat written;
    ASSERT_EQ(stat(files.out().c_str(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0640u);
    EXPECT_EQ(filesIn(files.folder()), (std::set<std::string> { "link.html", "net.html" }));
}

} // namespace
