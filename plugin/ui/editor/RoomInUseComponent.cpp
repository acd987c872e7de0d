#include "plugin/ui/editor/RoomInUseComponent.h"

namespace tk::qel {

namespace {

constexpr const char* kTitle = "ROOM IN USE";
constexpr const char* kMessage =
    "The room this instance uses is already open elsewhere - in another instance of QEL, "
    "possibly in another DAW session or another application. This instance stays silent. "
    "Close the room there, then reload this session.";
// The standalone application has no session to reload: it opens its last
// room again when it starts.
constexpr const char* kStandaloneMessage =
    "The room this window uses is already open elsewhere - in another instance of QEL, "
    "possibly in a DAW session or another QEL window. This window stays silent. "
    "Close the room there, then quit QEL and start it again.";

} // namespace

RoomInUseComponent::RoomInUseComponent(Host host)
    : NoticeCover(kTitle, host == Host::standaloneApplication ? kStandaloneMessage : kMessage) {}

} // namespace tk::qel
