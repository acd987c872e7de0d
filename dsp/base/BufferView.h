#pragma once

#include <array>
#include <cstddef>

namespace tk::dsp {

// A non-owning view of one block of planar float audio. Views are passed by
// const reference and returned by value; the samples belong to whoever made
// the view (a processor's output buffer stays valid until its next process()).
struct BufferView {
    static constexpr std::size_t maxChannels = 16;

    // Entries at and above numChannels are null.
    std::array<float*, maxChannels> channels{};
    std::size_t numChannels = 0;
    std::size_t numFrames = 0;
};

} // namespace tk::dsp
