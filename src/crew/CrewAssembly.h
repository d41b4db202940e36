#pragma once

class GameController;

// The crew's part of the start-up: their stat definition tables, the chatter store, the crew members
// made from the save record and the numbering of the crew templates. The world assembly runs these in
// the start-up order (docs/ARCHITECTURE.md, "Start-up"); the tables and lists stay on the controller under
// the names the rest of the game reads them by.
class CrewAssembly {
  public:
    // Fills HeroDefList and EnemyDefList.
    static void initDef(GameController& gc);
    // liuxy = a new chatter store, filled.
    static void initLiuxy(GameController& gc);
    // Spawns every crew record of the save, in list order, through the arrival spawner.
    static void initHeros(GameController& gc);
    // Numbers the crew templates by their place in HeroPrefabList.
    static void initOthers(GameController& gc);
};
