/*
 * Draws an overlay's title strip and lays out its title, status line and close button. A presenter
 * made in the constructor joins the tooltip source to the status label, and a click on the button
 * is passed on to whatever onClose holds at that moment.
 */
#include "plugin/ui/editor/OverlayHeaderComponent.h"

#include <algorithm>

#include "core/factory/IHeaderFactory.h"
#include "core/values/IPresenter.h"
#include "plugin/ui/adapters/LabelAdapter.h"
#include "plugin/ui/editor/InsetBounds.h"
#include "plugin/ui/editor/Style.h"

namespace tk::qel {

namespace {
constexpr int kMargin = 12;
constexpr int kTop = 3;
constexpr int kGap = 10;
constexpr int kTitleWidth = 120;
constexpr float kCornerRadius = 6.0f;
} // namespace

OverlayHeaderComponent::OverlayHeaderComponent(std::unique_ptr<core::ITooltipSource> source,
                                               const juce::String& title,
                                               const juce::String& closeTooltip)
    : title_("overlayHeaderTitle", title.toStdString())
    , status_("overlayHeaderStatus", "") {
    title_.setJustificationType(juce::Justification::centredLeft);
    style::styleSectionTitle(title_);
    addAndMakeVisible(title_);

    status_.setJustificationType(juce::Justification::centredLeft);
    status_.setColour(juce::Label::textColourId, juce::Colour(style::textPrimary));
    addAndMakeVisible(status_);

    close_.setTooltip(closeTooltip);
    // onClose is looked up at each click, so the owner may set it after construction; until then a
    // click does nothing.
    close_.onClick = [this] {
        if (onClose)
            onClose();
    };
    addAndMakeVisible(close_);

    presenters_.keep(core::headerFactory().createTooltipLabelPresenter(
        std::make_unique<LabelAdapter>(status_), std::move(source)));
}

OverlayHeaderComponent::~OverlayHeaderComponent() {
    // The presenter works on status_ through its adapter, so it goes while the label still exists.
    presenters_.clear();
    close_.onClick = nullptr;
}

void OverlayHeaderComponent::paint(juce::Graphics& g) {
    const auto area = insetBounds(*this);
    juce::Path bar;
    // The four flags round the top corners and leave the bottom ones square, to meet the content
    // below.
    bar.addRoundedRectangle(area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                            kCornerRadius, kCornerRadius, true, true, false, false);
    g.setColour(juce::Colour(style::headerBar));
    g.fillPath(bar);
    g.setColour(juce::Colour(style::panelBorder));
    // The inset area's bottom lies at height - 0.5, so the 1 px line fills exactly the last pixel
    // row.
    g.drawLine(area.getX(), area.getBottom(), area.getRight(), area.getBottom(), 1.0f);
}

void OverlayHeaderComponent::resized() {
    const int a = std::max(getWidth() - 2 * kMargin, 0);
    const int b = std::max(getHeight() - 2 * kTop, 0);
    // The button is square unless the strip is narrower than it is high. At 400 x 30 it is 24 wide
    // at x = 364.
    const int side = std::min(a, b);
    close_.setBounds(kMargin + a - side, kTop, side, b);

    int r = a - side;
    r -= std::min(r, kGap);
    const int titleWidth = std::min(r, kTitleWidth);
    title_.setBounds(kMargin, kTop, titleWidth, b);
    const int gap = std::min(r - titleWidth, kGap);
    status_.setBounds(kMargin + titleWidth + gap, kTop, r - titleWidth - gap, b);
}

} // namespace tk::qel
