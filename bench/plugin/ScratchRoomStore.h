#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>

#include <juce_events/juce_events.h>

namespace tk::qel::bench {

// The main of a benchmark program that makes plug-in instances: runs the
// benchmarks with JUCE set up and with a room store (XDG_DATA_HOME) and a
// temporary folder of their own, removed afterwards, never the real home.
// `setUp` runs first, inside JUCE's set-up (a room to open, say), and
// `tearDown` last, while JUCE is still up.
inline int runInScratchRoomStore(int argc, char** argv, const char* name,
                                 const std::function<void()>& setUp = {},
                                 const std::function<void()>& tearDown = {}) {
    const juce::File base =
        juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile(name, "");
    const juce::File temporary = base.getChildFile("tmp");
    if (!base.createDirectory() || !temporary.createDirectory())
        return 1;
    ::setenv("XDG_DATA_HOME", base.getFullPathName().toRawUTF8(), 1);
    // The room locks' files go there too.
    ::setenv("TMPDIR", temporary.getFullPathName().toRawUTF8(), 1);
    int status = 0;
    {
        const juce::ScopedJuceInitialiser_GUI juceScope;
        if (setUp)
            setUp();
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv))
            status = 1;
        else
            benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        if (tearDown)
            tearDown();
    }
    base.deleteRecursively();
    return status;
}

// The plug-in's room store inside the scratch data folder that
// runInScratchRoomStore set; aborts rather than name the real home.
inline juce::File scratchRoomStore() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome == nullptr || *dataHome != '/')
        std::abort();
    return juce::File(juce::String::fromUTF8(dataHome)).getChildFile("Talvik").getChildFile("QEL");
}

} // namespace tk::qel::bench
