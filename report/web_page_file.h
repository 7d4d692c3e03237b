#pragma once

// Where the web page is, and a copy of it with a network in it written to a file. The page is
// installed beside the programs, in ../share/velmora/web/velmora.html from their folder, and the
// build puts it there too; VELMORA_WEB_PAGE names another page in its place.

#include <string>
#include <string_view>

namespace report {

inline constexpr char kWebPageVariable[] = "VELMORA_WEB_PAGE";

// The page for a program in programDirectory: VELMORA_WEB_PAGE where it is set and not empty,
// else the installed page beside the program.
std::string WebPagePath(const std::string &programDirectory);

// The folder of the running program, its links followed; empty when the system does not say.
std::string ProgramDirectory();

// Writes the page at pagePath with networkJson in its network block to outPath, whole or not at
// all: it is written beside outPath and only then put in its place (a link followed, the old
// file's permissions kept), so that a failure leaves nothing behind and an old file as it was;
// a device or a pipe is written to directly. Returns one line saying what failed, naming the
// page or outPath, or an empty string.
std::string WriteNetworkPage(
    const std::string &pagePath, std::string_view networkJson, const std::string &outPath);

} // namespace report
