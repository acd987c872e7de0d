/*
 * Rewrites the label at construction and whenever the tracker reports a change, looking the name
 * up among the samples by the gesture's soundfile value.
 */
#include "core/presenters/trim/TrimSourceNameLabelPresenter.h"

#include <string>
#include <utility>

#include "core/import/ImportedSampleName.h"
#include "core/model/gesture/Gesture.h"

namespace tk::qel::core {

TrimSourceNameLabelPresenter::TrimSourceNameLabelPresenter(std::unique_ptr<ILabel> label,
                                                           ISelectedGestureTracker& tracker,
                                                           const ISamplePool& samples)
    : label_(std::move(label))
    , tracker_(tracker)
    , samples_(samples) {
    subscriptions_.add(tracker_, this);
    selectedSourceChanged();
}

void TrimSourceNameLabelPresenter::selectedSourceChanged() {
    // Fetched anew on each call and not kept, so no gesture pointer is held across a change of
    // selection.
    const Gesture* gesture = tracker_.getSelectedGesture();
    label_->setText(gesture != nullptr
                        ? importedSampleName(samples_, gesture->getSoundfileValue().get())
                        : std::string());
}

} // namespace tk::qel::core
