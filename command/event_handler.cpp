/*
 * Keeps the single message manager, which redirects the host's chat call to interceptChat and
 * hands each caught line to the installed handler, which forwards it to its target. patch must run
 * before unpatch, because it stores the host's own call target, which unpatch writes back.
 */
#include "command/event_handler.h"

#include <new>

#include "command/chat_site.h"
#include "message/report.h"
#include "mission/core/reloaded.h"

namespace qvn {

QVNMessageManager& QVNMessageManager::instance() {
    static QVNMessageManager manager;
    KESTRANE_RELOADED(manager);
    return manager;
}

void QVNMessageManager::patch() {
    if (savedTarget != 0) return;
    if (!chatsite::holdsExpectedCall(patchAddress)) {
        chatOffNoticePending = true;
        return;
    }
    savedTarget = chatsite::redirect(patchAddress);
}

void QVNMessageManager::noticeIfChatIsOff() {
    if (!chatOffNoticePending) return;
    chatOffNoticePending = false;
    report("", news::chatCommandsOff.text, news::chatCommandsOff.sound);
}

void QVNMessageManager::installHandler(IEventHandler* target) {
    delete handler;
    // Cleared first, so that a failed allocation leaves no handler and deliver drops the lines.
    handler = nullptr;
    handler = new (std::nothrow) DerivedEventHandler(target);
}

void QVNMessageManager::unpatch() {
    if (savedTarget != 0) chatsite::restore(patchAddress, savedTarget);
}

}  // namespace qvn

extern "C" void interceptChat(const char* text, int player) {
    qvn::QVNMessageManager::instance().deliver(text, player);
}
