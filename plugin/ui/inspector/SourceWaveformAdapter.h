/*
 * Drives a waveform widget between loading, loaded and empty by pairing its data with the text it
 * shows when it has none.
 */
#pragma once

#include <memory>
#include <utility>

#include "core/presenters/inspector/ISourceWaveform.h"
#include "uicore/waveform/Waveform.h"

namespace tk::qel {

// The inspector's source waveform as a presenter's source waveform. The
// widget must outlive the adapter. [message thread]
class SourceWaveformAdapter final : public core::ISourceWaveform {
public:
    // The idle text is copied from the widget as it stands now, so build the adapter before
    // anything puts the loading text there.
    explicit SourceWaveformAdapter(uicore::Waveform& waveform)
        : waveform_(waveform)
        , emptyText_(waveform.getEmptyText()) {}
    // Gives the widget its idle text back, in case the adapter goes while loading is still shown.
    ~SourceWaveformAdapter() override { waveform_.setEmptyText(emptyText_); }
    SourceWaveformAdapter(const SourceWaveformAdapter&) = delete;
    SourceWaveformAdapter& operator=(const SourceWaveformAdapter&) = delete;

    // The idle text returns first, so null channels read as "no sound" rather than as still
    // loading.
    void setWaveformData(std::shared_ptr<const Channels> channels) override {
        waveform_.setEmptyText(emptyText_);
        waveform_.setWaveformData(std::move(channels));
    }

    void showLoading() override {
        waveform_.setEmptyText(uicore::Waveform::kLoadingText);
        waveform_.setWaveformData(nullptr);
    }

private:
    uicore::Waveform& waveform_;
    const juce::String emptyText_;
};

} // namespace tk::qel
