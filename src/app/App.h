#pragma once

// The program: parses the command line and runs the game in a window, headless, or a save command.
class App {
  public:
    static int run(int argc, char** argv);
    // The window was asked for but there is no display to show it on (see DisplayCheck).
    static constexpr int kNoDisplayStatus = 1;
};
