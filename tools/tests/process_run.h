#pragma once

// Runs a program as a user or a script does, through the shell, and keeps what it printed; the
// tests of the command-line programs share it.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace process_run {

struct ProcessRun
{
    int Status = -1;
    std::string Out;
    std::string Err;
    std::string InputFile;
};

inline std::string slurp(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A path in the test's temporary folder that is the running test's own, with nothing in it that
// the shell would read.
inline std::string scratchPath(const std::string &program)
{
    const auto *test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "_" + test->name();
    std::replace_if(
        name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
    return testing::TempDir() + program + "_" + name + "_" + std::to_string(getpid());
}

// Runs the shell command line with its output and errors sent to files beside base, which are
// read and removed again.
inline ProcessRun runShell(const std::string &command, const std::string &base)
{
    const int status
        = std::system((command + " > '" + base + ".out' 2> '" + base + ".err'").c_str());
    ProcessRun run;
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Out = slurp(base + ".out");
    run.Err = slurp(base + ".err");
    std::remove((base + ".out").c_str());
    std::remove((base + ".err").c_str());
    return run;
}

} // namespace process_run
