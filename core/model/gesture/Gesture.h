#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/curves/MotionNode.h"
#include "core/curves/TrajectoryNode.h"
#include "core/curves/TrajectoryRaster.h"
#include "core/curves/WidthNode.h"
#include "core/model/gesture/Mixer.h"
#include "core/model/gesture/RenderOptions.h"
#include "core/model/gesture/Segment.h"
#include "core/model/sound/AudioClip.h"
#include "core/values/IValue.h"
#include "core/values/Listeners.h"

namespace tk::qel::core {

class IValueFactory;

// One gesture of a room: a sound that travels a drawn path around the
// listener, played from one MIDI key. Every editable property is an observable
// value; the gesture also keeps the raster of its trajectory current and holds
// two immutable shared clips, the dry clip (trimmed sound with fades, 48 kHz)
// and the binaural clip (the finished render), announced to Gesture::Listener.
//
// [message thread] Owned by the gesture collection; every object that
// listens to the gesture or to one of its values is destroyed before it.
class Gesture {
public:
    class Listener {
    public:
        virtual ~Listener() = default;
        // The dry clip was set (also when it is the same clip again); read it
        // with getAudioCache.
        virtual void audioCacheChanged() {}
        // The binaural clip was set (also when it is the same clip again).
        // Both do nothing by default.
        virtual void binauralCacheChanged() {}
    };

    // Makes every value through the factory with its initial value: the given
    // name and key, mixer at 0 dB, the initial trajectory, motion and width
    // curves, no sound, the unassigned colour "ff9e9e9e", trim 0..1 without
    // fades, the default render options, duration 0. Notifies nobody.
    Gesture(const std::string& name, int key, const IValueFactory& factory);
    // The same through a default core factory.
    Gesture(const std::string& name, int key);
    ~Gesture();

    Gesture(const Gesture&) = delete;
    Gesture& operator=(const Gesture&) = delete;

    IValue<std::string>& getNameValue() { return *name_; }
    const IValue<std::string>& getNameValue() const { return *name_; }
    // The MIDI key 0..127; the model does not check it.
    IValue<int>& getKeyValue() { return *key_; }
    const IValue<int>& getKeyValue() const { return *key_; }
    Mixer& getMixer() { return mixer_; }
    const Mixer& getMixer() const { return mixer_; }
    IValue<std::vector<TrajectoryNode>>& getTrajectoryValue() { return *trajectory_; }
    const IValue<std::vector<TrajectoryNode>>& getTrajectoryValue() const { return *trajectory_; }
    // Rebuilt before any other trajectory listener hears a change.
    const TrajectoryRaster& getTrajectoryRaster() const { return raster_; }
    IValue<std::vector<MotionNode>>& getMotionValue() { return *motion_; }
    const IValue<std::vector<MotionNode>>& getMotionValue() const { return *motion_; }
    IValue<std::vector<WidthNode>>& getStereoWidthValue() { return *stereoWidth_; }
    const IValue<std::vector<WidthNode>>& getStereoWidthValue() const { return *stereoWidth_; }
    // The stored file name of the room sample played; empty for no sound.
    IValue<std::string>& getSoundfileValue() { return *soundfile_; }
    const IValue<std::string>& getSoundfileValue() const { return *soundfile_; }
    // Eight lower-case hexadecimal digits, alpha first (AARRGGBB).
    IValue<std::string>& getColorValue() { return *color_; }
    const IValue<std::string>& getColorValue() const { return *color_; }
    Segment& getSegment() { return segment_; }
    const Segment& getSegment() const { return segment_; }
    RenderOptions& getRenderOptions() { return renderOptions_; }
    const RenderOptions& getRenderOptions() const { return renderOptions_; }
    // Seconds of the dry clip, 0 without one; changed only by setAudioCache.
    IValue<float>& getAudioDurationValue() { return *audioDuration_; }
    const IValue<float>& getAudioDurationValue() const { return *audioDuration_; }
    const std::shared_ptr<const AudioClip>& getAudioCache() const { return audioCache_; }
    const std::shared_ptr<const AudioClip>& getBinauralCache() const { return binauralCache_; }

    // Takes over the dry clip (null for none), sets the duration value to its
    // length in seconds (0 for none), then tells every listener. No comparison:
    // the same clip again notifies again.
    void setAudioCache(std::shared_ptr<const AudioClip> clip);
    // Takes over the binaural clip, then tells every listener; no comparison.
    void setBinauralCache(std::shared_ptr<const AudioClip> clip);

    // Null and an already registered listener are ignored. Listeners are kept
    // ordered by identity: no listener may rely on being called before another.
    void addListener(Listener* listener);
    void removeListener(Listener* listener);

    // This gesture's identity within the process: never 0 and never given to
    // another gesture, also after this one is destroyed, so work that ends
    // later finds its gesture by it and never a new one made at the same
    // address. [any thread]
    std::uint64_t getIdentity() const noexcept { return identity_; }

    // The colour text of a gesture that has no colour assigned.
    static constexpr const char* kUnassignedColor = "ff9e9e9e";

private:
    // Keeps the raster in step with the trajectory; registered first, so every
    // other trajectory listener finds the new raster.
    class TrajectoryRebuilder final : public IValue<std::vector<TrajectoryNode>>::Listener {
    public:
        explicit TrajectoryRebuilder(Gesture& gesture)
            : gesture_(gesture) {}
        void valueChanged(std::vector<TrajectoryNode> nodes) override;

    private:
        Gesture& gesture_;
    };

    const std::uint64_t identity_;
    std::unique_ptr<IValue<std::string>> name_;
    std::unique_ptr<IValue<int>> key_;
    Mixer mixer_;
    std::unique_ptr<IValue<std::vector<TrajectoryNode>>> trajectory_;
    TrajectoryRaster raster_;
    TrajectoryRebuilder rebuilder_;
    std::unique_ptr<IValue<std::vector<MotionNode>>> motion_;
    std::unique_ptr<IValue<std::vector<WidthNode>>> stereoWidth_;
    std::unique_ptr<IValue<std::string>> soundfile_;
    std::unique_ptr<IValue<std::string>> color_;
    Segment segment_;
    RenderOptions renderOptions_;
    std::unique_ptr<IValue<float>> audioDuration_;
    std::shared_ptr<const AudioClip> audioCache_;
    std::shared_ptr<const AudioClip> binauralCache_;
    ListenerSet<Listener> listeners_;
};

} // namespace tk::qel::core
