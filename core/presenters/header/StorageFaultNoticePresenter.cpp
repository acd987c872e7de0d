/*
 * Routes several text values to one shared notice, each through its own Fault, which listens to
 * its text and shows or withdraws the notice under its title.
 */
#include "core/presenters/header/StorageFaultNoticePresenter.h"

#include <utility>

namespace tk::qel::core {

// The notice is declared before the faults, so it is built before they use it and destroyed after
// them. It must not be null, as it is dereferenced here.
StorageFaultNoticePresenter::StorageFaultNoticePresenter(
    std::unique_ptr<INotice> notice, IValue<std::string>& openFault, IValue<std::string>& lockFault,
    IValue<std::string>& saveFault, IValue<std::string>& keptAside,
    IValue<std::string>& settingsFault, IValue<std::string>& sampleFault)
    : notice_(std::move(notice))
    , opened_(*notice_, openFault, kNotOpenedTitle)
    , locked_(*notice_, lockFault, kNotLockedTitle)
    , saved_(*notice_, saveFault, kNotSavedTitle)
    , keptAside_(*notice_, keptAside, kKeptAsideTitle)
    , settings_(*notice_, settingsFault, kSettingsNotSavedTitle)
    , sample_(*notice_, sampleFault, kSampleTitle) {}

StorageFaultNoticePresenter::~StorageFaultNoticePresenter() = default;

StorageFaultNoticePresenter::Fault::Fault(INotice& notice, IValue<std::string>& text,
                                          const char* title)
    : notice_(notice)
    , text_(text)
    , title_(title) {
    text_.addListener(this);
    // Runs the handler by hand for a text that is already set; an empty one leads to a withdraw()
    // with nothing shown yet.
    valueChanged(text_.get());
}

StorageFaultNoticePresenter::Fault::~Fault() {
    text_.removeListener(this);
}

void StorageFaultNoticePresenter::Fault::valueChanged(std::string text) {
    // The title identifies the notice to take down, so each Fault needs a title of its own.
    if (!text.empty())
        notice_.notify(title_, text, "OK");
    else
        notice_.withdraw(title_);
}

} // namespace tk::qel::core
