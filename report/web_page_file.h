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

// Writes the page at pagePath with networkJson in its network block to outPath as every writer
// of the project writes (network::WriteWhole): whole beside it and renamed over it, the old
// file's mode and owner kept; a device, a pipe or a file of several names written in place; a
// link followed, but not one planted by someone else in a shared folder. Returns one line saying
// what failed, naming the page or outPath, or an empty string.
std::string WriteNetworkPage(
    const std::string &pagePath, std::string_view networkJson, const std::string &outPath);

} // namespace report
