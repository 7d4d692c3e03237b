#include "report/table_text.h"

#include "graph/reachability.h"

#include <cstdint>
#include <span>
#include <vector>

namespace report {

namespace {

    // A large table has about a million texts; they go out in chunks of this size.
    constexpr size_t kChunk = size_t { 1 } << 20;

    // "von - nach ->" and "Summe" are spelt as the reachability table spells them, so that both
    // tables read alike.
    const char *const kFirstCaption = "von - nach ->";
    const char *const kDetoursCaption = "Umwege";
    const char *const kSumCaption = "Summe";
    const char *const kNoTarget = "-";
    const char *const kIdCaption = "id";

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

    // The captions, and with ids the captions after "id" and the line of the nodes' ids.
    void writeCaptions(const std::vector<graph::ResultColumn> &columns,
        const std::vector<std::string> *ids, ChunkedWriter &writer)
    {
        const auto write = [&](std::string_view piece) { writer.Write(piece); };
        if (!ids) {
            graph::WriteColumnsText(columns, write);
            return;
        }
        writer.Write(kIdCaption);
        writer.Write("\t");
        graph::WriteColumnsText(columns, write);
        writer.Write("\t");
        writer.Write(kIdCaption);
        for (const std::string &id : *ids) {
            writer.Write("\t");
            writer.Write(id);
        }
        // Empty under the captions after the node numbers, so that the line has as many fields
        // as the captions; a table of fewer than two nodes has no such captions.
        for (size_t column = ids->size() + 1; column < columns.size(); ++column)
            writer.Write("\t");
        writer.Write("\n");
    }

    // A row, after the id of node start with ids; the totals row, which has no caption, after an
    // empty field.
    void writeRow(const graph::ResultRow &row, int32_t start, const std::vector<std::string> *ids,
        ChunkedWriter &writer)
    {
        if (ids) {
            if (!row.Caption.empty())
                writer.Write((*ids)[static_cast<size_t>(start)]);
            writer.Write("\t");
        }
        graph::WriteRowText(row, [&](std::string_view piece) { writer.Write(piece); });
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

graph::ResultTable ReachabilityTable(
    graph::NodeList &nodes, const graph::HopMatrix &hops, const DecimalSeparator &separator)
{
    graph::SearchPair pair;
    graph::AnalysisDisplay display;
    return graph::TabulateReachability(nodes, hops, pair, display, std::string(separator.Text()));
}

bool WriteTableText(
    const graph::ResultTable &table, std::ostream &out, const std::vector<std::string> *ids)
{
    ChunkedWriter writer(out);
    writeCaptions(table.Columns, ids, writer);
    // The rows of the start nodes come in their order, the totals row last.
    for (size_t row = 0; row < table.Rows.size(); ++row)
        writeRow(table.Rows[row], static_cast<int32_t>(row), ids, writer);
    return writer.Flush();
}

bool WriteDetourText(
    const graph::HopMatrix &detours, std::ostream &out, const std::vector<std::string> *ids)
{
    ChunkedWriter writer(out);
    writeCaptions(detourColumns(detours.Count), ids, writer);
    DetourTotals totals;
    for (int32_t row = 0; row < detours.RowCount; ++row) {
        const int32_t start = detours.FirstRow + row;
        const std::span<const int32_t> detoursOfRow(
            detours.Hops.data() + static_cast<size_t>(row) * detours.Count, detours.Count);
        writeRow(detourRow(start, detoursOfRow, totals), start, ids, writer);
    }
    writeRow(detourTotalsRow(detours.Count, totals), -1, ids, writer);
    return writer.Flush();
}

} // namespace report
