#include "app/App.h"

#include <cstdio>

#include "app/CommandLine.h"
#include "app/DisplayCheck.h"
#include "app/HeadlessRunner.h"
#include "app/Runtime.h"
#include "app/SaveCommands.h"
#include "app/WindowIcon.h"
#include "app/WindowRunner.h"
#include "platform/Log.h"

int App::run(int argc, char** argv) {
    Options o;
    if (const int status = CommandLine::parse(argc, argv, o); status >= 0) return status;

    if (!o.writeIcon.empty()) {
        std::string why;
        if (WindowIcon::write(o.writeIcon, o.iconSize, why)) return 0;
        std::fprintf(stderr, "starboat: %s\n", why.c_str());
        return 1;
    }
    Runtime runtime;
    std::string error;
    // Listing the widgets needs no window.
    if (o.listWidgets) o.headless = true;
    // A window nobody can see is refused before anything is opened or written.
    if (!o.headless && o.saveCommand == Options::SaveCommand::None) {
        if (const std::string why = DisplayCheck::before(DisplayCheck::processEnv()); !why.empty()) {
            std::fprintf(stderr, "starboat: %s\n", why.c_str());
            return kNoDisplayStatus;
        }
    }
    if (!runtime.start(o, o.headless, error)) {
        std::fprintf(stderr, "starboat: %s\n", error.c_str());
        // A game started from a desktop has no terminal to read: the window says it before it closes.
        if (!o.headless && o.saveCommand == Options::SaveCommand::None) WindowRunner::showMessage(error);
        return 1;
    }
    switch (o.saveCommand) {
        case Options::SaveCommand::Export:
            return SaveCommands::exportRecord();
        case Options::SaveCommand::Import:
            return SaveCommands::importRecord(o, runtime);
        case Options::SaveCommand::Backups:
            return SaveCommands::listBackups();
        case Options::SaveCommand::Restore:
            return SaveCommands::restoreBackup(o, runtime);
        case Options::SaveCommand::None:
            break;
    }
    if (o.headless) return HeadlessRunner::run(o, runtime);
    return WindowRunner::run(o, runtime);
}
