#pragma once
// Web addresses go to the system browser (SDL_OpenURL) in the window build; headless runs only
// log them. Only http and https addresses are opened.
#include "runtime/services/web_links.h"

namespace tf {

class SystemWebLinks final : public WebLinks {
public:
  explicit SystemWebLinks(bool windowed) : windowed_(windowed) {}
  bool Open(const std::string& address) override;

private:
  bool windowed_;
};

} // namespace tf
