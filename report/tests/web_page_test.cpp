// The web page with a network in its block, and where the programs look for the page.

#include "report/web_page.h"
#include "report/web_page_file.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

constexpr char kOpening[] = R"(<script type="application/json" id="velmora-network">)";

struct EmbedCase
{
    const char *name;
    std::string page;
    std::string network;
    std::optional<std::string> expected;
};

void PrintTo(const EmbedCase &c, std::ostream *os) { *os << c.name; }

class EmbedTest : public testing::TestWithParam<EmbedCase>
{ };

TEST_P(EmbedTest, PutsTheNetworkInTheBlockAlone)
{
    const EmbedCase &c = GetParam();
    EXPECT_EQ(report::EmbedNetwork(c.page, c.network), c.expected);
}

const std::string kBlock = std::string(kOpening) + "</script>";

INSTANTIATE_TEST_SUITE_P(WebPage, EmbedTest,
    testing::Values(
        EmbedCase { "EmptyBlock", "<head>" + kBlock + "<script>draw()</script></head>", "{}",
            "<head>" + std::string(kOpening) + "{}</script><script>draw()</script></head>" },
        // The page's own network goes; the scripts after it, with their "</script>", stay.
        EmbedCase { "BlockWithANetwork",
            std::string(kOpening) + R"({"nodes": []})" + "</script><script>a</script>", "[1]",
            std::string(kOpening) + "[1]</script><script>a</script>" },
        // No text of the network can end the block, nor open a comment or another script.
        EmbedCase { "LessThanEscaped", kBlock, R"({"id": "</script><!--<script>"})",
            std::string(kOpening) + R"({"id": "\u003c/script>\u003c!--\u003cscript>"})"
                + "</script>" },
        EmbedCase { "OnlyTheFirstBlock", kBlock + kBlock, "0",
            std::string(kOpening) + "0</script>" + kBlock },
        EmbedCase { "NoBlock", "<html><script>draw()</script></html>", "{}", std::nullopt },
        EmbedCase { "BlockOfAnotherId", R"(<script type="application/json" id="other"></script>)",
            "{}", std::nullopt },
        EmbedCase { "BlockNeverClosed", std::string(kOpening) + "{}", "{}", std::nullopt },
        EmbedCase { "EmptyPage", "", "{}", std::nullopt }),
    [](const auto &info) { return std::string(info.param.name); });

// The text in the block reads back as the network given, whatever its ids hold.
TEST(EmbedTest, ReadsBackAsTheSameJson)
{
    const std::string network = R"({"nodes": [{"id": "a<b", "x": 1, "y": 2},)"
                                R"( {"id": "</script>\n<x>", "x": 3, "y": 4}], "links": []})";
    const std::optional<std::string> page = report::EmbedNetwork("<p>" + kBlock + "</p>", network);
    ASSERT_TRUE(page);
    const size_t begin = page->find(kOpening) + std::string(kOpening).size();
    const std::string block = page->substr(begin, page->find("</script>", begin) - begin);
    EXPECT_EQ(block.find('<'), std::string::npos) << block;
    EXPECT_EQ(nlohmann::json::parse(block), nlohmann::json::parse(network));
    EXPECT_EQ(page->substr(page->size() - 13), "</script></p>");
}

struct PathCase
{
    const char *name;
    const char *variable; // VELMORA_WEB_PAGE, or unset for nullptr
    std::string programDirectory;
    std::string expected;
};

void PrintTo(const PathCase &c, std::ostream *os) { *os << c.name; }

class WebPagePathTest : public testing::TestWithParam<PathCase>
{
protected:
    void TearDown() override { unsetenv(report::kWebPageVariable); }
};

TEST_P(WebPagePathTest, NamedByTheVariableElseBesideTheProgram)
{
    const PathCase &c = GetParam();
    if (c.variable)
        setenv(report::kWebPageVariable, c.variable, 1);
    else
        unsetenv(report::kWebPageVariable);
    EXPECT_EQ(report::WebPagePath(c.programDirectory), c.expected);
}

INSTANTIATE_TEST_SUITE_P(WebPage, WebPagePathTest,
    testing::Values(
        PathCase { "Installed", nullptr, "/usr/bin", "/usr/share/velmora/web/velmora.html" },
        PathCase { "InTheBuildTree", nullptr, "/home/u/velmora/build/bin",
            "/home/u/velmora/build/share/velmora/web/velmora.html" },
        PathCase { "Named", "/srv/page.html", "/usr/bin", "/srv/page.html" },
        // Taken as it is, relative or not, as the programs take a file's name.
        PathCase { "NamedRelative", "pages/velmora.html", "/usr/bin", "pages/velmora.html" },
        // Set but empty is not set, as with the locale's variables.
        PathCase {
            "Empty", "", "/opt/velmora/bin", "/opt/velmora/share/velmora/web/velmora.html" }),
    [](const auto &info) { return std::string(info.param.name); });

// The page is written as every writer writes: a file of the longest name saves, and one of two
// names shows the page under both.
TEST(WebPageFileTest, WritesAsEveryWriterDoes)
{
    const std::filesystem::path folder
        = testing::TempDir() + "velmora_web_page_file_" + std::to_string(getpid());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const std::string page = (folder / "page.html").string();
    std::ofstream(page) << kBlock;
    const std::string longest = (folder / (std::string(245, 'p') + ".html")).string();
    const std::string other = (folder / "other.html").string();
    std::ofstream(longest) << "old";
    std::filesystem::create_hard_link(longest, other);

    EXPECT_EQ(report::WriteNetworkPage(page, "{}", longest), "");
    std::ifstream in(other);
    const std::string written(
        (std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, std::string(kOpening) + "{}</script>");
    EXPECT_EQ(std::filesystem::hard_link_count(longest), 2u);
    std::filesystem::remove_all(folder);
}

} // namespace
