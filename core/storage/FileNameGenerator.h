#pragma once

#include <string>
#include <vector>

#include "core/curves/MotionNode.h"
#include "core/curves/TrajectoryNode.h"
#include "core/curves/WidthNode.h"
#include "core/model/gesture/RenderOptionsData.h"
#include "core/storage/IFileNameGenerator.h"

namespace tk::qel::core {

// The cache file names. Stateless; any thread.
//
// Both names hash a byte sequence without lengths, separators or terminators
// with FNV-1a 64 (offset basis 0xcbf29ce484222325, prime 0x100000001b3; see
// http://www.isthe.com/chongo/tech/comp/fnv/): integers as 4 bytes
// little-endian two's complement, floats as the 4 bytes of their IEEE-754
// single-precision bit pattern little-endian (so -0 and 0 differ), booleans
// as one byte 0 or 1, text byte for byte.
//
// Dry name: soundfile, key, trim start, trim end, fade in, fade out.
//
// Binauralized name: the byte 0x02, soundfile, key, trim start, trim end, fade
// in, fade out, room width, height, depth; for every trajectory node its
// position, handle in and handle out (x, y, z each) and the two handle flags;
// then, each group only when it differs from the default: every motion node
// (time, position) unless the curve is (0, 0), (1, 1); every width node
// (time, width) unless it is (0, 0), (1, 0); the absorption unless it is 0;
// the five render switches and the Doppler amount unless the options are
// {true, true, true, false, false, 100}. The name, colour and mixer of the
// gesture and the room's name, master gain, damping, scattering and RT60 are
// not inputs of the render and are not hashed.
class FileNameGenerator final : public IFileNameGenerator {
public:
    std::string makeDryFileName(const std::string& soundfile, int key, float trimStart,
                                float trimEnd, float fadeIn, float fadeOut) const override;
    // Reads the gesture's and the room's values and calls the overload below.
    std::string makeBinauralizedFileName(const Gesture& gesture, const Room& room) const override;
    std::string makeBinauralizedFileName(const std::string& soundfile, int key, float trimStart,
                                         float trimEnd, float fadeIn, float fadeOut,
                                         const std::vector<TrajectoryNode>& trajectory,
                                         const std::vector<MotionNode>& motion,
                                         const std::vector<WidthNode>& stereoWidth, float roomWidth,
                                         float roomHeight, float roomDepth, float absorption,
                                         const RenderOptionsData& options) const;
};

} // namespace tk::qel::core
