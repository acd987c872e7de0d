#pragma once

namespace tk::qel::core {

// The ownership handle of a presenter. A presenter's behaviour lives in the
// listener interfaces it implements and in its constructor; owners keep
// presenters as std::unique_ptr<IPresenter> and destroy them last first,
// before the views they point at.
class IPresenter {
public:
    virtual ~IPresenter() = default;
};

} // namespace tk::qel::core
