#pragma once

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The main of a benchmark program of the views: JUCE's GUI support (message
// manager, fonts, image painting; no display needed) around the run, after
// an optional preparation and before an optional clean-up (while JUCE is
// still up), both out of the timings.
inline int runBenchmarksWithJuceGui(int argc, char** argv,
                                    const std::function<void()>& prepare = {},
                                    const std::function<void()>& finish = {}) {
    const juce::ScopedJuceInitialiser_GUI juceScope;
    if (prepare)
        prepare();
    benchmark::Initialize(&argc, argv);
    int status = 0;
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        status = 1;
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (finish)
        finish();
    return status;
}
