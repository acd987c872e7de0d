// Drops files on a window as a file manager does, over the X drag-and-drop
// protocol (XDND, freedesktop.org's "Drag-and-Drop Protocol for the X Window
// System"), for the end-to-end tests under Xvfb:
//
//   xdnd_drop <target window> <x> <y> <file>...
//
// <x> <y> are in the target window's coordinates. The target must carry
// XdndAware; the version spoken is the lower of its and ours. The files go as
// one text/uri-list of percent-encoded file:// URIs, handed over when the
// target asks for the XdndSelection. Every wait has a deadline.
//
// Prints "accepted" or "refused" as the target's XdndStatus says, then
// "finished" once the target sent XdndFinished. Exit status: 0 dropped and
// finished, 1 refused (XdndLeave sent) or finished without taking the files,
// 2 usage, 3 not a drop target or an X error, 4 a deadline passed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <poll.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

constexpr long kOurVersion = 5;
constexpr auto kDeadline = std::chrono::seconds(60);
// How long one entry waits for the target's XdndStatus before it is made again.
constexpr auto kAnswerWait = std::chrono::seconds(3);

int reportXError(Display* display, XErrorEvent* error) {
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "xdnd_drop: X error: %s\n", text);
    std::exit(3);
}

// The path as a file:// URI: every byte but the unreserved ones and "/"
// percent-encoded.
std::string fileUri(const std::filesystem::path& path) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char c : path.string()) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
            c == '/') {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0x0F];
        }
    }
    return uri;
}

class DragSource {
public:
    DragSource(Display* display, ::Window target, std::string uriList)
        : display_(display)
        , target_(target)
        , uriList_(std::move(uriList))
        , source_(XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)) {
        for (const char* name :
             {"XdndAware", "XdndEnter", "XdndPosition", "XdndStatus", "XdndLeave", "XdndDrop",
              "XdndFinished", "XdndSelection", "XdndActionCopy", "text/uri-list", "TARGETS"})
            atoms_.push_back(XInternAtom(display, name, False));
    }

    ~DragSource() { XDestroyWindow(display_, source_); }

    DragSource(const DragSource&) = delete;
    DragSource& operator=(const DragSource&) = delete;

    // The target's XDND version, or 0 when it is no drop target.
    long targetVersion() const {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        long version = 0;
        if (XGetWindowProperty(display_, target_, atom(kAware), 0, 1, False, AnyPropertyType, &type,
                               &format, &count, &left, &data) == Success &&
            type == XA_ATOM && format == 32 && count == 1)
            version = *reinterpret_cast<long*>(data);
        if (data != nullptr)
            XFree(data);
        return version;
    }

    int drop(int x, int y) {
        const long version = std::min(targetVersion(), kOurVersion);
        if (version < 3) {
            std::fprintf(stderr, "xdnd_drop: window 0x%lx is not a drop target\n", target_);
            return 3;
        }
        XSetSelectionOwner(display_, atom(kSelection), source_, CurrentTime);
        if (XGetSelectionOwner(display_, atom(kSelection)) != source_) {
            std::fprintf(stderr, "xdnd_drop: the drag selection could not be owned\n");
            return 3;
        }
        int rootX = 0;
        int rootY = 0;
        ::Window child = None;
        XTranslateCoordinates(display_, target_, DefaultRootWindow(display_), x, y, &rootX, &rootY,
                              &child);

        // A target busy with what the last drop started may miss an entry;
        // as a hand would, the pointer leaves and comes back, a pixel
        // further, while no answer comes.
        XClientMessageEvent status{};
        bool answered = false;
        const auto giveUp = std::chrono::steady_clock::now() + kDeadline;
        for (long attempt = 0; !answered && std::chrono::steady_clock::now() < giveUp; ++attempt) {
            if (attempt > 0)
                send(kLeave, {static_cast<long>(source_), 0, 0, 0, 0});
            // Three types or fewer go in the message itself: no XdndTypeList.
            send(kEnter, {static_cast<long>(source_), version << 24,
                          static_cast<long>(atom(kUriList)), None, None});
            const long atX = rootX + attempt % 2;
            send(kPosition, {static_cast<long>(source_), 0, (atX << 16) | (rootY & 0xFFFF),
                             CurrentTime, static_cast<long>(atom(kActionCopy))});
            answered = await(kStatus, status, kAnswerWait);
        }
        if (!answered) {
            std::fprintf(stderr, "xdnd_drop: no XdndStatus within the deadline; received:%s\n",
                         seen_.empty() ? " nothing" : seen_.c_str());
            return 4;
        }
        if ((status.data.l[1] & 1) == 0) {
            std::printf("refused\n");
            send(kLeave, {static_cast<long>(source_), 0, 0, 0, 0});
            XSync(display_, False);
            return 1;
        }
        std::printf("accepted\n");
        std::fflush(stdout);

        send(kDrop, {static_cast<long>(source_), 0, CurrentTime, 0, 0});
        XClientMessageEvent finished{};
        if (!await(kFinished, finished)) {
            std::fprintf(stderr, "xdnd_drop: no XdndFinished within the deadline; received:%s\n",
                         seen_.empty() ? " nothing" : seen_.c_str());
            return 4;
        }
        std::printf("finished\n");
        if (!filesTaken_) {
            std::fprintf(stderr, "xdnd_drop: the target finished without asking for the files\n");
            return 1;
        }
        // Version 5 says whether the drop was taken.
        if (version >= 5 && (finished.data.l[1] & 1) == 0) {
            std::fprintf(stderr, "xdnd_drop: the target did not take the drop\n");
            return 1;
        }
        return 0;
    }

private:
    enum Name {
        kAware,
        kEnter,
        kPosition,
        kStatus,
        kLeave,
        kDrop,
        kFinished,
        kSelection,
        kActionCopy,
        kUriList,
        kTargets
    };

    Atom atom(Name name) const { return atoms_[static_cast<std::size_t>(name)]; }

    void send(Name type, const std::vector<long>& data) {
        XEvent event{};
        XClientMessageEvent& message = event.xclient;
        message.type = ClientMessage;
        message.display = display_;
        message.window = target_;
        message.message_type = atom(type);
        message.format = 32;
        for (std::size_t i = 0; i < data.size() && i < 5; ++i)
            message.data.l[i] = data[i];
        XSendEvent(display_, target_, False, NoEventMask, &event);
        XFlush(display_);
    }

    void answer(const XSelectionRequestEvent& request) {
        XEvent reply{};
        XSelectionEvent& notify = reply.xselection;
        notify.type = SelectionNotify;
        notify.display = display_;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.time = request.time;
        notify.property = None;
        const Atom property = request.property != None ? request.property : request.target;
        if (request.selection == atom(kSelection) && request.target == atom(kUriList)) {
            XChangeProperty(display_, request.requestor, property, atom(kUriList), 8,
                            PropModeReplace,
                            reinterpret_cast<const unsigned char*>(uriList_.data()),
                            static_cast<int>(uriList_.size()));
            notify.property = property;
            filesTaken_ = true;
        } else if (request.selection == atom(kSelection) && request.target == atom(kTargets)) {
            const Atom targets[] = {atom(kTargets), atom(kUriList)};
            XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(targets), 2);
            notify.property = property;
        }
        XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
        XFlush(display_);
    }

    // Handles events until the target sends `type`, answering requests for
    // the files meanwhile; false when `wait` passes first.
    bool await(Name type, XClientMessageEvent& received,
               std::chrono::steady_clock::duration wait = kDeadline) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        for (;;) {
            while (XPending(display_) > 0) {
                XEvent event{};
                XNextEvent(display_, &event);
                if (event.type == SelectionRequest) {
                    note("SelectionRequest", event.xselectionrequest.target);
                    answer(event.xselectionrequest);
                } else if (event.type == ClientMessage &&
                           event.xclient.message_type == atom(type) &&
                           static_cast<::Window>(event.xclient.data.l[0]) == target_) {
                    received = event.xclient;
                    return true;
                } else if (event.type == ClientMessage) {
                    note("ClientMessage", event.xclient.message_type);
                } else {
                    note("event " + std::to_string(event.type), None);
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            pollfd connection{ConnectionNumber(display_), POLLIN, 0};
            poll(&connection, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
        }
    }

    // What came meanwhile, told when a wait ends without its message.
    void note(const std::string& what, Atom name) {
        seen_ += " " + what;
        if (name != None) {
            char* text = XGetAtomName(display_, name);
            seen_ += std::string("(") + (text != nullptr ? text : "?") + ")";
            if (text != nullptr)
                XFree(text);
        }
    }

    Display* display_;
    ::Window target_;
    std::string uriList_;
    ::Window source_;
    std::vector<Atom> atoms_;
    bool filesTaken_ = false;
    std::string seen_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s <target window> <x> <y> <file>...\n", argv[0]);
        return 2;
    }
    char* end = nullptr;
    const unsigned long target = std::strtoul(argv[1], &end, 0);
    if (end == argv[1] || *end != '\0' || target == 0) {
        std::fprintf(stderr, "xdnd_drop: %s is not a window id\n", argv[1]);
        return 2;
    }
    std::string uriList;
    for (int i = 4; i < argc; ++i)
        uriList += fileUri(std::filesystem::absolute(argv[i])) + "\r\n";

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "xdnd_drop: no X display\n");
        return 3;
    }
    XSetErrorHandler(reportXError);
    int status = 0;
    {
        DragSource source(display, static_cast<::Window>(target), uriList);
        status = source.drop(std::atoi(argv[2]), std::atoi(argv[3]));
    }
    XCloseDisplay(display);
    return status;
}
