// Runs velmora as a process, the way a user or a script does: --help and --version are answered
// without a display, anything else still goes to Qt.

#include "tools/tests/process_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using process_run::ProcessRun;

// With no display of any kind to be had, unless the case's environment names a platform.
ProcessRun velmora(const std::string &environment, const std::string &arguments)
{
    return process_run::runShell("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "
            + environment + " '" + VELMORA_PROGRAM + "' " + arguments + " < /dev/null",
        process_run::scratchPath("velmora"));
}

const std::string kVersionLine = "velmora " VELMORA_VERSION "\n";
const std::string kUsageLine = "Usage: velmora [--language de|en] [QT-OPTION...] [FILE]\n";

struct AnswerCase
{
    const char *name;
    std::string arguments;
    std::string firstLine;
};

void PrintTo(const AnswerCase &c, std::ostream *os) { *os << c.name; }

const AnswerCase kAnswers[] = {
    { "Help", "--help", kUsageLine },
    { "ShortHelp", "-h", kUsageLine },
    { "Version", "--version", kVersionLine },
    // Qt's options and a file beside them change nothing.
    { "HelpAfterQtOptions", "-platform xcb -display :99 --help", kUsageLine },
    { "VersionAfterAFile", "'" VELMORA_EXAMPLES_DIR "/chain.json' --version", kVersionLine },
    { "VersionBeforeTwoFiles", "--version a.json b.json", kVersionLine },
};

class AnswerTest : public testing::TestWithParam<AnswerCase>
{ };

TEST_P(AnswerTest, AnswersWithoutADisplay)
{
    const AnswerCase &c = GetParam();
    const ProcessRun run = velmora("", c.arguments);
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out.substr(0, run.Out.find('\n') + 1), c.firstLine);
    EXPECT_EQ(run.Err, "");
}

INSTANTIATE_TEST_SUITE_P(CommandLine, AnswerTest, testing::ValuesIn(kAnswers),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CommandLineTest, HelpNamesTheFilesTheEnvironmentAndTheKeys)
{
    const ProcessRun run = velmora("", "--help");
    for (const char *part :
        { "$XDG_STATE_HOME/velmora/unsaved.json", "~/.local/state/velmora/unsaved.json",
            "QT_STYLE_OVERRIDE", "XDG_STATE_HOME", "QT_QPA_PLATFORM", "-platform NAME", "--version",
            "--language de|en", "VELMORA_LANGUAGE", "LC_MESSAGES", "  Ctrl+O ", "  Ctrl+S ",
            "  Ctrl+Shift+O ", "  Ctrl+C ", "  F1 ", "Exit status:" })
        EXPECT_NE(run.Out.find(part), std::string::npos) << part;
}

TEST(CommandLineTest, VersionSaysTheLicence)
{
    EXPECT_NE(velmora("", "--version").Out.find("MIT License"), std::string::npos);
}

// Past the answers, the arguments still reach Qt first and then the window's own check.
TEST(CommandLineTest, TwoFilesAreRefusedWithTheUsage)
{
    const ProcessRun run = velmora("QT_QPA_PLATFORM=offscreen", "-style fusion a.json b.json");
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(
        run.Err.find("usage: velmora [FILE]  (a network in node-link JSON)\n"), std::string::npos)
        << run.Err;
}

// A language the window does not speak is refused before anything is shown.
TEST(CommandLineTest, ALanguageOtherThanGermanOrEnglishIsRefused)
{
    for (const char *arguments : { "--language fr", "--language=", "a.json --language" }) {
        const ProcessRun run = velmora("", arguments);
        EXPECT_EQ(run.Status, 2) << arguments;
        EXPECT_EQ(run.Out, "");
        EXPECT_TRUE(run.Err == "velmora: --language takes de or en\n"
            || run.Err == "velmora: --language needs a language: de or en\n")
            << arguments << ": " << run.Err;
    }
}

} // namespace
