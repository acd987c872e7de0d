/*
 * Builds the objects of the core library and returns them as owning smart pointers, nearly always
 * typed as an interface so that callers stay independent of the concrete classes. Each create
 * method makes one object by forwarding its arguments to a constructor, and calls nothing on the
 * result. Two conventions carry the lifetimes: a unique_ptr parameter is moved into the new
 * object, while a reference parameter is only borrowed. Callers therefore build shared values,
 * pools and services first, pass the same instances to all objects that must agree, and destroy
 * the borrowers before what they borrow. The methods read no member of the factory.
 */
#include "core/Factory.h"

#include <utility>

#include "core/curves/FootprintViewport.h"
#include "core/curves/MotionNode.h"
#include "core/curves/TrajectoryEditSession.h"
#include "core/curves/TrajectoryEditor.h"
#include "core/curves/TrajectoryHitTester.h"
#include "core/curves/TrajectoryNode.h"
#include "core/curves/WidthNode.h"
#include "core/engine/ClipLevelMeter.h"
#include "core/engine/ClipRetirement.h"
#include "core/engine/ClipTrimmer.h"
#include "core/engine/MidiNoteDispatcher.h"
#include "core/import/SoundfileImporter.h"
#include "core/import/TrimCommitter.h"
#include "core/import/TrimDraft.h"
#include "core/import/TrimPreview.h"
#include "core/model/GestureCollection.h"
#include "core/model/GestureKeyFinder.h"
#include "core/model/GestureMapper.h"
#include "core/model/SamplePool.h"
#include "core/model/SelectedGestureTracker.h"
#include "core/model/SubStringFilter.h"
#include "core/platform/IAppDataDirectory.h"
#include "core/platform/IAudioDecoder.h"
#include "core/platform/IAudioEncoder.h"
#include "core/platform/IRoomLock.h"
#include "core/presenters/gestureeditor/GestureColorPresenter.h"
#include "core/presenters/gestureeditor/GestureEditorMountPresenter.h"
#include "core/presenters/gestureeditor/StatsPresenter.h"
#include "core/presenters/gestureeditor/SubEditorTabButtonPresenter.h"
#include "core/presenters/gestureeditor/SubEditorTabTitlePresenter.h"
#include "core/presenters/gestureeditor/SubEditorTabVisibilityPresenter.h"
#include "core/presenters/gestureeditor/motion/GestureMotionPresenter.h"
#include "core/presenters/gestureeditor/motion/GestureMotionWaveformPresenter.h"
#include "core/presenters/gestureeditor/motion/MotionPlayheadPresenter.h"
#include "core/presenters/gestureeditor/motion/MotionReferenceLinesPresenter.h"
#include "core/presenters/gestureeditor/trajectory/ElevationFramePresenter.h"
#include "core/presenters/gestureeditor/trajectory/GestureTrajectoryPresenter.h"
#include "core/presenters/gestureeditor/trajectory/GestureTrajectoryWaveformPresenter.h"
#include "core/presenters/gestureeditor/trajectory/TrajectoryEditEnablePresenter.h"
#include "core/presenters/gestureeditor/trajectory/TrajectoryFramePresenter.h"
#include "core/presenters/gestureeditor/transport/PlayButtonEnablePresenter.h"
#include "core/presenters/gestureeditor/transport/PlayButtonPresenter.h"
#include "core/presenters/gestureeditor/transport/PlayheadPresenter.h"
#include "core/presenters/gestureeditor/transport/StopButtonPresenter.h"
#include "core/presenters/gestureeditor/transport/TransportTimePresenter.h"
#include "core/presenters/gestureeditor/width/GestureStereoWidthPresenter.h"
#include "core/presenters/gestureeditor/width/StereoPlayheadPresenter.h"
#include "core/presenters/gestureeditor/width/StereoWidthAxisPresenter.h"
#include "core/presenters/gestureeditor/width/StereoWidthTabEnablePresenter.h"
#include "core/presenters/gesturelist/GestureAddPresenter.h"
#include "core/presenters/gesturelist/GestureDeletePresenter.h"
#include "core/presenters/gesturelist/GestureDuplicatePresenter.h"
#include "core/presenters/gesturelist/GestureEditPresenter.h"
#include "core/presenters/gesturelist/GestureFilterPresenter.h"
#include "core/presenters/gesturelist/GestureRenderStatePresenter.h"
#include "core/presenters/gesturelist/GestureSelectionPresenter.h"
#include "core/presenters/gesturelist/GestureSlotCountPresenter.h"
#include "core/presenters/gesturelist/GestureSoundfileDropPresenter.h"
#include "core/presenters/gesturelist/GestureTablePresenter.h"
#include "core/presenters/header/MainShowablePresenter.h"
#include "core/presenters/header/ManualButtonPresenter.h"
#include "core/presenters/header/ObserveShowablePresenter.h"
#include "core/presenters/header/RoomDeletePresenter.h"
#include "core/presenters/header/RoomInUseVisibilityPresenter.h"
#include "core/presenters/header/RoomListPresenter.h"
#include "core/presenters/header/StatusLabelPresenter.h"
#include "core/presenters/header/TooltipLabelPresenter.h"
#include "core/presenters/header/ViewModeButtonPresenter.h"
#include "core/presenters/inspector/GestureDopplerKnobPresenter.h"
#include "core/presenters/inspector/GestureMixKnobPresenter.h"
#include "core/presenters/inspector/MasterGainKnobPresenter.h"
#include "core/presenters/inspector/MasterLevelPresenter.h"
#include "core/presenters/inspector/RenderProgressPresenter.h"
#include "core/presenters/inspector/RenderQueuePresenter.h"
#include "core/presenters/inspector/SourceFileNameLabelPresenter.h"
#include "core/presenters/inspector/SourceWaveformPresenter.h"
#include "core/presenters/keyboard/GestureKeyHighlightPresenter.h"
#include "core/presenters/keyboard/GestureKeyMarkerPresenter.h"
#include "core/presenters/keyboard/GestureKeyPlayPresenter.h"
#include "core/presenters/keyboard/GestureKeySelectPresenter.h"
#include "core/presenters/keyboard/InitialKeyWindowPresenter.h"
#include "core/presenters/keyboard/KeyPlaybackIndicatorPresenter.h"
#include "core/presenters/keyboard/KeyRangeLabelPresenter.h"
#include "core/presenters/keyboard/KeyRangeScrollPresenter.h"
#include "core/presenters/keyboard/KeySlotMapPresenter.h"
#include "core/presenters/observe/GestureTrajectoryVisualizerPresenter.h"
#include "core/presenters/observe/RoomVisualPresenter.h"
#include "core/presenters/room/InitialRoomPresenter.h"
#include "core/presenters/room/RoomCancelEnablePresenter.h"
#include "core/presenters/room/RoomComponentVisibilityPresenter.h"
#include "core/presenters/room/RoomModeLabelPresenter.h"
#include "core/presenters/room/RoomPresetMaterialPresenter.h"
#include "core/presenters/room/RoomSaveEnablePresenter.h"
#include "core/presenters/room/RoomSavePresenter.h"
#include "core/presenters/room/RoomSizePresenter.h"
#include "core/presenters/room/RoomSizePresetPresenter.h"
#include "core/presenters/room/SampleGesturePresenter.h"
#include "core/presenters/room/WallMaterialPresenter.h"
#include "core/presenters/trim/TrimButtonEnablePresenter.h"
#include "core/presenters/trim/TrimComponentVisibilityPresenter.h"
#include "core/presenters/trim/TrimPlayheadPresenter.h"
#include "core/presenters/trim/TrimPreviewPresenter.h"
#include "core/presenters/trim/TrimSourceNameLabelPresenter.h"
#include "core/presenters/trim/TrimWaveformPresenter.h"
#include "core/presenters/trim/TrimZoomPresenter.h"
#include "core/presets/RoomPresetCatalog.h"
#include "core/presets/RoomPresetMaterialCatalog.h"
#include "core/presets/RoomSizePresetCatalog.h"
#include "core/presets/WallMaterialCatalog.h"
#include "core/scene/AxisGizmoGeometryBuilder.h"
#include "core/scene/AxisGizmoLayout.h"
#include "core/scene/CaptionCache.h"
#include "core/scene/CaptionLayout.h"
#include "core/scene/EarLevelPlaneGeometryBuilder.h"
#include "core/scene/GridGeometryBuilder.h"
#include "core/scene/HaloGeometryBuilder.h"
#include "core/scene/HeadFillGeometryBuilder.h"
#include "core/scene/HeadWireGeometryBuilder.h"
#include "core/scene/OrbitCamera.h"
#include "core/scene/SourceDropLineGeometryBuilder.h"
#include "core/scene/SourceGeometryBuilder.h"
#include "core/scene/SourceShadowGeometryBuilder.h"
#include "core/scene/TrajectoryGeometryBuilder.h"
#include "core/storage/FileNameGenerator.h"
#include "core/storage/IJsonSerializer.h"
#include "core/storage/JsonConverter.h"
#include "core/storage/RoomCatalog.h"
#include "core/storage/RoomCreator.h"
#include "core/storage/RoomLoader.h"
#include "core/storage/RoomNameRegistry.h"
#include "core/storage/RoomSaver.h"
#include "core/synchronizers/GestureBinauralizeSynchronizer.h"
#include "core/synchronizers/GestureBindingSynchronizer.h"
#include "core/synchronizers/GesturePoolSynchronizer.h"
#include "core/synchronizers/MasterGainSynchronizer.h"
#include "core/synchronizers/ReverbAcousticsSynchronizer.h"
#include "core/synchronizers/ReverbDimensionsSynchronizer.h"
#include "core/synchronizers/RoomBinauralizeSynchronizer.h"
#include "core/synchronizers/RoomClaimSynchronizer.h"
#include "core/synchronizers/RoomInUseMuteSynchronizer.h"
#include "core/values/Value.h"
#include "core/views/NameLabelPresenter.h"
#include "core/views/PercentLabelPresenter.h"
#include "core/views/ToggleButtonPresenter.h"

namespace tk::qel::core {
namespace {
// T is deduced from the argument, so the declared type of what a create method passes decides the
// element type. An int gives IValue<int>, an std::optional<int> gives IValue<std::optional<int>>,
// and a const std::string& gives IValue<std::string>, because a by-value parameter drops const and
// the reference. The result has to match the caller's return type, since there is no conversion
// between pointers to IValue of different T; a mismatch fails to compile.
template <typename T>
std::unique_ptr<IValue<T>> makeValue(T initial) {
    // The parameter is already a private copy, so moving it hands strings and vectors on without
    // copying them again. The returned pointer converts from Value<T> to IValue<T>, which means
    // the object is later deleted through the interface and IValue needs a virtual destructor.
    return std::make_unique<Value<T>>(std::move(initial));
}
} // namespace

// The caller owns the value, while consumers such as the roomInUse users take it by reference.
// Keep the returned pointer alive for as long as any of them may still touch it.
std::unique_ptr<IValue<bool>> Factory::createBoolValue(bool initial) const {
    return makeValue(initial);
}

// Taking the optional by value and moving it lets an rvalue argument travel into the stored value
// by moves alone. An empty optional passes through unchanged and is kept as the state for no
// string.
std::unique_ptr<IValue<std::optional<std::string>>>
Factory::createOptionalStringValue(std::optional<std::string> initial) const {
    return makeValue(std::move(initial));
}

// The parameter type does the conversion before makeValue deduces T. A call with 5 first becomes
// an std::optional<int> holding 5, and std::nullopt becomes an empty one, so T is
// std::optional<int> in both cases.
std::unique_ptr<IValue<std::optional<int>>>
Factory::createOptionalIntValue(std::optional<int> initial) const {
    return makeValue(initial);
}

// The optional keeps index 0 apart from having no index: a stored 0 is a valid position, an empty
// optional is not a position at all. createGestureSelectionPresenter expects this type for the
// selected row, and the std::optional<int> variant can't stand in for it.
std::unique_ptr<IValue<std::optional<std::size_t>>>
Factory::createOptionalSizeTValue(std::optional<std::size_t> initial) const {
    return makeValue(initial);
}

// Each call makes an independent value. The room editor objects that take an IValue<RoomMode>&
// have to be given the same instance; two separate values would compile, but a mode set on one
// would never appear on the other.
std::unique_ptr<IValue<RoomMode>> Factory::createRoomModeValue(RoomMode initial) const {
    return makeValue(initial);
}

std::unique_ptr<IValue<ViewMode>> Factory::createViewModeValue(ViewMode initial) const {
    return makeValue(initial);
}

std::unique_ptr<IValue<SubEditorTab>> Factory::createSubEditorTabValue(SubEditorTab initial) const {
    return makeValue(initial);
}

// Dimensions, acoustics, gains, durations and progress all travel as IValue<float>, so the
// compiler can't tell them apart. Check the argument order by hand wherever several of them are
// passed together.
std::unique_ptr<IValue<float>> Factory::createFloatValue(float initial) const {
    return makeValue(initial);
}

// The text is copied once, into makeValue's parameter, and then moved into the value. Later
// changes to the caller's string therefore have no effect on the stored one.
std::unique_ptr<IValue<std::string>> Factory::createStringValue(const std::string& initial) const {
    return makeValue(initial);
}

std::unique_ptr<IValue<int>> Factory::createIntValue(int initial) const {
    return makeValue(initial);
}

// The node list is copied from the caller once and then moved, so the value starts with its own
// vector and the caller may alter or destroy the source right away. An empty list is passed on as
// it is.
std::unique_ptr<IValue<std::vector<TrajectoryNode>>>
Factory::createTrajectoryValue(const std::vector<TrajectoryNode>& initial) const {
    return makeValue(initial);
}

// MotionNode lists have their own value type, distinct from trajectory and width lists. That lets
// the compiler reject swapped lists in calls such as createGestureTrajectoryPresenter, which takes
// all three side by side.
std::unique_ptr<IValue<std::vector<MotionNode>>>
Factory::createMotionValue(const std::vector<MotionNode>& initial) const {
    return makeValue(initial);
}

std::unique_ptr<IValue<std::vector<WidthNode>>>
Factory::createStereoWidthValue(const std::vector<WidthNode>& initial) const {
    return makeValue(initial);
}

// Needs no collaborators, so it can be built at any point during start-up, before values, rooms or
// platform services exist.
std::unique_ptr<IFileNameGenerator> Factory::createFileNameGenerator() const {
    return std::make_unique<FileNameGenerator>();
}

std::unique_ptr<IGestureKeyFinder> Factory::createGestureKeyFinder() const {
    return std::make_unique<GestureKeyFinder>();
}

std::unique_ptr<IGestureMapper> Factory::createGestureMapper() const {
    return std::make_unique<GestureMapper>();
}

// The collection receives a fresh temporary Factory rather than a reference to this one. The
// temporary is destroyed when the return statement ends, so the receiving class must take its own
// copy or finish with it inside its constructor; keeping a reference would leave it dangling. The
// same rule holds wherever Factory() is passed below. Because the create methods read no factory
// state, a new instance serves as well as this one.
std::unique_ptr<IGestureCollection> Factory::createGestureCollection() const {
    return std::make_unique<GestureCollection>(Factory());
}

// Every call builds a separate pool. Code that has to see the same samples must share one instance
// by reference, as createTrimSourceNameLabelPresenter does with its const ISamplePool&.
std::unique_ptr<ISamplePool> Factory::createSamplePool() const {
    return std::make_unique<SamplePool>();
}

std::unique_ptr<ITrajectoryEditor> Factory::createTrajectoryEditor() const {
    return std::make_unique<TrajectoryEditor>();
}

// The draft is the state shared by the trim objects. Build one, then pass that same object to the
// waveform, zoom, preview and playhead create methods, and keep it alive longer than what they
// return.
std::unique_ptr<ITrimDraft> Factory::createTrimDraft() const {
    return std::make_unique<TrimDraft>();
}

std::unique_ptr<IClipTrimmer> Factory::createClipTrimmer() const {
    return std::make_unique<ClipTrimmer>();
}

// The room size comes in by const reference and the margin by value. A viewport that keeps the
// references follows later changes to the caller's floats, so pass variables that outlive it and
// not temporaries or literals.
std::unique_ptr<INormalizedViewport> Factory::createFootprintViewport(const float& roomWidth,
                                                                      const float& roomDepth,
                                                                      float margin) const {
    // make_unique forwards lvalues as lvalues, which lets the constructor bind directly to the
    // caller's width and depth. The margin is different: it names this method's own parameter,
    // which ends on return, so the viewport has to copy it.
    return std::make_unique<FootprintViewport>(roomWidth, roomDepth, margin);
}

// The viewport is borrowed, not owned, although createFootprintViewport returns it as a
// unique_ptr. Whoever holds that pointer should release it only after the hit tester is gone.
std::unique_ptr<ITrajectoryHitTester>
Factory::createTrajectoryHitTester(const INormalizedViewport& viewport) const {
    return std::make_unique<TrajectoryHitTester>(viewport, Factory());
}

// Takes the same kind of borrowed viewport as the hit tester. Passing both the same instance keeps
// picking and editing on one mapping between room and view.
std::unique_ptr<ITrajectoryEditSession>
Factory::createTrajectoryEditSession(const INormalizedViewport& viewport) const {
    return std::make_unique<TrajectoryEditSession>(viewport, Factory());
}

std::unique_ptr<IWallMaterialCatalog> Factory::createWallMaterialCatalog() const {
    return std::make_unique<WallMaterialCatalog>();
}

std::unique_ptr<IRoomSizePresetCatalog> Factory::createRoomSizePresetCatalog() const {
    return std::make_unique<RoomSizePresetCatalog>();
}

std::unique_ptr<IRoomPresetMaterialCatalog> Factory::createRoomPresetMaterialCatalog() const {
    return std::make_unique<RoomPresetMaterialCatalog>();
}

// Gets a Factory, unlike the other preset and material catalogs here, which are default
// constructed. A change to its constructor therefore affects how it obtains its collaborators as
// well.
std::unique_ptr<IRoomPresetCatalog> Factory::createRoomPresetCatalog() const {
    return std::make_unique<RoomPresetCatalog>(Factory());
}

std::unique_ptr<IClipLevelMeter> Factory::createClipLevelMeter() const {
    return std::make_unique<ClipLevelMeter>();
}

std::unique_ptr<ISubStringFilter> Factory::createSubStringFilter() const {
    return std::make_unique<SubStringFilter>();
}

// The converter becomes sole owner of the serializer, and the caller's pointer is null afterwards.
// Destroying a by-value unique_ptr parameter needs the full definition of the type it points to,
// so the header for IJsonSerializer must stay included; a forward declaration would not compile
// here.
std::unique_ptr<IJsonConverter>
Factory::createJsonConverter(std::unique_ptr<IJsonSerializer> serializer) const {
    return std::make_unique<JsonConverter>(std::move(serializer));
}

// The three dimensions are references, so a builder that keeps them can pick up a changed room
// size without being rebuilt. The colours are passed by value and are fixed at construction unless
// the class offers another way to set them.
std::unique_ptr<IGeometryBuilder>
Factory::createGridGeometryBuilder(const float& width, const float& height, const float& depth,
                                   Color gridColor, Color edgeColorA, Color edgeColorB) const {
    // Three floats and then three colours of identical type follow each other, so a swapped pair
    // compiles without complaint. Keep width, height, depth and grid, edge A, edge B in step with
    // the constructor.
    return std::make_unique<GridGeometryBuilder>(width, height, depth, gridColor, edgeColorA,
                                                 edgeColorB);
}

std::unique_ptr<IGeometryBuilder> Factory::createAxisGizmoGeometryBuilder(Color colour) const {
    return std::make_unique<AxisGizmoGeometryBuilder>(colour);
}

// The mesh is passed by const reference and is not copied on the way to the constructor. The fill
// and wire builders can thus be given one triangle list, which should stay alive and in place for
// as long as either may read it.
std::unique_ptr<IGeometryBuilder>
Factory::createHeadFillGeometryBuilder(const std::vector<MeshTriangle>& mesh,
                                       Color fillColor) const {
    return std::make_unique<HeadFillGeometryBuilder>(mesh, fillColor);
}

std::unique_ptr<IGeometryBuilder>
Factory::createHeadWireGeometryBuilder(const std::vector<MeshTriangle>& mesh,
                                       Color wireColor) const {
    return std::make_unique<HeadWireGeometryBuilder>(mesh, wireColor);
}

// The gesture list is forwarded by reference. The trajectory, source, halo, drop line and shadow
// builders all accept the same vector, so one list can feed them all and a single update keeps the
// layers consistent. The vector object itself must not be replaced by another while a builder
// refers to it.
std::unique_ptr<IGeometryBuilder>
Factory::createTrajectoryGeometryBuilder(const std::vector<VisualizedGesture>& gestures) const {
    return std::make_unique<TrajectoryGeometryBuilder>(gestures);
}

// Compared with the other builders that take the gesture list, this one also needs a colour, which
// is handed over by value and can be a temporary.
std::unique_ptr<IGeometryBuilder>
Factory::createSourceGeometryBuilder(const std::vector<VisualizedGesture>& gestures,
                                     Color blendColor) const {
    return std::make_unique<SourceGeometryBuilder>(gestures, blendColor);
}

std::unique_ptr<IGeometryBuilder>
Factory::createHaloGeometryBuilder(const std::vector<VisualizedGesture>& gestures) const {
    return std::make_unique<HaloGeometryBuilder>(gestures);
}

// Only width and depth are passed. The builder gets no room height, so the height at which the
// plane lies does not come from the caller.
std::unique_ptr<IGeometryBuilder>
Factory::createEarLevelPlaneGeometryBuilder(const float& width, const float& depth,
                                            Color planeColor) const {
    return std::make_unique<EarLevelPlaneGeometryBuilder>(width, depth, planeColor);
}

std::unique_ptr<IGeometryBuilder>
Factory::createSourceDropLineGeometryBuilder(const std::vector<VisualizedGesture>& gestures) const {
    return std::make_unique<SourceDropLineGeometryBuilder>(gestures);
}

std::unique_ptr<IGeometryBuilder>
Factory::createSourceShadowGeometryBuilder(const std::vector<VisualizedGesture>& gestures) const {
    return std::make_unique<SourceShadowGeometryBuilder>(gestures);
}

// Every call gives an independent camera. Code that moves the view and code that draws it need to
// share one instance to stay in step.
std::unique_ptr<IOrbitCamera> Factory::createOrbitCamera() const {
    return std::make_unique<OrbitCamera>();
}

std::unique_ptr<ICaptionLayout> Factory::createCaptionLayout() const {
    return std::make_unique<CaptionLayout>();
}

std::unique_ptr<IAxisGizmoLayout> Factory::createAxisGizmoLayout() const {
    return std::make_unique<AxisGizmoLayout>();
}

std::unique_ptr<ICaptionCache> Factory::createCaptionCache() const {
    return std::make_unique<CaptionCache>();
}

// The button is owned by the presenter and goes away with it, while the overlay is borrowed. Other
// create methods take the same overlay by reference too, so its owner has to outlive all of them.
std::unique_ptr<IPresenter>
Factory::createTrimComponentVisibilityPresenter(std::unique_ptr<IButton> button,
                                                IShowable& overlay) const {
    return std::make_unique<TrimComponentVisibilityPresenter>(std::move(button), overlay);
}

// One presenter ties one button to one mode. For a group of buttons, call this once per button
// with a different mode but the same viewMode value; with two modes that means two calls, two
// buttons and one shared value.
std::unique_ptr<IPresenter> Factory::createViewModeButtonPresenter(std::unique_ptr<IButton> button,
                                                                   IValue<ViewMode>& viewMode,
                                                                   ViewMode mode) const {
    return std::make_unique<ViewModeButtonPresenter>(std::move(button), viewMode, mode);
}

// This is the general form for a button bound to a bool, with no knowledge of what the bool stands
// for. The value must outlive the presenter.
std::unique_ptr<IPresenter> Factory::createToggleButtonPresenter(std::unique_ptr<IButton> button,
                                                                 IValue<bool>& value) const {
    return std::make_unique<ToggleButtonPresenter>(std::move(button), value);
}

// Both arguments move into the presenter, so it borrows nothing and the caller has no lifetime to
// look after beyond the returned pointer.
std::unique_ptr<IPresenter>
Factory::createManualButtonPresenter(std::unique_ptr<IButton> button,
                                     std::unique_ptr<IManual> manual) const {
    return std::make_unique<ManualButtonPresenter>(std::move(button), std::move(manual));
}

// The three trailing floats share a type, so width, height and depth are told apart by position
// alone. The label and tooltip source are owned; the five values are borrowed and normally belong
// to longer-lived state.
std::unique_ptr<IPresenter> Factory::createStatusLabelPresenter(
    std::unique_ptr<ILabel> label, std::unique_ptr<ITooltipSource> tooltips,
    IValue<ViewMode>& viewMode, IValue<std::string>& roomName, IValue<float>& width,
    IValue<float>& height, IValue<float>& depth) const {
    return std::make_unique<StatusLabelPresenter>(std::move(label), std::move(tooltips), viewMode,
                                                  roomName, width, height, depth);
}

// The result is a synchronizer and not a presenter: it links a value to an audio-side interface
// and has no view. It must see the same roomInUse value that createRoomClaimSynchronizer is given,
// otherwise the mute has no connection to the room claim.
std::unique_ptr<ISynchronizer> Factory::createRoomInUseMuteSynchronizer(IValue<bool>& roomInUse,
                                                                        IOutputMute& mute) const {
    return std::make_unique<RoomInUseMuteSynchronizer>(roomInUse, mute);
}

std::unique_ptr<IPresenter>
Factory::createTooltipLabelPresenter(std::unique_ptr<ILabel> label,
                                     std::unique_ptr<ITooltipSource> tooltips) const {
    return std::make_unique<TooltipLabelPresenter>(std::move(label), std::move(tooltips));
}

// Covers the edit view alone. The observe view has its own create method, and both need the same
// viewMode value for the two views to follow one mode.
std::unique_ptr<IPresenter> Factory::createMainShowablePresenter(IShowable& editView,
                                                                 IValue<ViewMode>& viewMode) const {
    return std::make_unique<MainShowablePresenter>(editView, viewMode);
}

// The overlay flag is handed over as an owned IValue<bool>, whereas the view and mode are
// borrowed. Once moved, the caller can no longer reach that flag, so anything else that needs the
// overlay state requires its own access to it.
std::unique_ptr<IPresenter>
Factory::createObserveShowablePresenter(IShowable& observeView,
                                        std::unique_ptr<IValue<bool>> overlayVisible,
                                        IValue<ViewMode>& viewMode) const {
    return std::make_unique<ObserveShowablePresenter>(observeView, std::move(overlayVisible),
                                                      viewMode);
}

std::unique_ptr<IPresenter>
Factory::createSubEditorTabButtonPresenter(std::unique_ptr<IButton> button,
                                           IValue<SubEditorTab>& tabValue, SubEditorTab tab) const {
    return std::make_unique<SubEditorTabButtonPresenter>(std::move(button), tabValue, tab);
}

// The three pages have the same type and are matched by position: elevation, motion, stereo width.
// Swapping two compiles and would show the wrong page for a tab. The tab value has to be the one
// given to the tab buttons, or clicks would not reach the pages.
std::unique_ptr<IPresenter> Factory::createSubEditorTabVisibilityPresenter(
    std::unique_ptr<IShowable> elevationPage, std::unique_ptr<IShowable> motionPage,
    std::unique_ptr<IShowable> stereoWidthPage, IValue<SubEditorTab>& tabValue) const {
    return std::make_unique<SubEditorTabVisibilityPresenter>(
        std::move(elevationPage), std::move(motionPage), std::move(stereoWidthPage), tabValue);
}

std::unique_ptr<IPresenter>
Factory::createSubEditorTabTitlePresenter(std::unique_ptr<ILabel> label,
                                          IValue<SubEditorTab>& tabValue) const {
    return std::make_unique<SubEditorTabTitlePresenter>(std::move(label), tabValue);
}

// The presenter owns the menu, the name field and seven sliders, but reads the room through a
// const reference. RoomSavePresenter takes a name field and sliders of its own as unique_ptrs, so
// the same on-screen control has to be wrapped in a separate object for each presenter.
std::unique_ptr<IPresenter> Factory::createRoomComponentVisibilityPresenter(
    std::unique_ptr<IComboBox> roomMenu, std::unique_ptr<ITextEditor> nameField,
    std::unique_ptr<ISlider> width, std::unique_ptr<ISlider> height, std::unique_ptr<ISlider> depth,
    std::unique_ptr<ISlider> absorption, std::unique_ptr<ISlider> hfDamping,
    std::unique_ptr<ISlider> scattering, std::unique_ptr<ISlider> rt60, IShowable& overlay,
    const Room& room, IValue<RoomMode>& mode) const {
    // The seven sliders go in as width, height, depth, absorption, hfDamping, scattering, rt60.
    // They share one type, so this order is the only thing that keeps a slider with its quantity;
    // change it here and in the constructor together.
    return std::make_unique<RoomComponentVisibilityPresenter>(
        std::move(roomMenu), std::move(nameField), std::move(width), std::move(height),
        std::move(depth), std::move(absorption), std::move(hfDamping), std::move(scattering),
        std::move(rt60), overlay, room, mode, Factory());
}

// In contrast to the visibility presenter, this one receives the room without const and can change
// it. The roomInUse value is passed as const, so the presenter gets read access to it through that
// reference. The mode value should be the instance the other room editor objects use.
std::unique_ptr<IPresenter> Factory::createRoomSavePresenter(
    std::unique_ptr<IButton> saveButton, std::unique_ptr<ITextEditor> nameField,
    std::unique_ptr<ISlider> width, std::unique_ptr<ISlider> height, std::unique_ptr<ISlider> depth,
    std::unique_ptr<ISlider> absorption, std::unique_ptr<ISlider> hfDamping,
    std::unique_ptr<ISlider> scattering, std::unique_ptr<ISlider> rt60,
    std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IRoomNameRegistry> names,
    std::unique_ptr<IConfirmation> confirmation, std::unique_ptr<IJsonSerializer> serializer,
    IShowable& overlay, Room& room, IValue<RoomMode>& mode, const IValue<bool>& roomInUse) const {
    // std::move is only a cast here; the pointers are emptied when the constructor takes them. The
    // unspecified evaluation order of the arguments is therefore harmless, as each pointer appears
    // only once in the call.
    return std::make_unique<RoomSavePresenter>(
        std::move(saveButton), std::move(nameField), std::move(width), std::move(height),
        std::move(depth), std::move(absorption), std::move(hfDamping), std::move(scattering),
        std::move(rt60), std::move(appData), std::move(names), std::move(confirmation),
        std::move(serializer), overlay, room, mode, roomInUse, Factory());
}

// Takes its dimensions from the three sliders rather than from stored values, so it deals with the
// size being edited. The preview is an IRoomVisual owned by this presenter.
std::unique_ptr<IPresenter>
Factory::createRoomSizePresenter(std::unique_ptr<ISlider> width, std::unique_ptr<ISlider> height,
                                 std::unique_ptr<ISlider> depth,
                                 std::unique_ptr<IRoomVisual> preview) const {
    return std::make_unique<RoomSizePresenter>(std::move(width), std::move(height),
                                               std::move(depth), std::move(preview));
}

// Uses the same view interface as the size preview but takes the dimensions from borrowed values
// instead of sliders. The values have to live longer than the presenter.
std::unique_ptr<IPresenter> Factory::createRoomVisualPresenter(std::unique_ptr<IRoomVisual> view,
                                                               IValue<float>& width,
                                                               IValue<float>& height,
                                                               IValue<float>& depth) const {
    return std::make_unique<RoomVisualPresenter>(std::move(view), width, height, depth);
}

// The signature matches createRoomPresetMaterialPresenter type for type: one combo box and four
// sliders. Calling the wrong one compiles, so check that the menu passed here is the material menu
// and not the size preset menu.
std::unique_ptr<IPresenter> Factory::createWallMaterialPresenter(
    std::unique_ptr<IComboBox> material, std::unique_ptr<ISlider> absorption,
    std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering,
    std::unique_ptr<ISlider> rt60) const {
    return std::make_unique<WallMaterialPresenter>(std::move(material), std::move(absorption),
                                                   std::move(hfDamping), std::move(scattering),
                                                   std::move(rt60), Factory());
}

// Needs only the dimension sliders. The acoustic sliders for the same preset menu go to
// createRoomPresetMaterialPresenter, and since both take ownership, one menu on screen needs two
// IComboBox objects.
std::unique_ptr<IPresenter> Factory::createRoomSizePresetPresenter(
    std::unique_ptr<IComboBox> sizePreset, std::unique_ptr<ISlider> width,
    std::unique_ptr<ISlider> height, std::unique_ptr<ISlider> depth) const {
    return std::make_unique<RoomSizePresetPresenter>(
        std::move(sizePreset), std::move(width), std::move(height), std::move(depth), Factory());
}

// The first argument is the size preset menu, while the sliders are the acoustic ones. Picking a
// preset thus involves two presenters, this one for material and createRoomSizePresetPresenter for
// size.
std::unique_ptr<IPresenter> Factory::createRoomPresetMaterialPresenter(
    std::unique_ptr<IComboBox> sizePreset, std::unique_ptr<ISlider> absorption,
    std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering,
    std::unique_ptr<ISlider> rt60) const {
    return std::make_unique<RoomPresetMaterialPresenter>(
        std::move(sizePreset), std::move(absorption), std::move(hfDamping), std::move(scattering),
        std::move(rt60), Factory());
}

// Works for any string value, because it is told nothing about what the text represents. It
// borrows the value and owns the label.
std::unique_ptr<IPresenter> Factory::createNameLabelPresenter(std::unique_ptr<ILabel> label,
                                                              IValue<std::string>& value) const {
    return std::make_unique<NameLabelPresenter>(std::move(label), value);
}

std::unique_ptr<IPresenter> Factory::createRoomModeLabelPresenter(std::unique_ptr<ILabel> title,
                                                                  IValue<RoomMode>& mode) const {
    return std::make_unique<RoomModeLabelPresenter>(std::move(title), mode);
}

// The catalog and loader are owned, and each is built with an application data directory of its
// own. Together with the appData argument, a caller using createRoomCatalog and createRoomLoader
// needs three directory objects for this one presenter. The mode and roomUuid values are passed
// without const, so the presenter is able to change both.
std::unique_ptr<IPresenter> Factory::createRoomDeletePresenter(
    std::unique_ptr<IComboBox> roomMenu, std::unique_ptr<ITextEditor> nameField,
    std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IRoomCatalog> catalog,
    std::unique_ptr<IRoomLoader> loader, IShowable& roomEditor, IValue<RoomMode>& mode,
    IValue<std::optional<std::string>>& roomUuid, const IValue<bool>& roomInUse) const {
    return std::make_unique<RoomDeletePresenter>(
        std::move(roomMenu), std::move(nameField), std::move(appData), std::move(catalog),
        std::move(loader), roomEditor, mode, roomUuid, roomInUse);
}

// The importer is moved in, so it can't be the one given to createGestureSoundfileDropPresenter;
// build one per presenter. The room is borrowed and should be the same room the importer was
// constructed with, so that both act on one model.
std::unique_ptr<IPresenter> Factory::createSampleGesturePresenter(
    std::unique_ptr<IShowable> offer, std::unique_ptr<IToggle> toggle,
    std::unique_ptr<IButton> confirm, std::unique_ptr<IAppDataDirectory> appData,
    std::unique_ptr<ISampleContent> sampleContent, std::unique_ptr<ISoundfileImporter> importer,
    Room& room, const IValue<bool>& roomInUse) const {
    return std::make_unique<SampleGesturePresenter>(
        std::move(offer), std::move(toggle), std::move(confirm), std::move(appData),
        std::move(sampleContent), std::move(importer), room, roomInUse);
}

// Receives the creator and the name registry as owned objects and the mode and room identifier as
// mutable values. Objects that must notice the initial room need to share those same two values
// with it.
std::unique_ptr<IPresenter>
Factory::createInitialRoomPresenter(IShowable& roomEditor, std::unique_ptr<IRoomCreator> creator,
                                    std::unique_ptr<IRoomNameRegistry> names,
                                    IValue<RoomMode>& mode,
                                    IValue<std::optional<std::string>>& roomUuid) const {
    return std::make_unique<InitialRoomPresenter>(roomEditor, std::move(creator), std::move(names),
                                                  mode, roomUuid);
}

// Takes the button as IEnableable only, so the presenter can change whether it is enabled but
// can't handle clicks through this interface. An optional identifier lets it tell an existing room
// from none.
std::unique_ptr<IPresenter>
Factory::createRoomCancelEnablePresenter(std::unique_ptr<IEnableable> cancelButton,
                                         IValue<std::optional<std::string>>& roomUuid) const {
    return std::make_unique<RoomCancelEnablePresenter>(std::move(cancelButton), roomUuid);
}

// Depends on the text field alone and gets neither the room nor the mode. The field moved in here
// must be a separate object from the one given to createRoomSavePresenter, even when both wrap the
// same control.
std::unique_ptr<IPresenter>
Factory::createRoomSaveEnablePresenter(std::unique_ptr<IEnableable> saveButton,
                                       std::unique_ptr<ITextEditor> nameField) const {
    return std::make_unique<RoomSaveEnablePresenter>(std::move(saveButton), std::move(nameField));
}

// roomUuid is const here, whereas most other users of that value receive it as mutable. Changes to
// the current room have to go through the loader, which is owned by this presenter, and not
// through this reference. Catalog, loader and saver each bring their own directory, so building
// them takes three.
std::unique_ptr<IPresenter> Factory::createRoomListPresenter(
    std::unique_ptr<IRoomMenu> menu, std::unique_ptr<IRoomCatalog> catalog,
    std::unique_ptr<IRoomLoader> loader, std::unique_ptr<IRoomSaver> saver,
    std::unique_ptr<IConfirmation> confirmation, const IValue<std::optional<std::string>>& roomUuid,
    const IValue<bool>& roomInUse) const {
    return std::make_unique<RoomListPresenter>(std::move(menu), std::move(catalog),
                                               std::move(loader), std::move(saver),
                                               std::move(confirmation), roomUuid, roomInUse);
}

// This overload has no clock and no loader. Overload choice depends on the argument count, so
// passing exactly three arguments selects it. roomInUse is mutable because the claim result has to
// be written for the consumers that hold the same value.
std::unique_ptr<ISynchronizer>
Factory::createRoomClaimSynchronizer(std::unique_ptr<IRoomLock> lock,
                                     IValue<std::optional<std::string>>& roomUuid,
                                     IValue<bool>& roomInUse) const {
    return std::make_unique<RoomClaimSynchronizer>(std::move(lock), roomUuid, roomInUse);
}

// Builds the same class through a longer constructor. The clock is owned, but the loader is
// borrowed, unlike in the room list and delete presenters, so the loader must be kept by someone
// else and outlive the synchronizer. The first three arguments mean the same in both overloads.
std::unique_ptr<ISynchronizer> Factory::createRoomClaimSynchronizer(
    std::unique_ptr<IRoomLock> lock, IValue<std::optional<std::string>>& roomUuid,
    IValue<bool>& roomInUse, std::unique_ptr<IClock> clock, IRoomLoader& loader) const {
    return std::make_unique<RoomClaimSynchronizer>(std::move(lock), roomUuid, roomInUse,
                                                   std::move(clock), loader);
}

// Borrows both arguments and owns nothing. The overlay and the value must therefore both outlive
// the returned presenter.
std::unique_ptr<IPresenter>
Factory::createRoomInUseVisibilityPresenter(IShowable& overlay, IValue<bool>& roomInUse) const {
    return std::make_unique<RoomInUseVisibilityPresenter>(overlay, roomInUse);
}

// Ownership nests from the inside out: the directory and serializer go into a catalog, the catalog
// into this registry, and the registry into createRoomSavePresenter or createInitialRoomPresenter.
// Each step empties the previous pointer, so a second registry needs a second catalog.
std::unique_ptr<IRoomNameRegistry>
Factory::createRoomNameRegistry(std::unique_ptr<IRoomCatalog> catalog) const {
    return std::make_unique<RoomNameRegistry>(std::move(catalog));
}

std::unique_ptr<IRoomCatalog>
Factory::createRoomCatalog(std::unique_ptr<IAppDataDirectory> directory,
                           std::unique_ptr<IJsonSerializer> serializer) const {
    return std::make_unique<RoomCatalog>(std::move(directory), std::move(serializer));
}

// The loader is tied to one room for life, since the reference is set at construction. Loading
// another saved room means filling the same Room object again, which lets presenters that hold
// references to it stay valid.
std::unique_ptr<IRoomLoader> Factory::createRoomLoader(std::unique_ptr<IAppDataDirectory> directory,
                                                       std::unique_ptr<IAudioDecoder> decoder,
                                                       Room& room,
                                                       const IValue<bool>& roomInUse) const {
    return std::make_unique<RoomLoader>(std::move(directory), std::move(decoder), room, roomInUse,
                                        Factory());
}

// Needs a serializer, which the room saver is not given, and has no roomInUse argument. The
// directory is its own and is not shared with the loader.
std::unique_ptr<IRoomCreator>
Factory::createRoomCreator(std::unique_ptr<IAppDataDirectory> directory,
                           std::unique_ptr<IJsonSerializer> serializer, Room& room) const {
    return std::make_unique<RoomCreator>(std::move(directory), std::move(serializer), room,
                                         Factory());
}

// Takes no serializer and no Factory, so the saver has to get what it needs from the room and
// directory. The const roomInUse lets it see whether the room is in use but not change that
// through this reference.
std::unique_ptr<IRoomSaver> Factory::createRoomSaver(std::unique_ptr<IAppDataDirectory> directory,
                                                     Room& room,
                                                     const IValue<bool>& roomInUse) const {
    return std::make_unique<RoomSaver>(std::move(directory), room, roomInUse);
}

// Four owned platform services come first, in the order directory, decoder, trimmer, converter,
// followed by the borrowed room and flag. These pointer types differ, so the compiler catches a
// swap.
std::unique_ptr<ISoundfileImporter> Factory::createSoundfileImporter(
    std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IAudioDecoder> decoder,
    std::unique_ptr<IAudioTrimmer> trimmer, std::unique_ptr<IAudioFileConverter> converter,
    Room& room, const IValue<bool>& roomInUse) const {
    return std::make_unique<SoundfileImporter>(std::move(appData), std::move(decoder),
                                               std::move(trimmer), std::move(converter), room,
                                               roomInUse, Factory());
}

std::unique_ptr<IPresenter> Factory::createGestureAddPresenter(std::unique_ptr<IButton> button,
                                                               Room& room) const {
    return std::make_unique<GestureAddPresenter>(std::move(button), room, Factory());
}

// The table is borrowed, because the selection, edit and file drop presenters need the same table.
// Its owner must keep it until all of them are destroyed.
std::unique_ptr<IPresenter> Factory::createGestureTablePresenter(IGestureTable& table,
                                                                 Room& room) const {
    return std::make_unique<GestureTablePresenter>(table, room);
}

// The visibility interface is separate from the table, so filtering hides rows without the
// presenter needing access to the table itself. The search box is owned.
std::unique_ptr<IPresenter>
Factory::createGestureFilterPresenter(std::unique_ptr<ITextEditor> searchBox,
                                      IGestureVisibility& visibility, Room& room) const {
    return std::make_unique<GestureFilterPresenter>(std::move(searchBox), visibility, room,
                                                    Factory());
}

std::unique_ptr<IPresenter> Factory::createGestureSlotCountPresenter(std::unique_ptr<ILabel> label,
                                                                     Room& room) const {
    return std::make_unique<GestureSlotCountPresenter>(std::move(label), room, Factory());
}

// The first and last parameters have nearly the same type name: the view is the interface, the
// states are the concrete class. Pass the same states object as to
// createGestureBindingSynchronizer, or the view and the player binding would work from different
// data.
std::unique_ptr<IPresenter>
Factory::createGestureRenderStatePresenter(IGestureRenderStates& view, Room& room,
                                           GestureRenderStates& states) const {
    return std::make_unique<GestureRenderStatePresenter>(view, room, states);
}

// Shares its progress value with createPercentLabelPresenter when a bar and a percentage are to
// show the same render. Each only needs a reference, so one IValue<float> serves both.
std::unique_ptr<IPresenter>
Factory::createRenderProgressPresenter(std::unique_ptr<IProgressBar> bar,
                                       IValue<float>& progress) const {
    return std::make_unique<RenderProgressPresenter>(std::move(bar), progress);
}

std::unique_ptr<IPresenter> Factory::createPercentLabelPresenter(std::unique_ptr<ILabel> label,
                                                                 IValue<float>& progress) const {
    return std::make_unique<PercentLabelPresenter>(std::move(label), progress);
}

// The two labels have the same type and are matched by position: the current item first, the queue
// second. The readout is borrowed and is typically longer-lived than the view.
std::unique_ptr<IPresenter>
Factory::createRenderQueuePresenter(std::unique_ptr<ILabel> current, std::unique_ptr<ILabel> queue,
                                    IRenderQueueReadout& readout) const {
    return std::make_unique<RenderQueuePresenter>(std::move(current), std::move(queue), readout);
}

// Works on the selected index alone and gets no room, so resolving an index to a gesture is left
// to other objects. The value should be the one the rest of the selection code uses, otherwise the
// table and the model drift apart.
std::unique_ptr<IPresenter>
Factory::createGestureSelectionPresenter(IGestureTable& table,
                                         IValue<std::optional<std::size_t>>& selectedIndex) const {
    return std::make_unique<GestureSelectionPresenter>(table, selectedIndex);
}

// Gets its own directory as well as the room, so it can reach stored files as well as the model.
// createGestureDuplicatePresenter has exactly the same parameter types, which makes it easy to
// connect a button to the wrong one.
std::unique_ptr<IPresenter>
Factory::createGestureDeletePresenter(std::unique_ptr<IButton> button,
                                      std::unique_ptr<IAppDataDirectory> appData, Room& room,
                                      const IValue<bool>& roomInUse) const {
    return std::make_unique<GestureDeletePresenter>(std::move(button), std::move(appData), room,
                                                    roomInUse, Factory());
}

std::unique_ptr<IPresenter>
Factory::createGestureDuplicatePresenter(std::unique_ptr<IButton> button,
                                         std::unique_ptr<IAppDataDirectory> appData, Room& room,
                                         const IValue<bool>& roomInUse) const {
    return std::make_unique<GestureDuplicatePresenter>(std::move(button), std::move(appData), room,
                                                       roomInUse, Factory());
}

// The table comes first and is borrowed, where the add, delete and duplicate presenters start with
// an owned button.
std::unique_ptr<IPresenter>
Factory::createGestureEditPresenter(IGestureTable& table,
                                    std::unique_ptr<IAppDataDirectory> appData, Room& room,
                                    const IValue<bool>& roomInUse) const {
    return std::make_unique<GestureEditPresenter>(table, std::move(appData), room, roomInUse,
                                                  Factory());
}

// Needs no Factory and no directory, because the importer it owns already carries its own. Build
// the importer with the same room and roomInUse as are passed here.
std::unique_ptr<IPresenter>
Factory::createGestureSoundfileDropPresenter(IGestureTable& table, std::unique_ptr<INotice> notice,
                                             std::unique_ptr<ISoundfileImporter> importer,
                                             Room& room, const IValue<bool>& roomInUse) const {
    return std::make_unique<GestureSoundfileDropPresenter>(table, std::move(notice),
                                                           std::move(importer), room, roomInUse);
}

// The mix, Doppler and master gain knob methods share one signature, a knob and a float value.
// Choosing the wrong method or value compiles, so match the value to the knob with care.
std::unique_ptr<IPresenter> Factory::createGestureMixKnobPresenter(std::unique_ptr<IKnob> knob,
                                                                   IValue<float>& value) const {
    return std::make_unique<GestureMixKnobPresenter>(std::move(knob), value);
}

std::unique_ptr<IPresenter>
Factory::createGestureDopplerKnobPresenter(std::unique_ptr<IKnob> knob,
                                           IValue<float>& doppler) const {
    return std::make_unique<GestureDopplerKnobPresenter>(std::move(knob), doppler);
}

std::unique_ptr<IPresenter>
Factory::createMasterGainKnobPresenter(std::unique_ptr<IKnob> knob,
                                       IValue<float>& masterGain) const {
    return std::make_unique<MasterGainKnobPresenter>(std::move(knob), masterGain);
}

// Left and right are distinguished only by position. The level source is const and borrowed, and
// the presenter owns a clock, so it can poll the level on its own without a change notification.
std::unique_ptr<IPresenter> Factory::createMasterLevelPresenter(
    std::unique_ptr<ILevelIndicator> left, std::unique_ptr<ILevelIndicator> right,
    std::unique_ptr<IClock> clock, const IOutputLevel& level) const {
    return std::make_unique<MasterLevelPresenter>(std::move(left), std::move(right),
                                                  std::move(clock), level);
}

// All three node lists of a gesture are passed, since the view takes in trajectory, motion and
// width together. They should come from the same gesture; nothing here checks that.
std::unique_ptr<IPresenter> Factory::createGestureTrajectoryPresenter(
    std::unique_ptr<ITrajectoryView> view, IValue<std::vector<TrajectoryNode>>& trajectory,
    IValue<std::vector<MotionNode>>& motion, IValue<std::vector<WidthNode>>& stereoWidth) const {
    return std::make_unique<GestureTrajectoryPresenter>(std::move(view), trajectory, motion,
                                                        stereoWidth);
}

// Takes the whole gesture where the trajectory presenter takes separate values. The gesture must
// not be destroyed while the presenter exists, so take the editor down before removing a gesture.
std::unique_ptr<IPresenter>
Factory::createGestureTrajectoryWaveformPresenter(std::unique_ptr<ITrajectoryWaveform> view,
                                                  Gesture& gesture) const {
    return std::make_unique<GestureTrajectoryWaveformPresenter>(std::move(view), gesture);
}

// The floor plan uses width and depth, and the height goes to createElevationFramePresenter
// instead. Passing height for depth would compile, as both are IValue<float>.
std::unique_ptr<IPresenter>
Factory::createTrajectoryFramePresenter(std::unique_ptr<ITrajectoryFrame> view,
                                        IValue<float>& width, IValue<float>& depth) const {
    return std::make_unique<TrajectoryFramePresenter>(std::move(view), width, depth);
}

std::unique_ptr<IPresenter>
Factory::createElevationFramePresenter(std::unique_ptr<IElevationFrame> view,
                                       IValue<float>& height) const {
    return std::make_unique<ElevationFramePresenter>(std::move(view), height);
}

std::unique_ptr<IPresenter>
Factory::createGestureMotionPresenter(std::unique_ptr<IMotionView> view,
                                      IValue<std::vector<MotionNode>>& motion) const {
    return std::make_unique<GestureMotionPresenter>(std::move(view), motion);
}

std::unique_ptr<IPresenter>
Factory::createGestureMotionWaveformPresenter(std::unique_ptr<IMotionWaveform> view,
                                              Gesture& gesture) const {
    return std::make_unique<GestureMotionWaveformPresenter>(std::move(view), gesture);
}

std::unique_ptr<IPresenter>
Factory::createGestureStereoWidthPresenter(std::unique_ptr<IStereoWidthView> view,
                                           IValue<std::vector<WidthNode>>& stereoWidth) const {
    return std::make_unique<GestureStereoWidthPresenter>(std::move(view), stereoWidth);
}

std::unique_ptr<IPresenter>
Factory::createStereoWidthAxisPresenter(std::unique_ptr<IStereoWidthAxis> view,
                                        IValue<float>& duration) const {
    return std::make_unique<StereoWidthAxisPresenter>(std::move(view), duration);
}

// The reference lines for the motion view are driven by the trajectory nodes, not by the motion
// nodes. An edit to the trajectory therefore concerns this view too.
std::unique_ptr<IPresenter> Factory::createMotionReferenceLinesPresenter(
    std::unique_ptr<IMotionReferenceLines> view,
    IValue<std::vector<TrajectoryNode>>& trajectory) const {
    return std::make_unique<MotionReferenceLinesPresenter>(std::move(view), trajectory);
}

// Receives no motion list, in contrast to createPlayheadPresenter, although both take the same
// IPlayhead type. The player is borrowed and must outlive the owned clock's last callback.
std::unique_ptr<IPresenter>
Factory::createMotionPlayheadPresenter(std::unique_ptr<IPlayhead> playhead,
                                       std::unique_ptr<IClock> clock, ISamplePlayer& player) const {
    return std::make_unique<MotionPlayheadPresenter>(std::move(playhead), std::move(clock), player);
}

// Four float values follow the node lists: duration, width, height, depth. Since duration has the
// same type as the dimensions, dropping it into the wrong position is not caught. The display and
// raster are borrowed, the raster as const.
std::unique_ptr<IPresenter>
Factory::createStatsPresenter(IStatsDisplay& display, const TrajectoryRaster& raster,
                              IValue<std::vector<TrajectoryNode>>& trajectory,
                              IValue<std::vector<MotionNode>>& motion, IValue<float>& duration,
                              IValue<float>& width, IValue<float>& height,
                              IValue<float>& depth) const {
    return std::make_unique<StatsPresenter>(display, raster, trajectory, motion, duration, width,
                                            height, depth);
}

// Holds only references, to the mount and the room. Destroy the presenter before either of them.
std::unique_ptr<IPresenter> Factory::createGestureEditorMountPresenter(IGestureEditorMount& mount,
                                                                       Room& room) const {
    return std::make_unique<GestureEditorMountPresenter>(mount, room);
}

// The keyboard object is owned, so playing and selecting by key need one IKeyboard each, even for
// the same on-screen keys. Players are reached through a borrowed provider rather than passed in,
// since the gesture to be played is not known at construction.
std::unique_ptr<IPresenter>
Factory::createGestureKeyPlayPresenter(std::unique_ptr<IKeyboard> keyboard, Room& room,
                                       ISamplePlayerProvider& players) const {
    return std::make_unique<GestureKeyPlayPresenter>(std::move(keyboard), room, players, Factory());
}

std::unique_ptr<IPresenter>
Factory::createGestureKeyHighlightPresenter(std::unique_ptr<IKeyHighlighter> highlighter,
                                            Room& room) const {
    return std::make_unique<GestureKeyHighlightPresenter>(std::move(highlighter), room);
}

std::unique_ptr<IPresenter>
Factory::createGestureKeyMarkerPresenter(std::unique_ptr<IKeyMarker> marker, Room& room) const {
    return std::make_unique<GestureKeyMarkerPresenter>(std::move(marker), room);
}

std::unique_ptr<IPresenter>
Factory::createGestureKeySelectPresenter(std::unique_ptr<IKeyboard> keyboard, Room& room) const {
    return std::make_unique<GestureKeySelectPresenter>(std::move(keyboard), room, Factory());
}

// Of the key range presenters, this one takes nothing but the range. The scroll, slot map and
// label presenters each own an IKeyRange as well, so those objects must refer to common state
// behind the interface if they are to agree.
std::unique_ptr<IPresenter>
Factory::createInitialKeyWindowPresenter(std::unique_ptr<IKeyRange> keyRange) const {
    return std::make_unique<InitialKeyWindowPresenter>(std::move(keyRange));
}

// The direction is fixed per presenter. A pair of scroll buttons takes two calls with two buttons,
// two range objects and opposite directions.
std::unique_ptr<IPresenter>
Factory::createKeyRangeScrollPresenter(std::unique_ptr<IButton> button,
                                       std::unique_ptr<IKeyRange> keyRange,
                                       KeyScrollDirection direction) const {
    return std::make_unique<KeyRangeScrollPresenter>(std::move(button), std::move(keyRange),
                                                     direction);
}

std::unique_ptr<IPresenter>
Factory::createKeySlotMapPresenter(std::unique_ptr<IKeySlotMap> slotMap,
                                   std::unique_ptr<IKeyRange> keyRange) const {
    return std::make_unique<KeySlotMapPresenter>(std::move(slotMap), std::move(keyRange));
}

std::unique_ptr<IPresenter>
Factory::createKeyRangeLabelPresenter(std::unique_ptr<ILabel> label,
                                      std::unique_ptr<IKeyRange> keyRange) const {
    return std::make_unique<KeyRangeLabelPresenter>(std::move(label), std::move(keyRange));
}

// The room is const, so the label can look things up in it but not alter it. The soundfile value
// is a borrowed string that belongs to the gesture shown.
std::unique_ptr<IPresenter>
Factory::createSourceFileNameLabelPresenter(std::unique_ptr<ILabel> label, const Room& room,
                                            IValue<std::string>& soundfile) const {
    return std::make_unique<SourceFileNameLabelPresenter>(std::move(label), room, soundfile);
}

// The directory and decoder are owned, which lets the presenter find and decode the audio by
// itself. It needs the room identifier as well as the file name, and both are separate borrowed
// values that can change independently.
std::unique_ptr<IPresenter> Factory::createSourceWaveformPresenter(
    std::unique_ptr<ISourceWaveform> view, std::unique_ptr<IAppDataDirectory> appData,
    std::unique_ptr<IAudioDecoder> decoder, IValue<std::optional<std::string>>& roomUuid,
    IValue<std::string>& soundfile) const {
    return std::make_unique<SourceWaveformPresenter>(std::move(view), std::move(appData),
                                                     std::move(decoder), roomUuid, soundfile);
}

// Has the same parameter types as createPlayButtonEnablePresenter and follows the same soundfile
// value. The two can share that value, but each owns its own IEnableable.
std::unique_ptr<IPresenter>
Factory::createTrimButtonEnablePresenter(std::unique_ptr<IEnableable> button,
                                         IValue<std::string>& soundfile) const {
    return std::make_unique<TrimButtonEnablePresenter>(std::move(button), soundfile);
}

std::unique_ptr<IPresenter>
Factory::createPlayButtonEnablePresenter(std::unique_ptr<IEnableable> view,
                                         IValue<std::string>& soundfile) const {
    return std::make_unique<PlayButtonEnablePresenter>(std::move(view), soundfile);
}

// The duration is a value and not something taken from the player, so the total time can be known
// while nothing plays. The clock belongs to this presenter alone.
std::unique_ptr<IPresenter> Factory::createTransportTimePresenter(std::unique_ptr<ILabel> label,
                                                                  std::unique_ptr<IClock> clock,
                                                                  ISamplePlayer& player,
                                                                  IValue<float>& duration) const {
    return std::make_unique<TransportTimePresenter>(std::move(label), std::move(clock), player,
                                                    duration);
}

// Takes a clock, unlike the stop button presenter. A player can stop without a click, and a clock
// gives the presenter a way to notice that; the stop button gets by with its click and the player.
std::unique_ptr<IPresenter> Factory::createPlayButtonPresenter(std::unique_ptr<IButton> button,
                                                               std::unique_ptr<IClock> clock,
                                                               ISamplePlayer& player) const {
    return std::make_unique<PlayButtonPresenter>(std::move(button), std::move(clock), player);
}

std::unique_ptr<IPresenter> Factory::createStopButtonPresenter(std::unique_ptr<IButton> button,
                                                               ISamplePlayer& player) const {
    return std::make_unique<StopButtonPresenter>(std::move(button), player);
}

// The motion nodes are included because progress in time alone does not give the position along a
// path when the speed varies. They should belong to the gesture that the player is playing.
std::unique_ptr<IPresenter>
Factory::createPlayheadPresenter(std::unique_ptr<IPlayhead> playhead, std::unique_ptr<IClock> clock,
                                 ISamplePlayer& player,
                                 IValue<std::vector<MotionNode>>& motion) const {
    return std::make_unique<PlayheadPresenter>(std::move(playhead), std::move(clock), player,
                                               motion);
}

// Uses the gesture and the room directly rather than single values, so both have to outlive it.
// The player must be the one bound to that same gesture, which is not checked here.
std::unique_ptr<IPresenter>
Factory::createStereoPlayheadPresenter(std::unique_ptr<IStereoPlayhead> markers,
                                       std::unique_ptr<IClock> clock, ISamplePlayer& player,
                                       Gesture& gesture, Room& room) const {
    return std::make_unique<StereoPlayheadPresenter>(std::move(markers), std::move(clock), player,
                                                     gesture, room);
}

// Colour and key are independent values of different types, so they can't be swapped by mistake.
// Both are borrowed from the gesture shown.
std::unique_ptr<IPresenter>
Factory::createGestureColorPresenter(std::unique_ptr<IColorable> colorable,
                                     IValue<std::string>& color, IValue<int>& key) const {
    return std::make_unique<GestureColorPresenter>(std::move(colorable), color, key);
}

std::unique_ptr<IPresenter> Factory::createTrajectoryEditEnablePresenter(
    std::unique_ptr<IEnableable> view, std::unique_ptr<IClock> clock, ISamplePlayer& player) const {
    return std::make_unique<TrajectoryEditEnablePresenter>(std::move(view), std::move(clock),
                                                           player);
}

// The tab value is passed without const, so this presenter can change the open tab as well as read
// it. It must be the same value the tab buttons use.
std::unique_ptr<IPresenter>
Factory::createStereoWidthTabEnablePresenter(std::unique_ptr<IEnableable> view, Gesture& gesture,
                                             Room& room, IValue<SubEditorTab>& tab) const {
    return std::make_unique<StereoWidthTabEnablePresenter>(std::move(view), gesture, room, tab);
}

// Connects one gesture to one player and its equalizer, gain and send, all borrowed. These live on
// the audio side and have to remain valid until the synchronizer is destroyed. Make one
// synchronizer per gesture and player pair.
std::unique_ptr<ISynchronizer> Factory::createGestureBindingSynchronizer(
    Gesture& gesture, ISamplePlayer& player, IEqualizer& equalizer, IGain& gain, ISend& send,
    IClipRetirement& retirement, std::unique_ptr<IClock> clock,
    GestureRenderStates& renderStates) const {
    return std::make_unique<GestureBindingSynchronizer>(gesture, player, equalizer, gain, send,
                                                        retirement, std::move(clock), renderStates);
}

// Clip retirement is shared by reference with the gesture binding and with the trim preview.
// Create it before them and destroy it after them, while the source it borrows must last longer
// still.
std::unique_ptr<IClipRetirement> Factory::createClipRetirement(std::unique_ptr<IClock> clock,
                                                               IReleasedClipSource& source) const {
    return std::make_unique<ClipRetirement>(std::move(clock), source);
}

// Both the room and the player pool are borrowed. The synchronizer is to be destroyed before
// either of them, so that it never reaches a pool or room that is already gone.
std::unique_ptr<ISynchronizer>
Factory::createGesturePoolSynchronizer(Room& room, ISamplePlayerPool& pool) const {
    return std::make_unique<GesturePoolSynchronizer>(room, pool);
}

// Returns the concrete class instead of an interface, so callers include its header and depend on
// its real type. Players and frame converter are borrowed from the host side and must outlive the
// dispatcher.
std::unique_ptr<MidiNoteDispatcher>
Factory::createMidiNoteDispatcher(IKeyedSamplePlayers& players,
                                  const IHostFrameConverter& converter) const {
    return std::make_unique<MidiNoteDispatcher>(players, converter);
}

std::unique_ptr<IPresenter>
Factory::createKeyPlaybackIndicatorPresenter(std::unique_ptr<IKeyPlaybackIndicator> indicator,
                                             std::unique_ptr<IClock> clock,
                                             IKeyedSamplePlayers& players) const {
    return std::make_unique<KeyPlaybackIndicatorPresenter>(std::move(indicator), std::move(clock),
                                                           players);
}

// Gets both the room and the keyed players, because the gestures come from the first and what is
// sounding comes from the second. The clock is owned, so it stops together with the presenter.
std::unique_ptr<IPresenter>
Factory::createGestureTrajectoryVisualizerPresenter(std::unique_ptr<ITrajectoryVisualizer> view,
                                                    std::unique_ptr<IClock> clock, Room& room,
                                                    IKeyedSamplePlayers& players) const {
    return std::make_unique<GestureTrajectoryVisualizerPresenter>(std::move(view), std::move(clock),
                                                                  room, players, Factory());
}

// Directory, decoder and encoder are references here, so many per-gesture synchronizers can share
// one set of services. Their owner must outlive every one of these. The room also comes right
// after the gesture, not next to the flag as in the room-wide variant.
std::unique_ptr<ISynchronizer> Factory::createGestureBinauralizeSynchronizer(
    Gesture& gesture, Room& room, IAppDataDirectory& directory, IAudioDecoder& decoder,
    IAudioEncoder& encoder, IBinauralRenderQueue& queue, const IValue<bool>& roomInUse) const {
    return std::make_unique<GestureBinauralizeSynchronizer>(gesture, room, directory, decoder,
                                                            encoder, queue, roomInUse, Factory());
}

// Owns the directory, decoder and encoder that the per-gesture variant only borrows. The factory
// is an argument rather than a Factory() temporary, so the caller decides which IFactory
// implementation the object uses to create its parts. The render queue stays borrowed.
std::unique_ptr<ISynchronizer> Factory::createRoomBinauralizeSynchronizer(
    std::unique_ptr<IFactory> factory, std::unique_ptr<IAppDataDirectory> directory,
    std::unique_ptr<IAudioDecoder> decoder, std::unique_ptr<IAudioEncoder> encoder,
    IBinauralRenderQueue& queue, Room& room, const IValue<bool>& roomInUse) const {
    return std::make_unique<RoomBinauralizeSynchronizer>(std::move(factory), std::move(directory),
                                                         std::move(decoder), std::move(encoder),
                                                         queue, room, roomInUse);
}

// The order is width, height, depth, all of the same type, followed by the reverb interface. A
// swap would compile and feed the reverb a rotated room.
std::unique_ptr<ISynchronizer>
Factory::createReverbDimensionsSynchronizer(IValue<float>& width, IValue<float>& height,
                                            IValue<float>& depth, IReverbDimensions& reverb) const {
    return std::make_unique<ReverbDimensionsSynchronizer>(width, height, depth, reverb);
}

// The order matches that of the sliders in the room editor: absorption, hfDamping, scattering,
// rt60. The reverb is reached through a separate interface from the dimensions, though one object
// may implement both.
std::unique_ptr<ISynchronizer>
Factory::createReverbAcousticsSynchronizer(IValue<float>& absorption, IValue<float>& hfDamping,
                                           IValue<float>& scattering, IValue<float>& rt60,
                                           IReverbAcoustics& reverb) const {
    return std::make_unique<ReverbAcousticsSynchronizer>(absorption, hfDamping, scattering, rt60,
                                                         reverb);
}

// Shares its value with the master gain knob presenter, which is how a turn of the knob can reach
// the audio side without the two knowing each other.
std::unique_ptr<ISynchronizer> Factory::createMasterGainSynchronizer(IValue<float>& masterGain,
                                                                     IGain& gain) const {
    return std::make_unique<MasterGainSynchronizer>(masterGain, gain);
}

// Takes the gesture collection directly and not the whole room. The collection is borrowed, so the
// tracker has to go before it, and the trim objects that refer to the tracker have to go before
// the tracker.
std::unique_ptr<ISelectedGestureTracker>
Factory::createSelectedGestureTracker(IGestureCollection& gestures,
                                      IValue<std::optional<std::string>>& roomUuid,
                                      std::unique_ptr<IAppDataDirectory> appData) const {
    return std::make_unique<SelectedGestureTracker>(gestures, roomUuid, std::move(appData));
}

// No room, draft or tracker is given at construction, so what to trim has to be supplied on use.
// The waveform presenter, which owns the committer, holds the tracker and the draft.
std::unique_ptr<ITrimCommitter> Factory::createTrimCommitter(
    std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IAudioTrimmer> trimmer,
    std::unique_ptr<IAudioDecoder> decoder, const IValue<bool>& roomInUse) const {
    return std::make_unique<TrimCommitter>(std::move(appData), std::move(trimmer),
                                           std::move(decoder), roomInUse, Factory());
}

// The draft is const, so the preview can read the chosen range but not move it. The decoder is
// owned, while the player, retirement, tracker and draft are shared with other trim objects and
// must outlive it.
std::unique_ptr<ITrimPreview> Factory::createTrimPreview(std::unique_ptr<IAudioDecoder> decoder,
                                                         ISamplePlayer& previewPlayer,
                                                         IClipRetirement& retirement,
                                                         ISelectedGestureTracker& tracker,
                                                         const ITrimDraft& draft) const {
    return std::make_unique<TrimPreview>(std::move(decoder), previewPlayer, retirement, tracker,
                                         draft, Factory());
}

// This is where the trim parts meet: the view, navigator, button, committer and notice are owned,
// the overlay, tracker and draft are shared. The draft is mutable here because dragging in the
// waveform changes the range that the preview and playhead read.
std::unique_ptr<IPresenter> Factory::createTrimWaveformPresenter(
    std::unique_ptr<ITrimWaveform> waveform, std::unique_ptr<ITrimNavigator> navigator,
    std::unique_ptr<IButton> trimButton, std::unique_ptr<ITrimCommitter> committer,
    std::unique_ptr<INotice> notice, IShowable& overlay, ISelectedGestureTracker& tracker,
    ITrimDraft& draft, const IValue<bool>& roomInUse) const {
    return std::make_unique<TrimWaveformPresenter>(
        std::move(waveform), std::move(navigator), std::move(trimButton), std::move(committer),
        std::move(notice), overlay, tracker, draft, roomInUse);
}

// Zoom acts on the shared draft and not on the waveform view, so the waveform presenter needs the
// same draft for a zoom to show. Use one presenter per button, each with its own direction.
std::unique_ptr<IPresenter> Factory::createTrimZoomPresenter(std::unique_ptr<IButton> button,
                                                             ITrimDraft& draft,
                                                             TrimZoomDirection direction) const {
    return std::make_unique<TrimZoomPresenter>(std::move(button), draft, direction);
}

// The preview is borrowed although createTrimPreview returns an owning pointer, so the caller must
// store it and release it after this presenter. The player should be the same one that was given
// to the preview.
std::unique_ptr<IPresenter>
Factory::createTrimPreviewPresenter(std::unique_ptr<IButton> button, std::unique_ptr<IClock> clock,
                                    std::unique_ptr<IValue<bool>> overlayVisible,
                                    ISamplePlayer& player, ITrimPreview& preview) const {
    return std::make_unique<TrimPreviewPresenter>(std::move(button), std::move(clock),
                                                  std::move(overlayVisible), player, preview);
}

// The draft is const because the playhead only needs the range to place itself. Using a different
// draft from the waveform would put the marker on another scale.
std::unique_ptr<IPresenter>
Factory::createTrimPlayheadPresenter(std::unique_ptr<IPlayhead> playhead,
                                     std::unique_ptr<IClock> clock, ISamplePlayer& player,
                                     const ITrimDraft& draft) const {
    return std::make_unique<TrimPlayheadPresenter>(std::move(playhead), std::move(clock), player,
                                                   draft);
}

// The name comes from the sample pool and the tracked gesture rather than from a string value, so
// the pool has to be the one that holds the samples of that gesture. Both are borrowed.
std::unique_ptr<IPresenter>
Factory::createTrimSourceNameLabelPresenter(std::unique_ptr<ILabel> label,
                                            ISelectedGestureTracker& tracker,
                                            const ISamplePool& samples) const {
    return std::make_unique<TrimSourceNameLabelPresenter>(std::move(label), tracker, samples);
}

} // namespace tk::qel::core
