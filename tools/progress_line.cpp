/*
 * Keeps one line of progress up to date by returning to its start and writing over it. The count
 * of finished targets comes from an atomic that the analysis advances, the time from a clock
 * function. Either a thread of the line's own or a caller of Update() triggers a write, and lock_
 * keeps the two apart.
 */
#include "tools/progress_line.h"

namespace tools {

namespace {

    constexpr auto kInterval = std::chrono::milliseconds(250);

    std::string clock(std::chrono::milliseconds time)
    {
        const long long seconds = time.count() / 1000;
        char text[32];
        // 3725 seconds give 1:02:05 and 88 seconds give 1:28.
        if (seconds >= 3600)
            std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600,
                seconds / 60 % 60, seconds % 60);
        else
            std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
        return text;
    }

    ProgressLine::Clock sinceNow()
    {
        return [begin = std::chrono::steady_clock::now()] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - begin);
        };
    }

} // namespace

ProgressLine::ProgressLine(
    const graph::HopMatrixProgress &progress, int32_t targets, std::FILE *out)
    : ProgressLine(progress, targets, out, sinceNow())
{
    thread_ = std::thread([this] {
        std::unique_lock lock(lock_);
        // A timeout with stop_ unset writes the line; setting stop_ ends the wait at once rather
        // than after the interval.
        while (!wake_.wait_for(lock, kInterval, [this] { return stop_; }))
            write();
    });
}

ProgressLine::ProgressLine(
    const graph::HopMatrixProgress &progress, int32_t targets, std::FILE *out, Clock clock)
    : progress_(progress)
    , targets_(targets)
    , out_(out)
    , clock_(std::move(clock))
{ }

ProgressLine::~ProgressLine()
{
    if (thread_.joinable()) {
        {
            // Set under the lock, so that the thread cannot miss the wake-up between testing stop_
            // and going to sleep.
            const std::lock_guard lock(lock_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    write();
    std::fputc('\n', out_);
    std::fflush(out_);
}

void ProgressLine::Update()
{
    const std::lock_guard lock(lock_);
    write();
}

std::string ProgressLine::Text(int32_t done, int32_t targets, std::chrono::milliseconds elapsed)
{
    std::string text = "velmora-analyze: " + std::to_string(done) + " of " + std::to_string(targets)
        + " targets, " + clock(elapsed) + " elapsed";
    // With 120 of 1000 done after 12 s, 12000 * 880 / 120 = 88000 ms, shown as 1:28. Requiring
    // done > 0 also keeps the division from being by zero.
    if (done > 0 && done < targets)
        text += ", about "
            + clock(std::chrono::milliseconds(elapsed.count() * (targets - done) / done)) + " left";
    return text;
}

void ProgressLine::write()
{
    std::string text
        = Text(progress_.TargetsDone.load(std::memory_order_relaxed), targets_, clock_());
    const size_t length = text.size();
    // Spaces over what is left of a longer line before.
    if (length < shown_)
        text.append(shown_ - length, ' ');
    // The length without the padding, since the spaces need no covering next time.
    shown_ = length;
    std::fprintf(out_, "\r%s", text.c_str());
    std::fflush(out_);
}

} // namespace tools
