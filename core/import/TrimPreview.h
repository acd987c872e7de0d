#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/engine/IClipTrimmer.h"
#include "core/import/ITrimPreview.h"
#include "core/model/AudioClip.h"
#include "core/platform/IAudioDecoder.h"

namespace tk::qel::core {

class IClipRetirement;
class IConfirmedClipLoader;
class IModelFactory;
class IValueFactory;
class ISamplePlayer;
class ISelectedGestureTracker;
class ITrimDraft;

// Decodes the tracker's source once per source path and keeps it for later
// previews; every load cuts a fresh excerpt from it. The player is handed the
// new excerpt before the old one goes to the clip retirement, so the old one
// stays alive until the audio thread has let go of it. When the player also
// reports acceptance (IConfirmedClipLoader), a refused load changes nothing.
//
// [message thread] The player, retirement, tracker and draft are borrowed
// and must outlive the preview; the decoder is owned.
class TrimPreview final : public ITrimPreview {
public:
    TrimPreview(std::unique_ptr<IAudioDecoder> decoder, ISamplePlayer& previewPlayer,
                IClipRetirement& retirement, ISelectedGestureTracker& tracker,
                const ITrimDraft& draft, const IModelFactory& models, const IValueFactory& values);
    // Stops the player, unloads it and retires the loaded excerpt.
    ~TrimPreview() override;

    TrimPreview(const TrimPreview&) = delete;
    TrimPreview& operator=(const TrimPreview&) = delete;

    void load() override;
    void showSelectedLength() override;
    bool hasMeasuredSelection() const override;
    IValue<float>& getDurationSecondsValue() override { return *duration_; }

private:
    // The decoded source for the tracker's current path, or null.
    std::shared_ptr<const AudioClip> source();
    // Hands `clip` to the player; false when the engine refused it.
    bool loadIntoPlayer(const AudioClip* clip);

    std::unique_ptr<IAudioDecoder> decoder_;
    std::unique_ptr<IClipTrimmer> trimmer_;
    ISamplePlayer& player_;
    // The same player when it reports acceptance; null otherwise.
    IConfirmedClipLoader* confirmedLoader_;
    IClipRetirement& retirement_;
    ISelectedGestureTracker& tracker_;
    const ITrimDraft& draft_;
    std::unique_ptr<IValue<float>> duration_;
    std::string sourcePath_;
    std::shared_ptr<const AudioClip> sourceClip_;
    // What showSelectedLength() last measured: the source and the range.
    bool measured_ = false;
    std::string measuredPath_;
    std::pair<float, float> measuredRange_;
    std::shared_ptr<const AudioClip> loaded_;
};

} // namespace tk::qel::core
