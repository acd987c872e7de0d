/*
 * Words a failed write as a clause that fits into a longer sentence, without a full stop. Some
 * causes name the file and others speak of the disk or quota, because there the file is not what
 * the user has to deal with.
 */
#include "core/storage/WriteFaultDescription.h"

namespace tk::qel::core {

std::string describeWriteFault(WriteFault fault, const std::string& file) {
    switch (fault) {
    case WriteFault::DiskFull:
        return "the disk is full";
    case WriteFault::QuotaExceeded:
        return "your disk quota is used up";
    case WriteFault::FileTooLarge:
        return file + " would be larger than the system lets QEL write";
    case WriteFault::ReadOnlyFile:
        return file + " is read-only";
    case WriteFault::ReadOnlyDisk:
        return "the disk holding the room is mounted read-only";
    case WriteFault::NotPermitted:
        return "QEL is not allowed to write " + file + " or its folder";
    case WriteFault::FolderMissing:
        return "the folder of " + file + " is gone";
    case WriteFault::DiskError:
        return "the disk reported an error";
    case WriteFault::NotEncoded:
        return file + " could not be encoded";
    // Neither value names a cause, so both get the general text after the switch.
    case WriteFault::None:
    case WriteFault::Unknown:
        break;
    }
    return "the system refused to write " + file;
}

} // namespace tk::qel::core
