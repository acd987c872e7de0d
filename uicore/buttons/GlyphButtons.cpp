/*
 * Ties ready-made icon buttons to SVG images embedded in the binary, so callers can create one
 * without naming an asset. Each constructor passes the image bytes and length up to IconButton,
 * and some then set shape or click behaviour in the body, once the base exists.
 */
#include "uicore/buttons/GlyphButtons.h"

#include <cstddef>

#include <BinaryData.h>

namespace tk::uicore {

namespace {

// The embedded sizes are signed, and a bare cast would wrap -1 to the largest size_t. Here -1 and
// 0 both give 0, while 512 stays 512.
std::size_t sizeOf(int size) {
    return size > 0 ? static_cast<std::size_t>(size) : 0;
}

} // namespace

// Passes two images by position, play before pause; swapping the pairs would swap the icons.
PlayPauseButton::PlayPauseButton()
    : IconButton(BinaryData::play_svg, sizeOf(BinaryData::play_svgSize), BinaryData::pause_svg,
                 sizeOf(BinaryData::pause_svgSize)) {}

StopButton::StopButton()
    : IconButton(BinaryData::stop_svg, sizeOf(BinaryData::stop_svgSize)) {}

PlusButton::PlusButton()
    : IconButton(BinaryData::plus_svg, sizeOf(BinaryData::plus_svgSize)) {}

MinusButton::MinusButton()
    : IconButton(BinaryData::minus_svg, sizeOf(BinaryData::minus_svgSize)) {}

TrashButton::TrashButton()
    : IconButton(BinaryData::trash_svg, sizeOf(BinaryData::trash_svgSize)) {
    setShape(Shape::roundedSquare);
}

CopyButton::CopyButton()
    : IconButton(BinaryData::copy_svg, sizeOf(BinaryData::copy_svgSize)) {
    setShape(Shape::roundedSquare);
}

RoomButton::RoomButton()
    : IconButton(BinaryData::room_svg, sizeOf(BinaryData::room_svgSize)) {
    setShape(Shape::roundedSquare);
}

EditButton::EditButton()
    : IconButton(BinaryData::pencil_svg, sizeOf(BinaryData::pencil_svgSize)) {
    setShape(Shape::roundedSquare);
    // A click flips the toggle state before onClick runs, so a handler reads the new value.
    setClickingTogglesState(true);
}

EyeButton::EyeButton()
    : IconButton(BinaryData::eye_svg, sizeOf(BinaryData::eye_svgSize)) {
    setShape(Shape::roundedSquare);
    setClickingTogglesState(true);
}

// From here down no constructor turns on click toggling, unlike the edit and eye buttons.
CurveButton::CurveButton()
    : IconButton(BinaryData::chartline_svg, sizeOf(BinaryData::chartline_svgSize)) {
    setShape(Shape::roundedSquare);
}

WaveformButton::WaveformButton()
    : IconButton(BinaryData::wave_svg, sizeOf(BinaryData::wave_svgSize)) {
    setShape(Shape::roundedSquare);
}

WidthButton::WidthButton()
    : IconButton(BinaryData::width_svg, sizeOf(BinaryData::width_svgSize)) {
    setShape(Shape::roundedSquare);
}

TrimButton::TrimButton()
    : IconButton(BinaryData::scissors_svg, sizeOf(BinaryData::scissors_svgSize)) {
    setShape(Shape::roundedSquare);
}

CloseButton::CloseButton()
    : IconButton(BinaryData::x_svg, sizeOf(BinaryData::x_svgSize)) {
    setShape(Shape::roundedSquare);
}

HelpButton::HelpButton()
    : IconButton(BinaryData::question_svg, sizeOf(BinaryData::question_svgSize)) {
    setShape(Shape::roundedSquare);
}

} // namespace tk::uicore
