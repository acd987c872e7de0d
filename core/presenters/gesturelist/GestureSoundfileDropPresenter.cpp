#include "core/presenters/gesturelist/GestureSoundfileDropPresenter.h"

#include <cstddef>
#include <filesystem>
#include <utility>

#include "core/import/ISoundfileImporter.h"
#include "core/model/Room.h"
#include "core/platform/IAudioDecoder.h"
#include "core/views/INotice.h"
#include "core/views/RoomInUseNotice.h"

namespace tk::qel::core {

GestureSoundfileDropPresenter::GestureSoundfileDropPresenter(
    IGestureTable& table, std::unique_ptr<INotice> notice,
    std::unique_ptr<ISoundfileImporter> importer, Room& room, const IValue<bool>& roomInUse)
    : table_(table)
    , notice_(std::move(notice))
    , importer_(std::move(importer))
    , room_(room)
    , roomInUse_(roomInUse) {
    subscriptions_.add(table_, this);
}

void GestureSoundfileDropPresenter::gestureSoundfileDropped(int row, const std::string& path,
                                                            float sampleRate, int channelCount) {
    if (row < 0 || static_cast<std::size_t>(row) >= room_.getNumGesture())
        return;
    // The importer refuses too; the user is told the real reason.
    if (roomInUse_.get()) {
        tellRoomInUse(*notice_, "no sound can be loaded into it");
        return;
    }
    if (importer_->import(room_.getGesture(static_cast<std::size_t>(row)), path, sampleRate,
                          channelCount))
        return;
    // The longest sound named in the notice is the one every reader takes.
    static_assert(kMaxSoundFrames == 2147483647);
    const std::string fileName = std::filesystem::path(path).filename().string();
    notice_->notify(
        "Unsupported soundfile",
        fileName +
            " could not be loaded.\nUse a mono or stereo .wav or .aiff file at 44.1, 48 or 96 kHz, "
            "no longer than 2,147,483,647 frames (6 h 12 min at 96 kHz).",
        "OK");
}

// Selection and edits are answered by the selection and edit presenters.

} // namespace tk::qel::core
