#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/import/SourceSampleCache.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/presenters/inspector/ISourceWaveform.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

// The Source panel's waveform: every sample of the gesture's stored room
// sample, untrimmed, one array per channel, shared with the editor's other
// views of the sound through the sample cache, which reads it in the
// background: the view shows that it loads until the cache has it, and an
// empty list without a room, without a sound or when the stored file does not
// decode. [message thread] never decodes.
class SourceWaveformPresenter final : public IPresenter,
                                      public IValue<std::optional<std::string>>::Listener,
                                      public IValue<std::string>::Listener,
                                      public SourceSampleCache::Listener {
public:
    // Registers with the room identifier, the soundfile value and the cache,
    // and shows the waveform. The cache must outlive the presenter.
    SourceWaveformPresenter(std::unique_ptr<ISourceWaveform> view,
                            std::unique_ptr<IAppDataDirectory> appData, SourceSampleCache& samples,
                            IValue<std::optional<std::string>>& roomUuid,
                            IValue<std::string>& soundfile);

    SourceWaveformPresenter(const SourceWaveformPresenter&) = delete;
    SourceWaveformPresenter& operator=(const SourceWaveformPresenter&) = delete;

    void valueChanged(std::optional<std::string> roomUuid) override;
    void valueChanged(std::string soundfile) override;
    void sourceSampleChanged() override;

private:
    // Tells the view only what changed, or everything when forced.
    void update(bool force);

    std::unique_ptr<ISourceWaveform> view_;
    std::unique_ptr<IAppDataDirectory> appData_;
    SourceSampleCache& samples_;
    IValue<std::optional<std::string>>& roomUuid_;
    IValue<std::string>& soundfile_;
    // What the view shows, so that another gesture's decoding ending leaves it be.
    std::shared_ptr<const AudioClip> shown_;
    bool loadingShown_ = false;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
