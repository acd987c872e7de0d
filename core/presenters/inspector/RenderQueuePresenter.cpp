/*
 * Rebuilds both label texts from a fresh read of the readout on each change and keeps no copy of
 * the queue between calls. The formatting functions depend only on their arguments, so a job that
 * starts, ends or joins the queue needs no handling of its own.
 */
#include "core/presenters/inspector/RenderQueuePresenter.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/app/KeyName.h"

namespace tk::qel::core {
namespace {

// UTF-8: a middle dot, an em dash and a single right-pointing angle
// quotation mark.
constexpr const char* kNameSeparator = " \xC2\xB7 ";
// The space after the last escape also ends it: a hex escape runs on through any hex digits that
// follow.
constexpr const char* kTaskSeparator = " \xE2\x80\x94 ";
constexpr const char* kQueueSeparator = "\xE2\x80\xBA";

std::string currentJobText(const std::optional<RenderQueueItem>& running) {
    if (!running)
        return {};
    // The name brings its own separator, so a job without one reads "A4 — binaural + reflections".
    std::string text = makeKeyName(running->key);
    if (!running->name.empty())
        text += kNameSeparator + running->name;
    return text + kTaskSeparator + "binaural + reflections";
}

std::string queueText(const std::optional<RenderQueueItem>& running,
                      const std::vector<RenderQueueItem>& waiting) {
    if (!running && waiting.empty())
        return {};
    // Stays empty when jobs wait but none runs, so the first waiting key gets no leading
    // separator: C4 and D4 waiting give "queue C4›D4 (2 waiting)".
    std::string joined = running ? makeKeyName(running->key) : std::string();
    for (const RenderQueueItem& item : waiting) {
        if (!joined.empty())
            joined += kQueueSeparator;
        joined += makeKeyName(item.key);
    }
    std::string text = "queue " + joined;
    // Counts the waiting jobs without the running one: C4 running alone gives just "queue C4".
    if (!waiting.empty())
        text += " (" + std::to_string(waiting.size()) + " waiting)";
    return text;
}

} // namespace

RenderQueuePresenter::RenderQueuePresenter(std::unique_ptr<ILabel> current,
                                           std::unique_ptr<ILabel> queue,
                                           IRenderQueueReadout& readout)
    : current_(std::move(current))
    , queue_(std::move(queue))
    , readout_(readout) {
    subscriptions_.add(readout_, this);
    renderQueueChanged();
}

void RenderQueuePresenter::renderQueueChanged() {
    const std::optional<RenderQueueItem> running = readout_.getRunningItem();
    const std::vector<RenderQueueItem> waiting = readout_.getWaitingItems();
    current_->setText(currentJobText(running));
    queue_->setText(queueText(running, waiting));
}

} // namespace tk::qel::core
