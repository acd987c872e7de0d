#pragma once

#include <memory>
#include <vector>

#include "core/curves/WidthNode.h"
#include "core/presenters/gestureeditor/width/IStereoWidthView.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"

namespace tk::qel::core {

// Carries a gesture's stereo-width curve between the model (degrees,
// -180..180) and the width editor (normalised: degrees / 180, clamped to
// -1..1), and commits the editor's edits (values beyond -1..1 stored as the
// -180 or 180 edge). An edit that leaves fewer than two nodes is refused: the
// editor gets the model's curve back and the model stays as it was. A new
// curve reaches the editor unless it already shows exactly that normalised
// curve. [message thread]
class GestureStereoWidthPresenter final : public IPresenter,
                                          public IStereoWidthView::Listener,
                                          public IValue<std::vector<WidthNode>>::Listener {
public:
    // Registers with the view, then with the width, and shows the curve.
    GestureStereoWidthPresenter(std::unique_ptr<IStereoWidthView> view,
                                IValue<std::vector<WidthNode>>& stereoWidth);

    GestureStereoWidthPresenter(const GestureStereoWidthPresenter&) = delete;
    GestureStereoWidthPresenter& operator=(const GestureStereoWidthPresenter&) = delete;

    void stereoWidthEditEnded() override;
    void valueChanged(std::vector<WidthNode> nodes) override;

private:
    std::unique_ptr<IStereoWidthView> view_;
    IValue<std::vector<WidthNode>>& stereoWidth_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
