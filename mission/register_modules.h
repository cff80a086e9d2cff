// The command modules of the mission, each created and registered at library load.
#pragma once

#include "command/control.h"

// Registers the command modules in their fixed order, then permits player 0.
void registerModules(BasicSControl& control);
