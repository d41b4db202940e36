#pragma once
#include <memory>
#include <string>

// How a balance run plays (`starboat report --strategy`): it acts only through commands, as a player
// would, once at the start and once every game minute. `idle` collects the sign-in and the offline offer
// and nothing else; `greedy` also buys, each minute, the cheapest affordable step that raises income.
class BalanceStrategy {
  public:
    virtual ~BalanceStrategy() = default;
    virtual const char* name() const = 0;
    // The record has loaded (the first frame ran).
    virtual void start();
    // A game minute passed.
    virtual void minute();
    // Whether any step the greedy strategy weighs is affordable now (for the longest stretch without),
    // whatever the strategy.
    virtual bool anythingAffordable() const;

    // "idle" or "greedy"; null for another name.
    static std::unique_ptr<BalanceStrategy> make(const std::string& name);

  protected:
    // The sign-in of the day, when it is due.
    static void signIn();
};
