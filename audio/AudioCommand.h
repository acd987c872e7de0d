#pragma once

#include <cstdint>
#include <type_traits>

namespace tk::qel::core {
class AudioClip;
}

namespace tk::qel::audio {

// One change carried into the audio thread: a room or master setting, the
// output mute, or a player operation with its due frame. A plain record,
// copied by value through the lock-free rings; the producer fills every field
// (0 or null where its type uses none).
struct AudioCommand {
    // The values are fixed: routing tests ranges of them.
    enum class Type : std::uint32_t {
        RoomWidth = 0,  // value: metres
        RoomHeight = 1, // value: metres
        RoomDepth = 2,  // value: metres
        Absorption = 3, // value: 0..1
        HFDamping = 4,  // value: 0..1
        Scattering = 5, // value: 0..1
        DecayTime = 6,  // value: RT60 in seconds
        MasterGain = 7, // value: linear gain
        Mute = 8,       // value: 1 muted, 0 not
        Play = 9,
        PlayAt = 10, // frame
        Toggle = 11,
        Stop = 12,
        StopAt = 13,       // frame
        LowGain = 14,      // value: linear gain
        MidGain = 15,      // value: linear gain
        HighGain = 16,     // value: linear gain
        PlayerGain = 17,   // value: linear gain
        Send = 18,         // value: linear send level
        LoadClip = 19,     // clip (null unloads)
        LoadSendClip = 20, // clip (null unloads)
        // One past the last type, never sent: a new type goes above, and the
        // routing tables must then route it to compile.
        Count,
    };

    Type type = Type::RoomWidth;
    // The new setting; 0 when the type carries none.
    float value = 0.0f;
    // The index of the sample player (0..129) for player commands; 0 otherwise.
    std::uint64_t target = 0;
    // The clip of the two load types; null otherwise. Never owned.
    const core::AudioClip* clip = nullptr;
    // Due offset in engine frames (48 kHz) from the first frame of the host
    // block being processed when the command is drained; 0 is due at once.
    // Only PlayAt and StopAt carry one.
    std::uint64_t frame = 0;

    // A room or master setting, or the mute: `value`, and no target, clip or
    // frame.
    static constexpr AudioCommand setting(Type type, float value) noexcept {
        return AudioCommand{type, value, 0, nullptr, 0};
    }

    // An operation on player `target`, with the value, clip and due frame its
    // type uses (the rest left 0 or null).
    static constexpr AudioCommand forPlayer(Type type, std::uint64_t target, float value = 0.0f,
                                            const core::AudioClip* clip = nullptr,
                                            std::uint64_t frame = 0) noexcept {
        return AudioCommand{type, value, target, clip, frame};
    }
};

static_assert(std::is_trivially_copyable_v<AudioCommand>);

} // namespace tk::qel::audio
