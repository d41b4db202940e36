#include "platform/FileErrors.h"

#include <cerrno>
#include <cstring>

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
