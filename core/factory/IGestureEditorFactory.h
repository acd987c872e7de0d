/*
 * Declares the abstract operations that build the presenters of the gesture editor, from tabs and
 * node editors to transport and stats. Each operation takes its view adapter, mostly as a
 * unique_ptr that moves into the product, together with references to the values it presents.
 * Presenters meet only in those shared references: handing the same trajectory, motion or tab
 * value to several of them is what keeps their views in step. Such values must therefore outlive
 * every presenter built on them.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/app/SubEditorTab.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

// Forward declarations are enough here, because naming IValue<std::vector<MotionNode>>& or
// std::unique_ptr<IButton> in a declaration doesn't need the complete type. Code that calls an
// operation does need the header of each type it passes by unique_ptr, since the argument is
// destroyed there.
struct MotionNode;
struct TrajectoryNode;
struct TrajectoryRaster;
struct WidthNode;
class Gesture;
class IBackgroundWork;
class IButton;
class IClock;
class IColorable;
class IElevationFrame;
class IEnableable;
class IGestureEditorMount;
class ILabel;
class IMotionReferenceLines;
class IMotionView;
class IMotionWaveform;
class IPlayhead;
class IPresenter;
class ISamplePlayer;
class IShowable;
class IStatsDisplay;
class IStereoPlayhead;
class IStereoWidthAxis;
class IStereoWidthView;
class ITrajectoryFrame;
class ITrajectoryView;
class ITrajectoryWaveform;
class Room;

// The gesture editor: its tabs, the trajectory, elevation, motion and
// stereo-width editors, the transport and the stats.
class IGestureEditorFactory {
public:
    // Virtual so that an implementation can be deleted through a pointer to this group alone.
    virtual ~IGestureEditorFactory() = default;

    // tab is copied in and stays fixed for the presenter, while tabValue is the shared selection.
    // A row of tab buttons is thus one call per button, all with the same tabValue and each with a
    // different tab.
    virtual std::unique_ptr<IPresenter>
    createSubEditorTabButtonPresenter(std::unique_ptr<IButton> button,
                                      IValue<SubEditorTab>& tabValue, SubEditorTab tab) const = 0;
    // The three pages have the same pointer type, so swapping two of them compiles and shows the
    // wrong page. Keep the order elevation, motion, stereo width.
    virtual std::unique_ptr<IPresenter> createSubEditorTabVisibilityPresenter(
        std::unique_ptr<IShowable> elevationPage, std::unique_ptr<IShowable> motionPage,
        std::unique_ptr<IShowable> stereoWidthPage, IValue<SubEditorTab>& tabValue) const = 0;
    virtual std::unique_ptr<IPresenter>
    createSubEditorTabTitlePresenter(std::unique_ptr<ILabel> label,
                                     IValue<SubEditorTab>& tabValue) const = 0;
    // Receives all three node lists as non-const values, not just the trajectory, so an edit made
    // in this view is able to update motion and stereo width along with it.
    virtual std::unique_ptr<IPresenter>
    createGestureTrajectoryPresenter(std::unique_ptr<ITrajectoryView> view,
                                     IValue<std::vector<TrajectoryNode>>& trajectory,
                                     IValue<std::vector<MotionNode>>& motion,
                                     IValue<std::vector<WidthNode>>& stereoWidth) const = 0;
    // The runner is owned by the presenter, so background work started through it must not count
    // on it after the presenter is gone. The motion waveform below takes no runner.
    virtual std::unique_ptr<IPresenter>
    createGestureTrajectoryWaveformPresenter(std::unique_ptr<ITrajectoryWaveform> view,
                                             Gesture& gesture,
                                             std::unique_ptr<IBackgroundWork> runner) const = 0;
    // Uses width and depth only, the two sizes of a plan view; height goes to the elevation frame.
    // Both are floats, so their order is not checked by the compiler.
    virtual std::unique_ptr<IPresenter>
    createTrajectoryFramePresenter(std::unique_ptr<ITrajectoryFrame> view, IValue<float>& width,
                                   IValue<float>& depth) const = 0;
    virtual std::unique_ptr<IPresenter>
    createElevationFramePresenter(std::unique_ptr<IElevationFrame> view,
                                  IValue<float>& height) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureMotionPresenter(std::unique_ptr<IMotionView> view,
                                 IValue<std::vector<MotionNode>>& motion) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureMotionWaveformPresenter(std::unique_ptr<IMotionWaveform> view,
                                         Gesture& gesture) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureStereoWidthPresenter(std::unique_ptr<IStereoWidthView> view,
                                      IValue<std::vector<WidthNode>>& stereoWidth) const = 0;
    virtual std::unique_ptr<IPresenter>
    createStereoWidthAxisPresenter(std::unique_ptr<IStereoWidthAxis> view,
                                   IValue<float>& duration) const = 0;
    // Draws on the trajectory nodes although it serves the motion view, so it must be given the
    // trajectory of the same gesture whose motion is shown.
    virtual std::unique_ptr<IPresenter>
    createMotionReferenceLinesPresenter(std::unique_ptr<IMotionReferenceLines> view,
                                        IValue<std::vector<TrajectoryNode>>& trajectory) const = 0;
    // Like the other operations here that take both a clock and a player, it needs a clock of its
    // own for each presenter, because the unique_ptr can't be shared. The player is borrowed and
    // can be the same for all.
    virtual std::unique_ptr<IPresenter>
    createMotionPlayheadPresenter(std::unique_ptr<IPlayhead> playhead,
                                  std::unique_ptr<IClock> clock, ISamplePlayer& player) const = 0;
    // `raster` is the gesture's own; the sizes are the room's, in metres.
    virtual std::unique_ptr<IPresenter>
    createStatsPresenter(IStatsDisplay& display, const TrajectoryRaster& raster,
                         IValue<std::vector<TrajectoryNode>>& trajectory,
                         IValue<std::vector<MotionNode>>& motion, IValue<float>& duration,
                         IValue<float>& width, IValue<float>& height,
                         IValue<float>& depth) const = 0;
    // Takes the whole room and not a single gesture, and owns neither argument, so mount and room
    // must both still exist when the presenter is destroyed.
    virtual std::unique_ptr<IPresenter>
    createGestureEditorMountPresenter(IGestureEditorMount& mount, Room& room) const = 0;
    virtual std::unique_ptr<IPresenter>
    createPlayButtonEnablePresenter(std::unique_ptr<IEnableable> view,
                                    IValue<std::string>& soundfile) const = 0;
    virtual std::unique_ptr<IPresenter>
    createTransportTimePresenter(std::unique_ptr<ILabel> label, std::unique_ptr<IClock> clock,
                                 ISamplePlayer& player, IValue<float>& duration) const = 0;
    virtual std::unique_ptr<IPresenter> createPlayButtonPresenter(std::unique_ptr<IButton> button,
                                                                  std::unique_ptr<IClock> clock,
                                                                  ISamplePlayer& player) const = 0;
    // The only operation taking a player without a clock.
    virtual std::unique_ptr<IPresenter> createStopButtonPresenter(std::unique_ptr<IButton> button,
                                                                  ISamplePlayer& player) const = 0;
    // Differs from createMotionPlayheadPresenter by the motion nodes: this playhead can depend on
    // the motion curve as well as on the player, whereas the other one knows only the player.
    virtual std::unique_ptr<IPresenter>
    createPlayheadPresenter(std::unique_ptr<IPlayhead> playhead, std::unique_ptr<IClock> clock,
                            ISamplePlayer& player,
                            IValue<std::vector<MotionNode>>& motion) const = 0;
    // Needs the gesture and the room as a whole, where the single playheads manage with a player
    // and at most the motion nodes.
    virtual std::unique_ptr<IPresenter>
    createStereoPlayheadPresenter(std::unique_ptr<IStereoPlayhead> markers,
                                  std::unique_ptr<IClock> clock, ISamplePlayer& player,
                                  Gesture& gesture, Room& room) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureColorPresenter(std::unique_ptr<IColorable> colorable, IValue<std::string>& color,
                                IValue<int>& key) const = 0;
    virtual std::unique_ptr<IPresenter>
    createTrajectoryEditEnablePresenter(std::unique_ptr<IEnableable> view,
                                        std::unique_ptr<IClock> clock,
                                        ISamplePlayer& player) const = 0;
    // tab is passed as a non-const value, so this presenter is able to change the selected tab as
    // well as read it. Give it the same value as the tab buttons, or the two will disagree about
    // which tab is open.
    virtual std::unique_ptr<IPresenter>
    createStereoWidthTabEnablePresenter(std::unique_ptr<IEnableable> view, Gesture& gesture,
                                        Room& room, IValue<SubEditorTab>& tab) const = 0;
};

// The process-wide Factory seen through this group (stateless: any thread
// may use it).
const IGestureEditorFactory& gestureEditorFactory();

} // namespace tk::qel::core
