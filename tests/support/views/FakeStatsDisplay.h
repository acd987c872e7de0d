/*
 * Logs the texts of four statistics rows, each in its own list, plus one string of tags that keeps
 * the order across the rows. All setters go through record, so each call adds one text and one
 * tag.
 */
#pragma once

#include <string>
#include <vector>

#include "core/presenters/gestureeditor/IStatsDisplay.h"
#include "support/views/FakeView.h"

namespace tk::qel::test {

struct FakeStatsDisplayState {
    // Every text, in order, per row.
    std::vector<std::string> pathLengths;
    std::vector<std::string> travels;
    std::vector<std::string> speeds;
    std::vector<std::string> centroids;
    // The rows in the order they were set: 'p', 't', 's', 'c'.
    std::string callOrder;
    bool destroyed = false;
};

class FakeStatsDisplay : public core::IStatsDisplay, public FakeView<FakeStatsDisplayState> {
public:
    void setPathLength(const std::string& text) override { record(s().pathLengths, 'p', text); }
    void setTravel(const std::string& text) override { record(s().travels, 't', text); }
    void setSpeed(const std::string& text) override { record(s().speeds, 's', text); }
    void setCentroid(const std::string& text) override { record(s().centroids, 'c', text); }

private:
    // The row must belong to the same state as callOrder. Setting speed and then travel gives
    // callOrder "st", with one text in each of the two lists.
    void record(std::vector<std::string>& row, char tag, const std::string& text) {
        row.push_back(text);
        s().callOrder.push_back(tag);
    }
};

} // namespace tk::qel::test
