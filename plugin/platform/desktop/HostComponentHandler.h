#pragma once

namespace Steinberg {
class FUnknown;
namespace Vst {
class IComponentHandler;
}
} // namespace Steinberg

namespace tk::qel {

// The VST3 host's component handler, as the wrapper hands it over: the way
// to tell the host that something it reads once (the latency, the tail) has
// changed. Holds a reference to the handler while it has one.
//
// Threads: the message thread (where the wrapper hands the handler over and
// where hosts take restart requests).
class HostComponentHandler {
public:
    HostComponentHandler() = default;
    ~HostComponentHandler();
    HostComponentHandler(const HostComponentHandler&) = delete;
    HostComponentHandler& operator=(const HostComponentHandler&) = delete;

    // Takes the host's handler (any object the host passed; one that is no
    // component handler, or null, leaves none), letting go of the one held.
    void set(Steinberg::FUnknown* host);
    bool has() const noexcept { return handler_ != nullptr; }

    // Asks the host to read the processing figures again, as VST3 defines
    // for a changed latency: the host deactivates and reactivates the
    // plug-in, then reads latency and tail afresh. False without a handler or
    // when the host refuses.
    bool requestLatencyAndTailUpdate();

private:
    Steinberg::Vst::IComponentHandler* handler_ = nullptr;
};

} // namespace tk::qel
