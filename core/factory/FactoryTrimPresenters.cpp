/*
 * Builds the presenters of the trim overlay, each returned as an IPresenter that the caller must
 * keep for as long as the behaviour is wanted. Widgets and clocks move into the presenter, while
 * the draft, player, tracker and overlay are borrowed. The presenters hold no link to each other:
 * waveform, zoom, preview and playhead each take an ITrimDraft, and they work on the same trim
 * only if the caller passes the same draft to all four.
 */
#include "core/factory/Factory.h"

#include <utility>

#include "core/presenters/trim/TrimButtonEnablePresenter.h"
#include "core/presenters/trim/TrimComponentVisibilityPresenter.h"
#include "core/presenters/trim/TrimPlayheadPresenter.h"
#include "core/presenters/trim/TrimPreviewPresenter.h"
#include "core/presenters/trim/TrimSourceNameLabelPresenter.h"
#include "core/presenters/trim/TrimWaveformPresenter.h"
#include "core/presenters/trim/TrimZoomPresenter.h"

namespace tk::qel::core {

std::unique_ptr<IPresenter>
Factory::createTrimComponentVisibilityPresenter(std::unique_ptr<IButton> button,
                                                IShowable& overlay) const {
    return std::make_unique<TrimComponentVisibilityPresenter>(std::move(button), overlay);
}

std::unique_ptr<IPresenter>
Factory::createTrimButtonEnablePresenter(std::unique_ptr<IEnableable> button,
                                         IValue<std::string>& soundfile) const {
    return std::make_unique<TrimButtonEnablePresenter>(std::move(button), soundfile);
}

// The first six arguments are moved into the presenter and the rest are borrowed. roomInUse is
// const, so the presenter can read the flag but not set it.
std::unique_ptr<IPresenter> Factory::createTrimWaveformPresenter(
    std::unique_ptr<ITrimWaveform> waveform, std::unique_ptr<ITrimNavigator> navigator,
    std::unique_ptr<IButton> trimButton, std::unique_ptr<ILabel> hint,
    std::unique_ptr<ITrimCommitter> committer, std::unique_ptr<INotice> notice, IShowable& overlay,
    ISelectedGestureTracker& tracker, ITrimDraft& draft, const IValue<bool>& roomInUse,
    GestureLoadStates* loadStates) const {
    // loadStates is the one raw pointer in this group and is forwarded unchecked. A null therefore
    // reaches the presenter, which has to allow for it.
    return std::make_unique<TrimWaveformPresenter>(
        std::move(waveform), std::move(navigator), std::move(trimButton), std::move(hint),
        std::move(committer), std::move(notice), overlay, tracker, draft, roomInUse, loadStates);
}

// One presenter serves one button and one fixed direction, so zooming both ways takes two calls
// that share a draft.
std::unique_ptr<IPresenter> Factory::createTrimZoomPresenter(std::unique_ptr<IButton> button,
                                                             ITrimDraft& draft,
                                                             TrimZoomDirection direction) const {
    return std::make_unique<TrimZoomPresenter>(std::move(button), draft, direction);
}

// overlayVisible is owned, unlike the overlay itself in the methods above. The caller must not
// keep using the value through its own pointer, which is empty after the move.
std::unique_ptr<IPresenter>
Factory::createTrimPreviewPresenter(std::unique_ptr<IButton> button, std::unique_ptr<IClock> clock,
                                    std::unique_ptr<IValue<bool>> overlayVisible,
                                    ISamplePlayer& player, ITrimPreview& preview,
                                    ITrimDraft& draft) const {
    return std::make_unique<TrimPreviewPresenter>(
        std::move(button), std::move(clock), std::move(overlayVisible), player, preview, draft);
}

// The draft is const here, in contrast to the preview and zoom presenters: the playhead reads the
// trim and can't alter it through this reference.
std::unique_ptr<IPresenter>
Factory::createTrimPlayheadPresenter(std::unique_ptr<IPlayhead> playhead,
                                     std::unique_ptr<IClock> clock, ISamplePlayer& player,
                                     const ITrimDraft& draft) const {
    return std::make_unique<TrimPlayheadPresenter>(std::move(playhead), std::move(clock), player,
                                                   draft);
}

std::unique_ptr<IPresenter>
Factory::createTrimSourceNameLabelPresenter(std::unique_ptr<ILabel> label,
                                            ISelectedGestureTracker& tracker,
                                            const ISamplePool& samples) const {
    return std::make_unique<TrimSourceNameLabelPresenter>(std::move(label), tracker, samples);
}

} // namespace tk::qel::core
