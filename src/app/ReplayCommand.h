#pragma once

// `starboat replay FILE [--verify]`: plays a replay (ReplayRecorder) headless from the same start: the
// same version, seed, start time, device, language and starting record, the recorded commands and floor
// changes at their frames. With --verify the state's hash is compared after every recorded command, at
// every checkpoint and at the end; the first that differs is named by its frame (status 1). A replay of
// another version is refused (status 2), as is a file that is no replay.
class ReplayCommand {
  public:
    // argv[0] is "replay".
    static int main(int argc, char** argv);
};
