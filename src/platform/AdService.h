#pragma once
#include <functional>
#include <string>

// An advert service: start-up with a game identifier, rewarded units that are loaded and then shown, and a
// banner. Every answer arrives through the listener handed to the request, on the main thread, possibly
// before the request returns. One service is installed per run (install / current).
class AdService {
  public:
    // How a shown advert ended.
    enum class CompletionState { Completed, Skipped, Unknown };
    // Where a banner sits on the screen.
    enum class BannerPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

    struct InitListener {
        std::function<void()> onComplete;
        std::function<void(const std::string& message)> onFailed;
    };
    struct LoadListener {
        std::function<void(const std::string& unit)> onLoaded;
        std::function<void(const std::string& unit, const std::string& message)> onFailed;
    };
    struct ShowListener {
        std::function<void(const std::string& unit, const std::string& message)> onFailure;
        std::function<void(const std::string& unit)> onStart;
        std::function<void(const std::string& unit, CompletionState state)> onComplete;
    };
    struct BannerLoadListener {
        std::function<void()> onLoaded;
        std::function<void(const std::string& message)> onError;
    };

    virtual ~AdService() = default;

    virtual void initialize(const std::string& gameId, bool testMode, bool enablePerPlacementMode,
                            InitListener listener) = 0;
    virtual bool isInitialized() const = 0;
    virtual void load(const std::string& unit, LoadListener listener) = 0;
    virtual void show(const std::string& unit, ShowListener listener) = 0;

    virtual void loadBanner(const std::string& unit, BannerLoadListener listener) = 0;
    virtual bool bannerIsLoaded() const = 0;
    virtual void showBanner(const std::string& unit, BannerPosition position) = 0;
    virtual void hideBanner() = 0;

    // The service of this run, or nullptr when none is installed (then no advert is ever ready).
    static AdService* current() { return current_; }
    static void install(AdService* service) { current_ = service; }

    // "completed", "skipped", "unknown".
    static const char* stateName(CompletionState state);
    // "bottom_center" and the like, both ways; false for a name that is not a position.
    static const char* positionName(BannerPosition position);
    static bool parsePosition(const std::string& name, BannerPosition& out);

  private:
    inline static AdService* current_ = nullptr;
};
