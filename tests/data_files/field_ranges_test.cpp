// Every number a data file can set has a range: each field of every registered component and
// record (and of the records they hold by value) that holds numbers has finite ends in order, and
// its constructor default lies inside, so that a file that leaves it out stays valid.
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/component.h"
#include "runtime/core/print_json.h"
#include "support/engine_harness.h"

namespace tf::test {
namespace {

using FieldRangesTest = EngineTest;

/// One field that holds numbers, and where it was found ("Enemy.shootProperties.speed").
struct NumberField {
  std::string where;
  FieldRange range;
};

/// The fields that hold numbers of a record type, its nested records' included.
void CollectRecord(const RecordType& type, const std::string& prefix, std::set<const RecordType*>& seen,
                   std::vector<NumberField>& out) {
  if (!seen.insert(&type).second) return;
  for (const RecordField& f : type.fields) {
    if (f.ops->holdsNumbers) out.push_back({prefix + f.name, f.range});
    if (const RecordType* nested = f.ops->record()) CollectRecord(*nested, prefix + f.name + ".", seen, out);
  }
}

std::vector<NumberField> EveryNumberField() {
  std::vector<NumberField> out;
  std::set<const RecordType*> seen;
  for (const auto& [name, type] : ComponentRegistry::All()) {
    for (const FieldInfo& f : type->fields) {
      if (f.ops->holdsNumbers) out.push_back({name + "." + f.name, f.range});
      if (const RecordType* nested = f.ops->record()) CollectRecord(*nested, name + "." + f.name + ".", seen, out);
    }
  }
  for (const auto& [name, kind] : RecordRegistry::All()) CollectRecord(*kind.type, name + ".", seen, out);
  return out;
}

/// Every number in a printed value.
void Numbers(const nlohmann::json& value, std::vector<double>& out) {
  if (value.is_number()) out.push_back(value.get<double>());
  else if (value.is_array() || value.is_object())
    for (const auto& element : value) Numbers(element, out);
}

/// Whether every number of the field's printed default lies in its range; the first that does
/// not, in `outside`.
bool DefaultInside(const ValueOps& ops, const FieldRange& range, void* value, double& outside) {
  JsonPrinter printer;
  ops.print(value, printer);
  std::vector<double> numbers;
  Numbers(printer.Take(), numbers);
  for (double n : numbers)
    if (!range.Contains(n)) {
      outside = n;
      return false;
    }
  return true;
}

TEST_F(FieldRangesTest, EveryNumberFieldHasAFiniteRange) {
  const std::vector<NumberField> fields = EveryNumberField();
  // The game's own components are registered (a few hundred number fields), not only the runtime's.
  EXPECT_GT(fields.size(), 300u);
  EXPECT_NE(ComponentRegistry::Find("GameManagement"), nullptr);
  for (const NumberField& f : fields) {
    SCOPED_TRACE(f.where);
    EXPECT_TRUE(std::isfinite(f.range.lo) && std::isfinite(f.range.hi)) << f.range.lo << " to " << f.range.hi;
    EXPECT_LE(f.range.lo, f.range.hi);
  }
}

TEST_F(FieldRangesTest, EveryDefaultLiesInsideItsRange) {
  for (const auto& [name, type] : ComponentRegistry::All()) {
    if (!type->create) continue;  // abstract
    std::unique_ptr<Component> component = type->create();  // on no object: no game code runs
    for (const FieldInfo& f : type->fields) {
      double outside = 0;
      if (f.ops->holdsNumbers && !DefaultInside(*f.ops, f.range, f.address(*component), outside))
        ADD_FAILURE() << name << "." << f.name << ": default " << outside << " outside " << f.range.lo << " to " << f.range.hi;
    }
  }
  for (const auto& [name, kind] : RecordRegistry::All()) {
    if (!kind.create) continue;
    std::shared_ptr<void> record = kind.create();
    for (const RecordField& f : kind.type->fields) {
      double outside = 0;
      if (f.ops->holdsNumbers && !DefaultInside(*f.ops, f.range, f.address(record.get()), outside))
        ADD_FAILURE() << name << "." << f.name << ": default " << outside << " outside " << f.range.lo << " to " << f.range.hi;
    }
  }
}

TEST(FieldRanges, EachKindHasItsDefault) {
  EXPECT_EQ(DefaultRange<float>(), kDefaultNumberRange);
  EXPECT_EQ(DefaultRange<Vec2>(), kDefaultNumberRange);
  EXPECT_EQ(DefaultRange<std::vector<int32_t>>(), kDefaultNumberRange);
  EXPECT_EQ(DefaultRange<uint8_t>(), (FieldRange{0, 255}));
  EXPECT_EQ(DefaultRange<int16_t>(), (FieldRange{-32768, 32767}));
  EXPECT_FALSE(HoldsNumbers<bool>);
  EXPECT_FALSE(HoldsNumbers<std::string>);
  EXPECT_FALSE(HoldsNumbers<Color>);  // channels are always 0 to 1
  EXPECT_TRUE(HoldsNumbers<std::vector<Curve>>);
}

} // namespace
} // namespace tf::test
