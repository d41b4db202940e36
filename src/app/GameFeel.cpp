#include "app/GameFeel.h"

#include <filesystem>
#include <string_view>

#include "app/KeyCommands.h"
#include "app/RaidNotices.h"
#include "app/WorldTargets.h"
#include "commands/CommandNews.h"
#include "core/Boat.h"
#include "core/DataManager.h"
#include "core/FeelSounds.h"
#include "core/FeelTexts.h"
#include "core/GameController.h"
#include "core/MyI18N.h"
#include "crew/Hero.h"
#include "crew/HudHero.h"
#include "platform/GameObject.h"
#include "platform/TextLabel.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "ui/BoxOpening.h"
#include "ui/GainFlights.h"
#include "ui/RaidBanner.h"
#include "ui/SaveNotice.h"
#include "ui/ToastLayer.h"

namespace {
using Cue = FeelSounds::Cue;
using Currency = GainFlights::Currency;

// Where the gains of a command fly from: the middle of the room the panels stand in.
constexpr glm::vec2 kPanelCentre{640, 383};

void toast(const std::string& kind, const std::string& key, const std::string& text) {
    if (ToastLayer* layer = ToastLayer::instance) layer->show({kind, key, text});
}

Cue cueOf(CommandNews::Tone tone) {
    switch (tone) {
        case CommandNews::Tone::Success:
            return Cue::Success;
        case CommandNews::Tone::Failure:
            return Cue::Failure;
        case CommandNews::Tone::Purchase:
            return Cue::Purchase;
        case CommandNews::Tone::Gain:
            return Cue::Gain;
        case CommandNews::Tone::LevelUp:
            return Cue::LevelUp;
    }
    return Cue::Success;
}

std::optional<glm::vec2> screenPointOf(Hero& hero) {
    const GameController* gc = GameController::instance;
    if (!gc) return std::nullopt;
    return WorldTargets::screenPoint(*gc, {hero.traceName, &hero.gameObject(), hero.floor});
}

Color currencyColour(int currency) {
    switch (currency) {
        case 1:
            return {0.35f, 0.9f, 1.0f, 1};
        case 2:
            return {0.78f, 0.84f, 0.95f, 1};
        default:
            return {1.0f, 0.82f, 0.2f, 1};
    }
}
}  // namespace

GameFeel::~GameFeel() {
    if (listening_) CommandExecutor::removeListener(listener_);
    if (installed_ && &FloatingTextSink::current() == this) FloatingTextSink::install(inner_ == this ? nullptr : inner_);
}

void GameFeel::awake() {
    // Removed again when this goes, so the listener never outlives it.
    listener_ = CommandExecutor::addListener([this](const Command& c, const CommandResult& r) { onCommand(c, r); });
    listening_ = true;
    // The screenshot event outlives worlds: its one listener finds the layer of the world now running.
    static const bool screenshots = [] {
        KeyCommands::screenshotSaved().add([](const std::string& path) {
            const std::string file = std::filesystem::path(path).filename().string();
            toast("info", "feel_shot", FeelTexts::format("feel_shot", {file}));
        });
        return true;
    }();
    (void)screenshots;
    FloatingTextSink* current = &FloatingTextSink::current();
    FloatingTextSink* replaced = FloatingTextSink::install(this);
    // install() hands back null when the world's own sink was current: pass texts on to that one.
    inner_ = replaced ? replaced : current;
    installed_ = true;
}

void GameFeel::show(const FloatingText& text) {
    GameObject* hud = text.hero && text.hero->hudHero ? &text.hero->hudHero->gameObject() : nullptr;
    const int before = hud ? hud->childCount() : 0;
    if (inner_ && inner_ != this) inner_->show(text);
    pending_ = {text.hero, nullptr, Time::frameCount(), false};
    // The text the sink just made under the overhead bar (none when the sink shows nothing).
    if (hud && hud->childCount() > before) pending_.text = hud->child(hud->childCount() - 1);
}

void GameFeel::onCommand(const Command& command, const CommandResult& result) {
    const std::optional<CommandNews> news = CommandNews::of(command, result);
    if (!news) return;
    // A box shakes and opens over its reward list.
    if (std::string_view(command.name()) == "buyBox")
        if (BoxOpening* opening = BoxOpening::instance) {
            const std::string box = command.args().value("box", std::string());
            opening->play(box == "advanced" || box == "advanced10");
        }
    if (news->toast) toast(CommandNews::toneName(news->tone), news->key, news->text);
    FeelSounds::play(cueOf(news->tone));
    if (GainFlights* flights = GainFlights::instance) {
        flights->fly(Currency::Gold, news->gold, kPanelCentre);
        flights->fly(Currency::Diamond, news->diamond, kPanelCentre + glm::vec2{40, 0});
        flights->fly(Currency::Iron, news->iron, kPanelCentre + glm::vec2{80, 0});
    }
}

void GameFeel::onGain(int currency, int32_t before, int32_t after) {
    // A command's gains are its news; what comes outside one is a pay-out or a catch.
    if (after <= before || CommandExecutor::running()) return;
    if (pending_.frame != Time::frameCount() || !pending_.hero) return;
    if (pending_.text && !pending_.styled) {
        // The pay-out's text, its words unchanged: larger, in the colour of the first currency it names.
        if (auto* label = pending_.text->getComponentInChildren<TextLabel>(true)) {
            label->fontSize *= 1.5f;
            label->color = currencyColour(currency);
        }
    }
    pending_.styled = true;
    GainFlights* flights = GainFlights::instance;
    const auto from = screenPointOf(*pending_.hero);
    if (flights && from) flights->fly(static_cast<Currency>(currency), int64_t{after} - before, *from + glm::vec2{0, 40});
    const double now = Time::unscaledTime();
    if (lastGainCue_ < 0 || now - lastGainCue_ > 0.25) {
        FeelSounds::play(Cue::Gain);
        lastGainCue_ = now;
    }
}

void GameFeel::listenToWallet() {
    DataManager* dm = DataManager::instance;
    if (!dm || dm == wallet_) return;
    wallet_ = dm;
    // The record's events live as long as the manager; the listeners find the feedback of the moment.
    dm->addMoneyAction.add([](int32_t a, int32_t b) {
        if (GameFeel* f = GameFeel::instance) f->onGain(0, a, b);
    });
    dm->addDiamondAction.add([](int32_t a, int32_t b) {
        if (GameFeel* f = GameFeel::instance) f->onGain(1, a, b);
    });
    dm->addIronAction.add([](int32_t a, int32_t b) {
        if (GameFeel* f = GameFeel::instance) f->onGain(2, a, b);
    });
}

void GameFeel::lateUpdate() {
    listenToWallet();
    watchSaving();
    watchRaid();
    watchLevels();
}

void GameFeel::watchSaving() {
    const DataManager* dm = DataManager::instance;
    if (!dm) return;
    const bool unsaved = dm->unsaved();
    if (savingSeen_ && unsaved != wasUnsaved_) {
        if (unsaved) {
            toast("warning", "feel_save_failed",
                  FeelTexts::format("feel_save_failed", {SaveNotice::reasonFor(dm->saveFailure())}));
            FeelSounds::play(Cue::Failure);
        } else {
            toast("success", "feel_save_back", FeelTexts::get("feel_save_back"));
            FeelSounds::play(Cue::Success);
        }
    }
    savingSeen_ = true;
    wasUnsaved_ = unsaved;
}

void GameFeel::watchRaid() {
    const RaidNotices::State now = RaidNotices::current();
    const GameController* gc = GameController::instance;
    // Crew members going down (out of life) while raiders are aboard: each member counts once a raid.
    std::set<std::string> down;
    if (now.raid && gc && gc->boat)
        for (const Hero* h : gc->boat->HeroList)
            if (h->heroPo && h->heroPo->curBa <= 0) down.insert(h->traceName);
    if (raidSeen_ && now.raid && !raid_) {
        knockedOut_ = 0;
        down_.clear();
        beaten_ = now.beaten;
        FeelSounds::play(Cue::RaidAlarm);
        if (Trace::on()) Trace::emit("raidBanner", {{"shown", true}, {"raiders", now.raiders}});
    }
    if (now.raid && raid_) {
        down_.insert(down.begin(), down.end());
        knockedOut_ = static_cast<int32_t>(down_.size());
    }
    if (raidSeen_ && !now.raid && raid_) {
        const bool repelled = now.beaten > beaten_;
        const std::string outcome = FeelTexts::get(repelled ? "feel_raid_repelled" : "feel_raid_left");
        if (knockedOut_ > 0)
            toast(repelled ? "success" : "failure", "feel_raid_outcome_down",
                  FeelTexts::format("feel_raid_outcome_down", {outcome, std::to_string(knockedOut_)}));
        else
            toast(repelled ? "success" : "failure", repelled ? "feel_raid_repelled" : "feel_raid_left", outcome);
        FeelSounds::play(repelled ? Cue::Success : Cue::Failure);
        if (Trace::on())
            Trace::emit("raidBanner", {{"shown", false}, {"repelled", repelled}, {"knockedOut", knockedOut_}});
    }
    if (!raidSeen_ && now.raid) beaten_ = now.beaten;
    raidSeen_ = true;
    raid_ = now.raid;
    if (RaidBanner* banner = RaidBanner::instance) {
        // Over an open panel the banner would cover its title: the flashing 0F button tells the raid then.
        const bool panelOpen = gc && gc->currOpenWin;
        banner->set(now.raid && !panelOpen, now.raiders, knockedOut_, gc && gc->floor == 0);
    }
}

void GameFeel::watchLevels() {
    const GameController* gc = GameController::instance;
    if (!gc || !gc->boat) return;
    const std::vector<Hero*>& crew = gc->boat->HeroList;
    if (levels_.size() > crew.size()) levels_.resize(crew.size());
    for (std::size_t i = 0; i < crew.size(); ++i) {
        Hero& h = *crew[i];
        if (i == levels_.size()) levels_.push_back({h.traceName, h.level});
        Seen& seen = levels_[i];
        // Another member in this place (the list changed): watched from now on.
        if (seen.name != h.traceName) seen = {h.traceName, h.level};
        if (h.level <= seen.level) {
            seen.level = h.level;
            continue;
        }
        seen.level = h.level;
        FeelSounds::play(Cue::LevelUp);
        const std::string text = FeelTexts::format("feel_lv", {std::to_string(h.level)});
        if (Trace::on()) Trace::emit("levelFlash", {{"crew", h.traceName}, {"level", h.level}});
        if (GainFlights* flights = GainFlights::instance)
            if (const auto at = screenPointOf(h)) flights->flash(*at + glm::vec2{0, 30}, text);
    }
}
