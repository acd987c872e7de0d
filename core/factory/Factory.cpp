/*
 * Builds the core's values and services and hands them out, mostly behind their interfaces, as
 * objects the caller owns. An operation moves the owned parts it is given into the product and
 * passes on references to shared parts such as the room. A product that has to create objects
 * itself gets a temporary Factory during its construction. The accessors at the end return one
 * process-wide instance, each as the interface of a single group, so a consumer depends on that
 * group only.
 */
#include "core/factory/Factory.h"

#include <utility>

#include "core/curves/FootprintViewport.h"
#include "core/curves/TrajectoryEditSession.h"
#include "core/curves/TrajectoryEditor.h"
#include "core/curves/TrajectoryHitTester.h"
#include "core/engine/ClipLevelMeter.h"
#include "core/engine/ClipRetirement.h"
#include "core/engine/ClipTrimmer.h"
#include "core/engine/MidiNoteDispatcher.h"
#include "core/import/GestureLoadStates.h"
#include "core/import/SoundfileImporter.h"
#include "core/import/TrimCommitter.h"
#include "core/import/TrimDraft.h"
#include "core/import/TrimPreview.h"
#include "core/model/app/SubStringFilter.h"
#include "core/model/gesture/GestureCollection.h"
#include "core/model/gesture/GestureKeyFinder.h"
#include "core/model/gesture/GestureMapper.h"
#include "core/model/gesture/SelectedGestureTracker.h"
#include "core/model/sound/SamplePool.h"
#include "core/presets/RoomPresetCatalog.h"
#include "core/presets/RoomPresetMaterialCatalog.h"
#include "core/presets/RoomSizePresetCatalog.h"
#include "core/presets/WallMaterialCatalog.h"
#include "core/storage/FileNameGenerator.h"
#include "core/storage/IJsonSerializer.h"
#include "core/storage/JsonConverter.h"
#include "core/storage/RoomCatalog.h"
#include "core/storage/RoomCreator.h"
#include "core/storage/RoomLoader.h"
#include "core/storage/RoomNameRegistry.h"
#include "core/storage/RoomSaver.h"
#include "core/values/Value.h"

// The factory's values and services. Its other groups each have a source file
// of their own that includes only that group (FactoryScene.cpp,
// FactorySynchronizers.cpp, FactoryViewPresenters.cpp and one
// Factory<Folder>Presenters.cpp per presenter folder), so that editing one
// presenter recompiles a handful of factory operations, not all of them.

namespace tk::qel::core {
namespace {
// T is deduced from the argument without const or reference, so a const std::string& gives a
// std::string value. The result must match the caller's return type exactly: a pointer to
// IValue<int> does not convert to one to IValue<float>, so a mismatch fails to compile.
template <typename T>
std::unique_ptr<IValue<T>> makeValue(T initial) {
    // The parameter is already this call's own copy, so moving it on avoids a second copy of a
    // string or node list here.
    return std::make_unique<Value<T>>(std::move(initial));
}
} // namespace

std::unique_ptr<IValue<bool>> Factory::createBoolValue(bool initial) const {
    return makeValue(initial);
}

// T becomes the whole optional, so an absent initial value is a normal start state and differs
// from a present but empty string.
std::unique_ptr<IValue<std::optional<std::string>>>
Factory::createOptionalStringValue(std::optional<std::string> initial) const {
    return makeValue(std::move(initial));
}

std::unique_ptr<IValue<std::optional<int>>>
Factory::createOptionalIntValue(std::optional<int> initial) const {
    return makeValue(initial);
}

// Index 0 is a present value here; only std::nullopt means that there is no index.
std::unique_ptr<IValue<std::optional<std::size_t>>>
Factory::createOptionalSizeTValue(std::optional<std::size_t> initial) const {
    return makeValue(initial);
}

std::unique_ptr<IValue<RoomMode>> Factory::createRoomModeValue(RoomMode initial) const {
    return makeValue(initial);
}

std::unique_ptr<IValue<ViewMode>> Factory::createViewModeValue(ViewMode initial) const {
    return makeValue(initial);
}

std::unique_ptr<IValue<SubEditorTab>> Factory::createSubEditorTabValue(SubEditorTab initial) const {
    return makeValue(initial);
}

std::unique_ptr<IValue<float>> Factory::createFloatValue(float initial) const {
    return makeValue(initial);
}

// The text is copied when it enters makeValue, so the caller's string may change or go away
// afterwards.
std::unique_ptr<IValue<std::string>> Factory::createStringValue(const std::string& initial) const {
    return makeValue(initial);
}

std::unique_ptr<IValue<int>> Factory::createIntValue(int initial) const {
    return makeValue(initial);
}

// The whole node list is copied. Later edits to the caller's vector do not reach the value; they
// have to go through the value itself.
std::unique_ptr<IValue<std::vector<TrajectoryNode>>>
Factory::createTrajectoryValue(const std::vector<TrajectoryNode>& initial) const {
    return makeValue(initial);
}

std::unique_ptr<IValue<std::vector<MotionNode>>>
Factory::createMotionValue(const std::vector<MotionNode>& initial) const {
    return makeValue(initial);
}

std::unique_ptr<IValue<std::vector<WidthNode>>>
Factory::createStereoWidthValue(const std::vector<WidthNode>& initial) const {
    return makeValue(initial);
}

std::unique_ptr<IFileNameGenerator> Factory::createFileNameGenerator() const {
    return std::make_unique<FileNameGenerator>();
}

std::unique_ptr<IGestureKeyFinder> Factory::createGestureKeyFinder() const {
    return std::make_unique<GestureKeyFinder>();
}

std::unique_ptr<IGestureMapper> Factory::createGestureMapper() const {
    return std::make_unique<GestureMapper>();
}

// The two temporary factories live only until the end of this statement. The collection's
// constructor may use or copy them, but a reference kept to either would dangle. The same holds
// wherever Factory() is passed below.
std::unique_ptr<IGestureCollection> Factory::createGestureCollection() const {
    return std::make_unique<GestureCollection>(Factory(), Factory());
}

std::unique_ptr<ISamplePool> Factory::createSamplePool() const {
    return std::make_unique<SamplePool>();
}

std::unique_ptr<ITrajectoryEditor> Factory::createTrajectoryEditor() const {
    return std::make_unique<TrajectoryEditor>();
}

std::unique_ptr<ITrimDraft> Factory::createTrimDraft() const {
    return std::make_unique<TrimDraft>();
}

std::unique_ptr<IClipTrimmer> Factory::createClipTrimmer() const {
    return std::make_unique<ClipTrimmer>();
}

// Width and depth are forwarded as references to the caller's own variables, not as copies. The
// margin is a parameter of this call and is gone on return, so the viewport has to take it by
// copy.
std::unique_ptr<INormalizedViewport> Factory::createFootprintViewport(const float& roomWidth,
                                                                      const float& roomDepth,
                                                                      float margin) const {
    return std::make_unique<FootprintViewport>(roomWidth, roomDepth, margin);
}

// The viewport stays with the caller; the tester receives a reference to it and a factory to use
// while it is being built.
std::unique_ptr<ITrajectoryHitTester>
Factory::createTrajectoryHitTester(const INormalizedViewport& viewport) const {
    return std::make_unique<TrajectoryHitTester>(viewport, Factory());
}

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

// Unlike the wall material, room size and preset material catalogs, this one is given a factory
// for its construction.
std::unique_ptr<IRoomPresetCatalog> Factory::createRoomPresetCatalog() const {
    return std::make_unique<RoomPresetCatalog>(Factory());
}

std::unique_ptr<IClipLevelMeter> Factory::createClipLevelMeter() const {
    return std::make_unique<ClipLevelMeter>();
}

std::unique_ptr<ISubStringFilter> Factory::createSubStringFilter() const {
    return std::make_unique<SubStringFilter>();
}

// A unique_ptr cannot be copied, so the serializer is moved and the caller's pointer is null
// afterwards. A second consumer needs a serializer of its own.
std::unique_ptr<IJsonConverter>
Factory::createJsonConverter(std::unique_ptr<IJsonSerializer> serializer) const {
    return std::make_unique<JsonConverter>(std::move(serializer));
}

std::unique_ptr<IRoomNameRegistry>
Factory::createRoomNameRegistry(std::unique_ptr<IRoomCatalog> catalog) const {
    return std::make_unique<RoomNameRegistry>(std::move(catalog));
}

std::unique_ptr<IRoomCatalog>
Factory::createRoomCatalog(std::unique_ptr<IAppDataDirectory> directory,
                           std::unique_ptr<IJsonSerializer> serializer) const {
    return std::make_unique<RoomCatalog>(std::move(directory), std::move(serializer));
}

// The smallest loader: it is built without a trimmer, background work, load states, sample check
// or fault value. A caller that needs one of these has to pick a longer overload.
std::unique_ptr<IRoomLoader> Factory::createRoomLoader(std::unique_ptr<IAppDataDirectory> directory,
                                                       std::unique_ptr<IAudioDecoder> decoder,
                                                       Room& room,
                                                       const IValue<bool>& roomInUse) const {
    return std::make_unique<RoomLoader>(std::move(directory), std::move(decoder), room, roomInUse,
                                        Factory());
}

std::unique_ptr<IRoomCreator>
Factory::createRoomCreator(std::unique_ptr<IAppDataDirectory> directory,
                           std::unique_ptr<IJsonSerializer> serializer, Room& room) const {
    return std::make_unique<RoomCreator>(std::move(directory), std::move(serializer), room,
                                         Factory());
}

// Built without the two message values, so this saver is given no place to publish a save fault or
// a kept-aside text.
std::unique_ptr<IRoomSaver> Factory::createRoomSaver(std::unique_ptr<IAppDataDirectory> directory,
                                                     Room& room,
                                                     const IValue<bool>& roomInUse) const {
    return std::make_unique<RoomSaver>(std::move(directory), room, roomInUse, Factory());
}

// The two values come in as references, so a caller cannot leave them out, and go on as pointers,
// which the shorter overload omits. Both have the same type, so swapping them would compile and
// exchange the two messages.
std::unique_ptr<IRoomSaver> Factory::createRoomSaver(std::unique_ptr<IAppDataDirectory> directory,
                                                     Room& room, const IValue<bool>& roomInUse,
                                                     IValue<std::string>& saveFault,
                                                     IValue<std::string>& keptAside) const {
    return std::make_unique<RoomSaver>(std::move(directory), room, roomInUse, Factory(), &saveFault,
                                       &keptAside);
}

// The trimmer is the third parameter here but the last constructor argument, after the factory.
// Keep the two orders apart when adding a parameter.
std::unique_ptr<IRoomLoader> Factory::createRoomLoader(std::unique_ptr<IAppDataDirectory> directory,
                                                       std::unique_ptr<IAudioDecoder> decoder,
                                                       std::unique_ptr<IAudioTrimmer> trimmer,
                                                       Room& room,
                                                       const IValue<bool>& roomInUse) const {
    return std::make_unique<RoomLoader>(std::move(directory), std::move(decoder), room, roomInUse,
                                        Factory(), std::move(trimmer));
}

// The full loader. Background work, load states and the fault value are passed by address and stay
// with the caller, so they have to remain alive for as long as the loader uses them; the trimmer
// and the sample check are moved in and belong to the loader.
std::unique_ptr<IRoomLoader> Factory::createRoomLoader(
    std::unique_ptr<IAppDataDirectory> directory, std::unique_ptr<IAudioDecoder> decoder,
    std::unique_ptr<IAudioTrimmer> trimmer, Room& room, const IValue<bool>& roomInUse,
    IBackgroundWork& background, GestureLoadStates& loadStates,
    std::unique_ptr<ISoundFileCheck> sampleCheck, IValue<std::string>& sampleFault) const {
    return std::make_unique<RoomLoader>(std::move(directory), std::move(decoder), room, roomInUse,
                                        Factory(), std::move(trimmer), &background, &loadStates,
                                        std::move(sampleCheck), &sampleFault);
}

// An importer without background work or load states; those two come only with the longer
// overload.
std::unique_ptr<ISoundfileImporter> Factory::createSoundfileImporter(
    std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IAudioDecoder> decoder,
    std::unique_ptr<IAudioTrimmer> trimmer, std::unique_ptr<IAudioFileConverter> converter,
    Room& room, const IValue<bool>& roomInUse) const {
    return std::make_unique<SoundfileImporter>(std::move(appData), std::move(decoder),
                                               std::move(trimmer), std::move(converter), room,
                                               roomInUse, Factory());
}

// Adds the shared background work and load states by address. They are the caller's objects and
// can be the same ones that a room loader was given, whereas the four parts moved in belong to
// this importer alone.
std::unique_ptr<ISoundfileImporter> Factory::createSoundfileImporter(
    std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IAudioDecoder> decoder,
    std::unique_ptr<IAudioTrimmer> trimmer, std::unique_ptr<IAudioFileConverter> converter,
    Room& room, const IValue<bool>& roomInUse, IBackgroundWork& background,
    GestureLoadStates& loadStates) const {
    return std::make_unique<SoundfileImporter>(std::move(appData), std::move(decoder),
                                               std::move(trimmer), std::move(converter), room,
                                               roomInUse, Factory(), &background, &loadStates);
}

// The engine is seen only as const command progress, so through this reference the retirement can
// query it but not command it.
std::unique_ptr<IClipRetirement>
Factory::createClipRetirement(std::unique_ptr<IClock> clock, const ICommandProgress& engine) const {
    return std::make_unique<ClipRetirement>(std::move(clock), engine);
}

// Returns the concrete class, not an interface. The dispatcher stores both arguments as
// references, so the players and the converter must outlive it.
std::unique_ptr<MidiNoteDispatcher>
Factory::createMidiNoteDispatcher(IKeyedSamplePlayers& players,
                                  const IHostFrameConverter& converter) const {
    return std::make_unique<MidiNoteDispatcher>(players, converter);
}

// The tracker gets the gesture collection and the room id by reference and shares them with their
// owner; only the data directory becomes its own.
std::unique_ptr<ISelectedGestureTracker>
Factory::createSelectedGestureTracker(IGestureCollection& gestures,
                                      IValue<std::optional<std::string>>& roomUuid,
                                      std::unique_ptr<IAppDataDirectory> appData) const {
    return std::make_unique<SelectedGestureTracker>(gestures, roomUuid, std::move(appData));
}

// A committer without a room, background work or load states. The caller supplies only the flag
// that tells whether the room is in use.
std::unique_ptr<ITrimCommitter> Factory::createTrimCommitter(
    std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IAudioTrimmer> trimmer,
    std::unique_ptr<IAudioDecoder> decoder, const IValue<bool>& roomInUse) const {
    return std::make_unique<TrimCommitter>(std::move(appData), std::move(trimmer),
                                           std::move(decoder), roomInUse, Factory());
}

// Room, background work and load states follow the factory as pointers, in this order, although
// the room comes before them in the parameter list too. All three remain the caller's objects.
std::unique_ptr<ITrimCommitter> Factory::createTrimCommitter(
    std::unique_ptr<IAppDataDirectory> appData, std::unique_ptr<IAudioTrimmer> trimmer,
    std::unique_ptr<IAudioDecoder> decoder, const IValue<bool>& roomInUse, Room& room,
    IBackgroundWork& background, GestureLoadStates& loadStates) const {
    return std::make_unique<TrimCommitter>(std::move(appData), std::move(trimmer),
                                           std::move(decoder), roomInUse, Factory(), &room,
                                           &background, &loadStates);
}

// The runner is moved in, so the preview has background work of its own. Player, retirement,
// tracker, draft and sample cache are shared, and the draft is const: the preview can read the
// trim range but not change it through this reference.
std::unique_ptr<ITrimPreview>
Factory::createTrimPreview(SourceSampleCache& samples, std::unique_ptr<IBackgroundWork> runner,
                           ISamplePlayer& previewPlayer, IClipRetirement& retirement,
                           ISelectedGestureTracker& tracker, const ITrimDraft& draft) const {
    return std::make_unique<TrimPreview>(samples, std::move(runner), previewPlayer, retirement,
                                         tracker, draft, Factory(), Factory());
}

namespace {
// One instance serves the whole process: the factory has no state.
const Factory& processFactory() {
    // A local static is built on the first call, and the language makes that safe when several
    // threads arrive at once. It also works during the start-up of other static objects, where a
    // global at namespace scope might not be built yet.
    static const Factory instance;
    return instance;
}
} // namespace

// This and the accessors below return the same object; only the static type differs. The
// conversion compiles because Factory derives from every one of these group interfaces, so
// dropping a group from IFactory breaks its accessor at compile time.
const IValueFactory& valueFactory() {
    return processFactory();
}
const IModelFactory& modelFactory() {
    return processFactory();
}
const IStorageFactory& storageFactory() {
    return processFactory();
}
const ISceneFactory& sceneFactory() {
    return processFactory();
}
const IWidgetPresenterFactory& widgetPresenterFactory() {
    return processFactory();
}
const IHeaderFactory& headerFactory() {
    return processFactory();
}
const IRoomFactory& roomFactory() {
    return processFactory();
}
const IGestureListFactory& gestureListFactory() {
    return processFactory();
}
const IGestureEditorFactory& gestureEditorFactory() {
    return processFactory();
}
const IInspectorFactory& inspectorFactory() {
    return processFactory();
}
const IKeyboardFactory& keyboardFactory() {
    return processFactory();
}
const IObserveFactory& observeFactory() {
    return processFactory();
}
const ITrimFactory& trimFactory() {
    return processFactory();
}
// The caller borrows this instance and must not delete it. It therefore cannot serve
// createRoomBinauralizeSynchronizer, which takes ownership of its synchronizer factory; that needs
// a separate Factory object.
const ISynchronizerFactory& synchronizerFactory() {
    return processFactory();
}

} // namespace tk::qel::core
