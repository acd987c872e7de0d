#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/storage/SessionRoomReference.h"
#include "core/values/Value.h"

namespace tk::qel::core {
namespace {

const std::string openRoom = "0b4e0a3c-4d4a-4f0e-8a55-1f2e3d4c5b6a";
const std::string missingRoom = "6d2f9a70-2c1b-4e3a-9f8e-7a6b5c4d3e2f";
const std::string anotherSessionRoom = "9a8b7c6d-5e4f-4a3b-b2c1-d0e9f8a7b6c5";

TEST(SessionRoomReference, NamesTheOpenRoomUntilAskedForAnother) {
    Value<std::optional<std::string>> uuid{std::nullopt};
    const SessionRoomReference reference(uuid);
    EXPECT_EQ(reference.get(), std::nullopt);
    uuid.set(openRoom);
    EXPECT_EQ(reference.get(), openRoom);
    EXPECT_FALSE(reference.isRequestUnopened());
}

// A session naming a room whose folder is missing (another data folder, an
// unmounted disk) keeps naming it, so the next session save does not lose it.
TEST(SessionRoomReference, KeepsARoomThatCouldNotBeOpenedUntilAnotherRoomOpens) {
    Value<std::optional<std::string>> uuid{std::nullopt};
    SessionRoomReference reference(uuid);
    reference.request(missingRoom);
    EXPECT_EQ(reference.get(), missingRoom);
    EXPECT_TRUE(reference.isRequestUnopened());

    uuid.set(anotherSessionRoom);
    EXPECT_EQ(reference.get(), anotherSessionRoom);
    EXPECT_FALSE(reference.isRequestUnopened());
}

TEST(SessionRoomReference, ARequestThatOpensItsRoomIsNoLongerPending) {
    Value<std::optional<std::string>> uuid{openRoom};
    SessionRoomReference reference(uuid);
    reference.request(missingRoom);
    uuid.set(missingRoom);
    EXPECT_FALSE(reference.isRequestUnopened());
    // Asking again for the room already open changes nothing.
    reference.request(missingRoom);
    EXPECT_EQ(reference.get(), missingRoom);
    EXPECT_FALSE(reference.isRequestUnopened());
}

} // namespace
} // namespace tk::qel::core
