#pragma once
#include "app/BalanceStrategy.h"

// Collects the sign-in each day and the offline offer at the start, and nothing else.
class IdleStrategy : public BalanceStrategy {
  public:
    const char* name() const override { return "idle"; }
};
