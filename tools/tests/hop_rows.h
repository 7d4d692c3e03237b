#pragma once

// The hop counts of a table the analyser printed, row by row: the fields after each start's
// number, up to its total; what the tests of real files hold against breadth-first search.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::vector<int32_t>> hopRows(const std::string &table, size_t count)
{
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line); // the captions
    std::vector<std::vector<int32_t>> rows;
    while (rows.size() < count && std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string field;
        std::getline(fields, field, '\t');
        std::vector<int32_t> &row = rows.emplace_back();
        while (row.size() < count && std::getline(fields, field, '\t'))
            row.push_back(std::stoi(field));
    }
    return rows;
}
