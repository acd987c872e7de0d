/*
 * Joins the header and a byte range of the source into one stream addressed by position_ alone.
 * The source is positioned afresh before each read from it, so its own position carries no state
 * between calls.
 */
#include "plugin/platform/soundfiles/SplicedSoundStream.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tk::qel {

// length_ is computed from header_, not from the moved-from parameter, which works because header_
// is declared first; a negative byte count is taken as zero.
SplicedSoundStream::SplicedSoundStream(std::vector<char> header,
                                       std::unique_ptr<juce::InputStream> source, juce::int64 start,
                                       juce::int64 bytes)
    : header_(std::move(header))
    , source_(std::move(source))
    , start_(start)
    , length_(static_cast<juce::int64>(header_.size()) + std::max<juce::int64>(bytes, 0)) {}

juce::int64 SplicedSoundStream::getTotalLength() {
    return length_;
}

bool SplicedSoundStream::isExhausted() {
    return position_ >= length_;
}

int SplicedSoundStream::read(void* destBuffer, int maxBytesToRead) {
    auto* out = static_cast<char*>(destBuffer);
    const auto headerBytes = static_cast<juce::int64>(header_.size());
    int done = 0;
    if (maxBytesToRead <= 0)
        return 0;
    if (position_ < headerBytes) {
        const auto count =
            static_cast<int>(std::min<juce::int64>(headerBytes - position_, maxBytesToRead));
        std::memcpy(out, header_.data() + position_, static_cast<std::size_t>(count));
        position_ += count;
        done = count;
    }
    const auto wanted =
        static_cast<int>(std::min<juce::int64>(length_ - position_, maxBytesToRead - done));
    if (wanted <= 0)
        return done;
    // With a 44-byte header, a read of 100 at position 40 copies 4 header bytes, then seeks to
    // start_ and asks for 96.
    if (!source_->setPosition(start_ + position_ - headerBytes))
        return done;
    const int got = source_->read(out + done, wanted);
    if (got > 0)
        position_ += got;
    return done + std::max(got, 0);
}

juce::int64 SplicedSoundStream::getPosition() {
    return position_;
}

bool SplicedSoundStream::setPosition(juce::int64 newPosition) {
    // A target outside the stream is clamped to its ends and still reported as success.
    position_ = std::clamp<juce::int64>(newPosition, 0, length_);
    return true;
}

} // namespace tk::qel
