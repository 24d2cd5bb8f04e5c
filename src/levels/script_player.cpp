/*
 * Drives the game from a list of parsed steps. At each frame's end OnEndOfFrame hands the current
 * step to Step, which injects input or checks the state and says whether the step is finished;
 * finished steps give way to the next within the same frame. counter_, phase_ and tap_ hold the
 * progress of the current step and are cleared between steps. A failure goes through Fail, which
 * stores the message, stops the script and asks the engine to quit.
 */
#include "levels/script_player.h"

#include <fmt/format.h>

#include "levels/level_run.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/input/input.h"
#include "runtime/ui/layout_check.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_system.h"
#include "runtime/ui/ui_tap.h"
#include "save/save_system.h"
#include "save/value_text.h"

namespace tf {
namespace {

// The stored text equals the expected one ignoring case, or both are the same number ("1" /
// "1.0"). The store keeps a bool as 1 or 0, so true and false stand for those.
bool SameSaveValue(const std::string& stored, const std::string& expected) {
  // Settles plain texts, including names that are not numbers at all; the numeric comparison below
  // is the fallback.
  if (SameNameIgnoringCase(stored, expected)) return true;
  // Picked rather than assigned: g++ 12 at -O3 warns falsely (-Wrestrict) on assigning a literal.
  const char* number = SameNameIgnoringCase(expected, "true")    ? "1"
                       : SameNameIgnoringCase(expected, "false") ? "0"
                                                                 : expected.c_str();
  char* end = nullptr;
  double a = std::strtod(stored.c_str(), &end);
  // strtod stops at the first character it cannot use, so a leftover such as the "x" in "12x"
  // means the text is no number. Empty text leaves nothing over and needs its own test. Expected
  // "true" against stored "1.0" gets through both checks and compares 1 with 1.
  if (stored.empty() || *end) return false;
  double b = std::strtod(number, &end);
  if (*number == '\0' || *end) return false;
  return a == b;
}

} // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, Screenshot screenshot, bool quitWhenDone, DrawRequest drawNext)
    : steps_(std::move(steps)), screenshot_(std::move(screenshot)), drawNext_(std::move(drawNext)), quitWhenDone_(quitWhenDone) {}

ScriptPlayer* ScriptPlayer::Current() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->Get<ScriptPlayer>() : nullptr;
}

std::string ScriptPlayer::status() const {
  // Looked at first because a failed script still has steps left and would otherwise read as
  // "running".
  if (failure_) return *failure_;
  return next_ >= steps_.size() ? "passed" : "running";
}

void ScriptPlayer::Fail(const ScriptStep& s, std::string what) {
  // Setting failure_ is what stops the script: OnEndOfFrame returns early from now on, even if
  // further frames run before the quit takes effect. The calling step still has to return by
  // itself.
  failure_ = fmt::format("script line {}: {}", s.line, what);
  Log::Error("{}", *failure_);
  Engine::Current().RequestQuit();
}

void ScriptPlayer::OnEndOfFrame() {
  if (failure_) return;
  // Steps that take no frame (bot, expect-save, ...) run together; the others hold the frame.
  while (next_ < steps_.size() && !failure_) {
    // An unfinished step keeps its place and is called again at the next frame's end.
    if (!Step(steps_[next_])) return;
    // Some checks return true even after Fail, so the failure is tested before moving on and next_
    // stays on the failed step.
    if (failure_) return;
    ++next_;
    // Each step counts from zero; a leftover count would shorten the next wait or make a drag
    // begin without its press.
    counter_ = 0;
    phase_ = 0;
    tap_.Reset();
  }
  if (!failure_ && next_ >= steps_.size() && quitWhenDone_) {
    Log::Info("Script passed");
    Engine::Current().RequestQuit();
    // Keeps the message and the quit request from repeating if more frames follow.
    quitWhenDone_ = false;
  }
}

bool ScriptPlayer::Step(const ScriptStep& s) {
  using K = ScriptStep::Kind;
  const std::string& scene = SceneManager::ActiveSceneName();
  switch (s.kind) {
    case K::Wait:
      // "wait 2" answers false at counts 0 and 1 and true at 2, so the next step starts two frames
      // later. "wait 0" takes no frame.
      return counter_++ >= s.frames;
    case K::WaitScene:
      if (scene == s.name) return true;
      // The scene is compared before the count, so arriving on the last allowed frame still
      // passes. With 0 frames the step gets a single look.
      if (counter_++ >= s.frames) Fail(s, fmt::format("expected the scene \"{}\" within {} frames, found \"{}\"", s.name, s.frames, scene));
      return false;
    case K::WaitFor:
      if (!FindTapTargets(s.name).empty()) return true;
      if (counter_++ >= s.frames)
        Fail(s, fmt::format("expected a tappable control named \"{}\" within {} frames in \"{}\", found {}", s.name, s.frames,
                            scene, TappableNamesList()));
      return false;
    case K::Tap:
      // The tap keeps its own frame counts in tap_, so counter_ and phase_ are not used here. Both
      // failures list the tappable names to help correct the script.
      switch (tap_.Step(s.name, s.frames)) {
        case SteadyTap::Result::Done:
          return true;
        case SteadyTap::Result::Waiting:
          return false;
        case SteadyTap::Result::Ambiguous:
          Fail(s, fmt::format("expected one control named \"{}\", found {}: {} (tappable: {})", s.name, tap_.foundCount(),
                              tap_.found(), TappableNamesList()));
          return false;
        case SteadyTap::Result::NotFound:
          Fail(s, fmt::format("expected a tappable control named \"{}\" within {} frames in \"{}\", found {}", s.name,
                              s.frames, scene, TappableNamesList()));
          return false;
      }
      return false;
    case K::TapAt:
      if (phase_ == 0) {
        TapAt(s.from);
        phase_ = 1;
      }
      // Injected once, then held: the count reaches 3 at the third call, giving the tap two
      // further frames before the next step looks at its effect.
      return ++counter_ > 2;
    // One pointer action per frame. A drag of 4 frames presses at count 0, moves to 1/4, 2/4, 3/4
    // and the end at counts 1 to 4, releases at 5 and finishes at 6. The parser demands at least 1
    // frame, so there is a move between press and release.
    case K::Drag: {
      if (counter_ == 0) PointerDownAt(s.from);
      else if (counter_ <= s.frames) {
        float t = float(counter_) / float(s.frames);
        PointerMoveTo(s.from + (s.to - s.from) * t);
      } else if (counter_ == s.frames + 1) {
        PointerUpAt(s.to);
      } else {
        return true;
      }
      ++counter_;
      return false;
    }
    case K::Back:
      if (phase_ == 0) {
        Input::InjectBackKey();
        phase_ = 1;
      }
      return ++counter_ > 2;
    case K::Bot:
      // A missing run system is logged without failing the script, unlike the expect steps.
      if (LevelRunSystem* run = LevelRunSystem::Current()) run->SetBot(s.on);
      else Log::Error("script line {}: no level run to give the bot to", s.line);
      return true;
    case K::ExpectSave: {
      if (!SaveSystem::loaded()) {
        Fail(s, fmt::format("expected \"{}\" = {} in the save store, found the store not open", s.name, s.value));
        return false;
      }
      // A missing key gets its own message, so it is not mistaken for a stored value that differs.
      if (!SaveSystem::HasKey(s.name)) {
        Fail(s, fmt::format("expected \"{}\" = {} in the save store, found no such key", s.name, s.value));
        return false;
      }
      std::string stored = SaveSystem::GetString(s.name);
      if (!SameSaveValue(stored, s.value)) Fail(s, fmt::format("expected \"{}\" = {}, found {}", s.name, s.value, stored));
      return true;
    }
    case K::ExpectText: {
      std::vector<std::string> shown;
      for (const UiSystem::Element& e : UiSystem::Get().Layout()) {
        // Elements off the canvas are skipped, so a hidden namesake does not count as shown.
        if (!e.object || !e.frame.onCanvas || !SameNameIgnoringCase(e.object->name(), s.name)) continue;
        const Text* label = e.object->GetComponent<Text>();
        // The object's own text wins; otherwise its tree is searched, so a button can be named to
        // check its label.
        if (!label) label = e.object->FindInTree<Text>();
        if (label) shown.push_back(label->text);
      }
      // Two matches fail as well as none, because the step could not tell which text was meant.
      // The text itself must match exactly, case included.
      if (shown.size() != 1)
        Fail(s, fmt::format("expected one shown object named \"{}\" with a text on \"{}\", found {}", s.name, scene, shown.size()));
      else if (shown[0] != s.value)
        Fail(s, fmt::format("expected \"{}\" to show \"{}\", found \"{}\"", s.name, s.value, shown[0]));
      return true;
    }
    case K::CheckLayout: {
      const std::vector<LayoutFault> faults = CheckLayout();
      if (!faults.empty())
        Fail(s, fmt::format("expected every text on \"{}\" whole, uncovered and apart, found {} fault(s):\n{}", scene,
                            faults.size(), DescribeLayoutFaults(faults)));
      return true;
    }
    case K::Screenshot: {
      if (!screenshot_) {
        Log::Info("script line {}: screenshot \"{}\" skipped (no --screenshot folder)", s.line, s.name);
        return true;
      }
      // The picture of the coming frame: it is drawn on request, then written at its end.
      if (phase_ == 0) {
        // Requested one frame ahead, since a headless run may not draw the coming frame otherwise.
        // Returning false lets that frame pass before the picture is written.
        if (drawNext_) drawNext_();
        phase_ = 1;
        return false;
      }
      std::string error;
      if (!screenshot_(s.name, error)) Fail(s, fmt::format("expected to write the screenshot \"{}\", found {}", s.name, error));
      return true;
    }
  }
  return true;
}

} // namespace tf
