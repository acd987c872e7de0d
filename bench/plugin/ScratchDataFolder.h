#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>

#include <juce_events/juce_events.h>

// The main of a benchmark program that runs plug-in instances over rooms on
// disk: a room store of its own (XDG_DATA_HOME, and TMPDIR for the rooms'
// lock files) in a new folder that is removed afterwards, never the real
// home; JUCE's GUI support around the run; `prepare` before the run, out of
// the timings.
inline int runBenchmarksInScratchDataFolder(int argc, char** argv, const char* name,
                                            const std::function<void()>& prepare) {
    const juce::File base =
        juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile(name, "");
    const juce::File temporary = base.getChildFile("tmp");
    if (!base.createDirectory() || !temporary.createDirectory())
        return 1;
    ::setenv("XDG_DATA_HOME", base.getFullPathName().toRawUTF8(), 1);
    ::setenv("TMPDIR", temporary.getFullPathName().toRawUTF8(), 1);
    int status = 0;
    {
        const juce::ScopedJuceInitialiser_GUI juceScope;
        prepare();
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            status = 1;
        else
            benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    base.deleteRecursively();
    return status;
}
