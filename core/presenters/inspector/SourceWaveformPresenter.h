#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/platform/IAppDataDirectory.h"
#include "core/platform/IAudioDecoder.h"
#include "core/presenters/inspector/ISourceWaveform.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

// The Source panel's waveform: every sample of the gesture's stored room
// sample, untrimmed, one array per channel, decoded afresh whenever the room
// or the gesture's soundfile changes; an empty list without a room, without
// a sound or when the stored file does not decode. Message thread; decodes
// synchronously.
class SourceWaveformPresenter final : public IPresenter,
                                      public IValue<std::optional<std::string>>::Listener,
                                      public IValue<std::string>::Listener {
public:
    // Registers with the room identifier, then with the soundfile value, and
    // shows the waveform.
    SourceWaveformPresenter(std::unique_ptr<ISourceWaveform> view,
                            std::unique_ptr<IAppDataDirectory> appData,
                            std::unique_ptr<IAudioDecoder> decoder,
                            IValue<std::optional<std::string>>& roomUuid,
                            IValue<std::string>& soundfile);

    SourceWaveformPresenter(const SourceWaveformPresenter&) = delete;
    SourceWaveformPresenter& operator=(const SourceWaveformPresenter&) = delete;

    void valueChanged(std::optional<std::string> roomUuid) override;
    void valueChanged(std::string soundfile) override;

private:
    void update();

    std::unique_ptr<ISourceWaveform> view_;
    std::unique_ptr<IAppDataDirectory> appData_;
    std::unique_ptr<IAudioDecoder> decoder_;
    IValue<std::optional<std::string>>& roomUuid_;
    IValue<std::string>& soundfile_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
