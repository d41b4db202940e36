#pragma once
#include <cstdint>

// Which machine kind is paying right now: a work cycle's pay-out names its machine's kind for the wallet
// gains it makes, so what records the ship's income can tell one kind's earnings from another's.
class PaySource {
  public:
    // The kind (MachineType's value) paying now, or -1 outside a pay-out.
    static int32_t current() { return slot(); }

    class Scope {
      public:
        explicit Scope(int32_t kind) : previous_(slot()) { slot() = kind; }
        ~Scope() { slot() = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        int32_t previous_;
    };

  private:
    static int32_t& slot() {
        static int32_t kind = -1;
        return kind;
    }
};
