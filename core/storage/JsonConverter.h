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
