#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace tk::uicore::testing {

// A top-level window without a display: its peer is a stand-in that owns no
// native window. JUCE only hit-tests a component (and so only lets keys of a
// keyboard be pressed) when its top-level ancestor has a peer; this gives the
// component one, so synthesised mouse events reach JUCE's own handling
// exactly as they would on screen.
class HeadlessWindow : public juce::Component {
public:
    explicit HeadlessWindow(juce::Component& content) {
        setBounds(content.getBounds().withPosition(0, 0));
        addAndMakeVisible(content);
        setVisible(true);
        addToDesktop(0);
    }

    ~HeadlessWindow() override {
        removeFromDesktop();
        removeAllChildren();
    }

protected:
    juce::ComponentPeer* createNewPeer(int style, void*) override { return new Peer(*this, style); }

private:
    class Peer : public juce::ComponentPeer {
    public:
        using juce::ComponentPeer::globalToLocal;
        using juce::ComponentPeer::localToGlobal;

        Peer(juce::Component& owner, int peerStyle)
            : juce::ComponentPeer(owner, peerStyle) {}

        void* getNativeHandle() const override { return nullptr; }
        void setVisible(bool) override {}
        void setTitle(const juce::String&) override {}
        void setBounds(const juce::Rectangle<int>& r, bool) override { bounds_ = r; }
        juce::Rectangle<int> getBounds() const override { return bounds_; }
        juce::Point<float> localToGlobal(juce::Point<float> p) override {
            return p + bounds_.getPosition().toFloat();
        }
        juce::Point<float> globalToLocal(juce::Point<float> p) override {
            return p - bounds_.getPosition().toFloat();
        }
        void setMinimised(bool) override {}
        bool isMinimised() const override { return false; }
        void setFullScreen(bool) override {}
        bool isFullScreen() const override { return false; }
        void setIcon(const juce::Image&) override {}
        bool contains(juce::Point<int> p, bool) const override {
            return juce::Rectangle<int>(bounds_.getWidth(), bounds_.getHeight()).contains(p);
        }
        OptionalBorderSize getFrameSizeIfPresent() const override { return {}; }
        juce::BorderSize<int> getFrameSize() const override { return {}; }
        bool setAlwaysOnTop(bool) override { return false; }
        void toFront(bool) override {}
        void toBehind(juce::ComponentPeer*) override {}
        bool isFocused() const override { return false; }
        void grabFocus() override {}
        void repaint(const juce::Rectangle<int>&) override {}
        void performAnyPendingRepaintsNow() override {}
        void setAlpha(float) override {}
        juce::StringArray getAvailableRenderingEngines() override { return {}; }
        void textInputRequired(juce::Point<int>, juce::TextInputTarget&) override {}

    private:
        juce::Rectangle<int> bounds_;
    };
};

} // namespace tk::uicore::testing
