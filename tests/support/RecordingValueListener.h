#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "core/values/IValue.h"

namespace tk::qel::test {

// Records every value it hears, in order; `onChange`, when set, runs after
// recording (to act from inside a notification).
template <typename T>
class RecordingValueListener : public core::IValue<T>::Listener {
public:
    void valueChanged(T value) override {
        values.push_back(std::move(value));
        if (onChange)
            onChange(values.back());
    }

    std::vector<T> values;
    std::function<void(const T&)> onChange;
};

} // namespace tk::qel::test
