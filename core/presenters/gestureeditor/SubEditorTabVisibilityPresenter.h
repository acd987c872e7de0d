#pragma once

#include <memory>

#include "core/model/app/SubEditorTab.h"
#include "core/values/IPresenter.h"
#include "core/values/IValue.h"
#include "core/values/Subscriptions.h"
#include "core/views/IShowable.h"

namespace tk::qel::core {

// Shows exactly the open tab's page of the gesture editor's tab area; each
// page is told, in the order Elevation, Motion, Stereo Width. [message thread]
class SubEditorTabVisibilityPresenter final : public IPresenter,
                                              public IValue<SubEditorTab>::Listener {
public:
    // Registers with the tab value and shows the open tab's page.
    SubEditorTabVisibilityPresenter(std::unique_ptr<IShowable> elevationPage,
                                    std::unique_ptr<IShowable> motionPage,
                                    std::unique_ptr<IShowable> stereoWidthPage,
                                    IValue<SubEditorTab>& tabValue);

    SubEditorTabVisibilityPresenter(const SubEditorTabVisibilityPresenter&) = delete;
    SubEditorTabVisibilityPresenter& operator=(const SubEditorTabVisibilityPresenter&) = delete;

    void valueChanged(SubEditorTab open) override;

private:
    std::unique_ptr<IShowable> elevationPage_;
    std::unique_ptr<IShowable> motionPage_;
    std::unique_ptr<IShowable> stereoWidthPage_;
    IValue<SubEditorTab>& tabValue_;
    // Last, so that it unregisters before any other member goes.
    Subscriptions subscriptions_;
};

} // namespace tk::qel::core
