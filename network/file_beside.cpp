#include "network/file_beside.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace network {

namespace {

    // The kernel's own limit on links in a row, past which it says ELOOP.
    constexpr int kMostLinks = 40;

    int lastError() { return errno != 0 ? errno : EIO; }

    std::string folderOf(const std::string &path)
    {
        const std::string::size_type slash = path.rfind('/');
        if (slash == std::string::npos)
            return ".";
        return slash == 0 ? "/" : path.substr(0, slash);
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

    // As protected_symlinks: a link in a sticky, world-writable folder is followed only when
    // it is the user's or the folder owner's, whoever the user is, root too.
    bool planted(const std::string &link, const struct stat &linkStatus)
    {
        struct stat folder;
        if (stat(folderOf(link).c_str(), &folder) != 0)
            return false;
        const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
        return shared && linkStatus.st_uid != geteuid() && linkStatus.st_uid != folder.st_uid;
    }

    // Follows the links at the end of path one at a time, each checked where it lies, which
    // realpath would not do; leaves in path what the last one leads to.
    bool followLinks(std::string &path, WriteOutcome &outcome)
    {
        for (int links = 0;; ++links) {
            struct stat status;
            if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
                return true;
            if (links == kMostLinks) {
                outcome.Error = ELOOP;
                return false;
            }
            if (planted(path, status)) {
                outcome.Error = EACCES;
                outcome.PlantedLink = path;
                return false;
            }
            char to[PATH_MAX];
            const ssize_t size = readlink(path.c_str(), to, sizeof to);
            if (size < 0 || size == static_cast<ssize_t>(sizeof to)) {
                outcome.Error = size < 0 ? lastError() : ENAMETOOLONG;
                return false;
            }
            const std::string leads(to, static_cast<size_t>(size));
            path = leads.front() == '/' ? leads : folderOf(path) + "/" + leads;
        }
    }

    // Into what stands there. A regular file has its room taken first, so that a full disc
    // fails before any old byte is lost, and is cut to the new length after.
    int writeInPlace(const std::string &path, const struct stat &old, std::string_view bytes)
    {
        const int fd = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return lastError();
        const bool regular = S_ISREG(old.st_mode);
        int error = 0;
        if (regular && !bytes.empty()) {
            error = posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
            if (error == EOPNOTSUPP || error == EINVAL || error == ENOSYS)
                error = 0; // no way to reserve the room here; the writes still say
        }
        if (error == 0 && !writeAll(fd, bytes))
            error = lastError();
        if (error == 0 && regular
            && (ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 || fsync(fd) != 0))
            error = lastError();
        if (close(fd) != 0 && error == 0)
            error = lastError();
        return error;
    }

    // Owner and group as they were where the user may give them; set-user-id and set-group-id
    // only where they stay with the owner and the group they were set for.
    int keepOwnerAndMode(int fd, const struct stat &old)
    {
        struct stat made;
        if (fstat(fd, &made) != 0)
            return lastError();
        if (made.st_uid != old.st_uid || made.st_gid != old.st_gid) {
            if (fchown(fd, old.st_uid, old.st_gid) != 0)
                (void)fchown(fd, static_cast<uid_t>(-1), old.st_gid);
            if (fstat(fd, &made) != 0)
                return lastError();
        }
        mode_t mode = old.st_mode & 07777;
        if (made.st_uid != old.st_uid)
            mode &= ~(S_ISUID | S_ISGID);
        else if (made.st_gid != old.st_gid)
            mode &= ~S_ISGID;
        return fchmod(fd, mode) == 0 ? 0 : lastError();
    }

    // On the disc before the rename, so that a crash cannot leave an empty file in its place.
    int replaceFile(const std::string &path, const struct stat *old, std::string_view bytes, int fd,
        const std::string &temporary)
    {
        int error = writeAll(fd, bytes) ? 0 : lastError();
        if (error == 0 && old != nullptr)
            error = keepOwnerAndMode(fd, *old);
        if (error == 0 && fsync(fd) != 0)
            error = lastError();
        if (close(fd) != 0 && error == 0)
            error = lastError();
        if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0)
            error = lastError();
        if (error != 0)
            unlink(temporary.c_str());
        return error;
    }

    int writeAt(const std::string &path, std::string_view bytes)
    {
        struct stat old;
        if (lstat(path.c_str(), &old) != 0) {
            if (errno != ENOENT)
                return lastError();
            std::string temporary;
            const int fd = CreateBeside(path, temporary);
            return fd < 0 ? lastError() : replaceFile(path, nullptr, bytes, fd, temporary);
        }
        if (!S_ISREG(old.st_mode) || old.st_nlink > 1)
            return writeInPlace(path, old, bytes);
        if (access(path.c_str(), W_OK) != 0)
            return lastError();
        std::string temporary;
        const int fd = CreateBeside(path, temporary);
        if (fd < 0 && (errno == EACCES || errno == EPERM))
            return writeInPlace(path, old, bytes);
        return fd < 0 ? lastError() : replaceFile(path, &old, bytes, fd, temporary);
    }

} // namespace

std::string WriteOutcome::Reason() const
{
    if (!PlantedLink.empty())
        return "the link " + PlantedLink
            + " lies in a folder anyone may write and belongs to someone else: not followed";
    return std::strerror(Error);
}

WriteOutcome WriteWhole(const std::string &path, std::string_view bytes)
{
    WriteOutcome outcome;
    std::string target = path;
    if (followLinks(target, outcome))
        outcome.Error = writeAt(target, bytes);
    return outcome;
}

int CreateBeside(const std::string &path, std::string &name)
{
    static std::atomic<unsigned> count { 0 };
    const std::string::size_type slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const long longest = pathconf(directory.empty() ? "." : directory.c_str(), _PC_NAME_MAX);
    const size_t most = longest > 0 ? static_cast<size_t>(longest) : NAME_MAX;
    for (;;) {
        const std::string tail
            = "." + std::to_string(getpid()) + "." + std::to_string(count++) + ".tmp";
        // The old name's stem, as much of it as fits, cut between characters rather than
        // inside one, so that a long name still saves.
        size_t stem = std::min(base.size(), most > tail.size() + 1 ? most - tail.size() - 1 : 0);
        while (stem > 0 && stem < base.size() && (base[stem] & 0xC0) == 0x80)
            --stem;
        name = directory + "." + base.substr(0, stem) + tail;
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
}

} // namespace network
