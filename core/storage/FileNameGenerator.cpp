/*
 * Derives cache file names by feeding the inputs of a sound file, in a fixed order, through a
 * running 64-bit hash. The dry name covers the sound, key and segment; the binauralized name
 * starts with a tag, takes the same segment fields and adds the room, the curves and the options.
 * Changing the order, width or condition of any added field changes existing names, so files
 * stored under them would no longer be found.
 */
#include "core/storage/FileNameGenerator.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>

#include "core/curves/Curves.h"
#include "core/model/gesture/Gesture.h"
#include "core/model/gesture/GestureSettings.h"
#include "core/model/room/Room.h"
#include "core/model/room/RoomSettings.h"

namespace tk::qel::core {
namespace {

// FNV-1a 64 over the fields as they are added.
class Fnv1a64 {
public:
    void addByte(std::uint8_t byte) {
        // The XOR must come before the multiplication; the other order is a different FNV variant
        // and gives other names.
        hash_ ^= byte;
        hash_ *= kPrime;
    }

    void addText(const std::string& text) {
        for (const char c : text)
            addByte(static_cast<std::uint8_t>(c));
    }

    void addInt(std::int32_t value) { addWord(static_cast<std::uint32_t>(value)); }

    // Hashes the exact bits without rounding, so even a change in the last binary place gives a
    // new name.
    void addFloat(float value) { addWord(std::bit_cast<std::uint32_t>(value)); }

    void addBool(bool value) { addByte(value ? 1 : 0); }

    void addPoint(const TrajectoryPoint& point) {
        addFloat(point.x);
        addFloat(point.y);
        addFloat(point.z);
    }

    // 16 lower-case hexadecimal digits and ".wav".
    std::string fileName() const {
        // Sixteen digits and the terminator. The format pads with leading zeros, so names have the
        // same length.
        std::array<char, 17> digits{};
        std::snprintf(digits.data(), digits.size(), "%016llx",
                      static_cast<unsigned long long>(hash_));
        return std::string(digits.data()) + ".wav";
    }

private:
    static constexpr std::uint64_t kOffsetBasis = 0xcbf29ce484222325ULL;
    static constexpr std::uint64_t kPrime = 0x100000001b3ULL;

    // Little-endian, whatever the host's byte order.
    void addWord(std::uint32_t word) {
        // Lowest byte first: 0x01020304 goes in as 04, 03, 02, 01.
        for (int shift = 0; shift < 32; shift += 8)
            addByte(static_cast<std::uint8_t>(word >> shift));
    }

    // Carries over from one added field to the next, so each name needs a fresh object.
    std::uint64_t hash_ = kOffsetBasis;
};

// Shared by both names, so a change of order here alters dry and binauralized names alike.
void addSegment(Fnv1a64& hash, const std::string& soundfile, int key, float trimStart,
                float trimEnd, float fadeIn, float fadeOut) {
    hash.addText(soundfile);
    hash.addInt(key);
    hash.addFloat(trimStart);
    hash.addFloat(trimEnd);
    hash.addFloat(fadeIn);
    hash.addFloat(fadeOut);
}

// Marks the binauralized name apart from any dry name of the same inputs.
constexpr std::uint8_t kBinauralizedTag = 0x02;

// A render is found again by its name: every setting that changes it must
// go into the name, or an edit would play a stale render. The names hash
// these settings by hand (their order and the skipping of defaults keep the
// names of existing renders), so a new one must be added below as well.
constexpr auto changesTheRender = [](const SettingUse& use) {
    return use.render != RenderInput::None;
};
// Stops the build when the number of render settings changes. The hashed values match the counts:
// soundfile, key, four segment values, three curves and six options make 15; three room sizes and
// the absorption make 4.
static_assert(countSettings(kGestureSettings, changesTheRender) == 15 &&
                  countSettings(kRoomSettings, changesTheRender) == 4,
              "a setting that changes the render must be hashed into the render's file name");

} // namespace

std::string FileNameGenerator::makeDryFileName(const std::string& soundfile, int key,
                                               float trimStart, float trimEnd, float fadeIn,
                                               float fadeOut) const {
    Fnv1a64 hash;
    addSegment(hash, soundfile, key, trimStart, trimEnd, fadeIn, fadeOut);
    return hash.fileName();
}

std::string FileNameGenerator::makeBinauralizedFileName(const Gesture& gesture,
                                                        const Room& room) const {
    const Segment& segment = gesture.getSegment();
    // Many neighbouring arguments are plain floats, so two swapped ones would still compile but
    // yield a different name.
    return makeBinauralizedFileName(
        gesture.getSoundfileValue().get(), gesture.getKeyValue().get(),
        segment.getTrimStartValue().get(), segment.getTrimEndValue().get(),
        segment.getFadeInValue().get(), segment.getFadeOutValue().get(),
        gesture.getTrajectoryValue().get(), gesture.getMotionValue().get(),
        gesture.getStereoWidthValue().get(), room.getWidthValue().get(),
        room.getHeightValue().get(), room.getDepthValue().get(), room.getAbsorptionValue().get(),
        gesture.getRenderOptions().get());
}

std::string FileNameGenerator::makeBinauralizedFileName(
    const std::string& soundfile, int key, float trimStart, float trimEnd, float fadeIn,
    float fadeOut, const std::vector<TrajectoryNode>& trajectory,
    const std::vector<MotionNode>& motion, const std::vector<WidthNode>& stereoWidth,
    float roomWidth, float roomHeight, float roomDepth, float absorption,
    const RenderOptionsData& options) const {
    Fnv1a64 hash;
    hash.addByte(kBinauralizedTag);
    addSegment(hash, soundfile, key, trimStart, trimEnd, fadeIn, fadeOut);
    hash.addFloat(roomWidth);
    hash.addFloat(roomHeight);
    hash.addFloat(roomDepth);
    // Nodes go in by list order, with handles hashed whether or not their flags are set.
    for (const TrajectoryNode& node : trajectory) {
        hash.addPoint(node.position);
        hash.addPoint(node.handleIn);
        hash.addPoint(node.handleOut);
        hash.addBool(node.handleInCustomised);
        hash.addBool(node.handleOutCustomised);
    }
    // A curve that differs from the default anywhere is hashed whole, including nodes that equal
    // the default ones.
    if (motion != makeInitialMotion()) {
        for (const MotionNode& node : motion) {
            hash.addFloat(node.time);
            hash.addFloat(node.position);
        }
    }
    if (stereoWidth != makeInitialStereoWidth()) {
        for (const WidthNode& node : stereoWidth) {
            hash.addFloat(node.time);
            hash.addFloat(node.width);
        }
    }
    // Negative zero compares equal to zero, so it is skipped as well.
    if (absorption != 0.0f)
        hash.addFloat(absorption);
    // The group goes in as a whole: changing only the Doppler amount to 50 still adds the five
    // switch bytes before its four.
    if (options != RenderOptionsData{}) {
        hash.addBool(options.direct);
        hash.addBool(options.firstOrderReflections);
        hash.addBool(options.secondOrderReflections);
        hash.addBool(options.thirdOrderReflections);
        hash.addBool(options.fourthOrderReflections);
        hash.addFloat(options.doppler);
    }
    return hash.fileName();
}

} // namespace tk::qel::core
