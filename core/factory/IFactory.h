#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/KeyScrollDirection.h"
#include "core/model/RoomMode.h"
#include "core/model/SubEditorTab.h"
#include "core/model/TrimZoomDirection.h"
#include "core/model/ViewMode.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

struct Color;
struct MeshTriangle;
struct MotionNode;
struct TrajectoryNode;
struct TrajectoryRaster;
struct VisualizedGesture;
struct WidthNode;
class Gesture;
class GestureRenderStates;
class IAppDataDirectory;
class IAudioDecoder;
class IAudioEncoder;
class IAudioFileConverter;
class IAudioTrimmer;
class IAxisGizmoLayout;
class IBinauralRenderQueue;
class IButton;
class ICaptionCache;
class ICaptionLayout;
class IClipLevelMeter;
class IClipRetirement;
class IClipTrimmer;
class IClock;
class IColorable;
class IComboBox;
class IConfirmation;
class IElevationFrame;
class IEqualizer;
class IEnableable;
class IFileNameGenerator;
class IGeometryBuilder;
class IGestureCollection;
class IGestureEditorMount;
class IGestureKeyFinder;
class IGain;
class IGestureRenderStates;
class IGestureTable;
class IGestureVisibility;
class IHostFrameConverter;
class IKeyHighlighter;
class IKeyMarker;
class IKeyPlaybackIndicator;
class IKeyRange;
class IKeySlotMap;
class IKeyboard;
class IKeyedSamplePlayers;
class IGestureMapper;
class IJsonConverter;
class IJsonSerializer;
class IKnob;
class ILabel;
class ILevelIndicator;
class IManual;
class IMotionReferenceLines;
class IMotionView;
class IMotionWaveform;
class INormalizedViewport;
class INotice;
class IOrbitCamera;
class IOutputLevel;
class IOutputMute;
class IPlayhead;
class IPresenter;
class IProgressBar;
class IReleasedClipSource;
class IRenderQueueReadout;
class IReverbAcoustics;
class IReverbDimensions;
class IRoomCatalog;
class IRoomCreator;
class IRoomLoader;
class IRoomLock;
class IRoomMenu;
class IRoomNameRegistry;
class IRoomPresetCatalog;
class IRoomPresetMaterialCatalog;
class IRoomSaver;
class IRoomSizePresetCatalog;
class IRoomVisual;
class ISampleContent;
class ISamplePlayer;
class ISamplePlayerPool;
class ISamplePlayerProvider;
class ISamplePool;
class ISelectedGestureTracker;
class ISend;
class IShowable;
class ISlider;
class ISoundfileImporter;
class ISourceWaveform;
class IStatsDisplay;
class IStereoPlayhead;
class IStereoWidthAxis;
class IStereoWidthView;
class ISubStringFilter;
class ISynchronizer;
class ITextEditor;
class IToggle;
class ITooltipSource;
class ITrajectoryEditSession;
class ITrajectoryEditor;
class ITrajectoryFrame;
class ITrajectoryHitTester;
class ITrajectoryView;
class ITrajectoryVisualizer;
class ITrajectoryWaveform;
class ITrimCommitter;
class ITrimDraft;
class ITrimNavigator;
class ITrimPreview;
class ITrimWaveform;
class IWallMaterialCatalog;
class MidiNoteDispatcher;
class Room;

// The one abstract factory of the core: observable values, model services,
// scene builders, presenters and synchronizers. Every operation is const,
// only constructs (registers nothing, keeps nothing) and returns a uniquely
// owned product. Arguments passed as std::unique_ptr move into the product;
// arguments passed by reference are borrowed and must outlive it.
//
// The operations keep a fixed slot order; new ones are inserted at their place
// in that order, never appended out of turn.
class IFactory {
public:
    virtual ~IFactory() = default;

    // Observable values: each holds a copy of the initial value and no
    // listeners.
    virtual std::unique_ptr<IValue<bool>> createBoolValue(bool initial) const = 0;
    virtual std::unique_ptr<IValue<std::optional<std::string>>>
    createOptionalStringValue(std::optional<std::string> initial) const = 0;
    virtual std::unique_ptr<IValue<std::optional<int>>>
    createOptionalIntValue(std::optional<int> initial) const = 0;
    virtual std::unique_ptr<IValue<std::optional<std::size_t>>>
    createOptionalSizeTValue(std::optional<std::size_t> initial) const = 0;
    virtual std::unique_ptr<IValue<RoomMode>> createRoomModeValue(RoomMode initial) const = 0;
    virtual std::unique_ptr<IValue<ViewMode>> createViewModeValue(ViewMode initial) const = 0;
    virtual std::unique_ptr<IValue<SubEditorTab>>
    createSubEditorTabValue(SubEditorTab initial) const = 0;
    virtual std::unique_ptr<IValue<float>> createFloatValue(float initial) const = 0;
    virtual std::unique_ptr<IValue<std::string>>
    createStringValue(const std::string& initial) const = 0;
    virtual std::unique_ptr<IValue<int>> createIntValue(int initial) const = 0;
    virtual std::unique_ptr<IValue<std::vector<TrajectoryNode>>>
    createTrajectoryValue(const std::vector<TrajectoryNode>& initial) const = 0;
    virtual std::unique_ptr<IValue<std::vector<MotionNode>>>
    createMotionValue(const std::vector<MotionNode>& initial) const = 0;
    virtual std::unique_ptr<IValue<std::vector<WidthNode>>>
    createStereoWidthValue(const std::vector<WidthNode>& initial) const = 0;

    // Model services.
    virtual std::unique_ptr<IFileNameGenerator> createFileNameGenerator() const = 0;
    virtual std::unique_ptr<IGestureKeyFinder> createGestureKeyFinder() const = 0;
    virtual std::unique_ptr<IGestureMapper> createGestureMapper() const = 0;
    virtual std::unique_ptr<IGestureCollection> createGestureCollection() const = 0;
    virtual std::unique_ptr<ISamplePool> createSamplePool() const = 0;
    virtual std::unique_ptr<ITrajectoryEditor> createTrajectoryEditor() const = 0;
    virtual std::unique_ptr<ITrimDraft> createTrimDraft() const = 0;
    virtual std::unique_ptr<IClipTrimmer> createClipTrimmer() const = 0;
    // Keeps references to the room width and depth (metres).
    virtual std::unique_ptr<INormalizedViewport>
    createFootprintViewport(const float& roomWidth, const float& roomDepth, float margin) const = 0;
    virtual std::unique_ptr<ITrajectoryHitTester>
    createTrajectoryHitTester(const INormalizedViewport& viewport) const = 0;
    virtual std::unique_ptr<ITrajectoryEditSession>
    createTrajectoryEditSession(const INormalizedViewport& viewport) const = 0;
    virtual std::unique_ptr<IWallMaterialCatalog> createWallMaterialCatalog() const = 0;
    virtual std::unique_ptr<IRoomSizePresetCatalog> createRoomSizePresetCatalog() const = 0;
    virtual std::unique_ptr<IRoomPresetMaterialCatalog> createRoomPresetMaterialCatalog() const = 0;
    virtual std::unique_ptr<IRoomPresetCatalog> createRoomPresetCatalog() const = 0;
    virtual std::unique_ptr<IClipLevelMeter> createClipLevelMeter() const = 0;
    virtual std::unique_ptr<ISubStringFilter> createSubStringFilter() const = 0;
    virtual std::unique_ptr<IJsonConverter>
    createJsonConverter(std::unique_ptr<IJsonSerializer> serializer) const = 0;

    // 3D scene. Builders keep references to the room size floats (metres),
    // the head mesh and the list of sounding gestures, and read them at every
    // build.
    virtual std::unique_ptr<IGeometryBuilder>
    createGridGeometryBuilder(const float& width, const float& height, const float& depth,
                              Color gridColor, Color edgeColorA, Color edgeColorB) const = 0;
    virtual std::unique_ptr<IGeometryBuilder>
    createAxisGizmoGeometryBuilder(Color colour) const = 0;
    virtual std::unique_ptr<IGeometryBuilder>
    createHeadFillGeometryBuilder(const std::vector<MeshTriangle>& mesh, Color fillColor) const = 0;
    virtual std::unique_ptr<IGeometryBuilder>
    createHeadWireGeometryBuilder(const std::vector<MeshTriangle>& mesh, Color wireColor) const = 0;
    virtual std::unique_ptr<IGeometryBuilder>
    createTrajectoryGeometryBuilder(const std::vector<VisualizedGesture>& gestures) const = 0;
    virtual std::unique_ptr<IGeometryBuilder>
    createSourceGeometryBuilder(const std::vector<VisualizedGesture>& gestures,
                                Color blendColor) const = 0;
    virtual std::unique_ptr<IGeometryBuilder>
    createHaloGeometryBuilder(const std::vector<VisualizedGesture>& gestures) const = 0;
    virtual std::unique_ptr<IGeometryBuilder>
    createEarLevelPlaneGeometryBuilder(const float& width, const float& depth,
                                       Color planeColor) const = 0;
    virtual std::unique_ptr<IGeometryBuilder>
    createSourceDropLineGeometryBuilder(const std::vector<VisualizedGesture>& gestures) const = 0;
    virtual std::unique_ptr<IGeometryBuilder>
    createSourceShadowGeometryBuilder(const std::vector<VisualizedGesture>& gestures) const = 0;
    virtual std::unique_ptr<IOrbitCamera> createOrbitCamera() const = 0;
    virtual std::unique_ptr<ICaptionLayout> createCaptionLayout() const = 0;
    virtual std::unique_ptr<IAxisGizmoLayout> createAxisGizmoLayout() const = 0;
    virtual std::unique_ptr<ICaptionCache> createCaptionCache() const = 0;

    // Presenters. Each registers with its views and values in its
    // constructor, pushes the current state once and unregisters in its
    // destructor. View adapters and clocks passed as std::unique_ptr move
    // into the presenter; views passed by reference are borrowed.

    // Header and editor state.
    virtual std::unique_ptr<IPresenter>
    createTrimComponentVisibilityPresenter(std::unique_ptr<IButton> button,
                                           IShowable& overlay) const = 0;
    virtual std::unique_ptr<IPresenter>
    createViewModeButtonPresenter(std::unique_ptr<IButton> button, IValue<ViewMode>& viewMode,
                                  ViewMode mode) const = 0;
    virtual std::unique_ptr<IPresenter> createToggleButtonPresenter(std::unique_ptr<IButton> button,
                                                                    IValue<bool>& value) const = 0;
    virtual std::unique_ptr<IPresenter>
    createManualButtonPresenter(std::unique_ptr<IButton> button,
                                std::unique_ptr<IManual> manual) const = 0;
    virtual std::unique_ptr<IPresenter>
    createStatusLabelPresenter(std::unique_ptr<ILabel> label,
                               std::unique_ptr<ITooltipSource> tooltips, IValue<ViewMode>& viewMode,
                               IValue<std::string>& roomName, IValue<float>& width,
                               IValue<float>& height, IValue<float>& depth) const = 0;
    // Mutes the output exactly while roomInUse is set.
    virtual std::unique_ptr<ISynchronizer>
    createRoomInUseMuteSynchronizer(IValue<bool>& roomInUse, IOutputMute& mute) const = 0;
    virtual std::unique_ptr<IPresenter>
    createTooltipLabelPresenter(std::unique_ptr<ILabel> label,
                                std::unique_ptr<ITooltipSource> tooltips) const = 0;
    virtual std::unique_ptr<IPresenter>
    createMainShowablePresenter(IShowable& editView, IValue<ViewMode>& viewMode) const = 0;
    // The presenter owns `overlayVisible`, a view-side value that follows the
    // room overlay's visibility.
    virtual std::unique_ptr<IPresenter>
    createObserveShowablePresenter(IShowable& observeView,
                                   std::unique_ptr<IValue<bool>> overlayVisible,
                                   IValue<ViewMode>& viewMode) const = 0;
    virtual std::unique_ptr<IPresenter>
    createSubEditorTabButtonPresenter(std::unique_ptr<IButton> button,
                                      IValue<SubEditorTab>& tabValue, SubEditorTab tab) const = 0;
    virtual std::unique_ptr<IPresenter> createSubEditorTabVisibilityPresenter(
        std::unique_ptr<IShowable> elevationPage, std::unique_ptr<IShowable> motionPage,
        std::unique_ptr<IShowable> stereoWidthPage, IValue<SubEditorTab>& tabValue) const = 0;
    virtual std::unique_ptr<IPresenter>
    createSubEditorTabTitlePresenter(std::unique_ptr<ILabel> label,
                                     IValue<SubEditorTab>& tabValue) const = 0;

    // Room.
    // The room editor. Sliders come in the editor's order: width, height, depth,
    // absorption, HF damping, scattering, RT60. Each operation that makes a
    // catalogue or converter for its product hands it a default Factory.
    virtual std::unique_ptr<IPresenter> createRoomComponentVisibilityPresenter(
        std::unique_ptr<IComboBox> roomMenu, std::unique_ptr<ITextEditor> nameField,
        std::unique_ptr<ISlider> width, std::unique_ptr<ISlider> height,
        std::unique_ptr<ISlider> depth, std::unique_ptr<ISlider> absorption,
        std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering,
        std::unique_ptr<ISlider> rt60, IShowable& overlay, const Room& room,
        IValue<RoomMode>& mode) const = 0;
    // `serializer` writes a new room's room.json; roomInUse is the editor
    // state's flag (a room another instance holds is never written).
    virtual std::unique_ptr<IPresenter> createRoomSavePresenter(
        std::unique_ptr<IButton> saveButton, std::unique_ptr<ITextEditor> nameField,
        std::unique_ptr<ISlider> width, std::unique_ptr<ISlider> height,
        std::unique_ptr<ISlider> depth, std::unique_ptr<ISlider> absorption,
        std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering,
        std::unique_ptr<ISlider> rt60, std::unique_ptr<IAppDataDirectory> appData,
        std::unique_ptr<IRoomNameRegistry> names, std::unique_ptr<IConfirmation> confirmation,
        std::unique_ptr<IJsonSerializer> serializer, IShowable& overlay, Room& room,
        IValue<RoomMode>& mode, const IValue<bool>& roomInUse) const = 0;
    virtual std::unique_ptr<IPresenter>
    createRoomSizePresenter(std::unique_ptr<ISlider> width, std::unique_ptr<ISlider> height,
                            std::unique_ptr<ISlider> depth,
                            std::unique_ptr<IRoomVisual> preview) const = 0;
    virtual std::unique_ptr<IPresenter> createRoomVisualPresenter(std::unique_ptr<IRoomVisual> view,
                                                                  IValue<float>& width,
                                                                  IValue<float>& height,
                                                                  IValue<float>& depth) const = 0;
    virtual std::unique_ptr<IPresenter> createWallMaterialPresenter(
        std::unique_ptr<IComboBox> material, std::unique_ptr<ISlider> absorption,
        std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering,
        std::unique_ptr<ISlider> rt60) const = 0;
    virtual std::unique_ptr<IPresenter>
    createRoomSizePresetPresenter(std::unique_ptr<IComboBox> sizePreset,
                                  std::unique_ptr<ISlider> width, std::unique_ptr<ISlider> height,
                                  std::unique_ptr<ISlider> depth) const = 0;
    virtual std::unique_ptr<IPresenter> createRoomPresetMaterialPresenter(
        std::unique_ptr<IComboBox> sizePreset, std::unique_ptr<ISlider> absorption,
        std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering,
        std::unique_ptr<ISlider> rt60) const = 0;
    virtual std::unique_ptr<IPresenter>
    createNameLabelPresenter(std::unique_ptr<ILabel> label, IValue<std::string>& value) const = 0;
    virtual std::unique_ptr<IPresenter>
    createRoomModeLabelPresenter(std::unique_ptr<ILabel> title, IValue<RoomMode>& mode) const = 0;
    // roomInUse is the editor state's flag: a room another instance holds is
    // never deleted.
    virtual std::unique_ptr<IPresenter> createRoomDeletePresenter(
        std::unique_ptr<IComboBox> roomMenu, std::unique_ptr<ITextEditor> nameField,
        std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IRoomCatalog> catalog,
        std::unique_ptr<IRoomLoader> loader, IShowable& roomEditor, IValue<RoomMode>& mode,
        IValue<std::optional<std::string>>& roomUuid, const IValue<bool>& roomInUse) const = 0;
    // The first-run offer; roomInUse is the editor state's flag.
    virtual std::unique_ptr<IPresenter> createSampleGesturePresenter(
        std::unique_ptr<IShowable> offer, std::unique_ptr<IToggle> toggle,
        std::unique_ptr<IButton> confirm, std::unique_ptr<IAppDataDirectory> appData,
        std::unique_ptr<ISampleContent> sampleContent, std::unique_ptr<ISoundfileImporter> importer,
        Room& room, const IValue<bool>& roomInUse) const = 0;
    // Does all its work in its constructor.
    virtual std::unique_ptr<IPresenter>
    createInitialRoomPresenter(IShowable& roomEditor, std::unique_ptr<IRoomCreator> creator,
                               std::unique_ptr<IRoomNameRegistry> names, IValue<RoomMode>& mode,
                               IValue<std::optional<std::string>>& roomUuid) const = 0;
    virtual std::unique_ptr<IPresenter>
    createRoomCancelEnablePresenter(std::unique_ptr<IEnableable> cancelButton,
                                    IValue<std::optional<std::string>>& roomUuid) const = 0;
    virtual std::unique_ptr<IPresenter>
    createRoomSaveEnablePresenter(std::unique_ptr<IEnableable> saveButton,
                                  std::unique_ptr<ITextEditor> nameField) const = 0;
    // roomUuid and roomInUse tell a failed save of the open room from one that
    // is not due.
    virtual std::unique_ptr<IPresenter>
    createRoomListPresenter(std::unique_ptr<IRoomMenu> menu, std::unique_ptr<IRoomCatalog> catalog,
                            std::unique_ptr<IRoomLoader> loader, std::unique_ptr<IRoomSaver> saver,
                            std::unique_ptr<IConfirmation> confirmation,
                            const IValue<std::optional<std::string>>& roomUuid,
                            const IValue<bool>& roomInUse) const = 0;
    // Claims the room named by roomUuid through the owned lock and keeps
    // roomInUse set while another instance holds it.
    virtual std::unique_ptr<ISynchronizer>
    createRoomClaimSynchronizer(std::unique_ptr<IRoomLock> lock,
                                IValue<std::optional<std::string>>& roomUuid,
                                IValue<bool>& roomInUse) const = 0;
    // The same claim, tried again on every tick of the owned clock while
    // another instance holds the room; once it is free, the loader reads its
    // room.json again.
    virtual std::unique_ptr<ISynchronizer> createRoomClaimSynchronizer(
        std::unique_ptr<IRoomLock> lock, IValue<std::optional<std::string>>& roomUuid,
        IValue<bool>& roomInUse, std::unique_ptr<IClock> clock, IRoomLoader& loader) const = 0;
    virtual std::unique_ptr<IPresenter>
    createRoomInUseVisibilityPresenter(IShowable& overlay, IValue<bool>& roomInUse) const = 0;
    // Room storage. roomInUse is the editor state's flag: a room another
    // instance holds is never written nor cleaned up.
    virtual std::unique_ptr<IRoomNameRegistry>
    createRoomNameRegistry(std::unique_ptr<IRoomCatalog> catalog) const = 0;
    virtual std::unique_ptr<IRoomCatalog>
    createRoomCatalog(std::unique_ptr<IAppDataDirectory> directory,
                      std::unique_ptr<IJsonSerializer> serializer) const = 0;
    // Receives a default Factory for the file-name generator it makes.
    virtual std::unique_ptr<IRoomLoader>
    createRoomLoader(std::unique_ptr<IAppDataDirectory> directory,
                     std::unique_ptr<IAudioDecoder> decoder, Room& room,
                     const IValue<bool>& roomInUse) const = 0;
    // Receives a default Factory for the preset catalogue and JSON converter
    // it makes; the serializer writes the new room's room.json.
    virtual std::unique_ptr<IRoomCreator>
    createRoomCreator(std::unique_ptr<IAppDataDirectory> directory,
                      std::unique_ptr<IJsonSerializer> serializer, Room& room) const = 0;
    virtual std::unique_ptr<IRoomSaver>
    createRoomSaver(std::unique_ptr<IAppDataDirectory> directory, Room& room,
                    const IValue<bool>& roomInUse) const = 0;
    // Receives a default Factory for the file-name generator it makes.
    virtual std::unique_ptr<ISoundfileImporter> createSoundfileImporter(
        std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IAudioDecoder> decoder,
        std::unique_ptr<IAudioTrimmer> trimmer, std::unique_ptr<IAudioFileConverter> converter,
        Room& room, const IValue<bool>& roomInUse) const = 0;

    // Gesture list.
    virtual std::unique_ptr<IPresenter> createGestureAddPresenter(std::unique_ptr<IButton> button,
                                                                  Room& room) const = 0;
    virtual std::unique_ptr<IPresenter> createGestureTablePresenter(IGestureTable& table,
                                                                    Room& room) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureFilterPresenter(std::unique_ptr<ITextEditor> searchBox,
                                 IGestureVisibility& visibility, Room& room) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureSlotCountPresenter(std::unique_ptr<ILabel> label, Room& room) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureRenderStatePresenter(IGestureRenderStates& view, Room& room,
                                      GestureRenderStates& states) const = 0;
    virtual std::unique_ptr<IPresenter>
    createRenderProgressPresenter(std::unique_ptr<IProgressBar> bar,
                                  IValue<float>& progress) const = 0;
    virtual std::unique_ptr<IPresenter>
    createPercentLabelPresenter(std::unique_ptr<ILabel> label, IValue<float>& progress) const = 0;
    virtual std::unique_ptr<IPresenter>
    createRenderQueuePresenter(std::unique_ptr<ILabel> current, std::unique_ptr<ILabel> queue,
                               IRenderQueueReadout& readout) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureSelectionPresenter(IGestureTable& table,
                                    IValue<std::optional<std::size_t>>& selectedIndex) const = 0;
    // roomInUse is the editor state's flag: while it is set, the delete,
    // duplicate, key edit and drop that would write or delete a file of the
    // room are refused whole (the drop with a notice).
    virtual std::unique_ptr<IPresenter>
    createGestureDeletePresenter(std::unique_ptr<IButton> button,
                                 std::unique_ptr<IAppDataDirectory> appData, Room& room,
                                 const IValue<bool>& roomInUse) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureDuplicatePresenter(std::unique_ptr<IButton> button,
                                    std::unique_ptr<IAppDataDirectory> appData, Room& room,
                                    const IValue<bool>& roomInUse) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureEditPresenter(IGestureTable& table, std::unique_ptr<IAppDataDirectory> appData,
                               Room& room, const IValue<bool>& roomInUse) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureSoundfileDropPresenter(IGestureTable& table, std::unique_ptr<INotice> notice,
                                        std::unique_ptr<ISoundfileImporter> importer, Room& room,
                                        const IValue<bool>& roomInUse) const = 0;

    // Inspector, editors, transport and keys.
    virtual std::unique_ptr<IPresenter>
    createGestureMixKnobPresenter(std::unique_ptr<IKnob> knob, IValue<float>& value) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureDopplerKnobPresenter(std::unique_ptr<IKnob> knob,
                                      IValue<float>& doppler) const = 0;
    virtual std::unique_ptr<IPresenter>
    createMasterGainKnobPresenter(std::unique_ptr<IKnob> knob, IValue<float>& masterGain) const = 0;
    virtual std::unique_ptr<IPresenter>
    createMasterLevelPresenter(std::unique_ptr<ILevelIndicator> left,
                               std::unique_ptr<ILevelIndicator> right,
                               std::unique_ptr<IClock> clock, const IOutputLevel& level) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureTrajectoryPresenter(std::unique_ptr<ITrajectoryView> view,
                                     IValue<std::vector<TrajectoryNode>>& trajectory,
                                     IValue<std::vector<MotionNode>>& motion,
                                     IValue<std::vector<WidthNode>>& stereoWidth) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureTrajectoryWaveformPresenter(std::unique_ptr<ITrajectoryWaveform> view,
                                             Gesture& gesture) const = 0;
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
    virtual std::unique_ptr<IPresenter>
    createMotionReferenceLinesPresenter(std::unique_ptr<IMotionReferenceLines> view,
                                        IValue<std::vector<TrajectoryNode>>& trajectory) const = 0;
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
    virtual std::unique_ptr<IPresenter>
    createGestureEditorMountPresenter(IGestureEditorMount& mount, Room& room) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureKeyPlayPresenter(std::unique_ptr<IKeyboard> keyboard, Room& room,
                                  ISamplePlayerProvider& players) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureKeyHighlightPresenter(std::unique_ptr<IKeyHighlighter> highlighter,
                                       Room& room) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureKeyMarkerPresenter(std::unique_ptr<IKeyMarker> marker, Room& room) const = 0;
    virtual std::unique_ptr<IPresenter>
    createGestureKeySelectPresenter(std::unique_ptr<IKeyboard> keyboard, Room& room) const = 0;
    virtual std::unique_ptr<IPresenter>
    createInitialKeyWindowPresenter(std::unique_ptr<IKeyRange> keyRange) const = 0;
    virtual std::unique_ptr<IPresenter>
    createKeyRangeScrollPresenter(std::unique_ptr<IButton> button,
                                  std::unique_ptr<IKeyRange> keyRange,
                                  KeyScrollDirection direction) const = 0;
    virtual std::unique_ptr<IPresenter>
    createKeySlotMapPresenter(std::unique_ptr<IKeySlotMap> slotMap,
                              std::unique_ptr<IKeyRange> keyRange) const = 0;
    virtual std::unique_ptr<IPresenter>
    createKeyRangeLabelPresenter(std::unique_ptr<ILabel> label,
                                 std::unique_ptr<IKeyRange> keyRange) const = 0;
    virtual std::unique_ptr<IPresenter>
    createSourceFileNameLabelPresenter(std::unique_ptr<ILabel> label, const Room& room,
                                       IValue<std::string>& soundfile) const = 0;
    virtual std::unique_ptr<IPresenter> createSourceWaveformPresenter(
        std::unique_ptr<ISourceWaveform> view, std::unique_ptr<IAppDataDirectory> appData,
        std::unique_ptr<IAudioDecoder> decoder, IValue<std::optional<std::string>>& roomUuid,
        IValue<std::string>& soundfile) const = 0;
    virtual std::unique_ptr<IPresenter>
    createTrimButtonEnablePresenter(std::unique_ptr<IEnableable> button,
                                    IValue<std::string>& soundfile) const = 0;
    virtual std::unique_ptr<IPresenter>
    createPlayButtonEnablePresenter(std::unique_ptr<IEnableable> view,
                                    IValue<std::string>& soundfile) const = 0;
    virtual std::unique_ptr<IPresenter>
    createTransportTimePresenter(std::unique_ptr<ILabel> label, std::unique_ptr<IClock> clock,
                                 ISamplePlayer& player, IValue<float>& duration) const = 0;
    virtual std::unique_ptr<IPresenter> createPlayButtonPresenter(std::unique_ptr<IButton> button,
                                                                  std::unique_ptr<IClock> clock,
                                                                  ISamplePlayer& player) const = 0;
    virtual std::unique_ptr<IPresenter> createStopButtonPresenter(std::unique_ptr<IButton> button,
                                                                  ISamplePlayer& player) const = 0;
    virtual std::unique_ptr<IPresenter>
    createPlayheadPresenter(std::unique_ptr<IPlayhead> playhead, std::unique_ptr<IClock> clock,
                            ISamplePlayer& player,
                            IValue<std::vector<MotionNode>>& motion) const = 0;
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
    virtual std::unique_ptr<IPresenter>
    createStereoWidthTabEnablePresenter(std::unique_ptr<IEnableable> view, Gesture& gesture,
                                        Room& room, IValue<SubEditorTab>& tab) const = 0;

    // Engine binding.
    // The player binding of one gesture; the clock moves in.
    virtual std::unique_ptr<ISynchronizer>
    createGestureBindingSynchronizer(Gesture& gesture, ISamplePlayer& player, IEqualizer& equalizer,
                                     IGain& gain, ISend& send, IClipRetirement& retirement,
                                     std::unique_ptr<IClock> clock,
                                     GestureRenderStates& renderStates) const = 0;
    // The retirement owns the clock and reads the engine through `source`.
    virtual std::unique_ptr<IClipRetirement>
    createClipRetirement(std::unique_ptr<IClock> clock, IReleasedClipSource& source) const = 0;
    virtual std::unique_ptr<ISynchronizer>
    createGesturePoolSynchronizer(Room& room, ISamplePlayerPool& pool) const = 0;
    // The dispatcher itself (it has no interface).
    virtual std::unique_ptr<MidiNoteDispatcher>
    createMidiNoteDispatcher(IKeyedSamplePlayers& players,
                             const IHostFrameConverter& converter) const = 0;
    virtual std::unique_ptr<IPresenter>
    createKeyPlaybackIndicatorPresenter(std::unique_ptr<IKeyPlaybackIndicator> indicator,
                                        std::unique_ptr<IClock> clock,
                                        IKeyedSamplePlayers& players) const = 0;
    // Receives a default Factory for the level meter it makes.
    virtual std::unique_ptr<IPresenter>
    createGestureTrajectoryVisualizerPresenter(std::unique_ptr<ITrajectoryVisualizer> view,
                                               std::unique_ptr<IClock> clock, Room& room,
                                               IKeyedSamplePlayers& players) const = 0;
    // Follows one gesture's render inputs (reusing stored renders, queueing
    // the others); everything is borrowed from the room synchronizer that
    // owns it. roomInUse is the editor state's flag: while set, nothing in
    // the room's folder is written or deleted.
    virtual std::unique_ptr<ISynchronizer>
    createGestureBinauralizeSynchronizer(Gesture& gesture, Room& room, IAppDataDirectory& directory,
                                         IAudioDecoder& decoder, IAudioEncoder& encoder,
                                         IBinauralRenderQueue& queue,
                                         const IValue<bool>& roomInUse) const = 0;
    // Keeps one gesture binauralize synchronizer per gesture of the room,
    // made through the owned factory.
    virtual std::unique_ptr<ISynchronizer> createRoomBinauralizeSynchronizer(
        std::unique_ptr<IFactory> factory, std::unique_ptr<IAppDataDirectory> directory,
        std::unique_ptr<IAudioDecoder> decoder, std::unique_ptr<IAudioEncoder> encoder,
        IBinauralRenderQueue& queue, Room& room, const IValue<bool>& roomInUse) const = 0;
    virtual std::unique_ptr<ISynchronizer>
    createReverbDimensionsSynchronizer(IValue<float>& width, IValue<float>& height,
                                       IValue<float>& depth, IReverbDimensions& reverb) const = 0;
    virtual std::unique_ptr<ISynchronizer>
    createReverbAcousticsSynchronizer(IValue<float>& absorption, IValue<float>& hfDamping,
                                      IValue<float>& scattering, IValue<float>& rt60,
                                      IReverbAcoustics& reverb) const = 0;
    virtual std::unique_ptr<ISynchronizer> createMasterGainSynchronizer(IValue<float>& masterGain,
                                                                        IGain& gain) const = 0;
    // The tracker takes the selected-index value from `gestures`.
    virtual std::unique_ptr<ISelectedGestureTracker>
    createSelectedGestureTracker(IGestureCollection& gestures,
                                 IValue<std::optional<std::string>>& roomUuid,
                                 std::unique_ptr<IAppDataDirectory> appData) const = 0;

    // Trim. Each receives a default Factory for what it makes. roomInUse is
    // the editor state's flag: while it is set, nothing is committed.
    virtual std::unique_ptr<ITrimCommitter> createTrimCommitter(
        std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IAudioTrimmer> trimmer,
        std::unique_ptr<IAudioDecoder> decoder, const IValue<bool>& roomInUse) const = 0;
    virtual std::unique_ptr<ITrimPreview> createTrimPreview(std::unique_ptr<IAudioDecoder> decoder,
                                                            ISamplePlayer& previewPlayer,
                                                            IClipRetirement& retirement,
                                                            ISelectedGestureTracker& tracker,
                                                            const ITrimDraft& draft) const = 0;
    // The trim overlay. roomInUse is the editor state's flag: a trim pressed
    // while it is set is refused with a notice.
    virtual std::unique_ptr<IPresenter> createTrimWaveformPresenter(
        std::unique_ptr<ITrimWaveform> waveform, std::unique_ptr<ITrimNavigator> navigator,
        std::unique_ptr<IButton> trimButton, std::unique_ptr<ITrimCommitter> committer,
        std::unique_ptr<INotice> notice, IShowable& overlay, ISelectedGestureTracker& tracker,
        ITrimDraft& draft, const IValue<bool>& roomInUse) const = 0;
    virtual std::unique_ptr<IPresenter>
    createTrimZoomPresenter(std::unique_ptr<IButton> button, ITrimDraft& draft,
                            TrimZoomDirection direction) const = 0;
    // The presenter owns `overlayVisible`, a view-side value that follows the
    // trim overlay's visibility.
    virtual std::unique_ptr<IPresenter>
    createTrimPreviewPresenter(std::unique_ptr<IButton> button, std::unique_ptr<IClock> clock,
                               std::unique_ptr<IValue<bool>> overlayVisible, ISamplePlayer& player,
                               ITrimPreview& preview) const = 0;
    virtual std::unique_ptr<IPresenter>
    createTrimPlayheadPresenter(std::unique_ptr<IPlayhead> playhead, std::unique_ptr<IClock> clock,
                                ISamplePlayer& player, const ITrimDraft& draft) const = 0;
    virtual std::unique_ptr<IPresenter>
    createTrimSourceNameLabelPresenter(std::unique_ptr<ILabel> label,
                                       ISelectedGestureTracker& tracker,
                                       const ISamplePool& samples) const = 0;
};

} // namespace tk::qel::core
