#pragma once

#include <memory>
#include <string>

#include "core/model/app/SubEditorTab.h"
#include "core/model/app/ViewMode.h"
#include "core/model/room/RoomMode.h"
#include "core/values/IValue.h"

namespace tk::qel::core {

class IValueFactory;

// The editor's state that belongs to no room: the room editor's mode, the body
// view shown, the gesture editor's tab, whether another instance holds the
// open room, and what keeps the audio output from working, if anything. One per plug-in instance,
// built before the room, the engine and every synchronizer and outliving them all, so the state
// survives closing and reopening the editor; not part of the host's session state.
//
// [message thread]
class AppState {
public:
    // Makes the values through the factory, in field order: RoomMode::New,
    // ViewMode::Edit, SubEditorTab::Elevation, room in use false, no output
    // fault, no storage faults, nothing kept aside, no render or sample fault. Notifies
    // nobody.
    explicit AppState(const IValueFactory& factory);

    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    IValue<RoomMode>& getRoomModeValue() { return *roomMode_; }
    IValue<ViewMode>& getViewModeValue() { return *viewMode_; }
    IValue<SubEditorTab>& getSubEditorTabValue() { return *subEditorTab_; }
    // True while another instance holds the claim on the open room: the output
    // is muted, the notice shows, and nothing of the room is written or
    // deleted.
    IValue<bool>& getRoomInUseValue() { return *roomInUse_; }
    // Why the audio output is silent (the host's preparation failed) or
    // incomplete (an offline render went ahead without a gesture's render),
    // for the status line; empty while the output works.
    IValue<std::string>& getOutputFaultValue() { return *outputFault_; }
    // What is wrong with the room on disk, for the status line and a notice,
    // each a sentence saying what failed and what is kept; empty while all is
    // well. The room the session names could not be opened (cleared once a
    // room opens); the open room could not be locked against other instances;
    // the last due save of the open room failed (cleared by one that writes).
    IValue<std::string>& getRoomOpenFaultValue() { return *roomOpenFault_; }
    IValue<std::string>& getRoomLockFaultValue() { return *roomLockFault_; }
    IValue<std::string>& getRoomSaveFaultValue() { return *roomSaveFault_; }
    // Set whenever a save found the open room's room.json changed outside
    // QEL and kept that version aside: a sentence saying where, for a notice
    // told once. Not a fault: the save goes on.
    IValue<std::string>& getRoomKeptAsideValue() { return *roomKeptAside_; }
    // Why a gesture's render failed or could not be stored, the first such
    // gesture's in room order, for the status line; empty while every
    // render is made and stored.
    IValue<std::string>& getRenderFaultValue() { return *renderFault_; }
    // The standalone application could not write its settings (which room is
    // open); cleared by a write that succeeds.
    IValue<std::string>& getSettingsSaveFaultValue() { return *settingsSaveFault_; }
    // Which gestures of the room last opened have a sample in "samples" that
    // cannot be read, with the cause, and whether each still plays from its
    // dry file: for the status line and a notice. Set once that room's files
    // were read; empty when none (or when this process told the same faults
    // of the same room before), and cleared when another room opens.
    IValue<std::string>& getSampleFaultValue() { return *sampleFault_; }

private:
    std::unique_ptr<IValue<RoomMode>> roomMode_;
    std::unique_ptr<IValue<ViewMode>> viewMode_;
    std::unique_ptr<IValue<SubEditorTab>> subEditorTab_;
    std::unique_ptr<IValue<bool>> roomInUse_;
    std::unique_ptr<IValue<std::string>> outputFault_;
    std::unique_ptr<IValue<std::string>> roomOpenFault_;
    std::unique_ptr<IValue<std::string>> roomLockFault_;
    std::unique_ptr<IValue<std::string>> roomSaveFault_;
    std::unique_ptr<IValue<std::string>> roomKeptAside_;
    std::unique_ptr<IValue<std::string>> renderFault_;
    std::unique_ptr<IValue<std::string>> settingsSaveFault_;
    std::unique_ptr<IValue<std::string>> sampleFault_;
};

} // namespace tk::qel::core
