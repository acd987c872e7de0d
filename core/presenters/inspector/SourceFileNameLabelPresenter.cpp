/*
 * Looks the name up in the room's sample pool at construction and again on each soundfile change,
 * keeping no copy of the name here.
 */
#include "core/presenters/inspector/SourceFileNameLabelPresenter.h"

#include <utility>

#include "core/import/ImportedSampleName.h"
#include "core/model/room/Room.h"

namespace tk::qel::core {

SourceFileNameLabelPresenter::SourceFileNameLabelPresenter(std::unique_ptr<ILabel> label,
                                                           const Room& room,
                                                           IValue<std::string>& soundfile)
    : label_(std::move(label))
    , room_(room)
    , soundfile_(soundfile) {
    subscriptions_.add(soundfile_, this);
    update();
}

// The argument is ignored: update() reads the value itself, so the constructor can share the same
// path.
void SourceFileNameLabelPresenter::valueChanged(std::string) {
    update();
}

void SourceFileNameLabelPresenter::update() {
    label_->setText(importedSampleName(room_.getSamplePool(), soundfile_.get()));
}

} // namespace tk::qel::core
