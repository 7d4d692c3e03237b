#pragma once

// The contents of the result list as a plain value: columns with caption and alignment, rows
// with a caption and one text per further column. Texts are stored back to back, since an
// analysis of a large network has about a million of them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace graph {

enum class Alignment { Left, Centre };

struct ResultColumn
{
    std::string Caption;
    Alignment Align = Alignment::Left;

    bool operator==(const ResultColumn &) const = default;
};

class ResultRow
{
public:
    ResultRow() = default;
    explicit ResultRow(std::string caption)
        : Caption(std::move(caption))
    { }

    std::string Caption;

    void Append(std::string_view text);
    // Texts of the further columns, in column order; there may be more than columns.
    int32_t TextCount() const { return static_cast<int32_t>(ends_.size()); }
    std::string_view Text(int32_t index) const;

    bool operator==(const ResultRow &) const = default;

private:
    std::string chars_;
    std::vector<uint32_t> ends_;
};

struct ResultTable
{
    std::vector<ResultColumn> Columns;
    std::vector<ResultRow> Rows;

    bool operator==(const ResultTable &) const = default;
};

// The table as tab-separated text, each line ending in "\n": the column captions, then each row
// with its caption first. A row gives all its texts, even more than there are columns, as the
// totals row of a network of fewer than two nodes has. The pieces go to write in order; the
// analyser prints them and the window copies them, so both give the same bytes.
template <typename Write>
void WriteColumnsText(const std::vector<ResultColumn> &columns, Write &&write)
{
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0)
            write(std::string_view("\t"));
        write(std::string_view(columns[i].Caption));
    }
    write(std::string_view("\n"));
}

template <typename Write> void WriteRowText(const ResultRow &row, Write &&write)
{
    write(std::string_view(row.Caption));
    for (int32_t i = 0; i < row.TextCount(); ++i) {
        write(std::string_view("\t"));
        write(row.Text(i));
    }
    write(std::string_view("\n"));
}

template <typename Write> void WriteTableText(const ResultTable &table, Write &&write)
{
    WriteColumnsText(table.Columns, write);
    for (const ResultRow &row : table.Rows)
        WriteRowText(row, write);
}

std::string TableText(const ResultTable &table);

} // namespace graph
