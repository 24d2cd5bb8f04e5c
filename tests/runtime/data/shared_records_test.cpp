// Shared records: every holder refers to the one record its file defines, clones included, and code
// finds the same one in Assets.
#include <nlohmann/json.hpp>

#include "data_test_support.h"
#include "runtime/core/assets.h"
#include "runtime/data/scene_file.h"
#include "runtime/data/templates.h"

namespace tf::test {
namespace {

// The constructor writes the files, so they are in place before a test body makes its first
// lookup. Tank and supporter both name wedge and shield, which lets the tests compare the two
// holders by address.
class SharedRecordsTest : public DataTest {
protected:
  SharedRecordsTest() {
    Write("records/patterns/wedge.json", R"({"type": "ProbePattern", "fields": {"positions": [[0, 0], [-1, 1], [1, 1]], "count": 3}})");
    Write("records/attacks/shield.json", R"({"type": "ProbeShieldAttack", "fields": {"id": "Shelter Attack", "radius": 3}})");
    Write("records/attacks/plain.json", R"({"type": "ProbeAttack", "fields": {"id": "Plain", "lifeTime": 2}})");
    // Shield is named twice here, once alone and once in the array, so two fields of one component
    // can be compared as well.
    Write("templates/tank.json", R"({"components": {"Probe": {"shared": "wedge", "attack": "shield", "attacks": ["shield", "plain"]}}})");
    Write("templates/supporter.json", R"({"components": {"Probe": {"shared": "wedge", "attack": "shield"}}})");
  }
};

TEST_F(SharedRecordsTest, HoldersShareOneRecord) {
  GameObject* tank = Templates::Find("tank");
  GameObject* supporter = Templates::Find("supporter");
  ASSERT_TRUE(tank && supporter) << Joined(errors);
  auto* a = tank->GetComponent<Probe>();
  auto* b = supporter->GetComponent<Probe>();
  ASSERT_NE(a->shared, nullptr);
  // Compares addresses, since a separate record with equal contents would still pass the count and
  // positions checks below.
  EXPECT_EQ(a->shared.get(), b->shared.get());
  EXPECT_EQ(a->shared->count, 3);
  EXPECT_EQ(a->shared->positions.size(), 3u);
  EXPECT_EQ(Assets::Find<ProbePattern>("wedge").get(), a->shared.get());
}

TEST_F(SharedRecordsTest, ADerivedRecordIsFoundThroughItsBaseAndItsStateIsShared) {
  GameObject* tank = Templates::Find("tank");
  GameObject* supporter = Templates::Find("supporter");
  ASSERT_TRUE(tank && supporter) << Joined(errors);
  auto* a = tank->GetComponent<Probe>();
  auto* b = supporter->GetComponent<Probe>();
  ASSERT_NE(a->attack, nullptr);
  EXPECT_EQ(a->attack->Kind(), "shield");
  EXPECT_EQ(a->attack->id, "Shelter Attack");
  // The static_cast makes no run-time check; it relies on shield.json declaring the type
  // ProbeShieldAttack.
  EXPECT_EQ(static_cast<ProbeShieldAttack*>(a->attack.get())->radius, 3);
  // An ASSERT, because indexing a shorter vector below would be undefined behaviour.
  ASSERT_EQ(a->attacks.size(), 2u);
  EXPECT_EQ(a->attacks[0], a->attack);
  EXPECT_EQ(a->attacks[1]->Kind(), "plain");
  EXPECT_EQ(a->attacks[1]->lifeTime, 2);

  a->attack->charges = 5;  // run-time state lives on the shared record
  // Written through tank and read through supporter, so 5 arrives here only if both hold the same
  // object.
  EXPECT_EQ(b->attack->charges, 5);
  GameObject* clone = Instantiate(*tank);
  EXPECT_EQ(clone->GetComponent<Probe>()->attack.get(), a->attack.get());
  EXPECT_EQ(Assets::Find<ProbeAttack>("shield").get(), a->attack.get());
  // The name also resolves through the derived type; the cast gives both pointers one type to
  // compare.
  EXPECT_EQ(Assets::Find<ProbeShieldAttack>("shield").get(), static_cast<ProbeShieldAttack*>(a->attack.get()));
}

TEST_F(SharedRecordsTest, ScenesShareTheLibrarysRecords) {
  Write("scenes/Preload.json", R"({"objects": [{"name": "Holder", "components": {"Probe": {"shared": "wedge"}}}]})");
  InstallDataLoader();
  ASSERT_TRUE(engine.LoadSceneNow("Preload"));
  GameObject* holder = engine.FindObject("Holder");
  ASSERT_NE(holder, nullptr) << Joined(errors);
  // The scene's holder and the tank template come from different files, yet both must reach the
  // one wedge.
  EXPECT_EQ(holder->GetComponent<Probe>()->shared.get(), Templates::Find("tank")->GetComponent<Probe>()->shared.get());
}

TEST_F(SharedRecordsTest, RecordsPrintByName) {
  GameObject* tank = Templates::Find("tank");
  ASSERT_NE(tank, nullptr);
  // Printing gives the record's name, not its positions and count, so the output has the same form
  // as the file.
  nlohmann::json printed = Probe::StaticType().Print(*tank->GetComponent<Probe>());
  EXPECT_EQ(printed["shared"], "wedge");
  EXPECT_EQ(printed["attacks"], nlohmann::json::parse(R"(["shield", "plain"])"));
}

} // namespace
} // namespace tf::test
