/*
 * Runs each path of a table that writes or deletes files of an open room, once with the
 * room-in-use flag set and once without, and compares snapshots of the disk and the model taken
 * around the action. A Scene holds the room, the fakes and one gesture; a GuardedPath builds its
 * objects over a Scene and hands back a callable that stands for the user's action. The snapshots
 * are taken after the path is built, so a difference can only come from the action. A path added
 * to the table goes through both loops. Two further tests cover a second try after a refused trim
 * and edits that leave the files alone.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/factory/IGestureListFactory.h"
#include "core/factory/IModelFactory.h"
#include "core/factory/IStorageFactory.h"
#include "core/factory/ITrimFactory.h"
#include "core/import/ISoundfileImporter.h"
#include "core/import/ITrimCommitter.h"
#include "core/import/ITrimDraft.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/GestureData.h"
#include "core/model/gesture/IGestureMapper.h"
#include "core/model/gesture/ISelectedGestureTracker.h"
#include "core/model/sound/AudioClip.h"
#include "core/model/sound/Sample.h"
#include "core/values/IPresenter.h"
#include "core/views/RoomInUseNotice.h"
#include "support/core/PresenterTestRoom.h"
#include "support/platform/FakeAudioDecoder.h"
#include "support/platform/FakeAudioFileConverter.h"
#include "support/platform/FakeAudioTrimmer.h"
#include "support/views/FakeButton.h"
#include "support/views/FakeGestureTable.h"
#include "support/views/FakeLabel.h"
#include "support/views/FakeNotice.h"
#include "support/views/FakeShowable.h"
#include "support/views/FakeTrimNavigator.h"
#include "support/views/FakeTrimWaveform.h"

namespace tk::qel::core {
namespace {

// Everything on the in-memory disk: the folders, and every file's bytes (text,
// bit depth, rate and samples bit for bit).
struct DiskImage {
    std::set<std::string> folders;
    std::map<std::string, std::string> files;

    // Member by member, so a folder or file that was added, removed or altered makes two images
    // unequal.
    bool operator==(const DiskImage&) const = default;
};

// Copies everything out of the fake disk, so the image stays as it was while the disk changes
// later. A file without audio is described by its text and bit depth alone.
DiskImage imageOf(const test::FakeFileSystem& disk) {
    DiskImage image{disk.folders, {}};
    for (const auto& [path, file] : disk.files) {
        std::string bytes = file.text + '|' + std::to_string(file.bitDepth) + '|';
        if (file.audio) {
            bytes += std::to_string(file.audio->getSampleRate()) + '|';
            for (std::size_t c = 0; c < file.audio->getNumChannels(); ++c) {
                const std::vector<float>& channel = file.audio->getChannel(c);
                // The raw bytes of the floats are appended, not printed numbers, so a change in
                // the last bit of a sample shows up, which rounding to text could hide.
                bytes.append(reinterpret_cast<const char*>(channel.data()),
                             channel.size() * sizeof(float));
            }
        }
        image.files.emplace(path, std::move(bytes));
    }
    return image;
}

// What the room holds: every gesture's stored properties and dry clip, the
// samples and the selection.
struct ModelImage {
    std::vector<GestureData> gestures;
    // Compared by address: a gesture whose clip was replaced by another with equal samples counts
    // as changed. The pointers own nothing and are never dereferenced here.
    std::vector<const AudioClip*> dryClips;
    std::vector<Sample> samples;
    std::optional<std::size_t> selected;

    bool operator==(const ModelImage&) const = default;
};

// Gestures are turned into their stored form, so they can be compared by value after the live
// objects have changed. They are listed in room order, which makes a reordering count as a change
// too.
ModelImage imageOf(const Room& room) {
    const auto mapper = modelFactory().createGestureMapper();
    ModelImage image{{}, {}, room.getSamples(), room.getSelectedGestureIndexValue().get()};
    for (const auto& gesture : room.getGestures()) {
        image.gestures.push_back(mapper->toData(*gesture));
        image.dryClips.push_back(gesture->getAudioCache().get());
    }
    return image;
}

// An open room with one gesture, Bee on key 60, selected, whose sound has its
// stored, dry and binauralized files; a 48 kHz sound file outside the room to
// import; and the trim overlay's model with a kept range of 0.25 to 0.75.
struct Scene {
    static constexpr const char* sourcePath = "/music/Rain.wav";

    // Selects Bee at index 0 last, once she has her sound. The delete, duplicate and trim buttons
    // are given no gesture by the tests, so they depend on this selection.
    Scene() {
        env.open();
        env.giveSound(bee, "bee.wav", 1, 4800);
        env.files->writeAudio(
            sourcePath,
            AudioClip(std::vector<std::vector<float>>(1, std::vector<float>(4800, 0.1f)), 48000.0));
        env.room.getSelectedGestureIndexValue().set(std::size_t{0});
    }

    // All three fakes share the room's file system, so whatever the importer writes through them
    // lands on the disk that `imageOf` reads.
    std::unique_ptr<ISoundfileImporter> importer() {
        return storageFactory().createSoundfileImporter(
            env.appData(), std::make_unique<test::FakeAudioDecoder>(env.files),
            std::make_unique<test::FakeAudioTrimmer>(env.files),
            std::make_unique<test::FakeAudioFileConverter>(env.files), env.room, env.roomInUse);
    }

    std::unique_ptr<ITrimCommitter> committer() const {
        return trimFactory().createTrimCommitter(
            env.appData(), std::make_unique<test::FakeAudioTrimmer>(env.files),
            std::make_unique<test::FakeAudioDecoder>(env.files), env.roomInUse);
    }

    // Also records the state of the notice it creates. A path that never calls this leaves
    // `notices` null, and the tests use that to tell paths with a notice from those without.
    std::unique_ptr<INotice> notice() {
        auto view = std::make_unique<test::FakeNotice>();
        notices = view->state();
        return view;
    }

    // A click on a new button given to `make`, which builds the presenter.
    template <typename Make>
    std::function<std::optional<bool>()> clickOn(Make make) {
        // The state is fetched before `make` takes the button, because the returned action needs
        // it to click.
        auto view = std::make_unique<test::FakeButton>();
        auto button = view->state();
        // Shared and not unique, because `std::function` needs a callable that can be copied. The
        // action's copy keeps the presenter alive for as long as it can be clicked.
        std::shared_ptr<IPresenter> presenter = make(std::move(view));
        return [presenter, button] {
            button->click();
            // A click reports no result, so the callers skip their check of the success flag.
            return std::nullopt;
        };
    }

    const IGestureListFactory& factory = gestureListFactory();
    // Declared before `bee`, `tracker` and `draft`: `bee` refers into it and the tracker is built
    // from its room, so it has to be created first and destroyed last.
    test::PresenterTestRoom env;
    Gesture& bee = env.add("Bee", 60);
    test::FakeGestureTable table;
    std::unique_ptr<ISelectedGestureTracker> tracker = modelFactory().createSelectedGestureTracker(
        env.room.getGestureCollection(), env.room.getUuidValue(), env.appData());
    std::unique_ptr<ITrimDraft> draft = modelFactory().createTrimDraft();
    test::FakeShowable overlay;
    // Set when the path has a notice.
    std::shared_ptr<test::FakeNoticeState> notices;
};

// One path that writes or deletes files of the open room.
struct GuardedPath {
    // Shown in the trace of a failing case and used by `pathNamed` as the lookup key, so it has to
    // be unique in the table.
    const char* name;
    // The notice text while the room is in use; null for a path with no
    // notice of its own (the room-in-use overlay covers the editor anyway).
    const char* refusal;
    // Builds the path's objects over the scene and returns its action, which
    // gives the operation's own success flag where it has one.
    std::function<std::function<std::optional<bool>()>(Scene&)> build;
};

const std::vector<GuardedPath>& guardedPaths() {
    // Built once and shared by the tests. The entries hold no scene of their own; each gets one
    // through `build`, so no state passes from one test to another.
    static const std::vector<GuardedPath> paths{
        {"soundfile import", nullptr,
         [](Scene& s) -> std::function<std::optional<bool>()> {
             std::shared_ptr<ISoundfileImporter> importer = s.importer();
             return
                 [importer, &s] { return importer->import(s.bee, Scene::sourcePath, 48000.0f, 1); };
         }},
        {"soundfile drop",
         "This room is open in another instance, so no sound can be loaded into it here.",
         [](Scene& s) -> std::function<std::optional<bool>()> {
             std::shared_ptr<IPresenter> presenter = s.factory.createGestureSoundfileDropPresenter(
                 s.table, s.notice(), s.importer(), s.env.room, s.env.roomInUse);
             return [presenter, &s] {
                 // Row 0 is Bee, the only gesture in a new scene. The drop goes through the
                 // table's listeners and gives no flag, so the outcome shows only in the images
                 // and the notice.
                 s.table.state()->dropSoundfile(0, Scene::sourcePath, 48000.0f, 1);
                 return std::nullopt;
             };
         }},
        {"gesture delete", nullptr,
         [](Scene& s) {
             return s.clickOn([&s](std::unique_ptr<IButton> button) {
                 return s.factory.createGestureDeletePresenter(std::move(button), s.env.appData(),
                                                               s.env.room, s.env.roomInUse);
             });
         }},
        {"gesture duplicate", nullptr,
         [](Scene& s) {
             return s.clickOn([&s](std::unique_ptr<IButton> button) {
                 return s.factory.createGestureDuplicatePresenter(
                     std::move(button), s.env.appData(), s.env.room, s.env.roomInUse);
             });
         }},
        {"key edit", nullptr,
         [](Scene& s) -> std::function<std::optional<bool>()> {
             std::shared_ptr<IPresenter> presenter = s.factory.createGestureEditPresenter(
                 s.table, s.env.appData(), s.env.room, s.env.roomInUse);
             return [presenter, &s] {
                 // Moves Bee from key 60 to 72. The name of the path does not suggest it, but with
                 // the room free this edit changes files as well as the model, as the second loop
                 // demands.
                 s.table.state()->editKey(0, 72);
                 return std::nullopt;
             };
         }},
        {"trim commit", nullptr,
         [](Scene& s) -> std::function<std::optional<bool>()> {
             std::shared_ptr<ITrimCommitter> committer = s.committer();
             // Set while building, before the model image is taken. The draft is not part of that
             // image in any case; the range reaches the model only through the commit.
             s.draft->setTrim(0.25f, 0.75f);
             return [committer, &s] {
                 return committer->commit(s.bee, test::PresenterTestRoom::uuid,
                                          s.env.samplePath("bee.wav"), *s.draft);
             };
         }},
        {"trim button",
         "This room is open in another instance, so the trim cannot be applied here.",
         [](Scene& s) {
             auto action = s.clickOn([&s](std::unique_ptr<IButton> button) {
                 return trimFactory().createTrimWaveformPresenter(
                     std::make_unique<test::FakeTrimWaveform>(),
                     std::make_unique<test::FakeTrimNavigator>(), std::move(button),
                     std::make_unique<test::FakeLabel>(), s.committer(), s.notice(), s.overlay,
                     *s.tracker, *s.draft, s.env.roomInUse, nullptr);
             });
             // After the presenter loaded the draft from the segment.
             s.draft->setTrim(0.25f, 0.75f);
             return action;
         }},
    };
    return paths;
}

const GuardedPath& pathNamed(const std::string& name) {
    for (const GuardedPath& path : guardedPaths())
        if (path.name == name)
            return path;
    // A misspelt name fails the test with that name as the message, where a default entry would
    // quietly test the wrong path.
    throw std::out_of_range(name);
}

TEST(RoomInUseGuardTest,
     WhileAnotherInstanceHoldsTheRoomNoPathWritesOrDeletesAFileOrChangesTheModel) {
    for (const GuardedPath& path : guardedPaths()) {
        SCOPED_TRACE(path.name);
        Scene scene;
        // The action refers to `scene`, so it is declared after it and destroyed before it.
        const auto action = path.build(scene);
        // The flag is read when the user acts, not when the path is built.
        scene.env.roomInUse.set(true);
        // Taken with the flag already set, so the images describe the room just before the user
        // acts.
        const DiskImage disk = imageOf(*scene.env.files);
        const ModelImage model = imageOf(scene.env.room);

        const std::optional<bool> succeeded = action();

        EXPECT_EQ(imageOf(*scene.env.files), disk);
        EXPECT_EQ(imageOf(scene.env.room), model);
        // Only the import and the trim commit return a flag. It has to agree with the untouched
        // files, so a refused operation may not report success.
        if (succeeded) {
            EXPECT_FALSE(*succeeded);
        }
        if (path.refusal != nullptr) {
            // An assertion and not an expectation, because the next lines dereference the pointer.
            ASSERT_NE(scene.notices, nullptr);
            // The whole list is compared, so a second notice for the same refusal fails as well as
            // a wrong title, text or button.
            const std::vector<test::ShownNotice> told{{kRoomInUseTitle, path.refusal, "OK"}};
            EXPECT_EQ(scene.notices->notices, told);
        } else {
            EXPECT_EQ(scene.notices, nullptr);
        }
    }
}

// Counterpart of the refusal test: it shows that each action really does something in this scene.
// Without it, a path whose action had no effect at all would pass the test above.
TEST(RoomInUseGuardTest,
     WithTheRoomFreeEveryPathChangesTheFilesAndTheModelWithoutARoomInUseNotice) {
    for (const GuardedPath& path : guardedPaths()) {
        SCOPED_TRACE(path.name);
        Scene scene;
        const auto action = path.build(scene);
        const DiskImage disk = imageOf(*scene.env.files);
        const ModelImage model = imageOf(scene.env.room);

        const std::optional<bool> succeeded = action();

        // Both images have to differ. An action that changed only the model, or only the disk,
        // would not belong in this table.
        EXPECT_NE(imageOf(*scene.env.files), disk);
        EXPECT_NE(imageOf(scene.env.room), model);
        if (succeeded) {
            EXPECT_TRUE(*succeeded);
        }
        // Null for paths that have no notice; for the others it exists from building on and must
        // still be empty.
        if (scene.notices != nullptr) {
            EXPECT_TRUE(scene.notices->notices.empty());
        }
    }
}

// Uses one presenter for both clicks, so the second one shows that a refusal leaves it able to
// commit once the room is free.
TEST(RoomInUseGuardTest, ARefusedTrimClosesTheOverlayAndKeepsTheDraftForALaterTry) {
    Scene scene;
    const auto click = pathNamed("trim button").build(scene);
    scene.env.roomInUse.set(true);

    click();

    EXPECT_EQ(scene.overlay.state()->visibleCalls.back(), false);
    // 0.25 and 0.75 are exact in binary, so the floats can be compared for equality here and
    // below.
    EXPECT_EQ(scene.draft->getAbsoluteRange(), (std::pair<float, float>{0.25f, 0.75f}));

    scene.env.roomInUse.set(false);
    click();
    // Nothing set the range again after the refusal, so these values can only come from the draft
    // that was kept.
    EXPECT_EQ(scene.bee.getSegment().getTrimStartValue().get(), 0.25f);
    EXPECT_EQ(scene.bee.getSegment().getTrimEndValue().get(), 0.75f);
}

// The same duplicate, delete and key edit that are refused for Bee go through for a gesture
// without a sound. The guard thus depends on whether files are touched, not on the kind of edit.
TEST(RoomInUseGuardTest, EditsThatTouchNoFileStillWorkWhileTheRoomIsInUse) {
    Scene scene;
    scene.env.add("Silent", 61);
    // Index 1 is Silent. With Bee selected, the duplicate would concern a gesture that has files
    // and would be refused.
    scene.env.room.getSelectedGestureIndexValue().set(std::size_t{1});
    const IGestureListFactory& factory = gestureListFactory();
    auto duplicateButton = std::make_unique<test::FakeButton>();
    auto duplicate = duplicateButton->state();
    auto duplicatePresenter = factory.createGestureDuplicatePresenter(
        std::move(duplicateButton), scene.env.appData(), scene.env.room, scene.env.roomInUse);
    auto deleteButton = std::make_unique<test::FakeButton>();
    auto del = deleteButton->state();
    auto deletePresenter = factory.createGestureDeletePresenter(
        std::move(deleteButton), scene.env.appData(), scene.env.room, scene.env.roomInUse);
    auto editPresenter = factory.createGestureEditPresenter(scene.table, scene.env.appData(),
                                                            scene.env.room, scene.env.roomInUse);
    scene.env.roomInUse.set(true);
    const DiskImage disk = imageOf(*scene.env.files);

    duplicate->click(); // Silent copy, selected
    ASSERT_EQ(scene.env.room.getNumGesture(), 3u);
    // Index 2 is the new copy, which has no sound either.
    scene.table.state()->editKey(2, 80);
    EXPECT_EQ(scene.env.room.getGesture(2).getKeyValue().get(), 80);
    // Bee does have files, yet renaming her is allowed because it leaves them as they are.
    scene.table.state()->editName(0, "Renamed");
    EXPECT_EQ(scene.bee.getNameValue().get(), "Renamed");
    // Removes the selected copy, so the count goes from 3 back to 2.
    del->click();
    EXPECT_EQ(scene.env.room.getNumGesture(), 2u);

    // One comparison at the end covers all four edits.
    EXPECT_EQ(imageOf(*scene.env.files), disk);
}

} // namespace
} // namespace tk::qel::core
