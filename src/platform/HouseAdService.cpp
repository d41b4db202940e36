/*
 * Answers advert requests locally: initialize opens the gate, load records a unit in loaded_, and
 * show needs that record, with the mode choosing the outcome. Listeners that get an answer get it
 * inside the call itself, except that a House show stays open until the presenter calls the
 * closure it was handed. During that span showing_ turns a second show away. The banner has its
 * own loaded and shown flags, kept for the whole service and not by unit.
 */
#include "platform/HouseAdService.h"

namespace {
struct ModeName {
    HouseAdService::Mode mode;
    const char* name;
};
constexpr ModeName kModes[] = {
    {HouseAdService::Mode::House, "house"}, {HouseAdService::Mode::Instant, "instant"},
    {HouseAdService::Mode::Skip, "skip"},   {HouseAdService::Mode::Fail, "fail"},
    {HouseAdService::Mode::Never, "never"},
};
}  // namespace

bool HouseAdService::parseMode(const std::string& name, Mode& out) {
    for (const ModeName& m : kModes)
        if (name == m.name) {
            out = m.mode;
            return true;
        }
    return false;
}

const char* HouseAdService::modeName(Mode mode) {
    for (const ModeName& m : kModes)
        if (m.mode == mode) return m.name;
    return "house";
}

void HouseAdService::initialize(const std::string& gameId, bool, bool, InitListener listener) {
    if (mode_ == Mode::Fail || gameId.empty()) {
        if (listener.onFailed) listener.onFailed(gameId.empty() ? "no game identifier" : "start-up refused");
        return;
    }
    // Set before the callback, so a listener may call load from within onComplete.
    initialized_ = true;
    if (listener.onComplete) listener.onComplete();
}

void HouseAdService::load(const std::string& unit, LoadListener listener) {
    if (mode_ == Mode::Never) return;  // the answer never comes
    if (!initialized_ || mode_ == Mode::Fail || unit.empty()) {
        if (listener.onFailed) listener.onFailed(unit, initialized_ ? "no advert to load" : "not started");
        return;
    }
    loaded_.insert(unit);
    if (listener.onLoaded) listener.onLoaded(unit);
}

void HouseAdService::show(const std::string& unit, ShowListener listener) {
    if (!loaded_.count(unit)) {
        if (listener.onFailure) listener.onFailure(unit, "not loaded");
        return;
    }
    if (showing_) {
        if (listener.onFailure) listener.onFailure(unit, "another advert is showing");
        return;
    }
    // Captures the unit and listener by value because the presenter may keep the closure after
    // show returns; the service itself must still exist when it is called. The flags are settled
    // before onComplete, so the listener can start the next load or show from there.
    auto finish = [this, unit, listener](CompletionState state) {
        showing_ = false;
        if (state == CompletionState::Completed) loaded_.erase(unit);
        if (listener.onComplete) listener.onComplete(unit, state);
    };
    switch (mode_) {
        case Mode::Instant:
            if (listener.onStart) listener.onStart(unit);
            finish(CompletionState::Completed);
            return;
        case Mode::Skip:
            if (listener.onStart) listener.onStart(unit);
            finish(CompletionState::Skipped);
            return;
        case Mode::House:
            if (!presenter_) {
                if (listener.onFailure) listener.onFailure(unit, "no screen to show the advert on");
                return;
            }
            // Must precede the presenter call: a presenter that closes at once clears the flag,
            // and setting it afterwards would block every later show.
            showing_ = true;
            if (listener.onStart) listener.onStart(unit);
            presenter_(unit, finish);
            return;
        case Mode::Fail:
        case Mode::Never:
            break;
    }
    if (listener.onFailure) listener.onFailure(unit, "not loaded");
}

void HouseAdService::loadBanner(const std::string& unit, BannerLoadListener listener) {
    if (mode_ == Mode::Never) return;
    if (!initialized_ || mode_ == Mode::Fail || unit.empty()) {
        if (listener.onError) listener.onError(initialized_ ? "no banner to load" : "not started");
        return;
    }
    bannerLoaded_ = true;
    if (listener.onLoaded) listener.onLoaded();
}

void HouseAdService::showBanner(const std::string&, BannerPosition position) {
    if (!bannerLoaded_) return;
    // A banner already up is not turned away, so a second call hands its new position to the
    // presenter.
    bannerShown_ = true;
    if (bannerPresenter_) bannerPresenter_(true, position);
}

void HouseAdService::hideBanner() {
    if (!bannerShown_) return;
    bannerShown_ = false;
    if (bannerPresenter_) bannerPresenter_(false, BannerPosition::BottomCenter);
}
