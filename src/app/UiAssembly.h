#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"

class GameObject;
class PanelBinder;
class World;

// Puts the interface shell on the canvas once the world and the game controller exist. Every panel (and
// every list row built from a layout of its own) is registered once, in the table of UiAssembly.cpp: its
// class name, the layout that builds it, how to reach its binder, and what the menu opens with it. The
// game builds the panels from that table in its order (later ones drawn on top, the message box last),
// and the panel contract test checks every entry of it, so a new panel is covered by being registered.
class UiAssembly {
  public:
    struct Entry {
        std::string name;                                      // the panel's class name, also its root's name
        std::function<GameObject&(GameObject& canvas)> build;  // its layout, under the canvas
        std::function<const PanelBinder*(const GameObject& root)> binder;
        bool row = false;  // a list row's layout, not built by the game
    };

    // Every registered panel and row layout.
    static const std::vector<Entry>& panels();

    static void build(World& world, GameObject& canvasRoot);
    // Moves the message box to the top of the canvas again, for panels added after build().
    static void keepMessageBoxOnTop(GameObject& canvasRoot);

    // An entry for a panel class T with a `binder()` accessor, built by `layout`.
    template <class T>
    static Entry entry(std::string name, GameObject& (*layout)(GameObject&), bool row = false) {
        return Entry{std::move(name), layout,
                     [](const GameObject& root) -> const PanelBinder* {
                         const T* t = root.template getComponent<T>();
                         return t ? &t->binder() : nullptr;
                     },
                     row};
    }
};
