/*
 * Times one WriteTableText call on a table of 1000 rows sent to /dev/null; the table is built
 * before the clock starts, so only the call is measured.
 */
#include "tools/table_text.h"
#include <chrono>
#include <cstdio>
#include <string>
int main()
{
    graph::ResultTable t;
    t.Columns.push_back({"von - nach ->", graph::Alignment::Left});
    for (int s = 0; s < 1000; ++s) {
        t.Columns.push_back({std::to_string(s), graph::Alignment::Left});
        auto &row = t.Rows.emplace_back(std::to_string(s));
        // The values run from 0 to 36, so these cells are one or two characters long.
        for (int j = 0; j < 1000; ++j) row.Append(std::to_string(j % 37));
        row.Append("12345"); row.Append("12,35");
    }
    std::FILE *out = std::fopen("/dev/null", "w");
    auto a = std::chrono::steady_clock::now();
    tools::WriteTableText(t, out);
    auto b = std::chrono::steady_clock::now();
    std::printf("%.1f ms\n", std::chrono::duration<double, std::milli>(b - a).count());
}
