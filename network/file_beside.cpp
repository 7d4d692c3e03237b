#include "network/file_beside.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace network {

std::string ResolvedPath(const std::string &path)
{
    const std::unique_ptr<char, decltype(&std::free)> real(
        realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : path;
}

int CreateBeside(const std::string &path, std::string &name)
{
    static std::atomic<unsigned> count { 0 };
    const std::string::size_type slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    for (;;) {
        name = directory + "." + base + "." + std::to_string(getpid()) + "."
            + std::to_string(count++) + ".tmp";
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
}

} // namespace network
