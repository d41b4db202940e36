#include "ui/PanelBinder.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIButton.h"

namespace {
// Tells whether the object carries the component a kind stands for. Object asks for none, so it
// accepts anything that exists. Button is looked up as UIButton, the component that holds the
// Button. A new kind needs a case here, in kindName and in standIn.
bool hasKind(const GameObject& obj, PanelBinder::Kind kind) {
    using K = PanelBinder::Kind;
    switch (kind) {
        case K::Object:
            return true;
        case K::Label:
            return obj.getComponent<Label>() != nullptr;
        case K::Button:
            return obj.getComponent<UIButton>() != nullptr;
        case K::Image:
            return obj.getComponent<Image>() != nullptr;
        case K::Group:
            return obj.getComponent<CanvasGroup>() != nullptr;
        case K::Scroll:
            return obj.getComponent<ScrollRect>() != nullptr;
        case K::Grid:
            return obj.getComponent<GridLayoutGroup>() != nullptr;
        case K::Rect:
            return obj.getComponent<RectTransform>() != nullptr;
    }
    return false;
}

// Picks the article for the log line, "an image" but "a label"; a new kind whose name starts with
// a vowel belongs in this test.
const char* article(PanelBinder::Kind kind) {
    return kind == PanelBinder::Kind::Image || kind == PanelBinder::Kind::Object ? "an" : "a";
}
}  // namespace

PanelBinder::PanelBinder() = default;
PanelBinder::PanelBinder(GameObject& root, std::string panel) : root_(&root), panel_(std::move(panel)) {}
PanelBinder::~PanelBinder() = default;
PanelBinder::PanelBinder(PanelBinder&&) noexcept = default;
PanelBinder& PanelBinder::operator=(PanelBinder&&) noexcept = default;
PanelBinder::PanelBinder(const PanelBinder&) {}
PanelBinder& PanelBinder::operator=(const PanelBinder& other) {
    if (this != &other) *this = PanelBinder();
    return *this;
}

const char* PanelBinder::kindName(Kind kind) {
    switch (kind) {
        case Kind::Object:
            return "object";
        case Kind::Label:
            return "label";
        case Kind::Button:
            return "button";
        case Kind::Image:
            return "image";
        case Kind::Group:
            return "group";
        case Kind::Scroll:
            return "scroll view";
        case Kind::Grid:
            return "grid";
        case Kind::Rect:
            return "rectangle";
    }
    return "?";
}

// Joins the indices with slashes: {1, 0} gives "1/0", and an empty path gives an empty string.
std::string PanelBinder::format(const std::vector<int>& at) {
    std::string s;
    for (int i : at) s += (s.empty() ? "" : "/") + std::to_string(i);
    return s;
}

// Returns the object only when it exists, has the right kind and carries the right name; otherwise
// logs one line and returns null. Callers can therefore fetch the component from a non-null result
// without testing it.
GameObject* PanelBinder::find(const std::vector<int>& at, Kind kind, const std::string& field,
                              const std::string& name) {
    // An empty name means the widget is named after its field.
    const std::string want = name.empty() ? field : name;
    Slot slot{at, kind, field, want, nullptr, false};
    const std::string where = panel_ + ": child " + format(slot.at) + " (" + field + ")";
    std::string why;
    GameObject* obj = root_;
    if (!obj) {
        why = "cannot be bound: the panel has no root";
    } else {
        // An empty path leaves obj at the root itself. The {-1} that pathOf gives for an object
        // outside the root turns null at the first step and is reported as missing.
        for (int i : at) {
            obj = i < 0 ? nullptr : obj->child(i);
            if (!obj) break;
        }
        // The order matters: the later tests read the object, so existence comes first, and only
        // the first failure is reported.
        if (!obj)
            why = "is missing";
        else if (!hasKind(*obj, kind))
            why = std::string("is not ") + article(kind) + " " + kindName(kind) + " (it is \"" + obj->name() +
                  "\")";
        else if (obj->name() != want)
            why = "is named \"" + obj->name() + "\", not \"" + want + "\"";
    }
    // Keeps what was found even when the slot fails, so a widget of the wrong kind or name can
    // still be seen in slots().
    slot.object = obj;
    slot.ok = why.empty();
    slots_.push_back(slot);
    if (!slot.ok) {
        errors_.push_back(where + " " + why);
        Log::error(errors_.back());
        return nullptr;
    }
    return obj;
}

// Makes a parentless object with the component the kind asks for, named after the field:
// "buyButton" gives "buyButton (unbound)". Each failed bind makes a new one.
GameObject& PanelBinder::standIn(Kind kind, const std::string& field) {
    auto obj = std::make_unique<GameObject>(field + " (unbound)");
    switch (kind) {
        case Kind::Label:
            obj->addComponent<Label>();
            break;
        case Kind::Button:
            obj->addComponent<UIButton>(field);
            break;
        case Kind::Image:
            obj->addComponent<Image>();
            break;
        case Kind::Group:
            obj->addComponent<CanvasGroup>();
            break;
        case Kind::Scroll:
            obj->addComponent<ScrollRect>();
            break;
        case Kind::Grid:
            obj->addComponent<GridLayoutGroup>();
            break;
        case Kind::Rect:
            obj->addComponent<RectTransform>();
            break;
        case Kind::Object:
            break;
    }
    // The vector holds pointers, so references handed out earlier stay valid when it grows.
    standIns_.push_back(std::move(obj));
    return *standIns_.back();
}

GameObject& PanelBinder::object(At at, const std::string& field, const std::string& name) {
    GameObject* o = find(at, Kind::Object, field, name);
    return o ? *o : standIn(Kind::Object, field);
}

Label& PanelBinder::label(At at, const std::string& field, const std::string& name) {
    GameObject* o = find(at, Kind::Label, field, name);
    // Neither branch can give a null component: find has checked for it and standIn has just added
    // it. The other typed calls rest on the same pairing.
    return *(o ? *o : standIn(Kind::Label, field)).getComponent<Label>();
}

Button& PanelBinder::button(At at, const std::string& field, const std::string& name) {
    GameObject* o = find(at, Kind::Button, field, name);
    // The reference is to the Button inside the UIButton, so it lives only as long as that
    // component.
    return (o ? *o : standIn(Kind::Button, field)).getComponent<UIButton>()->button;
}

Image& PanelBinder::image(At at, const std::string& field, const std::string& name) {
    GameObject* o = find(at, Kind::Image, field, name);
    return *(o ? *o : standIn(Kind::Image, field)).getComponent<Image>();
}

CanvasGroup& PanelBinder::group(At at, const std::string& field, const std::string& name) {
    GameObject* o = find(at, Kind::Group, field, name);
    return *(o ? *o : standIn(Kind::Group, field)).getComponent<CanvasGroup>();
}

ScrollRect& PanelBinder::scroll(At at, const std::string& field, const std::string& name) {
    GameObject* o = find(at, Kind::Scroll, field, name);
    return *(o ? *o : standIn(Kind::Scroll, field)).getComponent<ScrollRect>();
}

GridLayoutGroup& PanelBinder::grid(At at, const std::string& field, const std::string& name) {
    GameObject* o = find(at, Kind::Grid, field, name);
    return *(o ? *o : standIn(Kind::Grid, field)).getComponent<GridLayoutGroup>();
}

RectTransform& PanelBinder::rect(At at, const std::string& field, const std::string& name) {
    GameObject* o = find(at, Kind::Rect, field, name);
    return *(o ? *o : standIn(Kind::Rect, field)).getComponent<RectTransform>();
}

// Stores a pointer without checking or owning it; the object must outlive its use through
// rowTemplates().
void PanelBinder::rowTemplate(GameObject& obj) {
    rowTemplates_.push_back(&obj);
}

GameObject& PanelBinder::found(const std::vector<int>& at, Kind kind, const std::string& field,
                               const std::string& name) {
    GameObject* o = find(at, kind, field, name);
    return o ? *o : standIn(kind, field);
}

// The type of `out` selects the overload, and with it the kind that is checked, so a slot's field
// type decides what its widget must be.
void PanelBinder::fill(const std::vector<int>& at, const std::string& field, const std::string& name,
                       GameObject*& out) {
    out = &found(at, Kind::Object, field, name);
}

void PanelBinder::fill(const std::vector<int>& at, const std::string& field, const std::string& name,
                       Label*& out) {
    out = found(at, Kind::Label, field, name).getComponent<Label>();
}

void PanelBinder::fill(const std::vector<int>& at, const std::string& field, const std::string& name,
                       Button*& out) {
    out = &found(at, Kind::Button, field, name).getComponent<UIButton>()->button;
}

void PanelBinder::fill(const std::vector<int>& at, const std::string& field, const std::string& name,
                       Image*& out) {
    out = found(at, Kind::Image, field, name).getComponent<Image>();
}

void PanelBinder::fill(const std::vector<int>& at, const std::string& field, const std::string& name,
                       CanvasGroup*& out) {
    out = found(at, Kind::Group, field, name).getComponent<CanvasGroup>();
}

void PanelBinder::fill(const std::vector<int>& at, const std::string& field, const std::string& name,
                       ScrollRect*& out) {
    out = found(at, Kind::Scroll, field, name).getComponent<ScrollRect>();
}

void PanelBinder::fill(const std::vector<int>& at, const std::string& field, const std::string& name,
                       GridLayoutGroup*& out) {
    out = found(at, Kind::Grid, field, name).getComponent<GridLayoutGroup>();
}

void PanelBinder::fill(const std::vector<int>& at, const std::string& field, const std::string& name,
                       RectTransform*& out) {
    out = found(at, Kind::Rect, field, name).getComponent<RectTransform>();
}

void PanelBinder::rowTemplate(const std::vector<int>& at, const std::string& field) {
    if (GameObject* o = find(at, Kind::Object, field, field)) rowTemplate(*o);
}

// Climbs from the object to the root and puts each sibling index in front. For child 0 of the
// root's child 1 it inserts 0, then 1, giving {1, 0}. The indices hold only for the order of
// children at the time of the call.
std::vector<int> PanelBinder::pathOf(const GameObject& root, const GameObject& obj) {
    std::vector<int> path;
    for (const GameObject* o = &obj; o != &root; o = o->parent()) {
        // Running out of parents before meeting the root means the object lies outside it.
        if (!o || !o->parent()) return {-1};
        path.insert(path.begin(), o->siblingIndex());
    }
    return path;
}
