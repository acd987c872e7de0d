#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/factory/IStorageFactory.h"
#include "core/import/ISoundfileImporter.h"
#include "core/import/ImportRefusals.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/room/Room.h"
#include "core/storage/IRoomLoader.h"
#include "core/storage/IRoomSaver.h"
#include "core/storage/ImportRecord.h"
#include "core/storage/PendingImportFiles.h"
#include "core/storage/Uuid.h"
#include "support/core/Clips.h"
#include "support/core/PresenterTestRoom.h"
#include "support/platform/FakeAudioDecoder.h"
#include "support/platform/FakeAudioFileConverter.h"
#include "support/platform/FakeAudioTrimmer.h"

namespace tk::qel::core {
namespace {

// The n-th of a series of stored sample identifiers.
std::string identifier(std::uint32_t n) {
    return uuidFromRandomBits({n, 0x5eed0000u, n * 7919u, 0xa5a5a5a5u});
}

// A room on the in-memory file system whose room.json names one imported
// sample, and the record of unsaved imports beside it, settled by the room's
// next opening.
class ImportRecordTest : public ::testing::Test {
protected:
    ImportRecordTest() {
        env.open();
        env.giveSound(env.add("Named", 60), named);
        EXPECT_TRUE(
            storageFactory().createRoomSaver(env.appData(), env.room, env.roomInUse)->save());
    }

    std::string roomFile(const std::string& name) const {
        return test::joinPath(test::joinPath(test::FakeAppDataDirectory::defaultRoot, env.uuid),
                              name);
    }

    void writeRecord(const std::string& text) {
        env.files->writeText(roomFile(kImportRecordName), text);
    }

    void openAgain() {
        env.reopen();
        ASSERT_EQ(env.room.getUuidValue().get(), std::string(env.uuid));
    }

    test::PresenterTestRoom env;
    const std::string named = identifier(1) + ".wav";
};

// Only names of the forms an import gives (a room identifier and .wav, .aif
// or .aiff for the sample, 16 hexadecimal digits and .wav for its dry file)
// are settled: a record that names a file the user put into the room never
// removes it, nor the other file of its line.
TEST_F(ImportRecordTest, OnlyNamesOfTheFormsAnImportGivesAreSettled) {
    struct Entry {
        std::string sample;
        std::string dry; // empty: a line naming the sample alone
        bool removed;
    };
    const std::string hash = "0123456789abcdef.wav";
    const std::vector<Entry> entries{
        {identifier(2) + ".wav", "00000000000000a2.wav", true},
        {identifier(3) + ".AIFF", "", true},
        {identifier(4) + ".aif", "00000000000000a4.wav", true},
        {named, env.dryNameOf(env.room.getGesture(0)), false},
        {"user.wav", "mine.wav", false},
        {"notes.txt", "", false},
        {identifier(5) + ".mp3", "00000000000000a5.wav", false},
        {identifier(6) + ".wav", "mine6.wav", false},
        {identifier(7) + ".wav", "00000000000000A7.wav", false},
        {identifier(8) + ".wav", "00000000000000a8.wav.wav", false},
        {"x" + identifier(9) + ".wav", "", false},
        {"3F2504E0-4F89-41D3-9A0C-0305E82C3310.wav", "", false},
        {"3f2504e0-4f89-11d3-9a0c-0305e82c3311.wav", "", false},
    };
    std::string record;
    for (const Entry& entry : entries) {
        if (!env.files->exists(env.samplePath(entry.sample)))
            env.files->writeText(env.samplePath(entry.sample), "sound");
        if (!entry.dry.empty() && !env.files->exists(env.dryPath(entry.dry)))
            env.files->writeText(env.dryPath(entry.dry), "sound");
        record +=
            entry.dry.empty() ? entry.sample + "\r\n" : entry.sample + "/" + entry.dry + "\r\n";
    }
    writeRecord(record + "../" + named + "\r\n/\r\n");

    openAgain();

    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.sample + " / " + entry.dry);
        EXPECT_EQ(env.files->exists(env.samplePath(entry.sample)), !entry.removed);
        if (!entry.dry.empty()) {
            EXPECT_EQ(env.files->exists(env.dryPath(entry.dry)), !entry.removed);
        }
    }
    EXPECT_FALSE(env.files->exists(roomFile(kImportRecordName)));
}

// A record longer than any QEL writes is not its own: it is removed without
// a file it names going, and costs no more than reading its bound. A record
// full of imports refuses the next one, which then leaves nothing.
TEST_F(ImportRecordTest, ARecordBeyondItsBoundIsRemovedUnreadAndAFullOneRefusesTheNextImport) {
    const std::string first = identifier(2) + ".wav";
    env.files->writeText(env.samplePath(first), "sound");
    std::string oversized = first + "\r\n";
    for (std::uint32_t n = 100; oversized.size() <= kMaxImportRecordBytes; ++n)
        oversized += identifier(n) + ".wav\r\n";
    writeRecord(oversized);

    openAgain();

    EXPECT_TRUE(env.files->isFile(env.samplePath(first)));
    EXPECT_FALSE(env.files->exists(roomFile(kImportRecordName)));

    std::string full;
    for (std::uint32_t n = 100; n < 100 + kMaxImportRecordEntries; ++n)
        full += identifier(n) + ".aiff/" + "00000000000000aa.wav\r\n";
    ASSERT_LE(full.size(), kMaxImportRecordBytes);
    writeRecord(full);
    env.files->writeAudio("/music/Bell.wav", test::constantClip(1, 480, 0.5f, 48000.0));
    const auto samplesBefore = env.appData()->listSampleFiles(env.uuid);
    const auto dryBefore = env.appData()->listDryFiles(env.uuid);
    const auto importer = storageFactory().createSoundfileImporter(
        env.appData(), std::make_unique<test::FakeAudioDecoder>(env.files),
        std::make_unique<test::FakeAudioTrimmer>(env.files),
        std::make_unique<test::FakeAudioFileConverter>(env.files), env.room, env.roomInUse);
    Gesture& gesture = env.add("G", 61);

    EXPECT_FALSE(importer->import(gesture, "/music/Bell.wav", 48000.0f, 1));

    EXPECT_EQ(importer->lastRefusal(), kNotPutInPlaceText);
    EXPECT_EQ(gesture.getSoundfileValue().get(), "");
    EXPECT_EQ(env.appData()->listSampleFiles(env.uuid), samplesBefore);
    EXPECT_EQ(env.appData()->listDryFiles(env.uuid), dryBefore);
    EXPECT_EQ(env.files->file(roomFile(kImportRecordName))->text, full);
}

// A copy of room.json that does not read as a room does not hold every
// leftover for good: what its raw text mentions stays (a name, a room
// identifier whatever surrounds it, escapes decoded), and the rest of what
// imports left goes, at the opening as at a save.
TEST_F(ImportRecordTest, ACopyThatDoesNotReadAsARoomKeepsWhatItsTextMentionsAndNoMore) {
    const std::string mentioned = identifier(2) + ".wav";
    const std::string escaped = identifier(3) + ".aif";
    const std::string mentionedId = identifier(4);
    const std::string unmentioned = identifier(5) + ".wav";
    const std::string pendingMentioned = pendingImportName(identifier(6) + ".wav");
    const std::string pendingOdd = pendingImportName("odd name.wav");
    const std::string pendingUnmentioned = pendingImportName(identifier(7) + ".wav");
    std::string escapedText = escaped;
    escapedText.replace(0, 1,
                        "\\u00" + std::to_string(static_cast<int>(escaped[0]) / 16) +
                            "0123456789abcdef"[escaped[0] % 16]);
    env.files->writeText(roomFile("room.json.bak"), "{ \"samples\": [ {\"uuid\": \"" + mentioned +
                                                        "\"}, {\"uuid\": \"" + pendingMentioned +
                                                        "\" }, \"" + pendingOdd + "\", \"" +
                                                        escapedText + "\", damaged");
    env.files->writeText(roomFile("room.json.bak2"), "cut short: \"" + mentionedId + ".w");
    const std::vector<std::string> samples{mentioned,          escaped,    mentionedId + ".wav",
                                           unmentioned,        pendingOdd, pendingMentioned,
                                           pendingUnmentioned, "user.wav"};
    for (const std::string& name : samples)
        env.files->writeText(env.samplePath(name), "sound");
    const std::string dryOfMentioned = "00000000000000b2.wav";
    const std::string dryOfUnmentioned = "00000000000000b5.wav";
    for (const std::string& name : {dryOfMentioned, dryOfUnmentioned})
        env.files->writeText(env.dryPath(name), "sound");
    writeRecord(mentioned + "/" + dryOfMentioned + "\r\n" + escaped + "\r\n" + mentionedId +
                ".wav\r\n" + unmentioned + "/" + dryOfUnmentioned + "\r\n");

    openAgain();

    for (const std::string& name : samples) {
        SCOPED_TRACE(name);
        EXPECT_EQ(env.files->isFile(env.samplePath(name)),
                  name != unmentioned && name != pendingUnmentioned);
    }
    EXPECT_TRUE(env.files->isFile(env.dryPath(dryOfMentioned)));
    EXPECT_FALSE(env.files->exists(env.dryPath(dryOfUnmentioned)));
    EXPECT_FALSE(env.files->exists(roomFile(kImportRecordName)));

    // A save settles the record by the same rule.
    env.files->writeText(env.samplePath(unmentioned), "sound");
    writeRecord(mentioned + "\r\n" + unmentioned + "\r\n");
    ASSERT_TRUE(storageFactory().createRoomSaver(env.appData(), env.room, env.roomInUse)->save());
    EXPECT_TRUE(env.files->isFile(env.samplePath(mentioned)));
    EXPECT_FALSE(env.files->exists(env.samplePath(unmentioned)));
    EXPECT_FALSE(env.files->exists(roomFile(kImportRecordName)));
}

} // namespace
} // namespace tk::qel::core
