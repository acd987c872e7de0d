/*
 * Finds the tooltip under the main mouse pointer within one root component and tells listeners
 * when it changes. Mouse events only schedule an asynchronous update, which calls poll; poll
 * compares the find with the stored text.
 */
#include "plugin/ui/adapters/TooltipSourceAdapter.h"

namespace tk::qel {

const juce::Identifier kStatusLineScope("qelStatusLineScope");

TooltipSourceAdapter::TooltipSourceAdapter(juce::Component& root)
    : root_(root) {
    root_.getProperties().set(kStatusLineScope, true);
    root_.addMouseListener(this, true);
}

TooltipSourceAdapter::~TooltipSourceAdapter() {
    // A pending update would otherwise still be queued while the object is taken apart.
    cancelPendingUpdate();
    root_.removeMouseListener(this);
    root_.getProperties().remove(kStatusLineScope);
}

std::string TooltipSourceAdapter::getTooltip() const {
    return tooltip_;
}

void TooltipSourceAdapter::addListener(core::ITooltipSource::Listener* listener) {
    listeners_.add(listener);
}

void TooltipSourceAdapter::removeListener(core::ITooltipSource::Listener* listener) {
    listeners_.remove(listener);
}

void TooltipSourceAdapter::poll() {
    auto found = tooltipUnderMouse().toStdString();
    if (found == tooltip_)
        return;
    tooltip_ = std::move(found);
    // Listeners get a copy, since one may cause another poll, or destroy the adapter, while the
    // pass runs.
    const auto text = tooltip_;
    listeners_.notify([&text](core::ITooltipSource::Listener& l) { l.tooltipChanged(text); });
}

juce::String TooltipSourceAdapter::tooltipUnderMouse() const {
    auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
    // Past this check root_ is an ancestor of the component or the component itself, so the next
    // loop meets root_ before null.
    if (under == nullptr || (under != &root_ && !root_.isParentOf(under)))
        return {};

    // Stops short of root_, which carries the mark itself.
    for (auto* c = under; c != &root_; c = c->getParentComponent())
        if (c->getProperties().contains(kStatusLineScope))
            return {};

    for (auto* c = under; c != nullptr; c = c->getParentComponent()) {
        if (auto* client = dynamic_cast<juce::TooltipClient*>(c)) {
            auto tip = client->getTooltip();
            if (tip.isNotEmpty())
                return tip;
        }
        if (c == &root_)
            break;
    }
    return {};
}

} // namespace tk::qel
