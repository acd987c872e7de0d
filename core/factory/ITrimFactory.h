#pragma once

#include <memory>
#include <string>

#include "core/model/app/TrimZoomDirection.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class GestureLoadStates;
class IAppDataDirectory;
class IAudioDecoder;
class IAudioTrimmer;
class IBackgroundWork;
class IButton;
class IClipRetirement;
class IClock;
class IEnableable;
class ILabel;
class INotice;
class IPlayhead;
class IPresenter;
class ISamplePlayer;
class ISamplePool;
class ISelectedGestureTracker;
class IShowable;
class SourceSampleCache;
class ITrimCommitter;
class ITrimDraft;
class ITrimNavigator;
class ITrimPreview;
class ITrimWaveform;
class Room;

// The trim overlay and the services it commits and previews through.
class ITrimFactory {
public:
    virtual ~ITrimFactory() = default;

    virtual std::unique_ptr<IPresenter>
    createTrimComponentVisibilityPresenter(std::unique_ptr<IButton> button,
                                           IShowable& overlay) const = 0;
    virtual std::unique_ptr<IPresenter>
    createTrimButtonEnablePresenter(std::unique_ptr<IEnableable> button,
                                    IValue<std::string>& soundfile) const = 0;
    // Trim. Each receives a default Factory for what it makes. roomInUse is
    // the editor state's flag: while it is set, nothing is committed.
    virtual std::unique_ptr<ITrimCommitter> createTrimCommitter(
        std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IAudioTrimmer> trimmer,
        std::unique_ptr<IAudioDecoder> decoder, const IValue<bool>& roomInUse) const = 0;
    // The same committer, whose commitInBackground cuts and reads on
    // `background` and shows the gesture as loading in `loadStates`; the
    // room, both and roomInUse must outlive every job it posts.
    virtual std::unique_ptr<ITrimCommitter> createTrimCommitter(
        std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IAudioTrimmer> trimmer,
        std::unique_ptr<IAudioDecoder> decoder, const IValue<bool>& roomInUse, Room& room,
        IBackgroundWork& background, GestureLoadStates& loadStates) const = 0;
    // The preview takes its source from `samples`, which must outlive it, and
    // cuts its excerpts on `runner`.
    virtual std::unique_ptr<ITrimPreview>
    createTrimPreview(SourceSampleCache& samples, std::unique_ptr<IBackgroundWork> runner,
                      ISamplePlayer& previewPlayer, IClipRetirement& retirement,
                      ISelectedGestureTracker& tracker, const ITrimDraft& draft) const = 0;
    // The trim overlay. roomInUse is the editor state's flag: a trim pressed
    // while it is set is refused with a notice. `loadStates`, none or the
    // committer's, tells when the selected gesture's sound is being read:
    // the trim button is unavailable then, and `hint` says why.
    virtual std::unique_ptr<IPresenter> createTrimWaveformPresenter(
        std::unique_ptr<ITrimWaveform> waveform, std::unique_ptr<ITrimNavigator> navigator,
        std::unique_ptr<IButton> trimButton, std::unique_ptr<ILabel> hint,
        std::unique_ptr<ITrimCommitter> committer, std::unique_ptr<INotice> notice,
        IShowable& overlay, ISelectedGestureTracker& tracker, ITrimDraft& draft,
        const IValue<bool>& roomInUse, GestureLoadStates* loadStates) const = 0;
    virtual std::unique_ptr<IPresenter>
    createTrimZoomPresenter(std::unique_ptr<IButton> button, ITrimDraft& draft,
                            TrimZoomDirection direction) const = 0;
    // The presenter owns `overlayVisible`, a view-side value that follows the
    // trim overlay's visibility.
    virtual std::unique_ptr<IPresenter>
    createTrimPreviewPresenter(std::unique_ptr<IButton> button, std::unique_ptr<IClock> clock,
                               std::unique_ptr<IValue<bool>> overlayVisible, ISamplePlayer& player,
                               ITrimPreview& preview, ITrimDraft& draft) const = 0;
    virtual std::unique_ptr<IPresenter>
    createTrimPlayheadPresenter(std::unique_ptr<IPlayhead> playhead, std::unique_ptr<IClock> clock,
                                ISamplePlayer& player, const ITrimDraft& draft) const = 0;
    virtual std::unique_ptr<IPresenter>
    createTrimSourceNameLabelPresenter(std::unique_ptr<ILabel> label,
                                       ISelectedGestureTracker& tracker,
                                       const ISamplePool& samples) const = 0;
};

// The process-wide Factory seen through this group (stateless: any thread
// may use it).
const ITrimFactory& trimFactory();

} // namespace tk::qel::core
