#pragma once

namespace tk::qel::core {

// What one step of a trajectory edit session asks of its view, applied in
// field order. All false: nothing happened.
struct EditOutcome {
    // The working node list was modified: tell listeners the trajectory changed.
    bool changed = false;
    // An edit that modified the list has finished: tell listeners the edit
    // ended, which commits the list to the model.
    bool editEnded = false;
    // Redraw.
    bool repaint = false;

    bool operator==(const EditOutcome&) const = default;
};

} // namespace tk::qel::core
