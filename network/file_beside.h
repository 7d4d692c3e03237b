#pragma once

// What the writers that replace a file whole share: the file a link leads to, and a new file
// beside it to write first and rename over it once written.

#include <string>

namespace network {

// The file a symbolic link leads to, so that the link stays a link; path itself when it leads
// nowhere.
std::string ResolvedPath(const std::string &path);

// Creates a file beside path that nothing else uses (named after the process, and a count for
// its threads), as a new file would be made, so that the umask applies as it did; returns its
// descriptor, or -1 with errno set, and its name in name.
int CreateBeside(const std::string &path, std::string &name);

} // namespace network
