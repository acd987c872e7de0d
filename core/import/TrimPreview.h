#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/engine/IClipTrimmer.h"
#include "core/import/ITrimPreview.h"
#include "core/import/SourceSampleCache.h"
#include "core/model/sound/AudioClip.h"
#include "core/platform/IBackgroundWork.h"

namespace tk::qel::core {

class IClipRetirement;
class IConfirmedClipLoader;
class IModelFactory;
class IValueFactory;
class ISamplePlayer;
class ISelectedGestureTracker;
class ITrimDraft;

// Takes the tracker's source from the shared sample cache, which reads it in
// the background (a load or a measurement asked for while it is read is
// carried out when the cache tells that it has been read), and cuts every
// excerpt on its own background runner. The cut excerpt is handed to the
// player on the message thread before the old one goes to the clip
// retirement, so the old one stays alive until the audio thread has let go
// of it. When the player also reports acceptance (IConfirmedClipLoader), a
// refused load changes nothing.
//
// [message thread] The cache, player, retirement, tracker and draft are
// borrowed and must outlive the preview; the runner is owned and goes first,
// waiting for a cut under way, whose excerpt is then dropped.
class TrimPreview final : public ITrimPreview, private SourceSampleCache::Listener {
public:
    TrimPreview(SourceSampleCache& samples, std::unique_ptr<IBackgroundWork> runner,
                ISamplePlayer& previewPlayer, IClipRetirement& retirement,
                ISelectedGestureTracker& tracker, const ITrimDraft& draft,
                const IModelFactory& models, const IValueFactory& values);
    // Stops the player, unloads it and retires the loaded excerpt.
    ~TrimPreview() override;

    TrimPreview(const TrimPreview&) = delete;
    TrimPreview& operator=(const TrimPreview&) = delete;

    void load() override;
    bool isLoading() const override { return waiting_.has_value() || cutWanted_ != 0; }
    void showSelectedLength() override;
    bool hasMeasuredSelection() const override;
    IValue<float>& getDurationSecondsValue() override { return *duration_; }

private:
    // The excerpt a load asked for: the source and the draft's values then.
    struct Cut {
        std::string path;
        float start = 0.0f;
        float end = 1.0f;
        float fadeIn = 0.0f;
        float fadeOut = 0.0f;
    };

    void sourceSampleChanged() override;
    void startCut(std::shared_ptr<const AudioClip> source, const Cut& cut);
    void finishCut(std::uint64_t generation, std::shared_ptr<const AudioClip> excerpt);
    void measure(const AudioClip& source);
    // Hands `clip` to the player; false when the engine refused it.
    bool loadIntoPlayer(const AudioClip* clip);

    SourceSampleCache& samples_;
    std::unique_ptr<IClipTrimmer> trimmer_;
    ISamplePlayer& player_;
    // The same player when it reports acceptance; null otherwise.
    IConfirmedClipLoader* confirmedLoader_;
    IClipRetirement& retirement_;
    ISelectedGestureTracker& tracker_;
    const ITrimDraft& draft_;
    std::unique_ptr<IValue<float>> duration_;
    // What showSelectedLength() last measured: the source and the range, and
    // whether it waits for the cache to read that source.
    bool measured_ = false;
    bool measureWaiting_ = false;
    std::string measuredPath_;
    std::pair<float, float> measuredRange_;
    // The load waiting for the cache to read its source.
    std::optional<Cut> waiting_;
    // The cut whose excerpt is wanted (0 for none); older ones are dropped.
    std::uint64_t cutWanted_ = 0;
    std::uint64_t cuts_ = 0;
    std::shared_ptr<const AudioClip> loaded_;
    // Last: destroyed first, waiting for a cut under way.
    std::unique_ptr<IBackgroundWork> runner_;
};

} // namespace tk::qel::core
