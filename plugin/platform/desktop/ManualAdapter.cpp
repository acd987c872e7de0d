/*
 * Unpacks the embedded manual page and its pictures into a private temporary folder, then hands
 * the page to the document launcher. Each call of open writes the files again rather than reusing
 * those of an earlier call. Pictures are optional, but without a freshly written page nothing is
 * launched.
 */
#include "plugin/platform/desktop/ManualAdapter.h"

#include <array>
#include <utility>

#include "plugin/platform/desktop/XdgOpenLauncher.h"
#include "plugin/platform/storage/EmbeddedFile.h"
#include "plugin/platform/storage/FileReplacement.h"
#include "plugin/platform/storage/PrivateTempFolder.h"

namespace tk::qel {

namespace {

constexpr const char* kPageName = "index.html";

// The page and the pictures it shows, in the order they are written.
constexpr std::array<const char*, 13> kManualFiles{
    kPageName,           "edit-view.png",    "editor-column.png",    "gesture-card.png",
    "gesture-panel.png", "header-strip.png", "inspector-column.png", "keyboard-strip.png",
    "motion-tab.png",    "observe-view.png", "room-editor.png",      "stereo-width-tab.png",
    "trim-editor.png"};

bool writeEmbedded(const juce::File& target, const EmbeddedFile& embedded) {
    return replaceFileThroughTemporary(target, [&](const juce::File& temporary) {
        return writeWholeFile(temporary, embedded.data, embedded.size);
    });
}

} // namespace

ManualAdapter::ManualAdapter()
    : ManualAdapter(std::make_unique<XdgOpenLauncher>()) {}

ManualAdapter::ManualAdapter(std::unique_ptr<IDocumentLauncher> launcher)
    : launcher_(std::move(launcher)) {}

void ManualAdapter::open() {
    const auto folder = privateTempFolder(kFolderName);
    if (!folder)
        return;
    // Without this folder the pictures are skipped, and the page is still written and opened.
    const auto images = privateFolder(*folder, "images");
    bool pageWritten = false;
    for (const char* name : kManualFiles) {
        const EmbeddedFile embedded = findEmbeddedFile(name);
        // A name with no embedded data is passed over; for the page this leaves pageWritten false,
        // so the launch below does not happen.
        if (embedded.data == nullptr)
            continue;
        if (juce::String(name).endsWithIgnoreCase(".html")) {
            const bool written = writeEmbedded(folder->getChildFile(name), embedded);
            if (juce::String(name) == kPageName)
                pageWritten = written;
        } else if (images) {
            (void)writeEmbedded(images->getChildFile(name), embedded);
        }
    }
    const juce::File page = folder->getChildFile(kPageName);
    // Existence alone would not do: an index.html left by an earlier call would pass that test
    // even when this write failed.
    if (pageWritten && page.existsAsFile() && launcher_ != nullptr)
        (void)launcher_->launch(page);
}

} // namespace tk::qel
