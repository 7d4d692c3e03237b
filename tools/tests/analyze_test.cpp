// Runs velmora-analyze as a process, the way a user or a script does.

#include "tools/tests/process_run.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using process_run::ProcessRun;
using process_run::slurp;

const std::string kChain = VELMORA_EXAMPLES_DIR "/chain.json";
const std::string kDetour = VELMORA_EXAMPLES_DIR "/detour.json";
// Stands in the arguments and the expected message for the file that holds a case's input.
const std::string kInputFile = "@INPUT@";

std::string chainTable(const std::string &separator)
{
    return "von - nach ->\t0\t1\t2\tSumme\tdLänge\n"
           "0\t0\t1\t2\t3\t1"
        + separator + "5\n" + "1\t1\t0\t1\t2\t1\n" + "2\t2\t1\t0\t3\t1" + separator + "5\n"
        + "\t-\t-\t-\t8\t1" + separator + "33\n";
}

std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string scratchPath() { return process_run::scratchPath("velmora_analyze"); }

// Runs the program under a locale environment of the case's own, with input both on standard
// input and in the file that kInputFile in the arguments stands for.
ProcessRun analyze(
    const std::string &environment, const std::string &arguments, const std::string &input = "")
{
    const std::string base = scratchPath();
    const std::string inputFile = base + ".json";
    std::ofstream(inputFile, std::ios::binary) << input;
    ProcessRun run = process_run::runShell("env -u LC_ALL -u LC_NUMERIC -u LANG " + environment
            + " '" + VELMORA_ANALYZE + "' " + replaced(arguments, kInputFile, inputFile) + " < '"
            + inputFile + "'",
        base);
    run.InputFile = inputFile;
    std::remove(inputFile.c_str());
    return run;
}

struct OutputCase
{
    const char *name;
    std::string environment;
    std::string arguments;
    std::string input;
    std::string expected;
};

void PrintTo(const OutputCase &c, std::ostream *os) { *os << c.name; }

const std::string kOneNode = R"({"nodes": [{"id": 0, "x": 5, "y": 5}], "links": []})";

const std::string kChainTrace = "expand 0:0\nbefore 0:0 1:200\nafter 1:200 0:0\n"
                                "expand 1:200\nbefore 1:200 2:200\nafter 2:200 1:200\n"
                                "route 0 1 2\n";
// S linked to A, then to B, with A and B at TotalCost 162: the sort leaves B before A, so A is
// expanded and the route runs through it.
const std::string kTie = R"({"nodes": [{"id": 0, "x": 100, "y": 100}, {"id": 1, "x": 100, "y": 50},
    {"id": 2, "x": 100, "y": 150}, {"id": 3, "x": 200, "y": 100}],
    "links": [{"source": 0, "target": 1}, {"source": 0, "target": 2},
              {"source": 2, "target": 3}, {"source": 1, "target": 3}]})";
const std::string kTieTrace = "expand 0:0\nbefore 0:0 1:162 2:162\nafter 2:162 1:162 0:0\n"
                              "expand 1:162\nbefore 2:162 1:162 3:162\nafter 3:162 1:162 2:162\n"
                              "route 0 1 3\n";

const OutputCase kOutputs[] = {
    { "CommaOption", "LANG=C", "--decimal-separator , " + kChain, "", chainTable(",") },
    { "DotOptionOverLocale", "LANG=de_DE.UTF-8", "--decimal-separator=. " + kChain, "",
        chainTable(".") },
    { "MultibyteSeparator", "", "--decimal-separator '·' " + kChain, "", chainTable("·") },
    { "GermanLang", "LANG=de_DE.UTF-8", kChain, "", chainTable(",") },
    { "CLang", "LANG=C", kChain, "", chainTable(".") },
    { "EnglishLang", "LANG=en_GB.UTF-8", kChain, "", chainTable(".") },
    // Territories that part ways with their language, and languages beyond western Europe.
    { "SwissGermanLang", "LANG=de_CH.UTF-8", kChain, "", chainTable(".") },
    { "MexicanSpanishLang", "LANG=es_MX.UTF-8", kChain, "", chainTable(".") },
    { "DanishEnglishLang", "LANG=en_DK.UTF-8", kChain, "", chainTable(",") },
    { "LithuanianLang", "LANG=lt_LT.UTF-8", kChain, "", chainTable(",") },
    { "PashtoLang", "LANG=ps_AF.UTF-8", kChain, "", chainTable("\u066B") },
    { "NoLocale", "", kChain, "", chainTable(".") },
    { "LcAllBeforeLang", "LC_ALL=C LANG=de_DE.UTF-8", kChain, "", chainTable(".") },
    { "EmptyLcAllSkipped", "LC_ALL= LC_NUMERIC=pt_BR.UTF-8 LANG=C", kChain, "", chainTable(",") },
    { "StandardInput", "LANG=C", "", slurp(kChain), chainTable(".") },
    { "StandardInputAsDash", "LANG=de_AT.UTF-8", "-", slurp(kChain), chainTable(",") },
    { "OneNode", "", "", kOneNode, "von - nach ->\n\t-\t0\t0\n" },
    { "NoNodes", "", "", R"({"nodes": [], "links": []})", "von - nach ->\n\t0\t0\n" },
    // The trace takes no notice of the locale or the threads.
    { "TraceChain", "LANG=de_DE.UTF-8", "--jobs 2 --trace 0 2 " + kChain, "", kChainTrace },
    { "TraceTie", "", "--trace 0 3 -", kTie, kTieTrace },
    { "TraceUnreachable", "", "--trace 1 0",
        R"({"nodes": [{"id": 0, "x": 0, "y": 0}, {"id": 1, "x": 10, "y": 0}], "links": []})",
        "expand 1:0\nbefore 1:0\nafter 1:0\nno route\n" },
    // The line from 0 to 3 takes three hops where the way through 4 takes two; the detour table
    // has only whole numbers, so the locale changes nothing.
    { "DetoursOfTheDetourNetwork", "LANG=de_DE.UTF-8", "--detours " + kDetour, "",
        "von - nach ->\t0\t1\t2\t3\t4\tUmwege\tSumme\n"
        "0\t0\t0\t0\t1\t0\t1\t1\n"
        "1\t0\t0\t0\t0\t0\t0\t0\n"
        "2\t0\t0\t0\t0\t0\t0\t0\n"
        "3\t1\t0\t0\t0\t0\t1\t1\n"
        "4\t0\t0\t0\t0\t0\t0\t0\n"
        "\t-\t-\t-\t-\t-\t2\t2\n" },
    { "DetoursFromStandardInput", "", "--jobs 3 --detours", slurp(kChain),
        "von - nach ->\t0\t1\t2\tUmwege\tSumme\n0\t0\t0\t0\t0\t0\n1\t0\t0\t0\t0\t0\n"
        "2\t0\t0\t0\t0\t0\n\t-\t-\t-\t0\t0\n" },
    // --layout reads a network whose nodes all have centres as without it; the chain has one
    // route between any two nodes, however it is drawn.
    { "LayoutOfCentresGiven", "LANG=C", "--layout " + kChain, "", chainTable(".") },
    { "TraceLaidOutCentresGiven", "", "--layout --trace 0 2 " + kChain, "", kChainTrace },
    { "LayoutOfNoCentres", "LANG=C", "--layout",
        R"({"nodes": [{"id": 0}, {"id": 1}, {"id": 2}],
            "links": [{"source": 0, "target": 1}, {"source": 1, "target": 2}]})",
        chainTable(".") },
    { "LayoutOfSomeCentresOnAPanel", "LANG=C", "--layout --fit 100 100 -",
        R"(<graphml><key id="x" for="node" attr.name="x" attr.type="long"/>
            <key id="y" for="node" attr.name="y" attr.type="long"/>
            <graph edgedefault="undirected"><node id="a"/><node id="b"/>
            <node id="c"><data key="x">1</data><data key="y">2</data></node>
            <edge source="a" target="b"/><edge source="b" target="c"/></graph></graphml>)",
        chainTable(".") },
    // Unlike the reachability table, the detour table keeps its columns for fewer than two nodes.
    { "DetoursOfOneNode", "", "--detours -", kOneNode,
        "von - nach ->\t0\tUmwege\tSumme\n0\t0\t0\t0\n\t-\t0\t0\n" },
    { "DetoursOfNoNodes", "", "--detours", R"({"nodes": [], "links": []})",
        "von - nach ->\tUmwege\tSumme\n\t0\t0\n" },
    // No route between the parts: 0 there, as on the diagonal.
    { "DetoursBetweenSeparateParts", "", "--detours",
        R"({"nodes": [{"id": 0, "x": 0, "y": 0}, {"id": 1, "x": 10, "y": 0}], "links": []})",
        "von - nach ->\t0\t1\tUmwege\tSumme\n0\t0\t0\t0\t0\n1\t0\t0\t0\t0\n"
        "\t-\t-\t0\t0\n" },
};

class OutputTest : public testing::TestWithParam<OutputCase>
{ };

TEST_P(OutputTest, PrintsTheTable)
{
    const OutputCase &c = GetParam();
    const ProcessRun run = analyze(c.environment, c.arguments, c.input);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Analyze, OutputTest, testing::ValuesIn(kOutputs),
    [](const auto &info) { return std::string(info.param.name); });

struct RefusedCase
{
    const char *name;
    std::string arguments;
    std::string input;
    std::string message;
};

void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.name; }

const std::string kNotOneCharacter = "--decimal-separator takes exactly one character";
const std::string kNotASeparator
    = "--decimal-separator cannot be a control character, a line break, a digit or '-'";

const std::string kRowsRange = "--rows takes a range of start rows FIRST-LAST, such as 0-99";
const std::string kTraceNodes
    = "--trace takes two nodes, the start and the target, each by its number or its id";

const RefusedCase kRefused[] = {
    { "BadFile", kInputFile, R"({"nodes": [{"id": 0, "x": 1}], "links": []})",
        kInputFile + ": nodes[0].y: missing" },
    { "BadStandardInput", "", "[]",
        "standard input: the top level must be an object, found an array" },
    { "NotJson", "-", "{\"nodes\": [}",
        "standard input: not JSON at byte 12: syntax error while parsing value - unexpected '}'; "
        "expected '[', '{', or a literal" },
    { "MissingFile", "/nonexistent/network.json", "",
        "cannot open /nonexistent/network.json: No such file or directory" },
    { "Directory", "/", "", "/: cannot read the input: Is a directory" },
    { "SeparatorWithoutValue", "--decimal-separator", "", kNotOneCharacter },
    { "ZeroJobs", "--jobs 0 " + kChain, "", "--jobs takes a whole number from 1 to 256" },
    { "JobsNotANumber", "--jobs=2x " + kChain, "", "--jobs takes a whole number from 1 to 256" },
    { "UnknownOption", "--verbose " + kChain, "", "unknown option --verbose (see --help)" },
    // The message quotes the argument on one line, whatever it holds.
    { "UnknownOptionOverTwoLines", "\"$(printf '%s\\n%s' --ver bose)\" " + kChain, "",
        "unknown option --ver\\nbose (see --help)" },
    { "TwoFiles", kChain + " " + kChain, "", "more than one input file given (see --help)" },
    { "TraceToItself", "--trace 1 1 " + kChain, "",
        "--trace: the start and the target are the same node" },
    { "TraceBeyondTheNodes", "--trace 0 3 " + kChain, "",
        "--trace: the network has no node 3 (its nodes are 0 to 2)" },
    { "TraceNegative", "--trace -1 2 " + kChain, "",
        "--trace: the network has no node -1 (its nodes are 0 to 2)" },
    { "TraceInAnEmptyNetwork", "--trace 0 1 -", R"({"nodes": [], "links": []})",
        "--trace: the network has no node 0 (its nodes are none)" },
    { "TraceOfABadFile", "--trace 0 1 -", "[]",
        "standard input: the top level must be an object, found an array" },
    // One node alone: a file after it would be taken for the target, since an id may be any text.
    { "TraceWithOneNumber", "--trace 0", "", kTraceNodes },
    { "TraceWithoutNumbers", "--trace", "", kTraceNodes },
    // What is not a node number may be an id; the example's ids are its numbers.
    { "TraceNotANumber", "--trace 0 two " + kChain, "",
        "--trace: the network has no node two (its nodes are 0 to 2)" },
    { "TraceNumberWithText", "--trace 0x1 2 " + kChain, "",
        "--trace: the network has no node 0x1 (its nodes are 0 to 2)" },
};

// A --decimal-separator option as the shell gets it, before the example network, and the message
// that refuses it.
struct SeparatorCase
{
    const char *name;
    std::string option;
    std::string message;
};

const SeparatorCase kBadSeparators[] = {
    { "TwoCharacterSeparator", "--decimal-separator ab", kNotOneCharacter },
    { "EmptySeparator", "--decimal-separator=", kNotOneCharacter },
    { "TabSeparator", "--decimal-separator \"$(printf '\\t')\"", kNotASeparator },
    { "NextLineSeparator", "--decimal-separator \"$(printf '\\302\\205')\"", kNotASeparator },
    { "DigitSeparator", "--decimal-separator 5", kNotASeparator },
    { "MinusSeparator", "--decimal-separator=-", kNotASeparator },
    { "OverlongSeparator", "--decimal-separator \"$(printf '\\300\\256')\"", kNotOneCharacter },
};

std::vector<RefusedCase> refusedCases()
{
    std::vector<RefusedCase> cases(std::begin(kRefused), std::end(kRefused));
    for (const SeparatorCase &c : kBadSeparators)
        cases.push_back({ c.name, c.option + " " + kChain, "", c.message });
    return cases;
}

class RefusedTest : public testing::TestWithParam<RefusedCase>
{ };

TEST_P(RefusedTest, ExitsWithTwoAndOneLineOnStandardError)
{
    const RefusedCase &c = GetParam();
    const ProcessRun run = analyze("", c.arguments, c.input);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "velmora-analyze: " + replaced(c.message, kInputFile, run.InputFile) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Analyze, RefusedTest, testing::ValuesIn(refusedCases()),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AnalyzeTest, HelpGoesToStandardOutput)
{
    const ProcessRun run = analyze("", "--help");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out.rfind("Usage: velmora-analyze", 0), 0u);
    EXPECT_NE(run.Out.find("--trace S T"), std::string::npos);
    EXPECT_NE(run.Out.find("\n  --detours "), std::string::npos);
    EXPECT_NE(run.Out.find("\n  --ids "), std::string::npos);
    EXPECT_NE(run.Out.find("\n  --fit W H "), std::string::npos);
    EXPECT_EQ(run.Err, "");
}

TEST(AnalyzeTest, VersionGoesToStandardOutput)
{
    const ProcessRun run = analyze("", "--version");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out.substr(0, run.Out.find('\n') + 1), "velmora-analyze " VELMORA_VERSION "\n");
    EXPECT_NE(run.Out.find("MIT License"), std::string::npos);
    EXPECT_EQ(run.Err, "");
}

// A grid with equal spacing, so that many routes tie on cost, with gaps, chords, a repeated
// pair, a self link and a node without links.
std::string generatedNetwork(int side)
{
    const int gridNodes = side * side;
    std::string json = R"({"nodes": [)";
    for (int i = 0; i <= gridNodes; ++i) {
        const int x = i == gridNodes ? 2000 : (i % side) * 40 - 100;
        const int y = i == gridNodes ? 2000 : (i / side) * 40;
        json += (i > 0 ? ", " : "") + std::string(R"({"id": )") + std::to_string(i) + R"(, "x": )"
            + std::to_string(x) + R"(, "y": )" + std::to_string(y) + "}";
    }
    json += R"(], "links": [{"source": 0, "target": 1}, {"source": 5, "target": 5})";
    auto link = [&json](int a, int b) {
        json
            += R"(, {"source": )" + std::to_string(a) + R"(, "target": )" + std::to_string(b) + "}";
    };
    for (int i = 0; i < gridNodes; ++i) {
        if (i % side + 1 < side && i % 5 != 2)
            link(i, i + 1);
        if (i + side < gridNodes && i % 7 != 3)
            link(i, i + side);
        if (i % 11 == 0)
            link(i, i * 37 % gridNodes);
    }
    return json + "]}";
}

// The last line of text, its line break included.
std::string lastLine(const std::string &text)
{
    return text.substr(text.rfind('\n', text.size() - 2) + 1);
}

// The reachability table and the detour table, both with one line per node and two more.
TEST(AnalyzeTest, OutputDoesNotDependOnTheNumberOfJobs)
{
    constexpr int kSide = 14;
    const std::string network = generatedNetwork(kSide);
    for (const std::string mode : { "", "--detours " }) {
        const ProcessRun one = analyze("", mode + "--jobs 1 " + kInputFile, network);
        ASSERT_EQ(one.Status, 0) << one.Err;
        EXPECT_EQ(std::count(one.Out.begin(), one.Out.end(), '\n'), kSide * kSide + 3);
        for (const std::string jobs : { "--jobs=2 ", "--jobs 4 " }) {
            const ProcessRun more = analyze("", mode + jobs + kInputFile, network);
            EXPECT_TRUE(more.Out == one.Out) << mode << jobs;
        }
        // The search takes longer routes than it needs to in this network, so the detours
        // compared are not all 0.
        if (!mode.empty()) {
            EXPECT_FALSE(lastLine(one.Out).ends_with("\t0\t0\n")) << lastLine(one.Out);
        }
    }
}

using HopRows = std::vector<std::vector<int>>;

std::string nodeLinkJson(
    const std::vector<std::pair<int, int>> &centres, const std::vector<std::pair<int, int>> &links)
{
    std::string json = R"({"nodes": [)";
    for (size_t i = 0; i < centres.size(); ++i)
        json += (i > 0 ? ", " : "") + std::string(R"({"id": )") + std::to_string(i) + R"(, "x": )"
            + std::to_string(centres[i].first) + R"(, "y": )" + std::to_string(centres[i].second)
            + "}";
    json += R"(], "links": [)";
    for (size_t i = 0; i < links.size(); ++i)
        json += (i > 0 ? ", " : "") + std::string(R"({"source": )") + std::to_string(links[i].first)
            + R"(, "target": )" + std::to_string(links[i].second) + "}";
    return json + "]}";
}

// A network of a known shape, with the fewest hops between its nodes worked out from the shape
// rather than searched.
struct Shape
{
    std::string Network;
    HopRows Fewest;
};

// columns x rows nodes 50 apart, each joined to the next in its row and in its column.
Shape lattice(int columns, int rows)
{
    std::vector<std::pair<int, int>> centres, links;
    for (int i = 0; i < columns * rows; ++i) {
        centres.emplace_back(i % columns * 50, i / columns * 50);
        if (i % columns + 1 < columns)
            links.emplace_back(i, i + 1);
        if (i + columns < columns * rows)
            links.emplace_back(i, i + columns);
    }
    HopRows fewest(centres.size(), std::vector<int>(centres.size()));
    for (int s = 0; s < columns * rows; ++s)
        for (int t = 0; t < columns * rows; ++t)
            fewest[s][t]
                = std::abs(s % columns - t % columns) + std::abs(s / columns - t / columns);
    return { nodeLinkJson(centres, links), fewest };
}

// count nodes each joined to the next, zigzagging up and down, the links made from the far end
// back; there is one way between any two.
Shape chain(int count)
{
    std::vector<std::pair<int, int>> centres, links;
    for (int i = 0; i < count; ++i)
        centres.emplace_back(i * 60, i % 2 * 35);
    for (int i = count - 1; i > 0; --i)
        links.emplace_back(i, i - 1);
    HopRows fewest(count, std::vector<int>(count));
    for (int s = 0; s < count; ++s)
        for (int t = 0; t < count; ++t)
            fewest[s][t] = std::abs(s - t);
    return { nodeLinkJson(centres, links), fewest };
}

// line nodes 100 apart on a line, and one more below their middle joined to both ends: the
// detour network, drawn longer. Around the ring, node i is at place i and the last node at place
// line, and the fewest hops go the shorter way round.
Shape ring(int line)
{
    std::vector<std::pair<int, int>> centres, links;
    for (int i = 0; i < line; ++i) {
        centres.emplace_back(100 + i * 100, 200);
        if (i > 0)
            links.emplace_back(i - 1, i);
    }
    centres.emplace_back(50 + line * 50, 330);
    links.emplace_back(0, line);
    links.emplace_back(line, line - 1);
    const int places = line + 1;
    HopRows fewest(places, std::vector<int>(places));
    for (int s = 0; s < places; ++s)
        for (int t = 0; t < places; ++t)
            fewest[s][t] = std::min(std::abs(s - t), places - std::abs(s - t));
    return { nodeLinkJson(centres, links), fewest };
}

// The hop counts of the reachability table the program prints for network, row by row.
HopRows tableHops(const std::string &network)
{
    const ProcessRun run = analyze("LANG=C", kInputFile, network);
    EXPECT_EQ(run.Status, 0) << run.Err;
    std::istringstream lines(run.Out);
    std::string line;
    std::getline(lines, line); // the captions
    HopRows hops;
    while (std::getline(lines, line) && !line.starts_with('\t')) {
        std::istringstream fields(line.substr(line.find('\t') + 1));
        std::vector<int> row;
        for (std::string field; std::getline(fields, field, '\t');)
            row.push_back(std::atoi(field.c_str()));
        row.resize(row.size() - 2); // the total and the average
        hops.push_back(row);
    }
    return hops;
}

// The detour table as it must read, from the hops of the routes found and the fewest possible.
std::string detourTable(const HopRows &found, const HopRows &fewest)
{
    std::string text = "von - nach ->";
    for (size_t t = 0; t < found.size(); ++t)
        text += "\t" + std::to_string(t);
    text += "\tUmwege\tSumme\n";
    int pairs = 0, sum = 0;
    for (size_t s = 0; s < found.size(); ++s) {
        int rowPairs = 0, rowSum = 0;
        text += std::to_string(s);
        for (size_t t = 0; t < found.size(); ++t) {
            const int detour = found[s][t] == 0 ? 0 : found[s][t] - fewest[s][t];
            text += "\t" + std::to_string(detour);
            rowPairs += detour > 0;
            rowSum += detour;
        }
        text += "\t" + std::to_string(rowPairs) + "\t" + std::to_string(rowSum) + "\n";
        pairs += rowPairs;
        sum += rowSum;
    }
    for (size_t t = 0; t < found.size(); ++t)
        text += "\t-";
    return text + "\t" + std::to_string(pairs) + "\t" + std::to_string(sum) + "\n";
}

struct DetourCase
{
    const char *name;
    Shape shape;
    // The pairs with a detour and the sum of the detours, so that each case shows what it has
    // to compare.
    int pairs, sum;
};

void PrintTo(const DetourCase &c, std::ostream *os) { *os << c.name; }

class DetourTest : public testing::TestWithParam<DetourCase>
{ };

// Each detour is the hops of the route in the reachability table less the fewest the shape
// allows.
TEST_P(DetourTest, TakesTheFewestHopsFromTheRoutesFound)
{
    const DetourCase &c = GetParam();
    const HopRows found = tableHops(c.shape.Network);
    ASSERT_EQ(found.size(), c.shape.Fewest.size());
    const ProcessRun run = analyze("", "--detours " + kInputFile, c.shape.Network);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, detourTable(found, c.shape.Fewest));
    std::string totals;
    for (size_t t = 0; t < found.size(); ++t)
        totals += "\t-";
    totals += "\t" + std::to_string(c.pairs) + "\t" + std::to_string(c.sum) + "\n";
    EXPECT_EQ(lastLine(run.Out), totals);
}

// On an even lattice and along a chain the search takes a way with the fewest hops every time.
INSTANTIATE_TEST_SUITE_P(Analyze, DetourTest,
    testing::Values(DetourCase { "Lattice3x3", lattice(3, 3), 0, 0 },
        DetourCase { "Lattice4x5", lattice(4, 5), 0, 0 },
        DetourCase { "ChainOfTwo", chain(2), 0, 0 }, DetourCase { "ChainOfSeven", chain(7), 0, 0 },
        DetourCase { "DetourNetwork", { slurp(kDetour), ring(4).Fewest }, 2, 2 },
        // Along the line, 0 to 6 takes 4 hops more than the way below, 0 to 5 and 1 to 6 take 2
        // more, each both ways.
        DetourCase { "LongerRing", ring(7), 6, 16 }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

// A scratch file of the current test holding text; removed when the test's files are.
class ScratchFiles
{
public:
    ~ScratchFiles()
    {
        for (const std::string &path : paths_)
            std::remove(path.c_str());
    }

    std::string Add(const std::string &text, const std::string &extension = ".part")
    {
        const std::string path = scratchPath() + "_" + std::to_string(paths_.size()) + extension;
        std::ofstream(path, std::ios::binary) << text;
        paths_.push_back(path);
        return path;
    }

private:
    std::vector<std::string> paths_;
};

struct ShardCase
{
    const char *name;
    std::string network;
    std::vector<std::string> rows; // the shards' --rows, in the order they are merged
};

void PrintTo(const ShardCase &c, std::ostream *os) { *os << c.name; }

std::string twoNodes()
{
    return R"({"nodes": [{"id": 0, "x": 0, "y": 0}, {"id": 1, "x": 9, "y": 0}],
               "links": [{"source": 0, "target": 1}]})";
}

class ShardTest : public testing::TestWithParam<ShardCase>
{ };

// The parts of every row, given in any order, merge to the bytes of one run, also with a
// separator of the locale.
TEST_P(ShardTest, PartsMergeToTheTableOfOneRun)
{
    const ShardCase &c = GetParam();
    ScratchFiles files;
    std::string parts;
    for (const std::string &rows : c.rows) {
        const ProcessRun part = analyze("", "--rows " + rows + " " + kInputFile, c.network);
        ASSERT_EQ(part.Status, 0) << part.Err;
        EXPECT_EQ(part.Err, "");
        parts += " '" + files.Add(part.Out) + "'";
    }
    for (const std::string environment : { "LANG=C", "LANG=de_DE.UTF-8" }) {
        const ProcessRun one = analyze(environment, kInputFile, c.network);
        const ProcessRun merged = analyze(environment, "--merge" + parts);
        ASSERT_EQ(one.Status, 0) << one.Err;
        EXPECT_EQ(merged.Err, "");
        EXPECT_EQ(merged.Status, 0);
        EXPECT_TRUE(merged.Out == one.Out) << environment;
    }
}

INSTANTIATE_TEST_SUITE_P(Analyze, ShardTest,
    testing::Values(ShardCase { "Grid", generatedNetwork(9), { "60-81", "0-0", "1-59" } },
        ShardCase { "GridInRowsOfOne", generatedNetwork(3),
            { "9-9", "8-8", "7-7", "6-6", "5-5", "4-4", "3-3", "2-2", "1-1", "0-0" } },
        ShardCase { "Chain", slurp(kChain), { "2-2", "0-1" } },
        ShardCase { "WholeInOnePart", slurp(kChain), { "0-2" } },
        ShardCase { "TwoNodes", twoNodes(), { "1-1", "0-0" } },
        ShardCase { "OneNode", kOneNode, { "0-0" } }),
    [](const auto &info) { return std::string(info.param.name); });

struct RefusedMergeCase
{
    const char *name;
    // Parts of the chain by their rows, or "grid:<rows>" for a part of another network, or a
    // part's text changed by damage (see below).
    std::vector<std::string> parts;
    std::string message; // "@1" stands for the first part's path, "@2" for the second's
};

void PrintTo(const RefusedMergeCase &c, std::ostream *os) { *os << c.name; }

class RefusedMergeTest : public testing::TestWithParam<RefusedMergeCase>
{ };

// A part's text after damage: "cut" drops its last 5 bytes, "digit" changes a hop count,
// "extra" adds a line after the end, "header" changes its first line.
std::string damaged(std::string text, const std::string &damage)
{
    if (damage == "cut")
        return text.substr(0, text.size() - 5);
    if (damage == "digit")
        return replaced(text, "\n1\t1\t0\t1\n", "\n1\t2\t0\t1\n");
    if (damage == "extra")
        return text + "1\t1\t0\t1\n";
    if (damage == "short row")
        return replaced(text, "\n1\t1\t0\t1\n", "\n1\t1\t0\n");
    return replaced(text, "part 1", "part 2");
}

TEST_P(RefusedMergeTest, ExitsWithTwoAndNothingOnStandardOutput)
{
    const RefusedMergeCase &c = GetParam();
    ScratchFiles files;
    std::string arguments = "--merge";
    std::vector<std::string> paths;
    for (std::string part : c.parts) {
        std::string network = slurp(kChain);
        std::string damage;
        if (part.starts_with("grid:")) {
            network = generatedNetwork(3);
            part = part.substr(5);
        } else if (const size_t colon = part.find(':'); colon != std::string::npos) {
            damage = part.substr(0, colon);
            part = part.substr(colon + 1);
        }
        const ProcessRun run = analyze("", "--rows " + part + " " + kInputFile, network);
        ASSERT_EQ(run.Status, 0) << run.Err;
        paths.push_back(files.Add(damage.empty() ? run.Out : damaged(run.Out, damage)));
        arguments += " '" + paths.back() + "'";
    }
    const ProcessRun run = analyze("", arguments);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    std::string message = c.message;
    for (size_t i = 0; i < paths.size(); ++i)
        message = replaced(message, "@" + std::to_string(i + 1), paths[i]);
    EXPECT_EQ(run.Err, "velmora-analyze: " + message + "\n");
}

// Runs a shell script, with "@ANALYZE@" standing for the analyser, and keeps what it printed.
ProcessRun runScript(const std::string &script)
{
    return process_run::runShell("env -u LC_ALL -u LC_NUMERIC -u LANG /bin/sh -c '"
            + replaced(replaced(script, "@ANALYZE@", VELMORA_ANALYZE), "'", "'\\''") + "'",
        scratchPath());
}

struct PipedMergeCase
{
    const char *name;
    std::string piped; // the rows of the part that comes on a pipe
    std::vector<std::string> files; // the rows of the parts that are files
};

void PrintTo(const PipedMergeCase &c, std::ostream *os) { *os << c.name; }

class PipedMergeTest : public testing::TestWithParam<PipedMergeCase>
{ };

// Each part is read once, so a pipe merges like a file.
TEST_P(PipedMergeTest, MergesAPartReadFromAPipe)
{
    const PipedMergeCase &c = GetParam();
    ScratchFiles files;
    const auto part = [&](const std::string &rows) {
        const ProcessRun run = analyze("", "--rows " + rows + " " + kChain);
        EXPECT_EQ(run.Status, 0) << run.Err;
        return "'" + files.Add(run.Out) + "'";
    };
    std::string script = "cat " + part(c.piped) + " | LANG=C @ANALYZE@ --merge /dev/stdin";
    for (const std::string &rows : c.files)
        script += " " + part(rows);
    const ProcessRun run = runScript(script);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, chainTable("."));
}

INSTANTIATE_TEST_SUITE_P(Analyze, PipedMergeTest,
    testing::Values(PipedMergeCase { "WholeNetwork", "0-2", {} },
        PipedMergeCase { "BesideAFile", "1-2", { "0-0" } }),
    [](const auto &info) { return std::string(info.param.name); });

// The copy of the rows needs a temporary file; without one the merge fails before it prints.
TEST(AnalyzeTest, MergeWithoutATemporaryFolderFails)
{
    ScratchFiles files;
    const ProcessRun part = analyze("", "--rows 0-2 " + kChain);
    ASSERT_EQ(part.Status, 0) << part.Err;
    const ProcessRun run
        = analyze("TMPDIR=/nonexistent/folder", "--merge '" + files.Add(part.Out) + "'");
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err,
        "velmora-analyze: cannot make a temporary file in /nonexistent/folder: No such file or "
        "directory\n");
}

// Under a limit on the address space far below what a part's header could ask for; the
// sanitizer's allocator reserves more than such a limit allows, so there the limit is its own.
std::string underMemoryLimit(const std::string &command)
{
#if defined(__SANITIZE_ADDRESS__)
    return "ASAN_OPTIONS=\"$ASAN_OPTIONS:max_allocation_size_mb=256\" " + command;
#else
    return "ulimit -v 262144 && " + command;
#endif
}

struct HugeClaimCase
{
    const char *name;
    std::string nodes; // as the part's network line has them
    std::string message;
};

void PrintTo(const HugeClaimCase &c, std::ostream *os) { *os << c.name; }

class HugeClaimTest : public testing::TestWithParam<HugeClaimCase>
{ };

// A part of a few bytes is refused as damaged before it makes the merge hold more than it holds.
TEST_P(HugeClaimTest, RefusesWithoutHoldingWhatItClaims)
{
    const HugeClaimCase &c = GetParam();
    ScratchFiles files;
    const std::string path = files.Add("velmora-analyze part 1\nnetwork 0123456789abcdef " + c.nodes
        + "\nrows 0 0\n0\t0\nend 0000000000000000\n");
    const ProcessRun run = runScript(underMemoryLimit("@ANALYZE@ --merge '" + path + "'"));
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "velmora-analyze: " + path + ": damaged part: " + c.message + "\n");
}

INSTANTIATE_TEST_SUITE_P(Analyze, HugeClaimTest,
    testing::Values(
        HugeClaimCase { "TwoBillionNodes", "2000000000",
            "its network line claims 2000000000 nodes, more than the limit of 1000000" },
        HugeClaimCase { "OneBeyondTheLimit", "1000001",
            "its network line claims 1000001 nodes, more than the limit of 1000000" },
        HugeClaimCase { "AtTheLimit", "1000000", "row 0 does not hold 1000000 hop counts" }),
    [](const auto &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Analyze, RefusedMergeTest,
    testing::Values(RefusedMergeCase { "AnotherNetwork", { "0-1", "grid:2-2" },
                        "@2: a part of another network than @1 (72ce3574b92e601d, 10 nodes, not "
                        "dd9d1716c1577845, 3 nodes)" },
        RefusedMergeCase { "Gap", { "0-0", "2-2" }, "no part holds row 1 of the 3 rows" },
        RefusedMergeCase { "MissingEnd", { "0-1" }, "no part holds row 2 of the 3 rows" },
        RefusedMergeCase { "MissingStart", { "1-2" }, "no part holds row 0 of the 3 rows" },
        RefusedMergeCase { "Overlap", { "0-1", "1-2" }, "row 1 are in both @1 and @2" },
        RefusedMergeCase { "SamePartTwice", { "0-2", "0-2" }, "rows 0-2 are in both @1 and @2" },
        RefusedMergeCase { "CutShort", { "cut:0-2" }, "@1: damaged part: it is cut short" },
        RefusedMergeCase { "ChangedCount", { "digit:0-2" },
            "@1: damaged part: its rows do not match their check" },
        RefusedMergeCase {
            "ShortRow", { "short row:0-2" }, "@1: damaged part: row 1 does not hold 3 hop counts" },
        RefusedMergeCase {
            "MoreAfterTheEnd", { "extra:0-2" }, "@1: damaged part: more follows its end line" },
        RefusedMergeCase {
            "NotAPart", { "header:0-2" }, "@1: not a part written by velmora-analyze --rows" }),
    [](const auto &info) { return std::string(info.param.name); });

const RefusedCase kRefusedSplits[] = {
    { "MergeWithoutParts", "--merge", "", "--merge takes the parts to merge (see --help)" },
    { "MergeWithRows", "--merge --rows 0-1 " + kChain, "",
        "--merge cannot be given with --rows or --trace" },
    { "MergeOfTheNetwork", "--merge " + kChain, "",
        kChain + ": not a part written by velmora-analyze --rows" },
    { "MissingPart", "--merge /nonexistent/part", "",
        "/nonexistent/part: cannot open the part: No such file or directory" },
    { "MissingPartOverTwoLines", "--merge \"$(printf '%s\\n%s' /nonexistent/pa rt)\"", "",
        "/nonexistent/pa\\nrt: cannot open the part: No such file or directory" },
    { "RowsWithTrace", "--rows 0-1 --trace 0 1 " + kChain, "",
        "--rows cannot be given with --trace" },
    { "RowsBeyondTheNetwork", "--rows 1-3 " + kChain, "",
        "--rows: the network has no row 3 (its rows are 0 to 2)" },
    { "RowsOfNoNodes", "--rows 0-0 -", R"({"nodes": [], "links": []})",
        "--rows: the network has no row 0 (it has no nodes)" },
    { "RowsBackwards", "--rows 2-1 " + kChain, "", kRowsRange },
    { "RowsOne", "--rows 1 " + kChain, "", kRowsRange },
    { "RowsNegative", "--rows -1-2 " + kChain, "", kRowsRange },
    { "RowsWithoutValue", "--rows", "", kRowsRange },
};

INSTANTIATE_TEST_SUITE_P(Splits, RefusedTest, testing::ValuesIn(kRefusedSplits),
    [](const auto &info) { return std::string(info.param.name); });

// The detour table needs the whole network in one run and has no decimals: the options that
// trace, split or format the reachability table are refused beside it.
const RefusedCase kRefusedDetours[] = {
    { "DetoursOfABadFile", "--detours " + kInputFile,
        R"({"nodes": [{"id": 0, "x": 1}], "links": []})", kInputFile + ": nodes[0].y: missing" },
    { "DetoursOfBadStandardInput", "--detours -", "[]",
        "standard input: the top level must be an object, found an array" },
    { "DetoursOfAMissingFile", "--detours /nonexistent/network.json", "",
        "cannot open /nonexistent/network.json: No such file or directory" },
    { "DetoursWithTrace", "--detours --trace 0 1 " + kChain, "",
        "--detours cannot be given with --trace" },
    { "DetoursWithRows", "--rows 0-1 --detours " + kChain, "",
        "--detours cannot be given with --rows" },
    { "DetoursWithMerge", "--merge --detours " + kChain, "",
        "--detours cannot be given with --merge" },
    { "DetoursWithDecimalSeparator", "--detours --decimal-separator=, " + kChain, "",
        "--detours cannot be given with --decimal-separator" },
    // A bad value is refused for what it is wrong with before any conflict.
    { "DetoursWithBadSeparator", "--detours --decimal-separator 5 " + kChain, "", kNotASeparator },
    { "DetoursWithZeroJobs", "--detours --jobs 0 " + kChain, "",
        "--jobs takes a whole number from 1 to 256" },
    { "DetoursOfTwoFiles", "--detours " + kChain + " " + kChain, "",
        "more than one input file given (see --help)" },
};

INSTANTIATE_TEST_SUITE_P(Detours, RefusedTest, testing::ValuesIn(kRefusedDetours),
    [](const auto &info) { return std::string(info.param.name); });

// The progress line goes to standard error alone, so the table is the same with it; the detour
// table shows the same line for the same searches.
TEST(AnalyzeTest, ProgressGoesToStandardErrorOnly)
{
    const std::string network = generatedNetwork(9);
    for (const std::string mode : { "", "--detours " }) {
        const ProcessRun quiet = analyze("", mode + kInputFile, network);
        const ProcessRun shown = analyze("", mode + "--progress " + kInputFile, network);
        EXPECT_EQ(shown.Status, 0);
        EXPECT_TRUE(shown.Out == quiet.Out) << mode;
        EXPECT_EQ(quiet.Err, "");
        EXPECT_EQ(shown.Err.rfind("\rvelmora-analyze: ", 0), 0u) << shown.Err;
        EXPECT_NE(shown.Err.find("82 of 82 targets, "), std::string::npos) << shown.Err;
        EXPECT_EQ(shown.Err.back(), '\n');
        EXPECT_EQ(std::count(shown.Err.begin(), shown.Err.end(), '\n'), 1);
    }
}

// The network of examples/detour.json as other files give it: its nodes in the same order under
// ids of their own, its links by those ids.
struct DetourNode
{
    int x, y;
};
const DetourNode kDetourNodes[]
    = { { 100, 200 }, { 200, 200 }, { 300, 200 }, { 400, 200 }, { 250, 330 } };
const std::pair<int, int> kDetourLinks[] = { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 0, 4 }, { 4, 3 } };

// ids are JSON values, such as "\"a\"" or "7".
std::string detourNodeLink(const std::vector<std::string> &ids)
{
    std::string json = R"({"directed": false, "multigraph": true, "graph": {}, "nodes": [)";
    for (size_t i = 0; i < std::size(kDetourNodes); ++i)
        json += (i > 0 ? ", " : "") + std::string(R"({"id": )") + ids[i] + R"(, "x": )"
            + std::to_string(kDetourNodes[i].x) + R"(, "y": )" + std::to_string(kDetourNodes[i].y)
            + "}";
    json += R"(], "links": [)";
    for (size_t i = 0; i < std::size(kDetourLinks); ++i)
        json += (i > 0 ? ", " : "") + std::string(R"({"source": )") + ids[kDetourLinks[i].first]
            + R"(, "target": )" + ids[kDetourLinks[i].second] + R"(, "key": 0})";
    return json + "]}";
}

const char *const kGraphMLHead = R"(<graphml xmlns="http://graphml.graphdrawing.org/xmlns">
  <key id="d0" for="node" attr.name="x" attr.type="long"/>
  <key id="d1" for="node" attr.name="y" attr.type="long"/>
  <graph edgedefault="undirected">
)";
const char *const kGraphMLTail = "  </graph>\n</graphml>\n";

// A node of GraphML centred at (x, y) as written, and an edge.
std::string graphMLNode(const std::string &id, const std::string &x, const std::string &y)
{
    return "    <node id=\"" + id + "\"><data key=\"d0\">" + x + "</data><data key=\"d1\">" + y
        + "</data></node>\n";
}

std::string graphMLEdge(const std::string &source, const std::string &target)
{
    return "    <edge source=\"" + source + "\" target=\"" + target + "\"/>\n";
}

// GraphML as NetworkX writes it, after prologue.
std::string detourGraphML(const std::string &prologue, const std::vector<std::string> &ids)
{
    std::string xml = prologue + kGraphMLHead;
    for (size_t i = 0; i < std::size(kDetourNodes); ++i)
        xml += graphMLNode(
            ids[i], std::to_string(kDetourNodes[i].x), std::to_string(kDetourNodes[i].y));
    for (const auto &[source, target] : kDetourLinks)
        xml += graphMLEdge(ids[source], ids[target]);
    return xml + kGraphMLTail;
}

const char *const kXmlDeclaration = "<?xml version='1.0' encoding='utf-8'?>\n";

struct TwinCase
{
    const char *name;
    std::string network; // the detour network under other ids
    // A trace named as the analyser takes the names (ids first), the first line it prints, and
    // the same trace of the twin by number.
    std::string trace, heading, twinTrace;
};

// The output without a trace's first line of numbers and ids, for comparing with a network whose
// ids are its numbers.
std::string withoutHeading(const std::string &out)
{
    return out.starts_with("from ") ? out.substr(out.find('\n') + 1) : out;
}

void PrintTo(const TwinCase &c, std::ostream *os) { *os << c.name; }

class TwinTest : public testing::TestWithParam<TwinCase>
{ };

// The nodes are numbered by their place in the file whatever their ids, so every mode prints for
// the network what it prints for its twin numbered 0, 1, 2, ...: the same table, the same trace
// by number, after a line naming the two nodes by number and id, and the same part, whose
// digest is of the nodes, their centres and their links.
TEST_P(TwinTest, ReadsAsTheTwinNumberedByPlace)
{
    const TwinCase &c = GetParam();
    const struct
    {
        std::string mode, twinMode, heading;
    } modes[] = { { "", "", "" }, { "--detours ", "--detours ", "" },
        { "--rows 1-3 ", "--rows 1-3 ", "" }, { c.trace, c.twinTrace, c.heading } };
    for (const auto &[mode, twinMode, heading] : modes) {
        const ProcessRun twin = analyze("LANG=C", twinMode + kDetour);
        ASSERT_EQ(twin.Status, 0) << twin.Err;
        for (const std::string &input : { kInputFile, std::string("-") }) {
            const ProcessRun run = analyze("LANG=C", mode + input, c.network);
            EXPECT_EQ(run.Err, "") << mode << input;
            EXPECT_EQ(run.Status, 0) << mode << input;
            EXPECT_EQ(run.Out, heading + twin.Out) << mode << input;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Analyze, TwinTest,
    testing::Values(TwinCase { "StringIds",
                        detourNodeLink({ R"("w")", R"("x")", R"("y")", R"("z")", R"("v")" }),
                        "--trace w 3 ", "from 0 (id \"w\") to 3 (id \"z\")\n", "--trace 0 3 " },
        // Node 0 has the id 40, and the id 0 is node 4's: "0" names node 4, as in the window and
        // in Python (it named node 0 before), and 3, which is no id, node 3.
        TwinCase { "IntegerIdsInAnotherOrder", detourNodeLink({ "40", "10", "30", "20", "0" }),
            "--trace 0 3 ", "from 4 (id 0) to 3 (id 20)\n", "--trace 4 3 " },
        // 7 and "7" are two ids, as they are to NetworkX.
        TwinCase { "IdsOfBothKinds",
            detourNodeLink({ "7", R"("7")", R"("Berlin")", "-3", R"("")" }), "--trace Berlin -3 ",
            "from 2 (id \"Berlin\") to 3 (id -3)\n", "--trace 2 3 " },
        TwinCase { "GraphML", detourGraphML(kXmlDeclaration, { "n0", "n1", "n2", "n3", "n4" }),
            "--trace n0 n3 ", "from 0 (id \"n0\") to 3 (id \"n3\")\n", "--trace 0 3 " },
        TwinCase { "GraphMLWithoutDeclaration", detourGraphML("", { "4", "3", "2", "1", "0" }),
            "--trace 4 2 ", "from 0 (id \"4\") to 2 (id \"2\")\n", "--trace 0 2 " },
        // GraphML is known by its first character other than white space.
        TwinCase { "GraphMLAfterWhiteSpace",
            detourGraphML(" \n\t\r\n" + std::string(kXmlDeclaration), { "a", "b", "c", "d", "e" }),
            "--trace a d ", "from 0 (id \"a\") to 3 (id \"d\")\n", "--trace 0 3 " }),
    [](const auto &info) { return std::string(info.param.name); });

// GraphML is told by its text, so a file named for it reads as the same text on standard input.
TEST(AnalyzeTest, ReadsAGraphMLFileByName)
{
    ScratchFiles files;
    const std::string network = detourGraphML(kXmlDeclaration, { "a", "b", "c", "d", "e" });
    const std::string path = files.Add(network, ".graphml");
    const ProcessRun twin = analyze("LANG=C", kDetour);
    const ProcessRun run = analyze("LANG=C", "'" + path + "'");
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out, twin.Out);
}

struct DirectedCase
{
    const char *name;
    std::string network; // the detour network, some of its edges directed
    std::string note; // on standard error
};

void PrintTo(const DirectedCase &c, std::ostream *os) { *os << c.name; }

const std::vector<std::string> kGraphMLIds { "n0", "n1", "n2", "n3", "n4" };

const DirectedCase kDirectedCases[] = {
    // yEd and Cytoscape mark every graph so, whether or not its edges show arrows.
    { "DirectedGraph",
        replaced(detourGraphML(kXmlDeclaration, kGraphMLIds), "edgedefault=\"undirected\"",
            "edgedefault=\"directed\""),
        "velmora-analyze: note: 5 directed edges read as links\n" },
    { "OneDirectedEdge",
        replaced(detourGraphML(kXmlDeclaration, kGraphMLIds), "target=\"n4\"/>",
            "target=\"n4\" directed=\"true\"/>"),
        "velmora-analyze: note: 1 directed edge read as a link\n" },
    // Node-link JSON marked directed was refused; its links are read as GraphML's edges are.
    { "NodeLinkDirected",
        replaced(std::string(std::istreambuf_iterator<char>(std::ifstream(kDetour).rdbuf()), {}),
            "\"directed\": false", "\"directed\": true"),
        "velmora-analyze: note: 5 directed edges read as links\n" },
};

class DirectedTest : public testing::TestWithParam<DirectedCase>
{ };

// A directed edge is read as one link that joins both ways, as every link here does, and as an
// Alt-drag makes it: every mode prints what it prints for the undirected twin, after one note.
TEST_P(DirectedTest, ReadsAsTheUndirectedTwinAfterANote)
{
    const DirectedCase &c = GetParam();
    for (const std::string mode : { "", "--detours ", "--rows 1-3 ", "--trace 0 3 " }) {
        const ProcessRun twin = analyze("LANG=C", mode + kDetour);
        ASSERT_EQ(twin.Status, 0) << twin.Err;
        for (const std::string &input : { kInputFile, std::string("-") }) {
            const ProcessRun run = analyze("LANG=C", mode + input, c.network);
            EXPECT_EQ(run.Err, c.note) << mode << input;
            EXPECT_EQ(run.Status, 0) << mode << input;
            EXPECT_EQ(withoutHeading(run.Out), twin.Out) << mode << input;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Analyze, DirectedTest, testing::ValuesIn(kDirectedCases),
    [](const auto &info) { return std::string(info.param.name); });

const std::string kNamedChain = R"({"nodes": [{"id": "a", "x": 100, "y": 100},
    {"id": "b", "x": 200, "y": 100}, {"id": "c", "x": 300, "y": 100}],
    "links": [{"source": "a", "target": "b"}, {"source": "b", "target": "c"}]})";

// The chain of the examples with ids of one's own, as JSON values.
std::string chainWithIds(const std::string &a, const std::string &b, const std::string &c)
{
    return R"({"nodes": [{"id": )" + a + R"(, "x": 100, "y": 100}, {"id": )" + b
        + R"(, "x": 200, "y": 100}, {"id": )" + c
        + R"(, "x": 300, "y": 100}], "links": [{"source": )" + a + R"(, "target": )" + b
        + R"(}, {"source": )" + b + R"(, "target": )" + c + "}]}";
}

std::string graphMLChain()
{
    return std::string(kXmlDeclaration) + kGraphMLHead + graphMLNode("n0", "100", "100")
        + graphMLNode("n1", "200", "100") + graphMLNode("n2", "300", "100")
        + graphMLEdge("n0", "n1") + graphMLEdge("n1", "n2") + kGraphMLTail;
}

// The chain's table with ids: a first column of the start node's ids, and under the captions
// the id of each node number, with empty fields under the captions after them.
std::string chainTableWithIds(const std::string &a, const std::string &b, const std::string &c)
{
    return "id\tvon - nach ->\t0\t1\t2\tSumme\tdLänge\n"
           "\tid\t"
        + a + "\t" + b + "\t" + c + "\t\t\n" + a + "\t0\t0\t1\t2\t3\t1.5\n" + b
        + "\t1\t1\t0\t1\t2\t1\n" + c + "\t2\t2\t1\t0\t3\t1.5\n" + "\t\t-\t-\t-\t8\t1.33\n";
}

const OutputCase kIdOutputs[] = {
    { "IdsOfNamedNodes", "LANG=C", "--ids", kNamedChain, chainTableWithIds("a", "b", "c") },
    { "IdsThatAreTheNumbers", "LANG=C", "--ids " + kChain, "", chainTableWithIds("0", "1", "2") },
    { "IdsOfGraphMLOnStandardInput", "LANG=C", "--ids -", graphMLChain(),
        chainTableWithIds("n0", "n1", "n2") },
    // An integer id prints as its digits, so 7 and "7" look alike, as they do in a drawing.
    { "IdsOfBothKinds", "LANG=C", "--ids", chainWithIds("7", R"("7")", R"("Zürich")"),
        chainTableWithIds("7", "7", "Zürich") },
    // A tab or a line break in an id is escaped, so that it cannot split a field or a line.
    { "IdsWithControlCharacters", "LANG=C", "--ids",
        chainWithIds(R"("a\tb")", R"("line\nbreak")", R"("\u001b[0m")"),
        chainTableWithIds("a\\tb", "line\\nbreak", "\\x1b[0m") },
    // A backslash is doubled, so that the id a\tb is not the id with a tab; a line separator,
    // NEL and \v, which Python's str.splitlines() breaks at, are escaped.
    { "IdsWithBackslashesAndLineSeparators", "LANG=C", "--ids",
        chainWithIds(R"("a\\tb")", R"("x\u2028y\u2029")", R"("\u0085\u000b")"),
        chainTableWithIds("a\\\\tb", "x\\u2028y\\u2029", "\\u0085\\x0b") },
    // Fewer than two nodes have no number columns, but the line of ids gives every node's id.
    { "IdsOfOneNode", "", "--ids", R"({"nodes": [{"id": "solo", "x": 5, "y": 5}], "links": []})",
        "id\tvon - nach ->\n\tid\tsolo\n\t\t-\t0\t0\n" },
    { "IdsOfNoNodes", "", "--ids", R"({"nodes": [], "links": []})",
        "id\tvon - nach ->\n\tid\n\t\t0\t0\n" },
    { "DetoursWithIds", "", "--detours --ids", kNamedChain,
        "id\tvon - nach ->\t0\t1\t2\tUmwege\tSumme\n"
        "\tid\ta\tb\tc\t\t\n"
        "a\t0\t0\t0\t0\t0\t0\n"
        "b\t1\t0\t0\t0\t0\t0\n"
        "c\t2\t0\t0\t0\t0\t0\n"
        "\t\t-\t-\t-\t0\t0\n" },
    { "DetoursWithIdsOfOneNode", "", "--ids --detours",
        R"({"nodes": [{"id": 12, "x": 5, "y": 5}], "links": []})",
        "id\tvon - nach ->\t0\tUmwege\tSumme\n\tid\t12\t\t\n12\t0\t0\t0\t0\n\t\t-\t0\t0\n" },
    // A node is named by its number first, then by its id; the trace gives numbers.
    // A trace names its two nodes by number and id first, where the ids are not the numbers.
    { "TraceByIds", "", "--trace a c", kNamedChain,
        "from 0 (id \"a\") to 2 (id \"c\")\n" + kChainTrace },
    { "TraceByIdAndNumber", "", "--trace a 2", kNamedChain,
        "from 0 (id \"a\") to 2 (id \"c\")\n" + kChainTrace },
    { "TraceByGraphMLIds", "", "--trace n0 n2 -", graphMLChain(),
        "from 0 (id \"n0\") to 2 (id \"n2\")\n" + kChainTrace },
    // Ids before numbers, as the window and Python take them (numbers came first once): read as
    // numbers 2 and 1 would be nodes 2 and 1.
    { "TraceByIdBeforeNumber", "", "--trace 2 1", chainWithIds("2", "0", "1"),
        "from 0 (id 2) to 2 (id 1)\n" + kChainTrace },
    { "TraceByIntegerIds", "", "--trace 10 12", chainWithIds("10", "11", "12"),
        "from 0 (id 10) to 2 (id 12)\n" + kChainTrace },
    { "TraceByStringOfDigits", "", "--trace 10 2", chainWithIds(R"("10")", "5", R"("x")"),
        "from 0 (id \"10\") to 2 (id \"x\")\n" + kChainTrace },
};

INSTANTIATE_TEST_SUITE_P(Ids, OutputTest, testing::ValuesIn(kIdOutputs),
    [](const auto &info) { return std::string(info.param.name); });

const std::string kFitTakes
    = "--fit takes the width and the height of a panel, two whole numbers from 21 to 16777215";
const std::string kHalves = R"({"nodes": [{"id": 0, "x": 0, "y": 0}, {"id": 1, "x": 1, "y": 0.5},
    {"id": 2, "x": 2, "y": 1}],
    "links": [{"source": 0, "target": 1}, {"source": 1, "target": 2}]})";

// The second node, on the sixth line, at (1, 0.5).
const std::string kGraphMLFraction = std::string(kGraphMLHead) + graphMLNode("a", "0", "0")
    + graphMLNode("b", "1", "0.5") + graphMLEdge("a", "b") + kGraphMLTail;

const RefusedCase kRefusedIds[] = {
    { "TraceByUnknownId", "--trace a Paris", kNamedChain,
        "--trace: the network has no node Paris, by number (0 to 2) or by id" },
    { "TraceByIdOfOtherCase", "--trace A c", kNamedChain,
        "--trace: the network has no node A, by number (0 to 2) or by id" },
    // An integer id is named by its own digits.
    { "TraceByIdWrittenOtherwise", "--trace 010 12", chainWithIds("10", "11", "12"),
        "--trace: the network has no node 010, by number (0 to 2) or by id" },
    { "TraceByIdOfTwoNodes", "--trace 7 x", chainWithIds("7", R"("7")", R"("x")"),
        "--trace: 7 could be node 0 (id 7) or node 1 (id \"7\"); give its number" },
    { "TraceByIdToItself", "--trace a 0", kNamedChain,
        "--trace: the start and the target are the same node" },
    { "IdsWithTrace", "--ids --trace 0 1 " + kChain, "", "--ids cannot be given with --trace" },
    { "IdsWithRows", "--rows 0-1 --ids " + kChain, "", "--ids cannot be given with --rows" },
    { "IdsWithMerge", "--merge --ids " + kChain, "", "--ids cannot be given with --merge" },
    { "FitOfZeroWidth", "--fit 0 100 " + kChain, "", kFitTakes },
    { "FitOfNegativeHeight", "--fit 100 -1 " + kChain, "", kFitTakes },
    // A panel of 1 mirrored the drawing and one of 20 put every node at (10, 10).
    { "FitOfOneWidth", "--fit 1 1 " + kChain, "", kFitTakes },
    { "FitWithNoRoomBesideTheMargins", "--fit 100 20 " + kChain, "", kFitTakes },
    { "FitBeyondAPanel", "--fit 16777216 100 " + kChain, "", kFitTakes },
    { "FitOfAFraction", "--fit 100 99.5 " + kChain, "", kFitTakes },
    { "FitWithOneNumber", "--fit 100 " + kChain, "", kFitTakes },
    { "FitWithoutNumbers", "--fit", "", kFitTakes },
    { "FitWithMerge", "--merge --fit 100 100 " + kChain, "", "--fit cannot be given with --merge" },
    { "LayoutWithMerge", "--merge --layout " + kChain, "",
        "--layout cannot be given with --merge" },
    { "LayoutOnAPanelWithNoRoom", "--layout --fit 20 300 " + kChain, "", kFitTakes },
    // One of x and y alone is refused with --layout as without it.
    { "OnlyXWithLayout", "--layout", R"({"nodes": [{"id": 0, "x": 1}], "links": []})",
        "standard input: nodes[0].y: missing" },
    // Without --fit a centre that is not a whole number is refused, and the line says what to do.
    { "FractionWithoutFit", "", kHalves,
        "standard input: nodes[1].y: 0.5 is not a whole number (velmora-analyze --fit W H brings "
        "such coordinates onto a panel)" },
    { "FractionInAFileWithoutFit", "--detours " + kInputFile, kHalves,
        kInputFile
            + ": nodes[1].y: 0.5 is not a whole number (velmora-analyze --fit W H brings such "
              "coordinates onto a panel)" },
    // GraphML's messages name the line, after the file or standard input.
    { "GraphMLFractionWithoutFit", "--trace 0 1", kGraphMLFraction,
        "standard input: line 6: y: 0.5 is not a whole number (velmora-analyze --fit W H brings "
        "such coordinates onto a panel)" },
    { "GraphMLFractionInAFileWithoutFit", kInputFile, kGraphMLFraction,
        kInputFile
            + ": line 6: y: 0.5 is not a whole number (velmora-analyze --fit W H brings such "
              "coordinates onto a panel)" },
};

INSTANTIATE_TEST_SUITE_P(Ids, RefusedTest, testing::ValuesIn(kRefusedIds),
    [](const auto &info) { return std::string(info.param.name); });

struct FitCase
{
    const char *name;
    std::string fit; // --fit's arguments
    std::string network;
    std::string fitted; // the network with the centres --fit gives, worked out by hand
};

void PrintTo(const FitCase &c, std::ostream *os) { *os << c.name; }

class FitTest : public testing::TestWithParam<FitCase>
{ };

// A fitted network reads as the same network with the fitted centres written in: the part's
// digest and the trace show the centres, the tables that nothing else changed.
TEST_P(FitTest, ReadsAsTheFittedNetwork)
{
    const FitCase &c = GetParam();
    for (const std::string mode : { "", "--detours ", "--rows 0-1 ", "--trace 1 0 " }) {
        const ProcessRun fitted = analyze("LANG=C", mode + kInputFile, c.fitted);
        ASSERT_EQ(fitted.Status, 0) << fitted.Err;
        const ProcessRun run = analyze("LANG=C", mode + "--fit " + c.fit + " -", c.network);
        EXPECT_EQ(run.Err, "") << mode;
        EXPECT_EQ(run.Status, 0) << mode;
        EXPECT_EQ(withoutHeading(run.Out), fitted.Out) << mode;
    }
}

// x' = 10 + round((x - minX) * s), y' likewise, s the smallest of (W - 20) / spanX and
// (H - 20) / spanY over the spans that are not 0.
INSTANTIATE_TEST_SUITE_P(Analyze, FitTest,
    testing::Values(
        // s = min(80 / 2, 80 / 1) = 40: (10, 10), (50, 30), (90, 50).
        FitCase { "Fractions", "100 100", kHalves,
            nodeLinkJson({ { 10, 10 }, { 50, 30 }, { 90, 50 } }, { { 0, 1 }, { 1, 2 } }) },
        // s = min(10 / 2, 10 / 1) = 5: 0.5 * 5 = 2.5 rounds away from zero, to 3.
        FitCase { "HalfRoundsAwayFromZero", "30 30", kHalves,
            nodeLinkJson({ { 10, 10 }, { 15, 13 }, { 20, 15 } }, { { 0, 1 }, { 1, 2 } }) },
        // The y span is 0 and has no say: s = 80 / 200.
        FitCase { "IntegersOnALine", "100 100", slurp(kChain),
            nodeLinkJson({ { 10, 10 }, { 50, 10 }, { 90, 10 } }, { { 0, 1 }, { 1, 2 } }) },
        FitCase { "AllAtOnePoint", "640 480",
            R"({"nodes": [{"id": "p", "x": 3.5, "y": -2.25}, {"id": "q", "x": 3.5, "y": -2.25}],
                "links": [{"source": "p", "target": "q"}]})",
            nodeLinkJson({ { 10, 10 }, { 10, 10 } }, { { 0, 1 } }) },
        // Far beyond what a panel holds: s = min(980 / 2e12, 480 / 5e11) = 4.9e-10.
        FitCase { "BeyondThePanel", "1000 500",
            R"({"nodes": [{"id": 0, "x": -1e12, "y": 0}, {"id": 1, "x": 1e12, "y": 5e11},
                {"id": 2, "x": 0, "y": 0}], "links": [{"source": 0, "target": 1}]})",
            nodeLinkJson({ { 10, 10 }, { 990, 255 }, { 500, 10 } }, { { 0, 1 } }) },
        // The least panel: s = 1 / 200, and the middle node's 0.5 rounds away from zero.
        FitCase { "LeastPanel", "21 21", slurp(kChain),
            nodeLinkJson({ { 10, 10 }, { 11, 10 }, { 11, 10 } }, { { 0, 1 }, { 1, 2 } }) },
        // Spans so small that 80 / span is beyond a double: s = 80 / 4e-310 all the same.
        FitCase { "TinySpans", "100 100",
            R"({"nodes": [{"id": 0, "x": 0, "y": 0}, {"id": 1, "x": 1e-310, "y": 2e-310},
                {"id": 2, "x": 4e-310, "y": 1e-310}], "links": [{"source": 0, "target": 1}]})",
            nodeLinkJson({ { 10, 10 }, { 30, 50 }, { 90, 30 } }, { { 0, 1 } }) },
        FitCase { "GraphMLFractions", "100 100",
            std::string(kGraphMLHead) + graphMLNode("a", "0", "0") + graphMLNode("b", "1.0", "0.5")
                + graphMLNode("c", "2", "1e0") + graphMLEdge("a", "b") + graphMLEdge("b", "c")
                + kGraphMLTail,
            nodeLinkJson({ { 10, 10 }, { 50, 30 }, { 90, 50 } }, { { 0, 1 }, { 1, 2 } }) }),
    [](const auto &info) { return std::string(info.param.name); });

// The centres of kHalves fitted to 100 x 100 are (10, 10), (50, 30) and (90, 50): each step is
// sqrt(40^2 + 20^2) = 44.7, 45 rounded, and node 1's TotalCost 45 + 45.
TEST(AnalyzeTest, TracesTheFittedCentres)
{
    const ProcessRun run = analyze("", "--fit 100 100 --trace 0 2", kHalves);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out,
        "expand 0:0\nbefore 0:0 1:90\nafter 1:90 0:0\nexpand 1:90\nbefore 1:90 2:90\n"
        "after 2:90 1:90\nroute 0 1 2\n");
}

} // namespace
