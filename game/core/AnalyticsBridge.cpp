/*
 * Brings up app events for the start-up and forwards events to them. Load keeps the callback, and
 * InitAnalytics either finishes at once or leaves the rest to InitCallback; both paths end by
 * invoking the callback.
 */
#include "game/core/AnalyticsBridge.h"

#include "engine/storage/AppEvents.h"

namespace game {

void AnalyticsBridge::Load(Callback action) {
    callback = std::move(action);
    InitAnalytics();
}

void AnalyticsBridge::InitAnalytics() {
    engine::AppEvents& events = engine::AppEvents::Get();
    if (!events.IsInitialized()) {
        // Initialisation may end after this component is gone, hence a reference that is tested
        // rather than a bare this.
        engine::Ref<AnalyticsBridge> self(this);
        events.Init(
            [self] {
                if (AnalyticsBridge* bridge = self.Get()) bridge->InitCallback();
            },
            [](bool) {});
        return;
    }
    // Already initialised, so Init is not called and activation is recorded here.
    Recorded(events.ActivateApp());
    InvokeOnce(callback);
}

void AnalyticsBridge::InitCallback() {
    engine::AppEvents& events = engine::AppEvents::Get();
    if (events.IsInitialized())
        Recorded(events.ActivateApp());
    else
        engine::Log::Info("analytics: the app-events facility failed to initialise; events will not be sent");
    // Runs after a failed initialisation too, so the start-up goes on without analytics.
    InvokeOnce(callback);
}

void AnalyticsBridge::LogEvent(const std::string& logEvent, std::optional<float> valueToSum,
                               std::optional<std::map<std::string, std::string>> parameters) {
    engine::AppEvents& events = engine::AppEvents::Get();
    if (events.IsInitialized()) Recorded(events.LogAppEvent(logEvent, valueToSum, std::move(parameters)));
}

void AnalyticsBridge::Recorded(bool written) {
    // Once: a file that cannot be written fails the same way for every event.
    if (written || writeFailureLogged) return;
    writeFailureLogged = true;
    engine::Log::Error("analytics: events are not recorded: " + engine::AppEvents::Get().WriteError());
}

} // namespace game
