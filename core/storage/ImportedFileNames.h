#pragma once

#include <string>

namespace tk::qel::core {

// The names an import gives the files it puts into a room, and nothing else
// has: a room's stored sample is a fresh identifier (core/storage/Uuid.h)
// followed by the extension of the file it came from, and a dry file is the
// 16 lower-case hexadecimal digits of its hash and ".wav"
// (core/storage/FileNameGenerator.h). What removes an import's files on its
// own (the record of unsaved imports) takes only names of these forms, so a
// file the user named is never among them. [any thread]

// Whether a sound file with this extension (".wav", ".aif" or ".aiff",
// compared case-blind) can be a gesture's sound.
bool isImportableExtension(const std::string& extension);
// A new stored sample name: a fresh identifier and `extension` as written.
std::string makeStoredSampleName(const std::string& extension);
// Whether `name` has the form makeStoredSampleName gives.
bool isStoredSampleName(const std::string& name);
// Whether `name` has the form of a dry file's name.
bool isDryFileName(const std::string& name);

} // namespace tk::qel::core
