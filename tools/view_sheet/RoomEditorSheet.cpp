/*
 * Drives the room editor as a user would, over a throwaway room store, and takes a snapshot at
 * three points. The environment is pointed at the store before the processor is built. The steps
 * depend on one another: the room saved first is the one opened next, and its name is what the
 * last step enters again to bring up the notice. After clicks and menu picks the message loop runs
 * briefly, since JUCE delivers triggerClick as a message.
 */
#include "RoomEditorSheet.h"

#include <cstdlib>
#include <memory>

#include <juce_gui_basics/juce_gui_basics.h>

#include "plugin/PluginProcessor.h"
#include "plugin/ui/editor/PluginEditor.h"
#include "plugin/ui/header/RoomMenuAdapter.h"
#include "tools/tool_arguments/PictureFile.h"

namespace tk::qel::tools {
namespace {

// Picks a command of the header's room menu, as its popup does.
void pick(PluginEditor& editor, int id) {
    juce::ComboBox& box = editor.header().roomMenuBox();
    RoomMenuAdapter(editor.header().roomButton(), box).setRooms({});
    // Sent synchronously, so listeners of the box have run on return; the loop below serves what
    // they posted.
    box.setSelectedId(id, juce::sendNotificationSync);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
}

bool snapshot(PluginEditor& editor, const juce::String& path) {
    const juce::Image image = editor.createComponentSnapshot(editor.getLocalBounds(), true, 1.0f);
    return tk::tools::writePicture(image,
                                   juce::File::getCurrentWorkingDirectory().getChildFile(path));
}

} // namespace

bool writeRoomEditorSheet(const juce::String& prefix) {
    const juce::File store = juce::File::getSpecialLocation(juce::File::tempDirectory)
                                 .getNonexistentChildFile("qel-room-editor-sheet", "");
    // Making "tmp" makes the store above it as well.
    if (!store.getChildFile("tmp").createDirectory())
        return false;
    ::setenv("XDG_DATA_HOME", store.getFullPathName().toRawUTF8(), 1);
    ::setenv("TMPDIR", store.getChildFile("tmp").getFullPathName().toRawUTF8(), 1);
    bool ok = true;
    {
        PluginProcessor processor;
        PluginEditor editor(processor);
        editor.firstRunPanel().setVisible(false);
        // A room of its own size and name first.
        pick(editor, RoomMenuAdapter::kEditRoomId);
        RoomComponent& overlay = editor.roomOverlay();
        overlay.nameEditor().setText("Rehearsal Space", true);
        overlay.sizePresetBox().setSelectedId(8, juce::sendNotificationSync); // Large Room
        overlay.materialBox().setSelectedId(4, juce::sendNotificationSync);   // Wood
        overlay.saveButton().triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50);

        pick(editor, RoomMenuAdapter::kEditRoomId);
        // No mouse hovers here, so a row's tooltip is put in the status line by hand.
        overlay.header().statusLabel().setText(overlay.rowSlider(0).getTooltip(),
                                               juce::dontSendNotification);
        // An overlay that did not open fails the sheet, and no picture is taken of it.
        ok &= overlay.isVisible() && snapshot(editor, prefix + "roomeditor.png");

        pick(editor, RoomMenuAdapter::kNewRoomId);
        ok &= overlay.isVisible() && snapshot(editor, prefix + "roomeditor-new.png");

        overlay.nameEditor().setText("Rehearsal Space", true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
        overlay.saveButton().triggerClick();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(50);
        ok &= overlay.confirmation().isVisible() &&
              snapshot(editor, prefix + "roomeditor-notice.png");
    }
    // The block above has ended, so editor and processor are gone before their folder is.
    store.deleteRecursively();
    return ok;
}

} // namespace tk::qel::tools
