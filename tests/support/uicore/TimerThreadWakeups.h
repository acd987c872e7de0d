#pragma once

#include <fstream>
#include <string>

#include <juce_gui_basics/juce_gui_basics.h>

namespace tk::uicore::testing {

// How often JUCE's timer thread woke per second while the message loop ran
// for `milliseconds`: the growth of its voluntary context switches
// (/proc/self/task/*/status). With no timer running the thread wakes about
// ten times a second to keep its clock fresh; each running timer adds about
// two wake-ups per tick (the tick is due, the message thread has run it).
// Starts the thread if no timer has yet; returns a negative number when it
// cannot be found.
inline double timerThreadWakeupsPerSecond(int milliseconds) {
    bool ticked = false;
    juce::Timer::callAfterDelay(1, [&ticked] { ticked = true; });
    while (!ticked)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    const auto switches = [] {
        for (const auto& task :
             juce::File("/proc/self/task").findChildFiles(juce::File::findDirectories, false)) {
            std::ifstream status(task.getChildFile("status").getFullPathName().toStdString());
            std::string line;
            bool timerThread = false;
            while (std::getline(status, line)) {
                if (line.rfind("Name:", 0) == 0)
                    timerThread = juce::String(line.substr(5)).trim() == "JUCE Timer";
                else if (timerThread && line.rfind("voluntary_ctxt_switches:", 0) == 0)
                    return std::stol(line.substr(24));
            }
        }
        return -1L;
    };
    const long before = switches();
    const auto began = juce::Time::getMillisecondCounterHiRes();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(milliseconds);
    const long after = switches();
    const double seconds = (juce::Time::getMillisecondCounterHiRes() - began) / 1000.0;
    if (before < 0 || after < 0 || seconds <= 0.0)
        return -1.0;
    return static_cast<double>(after - before) / seconds;
}

} // namespace tk::uicore::testing
