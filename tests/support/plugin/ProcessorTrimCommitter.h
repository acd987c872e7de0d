#pragma once

#include <memory>

#include "core/factory/IModelFactory.h"
#include "core/factory/ITrimFactory.h"
#include "core/import/ITrimCommitter.h"
#include "plugin/PluginProcessor.h"
#include "plugin/platform/soundfiles/AudioDecoderAdapter.h"
#include "plugin/platform/soundfiles/AudioTrimmerAdapter.h"
#include "plugin/platform/storage/AppDataDirectoryAdapter.h"

namespace tk::qel::test {

// [message thread] A trim committer over the processor's room, sound runner
// and load states, with the real file adapters, made as the trim overlay
// makes its own.
inline std::unique_ptr<core::ITrimCommitter>
makeProcessorTrimCommitter(PluginProcessor& processor) {
    return core::trimFactory().createTrimCommitter(
        std::make_unique<AppDataDirectoryAdapter>(),
        std::make_unique<AudioTrimmerAdapter>(core::modelFactory()),
        std::make_unique<AudioDecoderAdapter>(), processor.appState.getRoomInUseValue(),
        processor.room, processor.soundLoads(), processor.loadStates);
}

} // namespace tk::qel::test
