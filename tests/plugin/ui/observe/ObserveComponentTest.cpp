#include <gtest/gtest.h>

#include "core/views/IShowable.h"
#include "plugin/ui/observe/ObserveComponent.h"

namespace tk::qel {
namespace {

TEST(ObserveComponent, ItsSceneTakesTheWholeViewAndItsFaceShowsAndHidesIt) {
    ObserveComponent view;
    juce::Component scene;
    view.addAndMakeVisible(scene);
    view.setBounds(0, 0, 948, 571);
    EXPECT_EQ(scene.getBounds(), juce::Rectangle<int>(0, 0, 948, 571));
    core::IShowable& face = view;
    face.setVisible(true);
    EXPECT_TRUE(view.isVisible());
    face.setVisible(false);
    EXPECT_FALSE(view.isVisible());
}

} // namespace
} // namespace tk::qel
