/*
 * Puts errno values into words and asks the file system whether room is left. Numbers without a
 * phrase of their own fall back to the system's text.
 */
#include "platform/FileErrors.h"

#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

bool FileErrors::isNoSpace(int err) {
    return err == ENOSPC || err == EDQUOT || err == EFBIG;
}

std::string FileErrors::describe(int err) {
    switch (err) {
        case ENOSPC:
            return "the disk is full";
        case EDQUOT:
            return "the disk quota is used up";
        case EFBIG:
            return "the file is larger than the system allows";
        case EROFS:
            return "the file system is read-only";
        case EACCES:
        case EPERM:
            return "permission denied";
        default:
            return std::strerror(err);
    }
}

bool FileErrors::noSpaceAt(const std::string& path) {
    struct statvfs st {};
    // f_bavail leaves out blocks reserved for the superuser, so zero can come before the disk is
    // entirely full.
    if (::statvfs(path.c_str(), &st) == 0) return st.f_bavail == 0;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, so the current directory is asked. If that query fails
    // too, the answer is false.
    if (::statvfs(folder.empty() ? "." : folder.c_str(), &st) != 0) return false;
    return st.f_bavail == 0;
}
