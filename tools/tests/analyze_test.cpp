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
const std::string kTraceNumbers = "--trace takes two node numbers, the start and the target";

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
    { "TraceWithOneNumber", "--trace 0 " + kChain, "", kTraceNumbers },
    { "TraceWithoutNumbers", "--trace", "", kTraceNumbers },
    { "TraceNotANumber", "--trace 0 two " + kChain, "", kTraceNumbers },
    { "TraceNumberWithText", "--trace 0x1 2 " + kChain, "", kTraceNumbers },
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

    std::string Add(const std::string &text)
    {
        const std::string path = scratchPath() + "_" + std::to_string(paths_.size()) + ".part";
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

} // namespace
