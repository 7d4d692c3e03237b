/*
 * Writes the rows of a hop matrix as a text part and merges such parts into one table. A part is a
 * fixed first line, a network line, a rows line, the rows, and an end line with a check over the
 * rows. A merge reads the parts twice: checkParts first reads each one through and puts them in
 * row order, then MergeParts reads them again and writes the table. Both passes go through
 * PartReader, which holds one row at a time, so a merge never keeps the whole matrix in memory.
 */
#include "tools/table_parts.h"

#include "graph/reachability.h"
#include "network/fnv1a.h"
#include "tools/table_text.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string_view>

namespace tools {

namespace {

    const char *const kMagic = "velmora-analyze part 1";

    // The whole text must be the number: an empty text, "12x", " 12" and a value too large for the
    // type are all refused. A minus sign is accepted for signed types, so callers check the range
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
        // The fields are views into line and last only until line is changed. "rows 3 5" after the
        // word rows gives "3" and "5"; two spaces in a row give an empty field, which the callers'
        // checks then refuse.
        const std::string_view text(line);
        if (!text.starts_with(word) || text.size() <= word.size() || text[word.size()] != ' ')
            return false;
        fields.clear();
        std::string_view rest = text.substr(word.size() + 1);
        for (;;) {
            const size_t space = rest.find(' ');
            fields.push_back(rest.substr(0, space));
            if (space == std::string_view::npos)
                return true;
            rest = rest.substr(space + 1);
        }
    }

    // Reads one part: its header at once, then its rows one at a time.
    class PartReader
    {
    public:
        explicit PartReader(const std::string &path)
            : path_(path)
            , in_(path, std::ios::binary)
        {
            if (!in_) {
                // The constructor reports through Error() instead of throwing; once an error is
                // set, NextRow gives no rows.
                fail(std::string("cannot open the part: ") + std::strerror(errno));
                return;
            }
            readHeader();
        }

        const std::string &Error() const { return error_; }
        const std::string &Path() const { return path_; }
        const std::string &Digest() const { return digest_; }
        int32_t Count() const { return count_; }
        int32_t First() const { return first_; }
        int32_t Last() const { return last_; }

        // The next row's hop counts; false at the end (after its check) or on an error.
        bool NextRow(std::vector<int32_t> &hops)
        {
            if (!error_.empty() || next_ > last_)
                return false;
            std::string line;
            if (!readLine(line))
                return false;
            // The check covers each row with its newline, as WritePart computes it; readLine has
            // taken the newline off, so it is added back.
            check_.Add(line);
            check_.Add("\n");
            hops.resize(count_);
            std::string_view rest(line);
            int32_t row = -1;
            // Field -1 is the row number and the fields from 0 are the hop counts. With three
            // nodes, "1, 2, 0, 1" between tabs is row 1 with the hops 2, 0 and 1.
            for (int32_t field = -1; field < count_; ++field) {
                const size_t tab = rest.find('\t');
                const std::string_view text = rest.substr(0, tab);
                const bool last = field + 1 == count_;
                int32_t value = -1;
                // A tab must follow each field but the last, so a row with too few or too many
                // fields fails here as well as one with a bad number.
                if (!parseNumber(text, value) || value < 0
                    || (last != (tab == std::string_view::npos)))
                    return damaged("row " + std::to_string(next_) + " does not hold "
                        + std::to_string(count_) + " hop counts");
                if (field < 0)
                    row = value;
                else
                    hops[field] = value;
                if (!last)
                    rest = rest.substr(tab + 1);
            }
            // The row number is compared first: next_ is below count_, so an equal row is a valid
            // index into hops. A node is no hops away from itself.
            if (row != next_ || hops[row] != 0)
                return damaged("row " + std::to_string(next_) + " is out of place");
            // The end line is checked before the last row is handed out, so when it is wrong the
            // caller gets false instead of that row.
            if (++next_ > last_)
                readEnd();
            return error_.empty();
        }

    private:
        void fail(const std::string &message)
        {
            // The first error is kept, as later ones may only follow from it.
            if (error_.empty())
                error_ = path_ + ": " + message;
        }

        bool damaged(const std::string &what)
        {
            fail("damaged part: " + what);
            return false;
        }

        bool readLine(std::string &line)
        {
            // A last line without its newline sets eof and counts as cut short, even if its text
            // looks complete: a number in it may have lost digits.
            if (std::getline(in_, line) && !in_.eof())
                return true;
            if (in_.bad())
                fail(std::string("cannot read the part: ") + std::strerror(errno));
            else
                damaged("it is cut short");
            return false;
        }

        void readHeader()
        {
            std::string line;
            std::vector<std::string_view> fields;
            // Read without readLine, so that an empty or foreign file is reported as not being a
            // part rather than as a damaged one.
            if (!std::getline(in_, line) || line != kMagic) {
                fail("not a part written by velmora-analyze --rows");
                return;
            }
            if (!readLine(line) || !fieldsAfter(line, "network", fields) || fields.size() != 2
                || fields[0].size() != 16 || !parseNumber(fields[1], count_) || count_ < 1) {
                damaged("no network line");
                return;
            }
            // Copied now, because the next readLine overwrites the line that fields points into.
            digest_ = fields[0];
            // Past this point 0 <= first_ <= last_ < count_, so a part holds at least one row and
            // its row numbers can index the hops.
            if (!readLine(line) || !fieldsAfter(line, "rows", fields) || fields.size() != 2
                || !parseNumber(fields[0], first_) || !parseNumber(fields[1], last_) || first_ < 0
                || first_ > last_ || last_ >= count_) {
                damaged("no rows line");
                return;
            }
            next_ = first_;
        }

        void readEnd()
        {
            std::string line;
            std::vector<std::string_view> fields;
            if (!readLine(line) || !fieldsAfter(line, "end", fields) || fields.size() != 1)
                damaged("no end line after its last row");
            else if (fields[0] != check_.Hex())
                damaged("its rows do not match their check");
            else if (in_.peek() != std::char_traits<char>::eof())
                damaged("more follows its end line");
        }

        std::string path_;
        std::ifstream in_;
        std::string error_;
        std::string digest_;
        int32_t count_ = 0, first_ = 0, last_ = -1, next_ = 0;
        network::Fnv1a check_;
    };

    std::string rowRange(int32_t first, int32_t last)
    {
        return first == last ? "row " + std::to_string(first)
                             : "rows " + std::to_string(first) + "-" + std::to_string(last);
    }

    // The header of every part, each read through to its end; an error when any part is
    // unreadable or damaged, or when they are not the parts of one whole network.
    std::string checkParts(const std::vector<std::string> &paths, std::vector<size_t> &order,
        std::vector<int32_t> &firsts, int32_t &count)
    {
        std::vector<std::string> digests;
        std::vector<int32_t> lasts;
        std::vector<int32_t> hops;
        for (const std::string &path : paths) {
            PartReader part(path);
            // The rows are read only to have them and the end line checked; the hops are dropped.
            while (part.NextRow(hops)) { }
            if (!part.Error().empty())
                return part.Error();
            // Each part is compared with the first one, and before count is overwritten, so that
            // the message can name both sizes.
            if (!digests.empty() && (part.Digest() != digests[0] || part.Count() != count))
                return path + ": a part of another network than " + paths[0] + " (" + part.Digest()
                    + ", " + std::to_string(part.Count()) + " nodes, not " + digests[0] + ", "
                    + std::to_string(count) + " nodes)";
            digests.push_back(part.Digest());
            count = part.Count();
            firsts.push_back(part.First());
            lasts.push_back(part.Last());
        }
        order.resize(paths.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Indexes are sorted rather than paths, so firsts, lasts and paths keep matching. Parts
        // with the same first row stay in the order given.
        std::stable_sort(
            order.begin(), order.end(), [&](size_t a, size_t b) { return firsts[a] < firsts[b]; });
        int32_t covered = -1; // every row up to here is in some part
        size_t coveredBy = 0;
        // Each part must begin at covered + 1. With parts 0-4 and 7-9, covered is 4 when 7 comes
        // up, and rows 5-6 are reported missing; with 0-4 and 3-9, rows 3-4 are reported as held
        // twice.
        for (const size_t i : order) {
            if (firsts[i] > covered + 1)
                return "no part holds " + rowRange(covered + 1, firsts[i] - 1) + " of the "
                    + std::to_string(count) + " rows";
            if (firsts[i] <= covered)
                return rowRange(firsts[i], std::min(covered, lasts[i])) + " are in both "
                    + paths[coveredBy] + " and " + paths[i];
            covered = lasts[i];
            coveredBy = i;
        }
        // The loop sees gaps only before a part, so rows missing after the last one are found
        // here.
        if (covered + 1 < count)
            return "no part holds " + rowRange(covered + 1, count - 1) + " of the "
                + std::to_string(count) + " rows";
        return {};
    }

} // namespace

bool WritePart(const graph::HopMatrix &matrix, const std::string &digest, std::FILE *out)
{
    ChunkedWriter writer(out);
    writer.Write(kMagic);
    // The last row is written inclusively: FirstRow 3 and RowCount 3 give "rows 3 5".
    writer.Write("\nnetwork " + digest + " " + std::to_string(matrix.Count) + "\nrows "
        + std::to_string(matrix.FirstRow) + " "
        + std::to_string(matrix.FirstRow + matrix.RowCount - 1) + "\n");
    network::Fnv1a check;
    std::string line;
    for (int32_t s = matrix.FirstRow; s < matrix.FirstRow + matrix.RowCount; ++s) {
        line = std::to_string(s);
        for (int32_t t = 0; t < matrix.Count; ++t) {
            line += '\t';
            line += std::to_string(matrix.At(s, t));
        }
        line += '\n';
        // Only the row lines go into the check, not the header or the end line; PartReader adds up
        // the same bytes.
        check.Add(line);
        writer.Write(line);
    }
    writer.Write("end " + check.Hex() + "\n");
    return writer.Flush();
}

MergeResult MergeParts(
    const std::vector<std::string> &paths, const std::string &decimalSeparator, std::FILE *out)
{
    MergeResult result;
    std::vector<size_t> order;
    std::vector<int32_t> firsts;
    int32_t count = 0;
    // Nothing is written until every part has passed, so a refusal here leaves out untouched.
    result.Error = checkParts(paths, order, firsts, count);
    if (!result.Error.empty())
        return result;

    ChunkedWriter writer(out);
    auto write = [&](std::string_view piece) { writer.Write(piece); };
    graph::WriteColumnsText(graph::ReachabilityColumns(count), write);
    graph::ReachabilityTotals totals;
    // A network of one node has no rows in its table, only the totals.
    if (count >= 2) {
        std::vector<int32_t> hops;
        // Going by first row gives the table its rows in ascending order, whatever order the paths
        // came in.
        for (const size_t i : order) {
            PartReader part(paths[i]);
            // s keeps step with the rows because NextRow refuses a row whose number is not the
            // next one.
            for (int32_t s = part.First(); part.NextRow(hops); ++s)
                graph::WriteRowText(
                    graph::ReachabilityRow(s, hops, decimalSeparator, totals), write);
            // Checked before anything was written: it changed since.
            if (!part.Error().empty()) {
                // By now the column heads and perhaps some rows have been given to the writer, so
                // unlike a refusal by checkParts this error can leave an unfinished table in out.
                result.Error = part.Error() + " (changed while it was merged)";
                writer.Flush();
                return result;
            }
        }
    }
    graph::WriteRowText(graph::ReachabilityTotalsRow(count, totals, decimalSeparator), write);
    result.WriteFailed = !writer.Flush();
    return result;
}

} // namespace tools
