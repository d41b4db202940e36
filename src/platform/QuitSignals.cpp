/*
 * Turns quit signals into a flag that the program polls. install() clears the flag and hooks the
 * signals that are not ignored, the handler stores a signal number, and uninstall() gives back the
 * default action to those marked in g_caught.
 */
#include "platform/QuitSignals.h"

#include <signal.h>

#include <csignal>

namespace {
volatile std::sig_atomic_t g_received = 0;
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
bool g_caught[3] = {false, false, false};

extern "C" void onQuitSignal(int signal) {
    // Only the first signal is kept: SIGINT followed by SIGTERM still reads as SIGINT.
    if (g_received == 0) g_received = signal;
}
}  // namespace

void QuitSignals::install() {
    g_received = 0;
    for (int i = 0; i < 3; ++i) {
        struct sigaction old {};
        // A null new action makes this a query, so an ignored signal is left untouched.
        if (sigaction(kSignals[i], nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
        struct sigaction act {};
        act.sa_handler = onQuitSignal;
        sigemptyset(&act.sa_mask);
        // Interrupted system calls go on: the loop notices the flag at the end of its frame.
        act.sa_flags = SA_RESTART;
        g_caught[i] = sigaction(kSignals[i], &act, nullptr) == 0;
    }
}

// g_received keeps its value, so requested() and received() still answer afterwards.
void QuitSignals::uninstall() {
    for (int i = 0; i < 3; ++i) {
        if (!g_caught[i]) continue;
        struct sigaction act {};
        act.sa_handler = SIG_DFL;
        sigemptyset(&act.sa_mask);
        sigaction(kSignals[i], &act, nullptr);
        g_caught[i] = false;
    }
}

bool QuitSignals::requested() {
    return g_received != 0;
}

int QuitSignals::received() {
    return g_received;
}

const char* QuitSignals::name(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}
