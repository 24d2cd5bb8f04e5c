#include "player/player.h"

#include "runtime/render/particle_system.h"

namespace tf {

TF_REGISTER_COMPONENT(Player)

void Player::HandlePointerDownEvent(bool) {}
void Player::HandlePointerUpEvent() {}
bool Player::GetPointerPosition(Vec2&) const { return false; }
void Player::EnableShelter() {}
void Player::DisableShelter() {}
void Player::ActivateLesser() {}
void Player::DeactivateLesser() {}
void Player::ShootAttack() {}
void Player::SetupShooting() {}
void Player::HandleElectric() {}
SpecialAttack* Player::GetSpecialAttack(std::string_view) const { return nullptr; }
void Player::DoSpecialAttack(std::string_view) {}
void Player::DoSpecialAttack(std::string_view, TemporaryEvent::Callback, TemporaryEvent::Callback) {}
void Player::Die() {}
HealthHandler* Player::healthHandler() const { return nullptr; }
void Player::Start() {}
void Player::Update() {}
void Player::FixedUpdate() {}
void Player::OnDisable() {}
void Player::OnTriggerEnter(Collider&) {}
void Player::OnTriggerStay(Collider&) {}
void Player::OnCollisionEnter(const Collision&) {}
void Player::HandleInput() {}
void Player::HandleOutOfBounds() {}

} // namespace tf
