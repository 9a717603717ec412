#pragma once
// Opening a web page (terms, privacy policy, store page) in the desktop's browser.
// The address goes to the desktop's opener program as one argument of its own, never
// through a shell, so nothing in an address can run as a command.
#include <string>
#include <string_view>

namespace engine {

class UrlOpener {
  public:
    // Headless runs have no desktop: opening only logs. The app sets this at start-up.
    static void SetHeadless(bool headless);
    static bool IsHeadless();
    // The program handed the address, looked up on PATH; "xdg-open" unless changed.
    static void SetOpenerProgram(std::string program);
    static std::string OpenerProgram();

    // Starts the opener for an http or https address and returns whether it started.
    // Other addresses, headless runs and a missing opener only log and return false.
    // The opener runs on by itself; its exit is collected in the background.
    static bool Open(std::string_view url);

    // "http://" or "https://" (any case) followed by more text, with no control characters.
    static bool IsWebAddress(std::string_view url);
};

// The same as UrlOpener::Open.
bool OpenUrl(std::string_view url);

}  // namespace engine
