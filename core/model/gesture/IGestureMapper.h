#pragma once

#include "core/model/gesture/GestureData.h"

#include <memory>

namespace tk::qel::core {

class Gesture;

// Converts between a gesture and its plain copy.
class IGestureMapper {
public:
    virtual ~IGestureMapper() = default;

    // Every persistent property's current value; no clips, raster or duration.
    virtual GestureData toData(const Gesture& gesture) const = 0;
    // A new gesture holding the record's values. An empty curve in the record
    // leaves the gesture's initial curve. The gesture has no clips.
    virtual std::unique_ptr<Gesture> fromData(const GestureData& data) const = 0;
};

} // namespace tk::qel::core
