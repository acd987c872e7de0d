/*
 * Draws the floor plan from back to front and turns mouse events into session steps. A press or
 * drag hands nodes_ to the session, and the outcome goes through apply, where listeners hear of it
 * and the repaint is asked for. Everything placed in the room is mapped by the one viewport the
 * session also works with, so resized has to keep that viewport's size current. The room, waveform
 * and channel-dot setters bypass the session and repaint on their own.
 */
#include "plugin/ui/gestureeditor/trajectory/TrajectoryComponent.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/curves/HandleSide.h"
#include "core/factory/IModelFactory.h"
#include "plugin/ui/editor/InsetBounds.h"
#include "plugin/ui/editor/PanelFrame.h"
#include "plugin/ui/editor/Style.h"
#include "plugin/ui/gestureeditor/NodeCircle.h"
#include "plugin/ui/gestureeditor/trajectory/DimensionLabel.h"
#include "plugin/ui/gestureeditor/trajectory/DummyHead.h"
#include "plugin/ui/gestureeditor/trajectory/NodeLabel.h"

namespace tk::qel {

namespace {
constexpr float kViewportMargin = 6.0f;
constexpr float kTrajectoryNodeDiameter = 10.0f;
constexpr float kHandleDiameter = 8.0f;
constexpr float kChannelDotDiameter = 7.0f;
constexpr float kWaveformAmplitude = 0.12f; // of the footprint's shorter side

juce::Point<float> toJuce(const core::Point2D& p) {
    return {p.x, p.y};
}
} // namespace

// Members are initialised in the order of their declaration: the room sizes already hold 1.0 when
// the viewport is made, and the viewport exists before the session that is built on it.
// Destruction runs the other way, so the session goes first. Keep that order in the header.
TrajectoryComponent::TrajectoryComponent(const core::IModelFactory& factory)
    : viewport_(factory.createFootprintViewport(roomWidth_, roomDepth_, kViewportMargin))
    , session_(factory.createTrajectoryEditSession(*viewport_)) {
    clear_.setTooltip("Remove every node and start the path again.");
    clear_.onClick = [this] { apply(session_->cleared(nodes_)); };
    addAndMakeVisible(clear_);
    waveformToggle_.setClickingTogglesState(true);
    // Set without a notification, since nothing has to react yet; paint reads the toggle's state
    // each time, which is why a click needs no more than a repaint.
    waveformToggle_.setToggleState(true, juce::dontSendNotification);
    waveformToggle_.setTooltip("Show or hide the waveform drawn along the path.");
    waveformToggle_.onClick = [this] { repaint(); };
    addAndMakeVisible(waveformToggle_);
}

TrajectoryComponent::~TrajectoryComponent() = default;

void TrajectoryComponent::addListener(Listener* listener) {
    listeners_.add(listener);
}

void TrajectoryComponent::removeListener(Listener* listener) {
    listeners_.remove(listener);
}

// One outcome may set several flags. Listeners that commit on the second call therefore run before
// the repaint is requested, and an outcome with no flag set does nothing.
void TrajectoryComponent::apply(const core::EditOutcome& outcome) {
    if (outcome.changed)
        listeners_.call([this](Listener& l) { l.trajectoryChanged(this); });
    if (outcome.editEnded)
        listeners_.call([this](Listener& l) { l.trajectoryEditEnded(this); });
    if (outcome.repaint)
        repaint();
}

juce::Rectangle<float> TrajectoryComponent::getFootprintFrame() const {
    const auto frame = viewport_->getFrame();
    return {frame.x, frame.y, frame.width, frame.height};
}

juce::Point<float> TrajectoryComponent::toPixel(const core::TrajectoryPoint& point) const {
    return toJuce(viewport_->toPixel(point));
}

void TrajectoryComponent::setRoomFootprint(float width, float depth) {
    roomWidth_ = width;
    roomDepth_ = depth;
    repaint();
    if (onFootprintChanged)
        onFootprintChanged();
}

std::shared_ptr<const void> TrajectoryComponent::setWaveformLevels(std::vector<float> levels) {
    // The move leaves levels_ null, so an empty list needs no branch of its own: levels_ stays
    // null and hasWaveformLevels answers false.
    std::shared_ptr<const uicore::WaveformRenderer::Channels> previous = std::move(levels_);
    if (!levels.empty()) {
        // Moved, not copied (a braced list would copy them).
        auto channels = std::make_shared<uicore::WaveformRenderer::Channels>();
        channels->push_back(std::move(levels));
        levels_ = std::move(channels);
    }
    // Called for null as well, so that the renderer is given the same state as levels_ and not
    // left with the replaced list.
    waveform_.setWaveformData(levels_);
    repaint();
    return previous;
}

// Both are set on every clock tick: the view repaints only when the dots
// change on screen.
void TrajectoryComponent::setStereoPlayheadEnabled(bool enabled) {
    if (stereoPlayheadEnabled_ == enabled)
        return;
    stereoPlayheadEnabled_ = enabled;
    repaint();
}

void TrajectoryComponent::setStereoPlayheadPositions(juce::Point<float> leftXz,
                                                     juce::Point<float> rightXz) {
    // New positions are stored even while the dots are hidden, but without a repaint; switching
    // the dots on repaints and then shows the latest pair.
    if (leftXz_ == leftXz && rightXz_ == rightXz)
        return;
    leftXz_ = leftXz;
    rightXz_ = rightXz;
    if (stereoPlayheadEnabled_)
        repaint();
}

void TrajectoryComponent::resized() {
    const int w = getWidth();
    // Both buttons are placed from the right edge. At width 300 the clear button spans 272 to 294,
    // leaving 6 px, and the toggle spans 246 to 268, 4 px to its left.
    clear_.setBounds(w - 28, 6, 22, 18);
    waveformToggle_.setBounds(w - 54, 6, 22, 18);
    viewport_->setBounds(static_cast<float>(w), static_cast<float>(getHeight()));
    repaint();
}

// Joins neighbouring nodes with one cubic each, in pixels. Handles are room points of their own,
// not offsets from their node. Three nodes give two segments, and the first node's in handle and
// the last node's out handle play no part. With fewer than two nodes the path is empty, which
// callers must expect.
juce::Path TrajectoryComponent::buildPath() const {
    juce::Path path;
    if (nodes_.size() < 2)
        return path;
    path.startNewSubPath(toPixel(nodes_[0].position));
    for (std::size_t i = 1; i < nodes_.size(); ++i)
        path.cubicTo(toPixel(nodes_[i - 1].handleOut), toPixel(nodes_[i].handleIn),
                     toPixel(nodes_[i].position));
    return path;
}

void TrajectoryComponent::paint(juce::Graphics& g) {
    paintPanelFrame(g, insetBounds(*this), style::insetWell);

    const auto frame = getFootprintFrame();
    juce::Path outline;
    outline.addRectangle(frame);
    juce::Path dashed;
    const float dashes[] = {3.0f, 3.0f};
    // The dashed stroke comes back as a closed shape, 3 px drawn and 3 px skipped, so it is filled
    // and not stroked again.
    juce::PathStrokeType(1.0f).createDashedStroke(dashed, outline, dashes, 2);
    g.setColour(juce::Colour(style::viewFrame));
    g.fillPath(dashed);

    // A room without a positive width and depth gets no dimension labels; the outline is drawn all
    // the same.
    if (roomWidth_ > 0.0f && roomDepth_ > 0.0f) {
        g.setColour(juce::Colour(style::textSecondary));
        g.setFont(g.getCurrentFont().withHeight(9.0f));
        g.drawText(
            juce::String(roomWidth_, 1) + " m",
            juce::Rectangle<float>(frame.getX(), frame.getBottom() - 12.0f, frame.getWidth(), 9.0f),
            juce::Justification::centred, false);
        drawLeftDimensionLabel(g, frame, roomDepth_);
    }

    paintListener(g, frame);

    const auto path = buildPath();
    if (!path.isEmpty()) {
        // The waveform goes under the curve so that the line stays readable. Its amplitude follows
        // the shorter side: a frame of 300 x 200 px gives 200 * 0.12 = 24 px.
        if (waveformToggle_.getToggleState())
            waveform_.paintWaveformAlongPath(
                g, path, std::min(frame.getWidth(), frame.getHeight()) * kWaveformAmplitude,
                juce::Colour(style::waveformCyan).withAlpha(static_cast<juce::uint8>(0xCC)));
        g.setColour(juce::Colour(style::curve));
        g.strokePath(path, juce::PathStrokeType(1.5f));
    }
    paintHandles(g);
    paintNodes(g);
    paintPlayhead(g, path);
}

// A figure of fixed pixel size, whatever the room's scale. The order matters: the head, of radius
// 8, is painted last and covers the nose's base, 7 px above the centre, so only the tip, 12 px
// above it, sticks out.
void TrajectoryComponent::paintListener(juce::Graphics& g,
                                        const juce::Rectangle<float>& frame) const {
    const auto centre = frame.getCentre();
    drawEars(g, centre);
    juce::Path nose;
    nose.addTriangle(centre.x, centre.y - 12.0f, centre.x - 3.0f, centre.y - 7.0f, centre.x + 3.0f,
                     centre.y - 7.0f);
    fillAndOutline(g, nose);
    juce::Path head;
    head.addEllipse(centre.x - 8.0f, centre.y - 8.0f, 16.0f, 16.0f);
    fillAndOutline(g, head);
}

void TrajectoryComponent::paintHandles(juce::Graphics& g) const {
    const auto selected = session_->getSelectedIndex();
    // The index is checked against the current list because getNodes hands the nodes out for
    // changing, and the selection may then point past the end.
    if (!selected || *selected >= nodes_.size())
        return;
    const auto& node = nodes_[*selected];
    const auto centre = toPixel(node.position);
    for (const auto side : {core::HandleSide::In, core::HandleSide::Out}) {
        if (!session_->hasSelectedHandle(nodes_, side))
            continue;
        const auto handle = toPixel(side == core::HandleSide::In ? node.handleIn : node.handleOut);
        g.setColour(juce::Colour(style::viewFrame));
        // The line is drawn before its dot, so the dot covers the line's end; paintNodes runs
        // later and covers the end at the node.
        g.drawLine({centre, handle}, 1.0f);
        g.setColour(juce::Colour(style::accentBright));
        g.fillEllipse(juce::Rectangle<float>(kHandleDiameter, kHandleDiameter).withCentre(handle));
    }
}

void TrajectoryComponent::paintNodes(juce::Graphics& g) const {
    const auto selected = session_->getSelectedIndex();
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const auto centre = toPixel(nodes_[i].position);
        paintNodeCircle(g, centre, kTrajectoryNodeDiameter, 1.7f, selected && *selected == i);
        drawNodeLabel(g, centre, kTrajectoryNodeDiameter * 0.5f, static_cast<int>(i) + 1);
    }
}

// Takes the path that paint has already built. A single node has no path to follow, so the dot
// rests on that node whatever the playhead's position.
void TrajectoryComponent::paintPlayhead(juce::Graphics& g, const juce::Path& path) const {
    if (nodes_.empty() || !playhead_.visible)
        return;
    const auto point =
        nodes_.size() < 2 ? toPixel(nodes_[0].position) : pointAlongPath(path, playhead_.position);
    paintPlayheadDot(g, point, playhead_.colour);
    if (!stereoPlayheadEnabled_)
        return;
    // Alpha 0x73 is 115 of 255, about 45 %, which sets the channel dots apart from the main one.
    g.setColour(playhead_.colour.withAlpha(static_cast<juce::uint8>(0x73)));
    for (const auto& xz : {leftXz_, rightXz_}) {
        // Each stored point keeps the room's z in its y member, so it moves back to z here; the
        // height is passed as 0.
        const auto pixel = toPixel({xz.x, 0.0f, xz.y});
        g.fillEllipse(
            juce::Rectangle<float>(kChannelDotDiameter, kChannelDotDiameter).withCentre(pixel));
    }
}

void TrajectoryComponent::mouseDown(const juce::MouseEvent& event) {
    apply(
        session_->pressed(nodes_, {event.position.x, event.position.y}, event.mods.isShiftDown()));
}

void TrajectoryComponent::mouseDrag(const juce::MouseEvent& event) {
    apply(session_->dragged(nodes_, {event.position.x, event.position.y}));
}

// The release position is not used: the nodes stay where the last press or drag step left them.
void TrajectoryComponent::mouseUp(const juce::MouseEvent&) {
    apply(session_->released());
}

} // namespace tk::qel
