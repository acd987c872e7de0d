#pragma once

#include "core/storage/IJsonConverter.h"

#include <memory>

namespace tk::qel::core {

class IJsonSerializer;

// The room.json format over the JSON text service it owns.
//
// Every float is written widened exactly to a double and read back narrowed
// to the same float, so a value the reader accepts returns bit for bit (the
// sign of zero included): cache file names hash those bits.
//
// Besides the lenient reading rules, the reader trusts nothing that could
// reach a path or break the one-gesture-per-key rule: a sample whose stored
// file name is not one plain path component is dropped, such a gesture
// soundfile reads as no sound, and a gesture on a key an earlier gesture of
// the file already holds is skipped.
//
// Nor does it pass on a value the audio path cannot take: text whose top
// level is not an object is no room (as if it did not parse); every number is
// clamped into the range of the control that edits it (master gain and
// gesture gain -24..12 dB, bands -12..12 dB, send -96..0 dB, trims, fades and
// curve times 0..1, motion positions 0..1, widths -180..180 degrees, node
// positions -1..1, handles -4..4, sample rates 0..768000 Hz, channel counts
// 1..2), while the room size, the acoustics and the Doppler amount keep their
// rule of dropping a value out of range. Whatever reading drops, clamps, skips
// or replaces (an unknown member or a repeated key included, of which the
// first value is read) sets the state's `repaired` flag.
class JsonConverter : public IJsonConverter {
public:
    explicit JsonConverter(std::unique_ptr<IJsonSerializer> serializer);
    ~JsonConverter() override;

    std::string toJson(const RoomState& state) const override;
    std::optional<RoomState> fromJson(const std::string& text) const override;

private:
    std::unique_ptr<IJsonSerializer> serializer_;
};

} // namespace tk::qel::core
