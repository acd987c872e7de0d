#pragma once

#include <memory>
#include <vector>

#include <juce_core/juce_core.h>

namespace tk::qel {

// A read-only stream that reads as a header held in memory followed by one
// byte range of another stream: a sound file cut down to its format and its
// sound, so that a format reader sees nothing else the file holds. Any
// thread; one stream per thread.
class SplicedSoundStream final : public juce::InputStream {
public:
    // `source` must hold at least `start + bytes` bytes for every read to
    // succeed; a shorter one reads as ending early.
    SplicedSoundStream(std::vector<char> header, std::unique_ptr<juce::InputStream> source,
                       juce::int64 start, juce::int64 bytes);

    juce::int64 getTotalLength() override;
    bool isExhausted() override;
    int read(void* destBuffer, int maxBytesToRead) override;
    juce::int64 getPosition() override;
    bool setPosition(juce::int64 newPosition) override;

private:
    const std::vector<char> header_;
    const std::unique_ptr<juce::InputStream> source_;
    const juce::int64 start_;
    const juce::int64 length_;
    juce::int64 position_ = 0;
};

} // namespace tk::qel
