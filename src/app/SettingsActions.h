#pragma once
#include <functional>
#include <string>

class MoreSettingsPanel;
class Renderer;

// What the second settings page asks of the program: the window's fullscreen switch, the data folder in
// the desktop's file manager (xdg-open, looked for on PATH when asked, so the game runs without it), the
// save's export and import through the command line's code (SaveCommands), the version, and quitting.
// Export writes save-export-yyyyMMdd-HHmmss.json into the data folder; import reads
// MoreSettingsPanel::kImportFile there, binds it to this device, stores it (the replaced record kept as
// `save import` keeps it), hands the running game's record over so nothing writes it over the new one,
// and quits: the next start plays the imported save.
class SettingsActions {
  public:
    // `renderer` may be null (a headless run: no window to make fullscreen); `quit` ends the run the
    // normal way, with its final save.
    static void wire(MoreSettingsPanel& page, Renderer* renderer, std::function<void()> quit);

    // The export's file for a moment, in `dir`: a name no file there has yet.
    static std::string exportPath(const std::string& dir);
    // Starts `program` with one argument, not waiting for it; false with the reason when it is not on
    // PATH or cannot start.
    // The stored UI scale onto the interface's texts.
    static void applyUiScale();
    static bool launch(const std::string& program, const std::string& argument, std::string& why);
};
