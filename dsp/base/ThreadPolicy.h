#pragma once

namespace tk::dsp {

// [any thread] Puts the calling thread on the ordinary time-sharing policy
// (SCHED_OTHER, nice as the process), whatever it inherited from its creator
// (a host may build the plug-in on a real-time thread): below any real-time
// audio thread, level with the machine's other work. The threads the
// project starts call it first.
void useTimeSharingPolicy() noexcept;

// [any thread] Gives the calling thread the name debuggers and the system's
// tools show; the system keeps at most 15 bytes, so a longer name is
// ignored: callers pass one that fits.
void nameCallingThread(const char* name) noexcept;

} // namespace tk::dsp
