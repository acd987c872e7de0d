#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/curves/EditOutcome.h"
#include "core/curves/INormalizedViewport.h"
#include "core/curves/ITrajectoryEditSession.h"
#include "core/curves/TrajectoryNode.h"
#include "plugin/ui/gestureeditor/PlayheadMarker.h"
#include "uicore/buttons/GlyphButtons.h"
#include "uicore/waveform/WaveformRenderer.h"

namespace tk::qel::core {
class IModelFactory;
}

namespace tk::qel {

// The room's floor plan seen from above with the gesture's path: cubic
// segments through numbered nodes, the listener at the centre, the sound
// drawn along the path and, while the editor player sounds, a playhead dot
// in the gesture's colour (with a smaller dot per channel of a spread stereo
// sound).
//
// The view edits its own copy of the nodes: every mouse event goes to the
// trajectory edit session, which edits the copy and says what to announce.
// The model is untouched until an edit ends; the adapters carry the result.
// [message thread]
class TrajectoryComponent : public juce::Component, public juce::SettableTooltipClient {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // The view's copy changed during an edit (nobody needs to act).
        virtual void trajectoryChanged(TrajectoryComponent* view) = 0;
        // An edit that changed the copy has finished: commit it.
        virtual void trajectoryEditEnded(TrajectoryComponent* view) = 0;
    };

    // Builds the viewport and the edit session through the factory.
    explicit TrajectoryComponent(const core::IModelFactory& factory);
    ~TrajectoryComponent() override;

    // Called after every setRoomFootprint.
    std::function<void()> onFootprintChanged;

    void addListener(Listener* listener);
    void removeListener(Listener* listener);

    // Announces the outcome of a session step: changed, then edit ended, then
    // the repaint.
    void apply(const core::EditOutcome& outcome);

    std::vector<core::TrajectoryNode>& getNodes() { return nodes_; }
    const std::vector<core::TrajectoryNode>& getNodes() const { return nodes_; }
    core::ITrajectoryEditSession& getSession() { return *session_; }
    const core::ITrajectoryEditSession& getSession() const { return *session_; }
    const core::INormalizedViewport& getViewport() const { return *viewport_; }
    // The room footprint in view pixels.
    juce::Rectangle<float> getFootprintFrame() const;
    // A room point's pixel (x across, z down).
    juce::Point<float> toPixel(const core::TrajectoryPoint& point) const;

    // Metres; stores both, repaints, then calls onFootprintChanged.
    void setRoomFootprint(float width, float depth);
    // The one-channel level drawn along the path; empty draws nothing.
    // Returns the levels drawn before (null for none), no longer held here,
    // so that the caller may free a long list off the message thread.
    std::shared_ptr<const void> setWaveformLevels(std::vector<float> levels);
    // Whether levels are drawn along the path: they are mapped in the
    // background and land some time after the sound or the motion changed.
    bool hasWaveformLevels() const { return levels_ != nullptr; }
    PlayheadMarker& getPlayhead() { return playhead_; }
    const PlayheadMarker& getPlayhead() const { return playhead_; }
    // The two channel dots of a spread stereo sound (normalised room x, z).
    void setStereoPlayheadEnabled(bool enabled);
    void setStereoPlayheadPositions(juce::Point<float> leftXz, juce::Point<float> rightXz);

    uicore::TrashButton& getClearButton() { return clear_; }
    uicore::WaveformButton& getWaveformToggle() { return waveformToggle_; }

    void resized() override;
    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    juce::Path buildPath() const;
    void paintListener(juce::Graphics& g, const juce::Rectangle<float>& frame) const;
    void paintHandles(juce::Graphics& g) const;
    void paintNodes(juce::Graphics& g) const;
    void paintPlayhead(juce::Graphics& g, const juce::Path& path) const;

    std::vector<core::TrajectoryNode> nodes_;
    float roomWidth_ = 1.0f;
    float roomDepth_ = 1.0f;
    std::unique_ptr<core::INormalizedViewport> viewport_;
    std::unique_ptr<core::ITrajectoryEditSession> session_;
    uicore::TrashButton clear_;
    uicore::WaveformButton waveformToggle_;
    juce::ListenerList<Listener> listeners_;
    uicore::WaveformRenderer waveform_;
    // What waveform_ draws, held here too to be handed back when replaced.
    std::shared_ptr<const uicore::WaveformRenderer::Channels> levels_;
    PlayheadMarker playhead_;
    bool stereoPlayheadEnabled_ = false;
    juce::Point<float> leftXz_;
    juce::Point<float> rightXz_;
};

} // namespace tk::qel
