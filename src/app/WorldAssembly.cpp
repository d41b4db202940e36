#include "app/WorldAssembly.h"

#include <algorithm>
#include <glm/common.hpp>
#include <thread>

#include "app/GameFeel.h"
#include "app/TemplateFactory.h"
#include "app/PlayAids.h"
#include "app/UiAssembly.h"
#include "core/Boat.h"
#include "core/BoatFloor.h"
#include "core/DataManager.h"
#include "history/ShipHistory.h"
#include "core/GameController.h"
#include "core/MyAudioController.h"
#include "core/panels/DebugPanel.h"
#include "core/panels/DebugerView.h"
#include "crew/CrewAssembly.h"
#include "crew/Hero.h"
#include "crew/Liuxy.h"
#include "crew/RandomEventAI.h"
#include "crew_ui/ItemTemplates.h"
#include "machines/Construction.h"
#include "machines/Machine.h"
#include "machines/Placement.h"
#include "platform/AudioDevice.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Host.h"
#include "platform/NavMesh.h"
#include "platform/NavMeshCache.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UiFactory.h"
#include "rewards/AchiCounting.h"
#include "rewards/AdsInitializer.h"
#include "rewards/BannerAdExample.h"
#include "rewards/PlayTimeCounter.h"
#include "rewards/RewardedAdsButton.h"
#include "rewards/panels/AdPanel.h"
#include "rewards/panels/HouseAdPanel.h"
#include "ui/BoxOpening.h"
#include "ui/GainFlights.h"
#include "ui/RaidBadge.h"
#include "ui/RaidBanner.h"
#include "ui/SaveNotice.h"
#include "ui/ToastLayer.h"
#include "ui/UiSkin.h"
#include "view/MyCameraMove.h"

namespace {
// Steps the crowd of the navigation mesh once per fixed step, before the heroes decide.
class NavigationTicker : public ComponentBase<NavigationTicker> {
  public:
    explicit NavigationTicker(NavMesh* mesh = nullptr) : mesh_(mesh) {}
    void fixedUpdate() override {
        if (mesh_) mesh_->update(Time::fixedDeltaTime());
    }

  private:
    NavMesh* mesh_;
};
}  // namespace

WorldAssembly::WorldAssembly() = default;

// The world goes first (its objects leave the crowd), then the mesh, then the templates.
WorldAssembly::~WorldAssembly() {
    // Quitting: a change of the last frame that is not yet stored is written now.
    if (DataManager::instance && Host::installed()) DataManager::instance->flushIfDirty();
    // The open minute of the history is written as it stands.
    if (history_ && Host::installed()) history_->flush();
    // Tweens hold setters into this world's objects: none may outlive it.
    TweenManager::instance().clear();
    loop_.reset();
    world_.reset();
    audio_.reset();
    navMesh_.reset();
    templates_.clear();
}

bool WorldAssembly::buildNavMesh(std::string& error) {
    std::vector<std::pair<glm::vec3, glm::vec3>> rects;
    for (const FloorConfig& fc : config_.floors)
        for (const WalkRectConfig& w : fc.walkable)
            rects.emplace_back(fc.position + w.pos1, fc.position + w.pos2);
    navMesh_ = std::make_unique<NavMesh>();
    // Every floor is an open deck of the same kind (about 56 x 32 units, crew 0.4 units across at 3.5 units
    // a second), so one set of settings serves them all: the defaults (decks kept whole as one polygon,
    // neighbour cells of 4.8 units, a path check every fifth step) with two trims for the deck:
    // - avoidance quality 0 (low), about 6 candidate velocities per walker and step [units: candidates]:
    //   on an open deck a walker only ever steps round another walker, never through a maze, and one ring
    //   of directions is enough for that;
    // - neighbours looked for within 3 radii (1.2 units, a third of a second's walk) [units: agent radii]:
    //   the decks have no corridors narrower than a machine's width, a walker only has to give way to one
    //   it is about to touch, and the crowd of a full floor (40 walkers queueing at machines) otherwise
    //   weighs walkers two queues away.
    NavMeshSettings settings;
    settings.avoidanceQuality = 0;
    settings.collisionQueryRadii = 3.0f;
    // A game with a data directory keeps the built mesh there for its next start.
    if (Host::installed() && !Host::device().dataDir.empty())
        navMesh_->setCacheFile(Host::device().dataDir + "/" + NavMeshCache::kFileName);
    std::string why;
    if (!navMesh_->buildFromRects(rects, settings, why)) {
        error = "the navigation mesh cannot be built from the floors' decks: " + why;
        return false;
    }
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    navMesh_->setCrowdThreads(crowdThreads > 0 ? crowdThreads : std::clamp(cores / 2, 1, kAutoCrowdThreads));
    return true;
}

bool WorldAssembly::build(Clock& clock, std::string& error) {
    if (!config_.load(error)) return false;
    if (debugTools) config_.debugTools = true;
    if (!Liuxy::loadTexts(error)) return false;
    if (!buildNavMesh(error)) return false;
    world_ = std::make_unique<World>();
    loop_ = std::make_unique<GameLoop>(*world_, clock);
    // The record is written once per frame, at its very end, when anything in the frame changed it; an
    // unsaved record is also tried again there when its retry is due.
    loop_->addFrameEnd([] {
        if (DataManager::instance) DataManager::instance->frameEnd();
    });
    // The history counts the frame's game time once the record is loaded.
    history_ = std::make_unique<ShipHistory>();
    loop_->addFrameEnd([h = history_.get()] { h->frame(); });

    // The ship comes first, so every floor has found its exit and machine container before the
    // controller rebuilds the machines onto them.
    GameObject& boatObj = world_->create("Boat");
    boat_ = &boatObj.addComponent<Boat>();
    for (const FloorConfig& fc : config_.floors) {
        GameObject& floorObj = world_->create(fc.name, &boatObj);
        floorObj.setPosition(fc.position);
        auto& floor = floorObj.addComponent<BoatFloor>();
        floor.buildBoxPos1 = fc.buildBoxPos1;
        floor.buildBoxPos2 = fc.buildBoxPos2;
        floor.cameraBoxPos1 = fc.cameraBoxPos1;
        floor.cameraBoxPos2 = fc.cameraBoxPos2;
        if (fc.hasExit) world_->create("出口", &floorObj).setLocalPosition(fc.exit);
        world_->create("builds", &floorObj);
        // The deck itself, on the "boat" layer: a machine being placed is dragged over it.
        for (std::size_t i = 0; i < fc.walkable.size(); ++i) {
            const WalkRectConfig& w = fc.walkable[i];
            GameObject& deck = world_->create("deck" + std::to_string(i), &floorObj);
            const glm::vec3 lo = glm::min(w.pos1, w.pos2), hi = glm::max(w.pos1, w.pos2);
            deck.setLocalPosition((lo + hi) * 0.5f + glm::vec3(0, -0.25f, 0));
            auto& col = deck.addComponent<Collider>();
            col.layer = "boat";
            col.shape = Collider::Shape::Box;
            col.halfExtents = glm::vec3((hi.x - lo.x) * 0.5f, 0.25f, (hi.z - lo.z) * 0.5f);
        }
        boat_->boatFloorList.push_back(&floor);
    }
    world_->create("Navigation").addComponent<NavigationTicker>(navMesh_.get());
    hide_ = &world_->create("hideTransform");
    hide_->setPosition(config_.hideTransform);

    // The spawner exists before the controller's creation step spawns the stored crew through it.
    arrivals_ = &world_->create("RandomEventAI").addComponent<RandomEventAI>();

    GameObject& controllerObj = world_->create("GameController");
    controller_ = &controllerObj.addComponent<GameController>();
    controller_->startUp = [this] { startUp(); };
    // Play time is counted where the controller counted it: right after it, before the camera.
    controllerObj.addComponent<PlayTimeCounter>();
    controller_->boat = boat_;
    controller_->camera = &controllerObj;
    // The camera and its control sit on the controller's own object.
    auto& camera = controllerObj.addComponent<Camera>();
    if (!config_.floors.empty()) {
        const FloorConfig& f1 = config_.floors[std::min<std::size_t>(1, config_.floors.size() - 1)];
        camera.pitchDeg = f1.cameraPitch;
        camera.yawDeg = f1.cameraYaw;
        controllerObj.setPosition(f1.position + (f1.cameraBoxPos1 + f1.cameraBoxPos2) * 0.5f);
    }
    controllerObj.addComponent<MyCameraMove>();
    // On a change of floor the camera glides to the floor's box, then a machine being placed follows.
    controller_->floorChangedAction.add([gc = controller_](int) {
        if (MyCameraMove* cam = MyCameraMove::instance)
            cam->showFloor(gc->cameraMinPos, gc->cameraMaxPos, gc->cameraTargetPos);
    });
    controller_->floorChangedAction.add([](int floor) { Placement::followFloor(floor); });
    controller_->hideTransform = hide_;
    buildTemplates();
    buildAdverts();

    // Sound: the music source starts with the world; a headless run hears nothing.
    audio_ = AudioDevice::openForRun(headlessAudio);
    MyAudioController::install(*world_, *audio_);

    if (!withInterface) return true;
    // The interface: the floor buttons in a column at the left edge, then the shell's panels above them.
    GameObject& canvas = UiFactory::canvas(*world_);
    GameObject& bar =
        UiFactory::node(canvas, "FloorBar", UiFactory::Place::at({0, 0.5f}, {54, -10}, {84, 6 * 62.0f}));
    for (int k = 0; k < kFloorButtons; ++k) {
        // Floor 0 is at the bottom, as on the ship.
        const float y = -2.5f * 62 + static_cast<float>(k) * 62;
        GameObject& b = UiFactory::button(bar, "floorButton" + std::to_string(k),
                                          UiFactory::Place::centered({76, 54}, {0, y}),
                                          std::to_string(k) + "F", Color{1, 1, 1, 1}, {}, 24);
        Button& button = b.getComponent<UIButton>()->button;
        // The image colour carries the selection: floor 1, shown first, starts selected.
        button.imageColor =
            k == 1 ? controller_->floorButton_green_color : controller_->floorButton_black_color;
        controller_->floorButtonList.push_back(&button);
        if (k == 0) {
            // The raid badge in the button's top-right corner.
            GameObject& badge =
                UiSkin::box(b, "raidBadge", {1, 1}, {6, 6}, {26, 26}, UiSkin::kRed, 13, false);
            badge.addComponent<RaidBadge>();
            UiSkin::label(UiSkin::stretched(badge, "raidBadge_text"), "<b>!</b>", 20, UiSkin::kText);
            // The whole button flashes red while raiders are aboard.
            GameObject& flash = UiSkin::stretched(b, "raidFlash");
            UiSkin::image(flash, {1.0f, 0.12f, 0.1f, 0.55f}, 54 * 0.28f, false);
            flash.addComponent<RaidBadge>();
        }
    }
    UiAssembly::build(*world_, canvas);
    PlayAids::wire(config_, canvas);
    if (DebugPanel::instance) DebugPanel::instance->present = config_.debugTools;
    if (DebugerView::instance) DebugerView::instance->present = config_.debugTools;
    if (HouseAdPanel* house = HouseAdPanel::instance) house->countdown = config_.ads.houseCountdown;
    if (AdPanel* offers = AdPanel::instance) offers->closeAd = config_.ads.closeAd;
    SaveNotice::build(canvas);
    // The game's answers, over every panel: result toasts, the raid banner, gains flying home.
    BoxOpening::build(canvas);
    ToastLayer::build(canvas);
    RaidBanner::build(canvas);
    GainFlights::build(canvas, canvas.findPath("MainMenuPanel/resBar"));
    world_->create("GameFeel").addComponent<GameFeel>();
    return true;
}

// The game's start-up, the controller's creation step: the order, and why, is described under "Start-up"
// in docs/ARCHITECTURE.md.
void WorldAssembly::startUp() {
    GameController& gc = *controller_;
    gc.loadSave();
    AchiCounting::listenTo(gc.dataManager());
    history_->attach(gc.dataManager(), *boat_, *arrivals_);
    CrewAssembly::initDef(gc);
    CrewAssembly::initLiuxy(gc);
    gc.resetFloorButton();
    Construction::rebuildPlaced();
    CrewAssembly::initHeros(gc);
    ItemTemplates::initItems(gc);
    CrewAssembly::initOthers(gc);
}

void WorldAssembly::buildAdverts() {
    // The client first: the service may answer the start-up request at once, and the client then loads.
    const AdsConfig& c = config_.ads;
    GameObject& ads = world_->create("AdsManager");
    auto& rewarded = ads.addComponent<RewardedAdsButton>();
    rewarded._androidAdUnitId = c.rewardedAndroidUnit;
    rewarded._iOsAdUnitId = c.rewardedIosUnit;
    auto& banner = ads.addComponent<BannerAdExample>();
    banner._androidAdUnitId = c.bannerAndroidUnit;
    banner._iOSAdUnitId = c.bannerIosUnit;
    AdService::parsePosition(c.bannerPosition, banner._bannerPosition);
    auto& init = ads.addComponent<AdsInitializer>();
    init._androidGameId = c.androidGameId;
    init._iOsGameId = c.iosGameId;
    init._testMode = c.testMode;
    init._enablePerPlacementMode = c.enablePerPlacementMode;
}

GameObject& WorldAssembly::makeTemplate(const std::string& name) {
    templates_.push_back(World::makeDetached(name));
    return *templates_.back();
}

void WorldAssembly::buildTemplates() {
    GameController& gc = *controller_;
    const WorldTemplates& t = config_.templates;
    for (const MaterialConfig& m : t.materials) gc.materialDefList.push_back(TemplateFactory::material(m));
    for (const MachineTemplateConfig& m : t.machines) {
        GameObject& o = makeTemplate(m.name);
        gc.MachinePrefabList.push_back(&TemplateFactory::machine(o, m));
    }
    for (const HeroTemplateConfig& h : t.crew) {
        GameObject& o = makeTemplate(h.name);
        gc.HeroPrefabList.push_back(&TemplateFactory::hero(o, h, false));
    }
    for (const HeroTemplateConfig& h : t.enemies) {
        GameObject& o = makeTemplate(h.name);
        gc.EnemyPrefabList.push_back(&TemplateFactory::hero(o, h, true));
    }
    for (const ItemTemplateConfig& i : t.items) gc.BagItemPrefabList.push_back(TemplateFactory::item(i));
    gc.selectMaterial = std::make_shared<Material>();
    gc.selectMaterial->name = "selectMaterial";
    struct Text {
        const char* name;
        const TextTemplateConfig& config;
        const GameObject** slot;
    } texts[] = {
        {"textPrefab_升级", config_.textPrefab_升级, &gc.textPrefab_升级},
        {"textPrefab_加经验", config_.textPrefab_加经验, &gc.textPrefab_加经验},
        {"textPrefab_技能橙", config_.textPrefab_技能橙, &gc.textPrefab_技能橙},
        {"textPrefab_技能红", config_.textPrefab_技能红, &gc.textPrefab_技能红},
        {"textPrefab_技能紫", config_.textPrefab_技能紫, &gc.textPrefab_技能紫},
        {"textPrefab_提示", config_.textPrefab_提示, &gc.textPrefab_提示},
    };
    for (const Text& x : texts) {
        GameObject& o = makeTemplate(x.name);
        TemplateFactory::floatingText(o, x.config);
        *x.slot = &o;
    }
}
