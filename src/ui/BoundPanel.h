#pragma once
#include <utility>

#include "ui/PanelBinder.h"
#include "ui/PanelSlots.h"

// What every panel component derives from besides its ComponentBase: it keeps the slots its layout
// declared and binds them the first time `bind()` is asked for, then runs the panel's `onBind()`;
// `wire()` binds and runs the panel's `onWire()` (its button listeners) the first time only. Both are
// safe to call from any hook or entry point (awake, start, open, render), in any order, any number of
// times: a panel opened, closed and opened again keeps one listener per button.
//
//   class BoatShopPanel : public ComponentBase<BoatShopPanel>, public SingleInstance<BoatShopPanel>,
//                         public BoundPanel<BoatShopPanel> {
//     public:
//       using BoundPanel::BoundPanel;  // built by its layout with the slots declared
//     private:
//       void onWire() override;
//   };
//
// A panel made without a declaration (a stand-in) binds nothing and wires nothing. A copy keeps the
// declaration and binds its own children afresh.
template <class T>
class BoundPanel {
  public:
    explicit BoundPanel(PanelSlots<T> slots) : slots_(std::move(slots)) {}
    virtual ~BoundPanel() = default;

    const PanelBinder& binder() const { return binder_; }

  protected:
    BoundPanel() = default;
    BoundPanel(const BoundPanel& other) : slots_(other.slots_) {}
    BoundPanel& operator=(const BoundPanel&) = delete;

    void bind() {
        if (bound_ || !slots_.declared()) return;
        bound_ = true;
        T& self = static_cast<T&>(*this);
        binder_ = PanelBinder(self.gameObject(), slots_.panel());
        slots_.bindInto(self, binder_);
        onBind();
    }

    void wire() {
        bind();
        if (wired_ || !bound_) return;
        wired_ = true;
        onWire();
    }

    // What the panel does once its fields are bound (finding its show-and-hide behaviour, ...).
    virtual void onBind() {}
    // Its listeners, added once.
    virtual void onWire() {}

  private:
    PanelSlots<T> slots_;
    PanelBinder binder_;
    bool bound_ = false;
    bool wired_ = false;
};
