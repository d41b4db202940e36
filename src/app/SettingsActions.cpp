/*
 * Fills the callbacks of the settings page with actions on the running program. wire() runs once
 * per page and hands it lambdas, which do their work when the page calls them. Launching,
 * exporting and importing return a bool and put their text, a reason or a path, into the string
 * the caller passes. Both save actions store the game in memory first, then go through
 * SaveCommands, so a file and the running game agree at that moment. An import ends in quitting,
 * since the running game still holds the old record.
 */
#include "app/SettingsActions.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/InputFile.h"
#include "app/Options.h"
#include "app/SaveCommands.h"
#include "core/DataManager.h"
#include "core/PlayerSettings.h"
#include "core/panels/MoreSettingsPanel.h"
#include "platform/Clock.h"
#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/ui/UiPainter.h"

namespace {
// The program's full path on PATH, or "".
std::string onPath(const std::string& program) {
    // getenv returns null when PATH is not set, and a string stream cannot be built from null; the
    // empty string gives no directories and so "".
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty entry, as in "/usr/bin::/bin", is skipped; otherwise it would turn into "/" +
        // program, a lookup in the root directory.
        if (dir.empty()) continue;
        const std::string full = dir + "/" + program;
        if (::access(full.c_str(), X_OK) == 0) return full;
    }
    return "";
}
}  // namespace

// True means that the program was found and the first fork worked. A failure of the second fork or
// of execl happens in another process and is not reported here.
bool SettingsActions::launch(const std::string& program, const std::string& argument, std::string& why) {
    const std::string full = onPath(program);
    if (full.empty()) {
        why = program + " is not installed";
        return false;
    }
    // Twice forked, so the file manager is nobody's child here and leaves no zombie behind.
    const pid_t child = ::fork();
    if (child < 0) {
        why = "cannot start " + program;
        return false;
    }
    if (child == 0) {
        // The grandchild becomes the program. Both processes leave through _exit, so neither runs
        // the game's exit handlers or flushes its copied output buffers a second time.
        if (::fork() == 0) {
            ::execl(full.c_str(), full.c_str(), argument.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::_exit(0);
    }
    // This wait is short: the direct child exits right after its own fork, whatever the program
    // does later.
    int status = 0;
    ::waitpid(child, &status, 0);
    return true;
}

// Two exports in the same second get different names: at 03:04:05 on 2 January 2030 the first is
// save-export-20300102-030405.json and the next save-export-20300102-030405-2.json.
std::string SettingsActions::exportPath(const std::string& dir) {
    const DateTime t = Host::clock().localNow();
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    const std::string base = dir + "/save-export-" + stamp;
    std::string path = base + ".json";
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(path, ec) || ec; ++n) path = base + "-" + std::to_string(n) + ".json";
    return path;
}

void SettingsActions::wire(MoreSettingsPanel& page, Renderer* renderer, std::function<void()> quit) {
    page.version = SB_VERSION;
    page.dataFolder = Host::device().dataDir;
    MoreSettingsPanel::Actions& a = page.actions;
    // Without a window both fullscreen callbacks stay as the page had them. The lambdas keep the
    // bare pointer, so the renderer must outlive the page's use of them.
    if (renderer && renderer->isWindow()) {
        a.fullscreen = [renderer] { return renderer->fullscreen(); };
        a.toggleFullscreen = [renderer] { renderer->toggleFullscreen(); };
    }
    a.openDataFolder = [](std::string& why) {
        const bool ok = launch("xdg-open", Host::device().dataDir, why);
        if (!ok) Log::error("settings: cannot open the data folder: " + why);
        return ok;
    };
    // `result` has two meanings: the path written on true, the reason on false.
    a.exportSave = [](std::string& result) {
        // The record as it is now: what is in memory is stored first.
        if (DataManager* dm = DataManager::instance) dm->saveData();
        const std::string path = exportPath(Host::device().dataDir);
        std::string why;
        if (!SaveCommands::exportTo(path, why)) {
            result = why;
            Log::error("settings: save export: " + why);
            return false;
        }
        Log::notice("settings: save exported to " + path);
        result = path;
        return true;
    };
    // Captures its own copy of `quit`, which is why this assignment must stay ahead of the
    // std::move(quit) below; after the move the parameter can no longer be relied on.
    a.importSave = [quit](std::string& why) {
        const std::string path = Host::device().dataDir + "/" + MoreSettingsPanel::kImportFile;
        std::string text;
        // Reading comes before anything is stored, so a missing or oversized file ends the import
        // with the game and its record untouched.
        if (!InputFile::read(path, Options::kMaxRecordBytes, text, why)) return false;
        DataManager* dm = DataManager::instance;
        // The game so far is stored first, so the record the import replaces (and keeps) is the latest.
        if (dm) dm->saveData();
        if (!SaveCommands::importText(text, MoreSettingsPanel::kImportFile, true, why)) {
            // The page shows `why`, so a refusal that came without a reason gets a general one.
            if (why.empty()) why = "the record could not be stored";
            Log::error("settings: save import: " + why);
            return false;
        }
        Log::notice("settings: save imported from " + path + "; the game ends so the next start plays it");
        // This must come before quit(), because the normal end of a run makes a final save.
        if (dm) dm->handOver();
        if (quit) quit();
        return true;
    };
    a.quit = std::move(quit);
    a.uiScaleChanged = [] { applyUiScale(); };
    applyUiScale();
}

// The stored scale is a percentage: 125 becomes a factor of 1.25. Without an installed host there
// is no store to read, and the text scale stays as it is.
void SettingsActions::applyUiScale() {
    if (Host::installed())
        UiPainter::setTextScale(static_cast<float>(PlayerSettings::uiScale(Host::store())) / 100.0f);
}
