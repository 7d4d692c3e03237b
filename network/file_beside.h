#pragma once

// The one way every writer of the project puts a file on disk, the analyser's and the window's:
// whole or not at all where it can, in place where only that keeps what stands at the path.
//
//  - A symbolic link is followed, link by link, so that the link stays a link; but not one in a
//    sticky folder that anyone may write and that belongs to neither the user nor the folder's
//    owner, as the kernel's protected_symlinks refuses it: someone else may have planted it
//    there to have the user's file written over another.
//  - What the links lead to that is not a regular file (a device, a pipe, a socket) is written
//    into, as it alone can take the bytes, every write and the close checked.
//  - A regular file with other hard links is written in place, so that every name sees the new
//    bytes; so is one whose folder takes no new file, when the file itself may be written.
//  - Any other file is written whole beside the old one, on the disc, and renamed over it, so
//    that a failure leaves the old file as it was; the new file keeps the old one's mode, and
//    its owner and group where the user may give them, else drops set-user-id and set-group-id
//    rather than hand them to another owner. A file that may not be written is not replaced.

#include <string>
#include <string_view>

namespace network {

// How a write ended: written when Error is 0, else errno's value of the first call that failed.
// PlantedLink names the link that was not followed (Error is then EACCES).
struct WriteOutcome
{
    int Error = 0;
    std::string PlantedLink;

    explicit operator bool() const { return Error == 0; }
    // One line in English: the system's reason, or why the link was not followed.
    std::string Reason() const;
};

WriteOutcome WriteWhole(const std::string &path, std::string_view bytes);

// Creates a file beside path that nothing else uses (named after the process, and a count for
// its threads, its name cut short to fit the folder's longest name), as a new file would be
// made, so that the umask applies as it did; returns its descriptor, or -1 with errno set, and
// its name in name.
int CreateBeside(const std::string &path, std::string &name);

} // namespace network
