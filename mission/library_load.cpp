/*
 * Patches the message manager at load, registers the command modules and installs commandControl
 * as its handler; unload only unpatches.
 */
#include "mission/library_load.h"

#include "command/control.h"
#include "command/event_handler.h"
#include "mission/register_modules.h"

void onLibraryLoad() {
    qvn::QVNMessageManager& manager = qvn::QVNMessageManager::instance();
    manager.patch();
    registerModules(commandControl);
    manager.installHandler(&commandControl);
}

void onLibraryUnload() {
    qvn::QVNMessageManager::instance().unpatch();
}
