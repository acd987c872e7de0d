/*
 * Copies a rectangle of the X root window into a JUCE image. The constructor opens a connection
 * that grab() uses and the destructor closes. When the connection could not be opened, the object
 * still exists and grab() returns a null image.
 */
#include "ScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tk::qel::tools {

namespace {

// The position of a mask's lowest set bit and the mask's width, so that a
// channel of any visual reads as 8 bits.
juce::uint8 channel(unsigned long pixel, unsigned long mask) {
    // A zero mask has no set bit, so the loop below would not find one and the division would be
    // by zero.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (((mask >> shift) & 1ul) == 0)
        ++shift;
    const unsigned long bits = mask >> shift;
    const unsigned long value = (pixel & mask) >> shift;
    // Scales the channel's full range to 0..255. With mask 0xF800 and pixel 0x8000, bits is 31 and
    // value is 16, giving 16 * 255 / 31 = 131.
    return static_cast<juce::uint8>(value * 255ul / bits);
}

} // namespace

ScreenGrab::ScreenGrab()
    : display_(XOpenDisplay(nullptr)) {}

ScreenGrab::~ScreenGrab() {
    if (display_ != nullptr)
        XCloseDisplay(display_);
}

juce::Image ScreenGrab::grab(juce::Rectangle<int> area) const {
    if (display_ == nullptr || area.isEmpty())
        return {};
    const int screen = DefaultScreen(display_);
    const juce::Rectangle<int> whole(0, 0, DisplayWidth(display_, screen),
                                     DisplayHeight(display_, screen));
    // XGetImage on an area outside the root window raises an X error, which Xlib's default handler
    // answers by ending the process.
    if (!whole.contains(area))
        return {};
    // Everything JUCE's connection sent before this point is on the screen.
    XSync(display_, False);
    XImage* pixels = XGetImage(display_, RootWindow(display_, screen), area.getX(), area.getY(),
                               static_cast<unsigned>(area.getWidth()),
                               static_cast<unsigned>(area.getHeight()), AllPlanes, ZPixmap);
    if (pixels == nullptr)
        return {};
    // Left uncleared, as the loops below set every pixel.
    juce::Image image(juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    {
        const juce::Image::BitmapData out(image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x) {
                const unsigned long p = XGetPixel(pixels, x, y);
                out.setPixelColour(x, y,
                                   juce::Colour(channel(p, pixels->red_mask),
                                                channel(p, pixels->green_mask),
                                                channel(p, pixels->blue_mask)));
            }
    }
    // The XImage belongs to the caller and is freed together with its pixel data.
    XDestroyImage(pixels);
    return image;
}

} // namespace tk::qel::tools
