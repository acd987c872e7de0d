/*
 * Calls one AppDataDirectoryAdapter operation per input with arbitrary names and checks that only
 * the room folders those names address have changed. A static Store fills the sandbox with two
 * rooms and some files around them and keeps a snapshot as the reference. Each input is decoded,
 * run, checked for the path it may have returned, and compared with the reference through a fresh
 * snapshot. The store is then reset and compared again, because the next input relies on the same
 * reference.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <system_error>

#include "fuzz/FuzzSandbox.h"
#include "fuzz/FuzzTargets.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"

namespace tk::qel::fuzz {
namespace {

namespace fs = std::filesystem;

// Two rooms, files beside and above the store, and a source file to copy.
constexpr const char* roomA = "0a6e4d2c-8b1f-4a3e-9c5d-7e6f5a4b3c2d";
constexpr const char* roomB = "1b7f5e3d-9c2a-4b4f-8d6e-8f7a6b5c4d3e";

// Files and folders are held apart, so a file replaced by a folder of the same name counts as a
// change.
struct Tree {
    std::map<std::string, std::string> files;
    std::set<std::string> folders;
    bool operator==(const Tree&) const = default;
};

// Every file (with its bytes) and folder below `top`, by relative path;
// symbolic links are listed, never followed.
Tree snapshot(const fs::path& top) {
    // A missing `top` ends the walk at once and gives an empty tree, which is how reset() notices
    // a deleted room.
    Tree tree;
    std::error_code error;
    for (fs::recursive_directory_iterator it(top, error), end; !error && it != end;
         it.increment(error)) {
        const std::string relative = it->path().lexically_relative(top).string();
        // is_directory() looks through a link, so the second test is what puts a link to a folder
        // among the files.
        if (it->is_directory(error) && !it->is_symlink(error))
            tree.folders.insert(relative);
        else
            tree.files[relative] = fileBytes(it->path());
    }
    return tree;
}

// Shared by the constructor and reset(), so that a rebuilt room has the same bytes as the
// reference.
void makeRoom(const fs::path& folder) {
    writeBytes(folder / "room.json", "{\"name\": \"Room\"}");
    writeBytes(folder / "samples" / "s.wav", "sample");
    writeBytes(folder / "dry" / "d.wav", "dry");
    writeBytes(folder / "binauralized" / "r.wav", "render");
}

struct Store {
    Store() {
        // Another target of the same process may have rooms of its own in
        // the store already: they belong to the pristine tree as well.
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(storeRoot(), ignored))
            kept.insert(entry.path().filename().string());
        // The listing above ran before these two were made, so they are added by name; otherwise
        // reset() would remove them.
        kept.insert(roomA);
        kept.insert(roomB);
        makeRoom(storeRoot() / roomA);
        makeRoom(storeRoot() / roomB);
        // These files lie beside the store, in another data folder and above the data folder,
        // where a name that climbs out with .. could reach them and the snapshot would show it.
        writeBytes(sandbox() / "data" / "Talvik" / "beside.txt", "beside the store");
        writeBytes(sandbox() / "data" / "secret" / "file.txt", "outside the store");
        writeBytes(sandbox() / "outside.txt", "outside the data folder");
        writeBytes(sandbox() / "tmp" / "source.wav", "source");
        // Taken after all the writes above; a file added later would count as a change made by the
        // first input.
        pristine = snapshot(sandbox());
        // Serves for room B as well, since makeRoom() fills both alike and the snapshot's paths
        // are relative to the room.
        pristineRoom = snapshot(storeRoot() / roomA);
    }

    // Back to the pristine tree after an input: every folder an input made
    // removed, rooms A and B rebuilt when the input changed them.
    void reset() {
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(storeRoot(), ignored))
            if (kept.count(entry.path().filename().string()) == 0)
                fs::remove_all(entry.path(), ignored);
        for (const char* room : {roomA, roomB}) {
            if (snapshot(storeRoot() / room) != pristineRoom) {
                // Cleared first, because makeRoom() only writes its own files and would leave
                // anything extra in place.
                fs::remove_all(storeRoot() / room, ignored);
                makeRoom(storeRoot() / room);
            }
        }
    }

    std::set<std::string> kept;
    Tree pristine;
    Tree pristineRoom;
};

bool isInside(const std::string& path, const fs::path& folder) {
    // The slash keeps out siblings with a longer name: /store/ab2/x is not inside /store/ab.
    const std::string prefix = folder.string() + "/";
    return path.compare(0, prefix.size(), prefix) == 0;
}

// What may change for names `first` and `second`: the store's folders of
// those names (when they are names at all) and nothing else.
bool onlyAddressedFoldersChanged(const Tree& before, const Tree& after, const std::string& first,
                                 const std::string& second) {
    // Relative to the sandbox, as the paths in both snapshots are.
    const std::string store = fs::path("data/Talvik/QEL").string();
    const auto addressed = [&](const std::string& relative) {
        for (const std::string* name : {&first, &second}) {
            // Such a name is no single folder of the store: it would mean the store itself, its
            // parent or a deeper path. It therefore permits no change at all.
            if (name->empty() || *name == "." || *name == ".." ||
                name->find('/') != std::string::npos)
                continue;
            const std::string folder = store + "/" + *name;
            // For the name ab this accepts the folder ab and ab/room.json below it, but not abc.
            if (relative == folder || relative.compare(0, folder.size() + 1, folder + "/") == 0)
                return true;
        }
        return false;
    };
    // Joined from both trees, since a deleted path is found only in `before` and a new one only in
    // `after`.
    std::set<std::string> paths;
    for (const auto& [path, bytes] : before.files)
        paths.insert(path);
    for (const auto& [path, bytes] : after.files)
        paths.insert(path);
    paths.insert(before.folders.begin(), before.folders.end());
    paths.insert(after.folders.begin(), after.folders.end());
    for (const std::string& path : paths) {
        const auto was = before.files.find(path);
        const auto is = after.files.find(path);
        // Unchanged means a file in neither tree, or in both with equal bytes. The first
        // comparison ensures that `is` can be dereferenced whenever `was` can.
        const bool fileSame = (was == before.files.end()) == (is == after.files.end()) &&
                              (was == before.files.end() || was->second == is->second);
        const bool folderSame = before.folders.count(path) == after.folders.count(path);
        if ((!fileSame || !folderSame) && !addressed(path))
            return false;
    }
    return true;
}

} // namespace

int roomFolderNames(const std::uint8_t* data, std::size_t size) {
    static Store store;
    if (size < 2)
        return 0;
    // Input: the operation, the length of the first name, the first name,
    // then the second name.
    const unsigned operation = data[0];
    // Limited to the bytes that remain: with a size of 6 and a length byte of 200, the first name
    // takes all 4 and the second is empty.
    const std::size_t firstLength = std::min<std::size_t>(data[1], size - 2);
    const std::string first(reinterpret_cast<const char*>(data + 2), firstLength);
    const std::string second(reinterpret_cast<const char*>(data + 2 + firstLength),
                             size - 2 - firstLength);
    const std::string source = (sandbox() / "tmp" / "source.wav").string();

    AppDataDirectoryAdapter directory;
    std::string path;
    std::string folder;
    // An operation byte of 18 gives 2, copySubdirectory. Kept inputs depend on this numbering, so
    // a new modulus or order would change what they run.
    switch (operation % 16) {
    case 0:
        directory.createSubdirectory(first);
        break;
    case 1:
        directory.deleteSubdirectory(first);
        break;
    case 2:
        directory.copySubdirectory(first, second);
        break;
    case 3:
        directory.writeFile(first, second, "text");
        break;
    case 4:
        directory.readFile(first, second);
        break;
    case 5:
        directory.copyFileAside(first, "room.json", second);
        break;
    case 6:
        directory.copySampleFile(first, source, second);
        break;
    case 7:
        directory.deleteSampleFile(first, second);
        break;
    // The three operations that hand out a path also set `folder`, and both are checked after the
    // switch.
    case 8:
        path = directory.getSampleFilePath(first, second);
        folder = "samples";
        break;
    case 9:
        path = directory.getDryFilePath(first, second);
        folder = "dry";
        break;
    case 10:
        directory.copyDryFile(first, source, second);
        break;
    case 11:
        directory.deleteDryFile(first, second);
        break;
    case 12:
        path = directory.getBinauralizedFilePath(first, second);
        folder = "binauralized";
        break;
    case 13:
        directory.deleteBinauralizedFile(first, second);
        break;
    case 14:
        directory.listBinauralizedFiles(first);
        break;
    // Only 15 arrives here. Case 5 lets the input fill the last argument of copyFileAside, this
    // one the middle argument.
    default:
        directory.copyFileAside(first, second, "copy");
        break;
    }

    if (!path.empty()) {
        check(isInside(path, storeRoot() / first / folder), "a path lies in the room's folder");
        // isInside() compares text only; this also rejects a path returned for a second name such
        // as a/b, whose last part is just b.
        check(fs::path(path).filename().string() == second, "a path names the file asked for");
    }
    // Only copySubdirectory addresses a second folder of the store.
    const Tree after = snapshot(sandbox());
    // For the other operations the second name is replaced by an empty one, which addresses
    // nothing: a file name that happens to equal room B's does not excuse a change to room B.
    check(onlyAddressedFoldersChanged(store.pristine, after, first,
                                      operation % 16 == 2 ? second : std::string()),
          "nothing outside the addressed room folder changed");
    store.reset();
    // Anything left over would otherwise be blamed on a later input.
    check(snapshot(sandbox()) == store.pristine, "the store is back to its start");
    return 0;
}

} // namespace tk::qel::fuzz
