#pragma once

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The main of a benchmark program of the views: JUCE's GUI support (message
// manager, fonts, image painting; no display needed) around the run, after
// an optional preparation that stays out of the timings.
inline int runBenchmarksWithJuceGui(int argc, char** argv,
                                    const std::function<void()>& prepare = {}) {
    const juce::ScopedJuceInitialiser_GUI juceScope;
    if (prepare)
        prepare();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
