#pragma once
// The game's only contact with the app-events facility: initialises it as the first
// loader of the start-up and forwards named events.
#include <map>
#include <optional>
#include <string>

#include "game/core/ComponentSingleton.h"

namespace game {

class AnalyticsBridge : public ComponentSingleton<AnalyticsBridge> {
public:
    // Completes when the facility's initialisation has ended, or at once if it already has.
    void Load(Callback action) override;
    // Forwarded unchanged when the facility is initialised; dropped otherwise, never queued.
    void LogEvent(const std::string& logEvent, std::optional<float> valueToSum = std::nullopt,
                  std::optional<std::map<std::string, std::string>> parameters = std::nullopt);
    void InitAnalytics();
    void InitCallback();

private:
    // Logs the first event that could not be written.
    void Recorded(bool written);

    Callback callback;
    bool writeFailureLogged = false;
};

} // namespace game
