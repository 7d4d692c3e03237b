// The progress line driven by the test's own clock and pace, so that what it shows does not
// depend on how fast the machine runs the analysis.

#include "tools/progress_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Moment
{
    int32_t Done;
    int Seconds;
};

struct ProgressCase
{
    const char *name;
    int32_t targets;
    std::vector<Moment> updates; // written by Update()
    Moment end; // written when the line ends
    std::string expected;
};

void PrintTo(const ProgressCase &c, std::ostream *os) { *os << c.name; }

class ProgressLineTest : public testing::TestWithParam<ProgressCase>
{ };

TEST_P(ProgressLineTest, RewritesItsLineInPlace)
{
    const ProgressCase &c = GetParam();
    char *buffer = nullptr;
    size_t size = 0;
    std::FILE *out = open_memstream(&buffer, &size);
    ASSERT_NE(out, nullptr);
    graph::HopMatrixProgress progress;
    std::chrono::milliseconds now { 0 };
    {
        tools::ProgressLine line(progress, c.targets, out, [&] { return now; });
        for (const Moment &moment : c.updates) {
            progress.TargetsDone = moment.Done;
            now = std::chrono::seconds(moment.Seconds);
            line.Update();
        }
        progress.TargetsDone = c.end.Done;
        now = std::chrono::seconds(c.end.Seconds);
    }
    std::fclose(out);
    const std::string written(buffer, size);
    std::free(buffer);
    EXPECT_EQ(written, c.expected);
}

const std::string kLine = "\rvelmora-analyze: ";

INSTANTIATE_TEST_SUITE_P(ProgressLine, ProgressLineTest,
    testing::Values(
        // Over before the first update: only the last state.
        ProgressCase {
            "DoneAtOnce", 82, {}, { 82, 0 }, kLine + "82 of 82 targets, 0:00 elapsed\n" },
        // The time left from the rate so far; a shorter line blanks what is left of the longer.
        ProgressCase { "TimeLeftThenDone", 1000, { { 0, 0 }, { 120, 12 } }, { 1000, 100 },
            kLine + "0 of 1000 targets, 0:00 elapsed" + kLine
                + "120 of 1000 targets, 0:12 elapsed, about 1:28 left" + kLine
                + "1000 of 1000 targets, 1:40 elapsed" + std::string(16, ' ') + "\n" },
        ProgressCase { "Hours", 10, { { 1, 3725 } }, { 10, 37250 },
            kLine + "1 of 10 targets, 1:02:05 elapsed, about 9:18:45 left" + kLine
                + "10 of 10 targets, 10:20:50 elapsed" + std::string(18, ' ') + "\n" }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
