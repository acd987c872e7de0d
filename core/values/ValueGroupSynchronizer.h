#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

#include "core/values/ISynchronizer.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

// The shape shared by the synchronizers that pass a group of model values on
// to one engine-side target: at construction it registers on every value (in
// order) and pushes; every change of any value pushes the whole group again
// from the current values (the values notify only on real changes, so nothing
// is compared here); destruction unregisters in the same order and pushes
// nothing. A push calls setter i with convert(value i), in order.
//
// [message thread] The values and the target are borrowed and must
// outlive the synchronizer.
template <typename T, typename Target, std::size_t N>
class ValueGroupSynchronizer : public ISynchronizer, public IValue<T>::Listener {
public:
    using Setter = void (Target::*)(T);
    using Convert = T (*)(T);

    // Exactly N values and N setters, as braced lists: their lengths are
    // deduced, so a list one short (a setter forgotten) names no constructor
    // and fails to compile instead of leaving a null to be called.
    template <std::size_t Values, std::size_t Setters>
    requires(Values == N && Setters == N)
        ValueGroupSynchronizer(IValue<T>* const (&values)[Values], Target& target,
                               const Setter (&setters)[Setters], Convert convert)
        : target_(target)
        , convert_(convert) {
        std::copy(std::begin(values), std::end(values), values_.begin());
        std::copy(std::begin(setters), std::end(setters), setters_.begin());
        for (IValue<T>* value : values_)
            value->addListener(this);
        push();
    }

    ~ValueGroupSynchronizer() override {
        for (IValue<T>* value : values_)
            value->removeListener(this);
    }

    ValueGroupSynchronizer(const ValueGroupSynchronizer&) = delete;
    ValueGroupSynchronizer& operator=(const ValueGroupSynchronizer&) = delete;

    void valueChanged(T /*value*/) override { push(); }

    // Passes a value on unchanged.
    static T asIs(T value) { return value; }

private:
    void push() {
        for (std::size_t i = 0; i < N; ++i)
            (target_.*setters_[i])(convert_(values_[i]->get()));
    }

    std::array<IValue<T>*, N> values_{};
    Target& target_;
    std::array<Setter, N> setters_{};
    Convert convert_;
};

} // namespace tk::qel::core
