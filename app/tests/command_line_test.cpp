// Runs velmora as a process, the way a user or a script does: --help and --version are answered
// without a display, anything else still goes to Qt.

#include "tools/tests/process_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

namespace {

using process_run::ProcessRun;

// With no display of any kind to be had, unless the case's environment names a platform.
ProcessRun velmora(const std::string &environment, const std::string &arguments)
{
    // env removes the variables first and sets the given ones after, so a case can put
    // QT_QPA_PLATFORM back. The arguments go to the shell as they are: a case quotes its own
    // paths. With /dev/null as input the program cannot wait for a terminal.
    return process_run::runShell("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "
            + environment + " '" + VELMORA_PROGRAM + "' " + arguments + " < /dev/null",
        process_run::scratchPath("velmora"));
}

const std::string kVersionLine = "velmora " VELMORA_VERSION "\n";
const std::string kUsageLine = "Usage: velmora [--language de|en] [QT-OPTION...] [FILE]\n";

struct AnswerCase
{
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char *name;
    std::string arguments;
    std::string firstLine;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failed case, not
// the bytes of the struct.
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
    // The + 1 keeps the line's end in the comparison. Output without any newline makes npos + 1
    // wrap to 0, and the empty text fails the test.
    EXPECT_EQ(run.Out.substr(0, run.Out.find('\n') + 1), c.firstLine);
    // Were the application object made first, its complaint about the missing display would land
    // here.
    EXPECT_EQ(run.Err, "");
}

INSTANTIATE_TEST_SUITE_P(CommandLine, AnswerTest, testing::ValuesIn(kAnswers),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CommandLineTest, HelpNamesTheFilesTheEnvironmentAndTheKeys)
{
    const ProcessRun run = velmora("", "--help");
    // The blanks around a key tie the match to its entry in the list: "  Ctrl+O " is not found in
    // "opened with Ctrl+O, written".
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
    // main's check comes after the application object, so this run needs a platform. Qt takes
    // "-style fusion" away, which leaves the program's name and two files: argc is 3, over the
    // limit of 2.
    const ProcessRun run = velmora("QT_QPA_PLATFORM=offscreen", "-style fusion a.json b.json");
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    // Searched for, not compared whole, so other lines on standard error do not matter here.
    EXPECT_NE(run.Err.find("usage: velmora [FILE]  (a network in node-link JSON or GraphML)\n"),
        std::string::npos)
        << run.Err;
}

// A language the window does not speak is refused before anything is shown.
TEST(CommandLineTest, ALanguageOtherThanGermanOrEnglishIsRefused)
{
    // A language not offered, an empty value and a missing one. The last gets the "needs a
    // language" line, the other two the "takes" line.
    for (const char *arguments : { "--language fr", "--language=", "a.json --language" }) {
        const ProcessRun run = velmora("", arguments);
        EXPECT_EQ(run.Status, 2) << arguments;
        EXPECT_EQ(run.Out, "");
        EXPECT_TRUE(run.Err == "velmora: --language takes de or en\n"
            || run.Err == "velmora: --language needs a language: de or en\n")
            << arguments << ": " << run.Err;
    }
}

// velmora --export and --export-matrix run without a display and write a picture, or refuse
// with one line and write nothing.
class PictureExportTest : public testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = process_run::scratchPath("export");
        // Clears what a broken earlier run may have left, since the refusal test compares the
        // folder's whole listing. Mode 700 is what Qt expects of XDG_RUNTIME_DIR; with wider
        // rights it prints a warning, and the tests want standard error empty or one line long.
        ASSERT_EQ(
            std::system(("rm -rf '" + folder_ + "' && mkdir -m 700 -p '" + folder_ + "'").c_str()),
            0);
        // Ends in the middle of the array, so the parser fails at the end of the input. The stream
        // is a temporary and closes at the end of this statement, before any run reads the file.
        std::ofstream(folder_ + "/bad.json") << "{\"nodes\": [";
    }
    void TearDown() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }

    // With a session's runtime folder, as a desktop gives, so that Qt has nothing to say.
    ProcessRun exportPicture(const std::string &arguments) const
    {
        // "--export" is joined directly to the arguments, so these start with a blank for --export
        // or with "-matrix " for --export-matrix. The language is fixed because some refusals are
        // checked by their German text.
        return velmora(
            "XDG_RUNTIME_DIR='" + folder_ + "' VELMORA_LANGUAGE=de", "--export" + arguments);
    }

    std::string path(const std::string &name) const { return folder_ + "/" + name; }

    // A PNG's width and height, from its header.
    std::pair<uint32_t, uint32_t> pngSize(const std::string &name) const
    {
        std::ifstream file(path(name), std::ios::binary);
        // A PNG starts with 8 bytes of signature, 4 of length and 4 of "IHDR"; the width follows
        // at 16 and the height at 20, so 24 bytes are enough. Zeroed, so a missing file reads as 0
        // by 0.
        unsigned char header[24] = {};
        file.read(reinterpret_cast<char *>(header), sizeof header);
        const auto at = [&](int i) {
            // Highest byte first: 00 00 01 F0 is 256 + 240 = 496. The casts come before the shifts
            // because a byte of 128 or more, shifted by 24 as an int, would not fit.
            return uint32_t(header[i]) << 24 | uint32_t(header[i + 1]) << 16
                | uint32_t(header[i + 2]) << 8 | header[i + 3];
        };
        return { at(16), at(20) };
    }

    std::string folder_;
};

// Starts with a blank and brings its own quotes, so it can be appended to any arguments, even
// twice for the case of two files.
const std::string kDetour = " '" VELMORA_EXAMPLES_DIR "/detour.json'";

TEST_F(PictureExportTest, WritesThePictureWithoutADisplay)
{
    const struct
    {
        std::string arguments;
        std::string out;
        std::pair<uint32_t, uint32_t> size; // of a PNG
    } cases[] = {
        { " OUT" + kDetour, "plain.png", { 496, 396 } },
        { " OUT --scale 2 --route 0 3" + kDetour, "route.png", { 992, 792 } },
        { " OUT" + kDetour, "print@2x.png", { 992, 792 } },
        { " OUT --scale 1" + kDetour, "small@2x.png", { 496, 396 } },
        { " OUT --watch 0 3 --pass 2" + kDetour, "watch.svg", {} },
        { " OUT --watch 3 0" + kDetour, "watched.svg", {} },
        { "-matrix OUT" + kDetour, "matrix.svg", {} },
        { "-matrix OUT --detours" + kDetour, "detours.png", {} },
    };
    for (const auto &c : cases) {
        std::string arguments = c.arguments;
        // Only the first OUT is replaced, which is the placeholder, since it stands ahead of the
        // example's path.
        arguments.replace(arguments.find("OUT"), 3, "'" + path(c.out) + "'");
        const ProcessRun run = exportPicture(arguments);
        EXPECT_EQ(run.Status, 0) << arguments << ": " << run.Err;
        EXPECT_EQ(run.Err, "") << arguments;
        const std::string written = process_run::slurp(path(c.out));
        // An SVG is judged by its opening, a PNG with a size by its header, and detours.png, which
        // has none given, by the signature.
        if (c.out.ends_with(".svg"))
            EXPECT_TRUE(written.starts_with("<?xml") && written.find("<svg") != std::string::npos)
                << arguments;
        else if (c.size.first != 0)
            EXPECT_EQ(pngSize(c.out), c.size) << arguments;
        else
            EXPECT_TRUE(written.starts_with("\x89PNG")) << arguments;
    }
}

// The case "--route 0" goes without a FILE on purpose: a path after the 0 would be taken as the
// second node. Node 5 is the first number past the example's five nodes, 0 to 4.
TEST_F(PictureExportTest, RefusesWithOneLineAndWritesNothing)
{
    const struct
    {
        std::string arguments;
        std::string says; // part of the line
    } cases[] = {
        { " OUT.svg", "give the network FILE" },
        { " " + std::string("OUT.jpg") + kDetour, "is not a .svg or .png file" },
        { " OUT.png --scale 3" + kDetour, "--scale takes 1 or 2" },
        { " OUT.svg --scale 2" + kDetour, "--scale is for a PNG" },
        { " OUT.svg --route 0", "--route needs two nodes, by number or id" },
        { " OUT.svg --route 0 5" + kDetour, "there is no node 5 among its 5 nodes" },
        { " OUT.svg --route Berlin 1" + kDetour, "there is no node Berlin" },
        { " OUT.svg --watch 2 2" + kDetour, "two different nodes, not 2 and 2" },
        { " OUT.svg --route 0 3 --pass 1" + kDetour, "--pass is for --watch" },
        { " OUT.svg --watch 0 3 --pass 99" + kDetour, "makes 3 passes" },
        { " OUT.svg --route 0 3 --watch 0 3" + kDetour, "one of --route and --watch" },
        { " OUT.svg --detours" + kDetour, "--detours is for --export-matrix" },
        { "-matrix OUT.svg --route 0 3" + kDetour, "not --export-matrix" },
        { " OUT.svg --colour red" + kDetour, "unknown option --colour" },
        { " OUT.svg" + kDetour + kDetour, "give one network FILE" },
        { " OUT.svg BAD", "kein JSON am Ende der Eingabe" },
        { " OUT.svg MISSING", "kann nicht geöffnet werden" },
        { " NOWHERE/OUT.svg" + kDetour, "kann nicht gespeichert werden" },
    };
    for (const auto &c : cases) {
        std::string arguments = c.arguments;
        // Does nothing when the word is absent, so each case can go through the whole list of
        // replacements.
        const auto put = [&](const std::string &word, const std::string &value) {
            if (const size_t at = arguments.find(word); at != std::string::npos)
                arguments.replace(at, word.size(), "'" + value + "'");
        };
        // Must come before OUT.svg, which is part of this word: replaced first, it would leave
        // "NOWHERE/" in front of a quoted path. The folder "nowhere" is not created, so the save
        // itself fails.
        put("NOWHERE/OUT.svg", path("nowhere/out.svg"));
        put("OUT.svg", path("out.svg"));
        put("OUT.png", path("out.png"));
        put("OUT.jpg", path("out.jpg"));
        put("BAD", path("bad.json"));
        put("MISSING", path("missing.json"));
        const ProcessRun run = exportPicture(arguments);
        EXPECT_EQ(run.Status, 2) << arguments;
        EXPECT_EQ(run.Out, "");
        EXPECT_TRUE(run.Err.starts_with("velmora: ")) << run.Err;
        // Exactly one newline, so a second message or a warning from Qt fails the case.
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
        EXPECT_NE(run.Err.find(c.says), std::string::npos) << arguments << ": " << run.Err;
        // -A lists hidden files too, so a leftover whose name starts with a dot would also be
        // seen.
        const ProcessRun left
            = process_run::runShell("ls -A '" + folder_ + "'", process_run::scratchPath("ls"));
        // The one file SetUp made. All cases share the folder, so a file left by one fails those
        // after it as well; the first failure is the one to look at.
        EXPECT_EQ(left.Out, "bad.json\n") << arguments;
    }
}

} // namespace
