/*
 * Each contact goes into one log shared by every recorder before the test's onHit runs, so a
 * reaction that reads the log already finds the contact that caused it.
 */
#include "physics_fixture.hpp"

namespace physics_test {

KV_REGISTER_TYPE(PhysicsContactRecorder, kv::Behaviour) {
    t.Method("OnTriggerEnter2D", &PhysicsContactRecorder::OnTriggerEnter2D);
}

void PhysicsContactRecorder::OnTriggerEnter2D(kv::GameObject* other) {
    Log().emplace_back(gameObject()->name(), other ? other->name() : std::string("<null>"));
    if (onHit) onHit(*this, other);
}

std::vector<std::pair<std::string, std::string>>& PhysicsContactRecorder::Log() {
    static std::vector<std::pair<std::string, std::string>> log;
    return log;
}

}  // namespace physics_test
