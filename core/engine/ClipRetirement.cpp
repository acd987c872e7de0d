#include "core/engine/ClipRetirement.h"

#include <algorithm>
#include <utility>

#include "core/engine/IReleasedClipSource.h"

namespace tk::qel::core {

ClipRetirement::ClipRetirement(std::unique_ptr<IClock> clock, IReleasedClipSource& source)
    : clock_(std::move(clock))
    , source_(source)
    , lastBlockCount_(source.getBlockCount()) {
    clock_->addListener(this);
}

ClipRetirement::~ClipRetirement() {
    clock_->removeListener(this);
    retired_.clear();
}

void ClipRetirement::retire(std::shared_ptr<const AudioClip> clip) {
    if (clip == nullptr)
        return;
    retired_.push_back(std::move(clip));
    clock_->wake();
}

void ClipRetirement::tick() {
    reclaimReleased();

    const std::uint64_t count = source_.getBlockCount();
    if (count != lastBlockCount_ || source_.isProcessing()) {
        lastBlockCount_ = count;
        idleTicks_ = 0;
        return;
    }
    if (++idleTicks_ >= kIdleTicks) {
        retired_.clear();
        idleTicks_ = 0;
    }
}

void ClipRetirement::reclaimReleased() {
    const AudioClip* released = nullptr;
    while (source_.popReleased(released)) {
        const auto it = std::find_if(retired_.begin(), retired_.end(),
                                     [released](const std::shared_ptr<const AudioClip>& clip) {
                                         return clip.get() == released;
                                     });
        if (it != retired_.end())
            retired_.erase(it);
    }
}

} // namespace tk::qel::core
