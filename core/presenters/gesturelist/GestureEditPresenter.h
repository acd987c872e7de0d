#pragma once

#include <memory>
#include <string>

#include "core/platform/IAppDataDirectory.h"
#include "core/presenters/gesturelist/IGestureTable.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

class Gesture;
class IModelFactory;
class IFileNameGenerator;
class IGestureKeyFinder;
class Room;

// Applies the name, key and colour edits made on a gesture card. A refused
// edit changes nothing and reports nothing (the card shows the stored name
// again by itself):
// - a name must have 1 to 20 bytes of UTF-8; it is stored as typed;
// - a key must lie in 0..127, be used by no other gesture and differ from
//   the current one; a gesture with a sound in an open room copies its dry
//   file to the new key's name first, and keeps its key when that copy fails
//   or while another instance holds the room (`roomInUse`, the editor
//   state's flag); the old file is left for the room saver, which deletes it
//   once a room.json naming the new key is on disk;
// - a colour is stored as given.
// Rows outside the room's list are ignored. [message thread]
class GestureEditPresenter final : public IPresenter, public IGestureTable::Listener {
public:
    // Makes the key finder and the file-name generator and registers with the
    // table.
    GestureEditPresenter(IGestureTable& table, std::unique_ptr<IAppDataDirectory> appData,
                         Room& room, const IValue<bool>& roomInUse, const IModelFactory& factory);
    // Defined where the owned services are complete types.
    ~GestureEditPresenter() override;

    GestureEditPresenter(const GestureEditPresenter&) = delete;
    GestureEditPresenter& operator=(const GestureEditPresenter&) = delete;

    void gestureNameEdited(int row, const std::string& name) override;
    void gestureKeyEdited(int row, int key) override;
    void gestureColorEdited(int row, const std::string& color) override;

    // The longest name accepted, in bytes of UTF-8.
    static constexpr std::size_t kMaxNameBytes = 20;

private:
    bool isRow(int row) const;
    bool moveDryFile(const Gesture& gesture, int newKey);

    IGestureTable& table_;
    std::unique_ptr<IAppDataDirectory> appData_;
    std::unique_ptr<IGestureKeyFinder> keyFinder_;
    std::unique_ptr<IFileNameGenerator> fileNames_;
    Room& room_;
    const IValue<bool>& roomInUse_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
