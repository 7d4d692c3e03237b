/*
 * Turns an argument list into a picture file in two steps joined by a PictureExport:
 * ParsePictureExport fills it from the arguments, and RunPictureExport drives an unshown main
 * window through opening, analysing, marking and saving. Parsing refuses what the arguments alone
 * show to be wrong; whether the nodes and the pass exist can be told only once the file is open.
 * AsksForPicture comes before both and before the application object, since main picks the
 * platform by its answer.
 */
#include "app/picture_export.h"

#include "network/node_index.h"
#include "report/node_names.h"
#include "ui/analysis_progress.h"
#include "ui/drawing_picture.h"
#include "ui/main_window.h"
#include "ui/matrix_picture.h"
#include "ui/search_watch.h"
#include "ui/velmora_application.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

namespace app {

namespace {

    // True only for a whole, non-negative int32_t: "" and "12a" fail, "99999999999" is out of
    // range, and "-1" is parsed but then refused. The value may have been written even when the
    // result is false, so callers use it only after true.
    bool number(std::string_view text, int32_t &value)
    {
        const char *end = text.data() + text.size();
        const auto [at, failure] = std::from_chars(text.data(), end, value);
        return failure == std::errc() && at == end && value >= 0;
    }

    bool isPicture(std::string_view path)
    {
        const auto endsWith = [path](std::string_view suffix) {
            // The size test comes first, so the unsigned subtraction cannot wrap around, and a
            // path that is nothing but ".svg" is no picture. Case counts: "a.SVG" is refused.
            return path.size() > suffix.size()
                && path.substr(path.size() - suffix.size()) == suffix;
        };
        return endsWith(".svg") || endsWith(".png");
    }

    // The same form in which main prints a parsing error, so a script sees one kind of line for
    // both.
    void say(const std::string &line) { std::fprintf(stderr, "velmora: %s\n", line.c_str()); }

    // The node named by its number, or else by its id; -1 when the drawing has no such node. A
    // name that fits two ids is taken for the first: a picture has no need to refuse it.
    int32_t nodeNamed(const std::string &name, const std::vector<network::NodeId> &ids)
    {
        // The index is built anew for each call, which is cheap enough for the two lookups of a
        // run; only the node number outlives it.
        return report::FindNamedNode(name, network::NodeIndex(ids)).Node;
    }

} // namespace

// Decides the mode and nothing else. It sees argv before Qt has taken its options out, so the
// checks of the values wait for ParsePictureExport.
bool AsksForPicture(int argc, const char *const *argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--export" || argument == "--export-matrix")
            return true;
    }
    return false;
}

// Options and FILE may come in any order, so rules between options wait until the loop has seen
// them all: "--pass 1 --watch 0 3" is fine. The first objection is returned, with the request
// perhaps half filled, so it is to be used only after an empty result.
std::string ParsePictureExport(int argc, const char *const *argv, PictureExport &request)
{
    bool outGiven = false, fileGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Looks ahead from the current i, which it holds by reference; each branch therefore reads
        // its values before it moves i.
        const auto value = [&](int ahead) -> const char * {
            return i + ahead < argc ? argv[i + ahead] : nullptr;
        };
        if (argument == "--export" || argument == "--export-matrix") {
            if (outGiven)
                return "give one of --export and --export-matrix, once";
            if (!value(1))
                return std::string(argument) + " needs a file to write: OUT.svg or OUT.png";
            // Catches a forgotten name as well: in "--export --route 0 3" the value is "--route",
            // which has no picture's ending.
            if (!isPicture(value(1)))
                return std::string(argument) + ": " + value(1) + " is not a .svg or .png file";
            request.What = argument == "--export" ? PictureExport::Kind::Drawing
                                                  : PictureExport::Kind::Matrix;
            request.Out = QString::fromLocal8Bit(value(1));
            outGiven = true;
            ++i;
        } else if (argument == "--scale") {
            int32_t scale = 0;
            // The null test must stand before number. 0 is refused because a Scale of 0 means that
            // none was given.
            if (!value(1) || !number(value(1), scale) || scale < 1 || scale > 2)
                return "--scale takes 1 or 2";
            request.Scale = scale;
            ++i;
        } else if (argument == "--route" || argument == "--watch") {
            if (request.Shown != PictureExport::Mark::None)
                return "give one of --route and --watch, once";
            // If the second value is there, so is the first.
            if (!value(2))
                return std::string(argument) + " needs two nodes, by number or id: S T";
            request.Start = value(1);
            request.Target = value(2);
            request.Shown
                = argument == "--route" ? PictureExport::Mark::Route : PictureExport::Mark::Watch;
            // Two values here and the loop's own step: three arguments on.
            i += 2;
        } else if (argument == "--pass") {
            int32_t pass = 0;
            // The upper limit depends on the search, so RunPictureExport checks it.
            if (!value(1) || !number(value(1), pass))
                return "--pass needs a pass number: 0, 1, 2, ...";
            request.Pass = pass;
            ++i;
        } else if (argument == "--detours") {
            request.Detours = true;
        } else if (argument.starts_with("-") && argument != "-") {
            // Qt's own options are already gone from argv. A lone "-" does not get here and counts
            // as a file name.
            return "unknown option " + std::string(argument);
        } else if (fileGiven) {
            return "give one network FILE";
        } else {
            request.File = QString::fromLocal8Bit(argv[i]);
            fileGiven = true;
        }
    }
    if (!fileGiven)
        return "give the network FILE to draw";
    const bool matrix = request.What == PictureExport::Kind::Matrix;
    if (matrix && (request.Shown != PictureExport::Mark::None || request.Scale != 0))
        return "--route, --watch and --scale are for --export, not --export-matrix";
    if (!matrix && request.Detours)
        return "--detours is for --export-matrix";
    // Asks whether a pass was given, not its value, so "--pass 0" without --watch is refused too.
    if (request.Pass && request.Shown != PictureExport::Mark::Watch)
        return "--pass is for --watch";
    if (request.Scale != 0 && !request.Out.endsWith(QLatin1String(".png")))
        return "--scale is for a PNG";
    return {};
}

// Saving comes last, so every earlier return leaves no picture behind.
int RunPictureExport(const PictureExport &request)
{
    // What the window would show in a message box goes to standard error instead.
    bool failed = false;
    auto *application = qobject_cast<ui::VelmoraApplication *>(QCoreApplication::instance());
    if (application) {
        application->setErrorReporter([&failed](const QString &message) {
            failed = true;
            say(message.toStdString());
        });
        // A file fitted to the panel is drawn fitted, as the window draws it; the picture
        // shows it, and a script needs no word of it.
        application->setNoticeReporter([](const QString &) {});
        // Nobody is there to answer: nodes outside the panel stay where the file has them, as
        // the picture of the panel shows them.
        application->setAsker(
            [](const QString &, const QString &, const QString &) { return false; });
    }
    // Made after the reporters are set, so that they already hold for whatever the window reports
    // from its construction on.
    TForm1 form;
    // Nothing is shown, a progress dialog neither.
    form.analysisSettings().ProgressDelay = std::chrono::hours(24 * 365);
    // The reporter has already printed the reason, so nothing more is said here.
    if (!form.OpenNetworkFile(request.File) || failed)
        return 2;
    int32_t start = -1, target = -1;
    if (request.Shown != PictureExport::Mark::None) {
        const std::vector<network::NodeId> ids = form.nodeIds();
        start = nodeNamed(request.Start, ids);
        target = nodeNamed(request.Target, ids);
        for (const auto &[node, name] :
            { std::pair(start, request.Start), std::pair(target, request.Target) }) {
            if (node < 0) {
                say(request.File.toStdString() + ": there is no node " + name + " among its "
                    + std::to_string(ids.size()) + " nodes, by number or id");
                return 2;
            }
        }
        // Compared as node numbers, so a number and an id that mean the same node are caught too.
        if (start == target) {
            say("a route needs two different nodes, not " + request.Start + " and "
                + request.Target);
            return 2;
        }
    }
    // A plain drawing is saved without an analysis. The click's outcome is read from failed, which
    // the error reporter sets.
    if (request.What == PictureExport::Kind::Matrix || request.Shown != PictureExport::Mark::None)
        form.TB_findPathClick();
    if (failed)
        return 2;
    QString error;
    bool saved = false;
    if (request.What == PictureExport::Kind::Matrix) {
        saved = form.saveMatrixPicture(request.Out, request.Detours, error);
    } else {
        if (request.Shown == PictureExport::Mark::Route)
            form.showPairRoute(start, target);
        if (request.Shown == PictureExport::Mark::Watch) {
            ui::SearchWatch *watch = form.watchPair(start, target);
            if (!watch)
                return 2;
            const int32_t last = watch->iterationCount();
            // Without --pass this compares last with last and goes on. For a search of 3 passes, 3
            // is accepted and 99 refused.
            if (request.Pass.value_or(last) > last) {
                say("--pass " + std::to_string(*request.Pass) + ": the search from " + request.Start
                    + " to " + request.Target + " makes " + std::to_string(last) + " passes");
                return 2;
            }
            // The marks are built up pass by pass, so the watch is stepped until it stands at the
            // pass asked for.
            while (watch->iteration() < request.Pass.value_or(last))
                watch->step();
        }
        saved = ui::TakeDrawingPicture(*form.panelClient()).save(request.Out, request.Scale, error);
    }
    if (!saved) {
        say(error.toStdString());
        return 2;
    }
    return 0;
}

} // namespace app
