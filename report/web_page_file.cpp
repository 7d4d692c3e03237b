#include "report/web_page_file.h"

#include "network/file_beside.h"
#include "report/web_page.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

namespace report {

namespace {

    // The first failure's reason, kept from the call that failed: the cleaning up after it may
    // set errno again.
    class Failure
    {
    public:
        bool check(bool ok)
        {
            if (!ok && error_ == 0)
                error_ = errno != 0 ? errno : EIO;
            return ok;
        }
        std::string reason() const { return std::strerror(error_); }

    private:
        int error_ = 0;
    };

    bool readWhole(const std::string &path, std::string &text, Failure &failure)
    {
        std::FILE *file = std::fopen(path.c_str(), "rb");
        if (!failure.check(file != nullptr))
            return false;
        char buffer[1 << 16];
        size_t count = 0;
        while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, count);
        const bool read = failure.check(!std::ferror(file));
        std::fclose(file);
        return read;
    }

    bool writeAll(int fd, std::string_view bytes)
    {
        while (!bytes.empty()) {
            const ssize_t written = write(fd, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                return false;
            bytes.remove_prefix(static_cast<size_t>(written));
        }
        return true;
    }

    // A device or a pipe holds no old file to keep, and only it can take what is written; a link
    // that leads nowhere yet makes its file, as the network files' writer does.
    bool writeInPlace(const std::string &path, std::string_view bytes, Failure &failure)
    {
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (!failure.check(fd >= 0))
            return false;
        const bool written = failure.check(writeAll(fd, bytes));
        return failure.check(close(fd) == 0) && written;
    }

    // Written whole beside the file, on the disc, and only then renamed over it, so that a
    // failure or a crash leaves the old file, or none, as it was.
    bool replaceFile(
        const std::string &path, const struct stat *old, std::string_view bytes, Failure &failure)
    {
        const std::string target = old ? network::ResolvedPath(path) : path;
        if (old && !failure.check(access(target.c_str(), W_OK) == 0))
            return false;
        std::string temporary;
        const int fd = network::CreateBeside(target, temporary);
        if (!failure.check(fd >= 0))
            return false;
        bool written = failure.check(writeAll(fd, bytes))
            && failure.check(!old || fchmod(fd, old->st_mode & 07777) == 0)
            && failure.check(fsync(fd) == 0);
        written = failure.check(close(fd) == 0) && written;
        written = written && failure.check(std::rename(temporary.c_str(), target.c_str()) == 0);
        if (!written)
            std::remove(temporary.c_str());
        return written;
    }

    bool writeWhole(const std::string &path, std::string_view bytes, Failure &failure)
    {
        struct stat old;
        const bool exists = stat(path.c_str(), &old) == 0;
        struct stat link;
        const bool inPlace = exists ? !S_ISREG(old.st_mode) : lstat(path.c_str(), &link) == 0;
        return inPlace ? writeInPlace(path, bytes, failure)
                       : replaceFile(path, exists ? &old : nullptr, bytes, failure);
    }

} // namespace

std::string WebPagePath(const std::string &programDirectory)
{
    if (const char *page = std::getenv(kWebPageVariable); page != nullptr && *page != '\0')
        return page;
    return (std::filesystem::path(programDirectory) / "../share/velmora/web/velmora.html")
        .lexically_normal()
        .string();
}

std::string ProgramDirectory()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string();
}

std::string WriteNetworkPage(
    const std::string &pagePath, std::string_view networkJson, const std::string &outPath)
{
    Failure failure;
    std::string page;
    if (!readWhole(pagePath, page, failure))
        return "cannot read the web page " + pagePath + ": " + failure.reason();
    const std::optional<std::string> copy = EmbedNetwork(page, networkJson);
    if (!copy)
        return pagePath + ": not a web page of Velmora: it has no network block";
    page.clear();
    if (!writeWhole(outPath, *copy, failure))
        return "cannot write the page to " + outPath + ": " + failure.reason();
    return {};
}

} // namespace report
