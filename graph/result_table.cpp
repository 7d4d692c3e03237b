/*
 * Stores a row's texts in one string with their end offsets: after "ab" and "c" the ends are 2 and
 * 3.
 */
#include "graph/result_table.h"

namespace graph {

void ResultRow::Append(std::string_view text)
{
    chars_.append(text);
    ends_.push_back(static_cast<uint32_t>(chars_.size()));
}

std::string_view ResultRow::Text(int32_t index) const
{
    // An index past the last text makes at throw std::out_of_range.
    const uint32_t begin = index == 0 ? 0 : ends_.at(index - 1);
    return std::string_view(chars_).substr(begin, ends_.at(index) - begin);
}

std::string TableText(const ResultTable &table)
{
    std::string text;
    WriteTableText(table, [&](std::string_view piece) { text.append(piece); });
    return text;
}

} // namespace graph
