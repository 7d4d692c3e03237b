/*
 * Locates the web page and writes a copy of it that carries a network. WriteNetworkPage reads the
 * page into memory, has EmbedNetwork build the copy there and only then calls network::WriteWhole,
 * so a page that cannot be read or has no block leaves outPath untouched. The first step that
 * fails returns its message at once.
 */
#include "report/web_page_file.h"

#include "network/file_beside.h"
#include "report/web_page.h"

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
            // EIO stands in when errno is 0, so that error_ becomes nonzero and a later failure
            // cannot replace the first.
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
        // fread returns 0 at the end and on an error alike; ferror tells them apart and must be
        // asked before fclose ends the stream.
        const bool read = failure.check(!std::ferror(file));
        std::fclose(file);
        return read;
    }

} // namespace

std::string WebPagePath(const std::string &programDirectory)
{
    if (const char *page = std::getenv(kWebPageVariable); page != nullptr && *page != '\0')
        return page;
    // Normalised as text alone, without looking at the disk: "/usr/bin" gives
    // "/usr/share/velmora/web/velmora.html" whether or not that file exists.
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
    if (const network::WriteOutcome written = network::WriteWhole(outPath, *copy); !written)
        return "cannot write the page to " + outPath + ": " + written.Reason();
    return {};
}

} // namespace report
