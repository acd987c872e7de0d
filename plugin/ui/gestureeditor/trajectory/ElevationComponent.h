#pragma once

#include <vector>

#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/ui/gestureeditor/PlayheadMarker.h"

namespace tk::qel {

// The gesture's path seen from the side: the room's x across, drawn over the
// same width as the top view's footprint so that a node sits at the same x in
// both; the height from the floor (-1, bottom) to the ceiling (+1, top), the
// ears at 0. Nodes are dragged (height and x) and shift-clicked away, never
// added. The view edits its own copy and reports only the end of an edit that
// changed something. [message thread]
class ElevationComponent : public juce::Component, public juce::SettableTooltipClient {
public:
    // A node in the view's own form: room-normalised x and z of the position
    // and of both handles, the handles' customised flags, and the height.
    struct Node {
        float x = 0.0f;
        float z = 0.0f;
        float inX = 0.0f;
        float inZ = 0.0f;
        float outX = 0.0f;
        float outZ = 0.0f;
        bool inCustomised = false;
        bool outCustomised = false;
        float height = 0.0f;
    };

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void elevationEditEnded(ElevationComponent* view) = 0;
    };

    void addListener(Listener* listener);
    void removeListener(Listener* listener);
    void notifyEditEnded();

    const std::vector<Node>& getNodes() const { return nodes_; }
    // Replaces the nodes and cancels a drag without reporting it.
    void setNodes(std::vector<Node> nodes);
    // Editing allowed or refused; refusing ends a drag and reports it when it
    // changed something.
    void setEditable(bool editable);
    bool isEditable() const { return editable_; }
    // The index of the node being dragged, -1 when none.
    int getDraggedIndex() const { return dragged_; }
    // The top view's footprint width in pixels (0: unknown).
    float getFrameWidth() const { return frameWidth_; }
    void setFrameWidth(float width);
    void setRoomHeight(float metres);
    PlayheadMarker& getPlayhead() { return playhead_; }

    // A node's pixel in this view.
    juce::Point<float> nodePixel(const Node& node) const;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

private:
    struct Geometry {
        float width;     // W
        float halfRange; // Hh
        float left;      // where the x axis begins
        float halfWidth; // half of the x axis
        float centreY;   // height 0
        float axisWidth; // the frame width, or W
    };
    Geometry geometry() const;
    void followNeighbours(std::size_t index);

    std::vector<Node> nodes_;
    int dragged_ = -1;
    bool dirty_ = false;
    bool editable_ = true;
    PlayheadMarker playhead_;
    float frameWidth_ = 0.0f;
    float roomHeight_ = 0.0f;
    juce::ListenerList<Listener> listeners_;
};

} // namespace tk::qel
