#pragma once
// The autopilot's finger for the screens the outside services put over the game: it
// answers the consent screen (accepting, a moment after it appears) and sits through
// an ad like a patient player: it waits until the close button shows and taps it.
// Every touch goes through the screen, so the ad and consent screens see a real press.
#include <glm/vec2.hpp>

class ServiceScreensFinger {
  public:
    struct Options {
        float consentDelay = 0.6f;  // real seconds from the consent screen to the tap
        float closeDelay = 0.4f;    // real seconds from the close button showing to the tap
        bool acceptConsent = true;
    };

    ServiceScreensFinger() : ServiceScreensFinger(Options{}) {}
    explicit ServiceScreensFinger(Options options) : _options(options) {}

    // Call once per frame, after the engine ran it. True while a service screen covers
    // the game: the rest of the autopilot waits.
    bool Tick();

    int adsClosed() const { return _adsClosed; }
    int consentAnswers() const { return _consentAnswers; }

  private:
    bool TapButton(const char* objectName);

    Options _options;
    bool _tapDown = false;
    glm::vec2 _tapAt{0.0f};
    double _consentSeenAt = -1.0;
    double _closeSeenAt = -1.0;
    int _adsClosed = 0;
    int _consentAnswers = 0;
};
