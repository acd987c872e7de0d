/*
 * Gives the editor's state its starting values, each made through the factory, which is used
 * during construction and not kept. The fault texts start empty, which stands for no fault, so
 * nothing is reported until another object sets one.
 */
#include "core/model/app/AppState.h"

#include "core/factory/IValueFactory.h"

namespace tk::qel::core {

AppState::AppState(const IValueFactory& factory)
    : roomMode_(factory.createRoomModeValue(RoomMode::New))
    , viewMode_(factory.createViewModeValue(ViewMode::Edit))
    , subEditorTab_(factory.createSubEditorTabValue(SubEditorTab::Elevation))
    , roomInUse_(factory.createBoolValue(false))
    , outputFault_(factory.createStringValue(""))
    , roomOpenFault_(factory.createStringValue(""))
    , roomLockFault_(factory.createStringValue(""))
    , roomSaveFault_(factory.createStringValue(""))
    , roomKeptAside_(factory.createStringValue(""))
    , renderFault_(factory.createStringValue(""))
    , settingsSaveFault_(factory.createStringValue(""))
    , sampleFault_(factory.createStringValue("")) {}

} // namespace tk::qel::core
