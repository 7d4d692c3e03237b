#pragma once

// Texts of a file as a message or a table prints them: on one line, and each id in one field.

#include "network/network_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace report {

// text with every character that could end a line or move the cursor written as an escape, so
// that a message that quotes it stays on one line for any reader, Python's str.splitlines()
// among them: "\n", "\t" and "\r" by name; the other ASCII control characters (U+0000 to U+001F,
// U+007F, \v, \f and \x1c to \x1e among them) as "\x" and two hex digits; the C1 control
// characters (U+0080 to U+009F, U+0085 among them) and the line and paragraph separators U+2028
// and U+2029 as "\u" and four hex digits. A backslash is left as it is, since a message is read
// rather than parsed back and a Windows path is full of them; bytes that are not UTF-8 are left
// as they are, as a path may hold them.
std::string Printable(std::string_view text);

// The ids as the tables print them: an integer in decimal, a string escaped as Printable
// escapes it and its backslashes doubled ("\\"), so that no id breaks a field or a line and
// every field reads back as exactly one id (the id a<tab>b prints as a\tb, the id a\tb as a\\tb).
std::vector<std::string> IdTexts(const std::vector<network::NodeId> &ids);

} // namespace report
