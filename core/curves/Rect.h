#pragma once

namespace tk::qel::core {

// A rectangle in view pixels: top-left corner and size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float getCentreX() const { return x + width * 0.5f; }
    float getCentreY() const { return y + height * 0.5f; }

    bool operator==(const Rect&) const = default;
};

} // namespace tk::qel::core
