/*
 * Maps each write failure kind to a short lower-case phrase without a full stop, so that a caller
 * can set it into a longer message, as MemoryKeyValueStore::setString does.
 */
#include "platform/KeyValueStore.h"

const char* KeyValueStore::describe(WriteFailure f) {
    switch (f) {
        case WriteFailure::None:
            return "no failure";
        case WriteFailure::DiskFull:
            return "the disk is full";
        case WriteFailure::Busy:
            return "the store is locked by another program";
        case WriteFailure::ReadOnly:
            return "the store is read-only";
        case WriteFailure::Rejected:
            return "the store rejected the write";
        case WriteFailure::TooBig:
            return "the record is too large for the store";
        case WriteFailure::Io:
            return "the disk could not be written";
        case WriteFailure::Moved:
            return "the store file was removed or replaced";
        case WriteFailure::Other:
            break;
    }
    // Other lands here, and so would a value outside the enumeration, so the result is never null.
    return "the store could not be written";
}
