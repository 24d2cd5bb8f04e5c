#include "runtime/data/suggest.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

namespace tf {
namespace {

// Edit distance, ignoring case (a misspelling in case is still a near name).
size_t Distance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

} // namespace

std::string ListOf(const std::vector<std::string>& known);

std::string SuggestName(std::string_view got, const std::vector<std::string>& known) {
  if (known.empty()) return "; there are none";
  const std::string* best = nullptr;
  size_t bestDistance = std::string::npos;
  size_t longest = 0;
  for (const std::string& k : known) longest = std::max(longest, k.size());
  // A name far longer than every known one is near none of them (and the edit distance would
  // cost its length times theirs).
  if (got.size() > 2 * longest + 8) return ListOf(known);
  for (const std::string& k : known) {
    // The length difference bounds the distance from below.
    const size_t gap = got.size() > k.size() ? got.size() - k.size() : k.size() - got.size();
    if (best && gap >= bestDistance) continue;
    size_t d = Distance(got, k);
    if (d < bestDistance) {
      bestDistance = d;
      best = &k;
    }
  }
  size_t near = std::max<size_t>(2, std::max(got.size(), best->size()) / 3);
  if (bestDistance <= near) return fmt::format("; did you mean \"{}\"?", *best);
  // A cut-off name ("arg" for "argument") is near too, when only one name starts with it.
  const std::string* longer = nullptr;
  size_t starting = 0;
  for (const std::string& k : known)
    if (got.size() >= 3 && k.size() > got.size() && Distance(got, std::string_view(k).substr(0, got.size())) == 0) {
      longer = &k;
      ++starting;
    }
  if (starting == 1) return fmt::format("; did you mean \"{}\"?", *longer);
  return ListOf(known);
}

std::string ListOf(const std::vector<std::string>& known) {
  std::vector<std::string> sorted = known;
  std::sort(sorted.begin(), sorted.end());
  constexpr size_t kListed = 12;
  std::string list;
  for (size_t i = 0; i < sorted.size() && i < kListed; ++i) list += (i ? ", " : "") + sorted[i];
  if (sorted.size() > kListed) list += fmt::format(", … ({} in all)", sorted.size());
  return "; known: " + list;
}

std::string WithArticle(std::string_view noun) {
  bool vowel = !noun.empty() && std::string_view("AEIOUaeiou").find(noun.front()) != std::string_view::npos;
  return (vowel ? "an " : "a ") + std::string(noun);
}

} // namespace tf
