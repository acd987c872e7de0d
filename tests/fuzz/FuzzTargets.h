#pragma once

#include <cstddef>
#include <cstdint>

// The fuzz targets: each takes one input as libFuzzer hands it and checks its
// own oracle, aborting with a message when the oracle fails (a crash or a
// sanitizer report fails as well). The libFuzzer programs call them through
// helpers/FuzzEntry.cpp; the ordinary test build runs every kept input
// through the same functions (FuzzCorpusTest.cpp).
namespace tk::qel::fuzz {

// room.json bytes to a room and back: the room reads only values its
// controls offer, and what it writes reads back exactly and unchanged.
int roomJson(const std::uint8_t* data, std::size_t size);
// Sound-file bytes to a clip: a clip that comes out is one or two channels
// of at least one frame at a finite positive rate.
int soundFile(const std::uint8_t* data, std::size_t size);
// A state blob to the processor: the state read back names a canonical room
// identifier or nothing, and a room.json that does not read is never
// written.
int stateBlob(const std::uint8_t* data, std::size_t size);
// Names to the room-folder adapter: nothing outside the folder the names
// address changes, and every path handed out lies inside it.
int roomFolderNames(const std::uint8_t* data, std::size_t size);

} // namespace tk::qel::fuzz
