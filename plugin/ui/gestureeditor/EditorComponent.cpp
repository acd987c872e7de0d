/*
 * Lays out the top view, the tabbed sub-editors and the transport, and connects them to one
 * gesture through presenters that each hold an adapter over a widget. The constructor prepares the
 * widgets first and builds the presenters last; the destructor takes them down in the opposite
 * direction. The views share the gesture's values and one player, while the clocks are separate.
 * The column itself does two things across its children: it passes the top view's footprint width
 * to the elevation view, and it draws dashed lines between matching nodes of the two. Those lines
 * are worked out anew at each paint, and the area they covered is remembered so that stale ones
 * are erased.
 */
#include "plugin/ui/gestureeditor/EditorComponent.h"

#include "core/factory/IGestureEditorFactory.h"
#include "core/factory/IModelFactory.h"
#include "core/factory/ISynchronizerFactory.h"
#include "core/factory/IWidgetPresenterFactory.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/platform/IClock.h"
#include "core/values/IPresenter.h"
#include "core/values/ISynchronizer.h"
#include "plugin/platform/threads/BackgroundWorkAdapter.h"
#include "plugin/platform/threads/ClockAdapter.h"
#include "plugin/ui/adapters/ButtonAdapter.h"
#include "plugin/ui/adapters/ComponentShowableAdapter.h"
#include "plugin/ui/adapters/EnableableAdapter.h"
#include "plugin/ui/adapters/LabelAdapter.h"
#include "plugin/ui/editor/PanelFrame.h"
#include "plugin/ui/editor/Style.h"
#include "plugin/ui/gestureeditor/ApproximatelyEqual.h"
#include "plugin/ui/gestureeditor/motion/MotionEditableAdapter.h"
#include "plugin/ui/gestureeditor/motion/MotionPlayheadAdapter.h"
#include "plugin/ui/gestureeditor/motion/MotionReferenceLinesAdapter.h"
#include "plugin/ui/gestureeditor/motion/MotionViewAdapter.h"
#include "plugin/ui/gestureeditor/motion/MotionWaveformAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/ElevationEditableAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/ElevationFrameAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/ElevationPlayheadAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/ElevationPlayheadColorAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/ElevationViewAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/PlayheadAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/PlayheadColorAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/StereoPlayheadAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/TrajectoryEditableAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/TrajectoryFrameAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/TrajectoryViewAdapter.h"
#include "plugin/ui/gestureeditor/trajectory/TrajectoryWaveformAdapter.h"
#include "plugin/ui/gestureeditor/width/StereoWidthAxisAdapter.h"
#include "plugin/ui/gestureeditor/width/StereoWidthEditableAdapter.h"
#include "plugin/ui/gestureeditor/width/StereoWidthPlayheadAdapter.h"
#include "plugin/ui/gestureeditor/width/StereoWidthViewAdapter.h"
#include "plugin/ui/gestureeditor/width/StereoWidthWaveformAdapter.h"

namespace tk::qel {

namespace {
constexpr int kTransportHeight = 50;
constexpr int kGap = 8;
// Includes the tab row, so a sub-editor page gets 170 - 30 = 140 px of height.
constexpr int kPanelHeight = 170;
constexpr int kTabRowHeight = 30;
constexpr int kTabButtonWidth = 22;
constexpr int kTabButtonGap = 4;
constexpr int kTitleGap = 10;

using core::SubEditorTab;
} // namespace

// The presenters come last because their adapters refer to the child views, which by then have
// their starting curves, their parent and the footprint hook.
EditorComponent::EditorComponent(core::Gesture& gesture, core::Room& room,
                                 EditorPlayer editorPlayer, core::IClipRetirement& clipRetirement,
                                 core::GestureRenderStates& renderStates,
                                 core::IValue<core::SubEditorTab>& subEditorTab,
                                 ClockFactory makeClock)
    : trajectory_(core::modelFactory())
    , tabTitle_("subEditorTabTitle", "") {
    tabTitle_.setJustificationType(juce::Justification::centredLeft);
    tabTitle_.setColour(juce::Label::textColourId, juce::Colour(style::textPrimary));

    tabTitle_.setTooltip("The tab on show below.");
    trajectory_.setTooltip(
        "The path this gesture travels, seen from above. Click empty space to append a node, "
        "drag a node or its handles to shape the curve, shift-click a node to remove it.");
    elevationTab_.setTooltip("Elevation tab: how high above the floor each node of the path sits.");
    motionTab_.setTooltip("Motion tab: how playback time maps onto the path, so the source can "
                          "speed up, slow down or stand still.");
    stereoWidthTab_.setTooltip(
        "Stereo width tab: how far the two channels of a stereo sound spread apart over time. "
        "Available for stereo gestures only.");
    elevation_.setTooltip("Drag a node up or down to raise or lower the path there, sideways to "
                          "slide it across the room, shift-click a node to remove it. Nodes are "
                          "added in the top view.");
    motion_.setTooltip("Playback time runs left to right, position along the path bottom to "
                       "top. Click to add a node, drag to move it, shift-click to remove it.");
    stereoWidth_.setTooltip(
        "The two channels rotate apart from the centre over playback time. Click to add a node, "
        "drag to move it, shift-click to remove it; dragging a handle across the centre line "
        "flips the channels.");
    // Starting curves with both end points in place: playback time maps straight onto the path,
    // and the stereo width stays at 0 throughout.
    motion_.setPoints({{0.0f, 0.0f}, {1.0f, 1.0f}});
    stereoWidth_.setPoints({{0.0f, 0.0f}, {1.0f, 0.0f}});

    addAndMakeVisible(trajectory_);
    // Lets mouseDown and mouseUp of this column hear presses made on the child; false leaves out
    // the child's own children. The elevation view is registered the same way, and the destructor
    // undoes both.
    trajectory_.addMouseListener(this, false);
    addAndMakeVisible(tabTitle_);
    addAndMakeVisible(elevationTab_);
    addAndMakeVisible(motionTab_);
    addAndMakeVisible(stereoWidthTab_);
    // The three pages are added hidden, unlike the other children: which one shows is left to the
    // tab visibility presenter.
    addChildComponent(elevation_);
    elevation_.addMouseListener(this, false);
    addChildComponent(motion_);
    addChildComponent(stereoWidth_);
    addAndMakeVisible(transport_);

    // The footprint can change without a new layout, so the width is passed on here as well as in
    // resized. The repaint redraws the link lines, whose top ends depend on where the footprint
    // puts the nodes.
    trajectory_.onFootprintChanged = [this] {
        synchroniseFrameWidth();
        repaint();
    };

    // Calling an empty std::function throws, so the default must be in place before
    // buildPresenters asks for its first clock. The factory is not stored: the clocks are made
    // during construction.
    if (!makeClock)
        makeClock = [] { return std::make_unique<ClockAdapter>(); };
    buildPresenters(gesture, room, editorPlayer, clipRetirement, renderStates, subEditorTab,
                    makeClock);
}

EditorComponent::~EditorComponent() {
    // The presenters first (last made, first gone: a presenter may rely on
    // one made before it), then the synchronizers and the views' hooks.
    presenters_.clear();
    // Stops the editor player before it lets go of the clips.
    synchronizers_.clear();
    // The hook captures this column and writes to elevation_, which is destroyed before
    // trajectory_ because members go in reverse order of declaration. Cleared here, it cannot
    // reach a view that is already gone.
    trajectory_.onFootprintChanged = nullptr;
    trajectory_.removeMouseListener(this);
    elevation_.removeMouseListener(this);
}

// Makes the binding to the player first, then the presenters, in groups by view. The order of the
// calls is also the order of lifetime: presenters_ releases the newest first, so one that relies
// on another has to be added after it. Each makeClock() call gives its receiver a clock of its
// own, while the gesture's values and the player are shared by reference.
void EditorComponent::buildPresenters(core::Gesture& gesture, core::Room& room, EditorPlayer player,
                                      core::IClipRetirement& clipRetirement,
                                      core::GestureRenderStates& renderStates,
                                      core::IValue<core::SubEditorTab>& tab,
                                      const ClockFactory& makeClock) {
    const core::IGestureEditorFactory& factory = core::gestureEditorFactory();
    auto& trajectory = gesture.getTrajectoryValue();
    auto& motion = gesture.getMotionValue();
    auto& width = gesture.getStereoWidthValue();
    auto& samplePlayer = player.player;
    const auto add = [this](std::unique_ptr<core::IPresenter> presenter) {
        presenters_.keep(std::move(presenter));
    };
    // Kept apart from the presenters so that the destructor can drop it after them, while the
    // player it drives is still there.
    synchronizers_.push_back(core::synchronizerFactory().createGestureBindingSynchronizer(
        gesture, player, clipRetirement, makeClock(), renderStates));

    add(factory.createGestureTrajectoryPresenter(
        std::make_unique<TrajectoryViewAdapter>(trajectory_), trajectory, motion, width));
    // The sound's levels along the path are mapped on a runner of their own,
    // so that neither a long sound nor a queue of sound loads holds the other.
    add(factory.createGestureTrajectoryWaveformPresenter(
        std::make_unique<TrajectoryWaveformAdapter>(trajectory_), gesture,
        std::make_unique<BackgroundWorkAdapter>()));
    // The top view takes its room size from width and depth. The elevation view below gets only
    // the height from the room; its horizontal extent comes from synchroniseFrameWidth.
    add(factory.createTrajectoryFramePresenter(
        std::make_unique<TrajectoryFrameAdapter>(trajectory_), room.getWidthValue(),
        room.getDepthValue()));
    add(factory.createElevationFramePresenter(std::make_unique<ElevationFrameAdapter>(elevation_),
                                              room.getHeightValue()));
    // The same kind of presenter as for the top view, over the same three values, so both views
    // work on one path. Each view still holds its own node list, which linkLines has to allow for.
    add(factory.createGestureTrajectoryPresenter(std::make_unique<ElevationViewAdapter>(elevation_),
                                                 trajectory, motion, width));
    add(factory.createGestureMotionPresenter(std::make_unique<MotionViewAdapter>(motion_), motion));
    add(factory.createGestureMotionWaveformPresenter(
        std::make_unique<MotionWaveformAdapter>(motion_), gesture));
    add(factory.createMotionReferenceLinesPresenter(
        std::make_unique<MotionReferenceLinesAdapter>(motion_), trajectory));
    // The playheads of the motion and stereo-width views need only the player, because their
    // horizontal axis is playback time. The top and elevation views further down are given the
    // motion curve as well, since a place on the path depends on it.
    add(factory.createMotionPlayheadPresenter(std::make_unique<MotionPlayheadAdapter>(motion_),
                                              makeClock(), samplePlayer));
    add(factory.createGestureStereoWidthPresenter(
        std::make_unique<StereoWidthViewAdapter>(stereoWidth_), width));
    add(factory.createStereoWidthAxisPresenter(
        std::make_unique<StereoWidthAxisAdapter>(stereoWidth_), gesture.getAudioDurationValue()));
    // The motion waveform presenter serves here too: the stereo-width adapter implements the same
    // waveform interface, and both views draw the sound over playback time.
    add(factory.createGestureMotionWaveformPresenter(
        std::make_unique<StereoWidthWaveformAdapter>(stereoWidth_), gesture));
    add(factory.createMotionPlayheadPresenter(
        std::make_unique<StereoWidthPlayheadAdapter>(stereoWidth_), makeClock(), samplePlayer));
    add(factory.createSubEditorTabButtonPresenter(std::make_unique<ButtonAdapter>(elevationTab_),
                                                  tab, SubEditorTab::Elevation));
    add(factory.createSubEditorTabButtonPresenter(std::make_unique<ButtonAdapter>(motionTab_), tab,
                                                  SubEditorTab::Motion));
    add(factory.createSubEditorTabButtonPresenter(std::make_unique<ButtonAdapter>(stereoWidthTab_),
                                                  tab, SubEditorTab::StereoWidth));
    add(factory.createStereoWidthTabEnablePresenter(
        std::make_unique<EnableableAdapter>(stereoWidthTab_), gesture, room, tab));
    // One presenter holds all three pages and the shared tab value, so the choice of the visible
    // page is made in one place instead of by each page for itself.
    add(factory.createSubEditorTabVisibilityPresenter(
        std::make_unique<ComponentShowableAdapter>(elevation_),
        std::make_unique<ComponentShowableAdapter>(motion_),
        std::make_unique<ComponentShowableAdapter>(stereoWidth_), tab));
    add(factory.createSubEditorTabTitlePresenter(std::make_unique<LabelAdapter>(tabTitle_), tab));
    // The play button has two presenters, each with its own adapter: this one decides from the
    // sound file whether it can be pressed, the one made further down handles the playing.
    add(factory.createPlayButtonEnablePresenter(
        std::make_unique<EnableableAdapter>(transport_.playPauseButton()),
        gesture.getSoundfileValue()));
    add(core::widgetPresenterFactory().createNameLabelPresenter(
        std::make_unique<LabelAdapter>(transport_.nameLabel()), gesture.getNameValue()));
    add(factory.createTransportTimePresenter(std::make_unique<LabelAdapter>(transport_.timeLabel()),
                                             makeClock(), samplePlayer,
                                             gesture.getAudioDurationValue()));
    add(factory.createPlayButtonPresenter(
        std::make_unique<ButtonAdapter>(transport_.playPauseButton()), makeClock(), samplePlayer));
    add(factory.createStopButtonPresenter(std::make_unique<ButtonAdapter>(transport_.stopButton()),
                                          samplePlayer));
    add(factory.createPlayheadPresenter(std::make_unique<PlayheadAdapter>(trajectory_), makeClock(),
                                        samplePlayer, motion));
    add(factory.createStereoPlayheadPresenter(std::make_unique<StereoPlayheadAdapter>(trajectory_),
                                              makeClock(), samplePlayer, gesture, room));
    add(factory.createGestureColorPresenter(std::make_unique<PlayheadColorAdapter>(trajectory_),
                                            gesture.getColorValue(), gesture.getKeyValue()));
    add(factory.createPlayheadPresenter(std::make_unique<ElevationPlayheadAdapter>(elevation_),
                                        makeClock(), samplePlayer, motion));
    add(factory.createGestureColorPresenter(
        std::make_unique<ElevationPlayheadColorAdapter>(elevation_), gesture.getColorValue(),
        gesture.getKeyValue()));
    // One presenter for each of the four views, so a view added to this column needs its own here
    // or it would stay editable while the player sounds. For the two curve views, a refusal in the
    // middle of a drag ends the drag and reports the points reached so far.
    add(factory.createTrajectoryEditEnablePresenter(
        std::make_unique<TrajectoryEditableAdapter>(trajectory_), makeClock(), samplePlayer));
    add(factory.createTrajectoryEditEnablePresenter(
        std::make_unique<ElevationEditableAdapter>(elevation_), makeClock(), samplePlayer));
    add(factory.createTrajectoryEditEnablePresenter(
        std::make_unique<MotionEditableAdapter>(motion_), makeClock(), samplePlayer));
    add(factory.createTrajectoryEditEnablePresenter(
        std::make_unique<StereoWidthEditableAdapter>(stereoWidth_), makeClock(), samplePlayer));
}

// Cuts fixed heights from the bottom and leaves the rest to the top view. At a height of 600 the
// transport takes 50, a gap 8, the panel 170 and another gap 8, so the top view gets 364 and the
// panel starts at y 372. The order of the cuts is the order of the parts from the bottom up.
void EditorComponent::resized() {
    auto area = getLocalBounds();
    transport_.setBounds(area.removeFromBottom(kTransportHeight));
    area.removeFromBottom(kGap);
    panel_ = area.removeFromBottom(kPanelHeight);
    area.removeFromBottom(kGap);
    trajectory_.setBounds(area);

    auto sub = panel_;
    // Trimming 4 px above and below leaves 30 - 8 = 22 px, which makes the 22 px wide tab buttons
    // square.
    auto row = sub.removeFromTop(kTabRowHeight).reduced(8, 4);
    elevationTab_.setBounds(row.removeFromLeft(kTabButtonWidth));
    row.removeFromLeft(kTabButtonGap);
    motionTab_.setBounds(row.removeFromLeft(kTabButtonWidth));
    row.removeFromLeft(kTabButtonGap);
    stereoWidthTab_.setBounds(row.removeFromLeft(kTabButtonWidth));
    row.removeFromLeft(kTitleGap);
    tabTitle_.setBounds(row);
    // All three pages get the same rectangle, since one shows at a time. It starts at x 0 and has
    // the full width, exactly like the top view, so equal x positions in the two views line up on
    // screen.
    const juce::Rectangle<int> page(0, sub.getY(), getWidth(), sub.getHeight());
    elevation_.setBounds(page);
    motion_.setBounds(page);
    stereoWidth_.setBounds(page);

    // Has to follow the setBounds calls above, because the footprint is read from the top view at
    // its new size.
    synchroniseFrameWidth();
}

void EditorComponent::synchroniseFrameWidth() {
    const float width = trajectory_.getFootprintFrame().getWidth();
    // Leaves out an update that differs by rounding alone: at 300 px the tolerance is about
    // 0.000036 px, roughly the distance to the next float.
    if (!approximatelyEqual(width, elevation_.getFrameWidth()))
        elevation_.setFrameWidth(width);
}

void EditorComponent::paint(juce::Graphics& g) {
    // The half pixel puts the frame on pixel centres, so a 1 px outline covers whole pixels: a
    // panel 400 px wide at x 0 is framed from 0.5 to 399.5. Before the first layout the panel is
    // empty, and the limit at 0 keeps the size from becoming -1.
    paintPanelFrame(g,
                    {static_cast<float>(panel_.getX()) + 0.5f,
                     static_cast<float>(panel_.getY()) + 0.5f,
                     static_cast<float>(std::max(panel_.getWidth() - 1, 0)),
                     static_cast<float>(std::max(panel_.getHeight() - 1, 0))},
                    style::insetWell);
}

std::vector<juce::Line<float>> EditorComponent::linkLines() const {
    std::vector<juce::Line<float>> lines;
    // The two views record a drag differently, the top view in its session and the elevation view
    // as an index that is -1 when idle, so both have to be asked.
    if (!elevation_.isVisible() || trajectory_.getSession().isDragging() ||
        elevation_.getDraggedIndex() >= 0)
        return lines;
    const auto& top = trajectory_.getNodes();
    const auto& side = elevation_.getNodes();
    // The lists are filled through separate presenters and may differ in length for a moment;
    // pairing up to the shorter one keeps both indexes in range.
    const auto count = std::min(top.size(), side.size());
    const auto topOrigin = trajectory_.getPosition().toFloat();
    const auto sideOrigin = elevation_.getPosition().toFloat();
    // Each view gives pixels relative to itself, so its position is added to reach this column's
    // pixels. In a column 600 px high the elevation view starts at y 372 + 30 = 402, and a node 10
    // px down in it gets its line end at y 412.
    for (std::size_t i = 0; i < count; ++i)
        lines.emplace_back(trajectory_.toPixel(top[i].position) + topOrigin,
                           elevation_.nodePixel(side[i]) + sideOrigin);
    return lines;
}

// Runs after the children have painted, which is what lets the lines lie on top of both views and
// the tab row between them.
void EditorComponent::paintOverChildren(juce::Graphics& g) {
    const std::vector<juce::Line<float>> lines = linkLines();
    // The lines cross the top view, the tab row and the panel, but a paint
    // may be for one child's area only (a tab that hides the elevation
    // view, a node set from the model): where they stood before and where
    // they stand now is painted again whole.
    // (A vertical line's own rectangle is empty: each is widened first.)
    juce::Rectangle<float> area;
    // A vertical line from (50, 100) to (50, 412) contributes x 48 to 52 and y 98 to 414. The
    // empty starting rectangle adds nothing to the union, so the area is not stretched to the
    // origin.
    for (const auto& line : lines)
        area = area.getUnion(juce::Rectangle<float>(line.getStart(), line.getEnd()).expanded(2.0f));
    const auto covered = area.getSmallestIntegerContainer();
    // Asking for a repaint from inside a paint ends only because linkArea_ is updated: the next
    // pass finds the same area and asks no more. When the lines disappear, covered is empty and
    // the union is the old area, which is then painted without them.
    if (covered != linkArea_) {
        repaint(covered.getUnion(linkArea_));
        linkArea_ = covered;
    }
    // 2 px drawn, then 3 px left out, repeated along the line; the 2 passed to drawDashedLine is
    // the number of entries here.
    const float dashes[] = {2.0f, 3.0f};
    g.setColour(juce::Colour(style::accentBright).withAlpha(static_cast<juce::uint8>(0x73)));
    for (const auto& line : lines)
        g.drawDashedLine(line, dashes, 2, 1.0f);
}

// Called after the child has handled the press itself, so a drag it started is already known and
// the repaint takes the link lines away. Presses on the column's own surface arrive here too, and
// the test on the component leaves them out.
void EditorComponent::mouseDown(const juce::MouseEvent& event) {
    if (event.eventComponent == &trajectory_ || event.eventComponent == &elevation_)
        repaint();
}

// The counterpart for the release: the child has ended its drag by now, so this repaint brings the
// lines back at the nodes' new places.
void EditorComponent::mouseUp(const juce::MouseEvent& event) {
    if (event.eventComponent == &trajectory_ || event.eventComponent == &elevation_)
        repaint();
}

} // namespace tk::qel
