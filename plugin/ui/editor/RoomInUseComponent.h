#pragma once

#include "plugin/ui/editor/NoticeCover.h"

namespace tk::qel {

// The full-window notice shown while another instance holds this instance's
// room (which then stays silent): the editor veiled, and a small centred
// card with a title and an explanation. [message thread]
class RoomInUseComponent : public NoticeCover {
public:
    // What the notice tells the user to do once the room is closed elsewhere
    // depends on what runs this instance: a host reloads its session, the
    // standalone application is started again.
    enum class Host { pluginHost, standaloneApplication };

    explicit RoomInUseComponent(Host host = Host::pluginHost);
};

} // namespace tk::qel
