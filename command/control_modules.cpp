/*
 * Carries out the reset, start-stop, save, version and error commands. Reset and start-stop read a
 * module name and a slot list from the arguments and send one interaction to each listed slot of
 * that module. Save wraps the same per-slot walk in the file module's open and close requests, so
 * that the target module's save interaction writes into the selected command file.
 */
#include "command/control_modules.h"

#include "command/module_slots.h"
#include "message/qv_ostream.h"
#include "message/report.h"
#include "message/text_scan.h"
#include "mission/core/version.h"

namespace qvn {

namespace {

// The module named in args, or null after a reported failure; slots receives the slot list.
Module* findTarget(const char* args, ::BasicSControl& control, SlotList& slots) {
    std::string name;
    if (!parseModuleSlots(args, name, slots)) return nullptr;
    Module* module = control.findModule(name);
    if (module == nullptr) report(category::logic, reportText::invalidModuleName);
    return module;
}

// Sends op to every listed slot of the module named in args.
void interactWithSlots(const char* args, ::BasicSControl& control, int op) {
    SlotList slots;
    if (Module* module = findTarget(args, control, slots)) {
        forEachSlot(slots, [&](int slot) { module->interact(op, slot); });
    }
}

}  // namespace

void InteractBase::interact(int op, int) {
    reportNotSupported(op);
}

int InteractBase::request(int op) {
    return refuseRequest(op);
}

void Reset::execute(const char* args, ::BasicSControl& control) {
    interactWithSlots(args, control, inopReset);
}

void StartStop::execute(const char* args, ::BasicSControl& control) {
    interactWithSlots(args, control, instanceOp);
}

void Save::execute(const char* args, ::BasicSControl& control) {
    if (!hasArguments(args)) return;
    SlotList slots;
    Module* module = findTarget(args, control, slots);
    if (module == nullptr) return;
    Module* file = control.findModule("file");
    if (file == nullptr) {
        reportModuleUnavailable("file");
        return;
    }
    // inopError comes back when the file module could not open its output and has not said why,
    // for example when no file is selected; inopErrorHandled means it has already reported.
    switch (file->request(inopOpenOut)) {
        case inopError:
            reportLossOfModuleIntegrity();
            return;
        case inopErrorHandled:
            return;
        default:
            break;
    }
    try {
        forEachSlot(slots, [&](int slot) { module->interact(inopSave, slot); });
    } catch (...) {
        file->request(inopCloseOut);
        throw;
    }
    file->request(inopCloseOut);
}

void Version::interact(int op, int) {
    if (op != inopSave) {
        reportNotSupported(op);
        return;
    }
    commandOutput() << "noop v" << kVersionText << '\n' << std::flush;
}

void Version::execute(const char* args, ::BasicSControl&) {
    // Version takes no arguments.
    if (!isEmptyText(args)) {
        reportInvalidParameterList();
        return;
    }
    messageStream << news::version.text << std::flush;
}

void EModuleHandler::execute(const char*, ::BasicSControl&) {
    report(category::format, reportText::invalidModuleName);
}

}  // namespace qvn
