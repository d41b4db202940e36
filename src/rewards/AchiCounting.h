#pragma once

class DataManager;

// Counts the gains of gold, diamonds and iron towards their achievements by listening to the wallet's
// events: one step per gain, whatever its amount. The world assembly (and a test that wants the
// counting) connects it to the wallet once the wallet is made.
class AchiCounting {
  public:
    static void listenTo(DataManager& wallet);
};
