/*
 * Converts between a live gesture and its plain record by walking the settings table.
 */
#pragma once

#include "core/model/gesture/IGestureMapper.h"

namespace tk::qel::core {

// Stateless.
class GestureMapper : public IGestureMapper {
public:
    GestureData toData(const Gesture& gesture) const override;
    std::unique_ptr<Gesture> fromData(const GestureData& data) const override;
};

} // namespace tk::qel::core
