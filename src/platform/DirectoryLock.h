#pragma once
#include <string>

// An exclusive hold on a directory for one process: a lock file in it with an OS lock (flock) on an open
// descriptor. The kernel drops the lock when the descriptor closes, however the process ends, so a crash
// never leaves a stale lock behind; the file itself may stay and means nothing on its own.
class DirectoryLock {
  public:
    enum class Result { Held, Busy, Failed };
    static constexpr const char* kFileName = "starboat.lock";

    DirectoryLock() = default;
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    // Takes the lock of `dir` without waiting. Busy when another holder has it; Failed with the reason in
    // `why` when the lock file cannot be made or locked.
    Result acquire(const std::string& dir, std::string& why);
    void release();
    bool held() const { return fd_ >= 0; }
    // Whether the lock is held and its file is still the one at the lock's path: false with the reason
    // when the file or the whole directory was deleted or replaced, which lets another game take the
    // directory beside this one.
    bool stillHeld(std::string& why) const;

  private:
    int fd_ = -1;
    std::string path_;
};
