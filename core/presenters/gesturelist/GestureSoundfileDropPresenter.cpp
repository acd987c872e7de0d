/*
 * Takes a drop through three tests in turn (row, room in use, refusal from the view) and hands
 * what passes to the importer, whose callback reports a failure later. All outcomes that are told
 * go through the one notice. The room identifier is watched alongside, so that a message about a
 * file does not stay up over another room.
 */
#include "core/presenters/gesturelist/GestureSoundfileDropPresenter.h"

#include <cstddef>
#include <utility>

#include "core/import/ISoundfileImporter.h"
#include "core/import/ImportRefusals.h"
#include "core/model/room/Room.h"
#include "core/views/INotice.h"
#include "core/views/RoomInUseNotice.h"
#include "core/views/SoundfileRefusedNotice.h"

namespace tk::qel::core {

GestureSoundfileDropPresenter::GestureSoundfileDropPresenter(
    IGestureTable& table, std::unique_ptr<INotice> notice,
    std::unique_ptr<ISoundfileImporter> importer, Room& room, const IValue<bool>& roomInUse)
    : table_(table)
    , notice_(std::move(notice))
    , importer_(std::move(importer))
    , room_(room)
    , roomInUse_(roomInUse)
    , shownRoom_(room.getUuidValue().get()) {
    subscriptions_.add<IGestureTable::Listener>(table_, this);
    subscriptions_.add<IValue<std::optional<std::string>>::Listener>(room_.getUuidValue(), this);
}

// A notification that repeats the remembered identifier leaves the notice up. Otherwise both
// soundfile titles are withdrawn, while the room-in-use message is not touched here.
void GestureSoundfileDropPresenter::valueChanged(std::optional<std::string> uuid) {
    if (uuid == shownRoom_)
        return;
    shownRoom_ = std::move(uuid);
    notice_->withdraw(kSoundfileRefusedTitle);
    notice_->withdraw(kSoundfileNotLoadedTitle);
}

void GestureSoundfileDropPresenter::gestureSoundfileDropped(int row, const std::string& path,
                                                            float sampleRate, int channelCount,
                                                            const std::string& refusal) {
    // With three gestures, rows 0 to 2 go on; the test keeps the getGesture call below within the
    // list.
    if (row < 0 || static_cast<std::size_t>(row) >= room_.getNumGesture())
        return;
    // The importer refuses too; the user is told the real reason.
    if (roomInUse_.get()) {
        tellRoomInUse(*notice_, "no sound can be loaded into it");
        return;
    }
    // Reached only when the room is free, so an unreadable file dropped on a room in use gets the
    // room-in-use message alone.
    if (!refusal.empty()) {
        tellSoundfileRefused(*notice_, path, refusal);
        return;
    }
    // The importer, which goes before the notice, never calls back once it
    // is gone.
    INotice& notice = *notice_;
    // The callback may run after this method has returned, so it holds its own copy of the path
    // rather than the caller's reference.
    importer_->importInBackground(room_.getGesture(static_cast<std::size_t>(row)), path, sampleRate,
                                  channelCount, [&notice, path](const std::string& cause) {
                                      // The file is named unsupported only when it is
                                      // the cause.
                                      if (cause.empty())
                                          return;
                                      if (isRefusalOfFile(cause))
                                          tellSoundfileRefused(notice, path, cause);
                                      else
                                          tellSoundfileNotLoaded(notice, path, cause);
                                  });
}

// Selection and edits are answered by the selection and edit presenters.

} // namespace tk::qel::core
