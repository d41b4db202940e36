#pragma once

// The signals that ask a running game to end: SIGTERM (the system, `kill`, a service manager), SIGINT
// (Ctrl-C) and SIGHUP (the terminal or the desktop session closing). Caught, they only raise a flag that
// the game's loop reads once a frame, so the run ends through its normal quit, final save included,
// instead of dying on the spot with the progress since a failing store in memory. A signal the program
// was started with ignored (`nohup`, a background job) stays ignored. Repeats of a caught signal change
// nothing: the quit already under way is short.
class QuitSignals {
  public:
    // Catches the three signals (where they are not ignored). Before SDL starts, so SDL keeps its own
    // handlers away and the window ends on these signals the same way.
    static void install();
    // Back to the defaults for the signals install() caught.
    static void uninstall();
    // Whether a quit signal has arrived since install().
    static bool requested();
    // The first signal that arrived, 0 when none.
    static int received();
    // "SIGTERM", "SIGINT", "SIGHUP" (or "signal N").
    static const char* name(int signal);
};
