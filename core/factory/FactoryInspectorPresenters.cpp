/*
 * Creates the presenters for the inspector: render progress and queue, the gesture and master
 * knobs, the output level meter and the source file's name and waveform. Displays and knobs are
 * moved in, and the values they reflect are borrowed from the caller. None of these presenters is
 * given a Factory.
 */
#include "core/factory/Factory.h"

#include <utility>

#include "core/presenters/inspector/GestureDopplerKnobPresenter.h"
#include "core/presenters/inspector/GestureMixKnobPresenter.h"
#include "core/presenters/inspector/MasterGainKnobPresenter.h"
#include "core/presenters/inspector/MasterLevelPresenter.h"
#include "core/presenters/inspector/RenderProgressPresenter.h"
#include "core/presenters/inspector/RenderQueuePresenter.h"
#include "core/presenters/inspector/SourceFileNameLabelPresenter.h"
#include "core/presenters/inspector/SourceWaveformPresenter.h"

namespace tk::qel::core {

// Progress reaches the bar through an IValue reference, so the render side needs no knowledge of
// the bar.
std::unique_ptr<IPresenter>
Factory::createRenderProgressPresenter(std::unique_ptr<IProgressBar> bar,
                                       IValue<float>& progress) const {
    return std::make_unique<RenderProgressPresenter>(std::move(bar), progress);
}

// Both labels are ILabel, so the order matters: the current item first, then the queue.
std::unique_ptr<IPresenter>
Factory::createRenderQueuePresenter(std::unique_ptr<ILabel> current, std::unique_ptr<ILabel> queue,
                                    IRenderQueueReadout& readout) const {
    return std::make_unique<RenderQueuePresenter>(std::move(current), std::move(queue), readout);
}

// The mix, doppler and master gain methods have the same parameter types. Passing the doppler
// value here would compile and bind it to the mix presenter, so check the method and the value
// together.
std::unique_ptr<IPresenter> Factory::createGestureMixKnobPresenter(std::unique_ptr<IKnob> knob,
                                                                   IValue<float>& value) const {
    return std::make_unique<GestureMixKnobPresenter>(std::move(knob), value);
}

std::unique_ptr<IPresenter>
Factory::createGestureDopplerKnobPresenter(std::unique_ptr<IKnob> knob,
                                           IValue<float>& doppler) const {
    return std::make_unique<GestureDopplerKnobPresenter>(std::move(knob), doppler);
}

// Differs from the two gesture knobs in the value it is meant to receive: one master gain instead
// of a gesture's own setting.
std::unique_ptr<IPresenter>
Factory::createMasterGainKnobPresenter(std::unique_ptr<IKnob> knob,
                                       IValue<float>& masterGain) const {
    return std::make_unique<MasterGainKnobPresenter>(std::move(knob), masterGain);
}

// Left precedes right, and swapping them would mirror the meter without a compile error. The level
// is const, so this presenter reads it without being able to call non-const members on it.
std::unique_ptr<IPresenter> Factory::createMasterLevelPresenter(
    std::unique_ptr<ILevelIndicator> left, std::unique_ptr<ILevelIndicator> right,
    std::unique_ptr<IClock> clock, const IOutputLevel& level) const {
    return std::make_unique<MasterLevelPresenter>(std::move(left), std::move(right),
                                                  std::move(clock), level);
}

// The room is const here and serves as context for the soundfile value, which is passed
// separately.
std::unique_ptr<IPresenter>
Factory::createSourceFileNameLabelPresenter(std::unique_ptr<ILabel> label, const Room& room,
                                            IValue<std::string>& soundfile) const {
    return std::make_unique<SourceFileNameLabelPresenter>(std::move(label), room, soundfile);
}

// The sample cache is borrowed and non-const, so the presenter can add to the caller's cache. The
// room uuid and the soundfile are separate values and may change one after the other.
std::unique_ptr<IPresenter> Factory::createSourceWaveformPresenter(
    std::unique_ptr<ISourceWaveform> view, std::unique_ptr<IAppDataDirectory> appData,
    SourceSampleCache& samples, IValue<std::optional<std::string>>& roomUuid,
    IValue<std::string>& soundfile) const {
    return std::make_unique<SourceWaveformPresenter>(std::move(view), std::move(appData), samples,
                                                     roomUuid, soundfile);
}

} // namespace tk::qel::core
