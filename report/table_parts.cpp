/*
 * Writes rows of a hop matrix as a checked text part, and merges such parts into one table.
 * Merging takes two passes: PartMerge::Add sends each part through a PartReader, which checks it
 * and appends its counts in binary form to a scratch stream; PartMerge::Write then takes the parts
 * in row order, reads the counts back and prints them. One check covers a part's text and is
 * compared with its end line, another covers the copied bytes and is compared after reading back.
 * The first error or failure is kept and stops the later steps.
 */
#include "report/table_parts.h"

#include "network/node_link_reader.h"
#include "report/table_text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ios>
#include <istream>
#include <ostream>
#include <string_view>

#include <unistd.h>

namespace report {

namespace {

    // WritePart writes this line and readHeader compares it whole, so changing it makes parts
    // already on disk unreadable.
    const char *const kMagic = "velmora-analyze part 1";
    // Longer than any header or end line velmora-analyze writes, by far.
    constexpr size_t kMaxHeaderLine = 256;
    // A hop count, or a row's number, is at most the ten digits of a 32-bit number; with its tab.
    constexpr size_t kMaxFieldLength = 11;

    // The whole text has to be the number: from_chars takes no leading space or plus sign, reports
    // a value too large for the type, and stops at the first other character, which the pointer
    // comparison catches. A minus sign does pass for signed types, so callers test the range
    // themselves.
    template <typename Number> bool parseNumber(std::string_view text, Number &number)
    {
        const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
        return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
    }

    // The fields of line after the given word, split at single spaces.
    bool fieldsAfter(
        const std::string &line, std::string_view word, std::vector<std::string_view> &fields)
    {
        // The fields are views into line, so they are good only until line is read into again.
        const std::string_view text(line);
        if (!text.starts_with(word) || text.size() <= word.size() || text[word.size()] != ' ')
            return false;
        fields.clear();
        std::string_view rest = text.substr(word.size() + 1);
        for (;;) {
            // Two spaces in a row give an empty field, which then fails the callers' tests of
            // field count, length or number.
            const size_t space = rest.find(' ');
            fields.push_back(rest.substr(0, space));
            if (space == std::string_view::npos)
                return true;
            rest = rest.substr(space + 1);
        }
    }

    // CutShort means the input ended before a line break, even if some characters were read.
    enum class LineEnd { Newline, CutShort, TooLong };

    // Reads up to the next line break, but never more than limit characters into line, so that
    // what a part makes the merge hold is bounded by what it really holds.
    LineEnd readLine(std::streambuf &in, std::string &line, size_t limit)
    {
        line.clear();
        for (;;) {
            const int c = in.sbumpc();
            if (c == std::char_traits<char>::eof())
                return LineEnd::CutShort;
            if (c == '\n')
                return LineEnd::Newline;
            // Tested after the line break, so a line of exactly limit characters still passes; it
            // is the next character that makes it too long.
            if (line.size() == limit)
                return LineEnd::TooLong;
            line.push_back(static_cast<char>(c));
        }
    }

    // The copy keeps each hop count in base-128 digits, low first, the high bit marking that more
    // follow: a byte for counts below 128, which is nearly all of them.
    void appendCount(std::string &copy, uint32_t count)
    {
        // 300 becomes the bytes AC 02: its low seven bits, 0x2C, with the high bit set, then 300
        // >> 7 = 2.
        for (; count >= 0x80; count >>= 7)
            copy.push_back(static_cast<char>((count & 0x7F) | 0x80));
        copy.push_back(static_cast<char>(count));
    }

    // Undoes appendCount, feeding each byte to check so that Write can compare the copy with what
    // was appended. Fails at the end of the input, when a fifth byte still says that more follow,
    // or when the value does not fit a non-negative int32_t.
    bool readCount(std::streambuf &in, network::Fnv1a &check, int32_t &count)
    {
        uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 7) {
            const int c = in.sbumpc();
            if (c == std::char_traits<char>::eof())
                return false;
            const char byte = static_cast<char>(c);
            check.Add(std::string_view(&byte, 1));
            value |= static_cast<uint32_t>(c & 0x7F) << shift;
            if ((c & 0x80) == 0) {
                count = static_cast<int32_t>(value);
                return count >= 0;
            }
        }
        return false;
    }

    // Reads one part through once, checking it, and appends its rows to the copy.
    class PartReader
    {
    public:
        PartReader(const std::string &name, std::istream &in, std::ostream &copy)
            : name_(name)
            , in_(*in.rdbuf())
            , copy_(copy)
        { }

        // Empty when the part is whole; what is wrong with it otherwise.
        std::string Read(network::Fnv1a &copied)
        {
            // The rows are read straight from the stream's buffer, so an exception thrown there
            // arrives here and becomes a message about this part.
            try {
                if (readHeader())
                    readRows(copied);
            } catch (const std::ios_base::failure &e) {
                fail("cannot read the part: " + e.code().message());
            }
            return error_;
        }

        // These describe the part only once Read has returned an empty string; a refused part may
        // have set some of them.
        const std::string &Digest() const { return digest_; }
        int32_t Count() const { return count_; }
        int32_t First() const { return first_; }
        int32_t Last() const { return last_; }

    private:
        // Keeps the first message and returns false, so that a caller can report and give up in
        // one return statement.
        bool fail(const std::string &message)
        {
            if (error_.empty())
                error_ = name_ + ": " + message;
            return false;
        }

        bool damaged(const std::string &what) { return fail("damaged part: " + what); }

        // A header line, or "" for one longer than any header line.
        bool headerLine(std::string &line)
        {
            const LineEnd end = readLine(in_, line, kMaxHeaderLine);
            if (end == LineEnd::CutShort)
                return damaged("it is cut short");
            // An empty line starts with none of the expected words, so the caller refuses it with
            // its own message, such as "no rows line".
            if (end == LineEnd::TooLong)
                line.clear();
            return true;
        }

        bool readHeader()
        {
            std::string line;
            std::vector<std::string_view> fields;
            // Whatever stops the first line, a file that is no part is called that.
            try {
                // A magic line that ends without a line break gets past this test; the next
                // headerLine then reports the part as cut short.
                if (readLine(in_, line, kMaxHeaderLine) == LineEnd::TooLong || line != kMagic)
                    return fail("not a part written by velmora-analyze --rows");
            } catch (const std::ios_base::failure &) {
                return fail("not a part written by velmora-analyze --rows");
            }
            if (!headerLine(line))
                return false;
            if (!fieldsAfter(line, "network", fields) || fields.size() != 2
                || fields[0].size() != 16 || !parseNumber(fields[1], count_) || count_ < 1)
                return damaged("no network line");
            // The reader refuses a network this large, so no part of one can have been written.
            const int32_t maxNodes = network::NodeLinkLimits().MaxNodes;
            if (count_ > maxNodes)
                return damaged("its network line claims " + std::to_string(count_)
                    + " nodes, more than the limit of " + std::to_string(maxNodes));
            // Copied out now, because the next headerLine overwrites the line that fields points
            // into.
            digest_ = fields[0];
            if (!headerLine(line))
                return false;
            // Both ends are inclusive and lie within the network: 0 <= first <= last < count.
            if (!fieldsAfter(line, "rows", fields) || fields.size() != 2
                || !parseNumber(fields[0], first_) || !parseNumber(fields[1], last_) || first_ < 0
                || first_ > last_ || last_ >= count_)
                return damaged("no rows line");
            return true;
        }

        void readRows(network::Fnv1a &copied)
        {
            network::Fnv1a check;
            std::string line, counts;
            // One field for the row number and one for each node: with 3 nodes, 4 * 11 = 44
            // characters.
            const size_t limit = static_cast<size_t>(count_ + 1) * kMaxFieldLength;
            for (int32_t row = first_; row <= last_; ++row) {
                const LineEnd end = readLine(in_, line, limit);
                if (end == LineEnd::CutShort) {
                    damaged("it is cut short");
                    return;
                }
                if (end == LineEnd::TooLong || !parseRow(line, row, counts)) {
                    damaged("row " + std::to_string(row) + " does not hold "
                        + std::to_string(count_) + " hop counts");
                    return;
                }
                // readLine drops the line break, but WritePart counts it in the check, so it is
                // added back here.
                check.Add(line);
                check.Add("\n");
                // The line holds the row it is said to: its number, and no hops to its own node.
                if (number_ != row || selfHops_ != 0) {
                    damaged("row " + std::to_string(row) + " is out of place");
                    return;
                }
                copied.Add(counts);
                // Rows reach the copy before the end line has confirmed them. A part refused later
                // leaves its rows there, but Write never reads them, as it stops at the error
                // first.
                copy_.write(counts.data(), static_cast<std::streamsize>(counts.size()));
            }
            readEnd(check);
        }

        // The row number and count_ hop counts, each a number, the counts into counts.
        bool parseRow(std::string_view rest, int32_t row, std::string &counts)
        {
            counts.clear();
            // Field -1 is the row number and the rest are nodes. In a network of 3 nodes, row 1 as
            // 1, 4, 0, 2 sets number_ to 1, puts 4, 0 and 2 into counts, and takes selfHops_ from
            // field 1, which is 0.
            for (int32_t field = -1; field < count_; ++field) {
                const size_t tab = rest.find('\t');
                const bool last = field + 1 == count_;
                int32_t value = -1;
                // A tab has to follow each field but the last, so a line with too few fields or
                // too many fails here.
                if (!parseNumber(rest.substr(0, tab), value) || value < 0
                    || last != (tab == std::string_view::npos))
                    return false;
                if (field == -1)
                    number_ = value;
                else
                    appendCount(counts, static_cast<uint32_t>(value));
                if (field == row)
                    selfHops_ = value;
                if (!last)
                    rest = rest.substr(tab + 1);
            }
            return true;
        }

        void readEnd(const network::Fnv1a &check)
        {
            std::string line;
            std::vector<std::string_view> fields;
            if (!headerLine(line))
                return;
            // The tests go from form to content: an end line at all, then a matching check, then
            // nothing after it. The last one peeks at the next character, so a part followed by
            // even one more byte is refused.
            if (!fieldsAfter(line, "end", fields) || fields.size() != 1)
                damaged("no end line after its last row");
            else if (fields[0] != check.Hex())
                damaged("its rows do not match their check");
            else if (in_.sgetc() != std::char_traits<char>::eof())
                damaged("more follows its end line");
        }

        const std::string &name_;
        // The buffer rather than the stream: characters taken from it do not set the stream's
        // state flags, so the end of input is seen only in what the buffer returns.
        std::streambuf &in_;
        std::ostream &copy_;
        std::string error_;
        std::string digest_;
        int32_t count_ = 0, first_ = 0, last_ = -1;
        int32_t number_ = -1, selfHops_ = -1; // of the row last parsed
    };

    std::string rowRange(int32_t first, int32_t last)
    {
        return first == last ? "row " + std::to_string(first)
                             : "rows " + std::to_string(first) + "-" + std::to_string(last);
    }

    std::string copyFailure(const char *what) { return std::string(what) + std::strerror(errno); }

} // namespace

// The matrix needs at least one row, since the rows line names the last row inclusively: FirstRow
// 10 with RowCount 5 gives "rows 10 14", and no rows would give a last below the first, which
// readHeader refuses.
bool WritePart(const graph::HopMatrix &matrix, const std::string &digest, std::ostream &out)
{
    ChunkedWriter writer(out);
    writer.Write(kMagic);
    writer.Write("\nnetwork " + digest + " " + std::to_string(matrix.Count) + "\nrows "
        + std::to_string(matrix.FirstRow) + " "
        + std::to_string(matrix.FirstRow + matrix.RowCount - 1) + "\n");
    // Covers the row lines with their line breaks but not the header, exactly as readRows adds
    // them up again.
    network::Fnv1a check;
    std::string line;
    for (int32_t s = matrix.FirstRow; s < matrix.FirstRow + matrix.RowCount; ++s) {
        line = std::to_string(s);
        for (int32_t t = 0; t < matrix.Count; ++t) {
            line += '\t';
            line += std::to_string(matrix.At(s, t));
        }
        line += '\n';
        check.Add(line);
        writer.Write(line);
    }
    writer.Write("end " + check.Hex() + "\n");
    return writer.Flush();
}

PartMerge::PartMerge(std::iostream &scratch)
    : scratch_(scratch)
{ }

bool PartMerge::Add(const std::string &name, std::istream &in)
{
    // After one refusal or failure nothing more is read, so the message kept is that of the first
    // part that went wrong.
    if (!error_.empty() || !failure_.empty())
        return false;
    Part part;
    part.Name = name;
    // Taken before the reader appends anything, since Write seeks to this place to find the part's
    // rows again.
    part.Offset = scratch_.tellp();
    PartReader reader(part.Name, in, scratch_);
    error_ = reader.Read(part.Copy);
    if (!error_.empty())
        return false;
    if (!scratch_) {
        failure_ = copyFailure("cannot keep a copy of the parts' rows: ");
        return false;
    }
    // The first part settles which network is being merged; each later one has to agree in both
    // digest and node count.
    if (!parts_.empty() && (reader.Digest() != digest_ || reader.Count() != count_)) {
        error_ = name + ": a part of another network than " + parts_[0].Name + " ("
            + reader.Digest() + ", " + std::to_string(reader.Count()) + " nodes, not " + digest_
            + ", " + std::to_string(count_) + " nodes)";
        return false;
    }
    digest_ = reader.Digest();
    count_ = reader.Count();
    part.First = reader.First();
    part.Last = reader.Last();
    parts_.push_back(std::move(part));
    return true;
}

std::string PartMerge::Check() const
{
    if (!error_.empty())
        return error_;
    if (parts_.empty())
        return "no parts to merge";
    return coverage();
}

// Every row in exactly one part.
std::string PartMerge::coverage() const
{
    std::vector<const Part *> order;
    for (const Part &part : parts_)
        order.push_back(&part);
    // Sorts pointers, leaving parts_ in the order added. Being stable, it keeps parts with the
    // same first row in that order too, and so the order in which a message names them.
    std::stable_sort(order.begin(), order.end(),
        [](const Part *a, const Part *b) { return a->First < b->First; });
    int32_t covered = -1; // every row up to here is in some part
    // Not null by the time it is used: no part starts below row 0, so the overlap test cannot
    // succeed while covered is still -1.
    const Part *coveredBy = nullptr;
    for (const Part *part : order) {
        // With 10 rows and parts 0-3 and 6-9, covered is 3 when the second comes up, and rows 4-5
        // are reported missing.
        if (part->First > covered + 1)
            return "no part holds " + rowRange(covered + 1, part->First - 1) + " of the "
                + std::to_string(count_) + " rows";
        // Parts 0-5 and 4-9 share rows 4-5. The smaller end matters when one part lies inside
        // another: 0-9 and 2-3 share 2-3, not 2-9.
        if (part->First <= covered)
            return rowRange(part->First, std::min(covered, part->Last)) + " are in both "
                + coveredBy->Name + " and " + part->Name;
        // Past both tests the part starts exactly at covered + 1, so covered only grows.
        covered = part->Last;
        coveredBy = part;
    }
    if (covered + 1 < count_)
        return "no part holds " + rowRange(covered + 1, count_ - 1) + " of the "
            + std::to_string(count_) + " rows";
    return {};
}

MergeResult PartMerge::Write(const DecimalSeparator &separator, std::ostream &out)
{
    MergeResult result;
    result.Error = Check();
    if (!result.Error.empty())
        return result;
    // Pushes out what is still buffered, so that a full disk shows up here, before any of the
    // table is written.
    if (failure_.empty() && !scratch_.flush())
        failure_ = copyFailure("cannot keep a copy of the parts' rows: ");
    if (!failure_.empty()) {
        result.Failure = failure_;
        return result;
    }
    std::vector<const Part *> order;
    for (const Part &part : parts_)
        order.push_back(&part);
    // Check has ruled out shared rows, so no two first rows are equal and the sort need not be
    // stable.
    std::sort(order.begin(), order.end(),
        [](const Part *a, const Part *b) { return a->First < b->First; });

    const std::string decimalSeparator(separator.Text());
    ChunkedWriter writer(out);
    auto write = [&](std::string_view piece) { writer.Write(piece); };
    graph::WriteColumnsText(graph::ReachabilityColumns(count_), write);
    // One object for the whole table, handed to each row in turn and then to the totals row.
    graph::ReachabilityTotals totals;
    // A network of one node has no rows in its table, only the totals.
    if (count_ >= 2) {
        std::vector<int32_t> hops(count_);
        for (const Part *part : order) {
            // Needed for each part, since the copy holds them in the order added, which may differ
            // from the row order.
            if (!scratch_.seekg(part->Offset)) {
                result.Failure = copyFailure("cannot read back the copy of the parts' rows: ");
                return result;
            }
            network::Fnv1a check;
            for (int32_t s = part->First; s <= part->Last; ++s) {
                for (int32_t t = 0; t < count_; ++t)
                    if (!readCount(*scratch_.rdbuf(), check, hops[t])) {
                        result.Failure = "the copy of the parts' rows was cut short";
                        return result;
                    }
                graph::WriteRowText(
                    graph::ReachabilityRow(s, hops, decimalSeparator, totals), write);
            }
            // Known only after the part's last row, when its rows have already gone to the writer;
            // hence a Failure can come with part of the table written.
            if (check.Hex() != part->Copy.Hex()) {
                result.Failure = "the copy of the parts' rows changed while they were merged";
                return result;
            }
        }
    }
    graph::WriteRowText(graph::ReachabilityTotalsRow(count_, totals, decimalSeparator), write);
    result.WriteFailed = !writer.Flush();
    return result;
}

MergeResult MergeParts(
    const std::vector<std::string> &paths, const DecimalSeparator &separator, std::ostream &out)
{
    MergeResult result;
    // An empty TMPDIR counts as unset.
    const char *directory = std::getenv("TMPDIR");
    std::string path = std::string(directory && *directory ? directory : "/tmp")
        + "/velmora-analyze-merge-XXXXXX";
    // mkstemp creates the file and replaces the X's in path itself, so from here on path is the
    // real name.
    const int descriptor = mkstemp(path.data());
    if (descriptor < 0) {
        result.Failure = "cannot make a temporary file in " + path.substr(0, path.rfind('/')) + ": "
            + std::strerror(errno);
        return result;
    }
    std::fstream scratch(path, std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
    // Saved at once, because close and unlink may change errno before the message is built.
    const int openError = errno;
    close(descriptor);
    // Only after the stream has opened the file by name; from then on the open stream alone keeps
    // its contents alive.
    unlink(path.c_str());
    if (!scratch) {
        result.Failure = "cannot open the temporary file " + path + ": " + std::strerror(openError);
        return result;
    }
    // Holds a reference to scratch, which therefore has to outlive it.
    PartMerge merge(scratch);
    for (const std::string &partPath : paths) {
        std::ifstream in(partPath, std::ios::binary);
        if (!in) {
            result.Error = partPath + ": cannot open the part: " + std::strerror(errno);
            return result;
        }
        // Leaves the loop rather than returning, because Write below reports the error or failure
        // that merge has kept.
        if (!merge.Add(partPath, in))
            break;
    }
    return merge.Write(separator, out);
}

} // namespace report
