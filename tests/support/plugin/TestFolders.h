#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include <juce_core/juce_core.h>

namespace tk::qel::test {

// Sets (or, with no value, unsets) an environment variable for one scope and
// restores its previous state afterwards.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(std::string variableName, const std::optional<std::string>& value)
        : name(std::move(variableName)) {
        if (const char* old = std::getenv(name.c_str()))
            previous = old;
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }

    ~ScopedEnvironmentVariable() {
        if (previous)
            ::setenv(name.c_str(), previous->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }

    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    std::string name;
    std::optional<std::string> previous;
};

// A fresh folder for one test (under $QEL_TEST_TMP when the test runner sets
// it), with XDG_DATA_HOME pointing at its "data" and TMPDIR at its "tmp"
// sub-folder for the test's lifetime, so that no test touches the real home
// or the shared temporary folder. Removed with everything in it afterwards.
class TestFolders {
public:
    TestFolders()
        : base(makeFolder())
        , dataHomeVariable("XDG_DATA_HOME", path(dataHome()))
        , tmpVariable("TMPDIR", path(temporary())) {
        (void)dataHome().createDirectory();
        (void)temporary().createDirectory();
    }

    ~TestFolders() { base.deleteRecursively(false); }

    TestFolders(const TestFolders&) = delete;
    TestFolders& operator=(const TestFolders&) = delete;

    juce::File folder() const { return base; }
    juce::File dataHome() const { return base.getChildFile("data"); }
    juce::File temporary() const { return base.getChildFile("tmp"); }
    // Where the room store lives under XDG_DATA_HOME.
    juce::File root() const { return dataHome().getChildFile("Talvik").getChildFile("QEL"); }

    static std::string path(const juce::File& file) { return file.getFullPathName().toStdString(); }

    // A new empty folder beside the tests' own, with no variable changed;
    // whoever asks for it removes it.
    static juce::File makeFolder() {
        const char* runnerFolder = std::getenv("QEL_TEST_TMP");
        const juce::File parent = runnerFolder != nullptr && runnerFolder[0] == '/'
                                      ? juce::File(juce::String::fromUTF8(runnerFolder))
                                      : juce::File("/tmp");
        (void)parent.createDirectory();
        std::string pattern = path(parent.getChildFile("plugin-XXXXXX"));
        if (::mkdtemp(pattern.data()) == nullptr)
            return parent.getChildFile("plugin-fallback");
        return juce::File(juce::String::fromUTF8(pattern.c_str()));
    }

private:
    juce::File base;
    ScopedEnvironmentVariable dataHomeVariable;
    ScopedEnvironmentVariable tmpVariable;
};

} // namespace tk::qel::test
