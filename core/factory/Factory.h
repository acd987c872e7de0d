/*
 * Declares one class that creates the values, models, scene parts, presenters and synchronizers of
 * the core and gives each new object to its caller as a unique_ptr. The signatures carry the
 * ownership rules: a unique_ptr parameter passes to the product, while a reference or raw pointer
 * stays with the caller and can be shared by several products. A const reference can be read but
 * not changed through that parameter. The operations are const overrides, so changing a signature
 * means changing the group interface and the definition with it.
 */
#pragma once

#include "core/factory/IFactory.h"

namespace tk::qel::core {

// The core factory. Stateless: any two instances are interchangeable, and no
// product refers back to the factory that made it. The composition roots and
// the model classes that own a whole room make one; every other consumer
// reaches the one process-wide instance through its group's accessor
// (gestureListFactory(), sceneFactory(), ...) and includes that group only.
class Factory : public IFactory {
public:
    // The operation's name, not the argument's type, fixes the type of the value:
    // createFloatValue(1) gives a float value holding 1.0, and an implicit conversion cannot
    // silently select another value type.
    std::unique_ptr<IValue<bool>> createBoolValue(bool initial) const override;
    // Starts absent with std::nullopt. An empty string is a present value and compares unequal to
    // that.
    std::unique_ptr<IValue<std::optional<std::string>>>
    createOptionalStringValue(std::optional<std::string> initial) const override;
    // A plain 0 converts to a present optional holding 0, so pass std::nullopt for a value that
    // starts absent.
    std::unique_ptr<IValue<std::optional<int>>>
    createOptionalIntValue(std::optional<int> initial) const override;
    std::unique_ptr<IValue<std::optional<std::size_t>>>
    createOptionalSizeTValue(std::optional<std::size_t> initial) const override;
    std::unique_ptr<IValue<RoomMode>> createRoomModeValue(RoomMode initial) const override;
    std::unique_ptr<IValue<ViewMode>> createViewModeValue(ViewMode initial) const override;
    std::unique_ptr<IValue<SubEditorTab>>
    createSubEditorTabValue(SubEditorTab initial) const override;
    std::unique_ptr<IValue<float>> createFloatValue(float initial) const override;
    // Taken by const reference, unlike the optional string above, but the value still receives its
    // own copy.
    std::unique_ptr<IValue<std::string>>
    createStringValue(const std::string& initial) const override;
    std::unique_ptr<IValue<int>> createIntValue(int initial) const override;
    // Trajectory, motion and width lists have different node types and so separate operations;
    // handing a list to the wrong one does not compile.
    std::unique_ptr<IValue<std::vector<TrajectoryNode>>>
    createTrajectoryValue(const std::vector<TrajectoryNode>& initial) const override;
    std::unique_ptr<IValue<std::vector<MotionNode>>>
    createMotionValue(const std::vector<MotionNode>& initial) const override;
    std::unique_ptr<IValue<std::vector<WidthNode>>>
    createStereoWidthValue(const std::vector<WidthNode>& initial) const override;

    // From here on come models and services. The operations without parameters return a new,
    // independent object on each call, so parts that have to work on the same state need to share
    // one product, not create one each.
    std::unique_ptr<IFileNameGenerator> createFileNameGenerator() const override;
    std::unique_ptr<IGestureKeyFinder> createGestureKeyFinder() const override;
    std::unique_ptr<IGestureMapper> createGestureMapper() const override;
    // Two calls give two unrelated collections. A gesture added to one does not appear in the
    // other.
    std::unique_ptr<IGestureCollection> createGestureCollection() const override;
    std::unique_ptr<ISamplePool> createSamplePool() const override;
    std::unique_ptr<ITrajectoryEditor> createTrajectoryEditor() const override;
    std::unique_ptr<ITrimDraft> createTrimDraft() const override;
    std::unique_ptr<IClipTrimmer> createClipTrimmer() const override;
    // Width and depth are references so that the viewport can be tied to the caller's variables. A
    // literal would bind to a temporary that is gone after the statement, so pass variables that
    // live on. The margin is a plain copy.
    std::unique_ptr<INormalizedViewport> createFootprintViewport(const float& roomWidth,
                                                                 const float& roomDepth,
                                                                 float margin) const override;
    // The viewport is not owned, so one viewport can serve this hit tester and an edit session
    // together.
    std::unique_ptr<ITrajectoryHitTester>
    createTrajectoryHitTester(const INormalizedViewport& viewport) const override;
    std::unique_ptr<ITrajectoryEditSession>
    createTrajectoryEditSession(const INormalizedViewport& viewport) const override;
    // The three catalogs without parameters and the preset catalog below are separate objects;
    // none is handed to another by these operations.
    std::unique_ptr<IWallMaterialCatalog> createWallMaterialCatalog() const override;
    std::unique_ptr<IRoomSizePresetCatalog> createRoomSizePresetCatalog() const override;
    std::unique_ptr<IRoomPresetMaterialCatalog> createRoomPresetMaterialCatalog() const override;
    std::unique_ptr<IRoomPresetCatalog> createRoomPresetCatalog() const override;
    std::unique_ptr<IClipLevelMeter> createClipLevelMeter() const override;
    std::unique_ptr<ISubStringFilter> createSubStringFilter() const override;
    // Takes the serializer over. The room catalog and room creator also take one each, so a caller
    // that builds all three supplies three serializers.
    std::unique_ptr<IJsonConverter>
    createJsonConverter(std::unique_ptr<IJsonSerializer> serializer) const override;

    // The scene builders start here. The room size is passed as references to the caller's floats,
    // while the colours are copies fixed at creation. The two edge colours have the same type, so
    // exchanging them compiles.
    std::unique_ptr<IGeometryBuilder>
    createGridGeometryBuilder(const float& width, const float& height, const float& depth,
                              Color gridColor, Color edgeColorA, Color edgeColorB) const override;
    std::unique_ptr<IGeometryBuilder> createAxisGizmoGeometryBuilder(Color colour) const override;
    // The triangle list is neither copied nor taken over by the call. The fill and wire builders
    // can therefore be given the same head mesh, which the caller keeps.
    std::unique_ptr<IGeometryBuilder>
    createHeadFillGeometryBuilder(const std::vector<MeshTriangle>& mesh,
                                  Color fillColor) const override;
    std::unique_ptr<IGeometryBuilder>
    createHeadWireGeometryBuilder(const std::vector<MeshTriangle>& mesh,
                                  Color wireColor) const override;
    // The list of visualized gestures is passed by reference. The trajectory, source, halo, drop
    // line and shadow builders all accept such a list, so one vector can feed all five.
    std::unique_ptr<IGeometryBuilder>
    createTrajectoryGeometryBuilder(const std::vector<VisualizedGesture>& gestures) const override;
    // The only one of the five gesture list builders with an extra colour, which is a copy and so
    // stays as it was at creation.
    std::unique_ptr<IGeometryBuilder>
    createSourceGeometryBuilder(const std::vector<VisualizedGesture>& gestures,
                                Color blendColor) const override;
    std::unique_ptr<IGeometryBuilder>
    createHaloGeometryBuilder(const std::vector<VisualizedGesture>& gestures) const override;
    // Takes two of the three room dimensions, width then depth. Both are floats, so a height
    // passed by mistake would compile.
    std::unique_ptr<IGeometryBuilder>
    createEarLevelPlaneGeometryBuilder(const float& width, const float& depth,
                                       Color planeColor) const override;
    std::unique_ptr<IGeometryBuilder> createSourceDropLineGeometryBuilder(
        const std::vector<VisualizedGesture>& gestures) const override;
    std::unique_ptr<IGeometryBuilder> createSourceShadowGeometryBuilder(
        const std::vector<VisualizedGesture>& gestures) const override;
    // A camera belongs to whoever created it. Views that should turn together have to share one
    // camera, since a second call gives an unrelated one.
    std::unique_ptr<IOrbitCamera> createOrbitCamera() const override;
    std::unique_ptr<ICaptionLayout> createCaptionLayout() const override;
    std::unique_ptr<IAxisGizmoLayout> createAxisGizmoLayout() const override;
    std::unique_ptr<ICaptionCache> createCaptionCache() const override;

    // The button passes to the presenter but the overlay stays with the caller, so the same
    // overlay can also be given to the trim waveform presenter.
    std::unique_ptr<IPresenter>
    createTrimComponentVisibilityPresenter(std::unique_ptr<IButton> button,
                                           IShowable& overlay) const override;
    // The shared view mode is a reference and the button's own mode a copy, which lets several
    // presenters, one for each mode, work on the same value.
    std::unique_ptr<IPresenter> createViewModeButtonPresenter(std::unique_ptr<IButton> button,
                                                              IValue<ViewMode>& viewMode,
                                                              ViewMode mode) const override;
    // Bound to no particular setting: any bool value can be passed, and it has to be the shared
    // one if other parts should follow the button.
    std::unique_ptr<IPresenter> createToggleButtonPresenter(std::unique_ptr<IButton> button,
                                                            IValue<bool>& value) const override;
    std::unique_ptr<IPresenter>
    createManualButtonPresenter(std::unique_ptr<IButton> button,
                                std::unique_ptr<IManual> manual) const override;
    // The fault list is passed by value but holds plain pointers, so copying it does not copy the
    // fault values. These stay with their owner and must remain alive while the presenter uses
    // them. Width, height and depth follow in that order and share a type, so the compiler does
    // not catch an exchange.
    std::unique_ptr<IPresenter> createStatusLabelPresenter(
        std::unique_ptr<ILabel> label, std::unique_ptr<ITooltipSource> tooltips,
        IValue<ViewMode>& viewMode, IValue<std::optional<std::string>>& roomUuid,
        IValue<std::string>& roomName, IValue<float>& width, IValue<float>& height,
        IValue<float>& depth, std::vector<IValue<std::string>*> faults) const override;
    // Six string values of the same type stand in a row: open, lock, save, kept aside, settings,
    // sample. An exchanged pair compiles and would put a message in the wrong role, so check the
    // order at the call.
    std::unique_ptr<IPresenter> createStorageFaultNoticePresenter(
        std::unique_ptr<INotice> notice, IValue<std::string>& openFault,
        IValue<std::string>& lockFault, IValue<std::string>& saveFault,
        IValue<std::string>& keptAside, IValue<std::string>& settingsFault,
        IValue<std::string>& sampleFault) const override;
    // Returns a synchronizer, not a presenter, as it links a value to the engine's output mute and
    // not to a widget. The mute silences the output while the engine keeps running.
    std::unique_ptr<ISynchronizer>
    createRoomInUseMuteSynchronizer(IValue<bool>& roomInUse, IOutputMute& mute) const override;
    std::unique_ptr<IPresenter>
    createTooltipLabelPresenter(std::unique_ptr<ILabel> label,
                                std::unique_ptr<ITooltipSource> tooltips) const override;
    std::unique_ptr<IPresenter>
    createMainShowablePresenter(IShowable& editView, IValue<ViewMode>& viewMode) const override;
    // The overlay visibility value is owned by the presenter, whereas the view mode is shared. The
    // caller gives up its pointer to the first and keeps the second.
    std::unique_ptr<IPresenter>
    createObserveShowablePresenter(IShowable& observeView,
                                   std::unique_ptr<IValue<bool>> overlayVisible,
                                   IValue<ViewMode>& viewMode) const override;
    // The tab is fixed at creation, while the shared tab value holds the current choice. Each
    // button gets a presenter of its own on that one value.
    std::unique_ptr<IPresenter> createSubEditorTabButtonPresenter(std::unique_ptr<IButton> button,
                                                                  IValue<SubEditorTab>& tabValue,
                                                                  SubEditorTab tab) const override;
    // The three pages have the same type and are told apart only by position: elevation, motion,
    // stereo width. The presenter owns them, but the tab value is shared with the tab buttons and
    // the title.
    std::unique_ptr<IPresenter> createSubEditorTabVisibilityPresenter(
        std::unique_ptr<IShowable> elevationPage, std::unique_ptr<IShowable> motionPage,
        std::unique_ptr<IShowable> stereoWidthPage, IValue<SubEditorTab>& tabValue) const override;
    std::unique_ptr<IPresenter>
    createSubEditorTabTitlePresenter(std::unique_ptr<ILabel> label,
                                     IValue<SubEditorTab>& tabValue) const override;
    // The seven sliders share one type and come in the order width, height, depth, absorption,
    // high frequency damping, scattering, RT60. The save presenter uses the same order. The room
    // is const here, so this presenter cannot change it through that reference.
    std::unique_ptr<IPresenter> createRoomComponentVisibilityPresenter(
        std::unique_ptr<IComboBox> roomMenu, std::unique_ptr<ITextEditor> nameField,
        std::unique_ptr<ISlider> width, std::unique_ptr<ISlider> height,
        std::unique_ptr<ISlider> depth, std::unique_ptr<ISlider> absorption,
        std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering,
        std::unique_ptr<ISlider> rt60, IShowable& overlay, const Room& room,
        IValue<RoomMode>& mode) const override;
    // Takes the same seven sliders as the visibility presenter, again as owned pointers. One
    // object cannot belong to both, so each presenter needs its own ISlider object even when both
    // stand for the same control on screen. Here the room is not const, while the in-use flag is
    // read only.
    std::unique_ptr<IPresenter> createRoomSavePresenter(
        std::unique_ptr<IButton> saveButton, std::unique_ptr<ITextEditor> nameField,
        std::unique_ptr<ISlider> width, std::unique_ptr<ISlider> height,
        std::unique_ptr<ISlider> depth, std::unique_ptr<ISlider> absorption,
        std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering,
        std::unique_ptr<ISlider> rt60, std::unique_ptr<IAppDataDirectory> appData,
        std::unique_ptr<IRoomSaver> saver, std::unique_ptr<IRoomNameRegistry> names,
        std::unique_ptr<IConfirmation> confirmation, std::unique_ptr<IJsonSerializer> serializer,
        IShowable& overlay, Room& room, IValue<RoomMode>& mode,
        const IValue<bool>& roomInUse) const override;
    // Works on sliders and a preview that it owns and takes no room values, unlike the room visual
    // presenter below, which takes the shared values and no sliders.
    std::unique_ptr<IPresenter>
    createRoomSizePresenter(std::unique_ptr<ISlider> width, std::unique_ptr<ISlider> height,
                            std::unique_ptr<ISlider> depth,
                            std::unique_ptr<IRoomVisual> preview) const override;
    // The three values are shared references in the order width, height, depth; only the view is
    // taken over.
    std::unique_ptr<IPresenter> createRoomVisualPresenter(std::unique_ptr<IRoomVisual> view,
                                                          IValue<float>& width,
                                                          IValue<float>& height,
                                                          IValue<float>& depth) const override;
    // The four acoustic sliders keep the order used elsewhere: absorption, damping, scattering,
    // RT60. The first three and the last can be exchanged without a compile error although RT60 is
    // a time.
    std::unique_ptr<IPresenter> createWallMaterialPresenter(
        std::unique_ptr<IComboBox> material, std::unique_ptr<ISlider> absorption,
        std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering,
        std::unique_ptr<ISlider> rt60) const override;
    // The size preset box goes with the three dimension sliders here and with the four acoustic
    // sliders in the next operation. Both take ownership, so each needs an IComboBox object of its
    // own.
    std::unique_ptr<IPresenter>
    createRoomSizePresetPresenter(std::unique_ptr<IComboBox> sizePreset,
                                  std::unique_ptr<ISlider> width, std::unique_ptr<ISlider> height,
                                  std::unique_ptr<ISlider> depth) const override;
    std::unique_ptr<IPresenter> createRoomPresetMaterialPresenter(
        std::unique_ptr<IComboBox> sizePreset, std::unique_ptr<ISlider> absorption,
        std::unique_ptr<ISlider> hfDamping, std::unique_ptr<ISlider> scattering,
        std::unique_ptr<ISlider> rt60) const override;
    // Not tied to one name: the label goes with whichever string value is passed.
    std::unique_ptr<IPresenter> createNameLabelPresenter(std::unique_ptr<ILabel> label,
                                                         IValue<std::string>& value) const override;
    std::unique_ptr<IPresenter> createRoomModeLabelPresenter(std::unique_ptr<ILabel> title,
                                                             IValue<RoomMode>& mode) const override;
    // The catalog and the loader become the presenter's own. The room, the mode and the room
    // editor are shared, and the in-use flag can only be read.
    std::unique_ptr<IPresenter> createRoomDeletePresenter(
        std::unique_ptr<IComboBox> roomMenu, std::unique_ptr<ITextEditor> nameField,
        std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IRoomCatalog> catalog,
        std::unique_ptr<IRoomLoader> loader, IShowable& roomEditor, IValue<RoomMode>& mode,
        Room& room, const IValue<bool>& roomInUse) const override;
    // Saver, sample content and importer are owned together with the three widgets. The room
    // passed here should be the one the saver and the importer were created for, since each of
    // them holds its room separately.
    std::unique_ptr<IPresenter> createSampleGesturePresenter(
        std::unique_ptr<IShowable> offer, std::unique_ptr<IToggle> toggle,
        std::unique_ptr<IButton> confirm, std::unique_ptr<IAppDataDirectory> appData,
        std::unique_ptr<IRoomSaver> saver, std::unique_ptr<ISampleContent> sampleContent,
        std::unique_ptr<ISoundfileImporter> importer, Room& room,
        const IValue<bool>& roomInUse) const override;
    // The room id is an optional, so having no room is a state of its own and not an empty text.
    // The room editor stays with the caller.
    std::unique_ptr<IPresenter>
    createInitialRoomPresenter(IShowable& roomEditor, std::unique_ptr<IRoomCreator> creator,
                               std::unique_ptr<IRoomNameRegistry> names, IValue<RoomMode>& mode,
                               IValue<std::optional<std::string>>& roomUuid) const override;
    // Asks only for something that can be enabled, so the presenter has no access to clicks; those
    // need a separate presenter with an IButton.
    std::unique_ptr<IPresenter>
    createRoomCancelEnablePresenter(std::unique_ptr<IEnableable> cancelButton,
                                    IValue<std::optional<std::string>>& roomUuid) const override;
    std::unique_ptr<IPresenter>
    createRoomSaveEnablePresenter(std::unique_ptr<IEnableable> saveButton,
                                  std::unique_ptr<ITextEditor> nameField) const override;
    // The room id and the in-use flag are const, so the presenter cannot set either through these
    // references. It owns a loader and a saver, which act on the room they were created with.
    std::unique_ptr<IPresenter>
    createRoomListPresenter(std::unique_ptr<IRoomMenu> menu, std::unique_ptr<IRoomCatalog> catalog,
                            std::unique_ptr<IRoomLoader> loader, std::unique_ptr<IRoomSaver> saver,
                            std::unique_ptr<IConfirmation> confirmation,
                            const IValue<std::optional<std::string>>& roomUuid,
                            const IValue<bool>& roomInUse) const override;
    // The shortest of three overloads, with neither a clock nor a loader. The in-use flag is not
    // const, so the synchronizer can publish through it whether the room is taken; the loaders,
    // savers and importers receive the same kind of flag as const.
    std::unique_ptr<ISynchronizer>
    createRoomClaimSynchronizer(std::unique_ptr<IRoomLock> lock,
                                IValue<std::optional<std::string>>& roomUuid,
                                IValue<bool>& roomInUse) const override;
    // Adds a clock that the synchronizer owns and a loader that it only borrows. The list and
    // delete presenters own their loaders instead, so the loader passed here has to be kept alive
    // by the caller.
    std::unique_ptr<ISynchronizer> createRoomClaimSynchronizer(
        std::unique_ptr<IRoomLock> lock, IValue<std::optional<std::string>>& roomUuid,
        IValue<bool>& roomInUse, std::unique_ptr<IClock> clock, IRoomLoader& loader) const override;
    // The same parts plus a string value for a lock fault. Without this overload a fault of the
    // lock has no value to appear in, and the storage fault notice takes such a value.
    std::unique_ptr<ISynchronizer>
    createRoomClaimSynchronizer(std::unique_ptr<IRoomLock> lock,
                                IValue<std::optional<std::string>>& roomUuid,
                                IValue<bool>& roomInUse, std::unique_ptr<IClock> clock,
                                IRoomLoader& loader, IValue<std::string>& lockFault) const override;
    std::unique_ptr<IPresenter>
    createRoomInUseVisibilityPresenter(IShowable& overlay, IValue<bool>& roomInUse) const override;
    // Depends on the optional room id alone. It is a different condition from a room in use, which
    // has its own value and presenter above.
    std::unique_ptr<IPresenter>
    createNoRoomVisibilityPresenter(IShowable& cover,
                                    IValue<std::optional<std::string>>& roomUuid) const override;
    // The registry takes the catalog over, so a caller that also needs a catalog directly has to
    // create a second one.
    std::unique_ptr<IRoomNameRegistry>
    createRoomNameRegistry(std::unique_ptr<IRoomCatalog> catalog) const override;
    std::unique_ptr<IRoomCatalog>
    createRoomCatalog(std::unique_ptr<IAppDataDirectory> directory,
                      std::unique_ptr<IJsonSerializer> serializer) const override;
    // Three loader overloads exist, with four, five and nine parameters, and the argument count
    // selects one. No overload lies between five and nine, so background loading and the sample
    // check come together or not at all.
    std::unique_ptr<IRoomLoader> createRoomLoader(std::unique_ptr<IAppDataDirectory> directory,
                                                  std::unique_ptr<IAudioDecoder> decoder,
                                                  Room& room,
                                                  const IValue<bool>& roomInUse) const override;
    std::unique_ptr<IRoomCreator> createRoomCreator(std::unique_ptr<IAppDataDirectory> directory,
                                                    std::unique_ptr<IJsonSerializer> serializer,
                                                    Room& room) const override;
    // Takes no fault values. Use the overload with five parameters when a failed save should be
    // able to reach the fault notice.
    std::unique_ptr<IRoomSaver> createRoomSaver(std::unique_ptr<IAppDataDirectory> directory,
                                                Room& room,
                                                const IValue<bool>& roomInUse) const override;
    std::unique_ptr<IRoomSaver> createRoomSaver(std::unique_ptr<IAppDataDirectory> directory,
                                                Room& room, const IValue<bool>& roomInUse,
                                                IValue<std::string>& saveFault,
                                                IValue<std::string>& keptAside) const override;
    // The trimmer stands between the decoder and the room. This overload adds nothing else, so the
    // loader gets no background work.
    std::unique_ptr<IRoomLoader> createRoomLoader(std::unique_ptr<IAppDataDirectory> directory,
                                                  std::unique_ptr<IAudioDecoder> decoder,
                                                  std::unique_ptr<IAudioTrimmer> trimmer,
                                                  Room& room,
                                                  const IValue<bool>& roomInUse) const override;
    // Background work and load states are shared references. Pass the same load states to the load
    // state presenter, since a second object would never show what this loader records.
    std::unique_ptr<IRoomLoader>
    createRoomLoader(std::unique_ptr<IAppDataDirectory> directory,
                     std::unique_ptr<IAudioDecoder> decoder, std::unique_ptr<IAudioTrimmer> trimmer,
                     Room& room, const IValue<bool>& roomInUse, IBackgroundWork& background,
                     GestureLoadStates& loadStates, std::unique_ptr<ISoundFileCheck> sampleCheck,
                     IValue<std::string>& sampleFault) const override;
    // The saver is borrowed here, whereas the save and list presenters own theirs. The clock and
    // the drag state belong to the synchronizer. The room should be the one the saver was created
    // for.
    std::unique_ptr<ISynchronizer>
    createRoomAutoSaveSynchronizer(IRoomSaver& saver, Room& room, std::unique_ptr<IClock> clock,
                                   std::unique_ptr<IDragState> drag) const override;
    // Four owned parts and a room, with no background work. The data directory is also owned, so
    // it cannot be the object given to a loader or saver.
    std::unique_ptr<ISoundfileImporter> createSoundfileImporter(
        std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IAudioDecoder> decoder,
        std::unique_ptr<IAudioTrimmer> trimmer, std::unique_ptr<IAudioFileConverter> converter,
        Room& room, const IValue<bool>& roomInUse) const override;
    // The two extra references follow the in-use flag. They are the same kinds of object that the
    // full loader takes, so one pair can serve both.
    std::unique_ptr<ISoundfileImporter> createSoundfileImporter(
        std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IAudioDecoder> decoder,
        std::unique_ptr<IAudioTrimmer> trimmer, std::unique_ptr<IAudioFileConverter> converter,
        Room& room, const IValue<bool>& roomInUse, IBackgroundWork& background,
        GestureLoadStates& loadStates) const override;
    std::unique_ptr<IPresenter> createGestureAddPresenter(std::unique_ptr<IButton> button,
                                                          Room& room) const override;
    // The table stays with the caller because the selection, edit and sound file drop presenters
    // take a reference to the same kind of table and can work on one instance.
    std::unique_ptr<IPresenter> createGestureTablePresenter(IGestureTable& table,
                                                            Room& room) const override;
    // Filtering is expressed as visibility, a separate interface from the table, so this presenter
    // is not given the table itself.
    std::unique_ptr<IPresenter> createGestureFilterPresenter(std::unique_ptr<ITextEditor> searchBox,
                                                             IGestureVisibility& visibility,
                                                             Room& room) const override;
    std::unique_ptr<IPresenter> createGestureSlotCountPresenter(std::unique_ptr<ILabel> label,
                                                                Room& room) const override;
    // Render states and load states are two different types with two views and two presenters. A
    // row can be rendering and loading at different times, so neither replaces the other.
    std::unique_ptr<IPresenter>
    createGestureRenderStatePresenter(IGestureRenderStates& view, Room& room,
                                      GestureRenderStates& states) const override;
    std::unique_ptr<IPresenter>
    createGestureLoadStatePresenter(IGestureLoadStates& view, Room& room,
                                    GestureLoadStates& states) const override;
    // The progress is a shared reference, so one value can drive this bar and the percent label
    // below.
    std::unique_ptr<IPresenter>
    createRenderProgressPresenter(std::unique_ptr<IProgressBar> bar,
                                  IValue<float>& progress) const override;
    std::unique_ptr<IPresenter> createPercentLabelPresenter(std::unique_ptr<ILabel> label,
                                                            IValue<float>& progress) const override;
    // The label for the current item comes first and the one for the queue second. Both are ILabel
    // pointers, so only the order tells them apart.
    std::unique_ptr<IPresenter>
    createRenderQueuePresenter(std::unique_ptr<ILabel> current, std::unique_ptr<ILabel> queue,
                               IRenderQueueReadout& readout) const override;
    // The selection is an optional index: 0 is the first position and an absent value means no
    // selection, so the two must not be merged.
    std::unique_ptr<IPresenter> createGestureSelectionPresenter(
        IGestureTable& table, IValue<std::optional<std::size_t>>& selectedIndex) const override;
    // The delete, duplicate and edit presenters each own a data directory and read the in-use
    // flag, so each needs its own directory object but can share the one flag.
    std::unique_ptr<IPresenter>
    createGestureDeletePresenter(std::unique_ptr<IButton> button,
                                 std::unique_ptr<IAppDataDirectory> appData, Room& room,
                                 const IValue<bool>& roomInUse) const override;
    std::unique_ptr<IPresenter>
    createGestureDuplicatePresenter(std::unique_ptr<IButton> button,
                                    std::unique_ptr<IAppDataDirectory> appData, Room& room,
                                    const IValue<bool>& roomInUse) const override;
    std::unique_ptr<IPresenter>
    createGestureEditPresenter(IGestureTable& table, std::unique_ptr<IAppDataDirectory> appData,
                               Room& room, const IValue<bool>& roomInUse) const override;
    // The notice and the importer are owned, the table is not. The importer has its own reference
    // to a room, which should match the room passed here.
    std::unique_ptr<IPresenter>
    createGestureSoundfileDropPresenter(IGestureTable& table, std::unique_ptr<INotice> notice,
                                        std::unique_ptr<ISoundfileImporter> importer, Room& room,
                                        const IValue<bool>& roomInUse) const override;
    // Takes any float value, so one operation covers several mix settings. Which setting a knob
    // controls is decided only by the value passed.
    std::unique_ptr<IPresenter> createGestureMixKnobPresenter(std::unique_ptr<IKnob> knob,
                                                              IValue<float>& value) const override;
    std::unique_ptr<IPresenter>
    createGestureDopplerKnobPresenter(std::unique_ptr<IKnob> knob,
                                      IValue<float>& doppler) const override;
    std::unique_ptr<IPresenter>
    createMasterGainKnobPresenter(std::unique_ptr<IKnob> knob,
                                  IValue<float>& masterGain) const override;
    // The left indicator comes before the right one, and both have the same type. IOutputLevel
    // offers only a query for the peak of the last host block and no change notice, so a clock is
    // needed to ask again.
    std::unique_ptr<IPresenter> createMasterLevelPresenter(
        std::unique_ptr<ILevelIndicator> left, std::unique_ptr<ILevelIndicator> right,
        std::unique_ptr<IClock> clock, const IOutputLevel& level) const override;
    // The three node lists have different types, so unlike the rows of float values elsewhere, an
    // exchange is caught at compile time.
    std::unique_ptr<IPresenter>
    createGestureTrajectoryPresenter(std::unique_ptr<ITrajectoryView> view,
                                     IValue<std::vector<TrajectoryNode>>& trajectory,
                                     IValue<std::vector<MotionNode>>& motion,
                                     IValue<std::vector<WidthNode>>& stereoWidth) const override;
    // The runner is owned here, while the loaders and importers borrow theirs. The gesture is a
    // reference to the caller's object.
    std::unique_ptr<IPresenter> createGestureTrajectoryWaveformPresenter(
        std::unique_ptr<ITrajectoryWaveform> view, Gesture& gesture,
        std::unique_ptr<IBackgroundWork> runner) const override;
    // The plan view needs width and depth, and the elevation frame below needs only the height.
    std::unique_ptr<IPresenter>
    createTrajectoryFramePresenter(std::unique_ptr<ITrajectoryFrame> view, IValue<float>& width,
                                   IValue<float>& depth) const override;
    std::unique_ptr<IPresenter> createElevationFramePresenter(std::unique_ptr<IElevationFrame> view,
                                                              IValue<float>& height) const override;
    std::unique_ptr<IPresenter>
    createGestureMotionPresenter(std::unique_ptr<IMotionView> view,
                                 IValue<std::vector<MotionNode>>& motion) const override;
    std::unique_ptr<IPresenter>
    createGestureMotionWaveformPresenter(std::unique_ptr<IMotionWaveform> view,
                                         Gesture& gesture) const override;
    std::unique_ptr<IPresenter>
    createGestureStereoWidthPresenter(std::unique_ptr<IStereoWidthView> view,
                                      IValue<std::vector<WidthNode>>& stereoWidth) const override;
    // Takes the duration and not the width nodes, so the axis is given what it needs for its time
    // scale only.
    std::unique_ptr<IPresenter>
    createStereoWidthAxisPresenter(std::unique_ptr<IStereoWidthAxis> view,
                                   IValue<float>& duration) const override;
    std::unique_ptr<IPresenter> createMotionReferenceLinesPresenter(
        std::unique_ptr<IMotionReferenceLines> view,
        IValue<std::vector<TrajectoryNode>>& trajectory) const override;
    // ISamplePlayer has no notification when the position moves, so the presenter is given a
    // clock. The position it reads lags the audio by up to one host block.
    std::unique_ptr<IPresenter> createMotionPlayheadPresenter(std::unique_ptr<IPlayhead> playhead,
                                                              std::unique_ptr<IClock> clock,
                                                              ISamplePlayer& player) const override;
    // Four float values follow the two lists: duration, width, height, depth. They share one type,
    // so a wrong order compiles and would give wrong figures. The raster is const and the display
    // is borrowed.
    std::unique_ptr<IPresenter>
    createStatsPresenter(IStatsDisplay& display, const TrajectoryRaster& raster,
                         IValue<std::vector<TrajectoryNode>>& trajectory,
                         IValue<std::vector<MotionNode>>& motion, IValue<float>& duration,
                         IValue<float>& width, IValue<float>& height,
                         IValue<float>& depth) const override;
    std::unique_ptr<IPresenter> createGestureEditorMountPresenter(IGestureEditorMount& mount,
                                                                  Room& room) const override;
    // The provider's getPlayer throws when no player is bound to a gesture, so the implementation
    // has to handle a key whose gesture is not bound yet.
    std::unique_ptr<IPresenter>
    createGestureKeyPlayPresenter(std::unique_ptr<IKeyboard> keyboard, Room& room,
                                  ISamplePlayerProvider& players) const override;
    // The highlighter and the marker are different interfaces with a presenter each, although both
    // take the same room.
    std::unique_ptr<IPresenter>
    createGestureKeyHighlightPresenter(std::unique_ptr<IKeyHighlighter> highlighter,
                                       Room& room) const override;
    std::unique_ptr<IPresenter> createGestureKeyMarkerPresenter(std::unique_ptr<IKeyMarker> marker,
                                                                Room& room) const override;
    std::unique_ptr<IPresenter> createGestureKeySelectPresenter(std::unique_ptr<IKeyboard> keyboard,
                                                                Room& room) const override;
    std::unique_ptr<IPresenter>
    createInitialKeyWindowPresenter(std::unique_ptr<IKeyRange> keyRange) const override;
    // The direction is fixed at creation, so scrolling both ways needs two buttons with a
    // presenter each.
    std::unique_ptr<IPresenter>
    createKeyRangeScrollPresenter(std::unique_ptr<IButton> button,
                                  std::unique_ptr<IKeyRange> keyRange,
                                  KeyScrollDirection direction) const override;
    // This presenter, like the scroll, label and initial window presenters, owns its key range
    // object. For them to agree, the separate objects have to stand for the same underlying range.
    std::unique_ptr<IPresenter>
    createKeySlotMapPresenter(std::unique_ptr<IKeySlotMap> slotMap,
                              std::unique_ptr<IKeyRange> keyRange) const override;
    std::unique_ptr<IPresenter>
    createKeyRangeLabelPresenter(std::unique_ptr<ILabel> label,
                                 std::unique_ptr<IKeyRange> keyRange) const override;
    // The room is const while the sound file value is not, yet only the label passes to the
    // presenter.
    std::unique_ptr<IPresenter>
    createSourceFileNameLabelPresenter(std::unique_ptr<ILabel> label, const Room& room,
                                       IValue<std::string>& soundfile) const override;
    // The sample cache is borrowed and has the same type that the trim preview takes, so one cache
    // can serve both. Room id and sound file name are shared values too.
    std::unique_ptr<IPresenter> createSourceWaveformPresenter(
        std::unique_ptr<ISourceWaveform> view, std::unique_ptr<IAppDataDirectory> appData,
        SourceSampleCache& samples, IValue<std::optional<std::string>>& roomUuid,
        IValue<std::string>& soundfile) const override;
    // Has the same signature as the play button variant below, so calling the wrong one compiles.
    std::unique_ptr<IPresenter>
    createTrimButtonEnablePresenter(std::unique_ptr<IEnableable> button,
                                    IValue<std::string>& soundfile) const override;
    std::unique_ptr<IPresenter>
    createPlayButtonEnablePresenter(std::unique_ptr<IEnableable> view,
                                    IValue<std::string>& soundfile) const override;
    // The player reports only a fraction 0..1, so a time can be found only with the duration: a
    // position of 0.25 in a clip of duration 8 is 2.
    std::unique_ptr<IPresenter>
    createTransportTimePresenter(std::unique_ptr<ILabel> label, std::unique_ptr<IClock> clock,
                                 ISamplePlayer& player, IValue<float>& duration) const override;
    // A player can stop or be started by a MIDI note without telling the button, so this presenter
    // gets a clock. The stop button below has none.
    std::unique_ptr<IPresenter> createPlayButtonPresenter(std::unique_ptr<IButton> button,
                                                          std::unique_ptr<IClock> clock,
                                                          ISamplePlayer& player) const override;
    std::unique_ptr<IPresenter> createStopButtonPresenter(std::unique_ptr<IButton> button,
                                                          ISamplePlayer& player) const override;
    // Differs from the motion playhead above by the extra motion list, which lets the position
    // along the clip be related to the motion curve.
    std::unique_ptr<IPresenter>
    createPlayheadPresenter(std::unique_ptr<IPlayhead> playhead, std::unique_ptr<IClock> clock,
                            ISamplePlayer& player,
                            IValue<std::vector<MotionNode>>& motion) const override;
    // Needs the gesture and the room besides the player. The player should be the one bound to
    // that gesture, which the signature cannot enforce.
    std::unique_ptr<IPresenter>
    createStereoPlayheadPresenter(std::unique_ptr<IStereoPlayhead> markers,
                                  std::unique_ptr<IClock> clock, ISamplePlayer& player,
                                  Gesture& gesture, Room& room) const override;
    // The colour is a shared string and the key a shared int. Both are values, not copies, so the
    // presenter can follow changes to either.
    std::unique_ptr<IPresenter> createGestureColorPresenter(std::unique_ptr<IColorable> colorable,
                                                            IValue<std::string>& color,
                                                            IValue<int>& key) const override;
    // The player and the clock are the only inputs, so whether editing is enabled can depend on
    // the playback state but not on the gesture's data.
    std::unique_ptr<IPresenter>
    createTrajectoryEditEnablePresenter(std::unique_ptr<IEnableable> view,
                                        std::unique_ptr<IClock> clock,
                                        ISamplePlayer& player) const override;
    std::unique_ptr<IPresenter>
    createStereoWidthTabEnablePresenter(std::unique_ptr<IEnableable> view, Gesture& gesture,
                                        Room& room, IValue<SubEditorTab>& tab) const override;

    // The controls are a small struct of references and are often a temporary made by
    // playerControlsOf, so copy the struct and do not keep a reference to it. The player behind it
    // must outlive the copy. Clips leave through the retirement because the engine may still be
    // reading one after it has been replaced.
    std::unique_ptr<ISynchronizer>
    createGestureBindingSynchronizer(Gesture& gesture, const PlayerControls& player,
                                     IClipRetirement& retirement, std::unique_ptr<IClock> clock,
                                     GestureRenderStates& renderStates) const override;
    // One retirement is meant to be shared: the gesture bindings and the trim preview take it by
    // reference, so the caller has to keep it alive for them.
    std::unique_ptr<IClipRetirement>
    createClipRetirement(std::unique_ptr<IClock> clock,
                         const ICommandProgress& engine) const override;
    // The pool binds a gesture to the player of its current key, so a changed key calls for a new
    // binding.
    std::unique_ptr<ISynchronizer>
    createGesturePoolSynchronizer(Room& room, ISamplePlayerPool& pool) const override;
    // Creating a dispatcher allocates memory, so do it before processing starts and not on the
    // audio thread, where only its note calls belong.
    std::unique_ptr<MidiNoteDispatcher>
    createMidiNoteDispatcher(IKeyedSamplePlayers& players,
                             const IHostFrameConverter& converter) const override;
    // Takes the players by key and not by gesture, so any key 0..127 can be asked, including one
    // without a gesture.
    std::unique_ptr<IPresenter>
    createKeyPlaybackIndicatorPresenter(std::unique_ptr<IKeyPlaybackIndicator> indicator,
                                        std::unique_ptr<IClock> clock,
                                        IKeyedSamplePlayers& players) const override;
    std::unique_ptr<IPresenter>
    createGestureTrajectoryVisualizerPresenter(std::unique_ptr<ITrajectoryVisualizer> view,
                                               std::unique_ptr<IClock> clock, Room& room,
                                               IKeyedSamplePlayers& players) const override;
    // The decoder is a shared_ptr, so several gesture synchronizers can hold the same one.
    // Directory and encoder are plain references and must be kept alive by whoever creates these
    // synchronizers. The return type is the retrying interface, not the plain one.
    std::unique_ptr<IRetryingSynchronizer>
    createGestureBinauralizeSynchronizer(Gesture& gesture, Room& room, IAppDataDirectory& directory,
                                         std::shared_ptr<IAudioDecoder> decoder,
                                         IAudioEncoder& encoder, IBinauralRenderQueue& queue,
                                         IBackgroundWork& background, const IValue<bool>& roomInUse,
                                         GestureRenderStates& renderStates) const override;
    // Owns the factory, directory, decoder and encoder, which are the parts a gesture's
    // synchronizer needs. The owned factory can create one for each gesture, and the owned decoder
    // can be turned into the shared_ptr that call expects. Queue and background work stay with the
    // caller.
    std::unique_ptr<ISynchronizer> createRoomBinauralizeSynchronizer(
        std::unique_ptr<ISynchronizerFactory> factory, std::unique_ptr<IAppDataDirectory> directory,
        std::unique_ptr<IAudioDecoder> decoder, std::unique_ptr<IAudioEncoder> encoder,
        IBinauralRenderQueue& queue, IBackgroundWork& background, Room& room,
        const IValue<bool>& roomInUse, GestureRenderStates& renderStates,
        IValue<std::string>& renderFault, std::unique_ptr<IClock> retryClock) const override;
    // The order is width, height, depth, and the reverb expects metres.
    std::unique_ptr<ISynchronizer>
    createReverbDimensionsSynchronizer(IValue<float>& width, IValue<float>& height,
                                       IValue<float>& depth,
                                       IReverbDimensions& reverb) const override;
    // The reverb expects ratios 0..1 for the first three values and seconds for RT60. All four are
    // float values, so an exchange compiles and would, for example, send 1.8 seconds as an
    // absorption.
    std::unique_ptr<ISynchronizer>
    createReverbAcousticsSynchronizer(IValue<float>& absorption, IValue<float>& hfDamping,
                                      IValue<float>& scattering, IValue<float>& rt60,
                                      IReverbAcoustics& reverb) const override;
    // Takes any IGain. A player also has one, so pass the engine's master gain here to affect the
    // whole output.
    std::unique_ptr<ISynchronizer> createMasterGainSynchronizer(IValue<float>& masterGain,
                                                                IGain& gain) const override;
    // One tracker should be shared, as the trim preview, waveform and source name presenters take
    // it by reference and would otherwise follow different selections.
    std::unique_ptr<ISelectedGestureTracker>
    createSelectedGestureTracker(IGestureCollection& gestures,
                                 IValue<std::optional<std::string>>& roomUuid,
                                 std::unique_ptr<IAppDataDirectory> appData) const override;

    // Without a room or background work. The longer overload adds both together with the load
    // states; they cannot be given separately.
    std::unique_ptr<ITrimCommitter> createTrimCommitter(
        std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IAudioTrimmer> trimmer,
        std::unique_ptr<IAudioDecoder> decoder, const IValue<bool>& roomInUse) const override;
    // The in-use flag comes before the room here, the reverse of the loader and importer
    // signatures. The types differ, so the compiler reports a mix-up.
    std::unique_ptr<ITrimCommitter> createTrimCommitter(
        std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IAudioTrimmer> trimmer,
        std::unique_ptr<IAudioDecoder> decoder, const IValue<bool>& roomInUse, Room& room,
        IBackgroundWork& background, GestureLoadStates& loadStates) const override;
    // The draft is const because the preview only reads it, while the waveform, zoom and preview
    // button presenters take it as changeable. The preview player has to be the one that the
    // preview button and the trim playhead use.
    std::unique_ptr<ITrimPreview>
    createTrimPreview(SourceSampleCache& samples, std::unique_ptr<IBackgroundWork> runner,
                      ISamplePlayer& previewPlayer, IClipRetirement& retirement,
                      ISelectedGestureTracker& tracker, const ITrimDraft& draft) const override;
    // The load states are a raw pointer, so the type allows null, unlike the references elsewhere;
    // test it before use. The button, waveform, navigator, hint, committer and notice are owned,
    // while the overlay, tracker and draft are shared with the other trim presenters.
    std::unique_ptr<IPresenter> createTrimWaveformPresenter(
        std::unique_ptr<ITrimWaveform> waveform, std::unique_ptr<ITrimNavigator> navigator,
        std::unique_ptr<IButton> trimButton, std::unique_ptr<ILabel> hint,
        std::unique_ptr<ITrimCommitter> committer, std::unique_ptr<INotice> notice,
        IShowable& overlay, ISelectedGestureTracker& tracker, ITrimDraft& draft,
        const IValue<bool>& roomInUse, GestureLoadStates* loadStates) const override;
    // Works only through the shared draft, so the waveform shows a new zoom only if it was given
    // the same draft. The direction is fixed for each button.
    std::unique_ptr<IPresenter> createTrimZoomPresenter(std::unique_ptr<IButton> button,
                                                        ITrimDraft& draft,
                                                        TrimZoomDirection direction) const override;
    // Takes the player as well as the preview: the player tells whether it sounds, while the
    // preview supplies the trimmed sound. Visibility is an owned value, so the overlay itself is
    // not needed.
    std::unique_ptr<IPresenter>
    createTrimPreviewPresenter(std::unique_ptr<IButton> button, std::unique_ptr<IClock> clock,
                               std::unique_ptr<IValue<bool>> overlayVisible, ISamplePlayer& player,
                               ITrimPreview& preview, ITrimDraft& draft) const override;
    // The player's fraction refers to the clip it plays, so the draft is needed to place that
    // fraction within the source. The draft is const, so the playhead cannot move the trim range.
    std::unique_ptr<IPresenter> createTrimPlayheadPresenter(std::unique_ptr<IPlayhead> playhead,
                                                            std::unique_ptr<IClock> clock,
                                                            ISamplePlayer& player,
                                                            const ITrimDraft& draft) const override;
    // Tracker and sample pool are shared with their owner, and the pool is const: the label can
    // look a name up but cannot alter the pool.
    std::unique_ptr<IPresenter>
    createTrimSourceNameLabelPresenter(std::unique_ptr<ILabel> label,
                                       ISelectedGestureTracker& tracker,
                                       const ISamplePool& samples) const override;
};

} // namespace tk::qel::core
