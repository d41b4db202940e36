#include "app/App.h"

#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/DisplayCheck.h"
#include "app/HeadlessRunner.h"
#include "app/InputFile.h"
#include "app/ReplayCommand.h"
#include "app/ReportCommand.h"
#include "app/Runtime.h"
#include "app/SaveCommands.h"
#include "app/WindowIcon.h"
#include "app/WindowRunner.h"
#include "platform/Log.h"
#include "platform/QuitSignals.h"
#include "platform/StandardOutput.h"
#include "platform/Trace.h"

namespace {
// A run that did its work but lost some of its output ends with status 1; a failure it already had
// (a script command, an unsaved record) keeps its own status.
int withOutputFailure(int status) {
    return status == 0 ? 1 : status;
}

int runParsed(Options& o) {
    if (!o.writeIcon.empty()) {
        std::string why;
        if (WindowIcon::write(o.writeIcon, o.iconSize, why)) return 0;
        std::fprintf(stderr, "starboat: --write-icon: %s\n", why.c_str());
        return 1;
    }
    // The script is read before anything starts, so one that cannot be read changes nothing; it is
    // refused the way an unreadable import is, with status 1.
    std::string script;
    if (!o.scriptFile.empty() && o.saveCommand == Options::SaveCommand::None) {
        std::string why;
        if (!InputFile::read(o.scriptFile, Options::kMaxScriptBytes, script, why)) {
            std::fprintf(stderr, "starboat: cannot run the script: %s\n", why.c_str());
            return 1;
        }
    }
    const bool game = o.saveCommand == Options::SaveCommand::None;
    // A game ends on SIGTERM, SIGINT and SIGHUP through its quit; caught before SDL starts so the window
    // ends the same way.
    if (game) QuitSignals::install();
    Runtime runtime;
    std::string error;
    // Listing the widgets needs no window.
    if (o.listWidgets) o.headless = true;
    // A window nobody can see is refused before anything is opened or written.
    if (!o.headless && o.saveCommand == Options::SaveCommand::None) {
        if (const std::string why = DisplayCheck::before(DisplayCheck::processEnv()); !why.empty()) {
            std::fprintf(stderr, "starboat: %s\n", why.c_str());
            return App::kNoDisplayStatus;
        }
    }
    if (!runtime.start(o, o.headless, error)) {
        std::fprintf(stderr, "starboat: %s\n", error.c_str());
        // A game started from a desktop has no terminal to read: the window says it before it closes.
        if (!o.headless && game) WindowRunner::showMessage(error);
        return 1;
    }
    int status = 0;
    switch (o.saveCommand) {
        case Options::SaveCommand::Export:
            status = SaveCommands::exportRecord();
            break;
        case Options::SaveCommand::Import:
            status = SaveCommands::importRecord(o, runtime);
            break;
        case Options::SaveCommand::Backups:
            status = SaveCommands::listBackups();
            break;
        case Options::SaveCommand::Restore:
            status = SaveCommands::restoreBackup(o, runtime);
            break;
        case Options::SaveCommand::None:
            status =
                o.headless ? HeadlessRunner::run(o, runtime, script) : WindowRunner::run(o, runtime, script);
            break;
    }
    std::string why;
    if (!Trace::close(&why)) {
        std::fprintf(stderr, "starboat: %s\n", why.c_str());
        status = withOutputFailure(status);
    }
    return status;
}
}  // namespace

int App::run(int argc, char** argv) {
    StandardOutput::begin();
    // `starboat report ...` has options of its own.
    if (argc > 1 && (std::string(argv[1]) == "report" || std::string(argv[1]) == "replay")) {
        const int status = std::string(argv[1]) == "report" ? ReportCommand::main(argc - 1, argv + 1)
                                                            : ReplayCommand::main(argc - 1, argv + 1);
        std::string why;
        if (!StandardOutput::finish(why)) std::fprintf(stderr, "starboat: %s\n", why.c_str());
        return status;
    }
    Options o;
    int status = CommandLine::parse(argc, argv, o);
    if (status < 0) status = runParsed(o);
    // Whatever went to standard output must have arrived: a full disk or /dev/full is a failure here.
    std::string why;
    if (!StandardOutput::finish(why)) {
        std::fprintf(stderr, "starboat: %s\n", why.c_str());
        status = withOutputFailure(status);
    }
    QuitSignals::uninstall();
    return status;
}
