/*
 * Checks that the observe view gives its whole area to its scene, that the scene carries the help
 * text as its tooltip, and that the view is shown and hidden through the IShowable interface
 * alone.
 */
#include <gtest/gtest.h>

#include "core/views/IShowable.h"
#include "plugin/ui/observe/ObserveComponent.h"

namespace tk::qel {
namespace {

TEST(ObserveComponent, ItsSceneTakesTheWholeViewAndItsFaceShowsAndHidesIt) {
    ObserveComponent view;
    view.setBounds(0, 0, 948, 571);
    EXPECT_EQ(view.scene().getBounds(), juce::Rectangle<int>(0, 0, 948, 571));
    EXPECT_TRUE(view.scene().isVisible());
    EXPECT_EQ(view.scene().getTooltip(),
              "The room seen from outside, with every sounding gesture drawn along its path. "
              "Drag to orbit, scroll to zoom.");
    core::IShowable& face = view;
    face.setVisible(true);
    EXPECT_TRUE(view.isVisible());
    face.setVisible(false);
    EXPECT_FALSE(view.isVisible());
}

} // namespace
} // namespace tk::qel
