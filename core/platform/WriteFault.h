#pragma once

#include <cstdint>

namespace tk::qel::core {

// Why a file could not be written, as the system reported it.
enum class WriteFault : std::int32_t {
    None = 0,      // the write succeeded
    DiskFull,      // no space is left on the disk
    QuotaExceeded, // the user's disk quota is used up
    FileTooLarge,  // the file would be larger than the system lets this process write
    ReadOnlyFile,  // the file itself is marked read-only
    ReadOnlyDisk,  // the disk (its file system) is mounted read-only
    NotPermitted,  // the file or its folder may not be written by this user
    FolderMissing, // the folder the file belongs in is gone
    DiskError,     // the disk reported an input or output error
    NotEncoded,    // the content could not be put into the file's format
    Unknown,       // any other failure
};

} // namespace tk::qel::core
