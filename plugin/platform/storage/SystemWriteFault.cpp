/*
 * Sorts errno values into the write faults the core knows, joining those that mean the same to it.
 */
#include "plugin/platform/storage/SystemWriteFault.h"

#include <cerrno>

namespace tk::qel {

core::WriteFault writeFaultOfErrno(int error) {
    switch (error) {
    case 0:
        return core::WriteFault::None;
    case ENOSPC:
        return core::WriteFault::DiskFull;
    case EDQUOT:
        return core::WriteFault::QuotaExceeded;
    case EFBIG:
        return core::WriteFault::FileTooLarge;
    case EROFS:
        return core::WriteFault::ReadOnlyDisk;
    case EACCES:
    case EPERM:
        return core::WriteFault::NotPermitted;
    // ENOTDIR means some part of the path is not a folder, so the target's folder is missing just
    // the same.
    case ENOENT:
    case ENOTDIR:
        return core::WriteFault::FolderMissing;
    case EIO:
        return core::WriteFault::DiskError;
    default:
        return core::WriteFault::Unknown;
    }
}

} // namespace tk::qel
