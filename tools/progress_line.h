#pragma once

// A line on standard error that says how far an analysis has got, rewritten in place a few
// times a second from a thread of its own:
//   velmora-analyze: 120 of 1000 targets, 0:12 elapsed, about 1:28 left

#include "graph/hop_matrix.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace tools {

class ProgressLine
{
public:
    // The time since the line began.
    using Clock = std::function<std::chrono::milliseconds()>;

    // Starts reporting progress of an analysis of targets targets to out.
    ProgressLine(const graph::HopMatrixProgress &progress, int32_t targets, std::FILE *out);
    // A line with no thread of its own, written only at Update() and at its end, with the time
    // that clock gives: the tests set the pace and the time themselves.
    ProgressLine(
        const graph::HopMatrixProgress &progress, int32_t targets, std::FILE *out, Clock clock);
    // Writes the last state and ends the line.
    ~ProgressLine();

    // Writes the line as it stands now.
    void Update();

    ProgressLine(const ProgressLine &) = delete;
    ProgressLine &operator=(const ProgressLine &) = delete;

    // The line for done of targets after elapsed; the time left is estimated from the rate so
    // far, once there is one.
    static std::string Text(int32_t done, int32_t targets, std::chrono::milliseconds elapsed);

private:
    void write();

    const graph::HopMatrixProgress &progress_;
    const int32_t targets_;
    std::FILE *const out_;
    const Clock clock_;
    size_t shown_ = 0; // characters of the line on screen
    std::mutex lock_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace tools
