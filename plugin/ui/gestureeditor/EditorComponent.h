#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/model/app/SubEditorTab.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "plugin/ui/gestureeditor/EditorPlayer.h"
#include "plugin/ui/gestureeditor/TransportComponent.h"
#include "plugin/ui/gestureeditor/motion/MotionComponent.h"
#include "plugin/ui/gestureeditor/trajectory/ElevationComponent.h"
#include "plugin/ui/gestureeditor/trajectory/TrajectoryComponent.h"
#include "plugin/ui/gestureeditor/width/StereoWidthComponent.h"
#include "uicore/buttons/GlyphButtons.h"
#include "uicore/controls/Label.h"

namespace tk::qel::core {
class Gesture;
class GestureRenderStates;
class IClipRetirement;
class IClock;
class ISynchronizer;
class Room;
} // namespace tk::qel::core

namespace tk::qel {

// The centre column of the edit view for one gesture: the top view of its
// path, the elevation / motion / stereo-width tabs over one sub-editor, and
// the transport that plays the gesture on the editor's own player. The
// column is the composition root of these views: it wraps them in adapters,
// hands those to presenters made by the core factory, and keeps the binding
// of the gesture to the editor player. While that player sounds, every view
// refuses edits.
//
// Built for one gesture and rebuilt when another is selected; the tab lives
// in the editor state, so it survives. Everything passed by reference is
// borrowed and must outlive the column. [message thread]
class EditorComponent : public juce::Component {
public:
    using ClockFactory = std::function<std::unique_ptr<core::IClock>()>;

    // `makeClock` gives each presenter that polls the player its own clock;
    // by default a 16 ms message-thread timer.
    EditorComponent(core::Gesture& gesture, core::Room& room, EditorPlayer editorPlayer,
                    core::IClipRetirement& clipRetirement, core::GestureRenderStates& renderStates,
                    core::IValue<core::SubEditorTab>& subEditorTab, ClockFactory makeClock = {});
    ~EditorComponent() override;
    EditorComponent(const EditorComponent&) = delete;
    EditorComponent& operator=(const EditorComponent&) = delete;

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void resized() override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

    // The children, for the tests, the screenshots and the edit view.
    TrajectoryComponent& getTopView() { return trajectory_; }
    ElevationComponent& getElevationView() { return elevation_; }
    MotionComponent& getMotionView() { return motion_; }
    StereoWidthComponent& getStereoWidthView() { return stereoWidth_; }
    TransportComponent& getTransport() { return transport_; }
    uicore::Label& getTabTitle() { return tabTitle_; }
    uicore::CurveButton& getElevationTab() { return elevationTab_; }
    uicore::WaveformButton& getMotionTab() { return motionTab_; }
    uicore::WidthButton& getStereoWidthTab() { return stereoWidthTab_; }
    juce::Rectangle<int> getSubEditorPanel() const { return panel_; }

private:
    void buildPresenters(core::Gesture& gesture, core::Room& room, EditorPlayer player,
                         core::IClipRetirement& clipRetirement,
                         core::GestureRenderStates& renderStates,
                         core::IValue<core::SubEditorTab>& tab, const ClockFactory& makeClock);
    // Gives the side view the top view's footprint width, so a node sits at
    // the same x in both.
    void synchroniseFrameWidth();
    // The dashed lines from each top-view node to its elevation node, in
    // this component's pixels: none unless the elevation view shows and no
    // node is dragged.
    std::vector<juce::Line<float>> linkLines() const;

    TrajectoryComponent trajectory_;
    juce::Rectangle<int> panel_;
    uicore::Label tabTitle_;
    uicore::CurveButton elevationTab_;
    uicore::WaveformButton motionTab_;
    uicore::WidthButton stereoWidthTab_;
    ElevationComponent elevation_;
    MotionComponent motion_;
    StereoWidthComponent stereoWidth_;
    TransportComponent transport_;
    // Where the link lines were last drawn (empty when none).
    juce::Rectangle<int> linkArea_;
    std::vector<std::unique_ptr<core::ISynchronizer>> synchronizers_;
    // Last: the presenters this view built go, newest first, before its widgets.
    core::Subscriptions presenters_;
};

} // namespace tk::qel
