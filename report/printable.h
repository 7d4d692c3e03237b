#pragma once

// Texts of a file as a message or a table prints them: on one line, and each id in one field.

#include "network/network_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace report {

// text with its control characters written as escapes ("\n", "\x1b"), so that a message that
// quotes it stays on one line.
std::string Printable(std::string_view text);

// The ids as the tables print them: an integer in decimal, a string as it is, its control
// characters escaped as messages escape them (Printable), so that no id breaks a field or a line.
std::vector<std::string> IdTexts(const std::vector<network::NodeId> &ids);

} // namespace report
