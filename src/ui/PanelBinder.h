#pragma once
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class Button;
class CanvasGroup;
class GameObject;
class GridLayoutGroup;
class Image;
class Label;
class RectTransform;
class ScrollRect;

// How a panel finds its widgets and what it reports when one is not where it should be. Each widget is
// a slot: its position among the children (the layouts fix the order, not the names), the kind of widget
// expected there and the field it fills. Binding a slot checks all three: the child exists, it carries the
// expected component, and it is named after the field (or the name given). A failure logs one line that
// names the panel, the position and the field, for instance
//   SetttingUI: child 1/0 (panel1_musicLabel) is not a label
// and hands out a stand-in widget instead, so a panel never holds a null field: a mislaid widget shows up
// in the log and in the panel contract test, not as a crash.
//
// Panels do not call it themselves: their layout declares the slots as it makes the children
// (PanelSlots) and BoundPanel binds them through fill(). The typed calls below bind one slot given by
// hand, for a widget tree made outside a layout.
class PanelBinder {
  public:
    enum class Kind { Object, Label, Button, Image, Group, Scroll, Grid, Rect };
    using At = std::initializer_list<int>;

    struct Slot {
        std::vector<int> at;  // child indices from the panel's root
        Kind kind;
        std::string field;   // the field it fills
        std::string name;    // the name the widget must carry
        GameObject* object;  // what was found, or null
        bool ok;
    };

    PanelBinder();
    PanelBinder(GameObject& root, std::string panel);
    ~PanelBinder();
    PanelBinder(PanelBinder&&) noexcept;
    PanelBinder& operator=(PanelBinder&&) noexcept;
    // A copied panel binds afresh: copies start empty.
    PanelBinder(const PanelBinder&);
    PanelBinder& operator=(const PanelBinder&);

    GameObject& object(At at, const std::string& field, const std::string& name = "");
    Label& label(At at, const std::string& field, const std::string& name = "");
    Button& button(At at, const std::string& field, const std::string& name = "");
    Image& image(At at, const std::string& field, const std::string& name = "");
    CanvasGroup& group(At at, const std::string& field, const std::string& name = "");
    ScrollRect& scroll(At at, const std::string& field, const std::string& name = "");
    GridLayoutGroup& grid(At at, const std::string& field, const std::string& name = "");
    RectTransform& rect(At at, const std::string& field, const std::string& name = "");

    // One slot a layout declared (PanelSlots): the object at the path `at`, checked for the kind the field
    // holds and for `name`; a stand-in on failure. The field is filled either way.
    void fill(const std::vector<int>& at, const std::string& field, const std::string& name,
              GameObject*& out);
    void fill(const std::vector<int>& at, const std::string& field, const std::string& name, Label*& out);
    void fill(const std::vector<int>& at, const std::string& field, const std::string& name, Button*& out);
    void fill(const std::vector<int>& at, const std::string& field, const std::string& name, Image*& out);
    void fill(const std::vector<int>& at, const std::string& field, const std::string& name,
              CanvasGroup*& out);
    void fill(const std::vector<int>& at, const std::string& field, const std::string& name,
              ScrollRect*& out);
    void fill(const std::vector<int>& at, const std::string& field, const std::string& name,
              GridLayoutGroup*& out);
    void fill(const std::vector<int>& at, const std::string& field, const std::string& name,
              RectTransform*& out);
    // The row template at the path `at`, if it is there (a missing one is logged like a missing slot).
    void rowTemplate(const std::vector<int>& at, const std::string& field);

    // The child indices leading from `root` down to `obj` (empty for the root itself); {-1} when `obj`
    // does not lie under `root`.
    static std::vector<int> pathOf(const GameObject& root, const GameObject& obj);

    // A subtree copied at run time (the template of a list's rows): the contract test does not ask its
    // buttons for listeners, since each copy is wired when it is made.
    void rowTemplate(GameObject& obj);

    bool bound() const { return root_ != nullptr; }
    bool ok() const { return errors_.empty(); }
    const std::string& panel() const { return panel_; }
    GameObject* root() const { return root_; }
    const std::vector<Slot>& slots() const { return slots_; }
    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<GameObject*>& rowTemplates() const { return rowTemplates_; }

    static const char* kindName(Kind kind);
    static std::string format(const std::vector<int>& at);

  private:
    GameObject* find(const std::vector<int>& at, Kind kind, const std::string& field,
                     const std::string& name);
    GameObject& found(const std::vector<int>& at, Kind kind, const std::string& field,
                      const std::string& name);
    GameObject& standIn(Kind kind, const std::string& field);

    GameObject* root_ = nullptr;
    std::string panel_;
    std::vector<Slot> slots_;
    std::vector<std::string> errors_;
    std::vector<GameObject*> rowTemplates_;
    std::vector<std::unique_ptr<GameObject>> standIns_;
};
