/*
 * Checks outbound links by scheme and characters before passing them to the installed opener;
 * until another is set, that is a recording one, which only notes the address.
 */
#include "platform/core/Application.hpp"

namespace boleia {

Application::Application() : opener_(std::make_unique<RecordingUrlOpener>()) {}

bool Application::isWebAddress(std::string_view url) {
  auto starts = [&](std::string_view p) {
    if (url.size() <= p.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  if (!starts("http://") && !starts("https://")) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;  // no spaces or controls
  return true;
}

bool Application::openUrl(std::string_view url) {
  if (!isWebAddress(url)) return false;
  return opener_->open(std::string(url));
}

}  // namespace boleia
