#pragma once
#include <functional>
#include <set>
#include <string>

#include "platform/AdService.h"

// The advert service of our own: it needs no network and answers at once. Its mode says how it behaves:
//   House    a show hands the unit to the presenter (a full-screen card the program puts up) and reports
//            what the presenter says when it is closed;
//   Instant  every show completes at once;
//   Skip     every show reports skipped;
//   Fail     start-up and every load fail, so nothing is ever ready;
//   Never    start-up succeeds, loads are never answered.
// A completed viewing uses the loaded advert up; a skipped one leaves it loaded. Showing a unit that is not
// loaded reports a failure. The banner goes through the banner presenter (a strip drawn by the program).
class HouseAdService : public AdService {
  public:
    enum class Mode { House, Instant, Skip, Fail, Never };

    // Puts the advert up; calls `closed` once with how it ended (from a later frame, or at once).
    using Presenter =
        std::function<void(const std::string& unit, std::function<void(CompletionState)> closed)>;
    // Shows (true) or hides (false) the banner at a position.
    using BannerPresenter = std::function<void(bool shown, BannerPosition position)>;

    explicit HouseAdService(Mode mode = Mode::House) : mode_(mode) {}

    Mode mode() const { return mode_; }
    void setPresenter(Presenter p) { presenter_ = std::move(p); }
    void setBannerPresenter(BannerPresenter p) { bannerPresenter_ = std::move(p); }

    // "house", "instant", "skip", "fail", "never"; false for anything else.
    static bool parseMode(const std::string& name, Mode& out);
    static const char* modeName(Mode mode);

    void initialize(const std::string& gameId, bool testMode, bool enablePerPlacementMode,
                    InitListener listener) override;
    bool isInitialized() const override { return initialized_; }
    void load(const std::string& unit, LoadListener listener) override;
    void show(const std::string& unit, ShowListener listener) override;

    void loadBanner(const std::string& unit, BannerLoadListener listener) override;
    bool bannerIsLoaded() const override { return bannerLoaded_; }
    void showBanner(const std::string& unit, BannerPosition position) override;
    void hideBanner() override;

    bool bannerShown() const { return bannerShown_; }
    bool showing() const { return showing_; }

  private:
    Mode mode_;
    bool initialized_ = false;
    bool showing_ = false;
    bool bannerLoaded_ = false;
    bool bannerShown_ = false;
    std::set<std::string> loaded_;
    Presenter presenter_;
    BannerPresenter bannerPresenter_;
};
