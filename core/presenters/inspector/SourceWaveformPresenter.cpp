#include "core/presenters/inspector/SourceWaveformPresenter.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "core/model/AudioClip.h"

namespace tk::qel::core {

SourceWaveformPresenter::SourceWaveformPresenter(std::unique_ptr<ISourceWaveform> view,
                                                 std::unique_ptr<IAppDataDirectory> appData,
                                                 std::unique_ptr<IAudioDecoder> decoder,
                                                 IValue<std::optional<std::string>>& roomUuid,
                                                 IValue<std::string>& soundfile)
    : view_(std::move(view))
    , appData_(std::move(appData))
    , decoder_(std::move(decoder))
    , roomUuid_(roomUuid)
    , soundfile_(soundfile) {
    subscriptions_.add(roomUuid_, this);
    subscriptions_.add(soundfile_, this);
    update();
}

void SourceWaveformPresenter::valueChanged(std::optional<std::string>) {
    update();
}

void SourceWaveformPresenter::valueChanged(std::string) {
    update();
}

void SourceWaveformPresenter::update() {
    std::vector<std::vector<float>> channels;
    const auto uuid = roomUuid_.get();
    const std::string soundfile = soundfile_.get();
    if (uuid && !soundfile.empty()) {
        const auto clip = decoder_->decode(appData_->getSampleFilePath(*uuid, soundfile));
        if (clip && !clip->isEmpty()) {
            for (std::size_t channel = 0; channel < clip->getNumChannels(); ++channel)
                channels.push_back(clip->getChannel(channel));
        }
    }
    view_->setWaveformData(channels);
}

} // namespace tk::qel::core
