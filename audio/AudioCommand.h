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
    // Three groups, each routed by its own range (audio/CommandRouting.h):
    // the live reverb's settings, the output's, the players' operations.
    // Nothing outside the process holds the numbers, so a type is added
    // where its group says and the ones after it move up.
    enum class Type : std::uint32_t {
        // The live reverb (kReverbTable): a new setting goes after
        // DecayTime, and the table must then route it to compile.
        RoomWidth,  // value: metres
        RoomHeight, // value: metres
        RoomDepth,  // value: metres
        Absorption, // value: 0..1
        HFDamping,  // value: 0..1
        Scattering, // value: 0..1
        DecayTime,  // value: RT60 in seconds
        // The output, right after the reverb.
        MasterGain, // value: linear gain
        Mute,       // value: 1 muted, 0 not
        // The players (kPlayerTable), right after the output.
        Play,
        PlayAt, // frame
        Toggle,
        Stop,
        StopAt,       // frame
        LowGain,      // value: linear gain
        MidGain,      // value: linear gain
        HighGain,     // value: linear gain
        PlayerGain,   // value: linear gain
        Send,         // value: linear send level
        LoadClip,     // clip (null unloads)
        LoadSendClip, // clip (null unloads)
        // One past the last type, never sent: a new player operation goes
        // above, and the player table must then route it to compile.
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
