// One node-drag event in the gesture editor's top view, including the view's
// repaint: the session moves the node in the view's copy, then the whole view
// (room frame, listener, an eight-node path with the sound drawn along it,
// nodes with their numbers, handles of the dragged node) is painted into an
// image of the column's size. The levels drawn are those of a short sound or
// of a ten-minute one at 48 kHz (one level per sample, as the top view gets
// them): the path's length changes with each event, so the marks along it
// are binned anew from all levels.
#include "RunWithJuceGui.h"
#include "core/factory/IModelFactory.h"
#include "plugin/ui/gestureeditor/trajectory/TrajectoryComponent.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kWidth = 371; // the top view of the 371 x 571 column
constexpr int kHeight = 335;

// Eight nodes round the listener with handles a third of the way along.
std::vector<tk::qel::core::TrajectoryNode> eightNodes() {
    std::vector<tk::qel::core::TrajectoryNode> nodes;
    for (int i = 0; i < 8; ++i) {
        const float angle = static_cast<float>(i) * 0.8f;
        const tk::qel::core::TrajectoryPoint p{0.7f * std::cos(angle), 0.0f,
                                               0.7f * std::sin(angle)};
        nodes.push_back({p, p, p, false, false});
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (i > 0)
            nodes[i].handleIn = {
                nodes[i].position.x + (nodes[i - 1].position.x - nodes[i].position.x) / 3.0f, 0.0f,
                nodes[i].position.z + (nodes[i - 1].position.z - nodes[i].position.z) / 3.0f};
        if (i + 1 < nodes.size())
            nodes[i].handleOut = {
                nodes[i].position.x + (nodes[i + 1].position.x - nodes[i].position.x) / 3.0f, 0.0f,
                nodes[i].position.z + (nodes[i + 1].position.z - nodes[i].position.z) / 3.0f};
    }
    return nodes;
}

juce::MouseEvent eventAt(juce::Component& view, juce::Point<float> position, bool dragged) {
    const auto now = juce::Time::getCurrentTime();
    const auto mods = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier);
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                            juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &view,
                            &view, now, position, now, 1, dragged);
}

// state.range(0): whether the waveform is drawn along the path;
// state.range(1): how many levels it is drawn from.
void BM_TopViewNodeDragEventWithRepaint(benchmark::State& state) {
    tk::qel::TrajectoryComponent view{tk::qel::core::modelFactory()};
    view.setSize(kWidth, kHeight);
    view.setRoomFootprint(10.0f, 8.0f);
    view.getNodes() = eightNodes();
    view.setWaveformLevels(std::vector<float>(static_cast<std::size_t>(state.range(1)), 0.6f));
    view.getWaveformToggle().setToggleState(state.range(0) != 0, juce::dontSendNotification);
    juce::Image image(juce::Image::ARGB, kWidth, kHeight, true);

    const auto start = view.toPixel(view.getNodes()[3].position);
    view.mouseDown(eventAt(view, start, false));
    float step = 0.0f;
    for (auto _ : state) {
        // A small circle around the press, as a hand moves.
        step += 0.3f;
        const juce::Point<float> to{start.x + 20.0f * std::cos(step),
                                    start.y + 20.0f * std::sin(step)};
        view.mouseDrag(eventAt(view, to, true));
        juce::Graphics g(image);
        view.paintEntireComponent(g, true);
    }
    view.mouseUp(eventAt(view, start, true));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TopViewNodeDragEventWithRepaint)
    ->ArgNames({"waveform", "levels"})
    ->Args({1, 2048})
    ->Args({0, 2048})
    ->Args({1, 28'800'000})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWithJuceGui(argc, argv);
}
