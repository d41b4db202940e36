#pragma once
#include "history/HistoryColumns.h"

class Hero;

// What a crew member is spending its time on, as the history counts it: knocked out, sleeping, fighting,
// working at a machine, walking, queueing for a machine (a work action while standing), or idle.
class CrewActivity {
  public:
    static HistoryColumns::Activity of(const Hero& hero);
};
