/*
 * Turns a FLAC or Ogg Vorbis stream into channels of floats, or only into its rate, channel count
 * and bit depth. Each format has a class that owns its library's decoder, feeds it from the
 * caller's juce::InputStream through C callbacks and keeps a refusal cause beside the facts. The
 * functions at the end build one such object per call and hand out either its result or its cause.
 * Decoding must follow a successful open, since the facts found there set the channel count and
 * the frame limit.
 */
#include "plugin/platform/soundfiles/CompressedSoundDecoding.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <vector>

#include <FLAC/stream_decoder.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "core/platform/IAudioDecoder.h"
#include "core/platform/WorkStopScope.h"

namespace tk::qel {
namespace {

void tellCause(SoundFileRefusal* refusal, SoundFileRefusal cause) {
    if (refusal != nullptr)
        *refusal = cause;
}

// Channel counts beyond two are a cause of their own; none is damage.
SoundFileRefusal channelCause(int channels) {
    // Reached with counts outside 1 to 2, so what is left here is a count below 1: a header naming
    // no channel is damage.
    return channels > 2 ? SoundFileRefusal::ChannelCount : SoundFileRefusal::Damaged;
}

// A stream decoder of the FLAC library reading from a juce::InputStream.
// Decodes frame by frame; the write callback appends what each frame holds.
class FlacStream {
public:
    // A probe passes keepSamples as false, which makes append() turn down any frame before storing
    // a sample.
    FlacStream(juce::InputStream& in, std::int64_t maxFrames, bool keepSamples)
        : in_(in)
        , maxFrames_(maxFrames)
        , keepSamples_(keepSamples) {}

    ~FlacStream() {
        if (decoder_ != nullptr)
            FLAC__stream_decoder_delete(decoder_);
    }

    // The library holds this object's address as callback data and the destructor deletes the
    // decoder, so a copy would delete it a second time.
    FlacStream(const FlacStream&) = delete;
    FlacStream& operator=(const FlacStream&) = delete;

    // Reads up to the first audio frame: the stream facts, or none.
    bool open() {
        // Stored before anything can fail, so that the destructor releases the decoder after an
        // early return.
        decoder_ = FLAC__stream_decoder_new();
        if (decoder_ == nullptr || FLAC__stream_decoder_init_stream(
                                       decoder_, read, seek, tell, length, eof, write, metadata,
                                       error, this) != FLAC__STREAM_DECODER_INIT_STATUS_OK)
            return false;
        // metadata() fills facts_ during this call. A stream without stream information leaves the
        // rate at 0 and fails with the initial cause, Damaged.
        if (!FLAC__stream_decoder_process_until_end_of_metadata(decoder_) || failed_ ||
            !(facts_.sampleRate > 0.0))
            return false;
        // Channels are judged before the rate: a file wrong in both is refused for its channels.
        if (facts_.channels < 1 || facts_.channels > 2) {
            cause_ = channelCause(facts_.channels);
            return false;
        }
        if (!core::isReadableSoundRate(facts_.sampleRate)) {
            cause_ = SoundFileRefusal::SampleRate;
            return false;
        }
        // The smaller of the caller's limit and the one for this rate holds from here on; append()
        // tests against it.
        maxFrames_ = std::min(maxFrames_, core::maxSoundFramesAt(facts_.sampleRate));
        return true;
    }

    // Why open() or decodeAll() failed.
    SoundFileRefusal cause() const noexcept { return cause_; }

    // Decodes to the end of the stream; false on any damage or when the
    // stream holds more than the most frames allowed.
    bool decodeAll() {
        // Each turn decodes at most one metadata block or one frame, so a stop request is noticed
        // between frames.
        for (;;) {
            const auto state = FLAC__stream_decoder_get_state(decoder_);
            if (state == FLAC__STREAM_DECODER_END_OF_STREAM) {
                if (!failed_ && (channels_.empty() || channels_.front().empty()))
                    cause_ = SoundFileRefusal::Empty;
                return !failed_ && !channels_.empty() && !channels_.front().empty();
            }
            // Asked after the end test, so a stop that comes once the last frame is decoded does
            // not discard the sound.
            if (core::isWorkStopRequested()) {
                cause_ = SoundFileRefusal::Stopped;
                return false;
            }
            // error() only sets failed_ and does not halt the library, hence the test before the
            // next frame. The cause is the one append() set, or else Damaged.
            if (state == FLAC__STREAM_DECODER_ABORTED || failed_ ||
                !FLAC__stream_decoder_process_single(decoder_))
                return false;
        }
    }

    const SoundFileFacts& facts() const noexcept { return facts_; }
    std::vector<std::vector<float>>& channels() noexcept { return channels_; }

private:
    static FlacStream& self(void* data) { return *static_cast<FlacStream*>(data); }

    static FLAC__StreamDecoderReadStatus read(const FLAC__StreamDecoder*, FLAC__byte buffer[],
                                              size_t* bytes, void* data) {
        // The stream's read takes an int, so a larger request is cut to INT_MAX; the library asks
        // again for the rest.
        const auto wanted = static_cast<int>(std::min<size_t>(*bytes, INT_MAX));
        const int got = wanted > 0 ? self(data).in_.read(buffer, wanted) : 0;
        *bytes = got > 0 ? static_cast<size_t>(got) : 0;
        return got > 0 ? FLAC__STREAM_DECODER_READ_STATUS_CONTINUE
                       : FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
    }

    static FLAC__StreamDecoderSeekStatus seek(const FLAC__StreamDecoder*, FLAC__uint64 offset,
                                              void* data) {
        // Some juce streams, MemoryInputStream among them, clamp a position past the end and still
        // return true, so the offset is compared first.
        if (offset > static_cast<FLAC__uint64>(self(data).in_.getTotalLength()))
            return FLAC__STREAM_DECODER_SEEK_STATUS_ERROR;
        return self(data).in_.setPosition(static_cast<juce::int64>(offset))
                   ? FLAC__STREAM_DECODER_SEEK_STATUS_OK
                   : FLAC__STREAM_DECODER_SEEK_STATUS_ERROR;
    }

    static FLAC__StreamDecoderTellStatus tell(const FLAC__StreamDecoder*, FLAC__uint64* offset,
                                              void* data) {
        *offset = static_cast<FLAC__uint64>(self(data).in_.getPosition());
        return FLAC__STREAM_DECODER_TELL_STATUS_OK;
    }

    static FLAC__StreamDecoderLengthStatus length(const FLAC__StreamDecoder*,
                                                  FLAC__uint64* streamLength, void* data) {
        *streamLength = static_cast<FLAC__uint64>(self(data).in_.getTotalLength());
        return FLAC__STREAM_DECODER_LENGTH_STATUS_OK;
    }

    static FLAC__bool eof(const FLAC__StreamDecoder*, void* data) {
        return self(data).in_.isExhausted();
    }

    static FLAC__StreamDecoderWriteStatus write(const FLAC__StreamDecoder*,
                                                const FLAC__Frame* frame,
                                                const FLAC__int32* const buffer[], void* data) {
        auto& stream = self(data);
        if (!stream.append(*frame, buffer)) {
            // The only trace of a refused frame besides the decoder's own state; decodeAll() fails
            // on either.
            stream.failed_ = true;
            return FLAC__STREAM_DECODER_WRITE_STATUS_ABORT;
        }
        return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
    }

    static void metadata(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* block,
                         void* data) {
        // The stream information's total length is a claim: never used.
        if (block->type != FLAC__METADATA_TYPE_STREAMINFO)
            return;
        auto& facts = self(data).facts_;
        facts.sampleRate = static_cast<double>(block->data.stream_info.sample_rate);
        facts.channels = static_cast<int>(block->data.stream_info.channels);
        facts.bitsPerSample = static_cast<int>(block->data.stream_info.bits_per_sample);
    }

    static void error(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* data) {
        // Whatever the status, the whole file is refused, although the library itself would look
        // for the next good frame and go on.
        self(data).failed_ = true;
    }

    // Adds one block to every channel, or returns false to make write() abort. All channels grow
    // by the same block size, so the length of the first stands for the others.
    bool append(const FLAC__Frame& frame, const FLAC__int32* const buffer[]) {
        if (!keepSamples_ || failed_)
            return false;
        const auto channels = static_cast<int>(frame.header.channels);
        const auto bits = static_cast<int>(frame.header.bits_per_sample);
        const auto blockSize = static_cast<std::size_t>(frame.header.blocksize);
        // A frame carries its own channel count. One that differs from the header would not match
        // the channels sized from the first frame, so the stream is refused.
        if (channels != facts_.channels || bits < 1 || bits > 32)
            return false;
        if (channels_.empty())
            channels_.resize(static_cast<std::size_t>(channels));
        const std::size_t have = channels_.front().size();
        // Tested before growing, so a block past the limit costs no memory. With a limit of 10000,
        // 8192 frames held and 4096 more make 12288: too long. Reaching the limit exactly is
        // allowed.
        if (static_cast<std::int64_t>(have + blockSize) > maxFrames_) {
            cause_ = SoundFileRefusal::TooLong;
            return false;
        }
        // The factor is 2^(1 - bits), from the frame's own depth. At 16 bits it is 1/32768: -32768
        // becomes -1.0 and 32767 about 0.99997.
        const float scale = static_cast<float>(std::ldexp(1.0, 1 - bits));
        try {
            for (int c = 0; c < channels; ++c) {
                auto& out = channels_[static_cast<std::size_t>(c)];
                out.resize(have + blockSize);
                for (std::size_t i = 0; i < blockSize; ++i)
                    out[have + i] = static_cast<float>(buffer[c][i]) * scale;
            }
        } catch (const std::exception&) {
            // This runs inside a callback of a C library, so a failed allocation travels on as a
            // cause and an abort. The channels may then differ in length, but decodeAll() fails
            // and they are not handed out.
            cause_ = SoundFileRefusal::OutOfMemory;
            return false;
        }
        return true;
    }

    // Borrowed: the caller's stream must outlive this object.
    juce::InputStream& in_;
    std::int64_t maxFrames_;
    const bool keepSamples_;
    FLAC__StreamDecoder* decoder_ = nullptr;
    SoundFileFacts facts_;
    std::vector<std::vector<float>> channels_;
    // Set by the callbacks and not reset, so one object serves one decode.
    bool failed_ = false;
    // Starts as Damaged, so a failing path that names no other cause reports damage.
    SoundFileRefusal cause_ = SoundFileRefusal::Damaged;
};

// vorbisfile's callbacks over a juce::InputStream.
size_t vorbisRead(void* out, size_t size, size_t count, void* data) {
    const size_t wanted = size * count;
    // Dividing the product back reveals a multiplication that wrapped; the test for 0 comes first
    // to keep that division valid.
    if (size == 0 || wanted / size != count)
        return 0;
    const int got = static_cast<juce::InputStream*>(data)->read(
        out, static_cast<int>(std::min<size_t>(wanted, INT_MAX)));
    // Counts whole items, as fread does: 10 bytes read with a size of 4 give 2.
    return got > 0 ? static_cast<size_t>(got) / size : 0;
}

int vorbisSeek(void* data, ogg_int64_t offset, int whence) {
    auto& in = *static_cast<juce::InputStream*>(data);
    juce::int64 target = offset;
    if (whence == SEEK_CUR)
        target += in.getPosition();
    else if (whence == SEEK_END)
        target += in.getTotalLength();
    else if (whence != SEEK_SET)
        return -1;
    // The end itself is a valid target: vorbisfile seeks there and asks vorbisTell() for the
    // length.
    if (target < 0 || target > in.getTotalLength())
        return -1;
    return in.setPosition(target) ? 0 : -1;
}

long vorbisTell(void* data) {
    return static_cast<long>(static_cast<juce::InputStream*>(data)->getPosition());
}

// An open Ogg Vorbis file; cleared when destroyed.
class VorbisStream {
public:
    explicit VorbisStream(juce::InputStream& in) {
        // No close callback: the stream belongs to the caller, and ov_clear() must leave it open.
        const ov_callbacks callbacks{vorbisRead, vorbisSeek, nullptr, vorbisTell};
        // A failed open leaves nothing to clear, so open_ also decides whether the destructor
        // calls ov_clear().
        open_ = ov_open_callbacks(&in, &file_, nullptr, 0, callbacks) == 0;
        if (!open_)
            return;
        if (const vorbis_info* info = ov_info(&file_, -1)) {
            facts_.sampleRate = static_cast<double>(info->rate);
            facts_.channels = info->channels;
            facts_.bitsPerSample = 16;
        }
    }

    ~VorbisStream() {
        if (open_)
            ov_clear(&file_);
    }

    // file_ owns memory that ov_clear() frees; a copy would free it twice.
    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    bool usable() const noexcept {
        return open_ && core::isReadableSoundRate(facts_.sampleRate) && facts_.channels >= 1 &&
               facts_.channels <= 2;
    }

    // Why usable() or decodeAll() failed.
    SoundFileRefusal cause() const noexcept {
        // The constructor records no cause, so it is worked out from the facts, channels before
        // rate. Once usable() holds, neither test matches and the cause left by decodeAll() is
        // returned. A rate of 0 stays Damaged.
        if (open_ && facts_.sampleRate > 0.0 && (facts_.channels < 1 || facts_.channels > 2))
            return channelCause(facts_.channels);
        if (open_ && facts_.sampleRate > 0.0 && !core::isReadableSoundRate(facts_.sampleRate))
            return SoundFileRefusal::SampleRate;
        return cause_;
    }

    const SoundFileFacts& facts() const noexcept { return facts_; }

    // Call only when usable(): with no channels, front() would have no element to refer to. After
    // a false return the vector may hold part of the sound.
    bool decodeAll(std::int64_t maxFrames, std::vector<std::vector<float>>& channels) {
        maxFrames = std::min(maxFrames, core::maxSoundFramesAt(facts_.sampleRate));
        channels.assign(static_cast<std::size_t>(facts_.channels), {});
        for (;;) {
            if (core::isWorkStopRequested()) {
                cause_ = SoundFileRefusal::Stopped;
                return false;
            }
            float** pcm = nullptr;
            int section = 0;
            // Gives up to 4096 frames per channel in buffers that vorbisfile owns and reuses, so
            // they are copied out before the next call.
            const long got = ov_read_float(&file_, &pcm, 4096, &section);
            if (got == 0) {
                if (channels.front().empty())
                    cause_ = SoundFileRefusal::Empty;
                return !channels.front().empty();
            }
            if (got < 0)
                return false; // a hole or a broken link
            // A chained file can begin a new section with another rate or channel count. The pcm
            // array then has as many channels as that section, so a change is refused before the
            // copy below indexes it.
            const vorbis_info* info = ov_info(&file_, section);
            if (info == nullptr || info->channels != facts_.channels ||
                static_cast<double>(info->rate) != facts_.sampleRate)
                return false;
            const std::size_t have = channels.front().size();
            const auto count = static_cast<std::size_t>(got);
            if (static_cast<std::int64_t>(have + count) > maxFrames) {
                cause_ = SoundFileRefusal::TooLong;
                return false;
            }
            for (std::size_t c = 0; c < channels.size(); ++c)
                channels[c].insert(channels[c].end(), pcm[c], pcm[c] + count);
        }
    }

private:
    OggVorbis_File file_{};
    bool open_ = false;
    SoundFileFacts facts_;
    SoundFileRefusal cause_ = SoundFileRefusal::Damaged;
};

} // namespace

std::optional<SoundFileFacts> probeFlac(juce::InputStream& in, SoundFileRefusal* refusal) {
    // Only metadata is read, so a stream damaged further on still yields facts here and is refused
    // by decodeFlac().
    FlacStream stream(in, 0, false);
    if (!stream.open()) {
        tellCause(refusal, stream.cause());
        return std::nullopt;
    }
    return stream.facts();
}

std::optional<DecodedSoundChannels> decodeFlac(juce::InputStream& in, std::int64_t maxFrames,
                                               SoundFileRefusal* refusal) {
    try {
        FlacStream stream(in, maxFrames, true);
        if (!stream.open() || !stream.decodeAll()) {
            tellCause(refusal, stream.cause());
            return std::nullopt;
        }
        // Moved rather than copied, so a long sound is not held in memory twice.
        return DecodedSoundChannels{std::move(stream.channels()), stream.facts().sampleRate,
                                    stream.facts().bitsPerSample};
    } catch (const std::exception&) {
        tellCause(refusal, SoundFileRefusal::OutOfMemory);
        return std::nullopt;
    }
}

std::optional<SoundFileFacts> probeVorbis(juce::InputStream& in, SoundFileRefusal* refusal) {
    VorbisStream stream(in);
    if (!stream.usable()) {
        tellCause(refusal, stream.cause());
        return std::nullopt;
    }
    return stream.facts();
}

std::optional<DecodedSoundChannels> decodeVorbis(juce::InputStream& in, std::int64_t maxFrames,
                                                 SoundFileRefusal* refusal) {
    // The inserts in VorbisStream::decodeAll() may run out of memory. They happen between library
    // calls, so the exception can unwind to here, and the stream's destructor clears the file on
    // the way.
    try {
        VorbisStream stream(in);
        std::vector<std::vector<float>> channels;
        if (!stream.usable() || !stream.decodeAll(maxFrames, channels)) {
            tellCause(refusal, stream.cause());
            return std::nullopt;
        }
        return DecodedSoundChannels{std::move(channels), stream.facts().sampleRate,
                                    stream.facts().bitsPerSample};
    } catch (const std::exception&) {
        tellCause(refusal, SoundFileRefusal::OutOfMemory);
        return std::nullopt;
    }
}

} // namespace tk::qel
