#pragma once

// What velmora answers from its command line alone. --help and --version need no display, and
// the application object aborts without one, so they are answered before it is made.

#include <string>

namespace app {

// The text to print for the first of --help, -h and --version among the arguments, or nullptr
// when there is none and the window is to start.
const char *CommandLineAnswer(int argc, const char *const *argv);

// The line to print on standard error, before an exit with status 2, for a --language that
// names no language the window speaks; empty when there is none.
std::string CommandLineRefusal(int argc, const char *const *argv);

} // namespace app
