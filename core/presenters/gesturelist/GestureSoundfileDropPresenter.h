#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/import/ISoundfileImporter.h"
#include "core/presenters/gesturelist/IGestureTable.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/INotice.h"

namespace tk::qel::core {

class Room;

// Imports a sound file dropped on (or loaded into) a gesture card into that
// gesture, and shows one notice when the file is refused: by the view that
// read it or by the importer, with the cause either gives; the file is called
// unsupported, with the files a gesture takes, only when the cause is the
// file's own (core/import/ImportRefusals.h). While another
// instance holds the room (`roomInUse`, the editor state's flag) nothing is
// imported and the notice says so instead. A drop on a row outside the
// room's list is ignored. On success the model carries the
// change to the table. [message thread] the importer reads and writes
// the files off it where it can, and a refusal it finds on the way is told
// when the import ends; an import its room or gesture overtook says
// nothing. A refusal still showing when another room opens (or none) is
// taken down: it spoke of a room that is gone.
class GestureSoundfileDropPresenter final : public IPresenter,
                                            public IGestureTable::Listener,
                                            public IValue<std::optional<std::string>>::Listener {
public:
    // Registers with the table and the room's identifier.
    GestureSoundfileDropPresenter(IGestureTable& table, std::unique_ptr<INotice> notice,
                                  std::unique_ptr<ISoundfileImporter> importer, Room& room,
                                  const IValue<bool>& roomInUse);

    GestureSoundfileDropPresenter(const GestureSoundfileDropPresenter&) = delete;
    GestureSoundfileDropPresenter& operator=(const GestureSoundfileDropPresenter&) = delete;

    void gestureSoundfileDropped(int row, const std::string& path, float sampleRate,
                                 int channelCount, const std::string& refusal) override;
    void valueChanged(std::optional<std::string> uuid) override;

private:
    IGestureTable& table_;
    std::unique_ptr<INotice> notice_;
    std::unique_ptr<ISoundfileImporter> importer_;
    Room& room_;
    const IValue<bool>& roomInUse_;
    std::optional<std::string> shownRoom_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
