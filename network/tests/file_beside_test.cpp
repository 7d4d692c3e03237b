// What every writer does with what stands at the path: devices, pipes and files of several names
// written in place, links followed but not planted ones, owner and mode kept, long names saved.

#include "network/file_beside.h"
#include "network/node_link_writer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

class Scratch
{
public:
    explicit Scratch(const std::string &name)
        : path_(testing::TempDir() + "velmora_file_beside_" + name + "_" + std::to_string(getpid()))
    {
        fs::remove_all(path_);
        fs::create_directory(path_);
    }
    ~Scratch()
    {
        // A folder a test took write permission from could not be emptied otherwise.
        chmod(path_.c_str(), 0700);
        fs::remove_all(path_);
    }

    std::string File(const std::string &name) const { return (path_ / name).string(); }
    std::string Path() const { return path_.string(); }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path path_;
};

std::string contents(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void put(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

struct stat statusOf(const std::string &path)
{
    struct stat status
    { };
    lstat(path.c_str(), &status);
    return status;
}

bool root() { return geteuid() == 0; }

// Runs write in a child process, as nobody where the tests run as root, so that what the
// system lets another user do shows; its errno, 0 when written, or 255 when it could not start.
int writtenBy(bool asNobody, const std::function<int()> &write)
{
    const pid_t child = fork();
    if (child == 0) {
        if (asNobody
            && (setgroups(0, nullptr) != 0 || setgid(kNogroup) != 0 || setuid(kNobody) != 0))
            _exit(255);
        _exit(write());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return 255;
    return WEXITSTATUS(status);
}

struct DeviceCase
{
    const char *name;
    const char *system; // the system's device of the kind
    unsigned minor; // of the memory devices, to make one of the test's own
    int error; // what writing it says
};

void PrintTo(const DeviceCase &c, std::ostream *os) { *os << c.name; }

class DeviceTest : public testing::TestWithParam<DeviceCase>
{ };

TEST_P(DeviceTest, WritesADeviceThroughALinkAndLeavesBothAsTheyWere)
{
    const DeviceCase &c = GetParam();
    const Scratch scratch(c.name);
    // A device of the test's own where it may make one, so that a writer that replaced it could
    // harm nothing else.
    std::string device = c.system;
    if (root()) {
        device = scratch.File("device");
        ASSERT_EQ(mknod(device.c_str(), S_IFCHR | 0666, makedev(1, c.minor)), 0)
            << std::strerror(errno);
    } else if (!fs::is_character_file(device)) {
        GTEST_SKIP() << "no " << device << " here";
    }
    const std::string link = scratch.File("out.svg");
    fs::create_symlink(device, link);

    const network::WriteOutcome outcome = network::WriteWhole(link, "<svg/>");
    EXPECT_EQ(outcome.Error, c.error) << outcome.Reason();
    EXPECT_EQ(outcome.Reason(), std::strerror(c.error));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(S_ISCHR(statusOf(device).st_mode));
}

INSTANTIATE_TEST_SUITE_P(FileBeside, DeviceTest,
    testing::Values(
        DeviceCase { "Null", "/dev/null", 3, 0 }, DeviceCase { "Full", "/dev/full", 7, ENOSPC }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FileBesideTest, WritesIntoAPipeThroughALink)
{
    const Scratch scratch("pipe");
    const std::string pipe = scratch.File("pipe");
    const std::string link = scratch.File("out.json");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("pipe", link);
    // A reader first, without waiting, so that the writer's opening finds one; the bytes are far
    // fewer than the pipe holds.
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    EXPECT_TRUE(network::WriteWhole(link, "{}\n"));
    char received[16] = {};
    EXPECT_EQ(read(reader, received, sizeof received), 3);
    close(reader);
    EXPECT_STREQ(received, "{}\n");
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_symlink(link));
}

TEST(FileBesideTest, EveryNameOfAFileSeesWhatIsWritten)
{
    const Scratch scratch("hard_links");
    const std::string first = scratch.File("first.json");
    const std::string second = scratch.File("second.json");
    put(first, "an old network, longer than the new one");
    fs::create_hard_link(first, second);

    EXPECT_TRUE(network::WriteWhole(second, "new"));
    EXPECT_EQ(contents(first), "new");
    EXPECT_EQ(contents(second), "new");
    EXPECT_EQ(statusOf(first).st_nlink, 2u);
    EXPECT_EQ(scratch.Names(), (std::vector<std::string> { "first.json", "second.json" }));
}

// The longest names a folder takes, of one byte a character and of two, over an old file and
// as a new one: the file beside them must still fit.
TEST(FileBesideTest, SavesANameOfTheLongestLength)
{
    const Scratch scratch("long_name");
    std::string wide;
    while (wide.size() < 250)
        wide += "\xc3\xa4"; // ä
    for (const std::string &name : { std::string(250, 'n') + ".json", wide, wide + "x" }) {
        for (const bool old : { false, true }) {
            const std::string path = scratch.File(name);
            if (old)
                put(path, "old");
            const network::WriteOutcome outcome = network::WriteWhole(path, "new");
            EXPECT_TRUE(outcome) << name.size() << " bytes: " << outcome.Reason();
            EXPECT_EQ(contents(path), "new");
            EXPECT_EQ(scratch.Names(), std::vector<std::string> { name });
            fs::remove(path);
        }
    }
}

// A file that may be written in a folder that takes no new file: written in place.
TEST(FileBesideTest, WritesInPlaceWhereTheFolderTakesNoNewFile)
{
    const Scratch scratch("closed_folder");
    const std::string path = scratch.File("network.json");
    put(path, "an old network, longer than the new one");
    if (root()) {
        ASSERT_EQ(chown(scratch.Path().c_str(), kNobody, kNogroup), 0);
        ASSERT_EQ(chown(path.c_str(), kNobody, kNogroup), 0);
    }
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    ASSERT_EQ(chmod(scratch.Path().c_str(), 0500), 0);

    EXPECT_EQ(writtenBy(root(), [&] { return network::WriteWhole(path, "new").Error; }), 0);
    chmod(scratch.Path().c_str(), 0700);
    EXPECT_EQ(contents(path), "new");
    EXPECT_EQ(scratch.Names(), std::vector<std::string> { "network.json" });
}

struct KeptCase
{
    const char *name;
    uid_t owner; // of the old file
    gid_t group;
    mode_t mode;
    bool asNobody; // the writer
    uid_t keptOwner;
    gid_t keptGroup;
    mode_t keptMode;
};

void PrintTo(const KeptCase &c, std::ostream *os) { *os << c.name; }

const KeptCase kKept[] = {
    // root may give the file back to its owner, set-user-id and all.
    { "AnothersFileWrittenByRoot", kNobody, kNogroup, 06750, false, kNobody, kNogroup, 06750 },
    // nobody may not: the new file is nobody's, and the bits would be handed to nobody.
    { "RootsFileWrittenByAnother", 0, 0, 06777, true, kNobody, kNogroup, 0777 },
};

class KeptTest : public testing::TestWithParam<KeptCase>
{ };

TEST_P(KeptTest, KeepsOwnerGroupAndModeWhereTheUserMay)
{
    if (!root())
        GTEST_SKIP() << "files of other owners need root to be made";
    const KeptCase &c = GetParam();
    const Scratch scratch(c.name);
    const std::string path = scratch.File("network.json");
    put(path, "old");
    ASSERT_EQ(chown(scratch.Path().c_str(), kNobody, kNogroup), 0);
    ASSERT_EQ(chown(path.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);

    EXPECT_EQ(writtenBy(c.asNobody, [&] { return network::WriteWhole(path, "new").Error; }), 0);
    const struct stat kept = statusOf(path);
    EXPECT_EQ(contents(path), "new");
    EXPECT_EQ(kept.st_uid, c.keptOwner);
    EXPECT_EQ(kept.st_gid, c.keptGroup);
    EXPECT_EQ(kept.st_mode & 07777, c.keptMode);
}

INSTANTIATE_TEST_SUITE_P(FileBeside, KeptTest, testing::ValuesIn(kKept),
    [](const auto &info) { return std::string(info.param.name); });

struct LinkCase
{
    const char *name;
    mode_t folderMode;
    uid_t folderOwner;
    uid_t linkOwner;
    bool followed;
};

void PrintTo(const LinkCase &c, std::ostream *os) { *os << c.name; }

// The writer is root, as the kernel's rule applies to root as well.
const LinkCase kLinks[] = {
    { "AnothersInASharedFolder", 01777, 0, kNobody, false },
    { "TheUsersInASharedFolder", 01777, 0, 0, true },
    { "TheFolderOwnersInASharedFolder", 01777, kNobody, kNobody, true },
    { "AnothersInAFolderNotSticky", 0777, 0, kNobody, true },
    { "AnothersInAStickyFolderOnlyItsOwnerWrites", 01755, 0, kNobody, true },
};

class LinkTest : public testing::TestWithParam<LinkCase>
{ };

TEST_P(LinkTest, FollowsALinkOnlyWhereNoOneElseCouldHavePlantedIt)
{
    if (!root())
        GTEST_SKIP() << "a link of another owner needs root to be made";
    const LinkCase &c = GetParam();
    const Scratch scratch(c.name);
    const std::string shared = scratch.File("shared");
    const std::string target = scratch.File("target.json");
    const std::string link = shared + "/out.json";
    put(target, "old");
    fs::create_directory(shared);
    fs::create_symlink(target, link);
    ASSERT_EQ(lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
    ASSERT_EQ(chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(chmod(shared.c_str(), c.folderMode), 0);

    const network::WriteOutcome outcome = network::WriteWhole(link, "new");
    EXPECT_EQ(bool(outcome), c.followed) << outcome.Reason();
    EXPECT_EQ(contents(target), c.followed ? "new" : "old");
    EXPECT_TRUE(fs::is_symlink(link));
    if (!c.followed) {
        EXPECT_EQ(outcome.PlantedLink, link);
        // The analyser's writer says why, in one line.
        try {
            network::WriteNodeLinkFile(link, {});
            ADD_FAILURE() << "written";
        } catch (const std::runtime_error &error) {
            EXPECT_EQ(std::string(error.what()),
                link + ": cannot be written: the link " + link
                    + " lies in a folder anyone may write and belongs to someone else: not "
                      "followed");
        }
        EXPECT_EQ(contents(target), "old");
    }
}

INSTANTIATE_TEST_SUITE_P(FileBeside, LinkTest, testing::ValuesIn(kLinks),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
