/*
 * Declares the abstract operations that build the inspector's presenters: render progress and
 * queue, the mix, Doppler and master knobs, the output level, and the source's name and waveform.
 * Widgets move into each presenter, while the values, the room and the sample cache stay with the
 * caller and must outlive it.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/values/IValue.h"

namespace tk::qel::core {

class IAppDataDirectory;
class IClock;
class IKnob;
class ILabel;
class ILevelIndicator;
class IOutputLevel;
class IPresenter;
class IProgressBar;
class IRenderQueueReadout;
class ISourceWaveform;
class SourceSampleCache;
class Room;

// The inspector: mix, source, master and render status.
class IInspectorFactory {
public:
    virtual ~IInspectorFactory() = default;

    virtual std::unique_ptr<IPresenter>
    createRenderProgressPresenter(std::unique_ptr<IProgressBar> bar,
                                  IValue<float>& progress) const = 0;
    // Both labels have the same type, so the current job comes first and the queue second;
    // reversed arguments would still compile.
    virtual std::unique_ptr<IPresenter>
    createRenderQueuePresenter(std::unique_ptr<ILabel> current, std::unique_ptr<ILabel> queue,
                               IRenderQueueReadout& readout) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureMixKnobPresenter(std::unique_ptr<IKnob> knob, IValue<float>& value) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureDopplerKnobPresenter(std::unique_ptr<IKnob> knob,
                                      IValue<float>& doppler) const = 0;
    virtual std::unique_ptr<IPresenter>
    createMasterGainKnobPresenter(std::unique_ptr<IKnob> knob, IValue<float>& masterGain) const = 0;
    // Takes one indicator per channel, left before right, and an owned clock. The level source is
    // const and only read.
    virtual std::unique_ptr<IPresenter>
    createMasterLevelPresenter(std::unique_ptr<ILevelIndicator> left,
                               std::unique_ptr<ILevelIndicator> right,
                               std::unique_ptr<IClock> clock, const IOutputLevel& level) const = 0;
    // The room is const here, so the label can look things up in it without changing it.
    virtual std::unique_ptr<IPresenter>
    createSourceFileNameLabelPresenter(std::unique_ptr<ILabel> label, const Room& room,
                                       IValue<std::string>& soundfile) const = 0;
    // The cache is borrowed, so loaded samples can outlast this presenter and be shared with
    // others. roomUuid is optional because there may be no open room, a case the presenter must
    // handle along with a soundfile that changes.
    virtual std::unique_ptr<IPresenter> createSourceWaveformPresenter(
        std::unique_ptr<ISourceWaveform> view, std::unique_ptr<IAppDataDirectory> appData,
        SourceSampleCache& samples, IValue<std::optional<std::string>>& roomUuid,
        IValue<std::string>& soundfile) const = 0;
};

// The process-wide Factory seen through this group (stateless: any thread
// may use it).
const IInspectorFactory& inspectorFactory();

} // namespace tk::qel::core
