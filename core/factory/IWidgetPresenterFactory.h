#pragma once

#include <memory>
#include <string>

#include "core/values/IValue.h"

namespace tk::qel::core {

class IButton;
class ILabel;
class IPresenter;

// Presenters of plain widgets that several views share.
class IWidgetPresenterFactory {
public:
    virtual ~IWidgetPresenterFactory() = default;

    virtual std::unique_ptr<IPresenter> createToggleButtonPresenter(std::unique_ptr<IButton> button,
                                                                    IValue<bool>& value) const = 0;
    virtual std::unique_ptr<IPresenter>
    createNameLabelPresenter(std::unique_ptr<ILabel> label, IValue<std::string>& value) const = 0;
    virtual std::unique_ptr<IPresenter>
    createPercentLabelPresenter(std::unique_ptr<ILabel> label, IValue<float>& progress) const = 0;
};

// The process-wide Factory seen through this group (stateless: any thread
// may use it).
const IWidgetPresenterFactory& widgetPresenterFactory();

} // namespace tk::qel::core
