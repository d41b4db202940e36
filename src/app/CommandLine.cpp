/*
 * Turns the argument list into an Options and decides whether the program goes on. Options are
 * declared first, most of them bound straight to a field of Options; the CLI11 parse then fills
 * those fields and runs the checks. Seed, durations, store kind and subcommand need conversion, so
 * they are read into locals or tested afterwards and copied over at the end. An early return for
 * help, version or an error therefore leaves these converted fields as the caller had them.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/ScriptDriver.h"
#include "platform/DateTime.h"

std::optional<double> CommandLine::parseSeconds(const std::string& text) {
    // The whole text must be one finite number: no "nan", "inf", trailing words or hexadecimal tricks.
    double v = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars ignores the locale and skips no leading blanks. It stops at the first character
    // it cannot use, so "12s" leaves end before last and is refused, as is "0x10", which stops at
    // the x. Exponents are read: "1e3" gives 1000. Empty text sets ec.
    const auto [end, ec] = std::from_chars(first, last, v);
    // from_chars accepts "inf" and "nan" without an error, so isfinite is the test that turns them
    // away. It also has to precede the range test, because comparisons with a NaN are false and
    // would let it through.
    if (ec != std::errc() || end != last || !std::isfinite(v)) return std::nullopt;
    if (v < 0 || v > Options::kMaxSeconds) return std::nullopt;
    return v;
}

std::optional<uint64_t> CommandLine::parseSeed(const std::string& text) {
    // Decimal digits only: no sign (CLI11 would read "-1" as 2^64-1), nothing past 2^64-1.
    uint64_t v = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    // For an unsigned type from_chars takes no minus sign, and a number too large sets ec instead
    // of wrapping: 18446744073709551615 passes, 18446744073709551616 does not.
    const auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || end != last || text.empty()) return std::nullopt;
    return v;
}

int CommandLine::parse(int argc, char** argv, Options& o) {
    CLI::App app{"Starboat: an idle management game aboard a small spaceship.", "starboat"};
    app.set_help_all_flag("--help-all", "Show help for every command");
    app.set_version_flag("--version", std::string("starboat ") + SB_VERSION, "Print the version and exit");
    app.add_flag("--headless", o.headless, "Run without a window, as fast as the machine allows");
    // Read as text so that parseSeconds alone decides what a valid length is; o.seconds is set
    // only after the parse, and only when the option was given.
    std::string seconds;
    auto* secondsOpt =
        app.add_option("--seconds", seconds,
                       "Seconds to run, from 0 to 315360000 (ten years); headless default: 60")
            ->check([](const std::string& v) -> std::string {
                // CLI11 takes an empty string from a check as acceptance and other text as the
                // error message, which ends in the ParseError handler below with status 2.
                return parseSeconds(v)
                           ? ""
                           : "expected a number of seconds from 0 to 315360000, got \"" + v + "\"";
            });
    app.add_option("--data-dir", o.dataDir,
                   "Folder of the store, the log and screenshots (default: $XDG_DATA_HOME/starboat or "
                   "~/.local/share/starboat)");
    app.add_option("--device-id", o.deviceId,
                   "Device identifier the save is bound to (default: /etc/machine-id)");
    std::string seed;
    auto* seedOpt =
        app.add_option("--seed", seed,
                       "Seed of the random source, a whole number from 0 to 18446744073709551615 (default: a "
                       "random one, logged)")
            ->check([](const std::string& v) -> std::string {
                return parseSeed(v) ? ""
                                    : "expected a whole number from 0 to 18446744073709551615, got \"" + v +
                                          "\"";
            });
    app.add_option("--now", o.now, "Start the game clock at this local time, \"yyyy-MM-dd HH:mm:ss\"")
        ->check([](const std::string& v) -> std::string {
            // Only the form is tested here; the option keeps the text itself, not the parsed time.
            return DateTime::parse(v) ? "" : "expected \"yyyy-MM-dd HH:mm:ss\", got \"" + v + "\"";
        });
    app.add_option("--lang", o.lang, "Take this as the system language: zh or en")
        ->check(CLI::IsMember({"zh", "en"}));
    app.add_option("--state", o.stateFile,
                   "After the run, write the game state as JSON to FILE (- for stdout)");
    app.add_option("--trace", o.traceFile, "Write one JSON line per game event to FILE (- for stdout)");
    app.add_option("--assets", o.assetsDir, "Folder of the world data and text tables");
    app.add_option(
        "--script", o.scriptFile,
        "Play a script of commands (--help-script lists them); a script file that cannot be read is refused "
        "with status 1 before the game starts, a failing command ends the run with status 3");
    app.add_flag("--help-script", o.helpScript, "Print the commands a script may use and exit");
    app.add_option("--ads", o.ads,
                   "How the advert service behaves: house (a full-screen advert of our own, the default), "
                   "instant (every advert completes at once), skip (every advert is skipped), fail (the "
                   "service never starts, no advert is ever ready), never (loads are never answered)")
        ->check(CLI::IsMember({"house", "instant", "skip", "fail", "never"}));
    // The starting value is what an absent --store leaves, so the default is the file store.
    std::string storeKind = "file";
    app.add_option("--store", storeKind,
                   "Where the record and the history are kept: file (the data directory's store, the "
                   "default) or memory (nothing outlives the run: balance runs and tests)")
        ->check(CLI::IsMember({"file", "memory"}));
    app.add_option("--record", o.recordFile,
                   "Write a replay of the run to FILE: the version, seed, start time, starting record and "
                   "every command with its frame (`starboat replay FILE --verify` plays it back)");
    app.add_flag("--debug", o.debug,
                 "Carry the debug tools: the frame-rate overlay, and the cheat panel that F3 shows and hides");
    app.add_option("--write-icon", o.writeIcon,
                   "Write the game's icon to FILE and exit: an SVG when FILE ends in .svg, else a PNG");
    app.add_option("--icon-size", o.iconSize, "Size in pixels of the icon --write-icon draws (16 to 1024)")
        ->check(CLI::Range(16, 1024));
    std::string hideAfter;
    auto* hideAfterOpt =
        app.add_option("--hide-after", hideAfter,
                       "Minimise (or, without a window manager, hide) the window after S seconds, from 0 to "
                       "315360000; for the benchmarks of the idle cost")
            ->check([](const std::string& v) -> std::string {
                return parseSeconds(v)
                           ? ""
                           : "expected a number of seconds from 0 to 315360000, got \"" + v + "\"";
            });
    app.add_option("--crowd-threads", o.crowdThreads,
                   "Threads that step the floors' crowds, 1 to 16 (default: one per floor, up to 6, at most "
                   "half the machine's cores); any number plays the same game")
        ->check(CLI::Range(1, 16));
    app.add_flag("--list-widgets", o.listWidgets, "Print the name path of every widget and exit");

    auto* save = app.add_subcommand("save", "Read or write the stored save record (support and testing)");
    // Exactly one action must follow: a bare `starboat save` is a parse error and ends with status
    // 2.
    save->require_subcommand(1);
    auto* exportCmd = save->add_subcommand("export", "Print the stored record as JSON");
    auto* importCmd = save->add_subcommand("import", "Encipher a JSON record and store it");
    importCmd->add_option("FILE", o.importFile, "The JSON record")->required();
    importCmd->add_flag("--restamp", o.restamp,
                        "Stamp the record with this device's identifier so this device loads it");
    auto* backupsCmd = save->add_subcommand(
        "backups", "List the backups of the stored record, newest first, with their time and balances");
    auto* restoreCmd = save->add_subcommand(
        "restore", "Put backup N (as numbered by `save backups`) back as the stored record");
    // Numbers start at 1, so 0 is refused here. Whether a backup with that number exists is not
    // checked at this point.
    restoreCmd->add_option("N", o.restoreIndex, "The backup's number in `save backups`")
        ->required()
        ->check(CLI::PositiveNumber);
    // The options of the main command are accepted after `save` too.
    save->fallthrough();
    // Fallthrough is needed at both levels: in `save export --data-dir DIR` the option is unknown
    // to export, which hands it to save, which hands it to the main command.
    exportCmd->fallthrough();
    importCmd->fallthrough();
    backupsCmd->fallthrough();
    restoreCmd->fallthrough();

    // CLI11 reports help and version requests as exceptions derived from ParseError, so their
    // handlers must stand before the general one; otherwise --help would print an error and return
    // 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        std::fputs(app.help("", CLI::AppFormatMode::All).c_str(), stdout);
        return 0;
    } catch (const CLI::CallForVersion& e) {
        // The exception carries the version text given to set_version_flag.
        std::printf("%s\n", e.what());
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "starboat: error: %s\nRun 'starboat --help' for the options.\n", e.what());
        return 2;
    }
    // Tested after the parse, so a bad option beside --help-script still ends with status 2.
    if (o.helpScript) {
        std::fputs(ScriptDriver::help().c_str(), stdout);
        return 0;
    }
    // An option converts to true when it appeared on the command line. Its check has already
    // accepted the same text with the same parser, so the optional dereferenced here holds a
    // value. Without the option, o.seed is left alone and the caller can tell that no seed was
    // chosen.
    if (*seedOpt) o.seed = *parseSeed(seed);
    o.memoryStore = storeKind == "memory";
    if (*hideAfterOpt) o.hideAfter = *parseSeconds(hideAfter);
    if (*secondsOpt) o.seconds = *parseSeconds(seconds);
    // A subcommand converts to true when it was used. At most one of the four is, because save
    // requires exactly one; without save, saveCommand keeps the value it came with.
    if (*exportCmd) o.saveCommand = Options::SaveCommand::Export;
    if (*importCmd) o.saveCommand = Options::SaveCommand::Import;
    if (*backupsCmd) o.saveCommand = Options::SaveCommand::Backups;
    if (*restoreCmd) o.saveCommand = Options::SaveCommand::Restore;
    return -1;
}
