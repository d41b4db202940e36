#pragma once
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "core/BagItem.h"
#include "core/GameStatus.h"
#include "core/HeroDef.h"
#include "platform/Button.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Material.h"
#include "platform/SingleInstance.h"

class Boat;
class GameObject;
class Hero;
class Liuxy;
class Machine;
class OpenUI;
class DataManager;

// Opens a game: at its creation step it runs the start-up that the world assembly gives it (`startUp`:
// the save record loaded or made, then the crew tables, the machines and the crew rebuilt from it, in
// the order docs/ARCHITECTURE.md gives under "Start-up"); at the first frame it shows floor 1. It holds the
// world-wide state other parts read and write: the floor shown, the placement state, the open panels,
// the templates and tables of the world and the ship-wide bonus totals. The subsystems fill and use
// them; the controller includes none of them.
class GameController : public ComponentBase<GameController>, public SingleInstance<GameController> {
  public:
    // The running controller, for the rules that read the world-wide state; one must exist.
    static GameController& get() { return *instance; }

    GameController();
    GameController(const GameController& other);
    ~GameController() override;

    GameStatus gameStatus = GameStatus::Idle;
    int32_t floor = 1;
    Boat* boat = nullptr;
    // Templates and tables provided with the world (the world assembly fills them before start-up).
    std::vector<Hero*> HeroPrefabList;
    std::vector<Hero*> EnemyPrefabList;
    std::vector<HeroDef> HeroDefList, EnemyDefList;
    std::vector<std::shared_ptr<const Material>> materialDefList;
    std::vector<Machine*> MachinePrefabList;
    std::vector<BagItem> BagItemPrefabList;
    std::vector<BagItem> BagItemBaseList, BagItemAdvinceList, BagItemRmbList;
    GameObject* hideTransform = nullptr;
    std::vector<Button*> floorButtonList;
    std::shared_ptr<Material> selectMaterial;
    const GameObject* textPrefab_升级 = nullptr;
    const GameObject* textPrefab_加经验 = nullptr;
    const GameObject* textPrefab_技能橙 = nullptr;
    const GameObject* textPrefab_技能红 = nullptr;
    const GameObject* textPrefab_技能紫 = nullptr;
    const GameObject* textPrefab_提示 = nullptr;
    GameObject* camera = nullptr;

    bool isBuilding = false;
    Machine* buildingObj = nullptr;
    // What the placement's cancel does; Esc calls it while a machine is being placed.
    std::function<void()> cancelBuildAction;

    // Percent bonuses: m1..m3 on gold, diamond and iron yields; pa..pd on the crew stats of those names.
    int32_t m1 = 0, m2 = 0, m3 = 0;
    int32_t pa = 0, pb = 0, pc = 0, pd = 0;

    bool isOpenWin = false;
    OpenUI* currOpenWin = nullptr;
    std::vector<OpenUI*> openStack;
    // Made by the crew's start-up (CrewAssembly::initLiuxy).
    std::shared_ptr<Liuxy> liuxy;

    Color floorButton_green_color{0.07863116f, 0.6348879f, 0.8773585f, 0.8156863f};
    Color floorButton_black_color{0.1981132f, 0.1597989f, 0.1597989f, 0.3960784f};
    double refTime = 0;

    // The camera box of the floor shown, and where the view is heading (the camera follows it).
    glm::vec3 cameraMinPos{0}, cameraMaxPos{0}, cameraTargetPos{0};

    // The start-up sequence, run at the creation step; the world assembly sets it.
    std::function<void()> startUp;
    // Raised by changeFloor once the floor and its camera box are set: the camera glides there and a
    // machine being placed moves along (both wired by the world assembly).
    Event<int> floorChangedAction;

    void awake() override;  // the start-up sequence
    void start() override;  // floor 1 shown

    void loadSave();
    void resetFloorButton();
    void refreshFloorButton();
    void initBoat();
    void changeFloor(int newFloor);
    void restartGame();
    void resetGameData();

    DataManager& dataManager() { return *dataManager_; }

  private:
    void configureScreen();
    std::unique_ptr<DataManager> dataManager_;
};
