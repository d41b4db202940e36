#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/GameObject.h"
#include "ui/PanelBinder.h"

// What a panel binds, declared once by its layout as it makes each child: the child's position under the
// panel's root (taken from where the child stands when it is declared), the kind of widget (the type of
// the field it fills) and the field. The name the widget must carry is its name when declared; the
// field's name is the same unless given, as for the close button:
//
//   PanelSlots<BoatShopPanel> s(root);
//   GameObject& up = UiSkin::titleBar(root, 72, "");
//   s.slot(*up.child(0), &BoatShopPanel::up_title);
//   s.slot(*up.child(1), &BoatShopPanel::up_closeButton, "up_closeButton");
//   s.slot(UiSkin::button(root, "buyButton", ...), &BoatShopPanel::buyButton);
//   root.addComponent<BoatShopPanel>(std::move(s));
//
// The declaration holds positions, never pointers, so a panel copied from a template binds its own
// children. Binding (BoundPanel::bind) checks each slot again against the tree as it stands then, so a
// layout whose children moved after they were declared fails with the panel, the position and the field.
template <class T>
class PanelSlots {
  public:
    PanelSlots() = default;
    explicit PanelSlots(GameObject& root) : root_(&root), panel_(root.name()) {}

    // A slot filling `field` (a Label*, Button*, Image*, GameObject*, ...) of the panel.
    template <class W>
    GameObject& slot(GameObject& child, W* T::*field, std::string fieldName = "") {
        add(child, std::move(fieldName), [field](T& panel, PanelBinder& b, const Decl& d) {
            b.fill(d.at, d.field, d.name, panel.*field);
        });
        return child;
    }

    // A slot whose widget the panel keeps somewhere a member pointer cannot reach (a row of an array, a
    // field of a small struct): `set` stores it.
    template <class W>
    GameObject& slot(GameObject& child, std::function<void(T&, W*)> set, std::string fieldName = "") {
        add(child, std::move(fieldName), [set = std::move(set)](T& panel, PanelBinder& b, const Decl& d) {
            W* w = nullptr;
            b.fill(d.at, d.field, d.name, w);
            set(panel, w);
        });
        return child;
    }

    // A slot checked for its kind and name whose widget the panel does not keep.
    template <class W>
    GameObject& expect(GameObject& child) {
        return slot<W>(child, [](T&, W*) {});
    }

    // A subtree the panel copies at run time (its list's row template): the contract test does not ask
    // its buttons for listeners, since each copy is wired when it is made.
    GameObject& rowTemplate(GameObject& child) {
        add(child, "", [](T&, PanelBinder& b, const Decl& d) { b.rowTemplate(d.at, d.field); });
        return child;
    }

    bool declared() const { return !decls_.empty(); }
    const std::string& panel() const { return panel_; }

    // Fills the panel's fields, each from its slot, through `b` (which logs and stands in for a bad one).
    void bindInto(T& panel, PanelBinder& b) const {
        for (const Decl& d : decls_) d.bind(panel, b, d);
    }

  private:
    struct Decl {
        std::vector<int> at;
        std::string field;
        std::string name;
        std::function<void(T&, PanelBinder&, const Decl&)> bind;
    };

    void add(GameObject& child, std::string fieldName,
             std::function<void(T&, PanelBinder&, const Decl&)> bind) {
        std::vector<int> at = root_ ? PanelBinder::pathOf(*root_, child) : std::vector<int>{-1};
        std::string field = fieldName.empty() ? child.name() : std::move(fieldName);
        decls_.push_back(Decl{std::move(at), std::move(field), child.name(), std::move(bind)});
    }

    GameObject* root_ = nullptr;  // only while the layout declares
    std::string panel_;
    std::vector<Decl> decls_;
};
