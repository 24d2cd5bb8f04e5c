/*
 * Builds a consent card out of UI objects, tracks its switches and reports their final states.
 * Open lays the sections out from top to bottom and connects each button. A tap on a switch goes
 * through Flip, which changes the stored state and has Show repaint it. Close collects the states,
 * hands them to the caller's callback and then destroys the canvas with everything on it.
 */
#include "runtime/services/consent_dialog_view.h"

#include "runtime/core/engine.h"
#include "runtime/ui/ui.h"

namespace tf {

TF_REGISTER_COMPONENT(ConsentDialogView)

namespace {

constexpr int kDialogSortingOrder = 900;  // above the game, below a sponsor card
const Color kPaper(0.95f, 0.94f, 0.90f, 1);
const Color kInk(0.12f, 0.13f, 0.10f, 1);
const Color kMuted(0.32f, 0.33f, 0.29f, 1);
const Color kOn(0.33f, 0.52f, 0.22f, 1);
const Color kOff(0.55f, 0.55f, 0.52f, 1);
const Color kLink(0.20f, 0.33f, 0.55f, 1);

} // namespace

ConsentDialogView* ConsentDialogView::Open(const ConsentDialogDescription& dialog,
                                           std::function<void(const std::map<std::string, bool>&)> closed,
                                           std::function<void(const std::string& address)> openLink) {
  GameObject* canvas = CreateUiCanvas("Consent Dialog", kDialogSortingOrder);
  MarkPersistent(*canvas);
  auto* view = canvas->AddComponent<ConsentDialogView>();
  view->closed_ = std::move(closed);
  Transform& root = canvas->transform();
  CreateUiImage("Backdrop", root, Color(0, 0, 0, 0.7f), UiPlacement::Fill());
  UiImage* card = CreateUiImage("Card", root, kPaper, UiPlacement::At({0.5f, 0.5f}, {0, 0}, {980, 2000}));
  Transform& c = card->transform();
  CreateUiText("Heading", c, "Your privacy", 76, UiPlacement::At({0.5f, 1}, {0, -90}, {900, 100}))->color = kInk;

  // Offsets are negative going down, and placements take an element's centre, hence the half
  // heights below. The first toggle starts at -200: its title is centred at -250, its description
  // runs from -310 to -510, and the next section starts at -540.
  float y = -200;  // top of the next section, from the card's top
  auto description = [&](const std::string& name, const std::string& text, float height) {
    Text* d = CreateUiText(name, c, text, 36, UiPlacement::At({0.5f, 1}, {0, y - height / 2}, {880, height}));
    d->color = kMuted;
    d->wrap = true;
    d->alignment = TextAlign::Left;
    d->verticalAlignment = TextVAlign::Top;
    y -= height;
  };
  for (const ConsentToggleSection& s : dialog.toggles) {
    Text* title = CreateUiText(s.title + " Title", c, s.title, 50, UiPlacement::At({0.5f, 1}, {-130, y - 50}, {620, 90}));
    title->color = kInk;
    title->alignment = TextAlign::Left;
    Button* toggle = CreateUiButton(s.title, c, "", UiPlacement::At({1, 1}, {-150, y - 50}, {200, 96}), s.initiallyOn ? kOn : kOff);
    y -= 110;
    description(s.title + " Description", s.description, 200);
    Toggle t{s.id, s.initiallyOn, {}, {}};
    t.image = toggle->gameObject().GetComponent<UiImage>();
    if (auto* label = toggle->gameObject().transform().Find("Label")) t.label = label->gameObject().GetComponent<Text>();
    // The listener outlives this loop and possibly `dialog`, so it keeps its own copy of the id.
    // It finds the toggle by id because entries of toggles_ move in memory as the vector grows.
    std::string id = s.id;
    // Tested before use, so a tap that arrives after the view is gone does nothing.
    Ref<ConsentDialogView> self = view;
    toggle->AddListener([self, id] {
      if (self) self->Flip(id);
    });
    view->toggles_.push_back(t);
    // The button was created with an empty label; this writes the first ON or OFF.
    view->Show(view->toggles_.back());
    y -= 30;
  }
  for (const ConsentButtonSection& s : dialog.buttons) {
    Text* title = CreateUiText(s.title + " Title", c, s.title, 50, UiPlacement::At({0.5f, 1}, {0, y - 50}, {880, 90}));
    title->color = kInk;
    title->alignment = TextAlign::Left;
    y -= 110;
    description(s.title + " Description", s.description, 250);
    Button* b = CreateUiButton(s.buttonLabel, c, s.buttonLabel, UiPlacement::At({0.5f, 1}, {0, y - 60}, {720, 110}), kOff);
    // Pressing such a button runs only the caller's function; the dialog stays open.
    if (s.onPressed) b->AddListener(s.onPressed);
    y -= 160;
  }
  CreateUiText("Privacy Policies", c, "Privacy policies", 44, UiPlacement::At({0.5f, 1}, {0, y - 40}, {880, 80}))->color = kInk;
  y -= 100;
  for (const ConsentLink& link : dialog.privacyPolicies) {
    Button* b = CreateUiButton(link.label, c, link.label, UiPlacement::At({0.5f, 1}, {0, y - 45}, {820, 90}), kLink);
    std::string address = link.address;
    b->AddListener([openLink, address] {
      if (openLink) openLink(address);
    });
    y -= 110;
  }
  Button* close = CreateUiButton("Close Consent", c, "CLOSE", UiPlacement::At({0.5f, 0}, {0, 110}, {480, 140}));
  // Calls the method by name, so the text must match the one registered in Fields.
  close->onClick = ComponentCall{view, "Close", std::nullopt};
  return view;
}

bool ConsentDialogView::IsOn(const std::string& sectionId) const {
  for (const Toggle& t : toggles_)
    if (t.id == sectionId) return t.on;
  return false;
}

// An unknown id changes nothing. If several toggles share an id, all of them flip, while IsOn
// reads the first.
void ConsentDialogView::Flip(const std::string& sectionId) {
  for (Toggle& t : toggles_)
    if (t.id == sectionId) {
      t.on = !t.on;
      Show(t);
    }
}

void ConsentDialogView::Show(const Toggle& t) const {
  if (t.label) t.label->text = t.on ? "ON" : "OFF";
  if (t.image) t.image->color = t.on ? kOn : kOff;
}

void ConsentDialogView::Close() {
  if (done_) return;
  // Set before the callback, so a second press or a Close from inside the callback cannot report
  // twice.
  done_ = true;
  std::map<std::string, bool> states;
  for (const Toggle& t : toggles_) states[t.id] = t.on;
  // Runs before Destroy, so the view still exists while the caller handles the states.
  if (closed_) closed_(states);
  Destroy(&gameObject());
}

} // namespace tf
