#pragma once

#include <memory>
#include <string>

#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/views/INotice.h"

namespace tk::qel::core {

// Tells the user once about each storage fault: whenever one of the four
// fault texts (a room the session names that could not be opened, a room
// that could not be locked, a save that failed, the standalone application's
// settings that could not be written) becomes a new non-empty text,
// and at construction for each one already set, the notice shows it under
// its title. A fault that stays (the same text again) is not told twice; one
// that clears and comes back is. A fault that clears takes its notice down
// while it still shows, so a notice never tells of a fault that is over.
// A room.json changed outside QEL and kept aside (not a fault: the save went
// on) is told the same way under its own title, and so are the gestures of
// the room last opened whose stored sample cannot be read. Message thread
// only.
class StorageFaultNoticePresenter final : public IPresenter {
public:
    static constexpr const char* kNotOpenedTitle = "ROOM NOT OPENED";
    static constexpr const char* kNotLockedTitle = "ROOM NOT LOCKED";
    static constexpr const char* kNotSavedTitle = "ROOM NOT SAVED";
    static constexpr const char* kKeptAsideTitle = "ROOM CHANGED ON DISK";
    static constexpr const char* kSettingsNotSavedTitle = "SETTINGS NOT SAVED";
    static constexpr const char* kSampleTitle = "SAMPLE NOT READ";

    StorageFaultNoticePresenter(std::unique_ptr<INotice> notice, IValue<std::string>& openFault,
                                IValue<std::string>& lockFault, IValue<std::string>& saveFault,
                                IValue<std::string>& keptAside, IValue<std::string>& settingsFault,
                                IValue<std::string>& sampleFault);
    ~StorageFaultNoticePresenter() override;

    StorageFaultNoticePresenter(const StorageFaultNoticePresenter&) = delete;
    StorageFaultNoticePresenter& operator=(const StorageFaultNoticePresenter&) = delete;

private:
    // One fault text and its title.
    class Fault final : public IValue<std::string>::Listener {
    public:
        Fault(INotice& notice, IValue<std::string>& text, const char* title);
        ~Fault() override;
        Fault(const Fault&) = delete;
        Fault& operator=(const Fault&) = delete;
        void valueChanged(std::string text) override;

    private:
        INotice& notice_;
        IValue<std::string>& text_;
        const char* title_;
    };

    std::unique_ptr<INotice> notice_;
    Fault opened_;
    Fault locked_;
    Fault saved_;
    Fault keptAside_;
    Fault settings_;
    Fault sample_;
};

} // namespace tk::qel::core
