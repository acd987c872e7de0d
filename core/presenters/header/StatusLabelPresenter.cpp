/*
 * Composes a single line of text from many sources by priority. Each notification, whatever its
 * type, ends in compose(), which reads the sources again and sets the label from the first one
 * that applies. No composed text is kept between calls, so the order in which sources change does
 * not matter.
 */
#include "core/presenters/header/StatusLabelPresenter.h"

#include <cstdio>
#include <utility>

#include "core/views/ILabel.h"

namespace tk::qel::core {

namespace {

// Rounds to one decimal, so 3.27 gives "3.3". The buffer holds any float: the largest has 39
// digits before the point, which with sign, point, decimal and terminator makes 43 characters.
std::string formatMetres(float size) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(size));
    return text;
}

} // namespace

StatusLabelPresenter::StatusLabelPresenter(std::unique_ptr<ILabel> label,
                                           std::unique_ptr<ITooltipSource> tooltips,
                                           IValue<ViewMode>& viewMode,
                                           IValue<std::optional<std::string>>& roomUuid,
                                           IValue<std::string>& roomName, IValue<float>& width,
                                           IValue<float>& height, IValue<float>& depth,
                                           std::vector<IValue<std::string>*> faults)
    : label_(std::move(label))
    , tooltips_(std::move(tooltips))
    , viewMode_(viewMode)
    , roomUuid_(roomUuid)
    , roomName_(roomName)
    , width_(width)
    , height_(height)
    , depth_(depth)
    , faults_(std::move(faults)) {
    subscriptions_.add(*tooltips_, this);
    subscriptions_.add(viewMode_, this);
    subscriptions_.add(roomUuid_, this);
    subscriptions_.add(roomName_, this);
    subscriptions_.add(width_, this);
    subscriptions_.add(height_, this);
    subscriptions_.add(depth_, this);
    // The pointers are dereferenced unchecked, so none may be null, and the values must outlive
    // this presenter, which does not own them.
    for (IValue<std::string>* fault : faults_)
        subscriptions_.add(*fault, this);
    compose();
}

void StatusLabelPresenter::tooltipChanged(const std::string&) {
    compose();
}

void StatusLabelPresenter::valueChanged(ViewMode) {
    compose();
}

// Serves the room name and every fault alike, as they share one listener type. The text does not
// tell which of them changed, so it is ignored and all are read again.
void StatusLabelPresenter::valueChanged(std::string) {
    compose();
}

void StatusLabelPresenter::valueChanged(std::optional<std::string>) {
    compose();
}

void StatusLabelPresenter::valueChanged(float) {
    compose();
}

std::string StatusLabelPresenter::describe(ViewMode mode, const std::string& roomName, float width,
                                           float height, float depth) {
    std::string line = mode == ViewMode::Observe ? "Observe" : "Edit";
    // An open room without a name shows only the view, and its sizes are left out too.
    if (roomName.empty())
        return line;
    return line + " - Room: " + roomName + " ( W: " + formatMetres(width) +
           " H: " + formatMetres(height) + " D: " + formatMetres(depth) + " )";
}

std::string StatusLabelPresenter::describeNoRoom(ViewMode mode) {
    return std::string(mode == ViewMode::Observe ? "Observe" : "Edit") + " - No room open";
}

// A source further down is hidden while one above it has text: with a tooltip "Gain" and a fault
// both set, the label shows "Gain", and the fault appears once the tooltip is empty again.
void StatusLabelPresenter::compose() {
    const std::string tooltip = tooltips_->getTooltip();
    if (!tooltip.empty()) {
        label_->setText(tooltip);
        return;
    }
    // The order of the vector is the order of priority: a later fault shows only while all earlier
    // ones are empty.
    for (IValue<std::string>* fault : faults_) {
        const std::string text = fault->get();
        if (!text.empty()) {
            label_->setText(text);
            return;
        }
    }
    // Checked before the name is used, since the name may still hold text when the identifier is
    // already empty.
    if (!roomUuid_.get()) {
        label_->setText(describeNoRoom(viewMode_.get()));
        return;
    }
    label_->setText(
        describe(viewMode_.get(), roomName_.get(), width_.get(), height_.get(), depth_.get()));
}

} // namespace tk::qel::core
