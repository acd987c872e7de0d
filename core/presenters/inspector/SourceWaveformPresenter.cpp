/*
 * Sends every event, whether from the room, the soundfile or the cache, through update(), which
 * builds the file path, requests its clip and tells the view to show loading, a waveform or
 * nothing. shown_ and loadingShown_ record what the view was last told, so an event that changes
 * nothing for it is dropped.
 */
#include "core/presenters/inspector/SourceWaveformPresenter.h"

#include <utility>

namespace tk::qel::core {

SourceWaveformPresenter::SourceWaveformPresenter(std::unique_ptr<ISourceWaveform> view,
                                                 std::unique_ptr<IAppDataDirectory> appData,
                                                 SourceSampleCache& samples,
                                                 IValue<std::optional<std::string>>& roomUuid,
                                                 IValue<std::string>& soundfile)
    : view_(std::move(view))
    , appData_(std::move(appData))
    , samples_(samples)
    , roomUuid_(roomUuid)
    , soundfile_(soundfile) {
    subscriptions_.add(roomUuid_, this);
    subscriptions_.add(soundfile_, this);
    subscriptions_.add(samples_, static_cast<SourceSampleCache::Listener*>(this));
    // Forced because the initial fields look like an empty view already shown; without it a first
    // result of no clip would never reach the view.
    update(true);
}

void SourceWaveformPresenter::valueChanged(std::optional<std::string>) {
    update(false);
}

void SourceWaveformPresenter::valueChanged(std::string) {
    update(false);
}

void SourceWaveformPresenter::sourceSampleChanged() {
    update(false);
}

void SourceWaveformPresenter::update(bool force) {
    const auto uuid = roomUuid_.get();
    const std::string soundfile = soundfile_.get();
    std::string path;
    if (uuid && !soundfile.empty())
        path = appData_->getSampleFilePath(*uuid, soundfile);
    std::shared_ptr<const AudioClip> clip = path.empty() ? nullptr : samples_.request(path);
    // A missing clip alone is ambiguous: it may still be loading or there may be nothing to show,
    // and the status tells the two apart.
    if (clip == nullptr && samples_.status(path) == SourceSampleCache::Status::loading) {
        if (force || !loadingShown_) {
            shown_.reset();
            loadingShown_ = true;
            view_->showLoading();
        }
        return;
    }
    // loadingShown_ has to be tested too: after loading, shown_ is null, so a failed decode would
    // compare equal and leave the view showing that it loads.
    if (!force && clip == shown_ && !loadingShown_)
        return;
    loadingShown_ = false;
    shown_ = clip;
    if (clip == nullptr)
        view_->setWaveformData(nullptr);
    else // shares the clip's samples: the channels live as long as the clip
        view_->setWaveformData(
            std::shared_ptr<const ISourceWaveform::Channels>(clip, &clip->getChannels()));
}

} // namespace tk::qel::core
