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
// Sound-file bytes, as a file of one format each, to the guarded reader's
// probe, decode and waveform cache: a clip that comes out is one or two
// channels of at least one frame at a finite positive rate, the probe agrees
// with it, and the cache reads exactly the files the decoder reads.
int soundFileWav(const std::uint8_t* data, std::size_t size);
int soundFileAiff(const std::uint8_t* data, std::size_t size);
int soundFileFlac(const std::uint8_t* data, std::size_t size);
int soundFileOgg(const std::uint8_t* data, std::size_t size);
// A dropped file (the first byte picks its extension, the rest is its
// content) through the card's acceptance check, the column's probe, the
// import into a room, the trim overlay's waveform cache and a trim: an
// import either succeeds with a playable dry clip or leaves the room's
// folders as they were, and a trim writes a dry file that reads back.
int dropImportTrim(const std::uint8_t* data, std::size_t size);
// A state blob to the processor: the state read back names a canonical room
// identifier or nothing, and a room.json that does not read is never
// written.
int stateBlob(const std::uint8_t* data, std::size_t size);
// Names to the room-folder adapter: nothing outside the folder the names
// address changes, and every path handed out lies inside it.
int roomFolderNames(const std::uint8_t* data, std::size_t size);

} // namespace tk::qel::fuzz
