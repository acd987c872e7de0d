#include "plugin/platform/desktop/HostComponentHandler.h"

#include <pluginterfaces/vst/ivsteditcontroller.h>

namespace tk::qel {

HostComponentHandler::~HostComponentHandler() {
    set(nullptr);
}

void HostComponentHandler::set(Steinberg::FUnknown* host) {
    Steinberg::Vst::IComponentHandler* handler = nullptr;
    // queryInterface gives a reference of its own, whatever interface of the
    // host's object the wrapper passed.
    void* found = nullptr;
    if (host != nullptr &&
        host->queryInterface(Steinberg::Vst::IComponentHandler_iid, &found) == Steinberg::kResultOk)
        handler = static_cast<Steinberg::Vst::IComponentHandler*>(found);
    if (handler_ != nullptr)
        handler_->release();
    handler_ = handler;
}

bool HostComponentHandler::requestLatencyAndTailUpdate() {
    return handler_ != nullptr &&
           handler_->restartComponent(Steinberg::Vst::kLatencyChanged) == Steinberg::kResultOk;
}

} // namespace tk::qel
