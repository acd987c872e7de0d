/*
 * Builds small general-purpose presenters that each tie one owned widget to one borrowed value.
 * Since they depend on a plain bool, string or float and not on a model class, the same presenter
 * can serve any value of that type.
 */
#include "core/factory/Factory.h"

#include <utility>

#include "core/views/NameLabelPresenter.h"
#include "core/views/PercentLabelPresenter.h"
#include "core/views/ToggleButtonPresenter.h"

namespace tk::qel::core {

std::unique_ptr<IPresenter> Factory::createToggleButtonPresenter(std::unique_ptr<IButton> button,
                                                                 IValue<bool>& value) const {
    return std::make_unique<ToggleButtonPresenter>(std::move(button), value);
}

std::unique_ptr<IPresenter> Factory::createNameLabelPresenter(std::unique_ptr<ILabel> label,
                                                              IValue<std::string>& value) const {
    return std::make_unique<NameLabelPresenter>(std::move(label), value);
}

// Takes any float value despite the parameter's name; nothing here checks or clamps its range
// before it reaches the presenter.
std::unique_ptr<IPresenter> Factory::createPercentLabelPresenter(std::unique_ptr<ILabel> label,
                                                                 IValue<float>& progress) const {
    return std::make_unique<PercentLabelPresenter>(std::move(label), progress);
}

} // namespace tk::qel::core
