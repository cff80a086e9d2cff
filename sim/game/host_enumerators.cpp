// The host's enumerators: each yields the live units it covers in handle order.
#include "host/kestrane.h"
#include "sim/game/host_call_scope.h"
#include "sim/game/host_session.h"

using sim::HostCallScope;
using sim::hostSession;

namespace {

// Moves `last` on to `found`, the next unit (0: none left), fills `next`, traces the answer.
// The call's name is only put together when queries are traced: spawns enumerate a lot.
template <typename CallName>
int answerNext(int& last, Unit& next, CallName callName, int found) {
    sim::HostSession& host = hostSession();
    if (found != 0) {
        last = found;
        next.unitID = found;
    }
    if (host.trace.queriesOn()) host.trace.query(callName() + ".GetNext() -> " + sim::unitText(found));
    return found != 0 ? 1 : 0;
}

}  // namespace

PlayerVehicleEnum::PlayerVehicleEnum(int player) : player_(player), lastId_(0) {}

int PlayerVehicleEnum::GetNext(Unit& next) {
    HostCallScope scope;
    const int player = player_;
    const int found =
        hostSession().world.nextUnitOfCategory(player, sim::UnitCategory::vehicle, lastId_);
    return answerNext(
        lastId_, next, [player] { return "PlayerVehicleEnum(" + sim::num(player) + ")"; }, found);
}

PlayerBuildingEnum::PlayerBuildingEnum(int player, map_id type)
    : player_(player), type_(type), lastId_(0) {}

int PlayerBuildingEnum::GetNext(Unit& next) {
    HostCallScope scope;
    const int player = player_;
    const int type = type_;
    const int found = hostSession().world.nextUnitOfType(player, type, lastId_);
    return answerNext(
        lastId_, next,
        [player, type] {
            return "PlayerBuildingEnum(" + sim::argList({sim::num(player), sim::num(type)}) + ")";
        },
        found);
}

GroupEnumerator::GroupEnumerator(ScGroup& group) : group_(group.stubIndex), lastId_(0) {}

int GroupEnumerator::GetNext(Unit& next) {
    HostCallScope scope;
    const int group = group_;
    const int found = hostSession().world.nextGroupMember(group, lastId_);
    return answerNext(
        lastId_, next, [group] { return "GroupEnumerator(" + sim::groupText(group) + ")"; }, found);
}
