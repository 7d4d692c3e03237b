#include "tools/table_text.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tools {

namespace {

    // A large table has about a million texts; they go out in chunks of this size.
    constexpr size_t kChunk = size_t { 1 } << 20;

    // "von - nach ->" and "Summe" are spelt as the reachability table spells them, so that both
    // tables read alike.
    const char *const kFirstCaption = "von - nach ->";
    const char *const kDetoursCaption = "Umwege";
    const char *const kSumCaption = "Summe";
    const char *const kNoTarget = "-";

    // A detour is shorter than the network has nodes, so the sum of all of them stays below
    // the cube of the node count: 64 bits hold it for any network the reader takes.
    struct DetourTotals
    {
        int64_t Pairs = 0; // with a detour above 0
        int64_t Sum = 0;
    };

    std::vector<graph::ResultColumn> detourColumns(int32_t count)
    {
        std::vector<graph::ResultColumn> columns { { kFirstCaption, graph::Alignment::Left } };
        for (int32_t t = 0; t < count; ++t)
            columns.push_back({ std::to_string(t), graph::Alignment::Left });
        columns.push_back({ kDetoursCaption, graph::Alignment::Centre });
        columns.push_back({ kSumCaption, graph::Alignment::Centre });
        return columns;
    }

    graph::ResultRow detourRow(int32_t s, std::span<const int32_t> detours, DetourTotals &totals)
    {
        graph::ResultRow row(std::to_string(s));
        DetourTotals own;
        for (const int32_t detour : detours) {
            row.Append(std::to_string(detour));
            if (detour > 0) {
                ++own.Pairs;
                own.Sum += detour;
            }
        }
        row.Append(std::to_string(own.Pairs));
        row.Append(std::to_string(own.Sum));
        totals.Pairs += own.Pairs;
        totals.Sum += own.Sum;
        return row;
    }

    graph::ResultRow detourTotalsRow(int32_t count, const DetourTotals &totals)
    {
        graph::ResultRow row;
        for (int32_t t = 0; t < count; ++t)
            row.Append(kNoTarget);
        row.Append(std::to_string(totals.Pairs));
        row.Append(std::to_string(totals.Sum));
        return row;
    }

} // namespace

ChunkedWriter::ChunkedWriter(std::ostream &out)
    : out_(out)
{ }

void ChunkedWriter::Write(std::string_view text)
{
    buffer_.append(text);
    if (buffer_.size() >= kChunk)
        Flush();
}

bool ChunkedWriter::Flush()
{
    if (ok_ && !out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size())).flush())
        ok_ = false;
    buffer_.clear();
    return ok_;
}

bool WriteTableText(const graph::ResultTable &table, std::ostream &out)
{
    ChunkedWriter writer(out);
    graph::WriteTableText(table, [&](std::string_view piece) { writer.Write(piece); });
    return writer.Flush();
}

bool WriteDetourText(const graph::HopMatrix &detours, std::ostream &out)
{
    ChunkedWriter writer(out);
    const auto write = [&](std::string_view piece) { writer.Write(piece); };
    graph::WriteColumnsText(detourColumns(detours.Count), write);
    DetourTotals totals;
    for (int32_t row = 0; row < detours.RowCount; ++row) {
        const std::span<const int32_t> detoursOfRow(
            detours.Hops.data() + static_cast<size_t>(row) * detours.Count, detours.Count);
        graph::WriteRowText(detourRow(detours.FirstRow + row, detoursOfRow, totals), write);
    }
    graph::WriteRowText(detourTotalsRow(detours.Count, totals), write);
    return writer.Flush();
}

} // namespace tools
